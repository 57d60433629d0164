/*
 * Measures a room's ceiling in one of three ways: element by element from the room's cache, or by
 * shared functions from the ends of an extruded or a freeform space.
 */
#include "calculation/surfaces/ceiling_surfaces.hpp"

#include "calculation/current_calculation.hpp"
#include "calculation/surfaces/element_surface.hpp"
#include "calculation/surfaces/own_surfaces.hpp"
#include "family/elements/member.hpp"

void RbkAlgorithmComputeCeilingSurfaces::calculateData(VyrRbkRoomQuantityData& room, const VyrDbSpace& /*space*/)
{
    for (auto& [id, ceiling] : cacheOf(room).mCeilingCaches) {
        // A beam that hangs free is finished on all its sides.
        const bool isBeam = id.objectClass() == VyrDbStructuralMember::desc();
        // A beam gets no direction to limit its faces; isFreeBeam also makes measureElement leave
        // out added pieces and look from the air around the beam.
        measureElement(room, ceiling,
                       {.type = eSurfaceType::ceiling,
                        .context = isBeam ? CsDbTouchingContext() : facing(kZAxis),
                        .isFreeBeam = isBeam});
    }
}

void RbkAlgorithmComputeCeilingSurfaces::getDataExtrusion(VyrRbkRoomQuantityData& room, const VyrDbSpace& space)
{
    measureEndOfExtrusion(eSurfaceType::ceiling, room, space);
}

void RbkAlgorithmComputeCeilingSurfaces::getDataFreeform(VyrRbkRoomQuantityData& room, const VyrDbSpace& space)
{
    measureFreeformEnds(eSurfaceType::ceiling, room, space);
}
