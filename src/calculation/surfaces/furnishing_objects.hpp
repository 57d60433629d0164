#pragma once

#include "calculation/room_algorithm.hpp"
#include "system/vectors.hpp"

#include <map>
#include <utility>

class CsDbCacheDataEntity;
class VyrRbkSurfaceData;

/// Counts the furniture of each room. A piece stands in a room when more than half of its footprint does, and the
/// middle of its height. Pieces of one class, style and type that have the same notes form one surface.
class RbkAlgorithmComputeFurnishingObjects : public RbkRoomAlgorithm {
public:
    RbkAlgorithmComputeFurnishingObjects() : RbkRoomAlgorithm({850, 900}) {}

    ErrorStatus run() override { return detectFurnitureEntities(); }
    ErrorStatus detectFurnitureEntities();

    /// Counts any picked object as furniture of the room, wherever it stands; `missingInput` for a room without a
    /// working result.
    static ErrorStatus addManualSelectedObject(const VyrDbObjectId& objectId, VyrRbkRoomQuantityData& room);
    /// Carries such objects of a stored result into a newly calculated room.
    static ErrorStatus updateManualSelectedObject(VyrRbkSurfaceData& stored, VyrRbkRoomQuantityData& room);

protected:
    /// The box that all objects of one style and class are taken to have, in their own coordinates.
    using FootprintMap = std::map<std::pair<KxDbObjectId, const KxRxClass*>, Box3>;

    /// Leaves the object's footprint in its cache, and lifts its location to half its height.
    static void getBoundingBox(FootprintMap& boxes, const VyrDbObjectId& objectId, KxDbObjectId styleId,
                               CsDbCacheDataEntity& cache);

private:
    /// The objects of the selected styles.
    static CsArray<CsDbCacheDataEntity*> collectFurniture();
};
