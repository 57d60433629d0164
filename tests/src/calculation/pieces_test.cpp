/// Which faces are worth a piece of their own.

#include "calculation/pieces.hpp"
#include "tests/support/module_test.hpp"

using namespace testing;

namespace {

using Pieces = PlacedModuleTest;

INSTANTIATE_TEST_SUITE_P(, Pieces, ValuesIn(kPlacements), PrintToStringParamName());

TEST_P(Pieces, AreMadeOfLinesAndAreasThatTheModellerTellsFromAPoint)
{
    // Faces lie in the coordinates of their room, whose unit is the drawing's.
    open(Plan(), GetParam());
    // Factor from metres to the drawing's unit; without it the cases would change their real size
    // from placement to placement.
    const double metre = GetParam().length(1);
    const auto strip = [&](double length, double width) {
        return VyrGeRing::rectangle({{0, 0}, {length * metre, width * metre}});
    };
    // A single open segment encloses no area, so only its length can tell it from a point.
    const auto line = [&](double length) {
        return VyrGeRing(KxArray<VyrGeSegment>{KxGeCurve2d{{0, 0}, {length * metre, 0}}});
    };

    struct Case {
        const char* name;
        VyrGeRing outline;
        bool measured;
    };
    // Area alone can't decide: the sliver has 3 * 0.5e-6 = 1.5e-6 square metres, more than the
    // square millimetre's 1e-6, yet only the square counts. What rules the sliver out is its
    // width.
    for (const auto& [name, outline, measured] :
         {Case{"a square millimetre", strip(1e-3, 1e-3), true},
          {"a strip 3 long and 3 micrometres wide", strip(3, 3e-6), true},
          {"a sliver 3 long and half a micrometre wide", strip(3, 0.5e-6), false},
          {"a circle of a millimetre", VyrGeRing::circle({0, 0}, 0.5e-3 * metre), true},
          {"a line of a millimetre", line(1e-3), true},
          {"a line of half a micrometre", line(0.5e-6), false}})
        EXPECT_EQ(hasMeasure({{}, {}, VyrGeProfile(outline)}), measured) << name;
    // An empty piece has to give false too, not fail.
    EXPECT_FALSE(hasMeasure({})) << "no outline";
}

} // namespace
