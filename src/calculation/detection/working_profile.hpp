#pragma once

#include "calculation/detection/candidates.hpp"

namespace detection {

/// The outline that the room has between its walls: less what they cover of the space's own, and running straight past
/// the stub walls, columns and modifiers that are measured with them. Takes the walls out of the room's modifiers.
VyrGeProfile deriveWorkingProfile(CsDbCacheDataRoom& room);

/// Where no element bounds the room, the sides that its pieces show at the edge are seen from the next room or from
/// outside, and are still this room's: this is the air beyond such edges, clear of the elements that stand there.
/// Nothing for a room without pieces.
Tessor::Body airBeyondOpenEdges(CsDbCacheDataRoom& room, const Candidates& standing);

/// The body seen from below.
VyrGeProfile shadowOf(const Tessor::Body& body);

/// The element's clean body seen from below.
VyrGeProfile cleanShadowOf(CsDbCacheDataEntity& element);

/// The elements that the edges of a ring name, each once.
CsArray<VyrDbObjectId> elementsNamedBy(const CsDbCacheDataRoom& room, const VyrGeRing& ring);

} // namespace detection
