#pragma once

#include "spreadsheet/protocol.hpp"

#include <array>
#include <compare>
#include <cstdint>
#include <string_view>

namespace spreadsheet {

/// A font name or number format. Each spelling is stored once, so that a million cells can carry theirs by value.
class Name {
public:
    Name() = default;
    explicit Name(std::string_view spelling);

    [[nodiscard]] const CString& spelling() const;
    auto operator<=>(const Name&) const = default;

private:
    std::uint32_t mIndex = 0;
};

/// 0xRRGGBB.
using Colour = std::int32_t;
inline constexpr Colour kNoColour = -1;

enum class Line : std::uint8_t { none, hair, thin, medium, thick };

/// Indices into `Format::borders`.
enum Side : std::uint8_t { kLeft, kTop, kRight, kBottom };

/// How a cell looks.
struct Format {
    Name numberFormat;
    Name fontName;
    float fontSize = 11;
    Colour fontColour = kNoColour;
    Colour fill = kNoColour;
    Colour borderColour = kNoColour;
    Alignment horizontal = kAlignGeneral;
    Alignment vertical = kAlignBottom;
    std::array<Line, 4> borders{};
    std::uint8_t indent = 0; ///< in characters, from the side that the cell is aligned to
    bool bold = false;
    bool italic = false;
    bool wraps = false;

    auto operator<=>(const Format&) const = default;
};

} // namespace spreadsheet
