#include "modeller/body.hpp"

#include "modeller/cells/clipping.hpp"
#include "modeller/solid.hpp"

#include <libqhull_r/libqhull_r.h>

#include <cstdio>
#include <string>

namespace Tessor {
namespace {

/// One run of Qhull, and its memory.
class Hull {
public:
    /// The coordinates come three by three and must outlive the hull.
    explicit Hull(std::vector<double>& coordinates)
    {
        std::string command = "qhull Pp";
        qh_zero(&mState, stderr);
        mHasFailed = qh_new_qhull(&mState, 3, static_cast<int>(coordinates.size() / 3), coordinates.data(), false,
                                  command.data(), nullptr, stderr) != 0;
    }

    Hull(const Hull&) = delete;
    Hull& operator=(const Hull&) = delete;

    ~Hull()
    {
        int blocks = 0, bytes = 0;
        qh_freeqhull(&mState, false);
        qh_memfreeshort(&mState, &blocks, &bytes);
    }

    /// For points that were given relative to the centre.
    std::vector<Plane> planesAround(const Point3d& centre) const
    {
        if (mHasFailed)
            throw Failure("a body has no convex hull");
        std::vector<Plane> planes;
        for (const facetT* facet = mState.facet_list; facet && facet->next; facet = facet->next) {
            const Vector3d normal{facet->normal[0], facet->normal[1], facet->normal[2]};
            planes.emplace_back(centre - normal * facet->offset, normal);
        }
        return planes;
    }

private:
    qhT mState;
    bool mHasFailed;
};

} // namespace

Body Body::convexHull() const
{
    if (isEmpty() || mSolid->cells.size() == 1)
        return *this;
    const Interval3d& extents = mSolid->extents;
    std::vector<double> coordinates;
    for (const Face& face : faces())
        for (const Point3d& corner : face.loops[0]) {
            const Vector3d offset = corner - extents.centre();
            coordinates.insert(coordinates.end(), {offset.x, offset.y, offset.z});
        }

    // The body's own planes are exact and come first; those of the hull then cut only where they bridge a gap.
    std::vector<Plane> supporting;
    for (const Face& face : faces())
        if (std::ranges::all_of(mSolid->cells,
                                [&](const SharedCell& cell) { return cell->reach(face.plane).high <= gEpsAbs; }))
            supporting.push_back(face.plane);
    SharedCell cell = clip(share(Cell::box(extents.grown(extents.size().length()))), std::move(supporting));
    if (cell)
        cell = clip(cell, Hull(coordinates).planesAround(extents.centre()));
    return cell ? Body(Solid{{cell}, mSolid->curvedSurfaces}) : Body();
}

} // namespace Tessor
