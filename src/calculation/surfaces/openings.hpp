#pragma once

#include "calculation/caches/room_cache.hpp"
#include "geometry/geometry_manager.hpp"

/// The way that tells which room lies on an opening's inner side: from the opening's middle to twice its depth in
/// front of it. It is in world coordinates.
struct OpeningApproach {
    KxGePoint3d middle;
    KxGePoint3d front;
};

OpeningApproach approachOf(CsDbCacheDataEntity& opening, const VyrDbObjectId& wallId);

/// Whether the way leads into the room's outline, at whatever height. A column may stand where the way ends, yet the
/// room lies before the opening.
bool leadsInto(CsDbCacheDataRoom& room, const OpeningApproach& approach);
