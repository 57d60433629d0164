/// The example house, against figures worked out by hand from its drawing.

#include "tests/src/calculation/calculation_test.hpp"

#include "app/report.hpp"
#include "app/settings.hpp"
#include "system/text.hpp"
#include "tests/platform/commit_all.hpp"
#include "tests/support/saved_report.hpp"

using namespace testing;

namespace {

// Tight enough to catch a wrong term in the sums below, yet wide enough for the rounding of
// doubles.
constexpr double kTolerance = 1e-6;

/// From the face of a wall up to the frame in it.
constexpr double kInOuterWall = (0.36 - 0.08) / 2;
constexpr double kInSpine = (0.2 - 0.05) / 2;
// With the two above this makes 0.14, 0.075 and 0.025. Half of what the frame leaves of the wall's
// depth falls to each side.
constexpr double kInPartition = (0.1 - 0.05) / 2;

constexpr double kDoor = 0.885 * 2.01;
// The head and both sides, 4.905 in all. The bottom is left out because it counts as a threshold.
constexpr double kAroundDoor = 0.885 + 2 * 2.01;
/// The arch has no frame, so each of its rooms has half of the wall's depth.
constexpr double kArch = 1.4 * 2.15;
// Again the head and two sides, 5.7 long and 0.1 deep.
constexpr double kArchReveals = (1.4 + 2 * 2.15) * 0.1;
constexpr double kStairHole = 1 * 3;

/// The roof rises by 0.7 a metre, from 1.3 at the eaves to 4.1 at the ridge.
const double kSlope = std::hypot(1, 0.7);
// The wall under the roof is 8 long and climbs to the ridge in the middle, 1.3 + 0.7 x 4 = 4.1, so
// its mean height is 2.7 and its area 21.6.
constexpr double kGable = 8 * (1.3 + 4.1) / 2;

using ExampleHouse = ModuleTest;

TEST_F(ExampleHouse, HasTheFiguresOfItsDrawing)
{
    app::Document house(host(), EXAMPLES "/house.json");
    auto book = app::calculate(house);
    EXPECT_THAT(book.warnings, IsEmpty());

    // Areas, and the perimeter as a length. Reveals are the length around an opening times the
    // depth up to the frame: three sides where it reaches the floor, as in 1.8 + 2 x 2.15 = 6.1,
    // and four for a window, as in 2 x (2.4 + 1.4) = 7.6.
    struct Room {
        const char* number;
        double walls, reveals, floor, thresholds, ceiling, perimeter;
    };
    // In 0.1 the terms with 0.28 belong together: two ends of 0.16 by 0.28 come off the walls, and
    // two sides 4.4 long are added to the ceiling. In 1.4 the roof climbs over 3.55 to 1.3 + 0.7 x
    // 3.55 = 3.785. One wall of 2.95 has the low height, one the high, and the two sloping ones
    // the mean, which adds up to (2.95 + 3.55) x (1.3 + 3.785). The door of 0.76 opens into 1.2
    // and 1.4, but its threshold counts in 1.4 alone.
    for (const Room& room : {
             Room{.number = "0.1",
            .walls = 24.8 * 2.6 - 1.8 * 2.15 - 2.4 * 1.4 - 1.8 * 1.25 - kArch - 2 * 0.16 * 0.28,
            .reveals = (6.1 + 7.6 + 6.1) * kInOuterWall + kArchReveals,
            .floor = 4.4 * 8,
            .thresholds = 1.8 * kInOuterWall,
            .ceiling = 4.4 * 8 + 2 * 0.28 * 4.4,
            .perimeter = 24.8},
             {.number = "0.2",
             .walls = 20.7 * 2.6 - 1.1 * 2.15 - kArch - 2 * kDoor,
             .reveals = 5.4 * kInOuterWall + kArchReveals + 2 * kAroundDoor * kInPartition,
             .floor = 2.35 * 8,
             .thresholds = 1.1 * kInOuterWall,
             .ceiling = 2.35 * 8 - kStairHole,
             .perimeter = 20.7},
             {.number = "1.1",
             .walls = 2 * 4.4 * 1.3 + 2 * kGable - 2 * 1.25 - kDoor,
             .reveals = 6.5 * kInOuterWall + kAroundDoor * kInSpine,
             .floor = 4.4 * 8,
             .thresholds = 0.885 * kInSpine,
             .ceiling = 4.4 * 8 * kSlope,
             .perimeter = 24.8},
             {.number = "1.2",
             .walls = 2 * 2.35 * 1.3 + 2 * kGable - 2 * kDoor - 0.76 * 2.01,
             .reveals = kAroundDoor * kInSpine + (kAroundDoor + 4.78) * kInPartition,
             .floor = 2.35 * 8 - kStairHole,
             .thresholds = 0,
             .ceiling = 2.35 * 8 * kSlope,
             .perimeter = 20.7},
             {.number = "1.4",
             .walls = (2.95 + 3.55) * (1.3 + 3.785) - 0.9 * 1 - 0.76 * 2.01,
             .reveals = 3.8 * kInOuterWall + 4.78 * kInPartition,
             .floor = 2.95 * 3.55,
             .thresholds = 0.76 * kInPartition,
             .ceiling = 2.95 * 3.55 * kSlope,
             .perimeter = 13},
         }) {
        SCOPED_TRACE(room.number);
        const Figures measured(roomNumbered(book.style, room.number));
        EXPECT_NEAR(measured.walls, room.walls, kTolerance);
        EXPECT_NEAR(measured.reveals, room.reveals, kTolerance);
        EXPECT_NEAR(measured.floor, room.floor, kTolerance);
        EXPECT_NEAR(measured.thresholds, room.thresholds, kTolerance);
        EXPECT_NEAR(measured.ceiling, room.ceiling, kTolerance);
        EXPECT_NEAR(measured.perimeter, room.perimeter, kTolerance);
    }

    // Looks at the first side surface of the room, so the room must have at least one.
    const auto wallFinishOf = [&](const char* number) {
        return materialsOf(*roomNumbered(book.style, number).mSideSurfaces.front().mTotal);
    };
    EXPECT_EQ(wallFinishOf("0.1"), "Gypsum plaster");
    EXPECT_EQ(wallFinishOf("1.4"), "Wall tiles");
}

TEST_F(ExampleHouse, PrintsTheSameFiguresWhereverItIsPlaced)
{
    const Plan house = Plan().set(readFile(EXAMPLES "/house.json").value());
    // Both reports go into one batch, which has to be committed before the files are read back.
    // Every run uses the same file names, so the text must be returned before the next placement
    // overwrites them.
    const auto printed = [&](const Placement& placement) {
        open(house, placement);
        const auto book = app::calculate(drawing());
        ReplacementBatch outputs;
        const CStringArray files = app::writeCsvReport(book.style, scratchPath("house.csv"), outputs).files;
        app::writeWorkbookReport(book.style, scratchPath("house.xlsx"), outputs);
        EXPECT_EQ(commitAll(outputs), ErrorStatus::ok);
        CString text;
        for (const CString& file : files)
            text += readFile(file).value();
        for (const test::SavedSheet& sheet : test::readWorkbook(scratchPath("house.xlsx")))
            for (const auto& row : sheet.table)
                text += join(row, ",") + "\n";
        return text;
    };
    const CString asDrawn = printed({});
    for (const Placement& placement : {
             Placement{"moved 1 km", 0, {1'000, 700, 0}},
             Placement{"moved 100 km", 0, {100'000, -80'000, 250}},
             Placement{"turned", 37},
             kPlacements[1],
         }) {
        SCOPED_TRACE(placement);
        // Comparing line by line names the row that differs. The check on the number of lines has
        // to stop the test, as the loop would otherwise read past the end of the shorter list.
        const CStringArray expected = split(asDrawn, '\n');
        const CStringArray lines = split(printed(placement), '\n');
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t line = 0; line < lines.size(); ++line)
            EXPECT_EQ(lines[line], expected[line]);
    }
}

} // namespace
