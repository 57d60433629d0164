/*
 * Lists the rings of a room's outline as perimeters, and the curves of picked objects as further,
 * manual ones. The run over the rooms gives each ring a surface with a total of its own. Adding a
 * pick and renewing a stored one share measurePickedCurve and differ in the last step they pass to
 * it: a new one gets a quantity id, a renewed one takes over what its stored total holds.
 */
#include "calculation/surfaces/room_perimeter.hpp"

#include "calculation/current_calculation.hpp"
#include "calculation/pieces.hpp"
#include "geometry/geometry_manager.hpp"
#include "tags/tag_manager.hpp"

namespace {

constexpr eSurfaceType kType = eSurfaceType::circumference;

VyrRbkSurfaceData perimeterAlong(VyrGeRing ring, const VyrRbkRoomQuantityData& room)
{
    // A ring with a negative area, such as a hole's, is turned round: -16 becomes 16 and the
    // length stays the same. The ring is a copy, so the room's cached outline keeps its direction.
    if (ring.area() < 0)
        ring.reverse();
    const PieceSource source{kType, room.mSpaceId, room.mSpaceId};
    VyrRbkSurfaceData surface = emptySurface(source);
    surface.mTotal = makePiece(source, eLevelType::surfaceTotal, eOperator::add,
                               {{cacheOf(room).ecsMat(), KxGePlane::kXYPlane, VyrGeProfile(std::move(ring))}});
    surface.mTotal->calculateFromMembers();
    assignMaterials(*surface.mTotal, room);
    return surface;
}

void measurePerimeters(VyrRbkRoomQuantityData& room)
{
    const auto& rings = cacheOf(room).profileOriginal().rings();
    for (const VyrGeRing& ring : rings) {
        auto& perimeter = room.mCircumferenceSurfaces.emplace_back(perimeterAlong(ring, room));
        // The outer ring is recognised by its address, so the loop variable has to stay a
        // reference.
        if (&ring == &rings.front()) {
            perimeter.mTotal->mQuantityIds.push_back(room.mRoomQuantityId);
            VyrDbRbkIDtagManager::instance().addQuantityIDToUpdate(room.mRoomQuantityId);
        }
    }
}

/// An object may have been picked more than once. A perimeter that has another id stands for another pick.
VyrRbkSurfaceData* successorOf(const VyrRbkSurfaceData& stored, VyrRbkRoomQuantityData& room)
{
    const auto isSamePick = [&](const VyrRbkSurfaceData& surface) {
        if (surface.mObjectId != stored.mObjectId || surface.mCalculationType != eCalculationType::manual)
            return false;
        // Ids tell picks apart only where both sides have some: stored 7 against 9 is another
        // pick, while 7 against none is taken as the same.
        return !surface.mTotal || !stored.mTotal || stored.mTotal->mQuantityIds.empty() ||
               surface.mTotal->mQuantityIds.empty() || surface.mTotal->mQuantityIds == stored.mTotal->mQuantityIds;
    };
    return room.mCircumferenceSurfaces.findIf(isSamePick);
}

/// Measures an object's curve into a manual perimeter of the room and hands its total on. One that is carried over
/// from a stored result goes into its existing successor, and gets its name later.
template <class Finish>
ErrorStatus measurePickedCurve(const VyrDbObjectId& objectId, VyrRbkRoomQuantityData& room,
                               const VyrRbkSurfaceData* stored, Finish finish)
{
    auto curves = VyrDbRbkGeometryManager::instance().getEntityTouchingProfiles(objectId, false, false);
    // Returns before a surface is looked up or created, so an object without a curve leaves the
    // room unchanged.
    if (curves.empty() || curves.front().empty())
        return ErrorStatus::nothingToDo;
    // A new pick passes no stored surface and skips this search, so it is not matched to an
    // earlier pick here.
    auto* surface = stored ? successorOf(*stored, room) : nullptr;
    if (!surface)
        surface = room.getSurfaceDataFor(objectId, kType, eCalculationType::manual, stored != nullptr, false);
    if (!surface || !surface->mTotal)
        return ErrorStatus::missingInput;
    // Replaces the faces of a reused total, which is why it is measured again before the last step
    // receives it.
    surface->mTotal->mTouchingFaces = std::move(curves.front());
    surface->mTotal->calculateFromMembers();
    finish(*surface->mTotal);
    return ErrorStatus::ok;
}

} // namespace

ErrorStatus RbkAlgorithmComputeRoomCircumference::run()
{
    return forEachRoom([](VyrRbkRoomQuantityData& room, const VyrDbSpace&) { measurePerimeters(room); });
}

ErrorStatus RbkAlgorithmComputeRoomCircumference::addManualSelectedObject(const VyrDbObjectId& objectId,
                                                                          VyrRbkRoomQuantityData& room)
{
    if (!hasWorkingResult(room.mSpaceId))
        return ErrorStatus::missingInput;
    return measurePickedCurve(objectId, room, nullptr, [](VyrRbkSubFaceData& total) {
        VyrDbRbkIDtagManager::instance().getQuantityIDNew(&total);
    });
}

ErrorStatus RbkAlgorithmComputeRoomCircumference::updateManualSelectedObject(VyrRbkSurfaceData& stored,
                                                                             VyrRbkRoomQuantityData& room)
{
    return measurePickedCurve(stored.mObjectId, room, &stored, [&](VyrRbkSubFaceData& total) {
        if (stored.mTotal)
            total.update(*stored.mTotal);
        // Asked after the update, so that it takes account of what the stored total brought along.
        // Materials marked as modified are kept, others are assigned afresh from the room.
        if (!total.isModified(VyrRbkSubFaceData::eSubSurfaceMaterials))
            assignMaterials(total, room);
    });
}
