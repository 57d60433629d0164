/// What each kind of building element does to the figures of a room 5 by 4 and 2.7 high, worked out by hand.

#include "tests/src/calculation/calculation_test.hpp"

#include "family/elements/wall.hpp"
#include "model/styles/variables.hpp"
#include "tests/support/renovation.hpp"

#include <fmt/core.h>

using namespace testing;

namespace {

// The expected figures are sums and products of decimal fractions that a double cannot hold
// exactly, so they are compared within a millionth. That is far below 0.2 * 0.05 = 0.01, the
// smallest patch that a test here has to tell apart.
constexpr double kTolerance = 1e-6;
constexpr double kHeight = Plan::kHeight;
// The outline is 2 * (5 + 4) = 18 long, which gives 18 * 2.7 = 48.6 before anything is added or
// deducted.
constexpr double kWalls = 18 * kHeight;
/// From the face of an outer wall up to the frame of a door or window.
constexpr double kRevealDepth = (0.3 - 0.08) / 2;

/// In the south-east corner; from inside it is 1 and 1.5 wide.
constexpr const char* kCornerWindow = R"({"id": "window", "type": "cornerWindow", "style": "Window", "wall": "south",
    "secondWall": "east", "width": 1.15, "secondWidth": 1.65, "height": 1.2, "sill": 0.6})";
/// Two jambs, and a sill and a head that run round the corner.
constexpr double kCornerReveals = (2 * 1.2 + 2 * (1 + 1.5 + kRevealDepth)) * kRevealDepth;

// With the south-west corner first and the north-east one second, the outline runs anticlockwise.
// Without a height the column reaches the ceiling.
std::string column(Point2 from, Point2 to, double height = kHeight)
{
    // The doubled braces come out as the single ones of the JSON, because fmt takes a single brace
    // for a placeholder.
    return fmt::format(R"({{"id": "column", "type": "column", "style": "Steel", "base": 0, "height": {4},
                           "outline": [[{0}, {1}], [{2}, {1}], [{2}, {3}], [{0}, {3}]]}})",
                       from.x, from.y, to.x, to.y, height);
}

/// The column is 0.4 square.
Plan withFreeColumn()
{
    // The hole repeats the four corners of the column by hand, so a change to the column has to be
    // made in both places. Each edge names the column as the element behind it.
    return Plan().room().add(column({2, 2}, {2.4, 2.4})).change("room 101", R"({"holes": [[
        {"at": [2, 2], "by": "column"}, {"at": [2.4, 2], "by": "column"},
        {"at": [2.4, 2.4], "by": "column"}, {"at": [2, 2.4], "by": "column"}]]})");
}

constexpr double kPlinth = 0.2, kColumnSide = 0.4, kColumnFootprint = kColumnSide * kColumnSide;

/// Plinths 2 by 2 on the floor, centred on the points, and a column 0.4 square from the corner, of the height, in a
/// hole of the outline whose edges name it or nothing.
Plan withColumnAmongPlinths(const std::vector<Point2>& plinths, Point2 from, double height, bool named)
{
    std::string modifiers, hole;
    for (const Point2 centre : plinths)
        modifiers += fmt::format(R"({}{{"operation": "add", "at": [{}, {}, 0], "size": [2, 2, {}]}})",
                                 modifiers.empty() ? "" : ", ", centre.x, centre.y, kPlinth);
    const Point2 to{from.x + kColumnSide, from.y + kColumnSide};
    // The corners go round in the same order as in column(), so the hole and the column's outline
    // coincide edge by edge.
    for (const Point2 corner : {from, Point2{to.x, from.y}, to, Point2{from.x, to.y}}) {
        const std::string at = fmt::format("[{}, {}]", corner.x, corner.y);
        // An edge that names its element is written as an object with "at" and "by", one that
        // names nothing as a bare pair of coordinates.
        hole += (hole.empty() ? "" : ", ") + (named ? R"({"at": )" + at + R"(, "by": "column"})" : at);
    }
    return Plan()
        .room()
        .change("floor", fmt::format(R"({{"modifiers": [{}]}})", modifiers))
        .add(column(from, to, height))
        .change("room 101", fmt::format(R"({{"holes": [[{}]]}})", hole));
}

/// A kerb 0.5 wide and 0.2 high round the inside of the rectangle, as the solid of a modifier.
std::string kerb(Point2 from, Point2 to)
{
    // Both rings start in the south-west and run the same way, so side i of the inner one lies
    // beside side i of the outer one. The rectangle has to be more than 1 long each way, or the
    // inner ring collapses; one 2 square leaves an opening 1 square.
    const std::array<Point2, 4> outer{from, Point2{to.x, from.y}, to, Point2{from.x, to.y}};
    const std::array<Point2, 4> inner{Point2{from.x + 0.5, from.y + 0.5}, Point2{to.x - 0.5, from.y + 0.5},
                                      Point2{to.x - 0.5, to.y - 0.5}, Point2{from.x + 0.5, to.y - 0.5}};
    std::string faces;
    const auto face = [&](std::initializer_list<std::pair<Point2, double>> corners) {
        std::string points;
        for (const auto& [corner, z] : corners)
            points += fmt::format("{}[{}, {}, {}]", points.empty() ? "" : ", ", corner.x, corner.y, z);
        faces += (faces.empty() ? "[" : ", [") + points + "]";
    };
    // Each side contributes a top, an underside, an outer and an inner face, 16 in all. The
    // corners of each face run anticlockwise seen from outside the solid, which turns the normals
    // outwards. That is why the underside begins with the inner ring and the inner face goes from
    // j back to i.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t j = (i + 1) % 4;
        face({{outer[i], kPlinth}, {outer[j], kPlinth}, {inner[j], kPlinth}, {inner[i], kPlinth}});
        face({{inner[i], 0}, {inner[j], 0}, {outer[j], 0}, {outer[i], 0}});
        face({{outer[i], 0}, {outer[j], 0}, {outer[j], kPlinth}, {outer[i], kPlinth}});
        face({{inner[j], 0}, {inner[i], 0}, {inner[i], kPlinth}, {inner[j], kPlinth}});
    }
    return fmt::format(R"({{"modifiers": [{{"operation": "add", "faces": [{}]}}]}})", faces);
}

/// A free-form space whose ceiling rises from 2 in the south to 2.6 in the north.
Plan leanTo()
{
    // The roof slab takes the place of the flat ceiling. The six faces share their corners and
    // close the space, and the heights 2 and 2.6 recur in the slab and in five of the faces, so
    // they can only be changed together.
    return Plan().shell().remove("ceiling").add(R"(
        {"id": "roof", "type": "roofSlab", "style": "Roof", "underside": [[0,0,2], [5,0,2], [5,4,2.6], [0,4,2.6]]},
        {"id": "room 101", "type": "space", "number": "101", "name": "Lean-to", "faces": [
            {"by": "floor", "points": [[0,0,0], [5,0,0], [5,4,0], [0,4,0]]},
            {"by": "roof", "points": [[0,0,2], [5,0,2], [5,4,2.6], [0,4,2.6]]},
            {"by": "south", "points": [[0,0,0], [5,0,0], [5,0,2], [0,0,2]]},
            {"by": "east", "points": [[5,0,0], [5,4,0], [5,4,2.6], [5,0,2]]},
            {"by": "north", "points": [[0,4,0], [5,4,0], [5,4,2.6], [0,4,2.6]]},
            {"by": "west", "points": [[0,0,0], [0,4,0], [0,4,2.6], [0,0,2]]}]})");
}
// The south side is 5 * 2 = 10, the north side 5 * 2.6 = 13, and the two sloping ones 4 * 2.3 =
// 9.2 each. Together that is 41.4, the perimeter times the mean height.
constexpr double kLeanToWalls = 18 * 2.3;
const double kLeanToCeiling = 5 * std::hypot(4, 0.6);

/// A hall 5.65 high, with a deck 0.25 thick along its west wall.
Plan withGallery(double width)
{
    // The walls are raised together with the ceiling, whose underside comes to lie at 5.65. The
    // underside of the deck is at 2.95 - 0.25 = 2.7, the height of the ordinary room.
    Plan plan = Plan().room().change("ceiling", R"({"top": 5.9})");
    for (const char* wall : {"south", "east", "north", "west"})
        plan.change(wall, R"({"height": 5.65})");
    return plan.add(fmt::format(R"({{"id": "gallery", "type": "slab", "style": "Deck", "top": 2.95,
                                    "outline": [[0, 0], [{0}, 0], [{0}, 4], [0, 4]]}})",
                                width));
}

// Runs each test once for each placement of the plan, and the expected figures are the same in all
// of them. The order is to open a plan, set the switches if need be, calculate, and then read. The
// readers look up room 101 in mBook at each call, so they speak of the latest calculation, and
// none of them makes sense before the first.
class Elements : public PlacedModuleTest {
protected:
    // This opens and calculates in one go, which leaves no moment for listSeparately(). Tests that
    // set the switches therefore open the plan themselves and call the other overload.
    void calculate(const Plan& plan)
    {
        open(plan, GetParam());
        calculate();
    }

    // The filter has to be in the style before run(). The finished book replaces the one before
    // it, so a test can calculate the same drawing repeatedly. A warning fails the test but does
    // not stop it, so the figures are still compared.
    void calculate(eRenovationFilter filter = eRenovationFilter::dropNothing)
    {
        app::Calculation calculation;
        calculation.style().mRenovationFilter = filter;
        calculation.run();
        mBook = calculation.finish();
        EXPECT_THAT(mBook.warnings, IsEmpty());
    }

    // The switches are written to the settings of the drawing, not to a calculation, so this comes
    // after open() and before calculate(). Both are written each time; nothing is left over from
    // an earlier turn of a loop.
    static void listSeparately(bool modifiers, bool interferences)
    {
        VyrRbkSettingsData settings;
        settings.mBodyModifierSubAreas = modifiers;
        settings.mInterferenceSubAreas = interferences;
        VyrDbVarsRoombook::get(OpenMode::write, true)->setSettingsData(settings);
    }

    VyrRbkRoomQuantityData& room() { return roomNumbered(mBook.style, "101"); }
    Figures figures() { return Figures(room(), GetParam()); }

    void expectAreas(double walls, double floor, double ceiling)
    {
        EXPECT_NEAR(figures().walls, walls, kTolerance);
        EXPECT_NEAR(figures().floor, floor, kTolerance);
        EXPECT_NEAR(figures().ceiling, ceiling, kTolerance);
    }

    double wallsOf(std::string_view material) { return sidesOf(room(), material, GetParam()); }

    // Searches all the pieces collected from the room, and one piece of the type is enough. It
    // shows whether something is listed by itself even where the sums of the areas would be equal
    // either way.
    bool lists(eSubAreaType type)
    {
        SubFaceList pieces;
        room().collectAllSubFaces(pieces);
        return pieces.findIf([&](const auto* piece) { return piece->mSubAreaType == type; }) != nullptr;
    }

    app::RoomBook mBook;
};

INSTANTIATE_TEST_SUITE_P(, Elements, ValuesIn(kPlacements), PrintToStringParamName());

TEST_P(Elements, AColumnInACornerIsFinishedWithItsWalls)
{
    // The column cuts 0.4 by 0.3 out of the corner, hence the 0.12 off floor and ceiling. The
    // perimeter stays at 18, because the two sides of the column are as long as the pieces of wall
    // that they replace: 4.6 + 4 + 5 + 3.7 + 0.4 + 0.3. Plaster on the whole of it means that the
    // steel column has taken the finish of the walls.
    calculate(Plan()
                  .shell()
                  .add(column({-0.1, -0.1}, {0.4, 0.3}))
                  .space("101", {{0.4, 0}, {5, 0}, {5, 4}, {0, 4}, {0, 0.3}, {0.4, 0.3}},
                         {"south", "east", "north", "west", "column", "column"}));

    expectAreas(kWalls, 20 - 0.12, 20 - 0.12);
    EXPECT_NEAR(wallsOf("Plaster"), kWalls, kTolerance);
}

TEST_P(Elements, AColumnBetweenTwoWallsInLineKeepsItsOwnFinishOnlyWhereItPartsThem)
{
    constexpr double kColumn = (0.2 + 0.4 + 0.2) * kHeight;
    // Without a gap the walls meet at x = 2.2, behind the column, and none of it counts as steel.
    // With a gap of 0.4 they end at 2 and 2.4, exactly at its sides, and all 0.8 * 2.7 = 2.16 is
    // steel. The outline and so the total are the same in both cases; only the material differs.
    for (const auto& [gap, steel] : {std::pair{0.0, 0.0}, {0.4, kColumn}}) {
        SCOPED_TRACE(gap);
        calculate(Plan()
                      .shell()
                      .remove("south")
                      .wall("left", "Outer", {-0.15, -0.15}, {2.2 - gap / 2, -0.15})
                      .wall("right", "Outer", {2.2 + gap / 2, -0.15}, {5.15, -0.15})
                      .add(column({2, -0.3}, {2.4, 0.2}))
                      .space("101", {{0, 0}, {2, 0}, {2, 0.2}, {2.4, 0.2}, {2.4, 0}, {5, 0}, {5, 4}, {0, 4}},
                             {"left", "column", "column", "column", "right", "east", "north", "west"}));

        expectAreas(17.6 * kHeight + kColumn, 20 - 0.08, 20 - 0.08);
        EXPECT_NEAR(wallsOf("Steel"), steel, kTolerance);
        EXPECT_NEAR(figures().perimeter, 18.4, kTolerance);
    }
}

TEST_P(Elements, AFreeColumnCountsUntilItIsDemolished)
{
    open(withFreeColumn(), GetParam());
    // The drawing has to be open before this, since id() looks up the column in it.
    const Renovation renovation({{id("column"), NeRefMarker::Type::demolished}});

    // Dropping what is new leaves the demolished column standing: its four sides add 1.6 * 2.7 =
    // 4.32, and its footprint takes 0.16 from floor and ceiling. Dropping what is demolished
    // closes the hole again, although the outline of the room still has it.
    calculate(eRenovationFilter::dropNew);
    expectAreas(kWalls + 1.6 * kHeight, 20 - 0.16, 20 - 0.16);
    calculate(eRenovationFilter::dropDemolished);
    expectAreas(kWalls, 20, 20);
}

TEST_P(Elements, AColumnOnOrBesideAPlinthKeepsItsSidesAndItsDeductionsWhereverThePlinthStands)
{
    // A plinth hides the foot of the walls and of the column's sides that it touches.
    struct Case {
        const char* name;
        std::vector<Point2> plinths;
        Point2 column;
        /// The lengths of wall and of plinth edge that the plinths cover and leave open, and how many of the column's
        /// sides they take the foot of.
        double wallsHidden, plinthEdges, columnSidesHidden;
    };
    // The first plinth covers x from 1 to 3 and y from 0 to 2: it hides 2 of the south wall and
    // has 8 - 2 = 6 of open edge. A column astride its edge at x = 3 covers 0.4 of that edge and
    // loses the foot of one whole side and of two halves, which makes 2. Two plinths side by side
    // form a block 4 by 2 that touches the south wall for 4 and the east wall for 2, leaving 12 -
    // 6 = 6 open.
    for (const auto& [name, plinths, corner, wallsHidden, plinthEdges, columnSidesHidden] : {
             Case{"on a plinth against the south wall", {{2, 1}}, {1.8, 0.8}, 2, 6, 4},
             {"on a plinth in the south-west corner", {{1, 1}}, {0.8, 0.8}, 4, 4, 4},
             {"astride the edge of a plinth against the wall", {{2, 1}}, {2.8, 0.8}, 2, 6 - kColumnSide, 2},
             {"beside a plinth against the wall, touching it", {{2, 1}}, {3, 0.5}, 2, 6 - kColumnSide, 1},
             {"on a plinth clear of the walls", {{2, 2}}, {1.8, 1.8}, 0, 8, 4},
             {"on the first of two plinths against the wall", {{2, 1}, {4, 1}}, {1.8, 0.8}, 6, 6, 4},
             {"astride the joint of two plinths against the wall", {{2, 1}, {4, 1}}, {2.8, 0.8}, 6, 6, 4},
         }) {
        for (const double height : {kHeight, 1.5}) {
            // Where the hole names the column the plinths are measured by themselves; where it names nothing, with the
            // floor.
            for (const bool named : {true, false}) {
                // The reversed turn swaps the plinths and also the order of the plan, because the
                // result must not depend on which element is met first.
                for (const bool reversed : {false, true}) {
                    SCOPED_TRACE(fmt::format("{}, {} high, {}{}", name, height, named ? "named" : "unnamed",
                                             reversed ? ", reversed" : ""));
                    Plan plan = withColumnAmongPlinths(
                        reversed ? std::vector(plinths.rbegin(), plinths.rend()) : plinths, corner, height, named);
                    open(reversed ? plan.reverse() : plan, GetParam());
                    const bool separately = named;
                    listSeparately(separately, false);
                    calculate();

                    // A lower column's top is a side of it, and the ceiling runs on above it.
                    const double top = height < kHeight ? kColumnFootprint : 0;
                    // On the first plinth a full column gives 0.4 * (10.8 - 0.8) = 4, and the
                    // walls come to 48.6 - 0.4 + 4 = 52.2. At a height of 1.5 it gives 2.08 and
                    // its top 0.16, which makes 50.44, and the ceiling is back at 20.
                    const double columnSides = kColumnSide * (4 * height - columnSidesHidden * kPlinth);
                    // The top of a plinth counts for the floor that it covers, so only its upright
                    // edges can add to the 20: here 6 * 0.2 = 1.2 where plinths are listed by
                    // themselves.
                    expectAreas(kWalls - wallsHidden * kPlinth + columnSides + top,
                                20 + (separately ? plinthEdges * kPlinth : 0) - kColumnFootprint,
                                20 - kColumnFootprint + top);
                }
            }
        }
    }
}

TEST_P(Elements, AKerbLeavesTheFloorWithinItAndWhatStandsThereToTheRoom)
{
    struct Case {
        const char* name;
        Point2 from, to;
        double wallsHidden;
    };
    for (const auto& [name, from, to, wallsHidden] : {
             Case{"against the south wall", {1, 0}, {3, 2}, 2},
             {"clear of the walls", {1, 1}, {3, 3}, 0},
         }) {
        // It is 2 square, and its sides run round the outside, less what the walls hide, and round the opening of 1.
        const double sides = (2 * 4 - wallsHidden + 4 * 1) * kPlinth;
        // The column stands in the middle of the opening, 0.3 clear of the kerb on each side. The
        // kerb therefore hides nothing of it, and its sides count for the full height.
        const Point2 corner{from.x + 1 - kColumnSide / 2, from.y + 1 - kColumnSide / 2};
        const Point2 opposite{corner.x + kColumnSide, corner.y + kColumnSide};
        for (const bool withColumn : {false, true}) {
            Plan plan = Plan().room().change("floor", kerb(from, to));
            if (withColumn)
                plan.add(column(corner, opposite))
                    .change("room 101",
                            fmt::format(R"({{"holes": [[[{0}, {1}], [{2}, {1}], [{2}, {3}], [{0}, {3}]]]}})", corner.x,
                                        corner.y, opposite.x, opposite.y));
            // The floor inside the kerb and the top of the kerb make up the 20 together, whichever
            // order the elements are drawn in.
            for (const auto& [drawn, order] : plan.inBothOrders()) {
                SCOPED_TRACE(fmt::format("{}{}, {}", name, withColumn ? ", round a column" : "", order));
                calculate(drawn);

                const double column = withColumn ? kColumnFootprint : 0;
                expectAreas(kWalls - wallsHidden * kPlinth + (withColumn ? 4 * kColumnSide * kHeight : 0),
                            20 + sides - column, 20 - column);
            }
        }
    }
}

TEST_P(Elements, ModifiersAndInterferencesAreMeasuredByThemselvesOrWithTheirHost)
{
    struct Case {
        const char *name, *host, *operation, *solid;
        double walls, floor, ceiling;
    };
    // The last three numbers are the changes to the bare room. The pilaster adds two flanks of 0.2
    // * 2.7, its front stands for the wall behind it, and its footprint of 0.08 is lost to floor
    // and ceiling. The boxing ends at 1.2, so its top of 0.2 joins the walls and the ceiling is
    // untouched. The niche adds its four sides, 3 long and 0.1 deep, and the solids on slabs add
    // their edge of 6 times their depth.
    for (const auto& [name, host, operation, solid, walls, floor, ceiling] : {
             Case{"pilaster", "south", "add", R"("at": [2, 0.1, 0], "size": [0.4, 0.2, 2.7])", 0.4 * 2.7, -0.08, -0.08},
             {"boxing", "south", "add", R"("at": [2, 0.1, 0], "size": [1, 0.2, 1.2])", 2 * 0.24 + 0.2, -0.2, 0},
             {"niche", "south", "subtract", R"("at": [2, -0.05, 1], "size": [1, 0.1, 0.5])", 3 * 0.1, 0, 0},
             {"drop panel", "ceiling", "add", R"("at": [2, 2, 2.5], "size": [1, 2, 0.2])", 0, 0, 6 * 0.2},
             {"coffer", "ceiling", "subtract", R"("at": [2, 2, 2.7], "size": [1, 2, 0.1])", 0, 0, 6 * 0.1},
             {"plinth", "floor", "add", R"("at": [2, 2, 0], "size": [1, 2, 0.2])", 0, 6 * 0.2, 0},
             {"pit", "floor", "subtract", R"("at": [2, 2, -0.1], "size": [1, 2, 0.1])", 0, 6 * 0.1, 0},
         }) {
        // The same solid is given once as a modifier of the host and once as a separate mass that
        // interferes with it, and both must lead to the same figures.
        const Plan modified = Plan().room().change(
            host, fmt::format(R"({{"modifiers": [{{"operation": "{}", {}}}]}})", operation, solid));
        const Plan interfered =
            Plan()
                .room()
                .add(fmt::format(R"({{"id": "mass", "type": "massElement", {}}})", solid))
                .change(host,
                        fmt::format(R"({{"interferences": [{{"operation": "{}", "with": "mass"}}]}})", operation));
        for (const bool isOwn : {true, false}) {
            for (const bool separately : {true, false}) {
                SCOPED_TRACE(fmt::format("{}, own: {}, separately: {}", name, isOwn, separately));
                // For a modifier listed by itself this gives true and false, for an interference
                // listed by itself false and true. With separately off, each pair is turned round.
                open(isOwn ? modified : interfered, GetParam());
                // The switch for the other kind stands the other way, and must not matter.
                listSeparately(isOwn == separately, isOwn != separately);
                calculate();

                // Upright faces of a slab's own body are neither floor nor ceiling.
                if (separately || host == std::string_view("south"))
                    expectAreas(kWalls + walls, 20 + floor, 20 + ceiling);
                else
                    expectAreas(kWalls, 20, 20);
                EXPECT_EQ(lists(isOwn ? eSubAreaModifierSelf : eSubAreaModifierOther), separately);
            }
        }
    }
}

TEST_P(Elements, ARecessThatRunsOnPastTheRoomCountsOnlyAsFarAsTheRoomGoes)
{
    // All are 0.2 wide and 0.05 deep. The room ends at x = 4.9, and the north wall comes up from the storey below.
    const Plan plan =
        twoRooms()
            .change("south", R"({"modifiers": [{"operation": "subtract", "at": [5, 0, 1], "size": [4, 0.1, 0.2]}]})")
            .change("north", R"({"base": -3, "height": 5.7,
                             "modifiers": [{"operation": "subtract", "at": [1, 4, -2], "size": [0.2, 0.1, 3]}]})")
            .change("floor",
                    R"({"modifiers": [{"operation": "subtract", "at": [5, 2, -0.05], "size": [4, 0.2, 0.1]}]})");
    // The recesses along the wall and the floor run from x = 3 to 7, of which 1.9 lies in the
    // room: two long sides and the one end at x = 3 make 0.2. The upright one runs from -2 to 1,
    // of which 1 lies above the floor: two sides and its upper end make 0.11.
    constexpr double kEnd = 0.2 * 0.05, kAlong = 2 * 1.9 * 0.05 + kEnd, kUpright = 2 * 1 * 0.05 + kEnd;
    for (const bool separately : {true, false}) {
        SCOPED_TRACE(separately);
        open(plan, GetParam());
        listSeparately(separately, separately);
        calculate();
        // The patch of slab at the foot of the upright one is either its sill or part of the floor.
        expectAreas(17.8 * kHeight + kAlong + kUpright + (separately ? kEnd : 0), 19.6 + (separately ? kAlong : kEnd),
                    19.6);
    }
}

TEST_P(Elements, ANicheInAStubWallAddsItsSides)
{
    // The stub is 0.2 thick and stands 2 into the room. Its two faces add 4 to the perimeter, and
    // its end makes up for the 0.2 that it takes from the south wall, hence 22. It covers 0.2 * 2
    // = 0.4 of the floor.
    const Plan plan =
        Plan()
            .shell()
            .wall("stub", "Inner", {2, -0.15}, {2, 2})
            .change("stub", R"({"modifiers": [{"operation": "subtract", "at": [2.1, 1, 1], "size": [0.1, 1, 0.5]}]})")
            .space("101", {{0, 0}, {1.9, 0}, {1.9, 2}, {2.1, 2}, {2.1, 0}, {5, 0}, {5, 4}, {0, 4}},
                   {"south", "stub", "stub", "stub", "south", "east", "north", "west"});
    for (const bool separately : {true, false}) {
        SCOPED_TRACE(separately);
        open(plan, GetParam());
        listSeparately(separately, separately);
        calculate();
        // The niche is centred on the face at x = 2.1, so only half of its 0.1 goes into the wall.
        // Its rim is 2 * (1 + 0.5) = 3 long, and the result is the same whether it is listed by
        // itself or not.
        expectAreas(22 * kHeight + 3 * 0.05, 19.6, 19.6);
    }
}

TEST_P(Elements, ACurtainWallIsASideOfItsOwnMaterial)
{
    // In the second case the south edge names nothing, and the glass must still be found there.
    for (const auto& [type, by] :
         {std::pair{"curtainWall", "south"}, {"curtainWall", ""}, {"curtainWallUnit", "south"}}) {
        SCOPED_TRACE(fmt::format("{} by '{}'", type, by));
        calculate(
            Plan()
                .shell()
                .set(R"({"styles": {"Glazing": {"type": "curtainWall", "frameDepth": 0.1, "material": "Glass"}}})")
                .change("south", fmt::format(R"({{"type": "{}", "style": "Glazing",
                                                       "from": [-0.3, -0.05], "to": [5.3, -0.05]}})",
                                             type))
                .space("101", {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {by, "east", "north", "west"}));

        expectAreas(kWalls, 20, 20);
        EXPECT_NEAR(wallsOf("Glass"), 5 * kHeight, kTolerance);
    }
}

TEST_P(Elements, ACornerWindowIsDeductedFromBothWalls)
{
    // The opening of (1 + 1.5) * 1.2 = 3 is shared by the two walls. The strips of sill and head
    // meet in a small square outside the corner of the room, which is why the reveal depth is
    // added once to their length of 2.5.
    calculate(Plan().room().add(kCornerWindow));
    expectAreas(kWalls - 2.5 * 1.2, 20, 20);
    EXPECT_NEAR(figures().reveals, kCornerReveals, kTolerance);
}

TEST_P(Elements, AWindowAssemblyHasRevealsLikeAWindow)
{
    calculate(Plan().room().add(R"({"id": "band", "type": "windowAssembly", "style": "Window", "wall": "north",
                                    "at": 2.5, "width": 3, "height": 1.5, "sill": 0.8})"));
    expectAreas(kWalls - 3 * 1.5, 20, 20);
    // The reveal goes all round the opening: 2 * (3 + 1.5) = 9.
    EXPECT_NEAR(figures().reveals, 9 * kRevealDepth, kTolerance);
}

TEST_P(Elements, ABoundedFreeFormSpaceTakesFinishesAndOpeningsFromTheElementsThatItNames)
{
    calculate(leanTo().insert("door", "door", "north", 2, 0.9, 2.1).insert("window", "window", "west", 2, 1, 0.8, 1));
    expectAreas(kLeanToWalls - 0.9 * 2.1 - 0.8, 20, kLeanToCeiling);
    EXPECT_NEAR(wallsOf("Plaster"), figures().walls, kTolerance);
    // The door has two jambs and a head, 2 * 2.1 + 0.9 = 5.1, and its foot counts as a threshold
    // instead. The window is framed on all four sides, 2 * (1 + 0.8) = 3.6.
    EXPECT_NEAR(figures().reveals, (5.1 + 3.6) * kRevealDepth, kTolerance);
    EXPECT_NEAR(figures().thresholds, 0.9 * kRevealDepth, kTolerance);

    calculate(leanTo().add(kCornerWindow));
    expectAreas(kLeanToWalls - 2.5 * 1.2, 20, kLeanToCeiling);
    EXPECT_NEAR(figures().reveals, kCornerReveals, kTolerance);
}

TEST_P(Elements, AnUnboundedFreeFormSpaceKnowsOnlyItsOwnOpenings)
{
    // The door in the north wall must leave no trace, because the space is not bounded by the
    // elements. Its own openings take 1.5 * 0.5 = 0.75 from the south side and 2 * 1 = 2 from the
    // floor, without reveals and without shortening the perimeter.
    calculate(
        leanTo().insert("door", "door", "north", 2, 0.9, 2.1).change("room 101", R"({"bounded": false, "openings": [
        {"points": [[1,0,1], [2.5,0,1], [2.5,0,1.5], [1,0,1.5]]}, {"points": [[1,1,0], [3,1,0], [3,2,0], [1,2,0]]}]})"));

    expectAreas(kLeanToWalls - 0.75, 20 - 2, kLeanToCeiling);
    EXPECT_EQ(figures().reveals, 0);
    EXPECT_NEAR(figures().perimeter, 18, kTolerance);
}

TEST_P(Elements, AGalleryEndsThePartOfItsHallThatItCovers)
{
    // Narrow, it leaves the hall beside it to the ceiling; covering half, it closes the hall. What lies over it is
    // another storey's, and its upright edge is neither floor nor ceiling.
    calculate(withGallery(2));
    // The deck meets the walls for 2 + 4 + 2 = 8, and the 2.95 of wall above its underside is left
    // out there. The ceiling is made up of 8 under the deck and 12 beside it.
    expectAreas(18 * 5.65 - 8 * (5.65 - 2.7), 20, 8 + 12);
    // Through a hole in it the hall goes on up.
    calculate(withGallery(2).change("gallery", R"({"holes": [[[0.5, 1.5], [1.5, 1.5], [1.5, 2.5], [0.5, 2.5]]]})"));
    // The opening of 1 moves from the lower ceiling to the upper one. The sides of the hole add
    // nothing to the walls.
    expectAreas(18 * 5.65 - 8 * (5.65 - 2.7), 20, (8 - 1) + (12 + 1));

    // The deck now covers 12 of 20. All the walls end at 2.7, and the ceiling is only the
    // underside of the deck.
    calculate(withGallery(3));
    expectAreas(kWalls, 20, 12);
}

TEST_P(Elements, AreClosedAndAsTheyWereAfterACalculation)
{
    // The plan brings together a column in a hole, openings, a beam that interferes with a wall,
    // and modifiers on a wall and a slab, so that the elements have bodies, modifiers and
    // interferences that a calculation could leave changed.
    open(withFreeColumn()
             .add(kCornerWindow)
             .insert("door", "door", "north", 2, 0.9, 2.1)
             .add(R"({"id": "beam", "type": "beam", "style": "Steel", "from": [1, -0.2, 2.7], "to": [1, 4.2, 2.7],
                      "width": 0.2, "depth": 0.3})")
             .change("south", R"({"interferences": [{"operation": "subtract", "with": "beam"}],
                                  "modifiers": [{"operation": "add", "at": [3, 0.1, 0], "size": [0.4, 0.2, 2.7]}]})")
             .change("ceiling", R"({"holes": [[[3, 1], [4, 1], [4, 2], [3, 2]]],
                                    "modifiers": [{"operation": "subtract", "at": [3, 3, 2.7], "size": [1, 1, 0.1]}]})"),
         GetParam());
    const auto survey = [&] {
        std::vector<std::tuple<double, Point3, Point3, std::size_t, std::size_t>> states;
        for (const char* name : {"south", "east", "north", "west", "floor", "ceiling", "column", "beam"}) {
            // Only what nobody holds open can be opened for writing.
            const auto element = openForWrite<VyrDbElement>(id(name));
            if (!element)
                throw std::runtime_error(fmt::format("{} is open", name));
            const Tessor::Body body = element->getBody(VyrBodyDetail::all());
            states.emplace_back(body.volume(), body.interval().min, body.interval().max,
                                element->bodyModifiers().size(), element->interferences().size());
        }
        return states;
    };

    const auto before = survey();
    for (const bool separately : {true, false}) {
        listSeparately(separately, separately);
        calculate();
        // The survey follows each of the two runs, so an element left open is noticed by the
        // exception and a changed one by the comparison. The volumes are compared without a
        // tolerance.
        EXPECT_EQ(survey(), before);
    }
}

} // namespace
