#pragma once

#include "calculation/room_algorithm.hpp"

/// What the measuring of walls, floors and ceilings shares: each room is measured on the elements around it or, where
/// its space has a shape of its own, on that.
class RbkSurfaceAlgorithm : public RbkRoomAlgorithm {
public:
    ErrorStatus run() override;

    /// Measures the room on the elements that detection has found.
    virtual void calculateData(VyrRbkRoomQuantityData& room, const VyrDbSpace& space) = 0;
    /// Measures a space without bounding elements on its extruded outline.
    virtual void getDataExtrusion(VyrRbkRoomQuantityData& room, const VyrDbSpace& space) = 0;
    /// Measures a free-form space on its own surfaces.
    virtual void getDataFreeform(VyrRbkRoomQuantityData& room, const VyrDbSpace& space) = 0;

protected:
    using RbkRoomAlgorithm::RbkRoomAlgorithm;
};
