/*
 * Converts lengths by way of one table that ties each length unit to its area, its volume and its
 * size. A unit must have a row there to take part in either lookup.
 */
#include "family/base/units.hpp"

#include "family/base/drawing_settings.hpp"

#include <algorithm>
#include <array>

namespace VyrUnit {
namespace {

struct Measure {
    BuiltinUnits length, area, volume;
    double micrometres; ///< whole numbers, so that a factor is rounded only once
};

using enum BuiltinUnits;

constexpr std::array kMeasures{
    Measure{metre, squareMetre, cubicMetre, 1'000'000},
    Measure{decimetre, squareDecimetre, cubicDecimetre, 100'000},
    Measure{centimetre, squareCentimetre, cubicCentimetre, 10'000},
    Measure{millimetre, squareMillimetre, cubicMillimetre, 1'000},
    Measure{foot, squareFoot, cubicFoot, 304'800},
    Measure{inch, squareInch, cubicInch, 25'400},
    Measure{yard, squareYard, cubicYard, 914'400},
};

} // namespace

BuiltinUnits linearUnitOf(BuiltinUnits unit)
{
    // `squareFoot` and `cubicFoot` both give `foot`; a length unit or `none` matches no row here
    // and comes back unchanged.
    for (const Measure& measure : kMeasures)
        if (unit == measure.area || unit == measure.volume)
            return measure.length;
    return unit;
}

double conversionFactor(BuiltinUnits from, BuiltinUnits to)
{
    // The search looks at the length column alone, so an area or volume unit is not found and the
    // factor is 1. Pass such units through `linearUnitOf` first.
    const auto source = std::ranges::find(kMeasures, from, &Measure::length);
    const auto target = std::ranges::find(kMeasures, to, &Measure::length);
    // From foot to metre this is 304,800 / 1,000,000 = 0.3048; from inch to millimetre, 25,400 /
    // 1,000 = 25.4.
    return source == kMeasures.end() || target == kMeasures.end() ? 1 : source->micrometres / target->micrometres;
}

BuiltinUnits drawingLinearUnit(KxDbDatabase* database)
{
    const auto settings = VyrDrawingSettings::openCurrent(database);
    // Settings that cannot be opened also give the metre.
    return settings ? settings->linearUnit() : metre;
}

} // namespace VyrUnit
