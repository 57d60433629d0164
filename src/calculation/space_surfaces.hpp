#pragma once

/// The surfaces that a space has of its own, as the working drawing sees them and as the renovation filter leaves them.

#include "family/spaces/space.hpp"
#include "framework/array.hpp"

struct BoundedSurface {
    const VyrSpaceSurface& surface;
    VyrDbObjectId elementId; ///< the space itself where nothing bounds the surface
};

CsArray<BoundedSurface> surfacesOf(const VyrDbObjectId& spaceId, const VyrDbSpace& space,
                                   bool (*isWanted)(VyrSpaceEnums::SurfaceType));

/// Those of all the space's wall openings that lie in one surface.
CsArray<VyrSpaceWallOpening> wallOpeningsIn(const BoundedSurface& side, const VyrDbSpace& space,
                                            const KxArray<VyrSpaceWallOpening>& all);
