/*
 * Builds bodies out of convex cells, either one block cut by half-spaces or one swept cell for
 * each convex piece of a base. A prism first finds the plane of its base, flattens the loops onto
 * a sheet there, divides them, then lifts and sweeps the pieces. Shapes too thin for the tolerance
 * give an empty body, whereas a warped or self-crossing base throws Failure.
 */
#include "modeller/body.hpp"

#include "modeller/cells/clipping.hpp"
#include "modeller/planar/convex_pieces.hpp"
#include "modeller/planar/overlay.hpp"
#include "modeller/planar/sheet.hpp"
#include "modeller/solid.hpp"

namespace Tessor {
namespace {

/// Through the loop, looking along the vector. The largest triangle at its first corner gives the normal, because
/// the area of a loop that crosses itself may come to nothing.
std::optional<Plane> planeThrough(const Loop& loop, const Vector3d& along)
{
    if (loop.empty())
        return std::nullopt;
    const Vector3d longest =
        *std::ranges::max_element(loop, {}, [&](const Point3d& p) { return p.distanceTo(loop[0]); }) - loop[0];
    Vector3d normal;
    for (const Point3d& point : loop)
        if (const Vector3d other = longest.cross(point - loop[0]); other.lengthSquared() > normal.lengthSquared())
            normal = other;
    // The cross product is the longest spoke times the triangle's height: a spoke of 10 and a
    // height of 0.5 give 5. So this compares the height with the tolerance, and also catches loops
    // whose points all coincide.
    if (normal.length() <= gEpsAbs * longest.length())
        return std::nullopt;
    return Plane(loop[0], normal.dot(along) < 0 ? -normal : normal);
}

Contour counterClockwise(Contour contour)
{
    if (areaOf(contour) < 0)
        turnAround(contour);
    return contour;
}

std::vector<Contour> convexPiecesOf(const std::vector<Loop>& base, const Sheet& sheet)
{
    const Contour outline = counterClockwise(sheet.flatten(base[0]));
    std::vector<Contour> holes;
    for (std::size_t i = 1; i < base.size(); ++i)
        holes.push_back(counterClockwise(sheet.flatten(base[i])));
    // Without holes, a convex outline needs no overlay.
    if (Contour plain = tidied(outline, gEpsAbs); holes.empty() && isConvex(plain))
        return {std::move(plain)};

    const Overlay overlay({outline}, holes, gEpsAbs);
    // Turned counter-clockwise, a simple outline winds 0 or 1 times round any point; a figure of
    // eight has a lobe at -1, a double turn reaches 2. Holes may exceed 1, so they may overlap one
    // another.
    if (!overlay.regions([](Winding w) { return w.first < 0 || w.first > 1 || w.second < 0; }).empty())
        throw Failure("a loop of a prism's base crosses itself");
    std::vector<Contour> pieces;
    for (const Region& region : overlay.regions(Overlay::inFirstOnly))
        std::ranges::move(convexPieces(region, gEpsAbs), std::back_inserter(pieces));
    return pieces;
}

} // namespace

Body Body::box(const Interval3d& extents)
{
    return convex(extents, {});
}

Body Body::convex(const Interval3d& bounds, const std::vector<Plane>& halfSpaces)
{
    // An interval that nothing was added to must leave here, ahead of the check for finite
    // numbers.
    if (bounds.min == Interval3d{}.min)
        return {};
    requireFinite(Loop{bounds.min, bounds.max});
    for (const Plane& plane : halfSpaces)
        requireFinite(plane);
    const Vector3d size = bounds.size();
    if (std::min({size.x, size.y, size.z}) <= gEpsAbs)
        return {};
    const SharedCell cell = clip(share(Cell::box(bounds)), halfSpaces);
    return cell ? Body(Solid{{cell}}) : Body();
}

Body Body::prism(const std::vector<Loop>& base, const Vector3d& along, const std::vector<std::vector<Point3d>>& curves)
{
    requireFinite(kOrigin + along);
    for (const Loop& loop : base)
        requireFinite(loop);
    const std::optional<Plane> plane = base.empty() ? std::nullopt : planeThrough(base[0], along);
    // The dot product is the prism's height: a vector of (3, 0, 4) over a level base gives 4. It
    // is not negative, since the normal was turned to look along the vector.
    if (!plane || plane->normal.dot(along) <= gEpsAbs)
        return {};
    // Flattening drops the distance from the plane, so the holes must be checked here as well.
    if (!std::ranges::all_of(base, [&](const Loop& loop) { return Reach(loop, *plane).isWithin(gEpsAbs); }))
        throw Failure("the base of a prism is not planar");

    const Sheet sheet(*plane, base[0]);
    Solid solid;
    for (const Contour& piece : convexPiecesOf(base, sheet))
        solid.cells.push_back(share(Cell::prism(sheet.lift(piece), *plane, along)));
    // The curves do not shape the cells; they go along with the sweep vector for the faces to be
    // matched against.
    for (const std::vector<Point3d>& curve : curves)
        solid.curvedSurfaces.push_back(std::make_shared<const CurvedSurface>(CurvedSurface{curve, along}));
    return Body(std::move(solid));
}

} // namespace Tessor
