/*
 * Carries loops between space and a plane's own coordinates, one corner at a time. Flattening
 * takes dot products with the axes of the frame, and lifting applies that same frame at height 0.
 */
#include "modeller/planar/sheet.hpp"

namespace Tessor {

Sheet::Sheet(const Plane& plane, const Loop& loop)
{
    Vector3d longest;
    // A later edge must be longer by more than gEpsAbs, so rounding does not choose between edges
    // of equal length.
    for (std::size_t i = 0; i < loop.size(); ++i)
        if (const Vector3d edge = loop[(i + 1) % loop.size()] - loop[i]; edge.length() > longest.length() + gEpsAbs)
            longest = edge;
    const Vector3d yAxis = plane.normal.cross(longest).normalized();
    // The y axis crossed with the normal gives the direction of the longest edge again, which
    // becomes x.
    mFrame = {plane.project(loop.at(0)), yAxis.cross(plane.normal), yAxis, plane.normal};
}

Contour Sheet::flatten(const Loop& loop) const
{
    Contour contour;
    contour.reserve(loop.size());
    for (const Point3d& point : loop)
        contour.push_back({flatten(point)});
    return contour;
}

Loop Sheet::lift(const Contour& contour) const
{
    Loop loop;
    loop.reserve(contour.size());
    for (const Corner& corner : contour)
        loop.push_back(mFrame * atHeight(corner.point, 0));
    return loop;
}

std::vector<Loop> Sheet::lift(const Region& region) const
{
    std::vector<Loop> loops;
    loops.reserve(region.size());
    for (const Contour& contour : region)
        loops.push_back(lift(contour));
    return loops;
}

} // namespace Tessor
