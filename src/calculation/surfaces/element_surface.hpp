#pragma once

#include "calculation/caches/room_cache.hpp"
#include "calculation/pieces.hpp"
#include "geometry/face_manager.hpp"

#include <functional>

/// What sets the measuring of walls, floors and ceilings apart.
struct ElementRules {
    eSurfaceType type;
    /// Which faces of the room may lie on the element.
    CsDbTouchingContext context;
    /// Adds to a main piece before it is measured.
    std::function<void(VyrRbkSubFaceData&)> completeMain;
    /// The same for the deduction of a sub area that lies inside the element.
    std::function<void(VyrRbkSubFaceData&, CsDbCacheDataEntity& subArea)> completeDeduction;
    /// A beam that hangs free deducts no other beam by name, so it sees the room without them.
    bool isFreeBeam = false;
};

/// The context of a floor or a ceiling: only those faces of the room count that look, however little, this way.
CsDbTouchingContext facing(const KxGeVector3d& direction);

/// Measures a bounding element and appends its surface to the room, unless the two do not touch.
///
/// Each side of the element that the room touches becomes a face, measured gross. Its holes and whatever covers it are
/// then deducted by name, and the visible sides of what stands out from it are added, so that the sum can be checked
/// line by line.
void measureElement(VyrRbkRoomQuantityData& room, CsDbCacheDataEntity& element, const ElementRules& rules);

/// Takes the holes out of a face's main piece and makes each a deduction.
void splitOffHoles(VyrRbkFaceData& face);
