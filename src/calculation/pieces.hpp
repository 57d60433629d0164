#pragma once

/// Makes the parts of a result. Each container takes its kind and its calculation type from what it is made around.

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

VyrRbkSubFaceGroupData groupWithMember(Piece member);
/// The form of a deduction: a total without members.
VyrRbkSubFaceGroupData groupWithTotal(Piece total);
VyrRbkFaceData faceAround(Piece main);
VyrRbkSurfaceData emptySurface(const PieceSource& source);
