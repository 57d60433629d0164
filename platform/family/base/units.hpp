#pragma once

#include <cstdint>

class KxDbDatabase;

namespace VyrUnit {

/// The numbers are stored in drawings.
enum class BuiltinUnits : std::uint32_t {
    none = 0,

    metre = 2,
    decimetre = 23,
    centimetre = 24,
    millimetre = 25,
    foot = 30,
    inch = 31,
    yard = 33,

    squareMetre = 55,
    squareFoot = 56,
    squareCentimetre = 67,
    squareDecimetre = 69,
    squareInch = 74,
    squareMillimetre = 81,
    squareYard = 93,

    cubicMetre = 96,
    cubicCentimetre = 103,
    cubicFoot = 130,
    cubicInch = 135,
    cubicMillimetre = 143,
    cubicYard = 153,
    cubicDecimetre = 177,
};

/// The length unit that an area or volume unit is built on; any other unit itself.
[[nodiscard]] BuiltinUnits linearUnitOf(BuiltinUnits unit);

/// What a length in one unit is multiplied by to be in the other; 1 unless both are units of length.
[[nodiscard]] double conversionFactor(BuiltinUnits from, BuiltinUnits to);

/// The metre when there is no drawing.
[[nodiscard]] BuiltinUnits drawingLinearUnit(KxDbDatabase* database);

} // namespace VyrUnit

/// A drawing changes its unit of length.
struct VyrScaleInfo {
    VyrUnit::BuiltinUnits from = VyrUnit::BuiltinUnits::metre;
    VyrUnit::BuiltinUnits to = VyrUnit::BuiltinUnits::metre;

    [[nodiscard]] double factor() const { return VyrUnit::conversionFactor(from, to); }
};
