/*
 * Keeps the pieces that one object gives to a face together with their total, and carries both
 * from one calculation to the next. New members are paired with stored ones, equal members are
 * merged, and two groups of a single piece each can be joined into one. The total has its own
 * lists of member and quantity ids, by which the next calculation finds its predecessor. Therefore
 * update has to run before totalize fills the total's ids, because a piece that already has ids is
 * refused a predecessor unless it is an outer perimeter.
 */
#include "model/results/sub_face_group.hpp"

#include "geometry/face_manager.hpp"
#include "model/results/containers.hpp"
#include "model/results/filing.hpp"

#include <utility>

namespace {

using Members = CsArray<CloningPtr<VyrRbkSubFaceData>>;

bool areTouching(const VyrRbkSubFaceData& a, const VyrRbkSubFaceData& b)
{
    return CsDbGeoFace3dManager::instance().areProfilesTouching(a.mTouchingFaces, b.mTouchingFaces);
}

/// Whether a total without members is a piece in its own right, rather than the remains of a group.
bool standsAlone(const VyrRbkSubFaceData& total)
{
    // A sign that the user has edited counts as a deduction too, so one that was switched to add
    // is still kept as long as it has faces.
    const bool wasDeducted = total.mSign == eOperator::subtract || total.isModified(VyrRbkSubFaceData::eSubSurfaceSign);
    return total.mSubAreaType != eSubAreaNone || total.mCalculationType == eCalculationType::numerical ||
           (wasDeducted && !total.mTouchingFaces.empty());
}

/// The members of a group come from one object, so only their place tells them apart; failing that, their order.
VyrRbkSubFaceData* predecessorOf(const VyrRbkSubFaceData& member, Members& storedMembers)
{
    SubFaceList candidates;
    for (auto& stored : storedMembers)
        if (member.succeeds(*stored))
            candidates.push_back(stored.get());
    // A lone candidate is taken without a look at its place. Stored pieces whose ids have all been
    // claimed are no longer candidates, so falling back on the first one pairs the members in
    // order.
    if (candidates.size() > 1)
        if (auto** inPlace = candidates.findIf([&](const auto* stored) { return areTouching(member, *stored); }))
            return *inPlace;
    return candidates.empty() ? nullptr : candidates.front();
}

} // namespace

bool VyrRbkSubFaceGroupData::operator==(const VyrRbkSubFaceGroupData& other) const
{
    return mSurfaceType == other.mSurfaceType && mCalculationType == other.mCalculationType &&
           mMembers == other.mMembers && areEqualTotals(mTotal, other.mTotal);
}

void VyrRbkSubFaceGroupData::clear()
{
    mMembers.clear();
    mTotal = nullptr;
}

ErrorStatus VyrRbkSubFaceGroupData::dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner)
{
    clear();
    readEnum(filer, mCalculationType);
    // A member that comes back null is skipped, which keeps mMembers free of null pointers; the
    // total may be null.
    filer.readList([&] {
        if (auto member = readSubFace(filer, mSurfaceType, eLevelType::member, owner))
            mMembers.push_back(std::move(member));
    });
    mTotal = readSubFace(filer, mSurfaceType, eLevelType::groupTotal, owner);
    return filer.status();
}

ErrorStatus VyrRbkSubFaceGroupData::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const
{
    writeEnum(filer, mCalculationType);
    filer.writeList(mMembers, [&](const auto& member) { writeSubFace(filer, member, owner); });
    writeSubFace(filer, mTotal, owner);
    return filer.status();
}

void VyrRbkSubFaceGroupData::scaleBy(double factor)
{
    scaleSubFaces(*this, factor);
}

void VyrRbkSubFaceGroupData::collectAllSubFaces(SubFaceList& subFaces)
{
    for (auto& member : mMembers)
        subFaces.push_back(member.get());
    if (mTotal)
        subFaces.push_back(mTotal.get());
}

const VyrRbkSubFaceData* VyrRbkSubFaceGroupData::getMainSubFace() const
{
    return (mMembers.empty() ? mTotal : mMembers.front()).get();
}

VyrRbkSubFaceData* VyrRbkSubFaceGroupData::getMainSubFace()
{
    return (mMembers.empty() ? mTotal : mMembers.front()).get();
}

bool VyrRbkSubFaceGroupData::validate()
{
    dropInvalid(mMembers, mTotal);
    return !mMembers.empty() || (mTotal && standsAlone(*mTotal));
}

void VyrRbkSubFaceGroupData::update(VyrRbkSubFaceGroupData& stored)
{
    // One object may have several groups in a face. A member in common, or the same place, marks the right one.
    bool isSameGroup = false;
    // The loop goes on after the group is recognised, since each member has edits and ids of its
    // own to take over.
    for (auto& member : mMembers)
        if (auto* predecessor = predecessorOf(*member, stored.mMembers))
            isSameGroup |= member->update(*predecessor);

    if (!mTotal || !stored.mTotal)
        return;
    // With no members on either side there is none to have in common, so the totals themselves
    // must match, by object and by place.
    if (mMembers.empty() && stored.mMembers.empty())
        isSameGroup = mTotal->succeeds(*stored.mTotal) && areTouching(*mTotal, *stored.mTotal);
    if (isSameGroup)
        mTotal->update(*stored.mTotal);
}

void VyrRbkSubFaceGroupData::group()
{
    mergeEqual(mMembers, [](VyrRbkSubFaceData& member, const VyrRbkSubFaceData& later) {
        return isComputed(member) && isComputed(later) && member.group(later);
    });
}

bool VyrRbkSubFaceGroupData::absorb(const VyrRbkSubFaceGroupData& other)
{
    if (mCalculationType != eCalculationType::computed || other.mCalculationType != eCalculationType::computed ||
        mMembers.size() != other.mMembers.size() || mMembers.size() > 1)
        return false;
    const bool haveTotals = mTotal && other.mTotal;
    if (mMembers.empty())
        return haveTotals && mTotal->group(*other.mTotal);

    VyrRbkSubFaceData& member = *mMembers.front();
    // The totals are compared first, because member.group changes the member when it succeeds; a
    // refusal after that would leave the groups half merged.
    if ((haveTotals && !mTotal->editsAgreeWith(*other.mTotal)) || !member.group(*other.mMembers.front()))
        return false;
    if (haveTotals) {
        // By these the next calculation hands the total's edits to the group of each object.
        mTotal->mMemberIds = member.mMemberIds;
        mTotal->adoptEditsOf(*other.mTotal);
    }
    return true;
}

void VyrRbkSubFaceGroupData::totalize(bool full)
{
    ConstSubFaceList members;
    for (const auto& member : mMembers)
        members.push_back(member.get());
    if (!sumUp(mTotal, eLevelType::groupTotal, members, full))
        return;

    // The list is built anew from the members, so a repeated call does not double it. Hidden
    // members are left out: ids {3, 5} and a hidden member's {8} give {3, 5}.
    mTotal->mQuantityIds.clear();
    for (const VyrRbkSubFaceData* member : members)
        if (member->mCalculationType != eCalculationType::hidden)
            mTotal->mQuantityIds.appendAll(member->mQuantityIds);
}

void VyrRbkSubFaceGroupData::getTotalPerMaterial(eFinishSymbolType type, TotalsPerMaterial& totals) const
{
    addPerMaterial(mMembers, mTotal, type, totals);
}

void VyrRbkSubFaceGroupData::destroy()
{
    destroySubFaces(*this);
}
