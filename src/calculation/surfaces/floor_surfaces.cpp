#include "calculation/surfaces/floor_surfaces.hpp"

#include "calculation/body_operations.hpp"
#include "calculation/current_calculation.hpp"
#include "calculation/surfaces/element_surface.hpp"
#include "calculation/surfaces/openings.hpp"
#include "calculation/surfaces/own_surfaces.hpp"
#include "family/elements/inserts.hpp"
#include "family/profiles/body_section.hpp"
#include "model/results/floor_sub_face.hpp"

#include <algorithm>

namespace {

/// The floor of a free-form space may be the space itself.
double levelOf(CsDbCacheDataRoom& room, CsDbCacheDataEntity& floor)
{
    const Box3 box = floor.bodyWorking().interval();
    return floor.mId == room.mId ? box.min.z : box.max.z;
}

bool standsOnLevel(const Tessor::Body& door, double level, double highestSill)
{
    constexpr double kTolerance = 1e-6;
    return door.interval().min.z - level - highestSill <= kTolerance && door.interval().max.z > level;
}

bool liesOutside(const VyrGeRing& ring, const VyrGeProfile& outline)
{
    return std::ranges::all_of(ring.segments(), [&](const VyrGeSegment& edge) {
        return outline.pointContainment(edge.start) == VyrGeProfile::Containment::outside;
    });
}

/// The door's frame parts the floor of its opening into two strips, and the room gets the one that adjoins it.
std::optional<VyrGeoFace3d> thresholdOf(CsDbCacheDataRoom& room, CsDbCacheDataEntity& door)
{
    const Tessor::Body& frame = door.bodyOriginalClean();
    const KxGePlane sill({0, 0, (frame.isEmpty() ? door.bodyWorking() : frame).interval().min.z}, kZAxis);
    auto strips = door.profileBaseWorking().subtract(VyrGeBodySection(sill).profileOf(frame));
    if (strips)
        strips->rings().removeIf([&](const VyrGeRing& strip) { return liesOutside(strip, room.profileWorking()); });
    if (!strips || strips->isEmpty())
        return std::nullopt;
    return VyrGeoFace3d{room.ecsMat(), sill, std::move(*strips)};
}

} // namespace

void RbkAlgorithmComputeFloorSurfaces::calculateData(VyrRbkRoomQuantityData& room, const VyrDbSpace& /*space*/)
{
    CsDbCacheDataRoom& cache = cacheOf(room);
    VyrGeoFaces thresholds;
    const ElementRules rules{eSurfaceType::floor, facing(-kZAxis),
                             [&](VyrRbkSubFaceData& main) { addThresholds(main, cache, thresholds); }};
    for (auto& [id, floor] : cache.mFloorCaches)
        measureElement(room, floor, rules);
}

void RbkAlgorithmComputeFloorSurfaces::getDataExtrusion(VyrRbkRoomQuantityData& room, const VyrDbSpace& space)
{
    measureEndOfExtrusion(eSurfaceType::floor, room, space);
}

void RbkAlgorithmComputeFloorSurfaces::getDataFreeform(VyrRbkRoomQuantityData& room, const VyrDbSpace& space)
{
    VyrGeoFaces thresholds;
    measureFreeformEnds(eSurfaceType::floor, room, space, [&](VyrRbkSubFaceData& main) {
        if (space.hasBoundingElements())
            addThresholds(main, cacheOf(room), thresholds);
    });
}

void RbkAlgorithmComputeFloorSurfaces::addThresholds(VyrRbkSubFaceData& piece, CsDbCacheDataRoom& room,
                                                     VyrGeoFaces& given)
{
    auto& floor = dynamic_cast<VyrRbkSubFaceFloorData&>(piece);
    for (VyrGeoFace3d& threshold : getThreshold(room, room.getEntityFloorCache(piece.mObjectId)))
        if (given.appendUnique(threshold))
            floor.mThresholdFaces.push_back(std::move(threshold));
}

VyrGeoFaces RbkAlgorithmComputeFloorSurfaces::getThreshold(CsDbCacheDataRoom& room, CsDbCacheDataEntity& floor)
{
    const double highestSill = VyrDbRbkCalculationManager::instance().getDoorThresholdDetectionHeightLimit();
    const double level = levelOf(room, floor);
    const Tessor::Body raised = floor.bodyWorking().transformed(KxGeMatrix3d::translation(kZAxis * highestSill));

    VyrGeoFaces thresholds;
    for (auto& [wallId, wall] : room.mWallCaches) {
        for (CsDbCacheDataEntity& door : wall.mSubAreas) {
            if (!isSubAreaThresholdGenerator(door.mId) || !standsOnLevel(door.bodyWorking(), level, highestSill) ||
                !bodies::meet(raised, door.bodyWorking()) || !leadsInto(room, approachOf(door, wallId)))
                continue;
            if (auto threshold = thresholdOf(room, door))
                thresholds.push_back(std::move(*threshold));
        }
    }
    return thresholds;
}

bool RbkAlgorithmComputeFloorSurfaces::isSubAreaThresholdGenerator(const VyrDbObjectId& id)
{
    return id.objectClass() == VyrDbDoor::desc();
}
