/*
 * Counts the rooms to size the progress scale, then runs the work on each room whose space opens,
 * stepping by the same conditions so that steps and count agree.
 */
#include "calculation/room_algorithm.hpp"

#include "calculation/current_calculation.hpp"
#include "family/spaces/space.hpp"

ErrorStatus RbkRoomAlgorithm::init()
{
    std::size_t rooms = 0;
    for (const auto& room : calculatedRooms())
        if (const auto space = openForRead<VyrDbSpace>(room.mSpaceId); space && advancesFor(*space))
            ++rooms;
    // 3 counted rooms, walked through twice, make 6 steps.
    setWindow(mWindow.start, mWindow.end, rooms * passCount());
    return CsAlgorithm::init();
}

ErrorStatus RbkRoomAlgorithm::forEachRoom(const RoomWork& work)
{
    auto status = ErrorStatus::ok;
    for (auto& room : calculatedRooms()) {
        const auto space = openForRead<VyrDbSpace>(room.mSpaceId);
        status = space.status();
        if (!space)
            continue;
        fenced(room.mSpaceId, [&] { work(room, *space); });
        if (advancesFor(*space))
            makeStep();
    }
    return status;
}
