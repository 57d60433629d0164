/*
 * Answers two questions from sorted containers: which walls meet a box, and which objects are
 * linked to a target. Both setters first use a second map, from wall to grid entry or from source
 * to targets, to remove what they stored before, so the paired containers must change together. A
 * box query visits each cell size in use and looks only near the box.
 */
#include "family/elements/element_index.hpp"

#include "host/database/database.hpp"

VyrElementIndex* VyrElementIndex::of(KxDbObjectId object)
{
    KxDbDatabase* drawing = object.database();
    return drawing ? &drawing->attachment<VyrElementIndex>() : nullptr;
}

VyrElementIndex::Entry VyrElementIndex::entryFor(KxDbObjectId wall, const Box3& extents)
{
    int exponent = 0;
    // Yields a power of two greater than the longer side: 5 by 0.3 gives exponent 3 and cells of
    // 8, and a side of exactly 4 gives 8 as well.
    std::frexp(std::max(extents.size().x, extents.size().y), &exponent);
    const double cellSize = std::ldexp(1, exponent);
    return {cellSize, std::floor(extents.min.x / cellSize), std::floor(extents.min.y / cellSize), wall};
}

void VyrElementIndex::setExtents(KxDbObjectId wall, const Box3& extents)
{
    if (const auto earlier = mEntries.extract(wall))
        mGrids.erase(earlier.mapped());
    if (extents.min.isFinite() && extents.max.isFinite())
        mGrids[mEntries[wall] = entryFor(wall, extents)] = extents;
}

KxDbObjectIdArray VyrElementIndex::wallsMeeting(const Box3& box) const
{
    KxDbObjectIdArray found;
    if (!box.min.isFinite() || !box.max.isFinite())
        return found;
    // An infinite column sorts behind the entries of this cell size, so the search lands on the
    // next size in use.
    for (auto grid = mGrids.begin(); grid != mGrids.end(); grid = mGrids.lower_bound({grid->first.cellSize, kInfinity}))
        collect(grid->first.cellSize, box, found);
    std::ranges::sort(found);
    return found;
}

void VyrElementIndex::collect(double cellSize, const Box3& box, KxDbObjectIdArray& found) const
{
    const auto cellOf = [&](double coordinate) { return std::floor(coordinate / cellSize); };
    // A wall is shorter than its cell but may reach into the next one, so the search starts one
    // cell early. With cells of 8 and a box from x = 17, column 1 still counts: a wall from 10 to
    // 17.5 is entered there.
    const double firstRow = cellOf(box.min.y) - 1, lastRow = cellOf(box.max.y), lastColumn = cellOf(box.max.x);

    auto next = mGrids.lower_bound({cellSize, cellOf(box.min.x) - 1, firstRow});
    while (next != mGrids.end() && next->first.cellSize == cellSize && next->first.column <= lastColumn) {
        const auto& [entry, extents] = *next;
        if (entry.row < firstRow) {
            next = mGrids.lower_bound({cellSize, entry.column, firstRow});
        } else if (entry.row > lastRow) {
            next = mGrids.lower_bound({cellSize, entry.column, kInfinity});
        } else {
            if (extents.overlaps(box))
                found.push_back(entry.wall);
            ++next;
        }
    }
}

void VyrElementIndex::setLinks(KxDbObjectId source, KxDbObjectIdArray targets)
{
    if (const auto earlier = mTargets.extract(source))
        for (const KxDbObjectId target : earlier.mapped())
            mLinks.erase({target, source});
    for (const KxDbObjectId target : targets)
        mLinks.emplace(target, source);
    if (!targets.empty())
        mTargets[source] = std::move(targets);
}

KxDbObjectIdArray VyrElementIndex::linkedTo(KxDbObjectId target) const
{
    KxDbObjectIdArray sources;
    for (auto link = mLinks.lower_bound({target, {}}); link != mLinks.end() && link->first == target; ++link)
        sources.push_back(link->second);
    return sources;
}
