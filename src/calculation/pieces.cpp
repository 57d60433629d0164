/*
 * Builds the pieces that surfaces are measured from, cuts their faces at planes, and wraps pieces
 * in the groups, faces and surfaces of a result. A piece starts in makePiece, which gives it its
 * origin, sign and faces but no measure; measuring it is left to the caller, and assignMaterials
 * adds the materials for its room. The wrapping functions take ownership of the piece.
 */
#include "calculation/pieces.hpp"

#include "calculation/material_manager.hpp"
#include "frame/standard_manager.hpp"
#include "framework/room_book_utils.hpp"
#include "model/results/measuring.hpp"
#include "modeller/basics.hpp"

#include <cmath>
#include <stdexcept>

namespace {

/// How little a plane may slope against a face that it misses.
constexpr double kParallel = 1e-9;

template <class Container>
Container containerFor(const VyrRbkSubFaceData& piece)
{
    // Both kinds are copied once, so a calculation type that is changed on the piece afterwards
    // does not reach its container.
    Container container;
    container.mSurfaceType = piece.mSurfaceType;
    container.mCalculationType = piece.mCalculationType;
    return container;
}

} // namespace

Piece makePiece(const PieceSource& source, eLevelType level, eOperator sign, VyrGeoFaces faces)
{
    Piece piece = VyrDbRbkStandardManager::instance().createSubFaceData(source.type, level);
    if (!piece)
        throw std::runtime_error("the regional standard makes no pieces of this kind");
    piece->mRoomId = source.roomId;
    piece->mObjectId = source.objectId;
    piece->mStyleName = VyrDbRbkUtils::objectToStyleName(source.objectId);
    piece->mSign = sign;
    piece->mTouchingFaces = std::move(faces);
    return piece;
}

void assignMaterials(VyrRbkSubFaceData& piece, const VyrRbkRoomQuantityData& room)
{
    VyrDbRbkMaterialManager::instance().getMaterialsFor(&piece, room);
}

bool hasMeasure(const VyrGeoFace3d& face)
{
    const double outline = face.mProfile.length();
    if (isOpen(face))
        return outline > Tessor::gEpsAbs;
    // Twice the area over the outline is the mean width: that of a strip, half the side of a square.
    return 2 * std::abs(face.mProfile.area()) > Tessor::gEpsAbs * outline;
}

VyrGeoFaces partOf(const VyrGeoFaces& faces, const KxGePlane& plane, bool inFront)
{
    VyrGeoFaces part;
    for (const VyrGeoFace3d& face : faces) {
        // Over the face's own coordinates the distance from the plane grows evenly, along this gradient.
        const auto distanceAt = [&](KxGePoint2d point) {
            return plane.signedDistanceTo(face.mMatrix * face.mPlane.pointAt(point));
        };
        // Three samples fix the gradient: a distance of -2 at the origin, -1 at (1, 0) and -2 at
        // (0, 1) give (1, 0).
        const double atOrigin = distanceAt({0, 0});
        const KxGeVector2d gradient{distanceAt({1, 0}) - atOrigin, distanceAt({0, 1}) - atOrigin};
        // A face parallel to the plane has no line to be cut at, and the division below needs a
        // gradient, so it goes whole to one side. One that lies in the plane, at distance 0,
        // counts as behind.
        if (gradient.length() < kParallel) {
            if ((atOrigin > 0) == inFront)
                part.push_back(face);
            continue;
        }
        // The point of the line nearest to the origin: with the gradient (1, 0) and -2 at the
        // origin it is (2, 0), where the distance is 0.
        const KxGePoint2d onPlane = KxGePoint2d{0, 0} + gradient * (-atOrigin / gradient.lengthSquared());
        const KxGeVector2d along = inFront ? gradient.perpVector() : -gradient.perpVector();
        // The part to the right of the line, which the gradient points into when it runs along.
        if (auto kept = face.mProfile.splitByLine(onPlane, onPlane + along))
            part.push_back({face.mMatrix, face.mPlane, std::move(*kept)});
    }
    // Whole faces and cut ones pass the same test, so slivers along the cut are dropped too.
    part.removeIf([](const VyrGeoFace3d& face) { return face.mProfile.isEmpty() || !hasMeasure(face); });
    return part;
}

CsArray<VyrGeoFaces> partsOf(const VyrGeoFaces& faces, const KxGePlane& plane)
{
    CsArray<VyrGeoFaces> parts;
    // Behind comes first, but a single part may be from either side, as empty ones are left out.
    for (const bool inFront : {false, true})
        if (VyrGeoFaces part = partOf(faces, plane, inFront); !part.empty())
            parts.push_back(std::move(part));
    return parts;
}

VyrRbkSubFaceGroupData groupWithMember(Piece member)
{
    // The kinds are read before the move empties the pointer.
    auto group = containerFor<VyrRbkSubFaceGroupData>(*member);
    group.mMembers.emplace_back(std::move(member));
    return group;
}

VyrRbkSubFaceGroupData groupWithTotal(Piece total)
{
    auto group = containerFor<VyrRbkSubFaceGroupData>(*total);
    group.mTotal = std::move(total);
    return group;
}

VyrRbkFaceData faceAround(Piece main)
{
    auto face = containerFor<VyrRbkFaceData>(*main);
    face.mGroups.push_back(groupWithMember(std::move(main)));
    return face;
}

VyrRbkSurfaceData emptySurface(const PieceSource& source)
{
    VyrRbkSurfaceData surface;
    surface.mObjectId = source.objectId;
    surface.mSurfaceType = source.type;
    return surface;
}
