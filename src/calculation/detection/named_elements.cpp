/*
 * Enters the elements that the surfaces of a free-form space name, without any search by position.
 * Asking the room for an element's cache is what enters it; only walls use the returned entry
 * further, to hang their openings on it.
 */
#include "calculation/current_calculation.hpp"
#include "calculation/detection/phases.hpp"
#include "calculation/space_surfaces.hpp"
#include "geometry/geometry_manager.hpp"

namespace detection {

void takeNamedCeilings(CsDbCacheDataRoom& room, const VyrDbSpace& space)
{
    // A surface that carries the room's own id names no other element, so it is skipped.
    for (const auto& [surface, elementId] : surfacesOf(room.mId, space, VyrSpaceEnums::isCeiling))
        if (elementId != room.mId)
            room.getEntityCeilingCache(elementId);
}

void takeNamedFloors(CsDbCacheDataRoom& room, const VyrDbSpace& space)
{
    for (const auto& [surface, elementId] : surfacesOf(room.mId, space, VyrSpaceEnums::isFloor))
        if (elementId != room.mId)
            room.getEntityFloorCache(elementId);
}

void takeNamedWalls(CsDbCacheDataRoom& room, const VyrDbSpace& space)
{
    // Fetched once for the space, then matched to each side in turn.
    const auto openings = space.updateSurfaces();
    for (const auto& side : surfacesOf(room.mId, space, VyrSpaceEnums::isSide)) {
        if (side.elementId == room.mId)
            continue;
        auto& wall = room.getEntityWallCache(side.elementId);
        for (const VyrSpaceWallOpening& opening : wallOpeningsIn(side, space, openings)) {
            // A new body for each opening, so that no shape carries over from the one before.
            Tessor::Body body;
            VyrDbRbkGeometryManager::instance().getOpeningBody(opening.id, wall.mId, body);
            addOpening(wall, opening.id, body);
        }
    }
}

} // namespace detection
