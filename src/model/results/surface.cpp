/*
 * Keeps what one object contributes to a room's surface, and carries the user's edits from one
 * calculation to the next. Updating pairs new surfaces with stored ones, lets their faces match in
 * two passes, and then settles the totals, beginning with the pairs whose faces matched. Totals
 * are summed from the faces, so the faces are totalized first. The methods that add pieces search
 * the faces in order and copy into the first that fits; positive groups find theirs through hidden
 * or deducting pieces that are already there.
 */
#include "model/results/surface.hpp"

#include "geometry/face_manager.hpp"
#include "model/results/containers.hpp"
#include "model/results/filing.hpp"

#include <algorithm>

namespace {

using Face = VyrRbkFaceData;
using Group = VyrRbkSubFaceGroupData;
using Surface = VyrRbkSurfaceData;

/// A new surface and a stored one of the same object.
struct Pairing {
    Surface* surface;
    Surface* previous;
};

bool shareAPlane(const Face& a, const Face& b)
{
    const VyrRbkSubFaceData* main = a.getMainSubFace();
    const VyrRbkSubFaceData* otherMain = b.getMainSubFace();
    // A missing main piece counts as sharing no plane, so such a pair is left to the second pass
    // of `updatePairings`.
    return main && otherMain && std::ranges::any_of(main->mTouchingFaces, [&](const VyrGeoFace3d& one) {
               return std::ranges::any_of(otherMain->mTouchingFaces, [&](const VyrGeoFace3d& other) {
                   return one.mPlane.isEqualTo(other.mPlane);
               });
           });
}

/// Updates the faces that lie in one plane, or those that do not; true when any found its predecessor.
bool updateFaces(const Pairing& pairing, bool coplanar)
{
    // The `|=` below does not short-circuit, so `update` is still called for the remaining pairs
    // once one has succeeded.
    bool anyFound = false;
    for (Face& face : pairing.surface->mFaces)
        for (Face& previous : pairing.previous->mFaces)
            if (isComputed(face) && isComputed(previous) && shareAPlane(face, previous) == coplanar)
                anyFound |= face.update(previous);
    return anyFound;
}

/// Each surface total takes the edits of one stored total at most, and each stored one gives them once.
void updateTotals(const CsArray<Pairing>& bestFirst)
{
    // Holds new and stored surfaces alike. A pair that is skipped settles neither side, so both
    // stay free for a later pair.
    CsArray<const Surface*> settled;
    for (const auto& [surface, previous] : bestFirst) {
        if (!surface->mTotal || !previous->mTotal || settled.contains(surface) || settled.contains(previous))
            continue;
        // All rings of a perimeter belong to the space.
        if (surface->mSurfaceType == eSurfaceType::circumference &&
            !CsDbGeoFace3dManager::instance().areProfilesTouching(surface->mTotal->mTouchingFaces,
                                                                  previous->mTotal->mTouchingFaces))
            continue;
        surface->mTotal->update(*previous->mTotal);
        settled.appendAll({surface, previous});
    }
}

/// Faces match by their outlines alone, so that edits follow a wall that was shifted. The faces that have stayed in
/// their planes choose first, lest a parallel one take what is theirs.
void updatePairings(const CsArray<Pairing>& pairings)
{
    // A pairing can be listed up to three times, and `updateTotals` passes over the repeats of a
    // settled one. Say a new surface N is paired with the stored S1 and S2, and its faces match
    // only those of S2: the list runs N-S2, N-S1, N-S2, and the total of N takes its edits from
    // S2.
    CsArray<Pairing> bestFirst;
    for (const bool coplanar : {true, false})
        for (const Pairing& pairing : pairings)
            if (updateFaces(pairing, coplanar))
                bestFirst.push_back(pairing);
    // Surfaces without faces, which `updateFaces` can never report as found, get their totals
    // updated only through this step.
    bestFirst.appendAll(pairings);
    updateTotals(bestFirst);
}

/// Whether the probe covers some of the piece, in its plane.
bool overlaps(const VyrGeoFace3d& probe, const VyrRbkSubFaceData& main)
{
    return std::ranges::any_of(main.mTouchingFaces, [&](const VyrGeoFace3d& own) {
        // Profiles are compared only within one plane; outlines that would cover each other in
        // parallel planes do not count.
        return own.mPlane.isEqualTo(probe.mPlane) && own.mProfile.intersect(probe.mProfile).has_value();
    });
}

const VyrRbkSubFaceData* firstMemberOf(const Face& face)
{
    // Null unless the first group has a member. Callers rely on this: a non-null answer also means
    // that `mGroups.front()` exists.
    return face.mGroups.empty() || face.mGroups.front().mMembers.empty() ? nullptr : face.getMainSubFace();
}

template <class List, class Test>
bool anyButFirst(const List& list, Test test)
{
    // The test for an empty list keeps `begin() + 1` within bounds. A list of one leaves an empty
    // range, and so gives false.
    return !list.empty() && std::any_of(list.begin() + 1, list.end(), test);
}

template <class Test>
Face* addGroupWhere(CsArray<Face>& faces, const Group& group, Test belongs)
{
    // The pointer leads into the surface's own list of faces, and lasts only until that list is
    // changed.
    Face* face = faces.findIf(belongs);
    if (face)
        face->mGroups.push_back(group);
    return face;
}

} // namespace

bool VyrRbkSurfaceData::operator==(const Surface& other) const
{
    return mObjectId == other.mObjectId && mSurfaceType == other.mSurfaceType &&
           mCalculationType == other.mCalculationType && mFaces == other.mFaces && areEqualTotals(mTotal, other.mTotal);
}

void VyrRbkSurfaceData::clear()
{
    mFaces.clear();
    mTotal = nullptr;
}

ErrorStatus VyrRbkSurfaceData::dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner)
{
    mObjectId.dwgIn(filer);
    readEnum(filer, mSurfaceType);
    readEnum(filer, mCalculationType);
    // Each face starts from a prototype that carries the surface's kind, so the kind has to be
    // read before the faces.
    mFaces = readItems(filer, Face{.mSurfaceType = mSurfaceType}, owner);
    mTotal = readSubFace(filer, mSurfaceType, eLevelType::surfaceTotal, owner);
    return filer.status();
}

ErrorStatus VyrRbkSurfaceData::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const
{
    mObjectId.dwgOut(filer);
    writeEnum(filer, mSurfaceType);
    writeEnum(filer, mCalculationType);
    writeItems(filer, mFaces, owner);
    writeSubFace(filer, mTotal, owner);
    return filer.status();
}

void VyrRbkSurfaceData::scaleBy(double factor)
{
    scaleSubFaces(*this, factor);
}

void VyrRbkSurfaceData::collectAllSubFaces(SubFaceList& subFaces)
{
    collectSubFaces(mFaces, mTotal, subFaces);
}

const VyrRbkSubFaceData* VyrRbkSurfaceData::getMainSubFace() const
{
    return mFaces.empty() ? mTotal.get() : mFaces.front().getMainSubFace();
}

VyrRbkSubFaceData* VyrRbkSurfaceData::getMainSubFace()
{
    return mFaces.empty() ? mTotal.get() : mFaces.front().getMainSubFace();
}

bool VyrRbkSurfaceData::validate()
{
    // Furniture is one total over many objects, so it outlives the object that it is filed under.
    // If A is gone and the members are A, B and C, the surface goes on under B.
    if (!mObjectId.isObjectIdValid() && mSurfaceType == eSurfaceType::furnishing && mTotal)
        if (const auto* survivor =
                mTotal->mMemberIds.findIf([](const auto& member) { return member.isObjectIdValid(); }))
            mObjectId = *survivor;
    if (!mObjectId.isObjectIdValid())
        return false;
    dropInvalid(mFaces, mTotal);
    // Losing the last face ends a surface only if its kind is one that has faces.
    return !mFaces.empty() || !hasFaces(mSurfaceType);
}

void VyrRbkSurfaceData::update(Surface& previous)
{
    updatePairings({{this, &previous}});
}

void VyrRbkSurfaceData::updateAll(CsArray<Surface>& surfaces, CsArray<Surface>& previous)
{
    // The pairings point into both lists, so neither may grow or shrink until `updatePairings` is
    // done. Each new surface meets each stored one of its object: two of each for one space make
    // four pairings, from which the best are chosen.
    CsArray<Pairing> pairings;
    for (Surface& surface : surfaces)
        for (Surface& stored : previous)
            if (isComputed(surface) && isComputed(stored) && surface.mObjectId == stored.mObjectId)
                pairings.push_back({&surface, &stored});
    updatePairings(pairings);
}

void VyrRbkSurfaceData::group()
{
    for (Face& face : mFaces)
        face.group();
}

void VyrRbkSurfaceData::totalize(bool full)
{
    for (Face& face : mFaces)
        face.totalize(full);
    // Taken after the loop above, since `sumUp` works on the totals that the faces have just
    // brought up to date.
    const ConstSubFaceList faceTotals = totalsOf(mFaces);
    if (!sumUp(mTotal, eLevelType::surfaceTotal, faceTotals, full))
        return;

    // The ids are collected afresh. Without the clearing, each further run would append the ids of
    // all faces once more.
    mTotal->mQuantityIds.clear();
    for (const VyrRbkSubFaceData* faceTotal : faceTotals)
        mTotal->mQuantityIds.appendAll(faceTotal->mQuantityIds);
    // Materials are not merged over the faces: the main piece of the first face stands for the
    // whole surface.
    if (const VyrRbkSubFaceData* main = getMainSubFace())
        takeMaterials(*mTotal, *main);
}

void VyrRbkSurfaceData::getTotalPerMaterial(eFinishSymbolType type, TotalsPerMaterial& totals) const
{
    addPerMaterial(mFaces, mTotal, type, totals);
}

void VyrRbkSurfaceData::destroy()
{
    destroySubFaces(*this);
}

Face* VyrRbkSurfaceData::addHiddenSubFaceToSurface(const VyrRbkSubFaceData& hidden)
{
    Face* taker = mFaces.findIf([&](const Face& face) {
        const VyrRbkSubFaceData* main = firstMemberOf(face);
        return main && std::ranges::any_of(hidden.mTouchingFaces, [&](const auto& f) { return overlaps(f, *main); });
    });
    // The hidden piece goes behind the main one, which stays first in the group.
    // `addPositiveSubFaceGroupToSurfaceWithHidden` counts on that order.
    if (taker)
        taker->mGroups.front().mMembers.push_back(hidden.clone());
    return taker;
}

Face* VyrRbkSurfaceData::addPositiveSubFaceGroupToSurfaceWithHidden(const Group& positive)
{
    if (positive.mMembers.empty())
        return nullptr;
    // The first member is the main piece, so only those after it are searched. If a face's first
    // group holds A and then a hidden piece of B, a positive group of B joins that face, while one
    // of A does not. Hidden pieces must therefore be added before the positive groups that look
    // for them.
    const auto isOfObject = [&](const auto& hidden) { return hidden->mObjectId == positive.mMembers[0]->mObjectId; };
    return addGroupWhere(mFaces, positive, [&](const Face& face) {
        return !face.mGroups.empty() && anyButFirst(face.mGroups.front().mMembers, isOfObject);
    });
}

Face* VyrRbkSurfaceData::addPositiveSubFaceGroupToSurfaceWithNegative(const Group& positive)
{
    if (positive.mMembers.empty())
        return nullptr;
    // A deducting group is known by having a total but no members. The face's first group is never
    // taken for one, as `anyButFirst` leaves it out.
    const auto deductsObject = [&](const Group& other) {
        return other.mMembers.empty() && other.mTotal && other.mTotal->mObjectId == positive.mMembers[0]->mObjectId;
    };
    return addGroupWhere(mFaces, positive, [&](const Face& face) { return anyButFirst(face.mGroups, deductsObject); });
}

Face* VyrRbkSurfaceData::addSubtractiveSubFaceGroupToSurface(const Group& subtractive)
{
    const VyrRbkSubFaceData* probe = subtractive.getMainSubFace();
    if (!probe)
        return nullptr;
    // Stricter than for hidden pieces: there one overlapping face is enough, here a single face of
    // the probe that misses the main piece rules the candidate out.
    return addGroupWhere(mFaces, subtractive, [&](const Face& face) {
        const VyrRbkSubFaceData* main = firstMemberOf(face);
        return main && std::ranges::all_of(probe->mTouchingFaces, [&](const auto& f) { return overlaps(f, *main); });
    });
}
