#pragma once

#include "calculation/manual/manual_edits.hpp"
#include "calculation/surfaces/surface_algorithm.hpp"

class CsDbCacheDataEntity;
class CsDbCacheDataRoom;

/// Measures the floor of each room, and the thresholds of the doors that belong to it.
class RbkAlgorithmComputeFloorSurfaces : public RbkSurfaceAlgorithm, public RbkManualEdits<eSurfaceType::floor> {
public:
    RbkAlgorithmComputeFloorSurfaces() : RbkSurfaceAlgorithm({600, 700}) {}

    void calculateData(VyrRbkRoomQuantityData& room, const VyrDbSpace& space) override;
    void getDataExtrusion(VyrRbkRoomQuantityData& room, const VyrDbSpace& space) override;
    void getDataFreeform(VyrRbkRoomQuantityData& room, const VyrDbSpace& space) override;

protected:
    /// One face for each door that stands on the floor element and has the room on its inner side: the floor of its
    /// opening from the room up to its frame.
    virtual CsArray<VyrGeoFace3d> getThreshold(CsDbCacheDataRoom& room, CsDbCacheDataEntity& floor);
    [[nodiscard]] static bool isSubAreaThresholdGenerator(const VyrDbObjectId& id);

private:
    /// A door that reaches several pieces of the floor gives its threshold to the first, as `given` remembers.
    void addThresholds(VyrRbkSubFaceData& piece, CsDbCacheDataRoom& room, CsArray<VyrGeoFace3d>& given);
};
