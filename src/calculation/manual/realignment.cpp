/*
 * Decides by a vote of the measured pieces whether a stored room is rewritten in the coordinate
 * system of the new one. Each stored piece is looked for among the new pieces twice, converted and
 * as it stands, and the way that finds more wins. The stored room is changed in place, so this has
 * to come before its pieces are matched by position.
 */
#include "calculation/manual/realignment.hpp"

#include "framework/drawing_utils.hpp"
#include "geometry/face_manager.hpp"
#include "model/results/containers.hpp"
#include "model/results/room.hpp"

#include <algorithm>

namespace {

/// Picked pieces are in the coordinates of their objects, and numerical entries only borrow their faces.
SubFaceList measuredPiecesOf(VyrRbkRoomQuantityData& room)
{
    SubFaceList pieces = allSubFacesOf(room);
    pieces.removeIf([](const VyrRbkSubFaceData* piece) {
        return piece->mTouchingFaces.empty() || piece->mCalculationType == eCalculationType::manual ||
               piece->mCalculationType == eCalculationType::numerical;
    });
    return pieces;
}

bool isStillThere(const VyrDbObjectId& object, const VyrGeoFaces& faces, const SubFaceList& pieces)
{
    return std::ranges::any_of(pieces, [&](const VyrRbkSubFaceData* piece) {
        // Both lists need a first face here, which the filter in measuredPiecesOf ensures.
        return piece->mObjectId == object && piece->mTouchingFaces.front().mPlane.isEqualTo(faces.front().mPlane) &&
               CsDbGeoFace3dManager::instance().areProfilesTouching(piece->mTouchingFaces, faces);
    });
}

} // namespace

VyrGeoFaces seenFrom(const KxGeMatrix3d& system, VyrGeoFaces faces)
{
    // The matrix first holds the step between the systems: from an origin at x = 5 to one at x = 2
    // it shifts by 3, so local 1 becomes 4.
    for (VyrGeoFace3d& face : faces)
        face.mMatrix = system.inverse() * face.mMatrix;
    CsDbGeoFace3dManager::transformTouchingProfile(faces, false);
    for (VyrGeoFace3d& face : faces)
        face.mMatrix = system;
    return faces;
}

void realign(VyrRbkRoomQuantityData& stored, VyrRbkRoomQuantityData& room)
{
    const KxGeMatrix3d system = CsDbUtils::getEcsMat(room.mSpaceId, true);
    const SubFaceList storedPieces = measuredPiecesOf(stored);
    if (storedPieces.empty() || areEqual(storedPieces.front()->mTouchingFaces.front().mMatrix, system))
        return;

    const SubFaceList pieces = measuredPiecesOf(room);
    int stayedInWorld = 0;
    int stayedInRoom = 0;
    for (const VyrRbkSubFaceData* piece : storedPieces) {
        // Converts a copy, so the piece itself stays unchanged while votes are counted.
        stayedInWorld += isStillThere(piece->mObjectId, seenFrom(system, piece->mTouchingFaces), pieces);
        stayedInRoom += isStillThere(piece->mObjectId, piece->mTouchingFaces, pieces);
    }
    // A tie, such as 0 to 0, leaves the stored coordinates alone.
    if (stayedInWorld > stayedInRoom)
        for (VyrRbkSubFaceData* piece : storedPieces)
            piece->mTouchingFaces = seenFrom(system, std::move(piece->mTouchingFaces));
}
