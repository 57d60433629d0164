/*
 * Carries the groups and the total of one face through a calculation. Edits come over from a
 * matching face of the previous run, then the groups are summed into the face's total, and the
 * main piece's materials are handed back down to the pieces. The first group is treated apart
 * throughout, because it supplies the main sub-face on which matching and materials rest. Groups
 * for picked objects are looked up or appended by way of the total, which supplies their room.
 */
#include "model/results/face.hpp"

#include "calculation/calculation_manager.hpp"
#include "calculation/surfaces/floor_surfaces.hpp"
#include "calculation/surfaces/side_surfaces.hpp"
#include "geometry/face_manager.hpp"
#include "model/results/containers.hpp"
#include "model/results/filing.hpp"

#include <utility>

namespace {

using Group = VyrRbkSubFaceGroupData;

// Manual and numerical groups are left out here, because moveUserGroups deals with them instead of
// matching them pair by pair.
bool isMeasured(const Group& group)
{
    return group.mCalculationType == eCalculationType::computed || group.mCalculationType == eCalculationType::hidden;
}

void deriveAnew(Group& picked, VyrRbkFaceData& face)
{
    if (face.mSurfaceType == eSurfaceType::side)
        RbkAlgorithmComputeSideSurfaces::updateManualSelectedObjectForFace(picked, face);
    else if (face.mSurfaceType == eSurfaceType::floor || face.mSurfaceType == eSurfaceType::ceiling)
        RbkAlgorithmComputeFloorSurfaces::updateManualSelectedObjectForFace(picked, face);
}

void moveUserGroups(VyrRbkFaceData& previous, VyrRbkFaceData& face)
{
    // The whole list is taken out before the loop, so that putting computed and hidden groups back
    // into the previous face does not disturb the walk. Numerical groups move over as they are,
    // while manual ones depend on the new geometry and are derived again.
    for (Group& group : std::exchange(previous.mGroups, {})) {
        if (group.mCalculationType == eCalculationType::manual)
            deriveAnew(group, face);
        else if (group.mCalculationType == eCalculationType::numerical)
            face.mGroups.push_back(std::move(group));
        else
            previous.mGroups.push_back(std::move(group));
    }
}

/// Pieces lie in the main one: they share its finish, unless the user gave them their own.
void handMaterialsDown(CsArray<Group>& groups, const VyrRbkSubFaceData& main)
{
    for (Group& group : groups) {
        if (!group.mTotal)
            continue;
        // Pieces of the first group share the main piece's second materials. In a further group
        // the main piece's first materials become the second ones. The second materials are
        // replaced even on a piece whose own materials the user has edited.
        const auto& secondMaterials = &group == &groups.front() ? main.mSecondMaterialIds : main.mMaterialIds;
        for (VyrRbkSubFaceData* piece : allSubFacesOf(group)) {
            if (piece == &main)
                continue;
            if (!piece->isModified(VyrRbkSubFaceData::eSubSurfaceMaterials))
                piece->mMaterialIds = main.mMaterialIds;
            piece->mSecondMaterialIds = secondMaterials;
        }
    }
}

} // namespace

bool VyrRbkFaceData::operator==(const VyrRbkFaceData& other) const
{
    // The numbering map is not compared, so faces that differ only in the numbers drawn so far are
    // equal.
    return mSurfaceType == other.mSurfaceType && mCalculationType == other.mCalculationType &&
           mGroups == other.mGroups && areEqualTotals(mTotal, other.mTotal);
}

void VyrRbkFaceData::clear()
{
    mGroups.clear();
    mTotal = nullptr;
}

ErrorStatus VyrRbkFaceData::dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner)
{
    // The order must match dwgOutFields: calculation type, groups, total. The surface kind is
    // passed on to the blank group and to the total, because the record does not supply it.
    readEnum(filer, mCalculationType);
    mGroups = readItems(filer, Group{.mSurfaceType = mSurfaceType}, owner);
    mTotal = readSubFace(filer, mSurfaceType, eLevelType::faceTotal, owner);
    return filer.status();
}

ErrorStatus VyrRbkFaceData::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const
{
    writeEnum(filer, mCalculationType);
    writeItems(filer, mGroups, owner);
    writeSubFace(filer, mTotal, owner);
    return filer.status();
}

void VyrRbkFaceData::scaleBy(double factor)
{
    scaleSubFaces(*this, factor);
}

void VyrRbkFaceData::collectAllSubFaces(SubFaceList& subFaces)
{
    collectSubFaces(mGroups, mTotal, subFaces);
}

const VyrRbkSubFaceData* VyrRbkFaceData::getMainSubFace() const
{
    return mGroups.empty() ? mTotal.get() : mGroups.front().getMainSubFace();
}

VyrRbkSubFaceData* VyrRbkFaceData::getMainSubFace()
{
    return mGroups.empty() ? mTotal.get() : mGroups.front().getMainSubFace();
}

bool VyrRbkFaceData::validate()
{
    dropInvalid(mGroups, mTotal);
    // A total alone does not keep a face valid.
    return !mGroups.empty();
}

bool VyrRbkFaceData::update(VyrRbkFaceData& previous)
{
    const VyrRbkSubFaceData* main = getMainSubFace();
    const VyrRbkSubFaceData* previousMain = previous.getMainSubFace();
    // Faces are matched by where their main pieces lie, not by object id. Both need a main piece,
    // and a face is never updated from itself.
    if (!main || !previousMain || &previous == this ||
        !CsDbGeoFace3dManager::instance().areProfilesTouching(main->mTouchingFaces, previousMain->mTouchingFaces))
        return false;

    for (Group& group : mGroups)
        for (Group& stored : previous.mGroups)
            if (isMeasured(group) && isMeasured(stored) && !group.mTotal == !stored.mTotal)
                group.update(stored);
    if (mTotal && previous.mTotal)
        mTotal->update(*previous.mTotal);
    moveUserGroups(previous, *this);
    return true;
}

void VyrRbkFaceData::group()
{
    mergeEqual(mGroups, [](Group& earlier, const Group& later) { return earlier.absorb(later); });
}

void VyrRbkFaceData::totalize(bool full)
{
    // The groups go first, since the face's total is summed from theirs. Materials are passed on
    // only when sumUp returns true.
    for (Group& group : mGroups)
        group.totalize(full);
    if (!sumUp(mTotal, eLevelType::faceTotal, totalsOf(mGroups), full))
        return;
    if (const VyrRbkSubFaceData* main = getMainSubFace()) {
        mTotal->mQuantityIds = main->mQuantityIds;
        takeMaterials(*mTotal, *main);
        handMaterialsDown(mGroups, *main);
    }
}

void VyrRbkFaceData::getTotalPerMaterial(eFinishSymbolType type, TotalsPerMaterial& totals) const
{
    addPerMaterial(mGroups, mTotal, type, totals);
}

void VyrRbkFaceData::destroy()
{
    destroySubFaces(*this);
}

Group* VyrRbkFaceData::getSubFaceGroupDataFor(const VyrDbObjectId& id, eCalculationType calculationType,
                                              bool noDescription)
{
    if (!mTotal)
        return nullptr;
    // Never the object's own deduction: a total that gains members forgets its area, but not its sign.
    for (std::size_t i = 1; i < mGroups.size(); ++i)
        if (const Total& total = mGroups[i].mTotal;
            total && total->mCalculationType == eCalculationType::manual && total->mObjectId == id)
            return &mGroups[i];

    const VyrDbObjectId& roomId = mTotal->mRoomId;
    const auto& room = VyrDbRbkCalculationManager::instance().getWorkingRoomQuantityDataFor(roomId);
    Group& group = mGroups.emplace_back(Group{.mSurfaceType = mSurfaceType, .mCalculationType = calculationType});
    // The total is created as manual whatever calculation type the group gets, because that is
    // what the search above looks for when the same object is picked again.
    group.mTotal = newTotalFor(id, mSurfaceType, eLevelType::groupTotal, eCalculationType::manual, roomId, room);
    if (!noDescription)
        group.formatDescription(mClassToIndexMap, false, {});
    return &group;
}
