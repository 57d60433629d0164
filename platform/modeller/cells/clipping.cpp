#include "modeller/cells/clipping.hpp"

namespace Tessor {
namespace {

/// All of `other` lies in front of one side of the cell, by at least the gap.
bool hasSeparatingSide(const Cell& cell, const Cell& other, double gap)
{
    return std::ranges::any_of(cell.sides(), [&](const Cell::Side& side) {
        return std::ranges::all_of(other.vertices(),
                                   [&](const Point3d& vertex) { return side.plane.signedDistanceTo(vertex) >= gap; });
    });
}

/// A quick test that misses only cells that pass each other edge to edge. A negative gap lets them overlap that far.
bool arePlainlyApart(const Cell& a, const Cell& b, double gap)
{
    return !a.extents().overlaps(b.extents(), gap) || hasSeparatingSide(a, b, gap) || hasSeparatingSide(b, a, gap);
}

std::vector<Plane> planesOf(const Cell& cell)
{
    std::vector<Plane> planes;
    planes.reserve(cell.sides().size());
    for (const Cell::Side& side : cell.sides())
        planes.push_back(side.plane);
    return planes;
}

/// Cuts by the deepest-cutting plane first: otherwise one that is nearly coplanar with a side of the cell would shave
/// slivers off it far from where the other planes meet. Among equals the earlier wins, whatever the rounding.
SharedCell clipDeepestFirst(SharedCell rest, std::vector<Plane> planes, double tolerance, Cells* offcuts = nullptr)
{
    while (true) {
        std::size_t cutting = 0, deepest = 0;
        double depth = 0;
        for (const Plane& plane : planes) {
            const Reach reach = rest->reach(plane);
            if (reach.low >= -tolerance)
                return nullptr;
            if (reach.high <= tolerance)
                continue;
            if (reach.high > depth + tolerance) {
                depth = reach.high;
                deepest = cutting;
            }
            planes[cutting++] = plane;
        }
        if (cutting == 0)
            return rest;
        if (offcuts)
            offcuts->push_back(share(rest->behind(planes[deepest].reversed())));
        rest = share(rest->behind(planes[deepest]));
        planes.resize(cutting);
        planes.erase(planes.begin() + static_cast<std::ptrdiff_t>(deepest));
    }
}

/// No edge of the convex polygon, which runs counter-clockwise about the normal, has all of the other outside it.
bool reachesInto(const Loop& other, const Loop& polygon, const Vector3d& normal)
{
    for (std::size_t i = 0, before = polygon.size() - 1; i < polygon.size(); before = i++) {
        const Vector3d edge = polygon[i] - polygon[before];
        if (edge.length() > gEpsAbs && Reach(other, {polygon[i], edge.cross(normal)}).low >= -gEpsAbs)
            return false;
    }
    return true;
}

/// The sides of the cell behind which nothing of the other lies.
std::vector<const Cell::Side*> sidesFacing(const Cell& cell, const Cell& other)
{
    std::vector<const Cell::Side*> sides;
    for (const Cell::Side& side : cell.sides())
        if (other.reach(side.plane).low >= -gEpsAbs)
            sides.push_back(&side);
    return sides;
}

/// One of the other's sides lies on a side of the cell.
bool carries(const Cell& cell, const Cell& other)
{
    for (const Cell::Side* side : sidesFacing(cell, other))
        for (const Cell::Side& opposite : other.sides()) {
            if (side->plane.normal.dot(opposite.plane.normal) >= 0)
                continue;
            const Loop lying = other.loopOf(opposite);
            if (!Reach(lying, side->plane).isWithin(gEpsAbs))
                continue;
            const Loop carrying = cell.loopOf(*side);
            if (reachesInto(lying, carrying, side->plane.normal) && reachesInto(carrying, lying, opposite.plane.normal))
                return true;
        }
    return false;
}

} // namespace

SharedCell clip(const SharedCell& cell, std::vector<Plane> planes)
{
    return clipDeepestFirst(cell, std::move(planes), gEpsAbs);
}

SharedCell commonPart(const SharedCell& cell, const Cell& other)
{
    return arePlainlyApart(*cell, other, -gEpsAbs) ? nullptr : clip(cell, planesOf(other));
}

void appendDifference(const SharedCell& cell, const Cell& cutter, Cells& pieces)
{
    const std::size_t before = pieces.size();
    if (arePlainlyApart(*cell, cutter, -gEpsAbs) || !clipDeepestFirst(cell, planesOf(cutter), gEpsAbs, &pieces)) {
        pieces.resize(before);
        pieces.push_back(cell);
    }
}

bool areInContact(const SharedCell& cell, const Cell& other)
{
    if (arePlainlyApart(*cell, other, gEpsAbs))
        return false;
    std::vector<Plane> grown = planesOf(other);
    for (Plane& plane : grown)
        plane.d -= gEpsAbs;
    return clipDeepestFirst(cell, std::move(grown), 2 * kFineShare * gEpsAbs) != nullptr;
}

bool shareASide(const Cell& cell, const Cell& other)
{
    return cell.extents().overlaps(other.extents(), gEpsAbs) && (carries(cell, other) || carries(other, cell));
}

} // namespace Tessor
