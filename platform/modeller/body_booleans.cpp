/*
 * Combines bodies by clipping their convex cells against each other, and tells whether two bodies
 * touch or overlap. Boxes are compared first, so that the costly work on cells is done only for
 * pairs that are near. Union and subtraction share one routine that cuts the cells of one solid
 * away from another. Subtraction, intersection and section return the body itself when its list of
 * cells comes out unchanged, which keeps its recovered faces.
 */
#include "modeller/body.hpp"

#include "modeller/cells/clipping.hpp"
#include "modeller/solid.hpp"

namespace Tessor {
namespace {

bool boxesOverlap(const Interval3d& a, const Interval3d& b)
{
    // The negative gap asks for a real overlap: boxes from 0 to 1 and from 1 to 2 merely touch and
    // do not count.
    return a.overlaps(b, -gEpsAbs);
}

// A positive gap also takes in cells that lie a little apart, a negative one leaves out those that
// merely touch.
Cells cellsNear(const Solid& solid, const Interval3d& extents, double gap)
{
    Cells near;
    for (const SharedCell& cell : solid.cells)
        if (cell->extents().overlaps(extents, gap))
            near.push_back(cell);
    return near;
}

Cells difference(const Solid& solid, const Solid& cutter)
{
    const Cells cutters = cellsNear(cutter, solid.extents, -gEpsAbs);
    Cells result, pieces, smaller;
    result.reserve(solid.cells.size());
    for (const SharedCell& cell : solid.cells) {
        // Starts with the whole cell and replaces it, cutter by cutter, with what is left. A cell
        // that no cutter comes near is passed on as the same shared cell, by which operator-
        // notices that nothing changed.
        pieces = {cell};
        for (const SharedCell& other : cutters) {
            if (!boxesOverlap(cell->extents(), other->extents()))
                continue;
            smaller.clear();
            for (const SharedCell& piece : pieces)
                appendDifference(piece, *other, smaller);
            pieces.swap(smaller);
        }
        std::ranges::move(pieces, std::back_inserter(result));
    }
    return result;
}

CurvedSurfaces curvedSurfacesOf(const Solid& one, const Solid& other)
{
    CurvedSurfaces all = one.curvedSurfaces;
    // Both operands may hold the same surface, for instance when they were cut from one body; it
    // is listed once.
    for (const auto& surface : other.curvedSurfaces)
        if (std::ranges::find(all, surface) == all.end())
            all.push_back(surface);
    return all;
}

} // namespace

Body Body::boolOper(const Body& other, BoolOperType operation) const
{
    switch (operation) {
    case BoolOperType::unite: return *this + other;
    case BoolOperType::subtract: return *this - other;
    case BoolOperType::intersect: return *this * other;
    }
    // Reached when a number that names no operation was cast to the enumeration.
    throw Failure("there is no such boolean operation");
}

Body Body::operator+(const Body& other) const
{
    if (isEmpty() || other.isEmpty())
        return isEmpty() ? other : *this;
    // Only what sticks out of this body is added, so that cells never overlap and volumes are not
    // counted twice: with boxes from 0 to 2 and from 1 to 3, just the piece from 2 to 3 joins.
    Cells cells = difference(*other.mSolid, *mSolid);
    if (cells.empty())
        return *this;
    cells.insert(cells.begin(), mSolid->cells.begin(), mSolid->cells.end());
    return Body(Solid{std::move(cells), curvedSurfacesOf(*mSolid, *other.mSolid)});
}

Body Body::operator-(const Body& other) const
{
    // Empty bodies have no test of their own here: their default box must overlap nothing, because
    // both solids are dereferenced below.
    if (!boxesOverlap(interval(), other.interval()))
        return *this;
    Cells cells = difference(*mSolid, *other.mSolid);
    return cells == mSolid->cells ? *this : Body(Solid{std::move(cells), curvedSurfacesOf(*mSolid, *other.mSolid)});
}

Body Body::operator*(const Body& other) const
{
    if (!boxesOverlap(interval(), other.interval()))
        return {};
    const Cells others = cellsNear(*other.mSolid, mSolid->extents, -gEpsAbs);
    Cells cells;
    // The common part of two convex cells is convex, and since the cells within each body do not
    // overlap, neither do the parts.
    for (const SharedCell& cell : mSolid->cells)
        for (const SharedCell& another : others)
            if (SharedCell part = commonPart(cell, *another))
                cells.push_back(std::move(part));
    return cells == mSolid->cells ? *this : Body(Solid{std::move(cells), curvedSurfacesOf(*mSolid, *other.mSolid)});
}

Body Body::section(const Plane& plane) const
{
    requireFinite(plane);
    if (isEmpty())
        return {};
    Cells cells;
    for (const SharedCell& cell : mSolid->cells)
        if (SharedCell part = clip(cell, {plane}))
            cells.push_back(std::move(part));
    return cells == mSolid->cells ? *this : Body(Solid{std::move(cells), mSolid->curvedSurfaces});
}

BodyInterferenceType Body::interfere(const Body& other) const
{
    // Here the gap is positive, because bodies that only touch must get past this test.
    if (!interval().overlaps(other.interval(), gEpsAbs))
        return BodyInterferenceType::apart;
    const Cells others = cellsNear(*other.mSolid, mSolid->extents, gEpsAbs);
    bool touches = false;
    for (const SharedCell& cell : cellsNear(*mSolid, other.mSolid->extents, gEpsAbs))
        for (const SharedCell& another : others) {
            // Shared volume settles the answer at once, whereas a contact does not: a later pair
            // may still overlap, so the search goes on.
            if (commonPart(cell, *another))
                return BodyInterferenceType::overlapping;
            touches = touches || areInContact(cell, *another);
        }
    return touches ? BodyInterferenceType::touching : BodyInterferenceType::apart;
}

} // namespace Tessor
