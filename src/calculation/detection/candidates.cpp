/*
 * Finds the elements near a room in two steps: an index of world boxes gives the rough hits, and a
 * second test in the room's own axes thins them out. The index answers with positions, so the
 * constructor must add to boxes and mIds together.
 */
#include "calculation/detection/candidates.hpp"

#include "calculation/caches/element_shape.hpp"
#include "calculation/current_calculation.hpp"

namespace detection {

Candidates::Candidates(std::initializer_list<const KxRxClass*> classes)
{
    CsArray<Box3> boxes;
    for (const KxRxClass* elementClass : classes) {
        for (const VyrDbObjectId& id : drawnObjects(elementClass)) {
            if (isFilteredOut(id))
                continue;
            // One element without a usable body must not cost all rooms their measures.
            CsAlgorithm::fenced(VyrDbObjectId::kNull, [&] {
                const auto shape = VyrDbRbkCalculationManager::instance().getElementShape(id);
                // An element with an empty reach has no box to index and never becomes a
                // candidate.
                if (shape->reach().isEmpty())
                    return;
                boxes.push_back(shape->reach().transformed(shape->ecsMat()));
                mIds.push_back(id);
            });
        }
    }
    mIndex = CsBoxIndex(boxes);
}

CsArray<CsDbCacheDataEntity> Candidates::near(CsDbCacheDataRoom& room, const Box3& region) const
{
    CsArray<CsDbCacheDataEntity> found;
    for (const VyrDbObjectId& id : idsNear(room, region))
        found.emplace_back(id, room.ecsMatInv());
    return found;
}

CsArray<VyrDbObjectId> Candidates::idsNear(CsDbCacheDataRoom& room, const Box3& region) const
{
    CsArray<VyrDbObjectId> found;
    if (region.isEmpty())
        return found;
    for (const std::size_t position : mIndex.overlapping(region.transformed(room.ecsMat()), Tessor::gEpsAbs)) {
        // In a building that stands askew, the boxes along the room's own axes are much the tighter ones.
        const auto shape = VyrDbRbkCalculationManager::instance().getElementShape(mIds[position]);
        // The element's own box goes to the room's frame in one step, since boxing its world box
        // again would only widen it.
        if (shape->reach().transformed(room.ecsMatInv() * shape->ecsMat()).overlaps(region, Tessor::gEpsAbs))
            found.push_back(mIds[position]);
    }
    return found;
}

Box3 reachOf(CsDbCacheDataEntity& element)
{
    return element.shape().reach().transformed(element.placement());
}

void accept(EntityCacheMap& elements, CsDbCacheDataEntity&& candidate)
{
    // The id is copied first, as the candidate is moved from in the next call. An element already
    // in the map keeps its earlier entry.
    const VyrDbObjectId id = candidate.mId;
    elements.try_emplace(id, std::move(candidate));
}

} // namespace detection
