#include "calculation/manual/update_calculation.hpp"

#include "calculation/current_calculation.hpp"
#include "calculation/manual/manual_edits.hpp"
#include "calculation/manual/realignment.hpp"
#include "calculation/surfaces/furnishing_objects.hpp"
#include "calculation/surfaces/room_perimeter.hpp"
#include "model/results/containers.hpp"
#include "model/styles/calculation_style.hpp"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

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

/// A piece that the user has changed, picked or typed.
bool isEdited(const VyrRbkSubFaceData& piece)
{
    return piece.mModifications != 0 || piece.mCalculationType == eCalculationType::manual ||
           piece.mCalculationType == eCalculationType::numerical;
}

/// An edit of a stored room: the element that it is made on, by the name that the result gives it, and the quantity
/// ids that go wherever the edit is carried.
struct Edit {
    CString element;
    CsArray<std::uint32_t> quantityIds;
};

/// An element is named as its surface is, or its group in the face of another.
CsArray<Edit> editsOf(Room& stored)
{
    std::unordered_map<VyrDbObjectId, CString> names;
    for (const eSurfaceType type : kSurfaceTypes)
        for (const Surface& surface : *stored.getSurfaces(type)) {
            if (surface.mTotal)
                names.try_emplace(surface.mObjectId, surface.mTotal->mName);
            for (const VyrRbkFaceData& face : surface.mFaces)
                for (const VyrRbkSubFaceGroupData& group : face.mGroups)
                    if (group.mTotal)
                        names.try_emplace(group.mTotal->mObjectId, group.mTotal->mName);
        }
    CsArray<Edit> edits;
    for (const VyrRbkSubFaceData* piece : allSubFacesOf(stored)) {
        Edit edit{piece->mName, piece->mQuantityIds};
        edit.quantityIds.removeIf([](std::uint32_t id) { return id == 0; });
        if (!isEdited(*piece) || edit.quantityIds.empty())
            continue;
        if (const auto name = names.find(piece->mObjectId); name != names.end())
            edit.element = name->second;
        edits.push_back(std::move(edit));
    }
    return edits;
}

/// An edit whose quantity ids none of the room's pieces has taken over is left out, and the user is told, by the
/// elements in the order of their names.
void reportLostEdits(const CsArray<Edit>& edits, Room& room)
{
    std::unordered_set<std::uint32_t> carried;
    for (const VyrRbkSubFaceData* piece : allSubFacesOf(room))
        carried.insert(piece->mQuantityIds.begin(), piece->mQuantityIds.end());
    std::set<CString> elements;
    for (const Edit& edit : edits)
        if (std::ranges::none_of(edit.quantityIds, [&](std::uint32_t id) { return carried.contains(id); }))
            elements.insert(edit.element);
    for (const CString& element : elements)
        CsAlgorithm::recordLostEdit({room.mSpaceId, element});
}

/// Uses up its copy of the stored room. That the room was left out of the last calculation is no reason to forget it.
void carryEdits(Room stored, Room& room)
{
    stored.mSelected = true;
    const CsArray<Edit> edits = editsOf(stored);
    if (!stored.validate())
        return;
    realign(stored, room);
    carrySurfaces<eSurfaceType::side>(stored, room);
    carrySurfaces<eSurfaceType::floor>(stored, room);
    carrySurfaces<eSurfaceType::ceiling>(stored, room);
    carryPerimeters(stored, room);
    carryFurniture(stored, room);
    carryHeightReduction(stored, room);
    reportLostEdits(edits, room);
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
