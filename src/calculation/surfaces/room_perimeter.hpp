#pragma once

#include "calculation/room_algorithm.hpp"

class VyrRbkSurfaceData;

/// Measures each ring of a room's outline. The outer one shares the room's quantity id.
class RbkAlgorithmComputeRoomCircumference : public RbkRoomAlgorithm {
public:
    RbkAlgorithmComputeRoomCircumference() : RbkRoomAlgorithm({800, 850}) {}

    ErrorStatus run() override;

    /// Adds the curve of a picked object as a further perimeter; `nothingToDo` for an object without one, and
    /// `missingInput` for a room without a working result.
    static ErrorStatus addManualSelectedObject(const VyrDbObjectId& objectId, VyrRbkRoomQuantityData& room);
    /// Measures such a perimeter of a stored result again, for a newly calculated room.
    static ErrorStatus updateManualSelectedObject(VyrRbkSurfaceData& stored, VyrRbkRoomQuantityData& room);
};
