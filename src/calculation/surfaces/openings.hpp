#pragma once

#include "calculation/caches/room_cache.hpp"
#include "geometry/geometry_manager.hpp"

/// The point that tells which room lies on an opening's inner side: twice the opening's depth in front of its middle.
/// It is in world coordinates.
KxGePoint3d pointBeforeOpening(CsDbCacheDataEntity& opening, const VyrDbObjectId& wallId);

/// Whether a point of the world lies inside the room's outline, at whatever height.
bool liesWithinOutline(CsDbCacheDataRoom& room, const KxGePoint3d& point);
