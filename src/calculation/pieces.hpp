#pragma once

/// Makes the parts of a result. Each container takes its kind and its calculation type from what it is made around.

#include "host/geometry/plane.hpp"
#include "model/results/room.hpp"

using Piece = std::unique_ptr<VyrRbkSubFaceData>;

/// Where a piece comes from.
struct PieceSource {
    eSurfaceType type;
    VyrDbObjectId roomId;
    VyrDbObjectId objectId;
};

/// A piece of the active standard, with its object's style name but not yet measured. Throws when there is none.
Piece makePiece(const PieceSource& source, eLevelType level, eOperator sign, VyrGeoFaces faces);
void assignMaterials(VyrRbkSubFaceData& piece, const VyrRbkRoomQuantityData& room);
/// A face to make a piece of: a line longer, or an area on average wider, than the modeller's tolerance of points.
/// What booleans leave where two bodies barely meet has neither area nor length, and is listed nowhere.
bool hasMeasure(const VyrGeoFace3d& face);
/// The part of the faces in front of the plane, or behind it.
VyrGeoFaces partOf(const VyrGeoFaces& faces, const KxGePlane& plane, bool inFront);
/// The parts of the faces behind the plane and in front of it, in this order; none for a side where they have nothing.
CsArray<VyrGeoFaces> partsOf(const VyrGeoFaces& faces, const KxGePlane& plane);

VyrRbkSubFaceGroupData groupWithMember(Piece member);
/// The form of a deduction: a total without members.
VyrRbkSubFaceGroupData groupWithTotal(Piece total);
VyrRbkFaceData faceAround(Piece main);
VyrRbkSurfaceData emptySurface(const PieceSource& source);
