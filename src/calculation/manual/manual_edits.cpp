#include "calculation/manual/manual_edits.hpp"

#include "calculation/current_calculation.hpp"
#include "calculation/manual/realignment.hpp"
#include "calculation/material_manager.hpp"
#include "calculation/pieces.hpp"
#include "framework/room_book_utils.hpp"
#include "framework/texts.hpp"
#include "geometry/geometry_manager.hpp"
#include "model/results/containers.hpp"
#include "model/results/measuring.hpp"
#include "model/results/side_sub_face.hpp"
#include "tags/tag_manager.hpp"

#include <algorithm>

namespace {

constexpr TextId kFaceOfObject{2050};
constexpr TextId kNumericalEntry{2053};
constexpr auto kManual = eCalculationType::manual;

using Sides = CsArray<VyrGeoFaces>;

/// The working result that a container names in its total; null for one without a total, or outside every working
/// result.
VyrRbkRoomQuantityData* workingRoomOf(const CloningPtr<VyrRbkSubFaceData>& total)
{
    return total ? VyrDbRbkCalculationManager::instance().findWorkingRoomQuantityDataFor(total->mRoomId) : nullptr;
}

/// What a group deducts is the user's deduction, whether the calculation measures it or not.
bool deducts(const VyrRbkSubFaceGroupData& group)
{
    return group.mTotal && group.mTotal->mSign == eOperator::subtract;
}

/// Only a picked member that adds, and is counted, can count a second time what the calculation measures.
bool countsAgain(const VyrRbkSubFaceData& member, const VyrRbkSubFaceGroupData& group)
{
    return member.mCalculationType == kManual && member.mSign == eOperator::add && !member.mIgnore && !deducts(group);
}

/// Carrying a piece over into the list that holds it would grow that list under it, and double what it carries.
template <class Item>
bool isOneOf(const Item& item, const CsArray<Item>& list)
{
    return std::ranges::any_of(list, [&](const Item& each) { return &each == &item; });
}

Sides sidesOf(const VyrDbObjectId& objectId)
{
    Sides sides = VyrDbRbkGeometryManager::instance().getEntityTouchingProfiles(objectId, true, false);
    sides.removeIf([](const VyrGeoFaces& side) { return side.empty(); });
    return sides;
}

Piece pickedPiece(const PieceSource& source, VyrGeoFaces faces)
{
    Piece piece = makePiece(source, eLevelType::member, eOperator::add, std::move(faces));
    piece->mCalculationType = kManual;
    piece->calculateFromMembers();
    VyrDbRbkIDtagManager::instance().getQuantityIDNew(piece.get());
    return piece;
}

/// Where the faces lie on a wall's end whose sides have different finishes, the plane through the middle of its core
/// that parts the end between them, as it parts a measured end.
std::optional<KxGePlane> finishBorderOf(const PieceSource& source, VyrGeoFaces faces,
                                        const VyrRbkRoomQuantityData& room)
{
    const Piece probe = makePiece(source, eLevelType::member, eOperator::add, std::move(faces));
    return VyrDbRbkMaterialManager::instance().getFinishBorderFor(*probe, room);
}

/// A face for what was picked; for a wall's end whose sides have different finishes, one on either side of the middle
/// of its core, each with the finish of its own side.
void appendPickedFaces(VyrRbkSurfaceData& surface, const PieceSource& source, VyrGeoFaces faces,
                       const VyrRbkRoomQuantityData& room)
{
    const auto middle = finishBorderOf(source, faces, room);
    for (VyrGeoFaces& part : middle ? partsOf(faces, *middle) : CsArray<VyrGeoFaces>{std::move(faces)}) {
        Piece piece = pickedPiece(source, std::move(part));
        assignMaterials(*piece, room);
        VyrRbkFaceData& face = surface.mFaces.emplace_back(faceAround(std::move(piece)));
        face.totalize(true);
        face.formatDescription(surface.mClassToIndexMap);
    }
}

/// The name counts as the user's own, so that no recalculation replaces it.
void giveLastingName(VyrRbkSubFaceData& piece, const VyrDbObjectId& namedAfter, ClassToIndexMap& numbers,
                     const VyrRmCString& suffix)
{
    VyrDbRbkUtils::formatDesc(numbers.next(namedAfter), namedAfter, suffix, piece.mName);
    piece.setIsModified(VyrRbkSubFaceData::eSubSurfaceName);
}

void copyExtents(const VyrRbkSubFaceData& from, VyrRbkSubFaceData& to)
{
    if (auto* side = dynamic_cast<VyrRbkSubFaceSideData*>(&to)) {
        const auto& source = dynamic_cast<const VyrRbkSubFaceSideData&>(from);
        side->mLength = source.mLength;
        side->mHeight = source.mHeight;
    } else if (auto* plan = dynamic_cast<VyrRbkSubFacePlanData*>(&to)) {
        const auto& source = dynamic_cast<const VyrRbkSubFacePlanData&>(from);
        plan->mWidth = source.mWidth;
        plan->mDepth = source.mDepth;
        plan->mDiameter = source.mDiameter;
    }
}

void appendPickedMember(VyrRbkSubFaceGroupData& group, const PieceSource& source, VyrGeoFaces faces)
{
    Piece piece = pickedPiece(source, std::move(faces));
    const bool isFace = VyrDbRbkUtils::isFaceGeneratingEntity(source.objectId, piece->mTouchingFaces);
    giveLastingName(*piece, source.objectId, group.mClassToIndexMap, isFace ? text(kFaceOfObject) : VyrRmCString());
    if (group.mMembers.empty())
        copyExtents(*piece, *group.mTotal);
    group.mMembers.emplace_back(std::move(piece));
}

/// What two faces in one plane have in common; nothing of what booleans leave where they barely meet.
std::optional<VyrGeProfile> sharedPart(const VyrGeoFace3d& face, const VyrGeoFace3d& other)
{
    if (!face.mPlane.isEqualTo(other.mPlane))
        return std::nullopt;
    auto common = CsDbGeoFace3dManager::instance().safeProfileBoolOperationResult(face.mProfile, other.mProfile,
                                                                                  Tessor::BoolOperType::intersect);
    if (!common || !hasMeasure({face.mMatrix, face.mPlane, *common}))
        return std::nullopt;
    return common;
}

/// Takes a measured face from a picked one where they share an area; true when they do.
bool cutAway(VyrGeoFace3d& picked, const VyrGeoFace3d& measured)
{
    // Curves have no area to share.
    if (isOpen(picked) || !sharedPart(picked, measured))
        return false;
    CsDbGeoFace3dManager::instance().safeProfileBoolOperation(picked.mProfile, measured.mProfile,
                                                              Tessor::BoolOperType::subtract);
    return true;
}

/// A piece that the calculation measures of the object's body and adds to the room: its own, or one of what another
/// element adds to that body or takes from it, which is listed in its surface under that element.
bool addsOf(const VyrRbkSubFaceData& piece, const VyrRbkSurfaceData& surface, const VyrDbObjectId& objectId)
{
    const bool isOfBody =
        piece.mObjectId == objectId || (surface.mObjectId == objectId && piece.mSubAreaType == eSubAreaModifierOther);
    return isComputed(piece) && piece.mSign == eOperator::add && isOfBody;
}

/// The face seen from its other side: its mirror image in its own plane. A reveal looks out of the layers that it lies
/// on, a picked face into its body.
VyrGeoFace3d turnedRound(VyrGeoFace3d face)
{
    const KxGeVector3d& normal = face.mPlane.normal();
    const auto mirrored = [&](const KxGeVector3d& axis) { return axis - normal * (2 * axis.dot(normal)); };
    const KxGeMatrix3d mirror{kOrigin + normal * (2 * face.mPlane.origin().asVector().dot(normal)), mirrored(kXAxis),
                              mirrored(kYAxis), mirrored(kZAxis)};
    transformFace(face, mirror);
    return face;
}

/// Walks what the calculation measures of an object's body, and so counts in the room: the pieces of its faces, those
/// that its modifiers and interferences add to them (the sides of a pilaster, the inside of a niche), and the reveals
/// of its openings, which have no piece of their own. Each comes with the face that holds it and with its faces in the
/// room's coordinates, looking into the body as picked faces do.
///
/// An opening's reveals may be faces of another element, as of a beam over its head or of the wall that it runs into,
/// so all of them are walked: those that are not the object's lie on none of its faces.
template <class Surfaces, class Visit>
void visitMeasured(const VyrDbObjectId& objectId, Surfaces& surfaces, const Visit& visit)
{
    for (auto& surface : surfaces)
        for (auto& face : surface.mFaces) {
            if (!isComputed(face))
                continue;
            for (auto& group : face.mGroups) {
                for (auto& member : group.mMembers)
                    if (!deducts(group) && addsOf(*member, surface, objectId))
                        visit(face, member.get(), member->mTouchingFaces);
                const auto* deduction = dynamic_cast<const VyrRbkSubFaceSideData*>(group.mTotal.get());
                if (!deduction || !group.mMembers.empty())
                    continue;
                VyrGeoFaces reveals;
                for (const VyrGeoFace3d& reveal : deduction->mRevealFaces)
                    reveals.push_back(turnedRound(reveal));
                if (!reveals.empty())
                    visit(face, nullptr, reveals);
            }
        }
}

/// Of an object picked as a surface of the kind. The reveals are among the sides, and may be faces of a floor or
/// ceiling, as of the deck over a door up to it.
VyrGeoFaces measuredOf(const VyrDbObjectId& objectId, const VyrRbkRoomQuantityData& room, eSurfaceType kind)
{
    VyrGeoFaces measured;
    visitMeasured(
        objectId, *room.getSurfaces(kind),
        [&](const VyrRbkFaceData&, const VyrRbkSubFaceData*, const VyrGeoFaces& faces) { measured.appendAll(faces); });
    if (kind != eSurfaceType::side)
        visitMeasured(objectId, room.mSideSurfaces,
                      [&](const VyrRbkFaceData&, const VyrRbkSubFaceData* piece, const VyrGeoFaces& faces) {
                          if (!piece)
                              measured.appendAll(faces);
                      });
    return measured;
}

/// Where the calculation measures faces picked of an object: the face, and the piece unless they lie on reveals.
struct Measured {
    VyrRbkFaceData* face = nullptr;
    VyrRbkSubFaceData* piece = nullptr;
};

/// What faces have in common with others in their planes.
double sharedArea(const VyrGeoFaces& faces, const VyrGeoFaces& others)
{
    double shared = 0;
    for (const VyrGeoFace3d& face : faces)
        for (const VyrGeoFace3d& other : others)
            if (const auto common = sharedPart(face, other))
                shared += std::abs(common->area());
    return shared;
}

/// The face that measures the most of them, as the reveals on either side of a free wall each measure part of its
/// jamb; nothing where it measures none of them. Picked faces are in the coordinates of their object, measured ones in
/// those of the room.
Measured measuredAt(const VyrDbObjectId& objectId, const VyrGeoFaces& picked, CsArray<VyrRbkSurfaceData>& surfaces)
{
    Measured found;
    if (picked.empty())
        return found;
    double most = 0;
    visitMeasured(objectId, surfaces, [&](VyrRbkFaceData& face, VyrRbkSubFaceData* piece, const VyrGeoFaces& faces) {
        if (const double shared = sharedArea(seenFrom(faces.front().mMatrix, picked), faces); shared > most) {
            most = shared;
            found = {&face, piece};
        }
    });
    return found;
}

/// Leaves out of faces picked of an object what the calculation measures of them; true when it measures any of that. A
/// face that this leaves without measure goes.
bool leaveOutWhatIsMeasured(const VyrDbObjectId& objectId, VyrGeoFaces& picked, const VyrRbkRoomQuantityData& room,
                            eSurfaceType kind)
{
    if (picked.empty())
        return false;
    const VyrGeoFaces measured = seenFrom(picked.front().mMatrix, measuredOf(objectId, room, kind));

    bool any = false;
    for (std::size_t index = picked.size(); index-- > 0;) {
        bool isCut = false;
        for (const VyrGeoFace3d& each : measured)
            isCut |= cutAway(picked[index], each);
        if (isCut && !hasMeasure(picked[index]))
            picked.removeAt(index);
        any |= isCut;
    }
    return any;
}

/// Faces picked of an object, less what the calculation measures of them, become faces of the surface; false, and
/// nothing changes, where it measures them whole.
bool appendWhatIsNotMeasured(VyrRbkSurfaceData& surface, const PieceSource& source, VyrGeoFaces faces,
                             const VyrRbkRoomQuantityData& room)
{
    if (leaveOutWhatIsMeasured(source.objectId, faces, room, source.type) && faces.empty())
        return false;
    appendPickedFaces(surface, source, std::move(faces), room);
    return true;
}

/// A picked face that the calculation has come to measure whole counts once: the measured face takes it for its
/// predecessor, with the edits of its main piece and total, their quantity ids, and the groups that the user added to
/// it.
void handFaceToMeasured(VyrRbkFaceData picked, const VyrRbkFaceData& storedFace, VyrRbkFaceData& measured)
{
    VyrRbkSubFaceData& main = *picked.getMainSubFace();
    main.mTouchingFaces =
        seenFrom(measured.getMainSubFace()->mTouchingFaces.front().mMatrix, std::move(main.mTouchingFaces));
    VyrRbkSubFaceGroupData& first = picked.mGroups.front();
    picked.mCalculationType = first.mCalculationType = eCalculationType::computed;
    for (VyrRbkSubFaceData* piece : {&main, first.mTotal.get(), picked.mTotal.get()})
        if (piece)
            piece->mCalculationType = eCalculationType::computed;
    picked.mGroups.insert(picked.mGroups.end(), storedFace.mGroups.begin() + 1, storedFace.mGroups.end());
    measured.update(picked);
}

/// A picked piece that the calculation has come to measure whole counts once: the measured piece takes it for its
/// predecessor, with its edits and quantity id, unless that piece has found its predecessor already.
void handPieceTo(const VyrRbkSubFaceData& picked, VyrRbkSubFaceData& measured)
{
    const std::unique_ptr<VyrRbkSubFaceData> predecessor = picked.clone();
    predecessor->mCalculationType = eCalculationType::computed;
    measured.update(*predecessor);
}

/// A picked member that the calculation measures in part keeps the rest; one that it measures whole goes, as long as it
/// counts, and is handed over to the piece that measures it. True when any member changed; a group that this leaves
/// without members goes, lest its total keep their sum.
bool handOverMembers(CsArray<VyrRbkSubFaceGroupData>& groups, VyrRbkRoomQuantityData& room, eSurfaceType kind)
{
    CsArray<VyrRbkSurfaceData>& surfaces = *room.getSurfaces(kind);
    bool any = false;
    // The first group holds the face's own piece.
    for (std::size_t index = groups.size(); index-- > 1;) {
        VyrRbkSubFaceGroupData& group = groups[index];
        auto& members = group.mMembers;
        if (group.mCalculationType != kManual || members.empty() || deducts(group))
            continue;
        for (std::size_t member = members.size(); member-- > 0;) {
            VyrRbkSubFaceData& picked = *members[member];
            VyrGeoFaces rest = picked.mTouchingFaces;
            if (picked.mCalculationType != kManual || !leaveOutWhatIsMeasured(picked.mObjectId, rest, room, kind))
                continue;
            if (!rest.empty()) {
                picked.mTouchingFaces = std::move(rest);
                picked.calculateFromMembers();
                any = true;
                continue;
            }
            if (!countsAgain(picked, group))
                continue;
            if (const Measured measured = measuredAt(picked.mObjectId, picked.mTouchingFaces, surfaces); measured.piece)
                handPieceTo(picked, *measured.piece);
            members.removeAt(member);
            any = true;
        }
        if (members.empty())
            groups.removeAt(index);
    }
    return any;
}

/// Whether some of a side lies beyond the faces, seen along their normal.
bool reachesBeyond(const VyrGeoFaces& side, const VyrGeoFaces& faces)
{
    auto& faceManager = CsDbGeoFace3dManager::instance();
    return std::ranges::any_of(side, [&](VyrGeoFace3d rest) {
        for (const VyrGeoFace3d& face : faces)
            faceManager.safeProfileBoolOperation(rest.mProfile, face.mProfile, Tessor::BoolOperType::subtract);
        return hasMeasure(rest);
    });
}

/// What picked faces in one plane are on their object as it now is: a side, or nothing where no side matches them.
/// Where another side has come to cover their place, they are gone.
struct Successor {
    const VyrGeoFaces* side = nullptr;
    bool isCovered = false;
};

/// Of an object's parallel sides that picked faces in one plane might be, it is the one whose plane is nearest, unless
/// a side that looks the other way lies between them over the faces: then it lies beyond a gap in the body, as a
/// door's jamb beyond the other jamb does for an end that has come to be mitred. Within their plane the side may have
/// grown, as a wall's that is made longer; moved out of it, it is theirs only as far as they went. One that reaches
/// further is another side of the body that has come to cover their place, as a wall's far side does where a pilaster
/// on it has gone.
Successor successorOf(const VyrGeoFaces& faces, const Sides& sides)
{
    auto& faceManager = CsDbGeoFace3dManager::instance();
    const KxGePlane& plane = faces.front().mPlane;
    const auto nearestFacetOf = [&](const VyrGeoFaces& side) {
        return std::ranges::min_element(
            side, {}, [&](const VyrGeoFace3d& facet) { return facet.mPlane.origin().distanceTo(plane.origin()); });
    };
    const auto distanceTo = [&](const VyrGeoFaces& side) {
        return nearestFacetOf(side)->mPlane.origin().distanceTo(plane.origin());
    };
    const VyrGeoFaces* nearest = nullptr;
    for (const VyrGeoFaces& side : sides)
        if (faceManager.areProfilesTouching(faces, side) && (!nearest || distanceTo(side) < distanceTo(*nearest)))
            nearest = &side;
    if (!nearest)
        return {};

    VyrGeoFaces turned;
    for (const VyrGeoFace3d& face : faces)
        turned.push_back(turnedRound(face));
    const double offset = plane.signedDistanceTo(nearestFacetOf(*nearest)->mPlane.origin());
    const double away = offset < 0 ? -1 : 1;
    const bool isBeyondAGap = std::ranges::any_of(sides, [&](const VyrGeoFaces& side) {
        return std::ranges::any_of(side, [&](const VyrGeoFace3d& facet) {
            const double between = away * plane.signedDistanceTo(facet.mPlane.origin());
            return between > Tessor::gEpsAbs && away * offset - between > Tessor::gEpsAbs &&
                   faceManager.areProfilesTouching(turned, {facet});
        });
    });
    if (isBeyondAGap)
        return {};
    const bool hasMoved = !nearestFacetOf(*nearest)->mPlane.isEqualTo(plane);
    if (hasMoved && reachesBeyond(*nearest, faces))
        return {.isCovered = true};
    return {.side = nearest};
}

/// The side of the core's middle that a stored piece of a wall's end keeps: the one where it lay. One that reaches
/// across, as a part cut at a middle that has moved since, keeps the side of the edge of the end that it reaches, and
/// one that reaches both edges, as an end picked while it had one finish, has no side of its own.
std::optional<bool> ownSideOf(const VyrGeoFaces& stored, const VyrGeoFaces& end, const KxGePlane& middle)
{
    const Reach was = reachOf(stored, middle);
    if (const auto side = was.side())
        return side;
    const Reach whole = reachOf(end, middle);
    const bool reachesBack = was.behind <= whole.behind + Tessor::gEpsAbs;
    const bool reachesFront = was.inFront >= whole.inFront - Tessor::gEpsAbs;
    return reachesBack == reachesFront ? std::nullopt : std::optional(reachesFront);
}

/// Once measured again, a picked piece on a wall's end whose sides have different finishes keeps its own side of the
/// core's middle. One that has no side of its own keeps the part behind, as a measured end does, and the parts beyond
/// are returned to be picked anew.
CsArray<VyrGeoFaces> keepOwnPart(VyrRbkSubFaceData& piece, VyrGeoFaces before, const VyrRbkRoomQuantityData& room)
{
    const auto middle = VyrDbRbkMaterialManager::instance().getFinishBorderFor(piece, room);
    if (!middle)
        return {};
    // Picked faces are their object's: where it has moved, they lie on it as they did.
    for (VyrGeoFace3d& face : before)
        face.mMatrix = piece.mTouchingFaces.front().mMatrix;
    const auto side = ownSideOf(before, piece.mTouchingFaces, *middle);
    CsArray<VyrGeoFaces> parts = side ? CsArray<VyrGeoFaces>{partOf(piece.mTouchingFaces, *middle, *side)}
                                      : partsOf(piece.mTouchingFaces, *middle);
    if (parts.empty() || parts.front().empty())
        return {};
    piece.mTouchingFaces = std::move(parts.front());
    piece.calculateFromMembers();
    parts.removeAt(0);
    return parts;
}

/// Each picked face of a piece becomes the side of its object that it now is; one that no side matches stays as it is,
/// and one whose place another side has come to cover goes. False, and nothing changes, for a piece that matches no
/// side at all.
bool measureAgain(VyrRbkSubFaceData& piece)
{
    const Sides sides = sidesOf(piece.mObjectId);
    // Picked faces may be those of several sides.
    CsArray<const VyrGeoFaces*> successors;
    VyrGeoFaces unmatched;
    bool isMatched = false;
    for (const VyrGeoFace3d& face : piece.mTouchingFaces) {
        VyrGeoFaces inItsPlane = piece.mTouchingFaces;
        inItsPlane.removeIf([&](const VyrGeoFace3d& other) { return !other.mPlane.isEqualTo(face.mPlane); });
        const Successor successor = successorOf(inItsPlane, sides);
        if (successor.side)
            successors.appendUnique(successor.side);
        else if (!successor.isCovered)
            unmatched.push_back(face);
        isMatched |= successor.side || successor.isCovered;
    }
    if (isMatched) {
        piece.mTouchingFaces.clear();
        for (const VyrGeoFaces* side : successors)
            piece.mTouchingFaces.appendAll(*side);
        piece.mTouchingFaces.appendAll(unmatched);
    }
    piece.calculateFromMembers();
    return isMatched;
}

/// All surfaces of a space without walls have the space as their object, but the right one has inherited the id.
VyrRbkSurfaceData* successorOf(const VyrRbkSurfaceData& stored, eSurfaceType type, VyrRbkRoomQuantityData& room)
{
    const auto hasInheritedId = [&](const VyrRbkSurfaceData& surface) {
        const VyrRbkSubFaceData* main = surface.getMainSubFace();
        return surface.mObjectId == stored.mObjectId && main && !main->mQuantityIds.empty() && stored.mTotal &&
               stored.mTotal->mQuantityIds.contains(main->mQuantityIds.front());
    };
    VyrRbkSurfaceData* heir = room.getSurfaces(type)->findIf(hasInheritedId);
    return heir ? heir : room.getSurfaceDataFor(stored.mObjectId, type, kManual, true, true);
}

/// The groups that the user added to a stored face go into its successor: picked ones measured again, typed ones as
/// they are.
template <eSurfaceType kType>
void carryGroups(VyrRbkFaceData& storedFace, VyrRbkFaceData& successor)
{
    for (std::size_t index = 1; index < storedFace.mGroups.size(); ++index) {
        VyrRbkSubFaceGroupData& group = storedFace.mGroups[index];
        if (group.mCalculationType == kManual)
            RbkManualEdits<kType>::updateManualSelectedObjectForFace(group, successor);
        else if (group.mCalculationType == eCalculationType::numerical)
            successor.mGroups.push_back(group);
    }
}

/// A picked face, measured again, goes into the surface with what the calculation does not measure of it and with the
/// groups that the user added to it. One that the calculation has come to measure whole is handed over to the measured
/// face; where a modifier's piece or a reveal measures it, that face takes the groups, and the piece the edits.
template <eSurfaceType kType>
void carryPickedFace(VyrRbkFaceData face, VyrRbkFaceData& storedFace, VyrRbkSurfaceData& surface,
                     VyrRbkRoomQuantityData& room)
{
    VyrRbkSubFaceData* main = face.getMainSubFace();
    CsArray<VyrRbkSurfaceData>& surfaces = *room.getSurfaces(kType);
    // A face without groups has no picked piece to hand over, only its total.
    VyrGeoFaces rest = main->mTouchingFaces;
    if (!face.mGroups.empty() && leaveOutWhatIsMeasured(main->mObjectId, rest, room, kType)) {
        if (rest.empty()) {
            const Measured measured = measuredAt(main->mObjectId, main->mTouchingFaces, surfaces);
            if (measured.face && measured.piece == measured.face->getMainSubFace()) {
                handFaceToMeasured(std::move(face), storedFace, *measured.face);
            } else if (measured.face) {
                if (measured.piece)
                    handPieceTo(*main, *measured.piece);
                carryGroups<kType>(storedFace, *measured.face);
            }
            return;
        }
        main->mTouchingFaces = std::move(rest);
        main->calculateFromMembers();
    }
    if (!main->isModified(VyrRbkSubFaceData::eSubSurfaceMaterials))
        assignMaterials(*main, room);
    carryGroups<kType>(storedFace, surface.mFaces.emplace_back(std::move(face)));
}

/// A face that the user added is carried over, and a picked one measured again. Of a wall's end between two finishes,
/// which it has come to reach across, it keeps its own part, and the parts beyond are picked anew.
template <eSurfaceType kType>
void carryFace(VyrRbkFaceData& storedFace, VyrRbkSurfaceData& surface, VyrRbkRoomQuantityData& room)
{
    VyrRbkFaceData face = storedFace;
    face.mGroups.resize(std::min<std::size_t>(face.mGroups.size(), 1));
    VyrRbkSubFaceData* main = face.getMainSubFace();
    if (!main || main->mCalculationType != kManual) {
        surface.mFaces.push_back(std::move(face));
        return;
    }
    const PieceSource source{kType, room.mSpaceId, main->mObjectId};
    CsArray<VyrGeoFaces> beyond;
    if (measureAgain(*main)) {
        // What was picked has gone from the object.
        if (main->mTouchingFaces.empty())
            return;
        beyond = keepOwnPart(*main, storedFace.getMainSubFace()->mTouchingFaces, room);
    }
    carryPickedFace<kType>(std::move(face), storedFace, surface, room);
    for (VyrGeoFaces& part : beyond)
        appendWhatIsNotMeasured(surface, source, std::move(part), room);
}

} // namespace

template <eSurfaceType kType>
ErrorStatus RbkManualEdits<kType>::addManualSelectedObjectForRoom(const VyrDbObjectId& objectId,
                                                                  VyrRbkRoomQuantityData& room)
{
    if (!hasWorkingResult(room.mSpaceId))
        return ErrorStatus::missingInput;
    Sides sides = sidesOf(objectId);
    VyrRbkSurfaceData* surface = room.getSurfaceDataFor(objectId, kType, kManual, false, true);
    if (!surface)
        return ErrorStatus::missingInput;
    // What the calculation measures of a side counts already.
    const std::size_t first = surface->mFaces.size();
    for (VyrGeoFaces& side : sides)
        appendWhatIsNotMeasured(*surface, {kType, room.mSpaceId, objectId}, std::move(side), room);
    for (std::size_t face = first; face < surface->mFaces.size(); ++face)
        surface->mFaces[face].mTotal->setIsModified(VyrRbkSubFaceData::eSubSurfaceName);
    surface->totalize(true);
    return ErrorStatus::ok;
}

template <eSurfaceType kType>
ErrorStatus RbkManualEdits<kType>::addManualSelectedFaceForRoom(const VyrDbObjectId& objectId, const VyrGeoFaces& faces,
                                                                VyrRbkSurfaceData& surface)
{
    VyrRbkRoomQuantityData* room = workingRoomOf(surface.mTotal);
    if (!room)
        return ErrorStatus::missingInput;
    if (!appendWhatIsNotMeasured(surface, {kType, room->mSpaceId, objectId}, faces, *room))
        return ErrorStatus::nothingToDo;
    surface.totalize(true);
    return ErrorStatus::ok;
}

template <eSurfaceType kType>
ErrorStatus RbkManualEdits<kType>::addManualSelectedObjectForFace(const VyrDbObjectId& objectId, VyrRbkFaceData& face)
{
    VyrRbkRoomQuantityData* room = workingRoomOf(face.mTotal);
    if (!room)
        return ErrorStatus::missingInput;
    VyrRbkSubFaceGroupData* group = face.getSubFaceGroupDataFor(objectId, kManual, false);
    if (!group || !group->mTotal)
        return ErrorStatus::missingInput;
    // What the calculation measures of a side counts already, unless the group deducts what it is given.
    for (VyrGeoFaces& side : sidesOf(objectId)) {
        if (!deducts(*group))
            leaveOutWhatIsMeasured(objectId, side, *room, kType);
        if (!side.empty())
            appendPickedMember(*group, {kType, face.mTotal->mRoomId, objectId}, std::move(side));
    }
    group->totalize(true);
    return ErrorStatus::ok;
}

template <eSurfaceType kType>
ErrorStatus RbkManualEdits<kType>::addManualSelectedFaceForFace(const VyrDbObjectId& objectId, const VyrGeoFaces& faces,
                                                                VyrRbkSubFaceGroupData& group)
{
    VyrRbkRoomQuantityData* room = workingRoomOf(group.mTotal);
    if (!room)
        return ErrorStatus::missingInput;
    VyrGeoFaces rest = faces;
    if (!deducts(group) && leaveOutWhatIsMeasured(objectId, rest, *room, kType) && rest.empty())
        return ErrorStatus::nothingToDo;
    appendPickedMember(group, {kType, group.mTotal->mRoomId, objectId}, std::move(rest));
    group.totalize(true);
    return ErrorStatus::ok;
}

template <eSurfaceType kType>
ErrorStatus RbkManualEdits<kType>::addNumericalFace(VyrRbkFaceData& face)
{
    const VyrRbkSubFaceData* main = face.getMainSubFace();
    if (!main || !workingRoomOf(face.mTotal))
        return ErrorStatus::missingInput;

    Piece entry = makePiece({kType, face.mTotal->mRoomId, main->mObjectId}, eLevelType::groupTotal, eOperator::subtract,
                            main->mTouchingFaces);
    entry->mCalculationType = eCalculationType::numerical;
    VyrDbRbkIDtagManager::instance().getQuantityIDNew(entry.get());
    giveLastingName(*entry, VyrDbObjectId::kNull, face.mClassToIndexMap, text(kNumericalEntry));
    face.mGroups.push_back(groupWithTotal(std::move(entry)));
    return ErrorStatus::ok;
}

template <eSurfaceType kType>
ErrorStatus RbkManualEdits<kType>::updateManualSelectedObjectForRoom(VyrRbkSurfaceData& stored,
                                                                     VyrRbkRoomQuantityData& room)
{
    if (isOneOf(stored, *room.getSurfaces(kType)))
        return ErrorStatus::missingInput;
    VyrRbkSurfaceData* surface = successorOf(stored, kType, room);
    if (!surface)
        return ErrorStatus::missingInput;
    if (surface->mTotal && surface->mTotal->mCalculationType != eCalculationType::computed && stored.mTotal)
        surface->mTotal->update(*stored.mTotal);

    for (VyrRbkFaceData& storedFace : stored.mFaces)
        if (storedFace.mCalculationType != eCalculationType::computed)
            carryFace<kType>(storedFace, *surface, room);
    surface->totalize(true);
    return ErrorStatus::ok;
}

template <eSurfaceType kType>
ErrorStatus RbkManualEdits<kType>::updateManualSelectedObjectForFace(VyrRbkSubFaceGroupData& stored,
                                                                     VyrRbkFaceData& face)
{
    if (isOneOf(stored, face.mGroups))
        return ErrorStatus::missingInput;
    auto* group = stored.mTotal ? face.getSubFaceGroupDataFor(stored.mTotal->mObjectId, kManual, true) : nullptr;
    if (!group)
        return ErrorStatus::missingInput;
    if (group->mTotal)
        group->mTotal->update(*stored.mTotal);

    for (const auto& member : stored.mMembers)
        if (auto& copy = group->mMembers.emplace_back(member); copy->mCalculationType == kManual)
            if (measureAgain(*copy) && copy->mTouchingFaces.empty())
                group->mMembers.pop_back();
    if (group->mTotal && !group->mMembers.empty())
        copyExtents(*group->mMembers.front(), *group->mTotal);
    group->totalize(true);
    return ErrorStatus::ok;
}

template <eSurfaceType kType>
void RbkManualEdits<kType>::handOverMeasuredMembers(VyrRbkRoomQuantityData& room)
{
    CsArray<VyrRbkSurfaceData>& surfaces = *room.getSurfaces(kType);
    bool any = false;
    for (VyrRbkSurfaceData& surface : surfaces)
        for (VyrRbkFaceData& face : surface.mFaces)
            any |= handOverMembers(face.mGroups, room, kType);
    if (any)
        for (VyrRbkSurfaceData& surface : surfaces)
            surface.totalize(true);
}

template class RbkManualEdits<eSurfaceType::side>;
template class RbkManualEdits<eSurfaceType::floor>;
template class RbkManualEdits<eSurfaceType::ceiling>;
