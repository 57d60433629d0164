#pragma once

#include "calculation/caches/room_cache.hpp"
#include "geometry/geometry_manager.hpp"

/// The way that tells which room lies on an opening's inner side: from where the opening leaves its wall, half its
/// depth from its middle, to twice its depth in front of its middle. A room drawn into the wall lies beside the way,
/// not on it. It is in world coordinates.
struct OpeningApproach {
    KxGePoint3d middle; ///< of the opening, halfway through its wall
    KxGePoint3d face;
    KxGePoint3d front;
};

OpeningApproach approachOf(CsDbCacheDataEntity& opening, const VyrDbObjectId& wallId);

/// Whether the way leads into the room's outline, at whatever height. A column may stand where the way ends, yet the
/// room lies before the opening.
bool leadsInto(CsDbCacheDataRoom& room, const OpeningApproach& approach);
