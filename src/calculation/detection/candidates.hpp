#pragma once

#include "calculation/caches/room_cache.hpp"
#include "framework/box_index.hpp"

#include <initializer_list>

namespace detection {

/// The elements of some classes that the renovation filter leaves, arranged so that a room meets only those near it.
class Candidates {
public:
    explicit Candidates(std::initializer_list<const KxRxClass*> classes);

    /// Those whose reach meets a box in the room's coordinates, class by class in the order of the drawing. Each comes
    /// as a cache that the room may keep.
    [[nodiscard]] CsArray<CsDbCacheDataEntity> near(CsDbCacheDataRoom& room, const Box3& region) const;
    /// The same without making caches of them.
    [[nodiscard]] CsArray<VyrDbObjectId> idsNear(CsDbCacheDataRoom& room, const Box3& region) const;

private:
    CsArray<VyrDbObjectId> mIds;
    CsBoxIndex mIndex;
};

/// The box around the element and its modifiers, in the frame of its cache.
Box3 reachOf(CsDbCacheDataEntity& element);

/// Enters a candidate into one of a room's maps.
void accept(EntityCacheMap& elements, CsDbCacheDataEntity&& candidate);

} // namespace detection
