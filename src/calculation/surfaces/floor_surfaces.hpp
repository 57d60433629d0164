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
    /// One face for each door that stands on the floor element and has the room on its inner side: of the floor of its
    /// opening from the room up to its frame, what lies before this floor in this room.
    virtual CsArray<VyrGeoFace3d> getThreshold(CsDbCacheDataRoom& room, CsDbCacheDataEntity& floor);
    [[nodiscard]] static bool isSubAreaThresholdGenerator(const VyrDbObjectId& id);

private:
    /// A floor element that the room lies on in several pieces gives its part of a threshold to the first, as `given`
    /// remembers.
    void addThresholds(VyrRbkSubFaceData& piece, CsDbCacheDataRoom& room, CsArray<VyrGeoFace3d>& given);
};
