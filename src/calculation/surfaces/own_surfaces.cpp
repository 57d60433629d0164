/*
 * Builds surfaces of the result from the space's own shape: the steps shared by all types, and the
 * complete measuring of floors and ceilings. A main piece becomes a face in measureOwnFace,
 * further deductions join it as groups, and appendOwnSurface moves it into the room's list for its
 * type. That order matters, because the holes split off in measureOwnFace take the main piece's
 * name, while later groups keep theirs. Floors and ceilings come from the rings of an extruded
 * space's profile or from the faces of a free-form body.
 */
#include "calculation/surfaces/own_surfaces.hpp"

#include "calculation/current_calculation.hpp"
#include "calculation/surfaces/element_surface.hpp"
#include "framework/room_book_utils.hpp"
#include "framework/texts.hpp"
#include "geometry/geometry_manager.hpp"

namespace {

constexpr TextId kFloorOfExtrusion{2063};
constexpr TextId kCeilingOfExtrusion{2064};

void nameAfter(const VyrSpaceSurface& surface, VyrRbkSubFaceData& piece)
{
    piece.mName = surface.description();
    piece.mSurfaceTypeText = VyrDbRbkUtils::enumVyrSpaceSurfaceTypeToString(surface.surfaceType());
    if (surface.boundingObjectId())
        piece.mStyleName = VyrDbRbkUtils::objectToStyleName(surface.boundingObjectId());
}

bool isHoleIn(const VyrGeoFace3d& outer, const VyrGeoFace3d& face)
{
    // The planes are compared first, because the centroid is given in the coordinates of the
    // face's own plane. It stands for the whole ring: a 1 x 1 ring around (2, 1.5) counts as a
    // hole in a 4 x 3 face that starts at (0, 0).
    return face.mPlane.isEqualTo(outer.mPlane) &&
           outer.mProfile.pointContainment(face.mProfile.centroid()) == VyrGeProfile::Containment::inside;
}

} // namespace

Piece pieceOnSurface(eSurfaceType type, const VyrRbkRoomQuantityData& room, const BoundedSurface& bounded,
                     VyrGeoFaces faces)
{
    Piece piece =
        makePiece({type, room.mSpaceId, bounded.elementId}, eLevelType::member, eOperator::add, std::move(faces));
    nameAfter(bounded.surface, *piece);
    return piece;
}

VyrRbkFaceData measureOwnFace(Piece main, const VyrRbkRoomQuantityData& room)
{
    // Measuring and materials come before faceAround, which takes the piece over and leaves main
    // empty.
    main->calculateFromMembers(true);
    assignMaterials(*main, room);
    VyrRbkFaceData face = faceAround(std::move(main));
    splitOffHoles(face);
    // A hole is a part of the space's surface like the main piece, and the report lists it under the same name.
    const VyrRbkSubFaceData& whole = *face.getMainSubFace();
    // Starts at 1 because the first group holds the main piece. The loop adds no groups, so the
    // reference to the main piece stays valid.
    for (std::size_t hole = 1; hole < face.mGroups.size(); ++hole) {
        VyrRbkSubFaceData& piece = *face.mGroups[hole].mTotal;
        piece.mName = whole.mName;
        piece.mSurfaceTypeText = whole.mSurfaceTypeText;
        piece.mStyleName = whole.mStyleName;
    }
    return face;
}

void deductOwnOpenings(VyrRbkFaceData& face, const VyrRbkRoomQuantityData& room, const VyrSpaceSurface& surface)
{
    for (const VyrSpaceOpening& opening : surface.openings()) {
        Piece deduction =
            makePiece({face.mSurfaceType, room.mSpaceId, room.mSpaceId}, eLevelType::groupTotal, eOperator::subtract,
                      {{cacheOf(room).ecsMat(), surface.plane(), opening.getProfile()}});
        deduction->mName = opening.name();
        deduction->mStyleName = VyrDbRbkUtils::objectToStyleName(opening.styleId());
        deduction->calculateFromMembers();
        face.mGroups.push_back(groupWithTotal(std::move(deduction)));
    }
}

void appendOwnSurface(VyrRbkRoomQuantityData& room, VyrRbkFaceData face)
{
    // Reads type and object id from the face before the next line moves it away.
    VyrRbkSurfaceData surface = emptySurface({face.mSurfaceType, room.mSpaceId, face.getMainSubFace()->mObjectId});
    surface.mFaces.push_back(std::move(face));
    room.getSurfaces(surface.mSurfaceType)->push_back(std::move(surface));
}

void measureEndOfExtrusion(eSurfaceType type, VyrRbkRoomQuantityData& room, const VyrDbSpace& space)
{
    const auto& rings = space.profile().rings();
    if (rings.empty())
        return;
    const bool isFloor = type == eSurfaceType::floor;
    // The normal points up for the ceiling too, so the rings serve both ends unchanged. A space
    // 2.5 high has its ceiling plane at z = 2.5.
    const KxGePlane plane({0, 0, isFloor ? 0 : space.height()}, kZAxis);
    const auto pieceOf = [&](const VyrGeRing& ring, eLevelType level, eOperator sign) {
        return makePiece({type, room.mSpaceId, room.mSpaceId}, level, sign,
                         {{cacheOf(room).ecsMat(), plane, VyrGeProfile(ring)}});
    };

    Piece main = pieceOf(rings.front(), eLevelType::member, eOperator::add);
    if (const auto* surface = space.surfaceAt(isFloor ? VyrDbSpace::kBottomSurface : VyrDbSpace::kTopSurface))
        nameAfter(*surface, *main);
    else
        main->mName = text(isFloor ? kFloorOfExtrusion : kCeilingOfExtrusion);
    VyrRbkFaceData face = measureOwnFace(std::move(main), room);

    for (std::size_t index = 1; index < rings.size(); ++index) {
        VyrGeRing ring = rings[index];
        // Turns a copy, so that a ring running against the outline counts with a positive area. An
        // outline of 20 and a hole of -2 become 20 and 2, and the subtract sign makes 18 of them.
        ring.reverse();
        Piece hole = pieceOf(ring, eLevelType::groupTotal, eOperator::subtract);
        hole->mSubAreaType = eSubAreaHole;
        hole->calculateFromMembers();
        face.mGroups.push_back(groupWithTotal(std::move(hole)));
    }
    appendOwnSurface(room, std::move(face));
}

void measureFreeformEnds(eSurfaceType type, VyrRbkRoomQuantityData& room, const VyrDbSpace& space,
                         const std::function<void(VyrRbkSubFaceData&)>& completeMain)
{
    const bool isFloor = type == eSurfaceType::floor;
    const Tessor::Body body = VyrDbRbkGeometryManager::instance().getSpaceSurfaceBody(space);
    for (const auto& end :
         surfacesOf(room.mSpaceId, space, isFloor ? VyrSpaceEnums::isFloor : VyrSpaceEnums::isCeiling)) {
        VyrGeoFaces faces = facesOn(end.surface, body, cacheOf(room).ecsMat());
        if (faces.empty())
            continue;
        Piece main = pieceOnSurface(type, room, end, std::move(faces));
        // Calling an empty std::function would throw, hence the test. The callback runs before the
        // piece is measured, so that what it changes is there by then.
        if (completeMain)
            completeMain(*main);
        VyrRbkFaceData face = measureOwnFace(std::move(main), room);
        // Drawn openings are deducted from floors only, and only where no elements bound the
        // space.
        if (isFloor && !space.hasBoundingElements())
            deductOwnOpenings(face, room, end.surface);
        appendOwnSurface(room, std::move(face));
    }
}

VyrGeoFaces facesOn(const VyrSpaceSurface& surface, const Tessor::Body& spaceBody, const KxGeMatrix3d& matrix)
{
    // The holes come last, as faces of their own; left so, they would be added instead of deducted.
    VyrGeoFaces faces;
    for (auto& ring : CsDbGeoFace3dManager::instance().getTouchingProfile(spaceBody, surface.getVertices(), matrix)) {
        // Searches just the faces taken so far, so an outer face must come before its holes. A, B
        // and a hole in A become A with two rings, and B.
        if (auto* outer = faces.findIf([&](const VyrGeoFace3d& face) { return isHoleIn(face, ring); })) {
            // Turned round, the ring counts as a hole of the outer profile, from which
            // measureOwnFace later splits it off as a deduction.
            ring.mProfile.rings().front().reverse();
            outer->mProfile.appendRings(std::move(ring.mProfile));
        } else {
            faces.push_back(std::move(ring));
        }
    }
    return faces;
}
