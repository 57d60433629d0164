#pragma once

#include "calculation/room_algorithm.hpp"

/// The first step of a calculation: it finds the elements that bound each room and leaves them, with the room's closed
/// shells, in the room's cache. The steps after it measure what they find there and never search the drawing for it.
///
/// A room starts as the prism of its outline. Its ceilings say how high it is, then its floors and walls are found,
/// and at last the prism is cut down to the air between them all.
class RbkAlgorithmDetectRoomElements : public RbkRoomAlgorithm {
public:
    RbkAlgorithmDetectRoomElements() : RbkRoomAlgorithm({0, 500}) {}

    ErrorStatus init() override;
    ErrorStatus run() override;

private:
    [[nodiscard]] bool advancesFor(const VyrDbSpace& space) const override;
    [[nodiscard]] std::size_t passCount() const override { return 4; }

    ErrorStatus detectCeilingElements();
    ErrorStatus detectFloorElements();
    ErrorStatus detectWallElements();
    ErrorStatus buildRoomWorkingGeometry();
};
