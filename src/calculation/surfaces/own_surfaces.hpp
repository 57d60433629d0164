#pragma once

/// Measures a space on its own shape. Each of its surfaces gives one surface of the result, with a single face.

#include "calculation/pieces.hpp"
#include "calculation/space_surfaces.hpp"

#include <functional>

/// The main piece for one of the space's surfaces, named after it and not yet measured.
Piece pieceOnSurface(eSurfaceType type, const VyrRbkRoomQuantityData& room, const BoundedSurface& bounded,
                     VyrGeoFaces faces);
/// Measures the main piece, gives it its materials and makes a face of it, with its holes as deductions named as it is.
VyrRbkFaceData measureOwnFace(Piece main, const VyrRbkRoomQuantityData& room);
/// Deducts the openings that were drawn into the surface itself.
void deductOwnOpenings(VyrRbkFaceData& face, const VyrRbkRoomQuantityData& room, const VyrSpaceSurface& surface);
void appendOwnSurface(VyrRbkRoomQuantityData& room, VyrRbkFaceData face);

/// The floor or the ceiling of an extruded space: its outline, less its holes.
void measureEndOfExtrusion(eSurfaceType type, VyrRbkRoomQuantityData& room, const VyrDbSpace& space);
/// The floors or the ceilings of a free-form space.
void measureFreeformEnds(eSurfaceType type, VyrRbkRoomQuantityData& room, const VyrDbSpace& space,
                         const std::function<void(VyrRbkSubFaceData&)>& completeMain = {});

/// The faces of a free-form space's body that make up one of its surfaces.
VyrGeoFaces facesOn(const VyrSpaceSurface& surface, const Tessor::Body& spaceBody, const KxGeMatrix3d& matrix);
