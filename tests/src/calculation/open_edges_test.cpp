/// Two rooms of 4 by 4 that meet without a wall between them: whatever stands at the edge that they share belongs to
/// the room in which it stands, and counts once over both.

#include "tests/src/calculation/calculation_test.hpp"

#include "model/styles/variables.hpp"

#include <fmt/core.h>

using namespace testing;

namespace {

constexpr double kTolerance = 1e-6;
constexpr double kWalls = 3 * 4 * Plan::kHeight;

/// The same rooms, with a partition from x = 4 to 4.2 in front of room 102.
Plan partitionedPlan()
{
    return Plan()
        .shell(8.2, 4)
        .wall("partition", "Inner", {4.1, -0.15}, {4.1, 4.15})
        .space("101", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {"south", "partition", "north", "west"})
        .space("102", {{4.2, 0}, {8.2, 0}, {8.2, 4}, {4.2, 4}}, {"south", "east", "north", "partition"});
}

/// Room 102, 2 by 2, drawn in a hole of room 101, 8 by 4, from x = 3 to 5 and y = 1 to 3, where no wall bounds it; or
/// in a notch of room 101's outline against the south wall, from y = 0 to 2.
Plan nextRoomIn(bool hole)
{
    if (hole)
        return Plan()
            .shell(8, 4)
            .space("101", {{0, 0}, {8, 0}, {8, 4}, {0, 4}})
            .change("room 101", R"({"holes": [[[3, 1], [5, 1], [5, 3], [3, 3]]]})")
            .space("102", {{3, 1}, {5, 1}, {5, 3}, {3, 3}});
    return Plan()
        .shell(8, 4)
        .space("101", {{0, 0}, {3, 0}, {3, 2}, {5, 2}, {5, 0}, {8, 0}, {8, 4}, {0, 4}})
        .space("102", {{3, 0}, {5, 0}, {5, 2}, {3, 2}});
}

/// A body modifier, a box "placed as a block is".
struct Box {
    std::string_view operation;
    Point3 at;
    Vector3 size;
};

/// The members that give an element its body modifiers, in this order.
std::string modifiers(std::initializer_list<Box> boxes)
{
    std::string list;
    for (const auto& [operation, at, size] : boxes)
        list += fmt::format(R"({}{{"operation": "{}", "at": [{}, {}, {}], "size": [{}, {}, {}]}})",
                            list.empty() ? "" : ", ", operation, at.x, at.y, at.z, size.x, size.y, size.z);
    return fmt::format(R"({{"modifiers": [{}]}})", list);
}

std::string modifier(std::string_view operation, Point3 at, Vector3 size)
{
    return modifiers({{operation, at, size}});
}

/// A plinth of 2 by 2 on the floor, 0.2 high, with its south-west corner at the point.
Box plinthFrom(Point2 corner)
{
    return {"add", {corner.x + 1, corner.y + 1, 0}, {2, 2, 0.2}};
}

/// A beam 0.2 wide and 0.3 deep with its top at that height, under the ceiling or hanging free below it, between the
/// points of its centre line.
std::string beam(Point2 from, Point2 to, double top = Plan::kHeight, std::string_view id = "beam")
{
    return Beam{.id = id}.between({from.x, from.y, top}, {to.x, to.y, top});
}

/// A column from corner to corner of its plan, of that height.
std::string column(std::string_view id, Point2 from, Point2 to, double height)
{
    return fmt::format(R"({{"id": "{}", "type": "column", "style": "Steel", "base": 0, "height": {},
                           "outline": [[{}, {}], [{}, {}], [{}, {}], [{}, {}]]}})",
                       id, height, from.x, from.y, to.x, from.y, to.x, to.y, from.x, to.y);
}

/// The rooms, room 101 running round a column 1.5 high in a notch at the edge, from y = 1.5 to 2.5 and 0.4 deep.
Plan withLowColumnInNotch()
{
    return openPlan()
        .add(column("column", {3.6, 1.5}, {4, 2.5}, 1.5))
        .change("room 101", R"({"outline": [[0, 0], [4, 0], [4, 1.5], [3.6, 1.5], [3.6, 2.5], [4, 2.5], [4, 4],
                                            [0, 4]]})");
}

/// The plan with a deck of concrete up to x = 4 and of timber beyond, the one or the other first in the file.
Plan withJointAtFour(Plan plan, bool concreteFirst)
{
    const char* concrete = R"({"id": "ceiling", "type": "slab", "style": "Deck", "top": 2.95,
                               "outline": [[-1, -1], [4, -1], [4, 5], [-1, 5]]})";
    const char* timber = R"({"id": "timber", "type": "slab", "style": "Roof", "top": 2.9,
                             "outline": [[4, -1], [10, -1], [10, 5], [4, 5]]})";
    return plan.remove("ceiling").add(concreteFirst ? concrete : timber).add(concreteFirst ? timber : concrete);
}

struct Areas {
    double walls, floor, ceiling;
};

class OpenEdges : public PlacedModuleTest {
protected:
    void calculate(const Plan& plan, bool separately, const CStringArray& warnings = {})
    {
        open(plan, GetParam());
        VyrRbkSettingsData settings;
        settings.mBodyModifierSubAreas = settings.mInterferenceSubAreas = separately;
        VyrDbVarsRoombook::get(OpenMode::write, true)->setSettingsData(settings);
        mBook = app::calculate();
        EXPECT_THAT(mBook.warnings, ElementsAreArray(warnings));
    }

    Areas areasOf(std::string_view number)
    {
        const Figures figures(roomNumbered(mBook.style, number), GetParam());
        return {figures.walls, figures.floor, figures.ceiling};
    }

    void expectAreas(const Areas& west, const Areas& east)
    {
        const Areas in101 = areasOf("101"), in102 = areasOf("102");
        for (const auto& [name, found, expected] :
             {std::tuple{"walls", in101.walls + in102.walls, west.walls + east.walls},
              {"floors", in101.floor + in102.floor, west.floor + east.floor},
              {"ceilings", in101.ceiling + in102.ceiling, west.ceiling + east.ceiling}})
            EXPECT_NEAR(found, expected, kTolerance) << name << " of both rooms";
        for (const auto& [number, found, expected] : {std::tuple{"101", in101, west}, {"102", in102, east}}) {
            EXPECT_NEAR(found.walls, expected.walls, kTolerance) << "walls of " << number;
            EXPECT_NEAR(found.floor, expected.floor, kTolerance) << "floor of " << number;
            EXPECT_NEAR(found.ceiling, expected.ceiling, kTolerance) << "ceiling of " << number;
        }
    }

    app::RoomBook mBook;
};

INSTANTIATE_TEST_SUITE_P(, OpenEdges, ValuesIn(kPlacements), PrintToStringParamName());

TEST_P(OpenEdges, APlinthCountsInTheRoomInWhichItStands)
{
    constexpr double kSide = 2 * 0.2, kHalfSide = kSide / 2;
    constexpr Areas kBare{kWalls, 16, 16};
    constexpr Areas kHalf{kWalls, 16 + kSide + 2 * kHalfSide, 16};
    // Against the south wall it hides what it covers of that.
    constexpr Areas kHalfAgainstWall{kWalls - kHalfSide, 16 + kSide + kHalfSide, 16};
    constexpr Areas kBareAgainstWall{kWalls - kSide, 16, 16};
    struct Case {
        Point2 corner;
        bool separately;
        Areas west, east;
    };
    for (const auto& [corner, separately, west, east] : {
             Case{{2, 1}, false, kBare, kBare},
             {{2, 1}, true, {kWalls, 16 + 4 * kSide, 16}, kBare},
             {{4, 1}, true, kBare, {kWalls, 16 + 4 * kSide, 16}},
             {{2, 0}, false, kBareAgainstWall, kBare},
             {{2, 0}, true, {kWalls - kSide, 16 + 3 * kSide, 16}, kBare},
             // Where it stands in both rooms, each has its own part and neither the line between them.
             {{3, 1}, false, kBare, kBare},
             {{3, 1}, true, kHalf, kHalf},
             {{3, 0}, false, {kWalls - kHalfSide, 16, 16}, {kWalls - kHalfSide, 16, 16}},
             {{3, 0}, true, kHalfAgainstWall, kHalfAgainstWall},
         }) {
        SCOPED_TRACE(fmt::format("from ({}, {}), separately: {}", corner.x, corner.y, separately));
        calculate(openPlan().change("floor", modifiers({plinthFrom(corner)})), separately);
        expectAreas(west, east);
    }
}

TEST_P(OpenEdges, APilasterCountsInTheRoomInWhichItStands)
{
    constexpr double kSide = 0.2 * Plan::kHeight, kFootprint = 0.4 * 0.2;
    constexpr Areas kBare{kWalls, 16, 16};
    struct Case {
        double from;
        bool separately;
        Areas west, east;
    };
    for (const auto& [from, separately, west, east] : {
             Case{3.6, true, {kWalls + 2 * kSide, 16 - kFootprint, 16 - kFootprint}, kBare},
             // Measured with its wall, its side at the edge is a side of that wall, which only the next room sees.
             {3.6, false, {kWalls + kSide, 16 - kFootprint, 16 - kFootprint}, {kWalls + kSide, 16, 16}},
             {4, true, kBare, {kWalls + 2 * kSide, 16 - kFootprint, 16 - kFootprint}},
             {3.8,
              true,
              {kWalls + kSide, 16 - kFootprint / 2, 16 - kFootprint / 2},
              {kWalls + kSide, 16 - kFootprint / 2, 16 - kFootprint / 2}},
             {3.8,
              false,
              {kWalls + kSide, 16 - kFootprint / 2, 16 - kFootprint / 2},
              {kWalls + kSide, 16 - kFootprint / 2, 16 - kFootprint / 2}},
         }) {
        SCOPED_TRACE(fmt::format("from x = {}, separately: {}", from, separately));
        calculate(openPlan().change("south", modifier("add", {from + 0.2, 0.1, 0}, {0.4, 0.2, 2.7})), separately);
        expectAreas(west, east);
    }
}

TEST_P(OpenEdges, ABeamCountsInTheRoomInWhichItStands)
{
    constexpr double kSide = 4 * 0.3, kUnderside = 4 * 0.2, kEnd = 0.2 * 0.3;
    constexpr Areas kBare{kWalls, 16, 16};
    // Its underside takes the place of what it covers; its ends are deducted from the walls that it bears into.
    constexpr Areas kWithBeam{kWalls - 2 * kEnd, 16, 16 - kUnderside + kUnderside + 2 * kSide};
    constexpr Areas kWithHalf{kWalls - kEnd, 16, 16 - kUnderside / 2 + kUnderside / 2 + kSide};
    using Case = std::tuple<double, Areas, Areas>;
    for (const auto& [from, west, east] :
         {Case{3.8, kWithBeam, kBare}, {4, kBare, kWithBeam}, {3.9, kWithHalf, kWithHalf}}) {
        SCOPED_TRACE(fmt::format("from x = {}", from));
        calculate(openPlan().add(beam({from + 0.1, -0.15}, {from + 0.1, 4.15})), true);
        expectAreas(west, east);
    }
}

TEST_P(OpenEdges, ABeamThatHangsFreeCountsAllRoundInTheRoomInWhichItStands)
{
    constexpr double kSide = 4 * 0.3, kUnderside = 4 * 0.2, kEnd = 0.2 * 0.3;
    constexpr Areas kBare{kWalls, 16, 16};
    // Below the slab it has a top as well as an underside; its ends are deducted from the walls that it bears into.
    constexpr Areas kWithBeam{kWalls - 2 * kEnd, 16, 16 + 2 * kUnderside + 2 * kSide};
    constexpr Areas kWithHalf{kWalls - kEnd, 16, 16 + kUnderside + kSide};
    using Case = std::tuple<double, Areas, Areas>;
    for (const auto& [from, west, east] :
         {Case{3.8, kWithBeam, kBare}, {4, kBare, kWithBeam}, {3.9, kWithHalf, kWithHalf}}) {
        SCOPED_TRACE(fmt::format("from x = {}", from));
        calculate(openPlan().add(beam({from + 0.1, -0.15}, {from + 0.1, 4.15}, 2.5)), true);
        expectAreas(west, east);
    }
}

TEST_P(OpenEdges, ABeamInTheNextRoomHidesWhereItTouchesABeamOfThisOne)
{
    constexpr double kSide = 4 * 0.3, kUnderside = 4 * 0.2, kEnd = 0.2 * 0.3;
    // A free beam 0.3 deep with its top at 2.5 shares 0.1 of its height with one under the ceiling.
    constexpr double kShared = 4 * 0.1;
    const auto wallToWall = [](double x, double top, std::string_view id) {
        return beam({x, -0.15}, {x, 4.15}, top, id);
    };
    struct Case {
        const char* name;
        std::string west, east;
        Areas in101, in102;
    };
    for (const auto& [name, west, east, in101, in102] : {
             Case{"side by side",
                  wallToWall(3.9, Plan::kHeight, "west beam"),
                  wallToWall(4.1, Plan::kHeight, "east beam"),
                  {kWalls - 2 * kEnd, 16, 16 + kSide},
                  {kWalls - 2 * kEnd, 16, 16 + kSide}},
             {"end to end",
              beam({-0.15, 2}, {4, 2}, Plan::kHeight, "west beam"),
              beam({4, 2}, {8.15, 2}, Plan::kHeight, "east beam"),
              {kWalls - kEnd, 16, 16 + 2 * kSide},
              {kWalls - kEnd, 16, 16 + 2 * kSide}},
             {"a free one beside",
              wallToWall(3.9, 2.5, "west beam"),
              wallToWall(4.1, Plan::kHeight, "east beam"),
              {kWalls - 2 * kEnd, 16, 16 + 2 * kUnderside + 2 * kSide - kShared},
              {kWalls - 2 * kEnd, 16, 16 + 2 * kSide - kShared}},
             {"a free one below",
              wallToWall(3.9, 2.3, "west beam"),
              wallToWall(4.1, Plan::kHeight, "east beam"),
              {kWalls - 2 * kEnd, 16, 16 + 2 * kUnderside + 2 * kSide},
              {kWalls - 2 * kEnd, 16, 16 + 2 * kSide}},
             // Only the half of the long one's side that the short one touches is hidden; the short one's end shows.
             {"a shorter one beyond",
              wallToWall(3.9, Plan::kHeight, "west beam"),
              beam({4.1, -0.15}, {4.1, 2}, Plan::kHeight, "east beam"),
              {kWalls - 2 * kEnd, 16, 16 + 2 * kSide - kSide / 2},
              {kWalls - kEnd, 16, 16 + kSide / 2 + kEnd}},
         }) {
        for (const bool eastFirst : {false, true}) {
            SCOPED_TRACE(fmt::format("{}{}", name, eastFirst ? ", room 102's first in the file" : ""));
            calculate(openPlan().add(eastFirst ? east + ", " + west : west + ", " + east), true);
            expectAreas(in101, in102);
        }
    }
}

TEST_P(OpenEdges, ABeamHidesWhereItTouchesAPilasterOfTheNextRoom)
{
    constexpr double kSide = 4 * 0.3, kEnd = 0.2 * 0.3, kPilasterSide = 0.2 * Plan::kHeight;
    // Over the pilaster's depth of 0.2, under the beam's 0.3.
    constexpr double kShared = 0.2 * 0.3, kFootprint = 0.4 * 0.2;
    calculate(openPlan()
                  .add(beam({3.9, -0.15}, {3.9, 4.15}))
                  .change("south", modifier("add", {4.2, 0.1, 0}, {0.4, 0.2, Plan::kHeight})),
              true);
    expectAreas({kWalls - 2 * kEnd, 16, 16 + 2 * kSide - kShared},
                {kWalls + 2 * kPilasterSide - kShared, 16 - kFootprint, 16 - kFootprint});
}

TEST_P(OpenEdges, APlinthInTheNextRoomHidesWhereItTouchesAPlinthOfThisOne)
{
    constexpr double kSide = 2 * 0.2;
    const Box west = plinthFrom({2, 1}), east = plinthFrom({4, 1});
    for (const bool separately : {false, true}) {
        const Areas expected = separately ? Areas{kWalls, 16 + 3 * kSide, 16} : Areas{kWalls, 16, 16};
        for (const bool eastFirst : {false, true}) {
            SCOPED_TRACE(fmt::format("separately: {}, room 102's first: {}", separately, eastFirst));
            calculate(openPlan().change("floor", eastFirst ? modifiers({east, west}) : modifiers({west, east})),
                      separately);
            expectAreas(expected, expected);
        }
    }
}

TEST_P(OpenEdges, AColumnOnAPlinthAtTheEdgeKeepsItsSidesAndItsDeductions)
{
    // The plinth, from x = 2 to 4, touches the edge; the column 0.4 square stands on it, and a hole of room 101's
    // outline that names nothing runs round it.
    constexpr double kSide = 2 * 0.2, kColumn = 0.4 * 0.4, kColumnSides = 4 * 0.4 * (Plan::kHeight - 0.2);
    const Plan plan = openPlan()
                          .change("floor", modifiers({plinthFrom({2, 1})}))
                          .add(R"({"id": "column", "type": "column", "style": "Steel", "base": 0, "height": 2.7,
                                   "outline": [[2.8, 1.8], [3.2, 1.8], [3.2, 2.2], [2.8, 2.2]]})")
                          .change("room 101", R"({"holes": [[[2.8, 1.8], [3.2, 1.8], [3.2, 2.2], [2.8, 2.2]]]})");
    for (const bool separately : {false, true}) {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("separately: {}, {}", separately, order));
            calculate(drawn, separately);
            expectAreas({kWalls + kColumnSides, 16 + (separately ? 4 * kSide : 0) - kColumn, 16 - kColumn},
                        {kWalls, 16, 16});
        }
    }
}

TEST_P(OpenEdges, EachPartOfABeamUnderTwoSlabsIsTheCeilingOfTheSlabAboveItInTheRoomInWhichItStands)
{
    constexpr double kSide = 4 * 0.3;
    // Room 101 wholly under the concrete, and room 102 beyond the partition under the timber.
    const Plan partitioned = partitionedPlan();
    const std::string astride = beam({4, -0.15}, {4, 4.15});
    const std::string across = beam({-0.15, 2}, {8.15, 2}, Plan::kHeight, "cross");
    // Where they cross, 3.9 to 4.1 along the one across both rooms, neither has a side.
    constexpr double kCrossed = 0.3 * 3.8 + 2 * 0.3 * 3.9;
    struct Case {
        const char* name;
        Plan plan;
        double west, east;
    };
    for (const auto& [name, plan, west, east] : {
             Case{"along both rooms", openPlan().add(beam({-0.15, 2}, {8.15, 2})), 16 + 2 * kSide, 16 + 2 * kSide},
             {"astride the edge", openPlan().add(astride), 16 + kSide, 16 + kSide},
             {"a quarter in 101", openPlan().add(beam({4.05, -0.15}, {4.05, 4.15})), 16 + kSide, 16 + kSide},
             {"astride and crossed", openPlan().add(astride).add(across), 16 + kCrossed, 16 + kCrossed},
             {"crossed and astride", openPlan().add(across).add(astride), 16 + kCrossed, 16 + kCrossed},
             {"through a partition", Plan(partitioned).add(beam({-0.15, 2}, {8.35, 2})), 16 + 2 * kSide,
              16 + 2 * kSide},
         }) {
        for (const bool concreteFirst : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, {} first", name, concreteFirst ? "concrete" : "timber"));
            calculate(withJointAtFour(plan, concreteFirst), true);
            EXPECT_THAT(ceilingsByMaterial(roomNumbered(mBook.style, "101"), GetParam()),
                        ElementsAre(Pair("Concrete", DoubleNear(west, kTolerance))));
            EXPECT_THAT(ceilingsByMaterial(roomNumbered(mBook.style, "102"), GetParam()),
                        ElementsAre(Pair("Timber", DoubleNear(east, kTolerance))));
        }
    }
}

TEST_P(OpenEdges, ABeamOnAPartitionLowerThanTheRoomsShowsItsSidesToTheRoomsBesideIt)
{
    // Rooms 102 and 103 east of room 101, either side of a partition from y = 1.9 to 2.1 that ends on the edge; the
    // beam lies on it or 0.1 above it, and runs on from room 101 or ends on the edge, where it shows room 101 its end.
    for (const auto& [from, west] : {std::pair{-0.15, 16 + 2 * 4 * 0.3}, {4.0, 16 + 0.2 * 0.3}}) {
        for (const double partition : {2.4, 2.3}) {
            const Plan plan = Plan()
                                  .shell(8, 4)
                                  .wall("partition", "Inner", {4, 2}, {8.15, 2}, 0, partition)
                                  .space("101", {{0, 0}, {4, 0}, {4, 4}, {0, 4}})
                                  .space("102", {{4, 0}, {8, 0}, {8, 1.9}, {4, 1.9}})
                                  .space("103", {{4, 2.1}, {8, 2.1}, {8, 4}, {4, 4}})
                                  .add(beam({from, 2}, {8.15, 2}));
            for (const auto& [drawn, order] : plan.inBothOrders()) {
                SCOPED_TRACE(fmt::format("from x = {}, the partition {} high, {}", from, partition, order));
                calculate(drawn, true);
                EXPECT_NEAR(areasOf("101").ceiling, west, kTolerance);
                for (const char* number : {"102", "103"}) {
                    EXPECT_NEAR(areasOf(number).walls, (4 + 1.9) * Plan::kHeight + 4 * partition, kTolerance) << number;
                    EXPECT_NEAR(areasOf(number).ceiling, 4 * 1.9 + 4 * 0.3, kTolerance) << number;
                }
            }
        }
    }
}

TEST_P(OpenEdges, ABeamOverTheEndOfALowPartitionShowsEachRoomTheHalfOnItsSide)
{
    // A partition 2.1 high, from x = 3.9 to 4.1, ends at y = 2 under a free beam 0.3 wide that rests on it, and the
    // rooms meet beyond its end on its middle line. Beams 0.1 wide and 0.2 deep cross both rooms at the top, 0.05
    // over the first, free or under the deck, the narrow one's north side at the partition's end, short of it or past
    // it, alone or with another touching it. Each room sees the wide beam's side, underside and top on its side of
    // the partition, and a narrow beam's underside and sides over its own floor; where a narrow beam's side faces the
    // air beyond the partition's end, up to the middle line: the 0.05 beyond the edge is the next room's.
    constexpr double kRest = 2.45, kDeep = 0.35, kNarrow = 0.1, kThin = 0.2, kFloor = 3.9 * 2 + 4 * 2;
    const std::string wide =
        Beam{.id = "wide", .width = 0.3, .depth = kDeep}.between({3.95, 0, kRest}, {3.95, 4, kRest});
    const auto narrow = [](double north, std::string_view id = "narrow") {
        return Beam{.id = id, .width = kNarrow, .depth = kThin}.alongX(north - kNarrow / 2, -0.15, 8.15);
    };
    const Plan partitioned = openPlan()
                                 .wall("partition", "Inner", {4, -0.15}, {4, 2}, 0, kRest - kDeep)
                                 .change("room 101", R"({"outline": [[0, 0], [3.9, 0], [3.9, 2], [4, 2], [4, 4],
                                                                     [0, 4]]})")
                                 .change("room 102", R"({"outline": [[4, 2], [4.1, 2], [4.1, 0], [8, 0], [8, 4],
                                                                     [4, 4]]})");
    const double wideWest = 4 * kDeep + 2 * (2 * 0.1 + 2 * 0.2), wideEast = 4 * kDeep + 2 * (2 * 0.1);
    struct Case {
        const char* name;
        std::string narrow;
        /// In each room, of the narrow beams: their undersides, which cover as much of the deck, and their sides.
        double undersides, sides;
    };
    for (const auto& [name, beams, undersides, sides] : {
             Case{"flush with the partition's end", narrow(2), 3.9 * kNarrow, 3.9 * kThin + 4 * kThin},
             {"short of the partition's end", narrow(1.95), 3.9 * kNarrow, 2 * 3.9 * kThin},
             {"past the partition's end", narrow(2.05), (3.9 + 4) * kNarrow / 2, (3.9 + 4) * kThin},
             {"with a beam touching its south side", narrow(2) + ", " + narrow(1.9, "second"), 2 * 3.9 * kNarrow,
              3.9 * kThin + 4 * kThin},
             {"with a beam touching its north side", narrow(2) + ", " + narrow(2.1, "second"), (3.9 + 4) * kNarrow,
              (3.9 + 4) * kThin},
         }) {
        for (const bool deck : {false, true}) {
            for (const bool narrowFirst : {false, true}) {
                Plan plan = Plan(partitioned).add(narrowFirst ? beams + ", " + wide : wide + ", " + beams);
                if (!deck)
                    plan.remove("ceiling");
                const double above = deck ? kFloor : undersides;
                for (const auto& [drawn, order] : plan.inBothOrders()) {
                    SCOPED_TRACE(fmt::format("{}, {}, {} first, {}", name, deck ? "under the deck" : "free",
                                             narrowFirst ? "narrow" : "wide", order));
                    calculate(drawn, true);
                    EXPECT_NEAR(areasOf("101").ceiling, wideWest + above + sides, kTolerance);
                    EXPECT_NEAR(areasOf("102").ceiling, wideEast + above + sides, kTolerance);
                }
            }
        }
    }
}

TEST_P(OpenEdges, APartOfABeamBeyondTheDeckHangsFreeInTheRoomInWhichItStands)
{
    // The deck covers room 101 alone, up to the edge or to room 102's face of a partition that the beam runs through.
    // Beyond the deck the beam is seen from below and from the sides, but not at its cut end.
    constexpr double kSide = 4 * 0.3, kUnderside = 4 * 0.2, kEnd = 0.2 * 0.3;
    const Plan partitioned = partitionedPlan();
    struct Case {
        const char* name;
        Plan plan;
        double deckEnd, beamEnd;
        double walls101, walls102;
    };
    for (const auto& [name, plan, deckEnd, beamEnd, walls101, walls102] : {
             Case{"at the edge", openPlan(), 4, 8.15, kWalls - kEnd, kWalls - kEnd},
             {"at a partition", partitioned, 4.2, 8.35, 4 * 4 * Plan::kHeight - 2 * kEnd,
              4 * 4 * Plan::kHeight - 2 * kEnd},
         }) {
        const Plan underTheDeck =
            Plan(plan)
                .change("ceiling",
                        fmt::format(R"({{"outline": [[-0.3, -0.3], [{0}, -0.3], [{0}, 4.3], [-0.3, 4.3]]}})", deckEnd))
                .add(beam({-0.15, 2}, {beamEnd, 2}));
        for (const auto& [drawn, order] : underTheDeck.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            open(drawn, GetParam());
            mBook = app::calculate();
            EXPECT_THAT(ceilingsByMaterial(roomNumbered(mBook.style, "101"), GetParam()),
                        ElementsAre(Pair("Concrete", DoubleNear(16 + 2 * kSide, kTolerance))));
            EXPECT_THAT(ceilingsByMaterial(roomNumbered(mBook.style, "102"), GetParam()),
                        ElementsAre(Pair("Steel", DoubleNear(kUnderside + 2 * kSide, kTolerance))));
            EXPECT_NEAR(areasOf("101").walls, walls101, kTolerance);
            EXPECT_NEAR(areasOf("102").walls, walls102, kTolerance);
        }
    }
}

TEST_P(OpenEdges, AColumnLowerThanTheRoomsLeavesTheCeilingWholeOverItInTheRoomsThatRunRoundIt)
{
    // It is 1 long along the edge; the outlines run round it without naming it, as does that of one room over both.
    using Case = std::pair<double, double>;
    for (const auto& [from, to] : {Case{4, 4.4}, {3.8, 4.4}}) {
        for (const double height : {1.5, Plan::kHeight}) {
            const auto notched = [](double x) {
                return fmt::format(R"({{"outline": [[4, 0], [4, 1], [{0}, 1], [{0}, 2], [4, 2], [4, 4], [{1}, 4],
                                                    [{1}, 0]]}})",
                                   x, x < 4 ? 0 : 8);
            };
            Plan plan = openPlan()
                            .change("room 102", notched(to))
                            .add(fmt::format(R"({{"id": "column", "type": "column", "style": "Steel", "base": 0,
                                                 "height": {}, "outline": [[{}, 1], [{}, 1], [{}, 2], [{}, 2]]}})",
                                             height, from, to, to, from));
            if (from < 4)
                plan.change("room 101", notched(from));
            for (const auto& [drawn, order] : plan.inBothOrders()) {
                SCOPED_TRACE(fmt::format("from x = {} to {}, {} high, {}", from, to, height, order));
                calculate(Plan(drawn)
                              .remove("room 102")
                              .change("room 101", fmt::format(R"({{"outline": [[0, 0], [8, 0], [8, 4], [0, 4]],
                                        "holes": [[[{0}, 1], [{1}, 1], [{1}, 2], [{0}, 2]]]}})",
                                                              from, to)),
                          true);
                const Figures whole(roomNumbered(mBook.style, "101"), GetParam());
                calculate(drawn, true);

                const bool isLow = height < Plan::kHeight;
                const double west = 4 - from, east = to - 4, top = isLow ? west + east : 0;
                EXPECT_NEAR(whole.walls, 2 * kWalls + 2 * (west + east + 1) * height + top, kTolerance);
                const Areas in101 = areasOf("101"), in102 = areasOf("102");
                EXPECT_NEAR(in101.walls + in102.walls, whole.walls, kTolerance);
                EXPECT_NEAR(in101.floor, 16 - west, kTolerance);
                EXPECT_NEAR(in102.floor, 16 - east, kTolerance);
                EXPECT_NEAR(in101.ceiling, isLow ? 16 : 16 - west, kTolerance);
                EXPECT_NEAR(in102.ceiling, isLow ? 16 : 16 - east, kTolerance);
                EXPECT_NEAR(in101.ceiling + in102.ceiling, whole.ceiling, kTolerance);
            }
        }
    }
}

TEST_P(OpenEdges, ColumnsThatTouchAtTheEdgeCountOnceOverBothRooms)
{
    // Each stands in a notch of the outlines, against a wall or the edge; what one shows above a lower one, and the
    // room above a low one, count once over both rooms, whichever room each column stands in. The figures are those of
    // the walls and the columns' sides and tops, less the walls behind the columns.
    struct Case {
        std::string_view name;
        std::string columns, west, east, whole;
        double walls, ceiling;
    };
    const std::string againstTheSouthWall = column("east column", {4, 0}, {4.3, 0.6}, 1.2);
    const char* besideIt = "[0, 0], [4, 0], [4, 0.1], [3.45, 0.1], [3.45, 0.35], [4, 0.35]";
    const char* roundIt = "[4, 0.6], [4.3, 0.6], [4.3, 0], [8, 0], [8, 4]";
    // Where it leaves the edge, the outline of room 102 names the column astride, which touches the lower one there.
    const char* roundTheOneAstride = R"({"at": [4, 0.4], "by": "astride"}, )"
                                     "[4.3, 0.4], [4.3, 0], [8, 0], [8, 4]";
    const char* besideTheOneAstride = "[0, 0], [3.95, 0], [3.95, 0.4], [3.4, 0.4], [3.4, 0.75], [4, 0.75]";
    const char* besideTheFullOne = "[3.9, 3.6], [3.9, 3.9], [3.45, 3.9], [3.45, 4], [0, 4]";
    const auto outline = [](std::string_view points) { return fmt::format(R"({{"outline": [{}]}})", points); };
    for (const auto& [name, columns, west, east, whole, walls, ceiling] : {
             Case{"a higher one against a low one beyond the edge",
                  column("west column", {3.45, 0.1}, {4, 0.35}, 1.4) + ", " + againstTheSouthWall,
                  fmt::format("{}, [4, 4], [0, 4]", besideIt), fmt::format("{}, [4, 4]", roundIt),
                  fmt::format("{}, {}, [0, 4]", besideIt, roundIt),
                  2 * kWalls + (0.35 + 0.3 + 0.6 - 0.3) * 1.2 + 0.18 + (0.25 + 2 * 0.55) * 1.4 + 0.25 * 0.2 + 0.1375,
                  32},
             {"a full one against a low one beyond the edge",
              column("west column", {3.45, 0.1}, {4, 0.35}, Plan::kHeight) + ", " + againstTheSouthWall,
              fmt::format("{}, [4, 4], [0, 4]", besideIt), fmt::format("{}, [4, 4]", roundIt),
              fmt::format("{}, {}, [0, 4]", besideIt, roundIt),
              2 * kWalls + (0.35 + 0.3 + 0.6 - 0.3) * 1.2 + 0.18 + (0.25 + 2 * 0.55) * Plan::kHeight + 0.25 * 1.5,
              32 - 0.1375},
             {"a lower one against a low one astride the edge",
              column("astride", {3.95, 0}, {4.3, 0.4}, 1.8) + ", " + column("west column", {3.4, 0.4}, {4, 0.75}, 1.4),
              fmt::format("{}, [4, 4], [0, 4]", besideTheOneAstride), fmt::format("{}, [4, 4]", roundTheOneAstride),
              fmt::format("{}, {}, [0, 4]", besideTheOneAstride, roundTheOneAstride),
              2 * kWalls + (0.4 + 0.35 + 0.4 - 0.35) * 1.8 + 0.14 + (0.35 + 0.6 + 0.35 + 0.6 - 2 * 0.05) * 1.4 + 0.21,
              32},
             {"a low one against a full one astride the edge",
              column("astride", {3.9, 3.6}, {4.35, 4}, Plan::kHeight) + ", " +
                  column("west column", {3.45, 3.9}, {3.9, 4.1}, 1.1),
              fmt::format("[0, 0], [4, 0], [4, 3.6], {}", besideTheFullOne),
              "[4, 0], [8, 0], [8, 4], [4.35, 4], [4.35, 3.6], [4, 3.6]",
              fmt::format("[0, 0], [8, 0], [8, 4], [4.35, 4], [4.35, 3.6], {}", besideTheFullOne),
              2 * kWalls + (0.4 + 0.45 + 0.4 - 0.45) * Plan::kHeight + (0.45 + 0.1 - 0.1 - 0.45) * 1.1 + 0.045,
              32 - 0.18},
         }) {
        const Plan parted = openPlan().change("room 101", outline(west)).change("room 102", outline(east)).add(columns);
        for (const auto& [drawn, order] : parted.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            calculate(Plan(drawn).remove("room 102").change("room 101", outline(whole)), true);
            const Figures inOne(roomNumbered(mBook.style, "101"), GetParam());
            EXPECT_NEAR(inOne.walls, walls, kTolerance);
            EXPECT_NEAR(inOne.ceiling, ceiling, kTolerance);
            calculate(drawn, true);
            const Figures in101(roomNumbered(mBook.style, "101"), GetParam());
            const Figures in102(roomNumbered(mBook.style, "102"), GetParam());
            EXPECT_NEAR(in101.walls + in102.walls, walls, kTolerance);
            EXPECT_NEAR(in101.floor + in102.floor, inOne.floor, kTolerance);
            EXPECT_NEAR(in101.ceiling + in102.ceiling, ceiling, kTolerance);
        }
    }
}

TEST_P(OpenEdges, AWallOfTheNextRoomShowsTheRoomWhatRisesAboveALowColumnThatItEndsAgainst)
{
    // Room 101 runs round a column 1.5 high in a notch at the edge; a stub wall of room 102 ends on the edge against
    // it, with a window, a door or neither. Above the column the stub's end faces room 101.
    const Plan plan = withLowColumnInNotch();
    const Plan stub = Plan(plan).wall("stub", "Inner", {4, 2}, {5, 2}).change("room 102", R"({"outline": [[4, 0],
        [8, 0], [8, 4], [4, 4], [4, 2.1], [5, 2.1], [5, 1.9], [4, 1.9]]})");
    const auto withoutIt = plan.inBothOrders();
    for (const auto& [name, withStub] :
         {std::pair{"a stub", stub},
          {"a stub with a window", Plan(stub).insert("window", "window", "stub", 0.5, 0.5, 1, 1)},
          {"a stub with a door", Plan(stub).insert("door", "door", "stub", 0.5, 0.6, 2)}}) {
        const auto withIt = withStub.inBothOrders();
        for (std::size_t order = 0; order < withIt.size(); ++order) {
            SCOPED_TRACE(fmt::format("{}, {}", name, withIt[order].order));
            calculate(withoutIt[order].plan, true);
            const Figures without(roomNumbered(mBook.style, "101"), GetParam());
            calculate(withIt[order].plan, true);
            const Figures with(roomNumbered(mBook.style, "101"), GetParam());
            // The walls, the column's sides and its top, and the end above it.
            EXPECT_NEAR(without.walls, kWalls + (0.4 + 1 + 0.4) * 1.5 + 0.4 * 1, kTolerance);
            EXPECT_NEAR(with.walls, without.walls + 0.2 * (Plan::kHeight - 1.5), kTolerance);
            EXPECT_NEAR(with.reveals, without.reveals, kTolerance);
            EXPECT_NEAR(with.thresholds, without.thresholds, kTolerance);
            EXPECT_NEAR(with.ceiling, without.ceiling, kTolerance);
            EXPECT_NEAR(with.floor, without.floor, kTolerance);
        }
    }
}

TEST_P(OpenEdges, ABeamOverALowColumnOfTheNextRoomStaysOutOfARoomRoundIt)
{
    // Room 101 is an L round room 102, whose outline runs round a column 1.5 high without naming it; a free beam hangs
    // over the column, within room 101's extents but wholly in room 102.
    const Plan plan = Plan()
                          .shell(8, 4)
                          .space("101", {{0, 0}, {8, 0}, {8, 2}, {4, 2}, {4, 4}, {0, 4}})
                          .space("102", {{4, 2}, {8, 2}, {8, 4}, {4, 4}})
                          .change("room 102", R"({"holes": [[[6, 3], [6.5, 3], [6.5, 3.5], [6, 3.5]]]})")
                          .add(R"({"id": "column", "type": "column", "style": "Steel", "base": 0, "height": 1.5,
                                   "outline": [[6, 3], [6.5, 3], [6.5, 3.5], [6, 3.5]]})");
    calculate(plan, true);
    const Areas without = areasOf("101");
    for (const auto& [drawn, order] : Plan(plan).add(beam({5, 3.25}, {7.5, 3.25}, 2.5)).inBothOrders()) {
        SCOPED_TRACE(order);
        calculate(drawn, true);
        const Areas in101 = areasOf("101");
        EXPECT_NEAR(in101.walls, without.walls, kTolerance);
        EXPECT_NEAR(in101.floor, without.floor, kTolerance);
        EXPECT_NEAR(in101.ceiling, without.ceiling, kTolerance);
        // The beam all round, ends included: 2.5 long, 0.2 wide, 0.3 deep.
        EXPECT_NEAR(areasOf("102").ceiling, 4 * 2 + 2 * 2.5 * 0.2 + 2 * 2.5 * 0.3 + 2 * 0.2 * 0.3, kTolerance);
    }
}

TEST_P(OpenEdges, ABeamOfTheNextRoomOverALowColumnAtTheEdgeStaysOutOfThisRoom)
{
    // Room 102 runs round a column 1.3 high in a notch at the edge; the beam runs along the edge over it, in room 102.
    const Plan plan = openPlan()
                          .add(column("column", {4, 1.5}, {4.2, 2.5}, 1.3))
                          .change("room 102", R"({"outline": [[4, 0], [8, 0], [8, 4], [4, 4], [4, 2.5], [4.2, 2.5],
                                                             [4.2, 1.5], [4, 1.5]]})");
    for (const auto& [drawn, order] : Plan(plan).add(beam({4.1, -0.15}, {4.1, 4.15})).inBothOrders()) {
        SCOPED_TRACE(order);
        calculate(Plan(drawn).remove("beam"), true);
        const Areas without = areasOf("101"), without102 = areasOf("102");
        calculate(drawn, true);
        const Areas in101 = areasOf("101"), in102 = areasOf("102");
        EXPECT_NEAR(in101.walls, without.walls, kTolerance);
        EXPECT_NEAR(in101.ceiling, without.ceiling, kTolerance);
        // Room 102 has the beam's sides, the one on the edge too, and loses the walls behind its ends.
        EXPECT_NEAR(in102.ceiling, without102.ceiling + 2 * 4 * 0.3, kTolerance);
        EXPECT_NEAR(in102.walls, without102.walls - 2 * 0.2 * 0.3, kTolerance);
    }
}

TEST_P(OpenEdges, AFreeBeamOverALowColumnInTheNotchOfARoomInAHoleCountsThereOnce)
{
    // Room 102, from x = 3 to 5 and y = 1 to 3, is drawn in a hole of room 101, 8 by 4; its outline runs round a column
    // 1.5 high in a notch of its west edge, from y = 1.8 to 2.2. A free beam along y, its top at 2.5, runs along that
    // edge, astride it or over the column. Above the column its faces are room 102's, which goes on over it: room 101
    // sees the column's face on the edge, but nothing above it. Over both rooms the figures are those of one room round
    // the column.
    constexpr double kAllRound = 2 * (0.2 + 0.3), kEnd = 0.2 * 0.3;
    const std::string low = column("column", {3, 1.8}, {3.4, 2.2}, 1.5);
    const Plan whole =
        Plan().shell(8, 4).space("101", {{0, 0}, {8, 0}, {8, 4}, {0, 4}}).change("room 101", R"({"holes": [[[3, 1.8],
            [3.4, 1.8], [3.4, 2.2], [3, 2.2]]]})");
    const auto split = [](const CStringArray& notchedBy) {
        return Plan()
            .shell(8, 4)
            .space("101", {{0, 0}, {8, 0}, {8, 4}, {0, 4}})
            .change("room 101", R"({"holes": [[[3, 1], [5, 1], [5, 3], [3, 3]]]})")
            .space("102", {{3, 1}, {5, 1}, {5, 3}, {3, 3}, {3, 2.2}, {3.4, 2.2}, {3.4, 1.8}, {3, 1.8}}, notchedBy);
    };
    struct Case {
        const char* name;
        double x, to;
        double beamIn101, beamIn102;
    };
    for (const auto& [name, x, to, beamIn101, beamIn102] : {
             Case{"along the edge", 2.9, 4.15, kAllRound * 4, 0},
             {"astride the edge", 3, 4.15, kAllRound * 2 + kAllRound / 2 * 2, kAllRound / 2 * 2},
             {"over the column", 3.1, 4.15, kAllRound * 2, kAllRound * 2},
             {"ending over the column", 3.1, 2, kAllRound * 1, kAllRound * 1 + kEnd},
         }) {
        const std::string over = beam({x, -0.15}, {x, to}, 2.5);
        calculate(Plan(whole).add(low).add(over), true);
        const Areas inOne = areasOf("101");
        EXPECT_NEAR(inOne.ceiling, 32 + beamIn101 + beamIn102, kTolerance) << name;
        for (const auto& [notchedBy, naming] :
             {std::pair{CStringArray{}, "naming nothing"},
              {CStringArray{"", "", "", "", "column", "column", "column", ""}, "naming the column"}}) {
            for (const auto& [drawn, order] : split(notchedBy).add(low).add(over).inBothOrders()) {
                SCOPED_TRACE(fmt::format("{}, the notch {}, {}", name, naming, order));
                calculate(drawn, true);
                const Areas in101 = areasOf("101"), in102 = areasOf("102");
                EXPECT_NEAR(in101.ceiling, 28 + beamIn101, kTolerance);
                EXPECT_NEAR(in102.ceiling, 4 + beamIn102, kTolerance);
                EXPECT_NEAR(in101.walls + in102.walls, inOne.walls, kTolerance);
                EXPECT_NEAR(in101.floor + in102.floor, inOne.floor, kTolerance);
            }
        }
    }
}

TEST_P(OpenEdges, ABeamThatEndsOnTheEdgeOverALowColumnOfTheNextRoomShowsItsEndThere)
{
    // Room 101 runs round a column 1.5 high in a notch at the edge; the beam of room 102 runs from the edge over the
    // column into the east wall. Above the column room 101 goes on, and the beam's end faces it.
    const Plan plan = withLowColumnInNotch().add(beam({4, 2}, {8.15, 2}));
    for (const auto& [drawn, order] : plan.inBothOrders()) {
        SCOPED_TRACE(order);
        calculate(drawn, true);
        // Of the beam 4 long in the room: its sides, and its end 0.2 wide and 0.3 deep, once over both rooms.
        EXPECT_NEAR(areasOf("102").ceiling, 16 + 2 * 4 * 0.3 + 0.2 * 0.3, kTolerance);
        EXPECT_NEAR(areasOf("101").ceiling, 16, kTolerance);
    }
}

TEST_P(OpenEdges, WhatCoversARoomInAHoleOrANotchIsThatRoomsWithItsSidesAtItsEdge)
{
    // A plinth or a drop panel 0.2 high covers all of room 102, or the plinth runs on from the hole to the south wall,
    // or it covers room 102 and runs on into room 101 all round. Its top and its sides on room 102's edge are room
    // 102's, the rest room 101's: neither room's outline grows over the other.
    const Plan inHole = nextRoomIn(true), inNotch = nextRoomIn(false);
    constexpr double kHigh = 0.2;
    struct Case {
        const char* name;
        Plan plan;
        Areas in101, in102;
        CStringArray warnings;
    };
    const CStringArray noWall{R"(room 102 "Room 102" has no wall surface)"};
    for (const auto& [name, plan, in101, in102, warnings] : {
             Case{"a plinth in the hole",
                  Plan(inHole).change("floor", modifier("add", {4, 2, 0}, {2, 2, kHigh})),
                  {kWalls * 2, 28, 28},
                  {0, 4 + 8 * kHigh, 4},
                  noWall},
             {"a drop panel in the hole",
              Plan(inHole).change("ceiling", modifier("add", {4, 2, Plan::kHeight - kHigh}, {2, 2, kHigh})),
              {kWalls * 2, 28, 28},
              {0, 4, 4 + 8 * kHigh},
              noWall},
             {"a plinth from the hole to the south wall",
              Plan(inHole).change("floor", modifier("add", {4, 1.5, 0}, {2, 3, kHigh})),
              {kWalls * 2 - 2 * kHigh, 28 + 2 * kHigh, 28},
              {0, 4 + 6 * kHigh, 4},
              noWall},
             {"a plinth in the notch",
              Plan(inNotch).change("floor", modifier("add", {4, 1, 0}, {2, 2, kHigh})),
              {kWalls * 2 - 2 * Plan::kHeight, 28, 28},
              {2 * Plan::kHeight - 2 * kHigh, 4 + 6 * kHigh, 4}},
             {"a plinth over the hole and round it",
              Plan(inHole).change("floor", modifier("add", {4, 1.75, 0}, {3, 3.5, kHigh})),
              {kWalls * 2 - 3 * kHigh, 28 + (3 + 2 * 3.5) * kHigh, 28},
              {0, 4, 4},
              noWall},
             {"a plinth over the notch and round it",
              Plan(inNotch).change("floor", modifier("add", {4, 1.25, 0}, {3, 2.5, kHigh})),
              {kWalls * 2 - 2 * Plan::kHeight - kHigh, 28 + (3 + 2 * 2.5) * kHigh, 28},
              {2 * Plan::kHeight - 2 * kHigh, 4, 4}},
         }) {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            calculate(drawn, true, warnings);
            expectAreas(in101, in102);
        }
    }
}

TEST_P(OpenEdges, NothingThatStandsAwayFromTheNextRoomChangesItsFigures)
{
    // Across room 101, flush with the edge; beyond 2 m and beyond twice a wall's depth from room 102.
    const Plan plan = openPlan().change("ceiling", modifier("add", {2.5, 2, 2.5}, {3, 4.3, 0.2}));
    for (const auto& [name, far] : {
             std::pair{"a hole in the floor",
                       Plan(plan).change("floor", R"({"holes": [[[1.2, 1.5], [1.8, 1.5], [1.8, 2.5], [1.2, 2.5]]]})")},
             {"a window", Plan(plan).insert("window", "window", "south", 1.75, 0.8, 1.2, 0.9)},
             {"a wall upstairs", Plan(plan).wall("upstairs", "Outer", {2, -0.15}, {2, 4.15}, 2.95)},
         }) {
        SCOPED_TRACE(name);
        calculate(Plan(far).remove("room 102"), true);
        const Areas alone = areasOf("101");
        calculate(far, true);
        expectAreas(alone, {kWalls, 16, 16});
    }
}

TEST_P(OpenEdges, TwoRoomsWithoutAWallBetweenThemAddUpToOneOverBoth)
{
    const auto modified = [](std::string_view host, std::string_view operation, Point3 at, Vector3 size) {
        return openPlan().change(host, modifier(operation, at, size));
    };
    for (const auto& [name, plan] : {
             std::pair{"a plinth in the corner", modified("floor", "add", {3.5, 0.5, 0}, {1, 1, 0.2})},
             {"a drop panel", modified("ceiling", "add", {3, 2, 2.5}, {2, 2, 0.2})},
             {"a coffer in both", modified("ceiling", "subtract", {4, 2, 2.7}, {2, 2, 0.1})},
             {"a niche in both", modified("south", "subtract", {4, -0.05, 1}, {1, 0.1, 0.5})},
             {"a beam that ends at the edge", openPlan().add(beam({-0.15, 2}, {4, 2}))},
             {"a beam across both", openPlan().add(beam({-0.15, 2}, {8.15, 2}))},
             {"a free beam that ends at the edge", openPlan().add(beam({-0.15, 2}, {4, 2}, 2.5))},
             {"two beams side by side at the edge",
              openPlan().add(beam({3.9, -0.15}, {3.9, 4.15}) + ", " +
                             beam({4.1, -0.15}, {4.1, 2}, Plan::kHeight, "east beam"))},
             {"two beams end to end at the edge",
              openPlan().add(beam({-0.15, 2}, {4, 2}) + ", " + beam({4, 2}, {8.15, 2}, 2.5, "east beam"))},
             {"a window in both", openPlan().insert("window", "window", "south", 4.15, 1, 1.2, 0.9)},
             {"a door in both", openPlan().insert("door", "door", "south", 4.15, 0.9, 2.1)},
         }) {
        SCOPED_TRACE(name);
        calculate(Plan(plan).remove("room 102").change("room 101", R"({"outline": [[0, 0], [8, 0], [8, 4], [0, 4]]})"),
                  true);
        const Figures whole(roomNumbered(mBook.style, "101"), GetParam());
        calculate(plan, true);
        const Figures west(roomNumbered(mBook.style, "101"), GetParam());
        const Figures east(roomNumbered(mBook.style, "102"), GetParam());
        EXPECT_NEAR(west.walls + east.walls, whole.walls, kTolerance);
        EXPECT_NEAR(west.reveals + east.reveals, whole.reveals, kTolerance);
        EXPECT_NEAR(west.floor + east.floor, whole.floor, kTolerance);
        EXPECT_NEAR(west.thresholds + east.thresholds, whole.thresholds, kTolerance);
        EXPECT_NEAR(west.ceiling + east.ceiling, whole.ceiling, kTolerance);
    }
}

} // namespace
