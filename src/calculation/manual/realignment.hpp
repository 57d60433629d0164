#pragma once

#include "geometry/face.hpp"

class VyrRbkRoomQuantityData;

/// The same places in the world, described in other coordinates.
VyrGeoFaces seenFrom(const KxGeMatrix3d& system, VyrGeoFaces faces);

/// Pieces are recognised by their place in the room's coordinates, and those hang on the first edge of its outline.
/// When that edge has moved while the room stayed, as it does with the wall at its start, this gives the stored pieces
/// the coordinates of the new room. A room that was moved as a whole has taken its coordinates along, and is left
/// alone.
void realign(VyrRbkRoomQuantityData& stored, VyrRbkRoomQuantityData& room);
