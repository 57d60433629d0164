#pragma once

#include "framework/algorithm.hpp"

#include <functional>

class VyrDbSpace;
class VyrRbkRoomQuantityData;

/// A part of the progress scale.
struct ProgressWindow {
    int start;
    int end;
};

/// A step of the calculation that works through the calculated rooms, advancing once for each.
class RbkRoomAlgorithm : public CsAlgorithm {
public:
    using RoomWork = std::function<void(VyrRbkRoomQuantityData&, const VyrDbSpace&)>;

    ErrorStatus init() override;

protected:
    explicit RbkRoomAlgorithm(ProgressWindow window) : mWindow(window) {}

    /// Answers the status of the last opening of a space. A room whose space does not open is passed over; one whose
    /// work throws keeps what it has got so far, and is recorded as a failure.
    ErrorStatus forEachRoom(const RoomWork& work);

    /// Whether the room counts for the progress.
    [[nodiscard]] virtual bool advancesFor(const VyrDbSpace&) const { return true; }
    /// How often `run` walks through the rooms.
    [[nodiscard]] virtual std::size_t passCount() const { return 1; }

private:
    ProgressWindow mWindow;
};
