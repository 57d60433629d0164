/*
 * Joins short type symbols, ids, room texts and material numbers into the labels of tags.
 */
#include "tags/labels.hpp"

#include "framework/room_book_utils.hpp"
#include "model/results/room.hpp"

#include <fmt/core.h>

VyrRmCString finishLabel(eFinishSymbolType type, QuantityId id, std::int32_t material)
{
    return fmt::format("{} {}.{}", VyrDbRbkUtils::enumFinishSymbolTypeToStringShort(type), id, material);
}

VyrRmCString columnHeadLabel(const VyrRbkRoomQuantityData& room)
{
    return room.mRoomName + ' ' + room.mRoomNumber;
}

VyrRmCString totalLabel(eFinishSymbolType type, const VyrRbkRoomQuantityData& room, std::int32_t material)
{
    // Hyphens in the room number are kept, so room "1-2" gives "T-W-1-2.1" and a label cannot be
    // split back into its parts reliably.
    return fmt::format("{}-{}-{}.{}", VyrDbRbkUtils::enumFinishSymbolTypeToStringShort(eFinishSymbolType::totals),
                       VyrDbRbkUtils::enumFinishSymbolTypeToStringShort(type), room.mRoomNumber, material);
}
