#pragma once

#include <cstdint>

/// A colour of the host's palette; by default that of the layer.
struct KxCmColor {
    static constexpr std::uint16_t kByBlock = 0;
    static constexpr std::uint16_t kForeground = 7;
    static constexpr std::uint16_t kByLayer = 256;

    std::uint16_t index = kByLayer;

    bool operator==(const KxCmColor&) const = default;
};
