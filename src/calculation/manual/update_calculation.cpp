#include "calculation/manual/update_calculation.hpp"

#include "calculation/current_calculation.hpp"
#include "calculation/manual/manual_edits.hpp"
#include "calculation/manual/realignment.hpp"
#include "calculation/surfaces/furnishing_objects.hpp"
#include "calculation/surfaces/room_perimeter.hpp"
#include "model/results/containers.hpp"
#include "model/styles/calculation_style.hpp"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr ProgressWindow kWindow{900, 950};

using Room = VyrRbkRoomQuantityData;
using Surface = VyrRbkSurfaceData;

bool hasPickedFace(const Surface& surface)
{
    return surface.mFaces.findIf([](const VyrRbkFaceData& face) {
        return face.mTotal && face.mTotal->mCalculationType == eCalculationType::manual;
    });
}

template <eSurfaceType kType>
void carrySurfaces(Room& stored, Room& room)
{
    Surface::updateAll(*room.getSurfaces(kType), *stored.getSurfaces(kType));
    for (Surface& surface : *stored.getSurfaces(kType))
        if (hasPickedFace(surface))
            RbkManualEdits<kType>::updateManualSelectedObjectForRoom(surface, room);
    RbkManualEdits<kType>::handOverMeasuredMembers(room);
}

/// All rings have the space as their object: the outer one pairs with the outer one, the others by where they lie.
void carryPerimeters(Room& stored, Room& room)
{
    auto& rings = room.mCircumferenceSurfaces;
    auto& storedRings = stored.mCircumferenceSurfaces;
    for (std::size_t ring = 0; ring < rings.size(); ++ring)
        for (std::size_t old = 0; old < storedRings.size(); ++old)
            if (isComputed(storedRings[old]) && (ring == 0) == (old == 0))
                rings[ring].update(storedRings[old]);

    for (Surface& surface : storedRings)
        if (surface.mCalculationType == eCalculationType::manual)
            RbkAlgorithmComputeRoomCircumference::updateManualSelectedObject(surface, room);
}

bool shareMember(const Surface& a, const Surface& b)
{
    return a.mTotal && b.mTotal && std::ranges::any_of(a.mTotal->mMemberIds, [&](const VyrDbObjectId& member) {
               return b.mTotal->mMemberIds.contains(member);
           });
}

/// A group of furniture stays the same group for as long as any of its objects is in it.
void carryFurniture(Room& stored, Room& room)
{
    for (Surface& group : room.mFurnishingSurfaces)
        for (Surface& old : stored.mFurnishingSurfaces)
            if (isComputed(old) && shareMember(group, old))
                group.update(old);

    for (Surface& surface : stored.mFurnishingSurfaces)
        if (surface.mCalculationType == eCalculationType::manual)
            RbkAlgorithmComputeFurnishingObjects::updateManualSelectedObject(surface, room);
}

void carryHeightReduction(const Room& stored, Room& room)
{
    constexpr double kTolerance = 1e-8;
    if (std::abs(room.mHeightReduction - stored.mHeightReduction) <= kTolerance &&
        room.mHeightMode == stored.mHeightMode)
        return;
    room.mHeightReduction = stored.mHeightReduction;
    room.mHeightMode = stored.mHeightMode;
    room.applyCalculation();
    for (Surface& surface : room.mSideSurfaces)
        surface.totalize(true);
}

/// Uses up its copy of the stored room. That the room was left out of the last calculation is no reason to forget it.
void carryEdits(Room stored, Room& room)
{
    stored.mSelected = true;
    if (!stored.validate())
        return;
    realign(stored, room);
    carrySurfaces<eSurfaceType::side>(stored, room);
    carrySurfaces<eSurfaceType::floor>(stored, room);
    carrySurfaces<eSurfaceType::ceiling>(stored, room);
    carryPerimeters(stored, room);
    carryFurniture(stored, room);
    carryHeightReduction(stored, room);
}

} // namespace

ErrorStatus RbkAlgorithmUpdateCalculation::init()
{
    setWindow(kWindow.start, kWindow.end, calculatedRooms().size());
    return CsAlgorithm::init();
}

ErrorStatus RbkAlgorithmUpdateCalculation::run()
{
    const auto style =
        openForRead<VyrDbRbkCalculationStyle>(VyrDbRbkCalculationManager::instance().getWorkingCalculationStyle());
    if (!style)
        return style.status();

    std::unordered_map<VyrDbObjectId, const Room*> storedRooms;
    for (const Room& stored : style->getStyleData().mRoomQuantityData)
        storedRooms.try_emplace(stored.mSpaceId, &stored);

    for (Room& room : calculatedRooms()) {
        if (const auto stored = storedRooms.find(room.mSpaceId); stored != storedRooms.end())
            fenced(room.mSpaceId, [&] { carryEdits(*stored->second, room); });
        makeStep();
    }
    return ErrorStatus::ok;
}
