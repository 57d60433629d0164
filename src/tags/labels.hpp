#pragma once

#include "tags/tag_manager.hpp"

// What finish and total tags say. Materials count from 1.

/// "W 12.1"
[[nodiscard]] VyrRmCString finishLabel(eFinishSymbolType type, QuantityId id, std::int32_t material);
/// "Kitchen 101"
[[nodiscard]] VyrRmCString columnHeadLabel(const VyrRbkRoomQuantityData& room);
/// "T-W-101.1"
[[nodiscard]] VyrRmCString totalLabel(eFinishSymbolType type, const VyrRbkRoomQuantityData& room,
                                      std::int32_t material);
