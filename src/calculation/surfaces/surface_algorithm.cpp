/*
 * Sends each room that the base class visits to one of three measuring methods, which subclasses
 * supply.
 */
#include "calculation/surfaces/surface_algorithm.hpp"

#include "family/spaces/space.hpp"

ErrorStatus RbkSurfaceAlgorithm::run()
{
    return forEachRoom([this](VyrRbkRoomQuantityData& room, const VyrDbSpace& space) {
        // Tested first, so a free-form space is measured on its own surfaces even if it has
        // bounding elements.
        if (space.geometryType() == VyrDbSpace::GeometryType::freeForm)
            getDataFreeform(room, space);
        else if (space.hasBoundingElements())
            calculateData(room, space);
        else if (space.geometryType() == VyrDbSpace::GeometryType::extrusion)
            getDataExtrusion(room, space);
    });
}
