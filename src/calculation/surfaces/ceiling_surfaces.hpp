/*
 * Ties the shared surface algorithm to the manual edits for ceilings, and overrides the three ways
 * in which a room's data is got.
 */
#pragma once

#include "calculation/manual/manual_edits.hpp"
#include "calculation/surfaces/surface_algorithm.hpp"

/// Measures the ceiling of each room, with the beams below it.
class RbkAlgorithmComputeCeilingSurfaces : public RbkSurfaceAlgorithm, public RbkManualEdits<eSurfaceType::ceiling> {
public:
    // This step's part of the progress scale runs from 700 to 800.
    RbkAlgorithmComputeCeilingSurfaces() : RbkSurfaceAlgorithm({700, 800}) {}

    void calculateData(VyrRbkRoomQuantityData& room, const VyrDbSpace& space) override;
    void getDataExtrusion(VyrRbkRoomQuantityData& room, const VyrDbSpace& space) override;
    void getDataFreeform(VyrRbkRoomQuantityData& room, const VyrDbSpace& space) override;
};
