/*
 * Gathers the floors of a searched room from two sources, slabs near its bottom and ceilings that
 * do not close it. Both must be in mFloorCaches before holes and modifiers are added, and
 * applySubAreas comes last because it fits the sub areas to their hosts.
 */
#include "calculation/body_operations.hpp"
#include "calculation/caches/element_shape.hpp"
#include "calculation/calculation_manager.hpp"
#include "calculation/detection/phases.hpp"

namespace detection {
namespace {

void acceptSlabsBelow(CsDbCacheDataRoom& room, const Candidates& slabs)
{
    const Tessor::Body& shell = room.bodyClosedShellOriginal();
    Box3 floorBand = shell.interval();
    // Only the top of the box changes; its plan and its bottom remain those of the shell.
    floorBand.max.z = VyrDbRbkCalculationManager::instance().getFloorCeilingDetectionHeightLimit();

    for (auto& slab : slabs.near(room, floorBand)) {
        if (riseAboveFloorBand(slab) > KxGeContext::gTol.point || !bodies::meet(shell, slab.bodyOriginalClean()))
            continue;
        // Has to be set before the slab is moved into the map.
        slab.mBodyExtruded = slab.shape().sweptDown().transformed(slab.placement());
        accept(room.mFloorCaches, std::move(slab));
    }
}

/// A slab that does not close the room is ceiling from below and floor from above.
void acceptGalleries(CsDbCacheDataRoom& room)
{
    // An empty mBodyExtruded marks a ceiling that does not close the room.
    for (const auto& [id, ceiling] : room.mCeilingCaches)
        if (!isRoof(id) && !isMember(id) && ceiling.mBodyExtruded.isEmpty())
            room.getEntityFloorCache(id);
}

} // namespace

void findFloors(CsDbCacheDataRoom& room, const Candidates& slabs)
{
    acceptSlabsBelow(room, slabs);
    acceptGalleries(room);
    addHoles(room, room.mFloorCaches);
    collectEntityModifiers(room, room.mFloorCaches);
    applySubAreas(room.mFloorCaches);
}

} // namespace detection
