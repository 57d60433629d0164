#include "calculation/surfaces/element_surface.hpp"

#include "calculation/body_operations.hpp"
#include "calculation/current_calculation.hpp"
#include "calculation/material_manager.hpp"
#include "model/results/measuring.hpp"
#include "model/results/side_sub_face.hpp"

namespace {

using Contacts = CsArray<VyrGeoFaces>;
using SubArea = CsDbCacheDataEntity;

bool isCovering(const SubArea& subArea)
{
    return subArea.mIsMergedPiece || subArea.mIsAddedPiece;
}

bool isInsert(const SubArea& subArea)
{
    return subArea.mIsInsideHost &&
           (subArea.mSubAreaType == eSubAreaOpening || subArea.mSubAreaType == eSubAreaPlainOpening);
}

/// Where a beam and an opening cover the same spot, it is deducted once. A door or window keeps its area, which the
/// report lists and totals, and a beam over it is deducted beside it. A beam that passes under a hole is deducted over
/// its whole length, so the hole or niche is not deducted there again.
bool yieldsTo(const SubArea& deducted, const SubArea& other)
{
    return isCovering(deducted) ? isInsert(other) : !isInsert(deducted) && isCovering(other);
}

/// Keeps the faces that have something to measure, and the lists that keep any.
Contacts measurable(Contacts contacts)
{
    for (VyrGeoFaces& faces : contacts)
        faces.removeIf([](const VyrGeoFace3d& face) { return !hasMeasure(face); });
    contacts.removeIf([](const VyrGeoFaces& faces) { return faces.empty(); });
    return contacts;
}

/// Where the room stands over a hole of the element, as over a stair opening, or under one, as under a light well, the
/// element does not bound it: a face that the holes take in whole is none of the room's.
Contacts withoutFacesOverHoles(Contacts contacts, CsDbCacheDataEntity& element)
{
    CsArray<const Tessor::Body*> holes;
    for (SubArea& subArea : element.mSubAreas)
        if (subArea.mIsInsideHost && subArea.mSubAreaType == eSubAreaHole)
            holes.push_back(&subArea.bodyWorking());
    if (holes.empty())
        return contacts;
    contacts.removeIf([&](const VyrGeoFaces& faces) {
        double overHoles = 0;
        for (const Tessor::Body* hole : holes)
            for (const VyrGeoFaces& covered : CsDbGeoFace3dManager::instance().getTouchingProfile({faces}, *hole))
                overHoles += areaOf(covered);
        double length = 0;
        for (const VyrGeoFace3d& face : faces)
            length += face.mProfile.length();
        // An overlay may move each edge by the tolerance, and an area with it.
        return overHoles >= areaOf(faces) - Tessor::gEpsAbs * length;
    });
    return contacts;
}

/// Cuts the piece at the plane, and keeps it measured; false where none of it lies on that side.
bool keepPartOf(VyrRbkSubFaceData& piece, const KxGePlane& plane, bool inFront)
{
    piece.mTouchingFaces = partOf(piece.mTouchingFaces, plane, inFront);
    if (piece.mTouchingFaces.empty())
        return false;
    if (auto* side = dynamic_cast<VyrRbkSubFaceSideData*>(&piece))
        side->mRevealFaces = partOf(side->mRevealFaces, plane, inFront);
    piece.calculateFromMembers();
    return true;
}

/// The part of the face on one side of the plane, each of its pieces cut there; nothing where its main piece has none.
std::optional<VyrRbkFaceData> partOf(const VyrRbkFaceData& face, const KxGePlane& plane, bool inFront)
{
    VyrRbkFaceData part = face;
    if (!keepPartOf(*part.getMainSubFace(), plane, inFront))
        return std::nullopt;
    for (VyrRbkSubFaceGroupData& group : part.mGroups) {
        group.mMembers.removeIf([&](auto& member) {
            return member.get() != part.getMainSubFace() && !keepPartOf(*member, plane, inFront);
        });
        if (group.mTotal && !keepPartOf(*group.mTotal, plane, inFront))
            group.mTotal = nullptr;
    }
    part.mGroups.removeIf([](const VyrRbkSubFaceGroupData& group) { return group.mMembers.empty() && !group.mTotal; });
    return part;
}

/// What of a free beam stands in the room. What runs on past an open edge is the next room's, and so are its sides
/// there; over a column lower than the room it is the room's, and over a hole that the room does not run round it
/// is no one's. Within an element that the outline runs round, as a column in a hole, it is hidden, and a face of it
/// that lies in one of the element's is the element's, which the walls measure whole. One that stands within the room's
/// working shell, where the outline does not run round it, the room does not see. Beside the outline, over a wall
/// lower than the room, it is the room's only behind the faces that it shows the room there, even where it crosses
/// another beam that does so.
Tessor::Body partInRoom(CsDbCacheDataRoom& room, const VyrDbObjectId& beamId, Tessor::Body beam)
{
    const auto beside = room.mAir.towersOfFreeBeamsBeside.find(beamId);
    bodies::intersect(beam,
                      beside == room.mAir.towersOfFreeBeamsBeside.end() ? room.mAir.towerOfFreeBeams : beside->second);
    for (auto& [id, wall] : room.mWallCaches)
        if (bodies::overlap(beam, wall.bodyWorking()) &&
            !bodies::overlap(wall.bodyWorking(), room.bodyClosedShellWorking()))
            bodies::subtract(beam, wall.bodyWorking());
    return beam;
}

/// The surface of one element while it is being put together.
class ElementSurface {
public:
    ElementSurface(const VyrRbkRoomQuantityData& room, CsDbCacheDataEntity& element, const ElementRules& rules)
        : mRoom(room), mCache(cacheOf(room)), mElement(element), mRules(rules),
          mSurface(emptySurface({rules.type, room.mSpaceId, element.mId}))
    {
    }

    VyrRbkSurfaceData measure() &&
    {
        const Contacts contacts = withoutFacesOverHoles(contactsWithRoom(), mElement);
        if (contacts.empty())
            return std::move(*this).measureBesideOutline();
        for (const VyrGeoFaces& faces : contacts)
            addFace(faces);
        for (SubArea& subArea : mElement.mSubAreas)
            if (isMeasuredWith(subArea))
                applySubArea(subArea, contacts);
        partEndsBetweenTwoFinishes();
        return std::move(mSurface);
    }

private:
    VyrRbkSurfaceData measureBesideOutline() &&;
    bool isMeasuredWith(const SubArea& subArea) const;
    Contacts contactsWithRoom();
    void addFace(VyrGeoFaces faces);
    void applySubArea(SubArea& subArea, const Contacts& contacts);
    void partEndsBetweenTwoFinishes();

    void deductOpening(SubArea& opening, const Contacts& contacts);
    void leaveOutOverlaps(VyrGeoFaces& faces, SubArea& deducted);
    void addInsideOfNiche(SubArea& niche);
    void deductCoveredPart(SubArea& piece);
    void hideCoveredPart(SubArea& piece);
    void addVisibleSides(SubArea& piece);
    void deductHiddenPartsBeside(const VyrRbkFaceData* kept, const VyrDbObjectId& pieceId);

    Contacts touching(const Tessor::Body& a, const Tessor::Body& b);
    Piece pieceOf(const SubArea& source, eLevelType level, eOperator sign, VyrGeoFaces faces) const;
    VyrRbkSubFaceGroupData additionOf(const SubArea& source, Contacts sides) const;
    void deduct(Piece deduction);

    const VyrRbkRoomQuantityData& mRoom;
    CsDbCacheDataRoom& mCache;
    CsDbCacheDataEntity& mElement;
    const ElementRules& mRules;
    VyrRbkSurfaceData mSurface;
};

/// A slab that meets the room only along an edge may still hold a beam that rests on a wall beside the outline. The
/// side that the beam shows the room is then the slab's face.
VyrRbkSurfaceData ElementSurface::measureBesideOutline() &&
{
    if (mRules.type != eSurfaceType::ceiling)
        return {};
    for (SubArea& subArea : mElement.mSubAreas)
        if (subArea.mIsMergedPiece && subArea.mCutFromRoom)
            for (VyrGeoFaces& faces : touching(mCache.bodyAround(subArea.bodyWorking()), subArea.bodyWorking()))
                addFace(std::move(faces));
    return std::move(mSurface);
}

/// Floors and ceilings are measured across the holes of the outline, and what stands in a hole is deducted by name. A
/// free beam is not: what of it lies within a column there is left out, and the rest shows where it faces the room's
/// air, which the hole is not.
bool ElementSurface::isMeasuredWith(const SubArea& subArea) const
{
    return !mRules.isFreeBeam || !subArea.mIsAddedPiece;
}

Contacts ElementSurface::contactsWithRoom()
{
    // The working shell runs straight through a stub wall, and past the beams that a slab deducts by name. Only the
    // original one has the stub's sides, and leaves out where a beam rests on a free one. A free beam is seen from the
    // air beyond an open edge as well, as the pieces are.
    Tessor::Body air = mRules.isFreeBeam         ? mCache.bodyAround(mElement.bodyWorking())
                       : mElement.mIsMergedPiece ? mCache.bodyClosedShellOriginal()
                                                 : mCache.bodyClosedShellWorking();
    Tessor::Body body =
        mRules.isFreeBeam ? partInRoom(mCache, mElement.mId, mElement.bodyWorking()) : mElement.bodyWorking();
    CsBodies covering, inside;
    for (SubArea& subArea : mElement.mSubAreas) {
        if (!isMeasuredWith(subArea))
            continue;
        if (subArea.mIsAddedPiece)
            bodies::unite(air, subArea.bodyWorking());
        // A floor or ceiling falls into bays where something runs right across it; the side of a wall stays whole.
        if (mRules.type == eSurfaceType::side)
            continue;
        if (subArea.mIsMergedPiece || subArea.mIsAddedPiece)
            covering.push_back(subArea.bodyWorking());
        else if (subArea.mIsInsideHost)
            inside.push_back(subArea.bodyWorking());
    }
    return measurable(CsDbGeoFace3dManager::instance().getTouchingProfile(air, body, covering, inside, mCache.ecsMat(),
                                                                          mRules.context));
}

void ElementSurface::addFace(VyrGeoFaces faces)
{
    Piece main = pieceOf(mElement, eLevelType::member, eOperator::add, std::move(faces));
    if (mRules.completeMain)
        mRules.completeMain(*main);
    main->calculateFromMembers(true);
    assignMaterials(*main, mRoom);
    splitOffHoles(mSurface.mFaces.emplace_back(faceAround(std::move(main))));
}

void ElementSurface::applySubArea(SubArea& subArea, const Contacts& contacts)
{
    if (subArea.mIsInsideHost) {
        deductOpening(subArea, contacts);
        if (subArea.mSubAreaType == eSubAreaModifierOther || subArea.mSubAreaType == eSubAreaModifierSelf)
            addInsideOfNiche(subArea);
    }
    if (subArea.mIsAddedPiece || (subArea.mIsMergedPiece && !subArea.mCutFromRoom))
        deductCoveredPart(subArea);
    if (subArea.mIsMergedPiece && subArea.mCutFromRoom)
        hideCoveredPart(subArea);
    if (subArea.mCutFromRoom)
        addVisibleSides(subArea);
}

/// A wall's end shows the layers of both its sides. Where they are finished differently, each side's finish reaches to
/// the middle of the core, and the end becomes two faces: whatever lies on it is cut between them.
void ElementSurface::partEndsBetweenTwoFinishes()
{
    auto& materials = VyrDbRbkMaterialManager::instance();
    CsArray<VyrRbkFaceData> faces;
    for (VyrRbkFaceData& face : mSurface.mFaces) {
        // Until it is parted, such an end has the finishes of both sides: a face of one material is none.
        const VyrRbkSubFaceData& main = *face.getMainSubFace();
        const auto middle = main.mMaterialIds.size() < 2 ? std::nullopt : materials.getFinishBorderFor(main, mRoom);
        if (!middle) {
            faces.push_back(std::move(face));
            continue;
        }
        for (const bool inFront : {false, true}) {
            if (auto part = partOf(face, *middle, inFront)) {
                assignMaterials(*part->getMainSubFace(), mRoom);
                faces.push_back(std::move(*part));
            }
        }
    }
    mSurface.mFaces = std::move(faces);
}

void ElementSurface::deductOpening(SubArea& opening, const Contacts& contacts)
{
    for (VyrGeoFaces& faces : CsDbGeoFace3dManager::instance().getTouchingProfile(contacts, opening.bodyWorking())) {
        leaveOutOverlaps(faces, opening);
        if (faces.empty())
            continue;
        Piece deduction = pieceOf(opening, eLevelType::groupTotal, eOperator::subtract, std::move(faces));
        if (mRules.completeDeduction)
            mRules.completeDeduction(*deduction, opening);
        deduct(std::move(deduction));
    }
}

void ElementSurface::leaveOutOverlaps(VyrGeoFaces& faces, SubArea& deducted)
{
    for (SubArea& other : mElement.mSubAreas) {
        if (!isMeasuredWith(other) || !yieldsTo(deducted, other) ||
            !bodies::meet(other.bodyWorking(), deducted.bodyWorking()))
            continue;
        SubArea& piece = isCovering(other) ? other : deducted;
        SubArea& opening = isCovering(other) ? deducted : other;
        for (const VyrGeoFaces& side : touching(piece.bodyWorking(), opening.bodyWorking()))
            for (const VyrGeoFace3d& covered : side)
                for (VyrGeoFace3d& face : faces)
                    if (face.mPlane.isEqualTo(covered.mPlane))
                        CsDbGeoFace3dManager::instance().safeProfileBoolOperation(face.mProfile, covered.mProfile,
                                                                                  Tessor::BoolOperType::subtract);
    }
    faces.removeIf([](const VyrGeoFace3d& face) { return !hasMeasure(face); });
}

/// What an opening takes out of the wall is not there for a niche that it cuts to show.
void ElementSurface::addInsideOfNiche(SubArea& niche)
{
    Tessor::Body hollowed = mElement.bodyWorking();
    bodies::subtract(hollowed, niche.bodyWorking());
    for (SubArea& opening : mElement.mSubAreas)
        if (isInsert(opening) && bodies::meet(opening.bodyWorking(), niche.bodyWorking()))
            bodies::subtract(hollowed, opening.bodyWorking());
    const Tessor::Body inside = bodies::partOpenTo(mCache.bodyClosedShellWorking(), niche.bodyWorking());
    mSurface.addPositiveSubFaceGroupToSurfaceWithNegative(additionOf(niche, touching(inside, hollowed)));
}

void ElementSurface::deductCoveredPart(SubArea& piece)
{
    for (VyrGeoFaces& faces : touching(piece.bodyWorking(), mElement.bodyWorking())) {
        leaveOutOverlaps(faces, piece);
        if (!faces.empty())
            deduct(pieceOf(piece, eLevelType::groupTotal, eOperator::subtract, std::move(faces)));
    }
}

/// The piece covers the element where it stands in the room. Where a beam runs on over a wall beside the outline, it
/// covers nothing that the room would see.
void ElementSurface::hideCoveredPart(SubArea& piece)
{
    Tessor::Body inRoom = piece.bodyWorking();
    bodies::intersect(inRoom, mCache.bodyClosedShellWorking());
    for (VyrGeoFaces& faces : touching(inRoom, mElement.bodyWorking())) {
        leaveOutOverlaps(faces, piece);
        if (faces.empty())
            continue;
        const Piece hidden = pieceOf(piece, eLevelType::member, eOperator::subtract, std::move(faces));
        hidden->mCalculationType = eCalculationType::hidden;
        hidden->calculateFromMembers();
        mSurface.addHiddenSubFaceToSurface(*hidden);
    }
}

void ElementSurface::addVisibleSides(SubArea& piece)
{
    Contacts sides = touching(mCache.bodyAround(piece.bodyWorking()), piece.bodyWorking());
    if (sides.empty())
        return;
    const VyrRbkSubFaceGroupData addition = additionOf(piece, std::move(sides));
    const auto* face = mSurface.addPositiveSubFaceGroupToSurfaceWithHidden(addition);
    if (mRules.type != eSurfaceType::ceiling || !piece.mIsMergedPiece)
        return;
    if (face)
        deductHiddenPartsBeside(face, piece.mId);
    else // Beyond a beam that crosses it, a part may lie where no slab is, beside none of the faces.
        mSurface.mFaces.front().mGroups.push_back(addition);
}

/// A hidden part belongs with the visible sides of its piece. In any other face it is a plain deduction.
void ElementSurface::deductHiddenPartsBeside(const VyrRbkFaceData* kept, const VyrDbObjectId& pieceId)
{
    for (VyrRbkFaceData& face : mSurface.mFaces) {
        for (std::size_t index = face.mGroups.front().mMembers.size(); &face != kept && index-- > 1;) {
            auto& members = face.mGroups.front().mMembers;
            if (members[index]->mCalculationType != eCalculationType::hidden || members[index]->mObjectId != pieceId)
                continue;
            Piece deduction = members[index]->clone();
            members.removeAt(index);
            deduction->mLevelType = eLevelType::groupTotal;
            deduction->mCalculationType = eCalculationType::computed;
            deduct(std::move(deduction));
        }
    }
}

Contacts ElementSurface::touching(const Tessor::Body& a, const Tessor::Body& b)
{
    return measurable(CsDbGeoFace3dManager::instance().getTouchingProfile(a, b, {}, {}, mCache.ecsMat()));
}

Piece ElementSurface::pieceOf(const SubArea& source, eLevelType level, eOperator sign, VyrGeoFaces faces) const
{
    Piece piece = makePiece({mRules.type, mRoom.mSpaceId, source.mId}, level, sign, std::move(faces));
    piece->mSubAreaType = source.mSubAreaType;
    piece->mSourceCacheId = static_cast<int>(source.mCacheId);
    return piece;
}

VyrRbkSubFaceGroupData ElementSurface::additionOf(const SubArea& source, Contacts sides) const
{
    VyrRbkSubFaceGroupData group;
    group.mSurfaceType = mRules.type;
    for (VyrGeoFaces& faces : sides)
        group.mMembers.emplace_back(pieceOf(source, eLevelType::member, eOperator::add, std::move(faces)))
            ->calculateFromMembers();
    return group;
}

/// One that lies on no face of the surface is none of this room's.
void ElementSurface::deduct(Piece deduction)
{
    deduction->calculateFromMembers();
    mSurface.addSubtractiveSubFaceGroupToSurface(groupWithTotal(std::move(deduction)));
}

} // namespace

CsDbTouchingContext facing(const KxGeVector3d& direction)
{
    constexpr double kJustPastUpright = kPi / 2 + 1e-6;
    return {true, -direction, kJustPastUpright};
}

void measureElement(VyrRbkRoomQuantityData& room, CsDbCacheDataEntity& element, const ElementRules& rules)
{
    if (VyrRbkSurfaceData surface = ElementSurface(room, element, rules).measure(); !surface.mFaces.empty())
        room.getSurfaces(rules.type)->push_back(std::move(surface));
}

void splitOffHoles(VyrRbkFaceData& face)
{
    VyrRbkSubFaceData& main = *face.getMainSubFace();
    bool tookHoles = false;
    for (VyrGeoFace3d& part : main.mTouchingFaces) {
        for (std::size_t index = part.mProfile.rings().size(); index-- > 0;) {
            if (part.mProfile.rings()[index].area() >= 0)
                continue;
            VyrGeRing ring = part.mProfile.removeRingAt(index);
            ring.reverse();
            tookHoles = true;
            if (!hasMeasure({part.mMatrix, part.mPlane, VyrGeProfile(ring)}))
                continue;
            Piece hole = makePiece({main.mSurfaceType, main.mRoomId, main.mObjectId}, eLevelType::groupTotal,
                                   eOperator::subtract, {{part.mMatrix, part.mPlane, VyrGeProfile(std::move(ring))}});
            hole->mSubAreaType = eSubAreaFaceHole;
            hole->calculateFromMembers();
            face.mGroups.push_back(groupWithTotal(std::move(hole)));
        }
    }
    if (tookHoles)
        main.calculateFromMembers();
}
