#include "calculation/surfaces/room_perimeter.hpp"

#include "calculation/current_calculation.hpp"
#include "calculation/pieces.hpp"
#include "geometry/geometry_manager.hpp"
#include "tags/tag_manager.hpp"

namespace {

constexpr eSurfaceType kType = eSurfaceType::circumference;

VyrRbkSurfaceData perimeterAlong(VyrGeRing ring, const VyrRbkRoomQuantityData& room)
{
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
        if (&ring == &rings.front()) {
            perimeter.mTotal->mQuantityIds.push_back(room.mRoomQuantityId);
            VyrDbRbkIDtagManager::instance().addQuantityIDToUpdate(room.mRoomQuantityId);
        }
    }
}

/// Measures an object's curve into a manual perimeter of the room and hands its total on. One that is carried over
/// from a stored result goes into the object's existing perimeter, and gets its name later.
template <class Finish>
ErrorStatus measurePickedCurve(const VyrDbObjectId& objectId, VyrRbkRoomQuantityData& room, bool isCarriedOver,
                               Finish finish)
{
    auto curves = VyrDbRbkGeometryManager::instance().getEntityTouchingProfiles(objectId, false, false);
    if (curves.empty() || curves.front().empty())
        return ErrorStatus::nothingToDo;
    auto* surface = room.getSurfaceDataFor(objectId, kType, eCalculationType::manual, isCarriedOver, isCarriedOver);
    if (!surface || !surface->mTotal)
        return ErrorStatus::missingInput;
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
    return measurePickedCurve(objectId, room, false, [](VyrRbkSubFaceData& total) {
        VyrDbRbkIDtagManager::instance().getQuantityIDNew(&total);
    });
}

ErrorStatus RbkAlgorithmComputeRoomCircumference::updateManualSelectedObject(VyrRbkSurfaceData& stored,
                                                                             VyrRbkRoomQuantityData& room)
{
    return measurePickedCurve(stored.mObjectId, room, true, [&](VyrRbkSubFaceData& total) {
        if (stored.mTotal)
            total.update(*stored.mTotal);
        if (!total.isModified(VyrRbkSubFaceData::eSubSurfaceMaterials))
            assignMaterials(total, room);
    });
}
