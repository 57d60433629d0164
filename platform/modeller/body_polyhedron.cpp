/*
 * Turns a skin of polygons into convex cells. The polygons become convex patches, whose planes
 * divide a box around the skin into chambers; a chamber that no remaining patch's plane cuts is
 * kept if a ray from its inner point crosses the skin an odd number of times. Which way a polygon
 * winds does not matter. At the end the area of the body's faces is compared with that of the
 * skin, and Failure is thrown if they differ too much.
 */
#include "modeller/body.hpp"

#include "modeller/planar/geos.hpp"
#include "modeller/planar/sheet.hpp"
#include "modeller/solid.hpp"

namespace Tessor {
namespace {

/// A convex, planar part of the polyhedron's skin.
struct Patch {
    Plane plane;
    Loop loop;
};

/// A convex part of space and the skin that passes through it.
struct Chamber {
    Cell cell;
    // Clipped to the cell, so that a plane cuts only chambers its patch passes through.
    std::vector<Patch> patches;
};

/// A warped polygon is folded along the diagonals of its triangles.
void appendPatches(const Loop& polygon, std::vector<Patch>& patches)
{
    requireFinite(polygon);
    // Must come before the plane is made, which needs a normal of some length.
    if (areaVector(polygon).length() <= gEpsAbs * gEpsAbs)
        return;
    const Plane plane(polygon[0], areaVector(polygon));
    const bool isPlanar = Reach(polygon, plane).isWithin(gEpsAbs);
    const Contour contour = Sheet(plane, polygon).flatten(polygon);
    if (isPlanar && isConvex(contour)) {
        patches.push_back({plane, polygon});
        return;
    }
    for (const auto& [a, b, c] : geos::triangulate(contour)) {
        const Loop triangle{polygon[a], polygon[b], polygon[c]};
        // Triangles with corners nearly in line are dropped. Those of a planar polygon keep its
        // plane, so that they all cut space alike.
        if (!tidied({contour[a], contour[b], contour[c]}, gEpsAbs).empty())
            patches.push_back({isPlanar ? plane : Plane(triangle[0], areaVector(triangle)), triangle});
    }
}

Loop partBehind(const Loop& loop, const Plane& plane)
{
    Loop part;
    for (std::size_t i = 0, before = loop.size() - 1; i < loop.size(); before = i++) {
        const double from = plane.signedDistanceTo(loop[before]), to = plane.signedDistanceTo(loop[i]);
        // Distances of 3 and -1 put the new corner 3 / (3 + 1) = 0.75 of the way along the edge. A
        // corner exactly on the plane makes the product zero and is added once, below.
        if (from * to < 0)
            part.push_back(loop[before] + (loop[i] - loop[before]) * (from / (from - to)));
        if (to <= 0)
            part.push_back(loop[i]);
    }
    return part;
}

Chamber partBehind(const Chamber& chamber, const Plane& plane)
{
    Chamber part{chamber.cell.behind(plane)};
    // A patch lying in the plane goes to neither part. As this includes the patch that supplied
    // the plane, each cut leaves fewer patches and the division comes to an end.
    for (const Patch& patch : chamber.patches)
        if (const Reach reach(patch.loop, plane); reach.low < -gEpsAbs)
            part.patches.push_back({patch.plane, reach.high > gEpsAbs ? partBehind(patch.loop, plane) : patch.loop});
    return part;
}

bool rayHits(const Point3d& start, const Patch& patch)
{
    // A ray parallel to the patch gives an infinite run, or NaN if it starts in the plane; the
    // negated test below rejects both.
    const double run = -patch.plane.signedDistanceTo(start) / patch.plane.normal.dot(kSkewDirection);
    if (!(run > 0 && run < kInfinity))
        return false;
    const Sheet sheet(patch.plane);
    return windingAround(sheet.flatten(patch.loop), sheet.flatten(start + kSkewDirection * run)) != 0;
}

// Needs the whole skin rather than a chamber's patches, because the ray runs on beyond the
// chamber.
bool isInside(const Point3d& point, const std::vector<Patch>& skin)
{
    return std::ranges::count_if(skin, [&](const Patch& patch) { return rayHits(point, patch); }) % 2 == 1;
}

/// Divides space by the planes of the skin until each chamber lies wholly inside or outside.
Cells cellsInside(const std::vector<Patch>& skin, const Interval3d& extents)
{
    Cells cells;
    // Growing by the diagonal keeps the box's walls clear of the skin, and gives the box depth
    // even if the skin is flat.
    std::vector<Chamber> open{{Cell::box(extents.grown(extents.size().length())), skin}};
    while (!open.empty()) {
        // Moved out first, since pushing the parts may reallocate the stack while the chamber and
        // its patches are still in use.
        const Chamber chamber = std::move(open.back());
        open.pop_back();
        const auto cutting = std::ranges::find_if(chamber.patches, [&](const Patch& patch) {
            const Reach reach = chamber.cell.reach(patch.plane);
            return reach.low < -gEpsAbs && reach.high > gEpsAbs;
        });
        if (cutting != chamber.patches.end()) {
            open.push_back(partBehind(chamber, cutting->plane.reversed()));
            open.push_back(partBehind(chamber, cutting->plane));
        } else if (isInside(chamber.cell.innerPoint(), skin)) {
            cells.push_back(share(chamber.cell));
        }
    }
    return cells;
}

} // namespace

Body Body::polyhedron(const std::vector<Loop>& polygons)
{
    std::vector<Patch> skin;
    for (const Loop& polygon : polygons)
        appendPatches(polygon, skin);
    if (skin.empty())
        return {};

    Interval3d extents;
    double area = 0, slack = 0;
    for (const Patch& patch : skin) {
        area += areaVector(patch.loop).length();
        // Moving every edge by the tolerance changes the area by about this much: a unit cube's
        // six squares allow 24 times the tolerance.
        slack += gEpsAbs * lengthOf(patch.loop);
        for (const Point3d& point : patch.loop)
            extents.add(point);
    }

    // A skin with a gap yields a body with faces that the skin does not have, or lacks some that it has.
    const Body body(Solid{cellsInside(skin, extents)});
    for (const Face& face : body.faces())
        area -= face.area();
    if (std::abs(area) > slack)
        throw Failure("the faces of a polyhedron do not close");
    return body;
}

} // namespace Tessor
