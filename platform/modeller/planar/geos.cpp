/*
 * Wraps the two GEOS operations used here, segment intersection and constrained Delaunay
 * triangulation, in the modeller's own types. One context, created on first use, serves all the
 * calls. Contours go in as closed rings, and triangles come back as corner numbers, found again by
 * their coordinates. Null results from GEOS become a Failure.
 */
#include "modeller/planar/geos.hpp"

#include "modeller/basics.hpp"

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>

#include <map>
#include <memory>

namespace Tessor::geos {
namespace {

GEOSContextHandle_t context()
{
    static const std::unique_ptr<GEOSContextHandle_HS, decltype(&GEOS_finish_r)> handle(GEOS_init_r(), GEOS_finish_r);
    return handle.get();
}

struct Destroy {
    void operator()(GEOSGeometry* geometry) const { GEOSGeom_destroy_r(context(), geometry); }
};

using Geometry = std::unique_ptr<GEOSGeometry, Destroy>;

template <class T>
T* checked(T* result)
{
    if (!result)
        throw Failure("a polygon cannot be triangulated");
    return result;
}

Geometry polygonOf(const Contour& contour)
{
    const auto count = static_cast<unsigned>(contour.size());
    // The extra point repeats the first corner, since GEOS wants rings closed. The ring takes
    // ownership of the points and the polygon that of the ring, so only the polygon is wrapped for
    // destruction.
    GEOSCoordSequence* points = checked(GEOSCoordSeq_create_r(context(), count + 1, 2));
    for (unsigned i = 0; i <= count; ++i)
        GEOSCoordSeq_setXY_r(context(), points, i, contour[i % count].point.x, contour[i % count].point.y);
    GEOSGeometry* ring = checked(GEOSGeom_createLinearRing_r(context(), points));
    return Geometry(checked(GEOSGeom_createPolygon_r(context(), ring, nullptr, 0)));
}

} // namespace

std::optional<Point2> crossing(Point2 a, Point2 b, Point2 c, Point2 d)
{
    Point2 point;
    // GEOS returns -1 for segments that do not meet and 0 for an error; both end up as no point.
    if (GEOSSegmentIntersection_r(context(), a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, &point.x, &point.y) != 1)
        return std::nullopt;
    return point;
}

std::vector<Triangle> triangulate(const Contour& contour)
{
    std::map<std::pair<double, double>, std::size_t> indexAt;
    // The lookup needs exactly equal coordinates, which works because this triangulation adds no
    // points of its own. Where corners coincide, the last one's number is used.
    for (std::size_t i = 0; i < contour.size(); ++i)
        indexAt[{contour[i].point.x, contour[i].point.y}] = i;

    const Geometry pieces(checked(GEOSConstrainedDelaunayTriangulation_r(context(), polygonOf(contour).get())));
    std::vector<Triangle> triangles;
    for (int i = 0; i < GEOSGetNumGeometries_r(context(), pieces.get()); ++i) {
        const GEOSGeometry* ring = GEOSGetExteriorRing_r(context(), GEOSGetGeometryN_r(context(), pieces.get(), i));
        const GEOSCoordSequence* points = checked(GEOSGeom_getCoordSeq_r(context(), checked(ring)));
        Triangle& triangle = triangles.emplace_back();
        // A triangle's ring has four points, the last repeating the first, so three are read.
        for (unsigned k = 0; k < triangle.size(); ++k) {
            Point2 point;
            GEOSCoordSeq_getXY_r(context(), points, k, &point.x, &point.y);
            triangle[k] = indexAt.at({point.x, point.y});
        }
        // The corners of an inscribed triangle come in the contour's order, which holds also for one without area.
        std::ranges::sort(triangle);
    }
    // Makes the result independent of the order in which GEOS lists the triangles.
    std::ranges::sort(triangles);
    return triangles;
}

} // namespace Tessor::geos
