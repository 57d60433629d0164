/// Buildings in which a figure is easily got wrong without anybody noticing.

#include "tests/src/calculation/calculation_test.hpp"

#include "model/totals/all_room_totals.hpp"

#include <fmt/core.h>

#include <map>
#include <optional>

using namespace testing;

namespace {

constexpr double kTolerance = 1e-6;
constexpr double kPlainWalls = 18 * 2.7;
/// Of a door 0.9 wide in an outer wall: from the room up to its frame.
constexpr double kThreshold = 0.9 * (0.3 - 0.08) / 2;

/// The family facets arcs at most 2 pi / 128 wide, which lose 0.0402 % of the sectors of the arcs they stand for, and
/// less of the faces along them: within this share.
constexpr double kFaceting = 4.1e-4;

/// The slabs "floor" and "ceiling" of a room 2.7 high, over the square that reaches so far from the origin.
std::string decksOver(double reach)
{
    return fmt::format(R"({{"id": "floor", "type": "slab", "style": "Deck", "top": 0,
                           "outline": [[-{0}, -{0}], [{0}, -{0}], [{0}, {0}], [-{0}, {0}]]}},
                          {{"id": "ceiling", "type": "slab", "style": "Deck", "top": 2.95,
                           "outline": [[-{0}, -{0}], [{0}, -{0}], [{0}, {0}], [-{0}, {0}]]}})",
                       reach);
}

/// A round room of clear radius 2.35 between two halves of a glass wall, which its outline names.
Plan rotunda()
{
    return Plan()
        .set(R"({"styles": {"Glazing": {"type": "curtainWall", "frameDepth": 0.1, "material": "Glass"}}})")
        .add(R"({"id": "north", "type": "curtainWall", "style": "Glazing", "from": [2.4, 0], "to": [-2.4, 0],
                 "bulge": 1, "base": 0, "height": 2.7},
                {"id": "south", "type": "curtainWall", "style": "Glazing", "from": [-2.4, 0], "to": [2.4, 0],
                 "bulge": 1, "base": 0, "height": 2.7})")
        .add(decksOver(3))
        .space("101", {{2.35, 0}, {-2.35, 0}}, {"north", "south"})
        .change("room 101", R"({"outline": [{"at": [2.35, 0], "bulge": 1, "by": "north"},
                                            {"at": [-2.35, 0], "bulge": 1, "by": "south"}]})");
}

/// Half a round room of the clear radius, open on its straight side, so that its curved wall alone bounds it.
Plan apse(double radius)
{
    return Plan()
        .wall("apse", "Outer", {radius + 0.15, 0}, {-radius - 0.15, 0})
        .change("apse", R"({"bulge": 1})")
        .add(decksOver(radius + 0.5))
        .space("101", {{radius, 0}, {-radius, 0}}, {"apse"})
        .change("room 101",
                fmt::format(R"({{"outline": [{{"at": [{0}, 0], "bulge": 1, "by": "apse"}}, [-{0}, 0]]}})", radius));
}

/// With a column 0.5 square and 2 high, lower than the room, from the corner; the outline runs round it.
Plan withLowColumn(Plan plan, Point2 from)
{
    const Point2 to{from.x + 0.5, from.y + 0.5};
    return plan
        .add(fmt::format(R"({{"id": "column", "type": "column", "style": "Steel", "base": 0, "height": 2,
                             "outline": [[{0}, {1}], [{2}, {1}], [{2}, {3}], [{0}, {3}]]}})",
                         from.x, from.y, to.x, to.y))
        .change("room 101",
                fmt::format(R"({{"holes": [[{{"at": [{0}, {1}], "by": "column"}}, {{"at": [{2}, {1}], "by": "column"}},
                                                      {{"at": [{2}, {3}], "by": "column"}}, {{"at": [{0}, {3}], "by": "column"}}]]}})",
                            from.x, from.y, to.x, to.y));
}

/// The same, round, of radius 0.3 about the point; the arcs of the outline name it.
Plan withLowRoundColumn(Plan plan, Point2 centre)
{
    const double west = centre.x - 0.3, east = centre.x + 0.3;
    return plan
        .add(fmt::format(R"({{"id": "column", "type": "column", "style": "Steel", "base": 0, "height": 2,
                             "outline": [{{"at": [{0}, {2}], "bulge": 1}}, {{"at": [{1}, {2}], "bulge": 1}}]}})",
                         west, east, centre.y))
        .change("room 101", fmt::format(R"({{"holes": [[{{"at": [{0}, {2}], "bulge": 1, "by": "column"}},
                                                      {{"at": [{1}, {2}], "bulge": 1, "by": "column"}}]]}})",
                                        west, east, centre.y));
}

/// Rooms 101 south and 102 north of a partition from y = 2 to 2.2 of that height, which runs from the west wall to the
/// east one, or ends at x = end; beyond its end the rooms meet on y = 2.1 without a wall.
Plan partedRooms(double height, double end = 4.15)
{
    Plan plan = Plan().shell(4, 4.2).wall("partition", "Inner", {-0.15, 2.1}, {end, 2.1}, 0, height);
    if (end > 4)
        return plan.space("101", {{0, 0}, {4, 0}, {4, 2}, {0, 2}})
            .space("102", {{0, 2.2}, {4, 2.2}, {4, 4.2}, {0, 4.2}});
    return plan.space("101", {{0, 0}, {4, 0}, {4, 2.1}, {end, 2.1}, {end, 2}, {0, 2}})
        .space("102", {{end, 2.1}, {4, 2.1}, {4, 4.2}, {0, 4.2}, {0, 2.2}, {end, 2.2}});
}

/// Room 101 alone, round a partition of that height from the west wall to x = 2, from y = 2 to 2.2.
Plan roundPartition(double height)
{
    return Plan()
        .shell(4, 4.2)
        .wall("partition", "Inner", {-0.15, 2.1}, {2, 2.1}, 0, height)
        .space("101", {{0, 0}, {4, 0}, {4, 4.2}, {0, 4.2}, {0, 2.2}, {2, 2.2}, {2, 2}, {0, 2}});
}

/// In a shell of 4 by 4, a column 0.4 square that the outline runs round, measured with the wall that it stands
/// against, before the middle of a window 1.2 wide and 1 high.
Plan columnBeforeWindow()
{
    return Plan()
        .shell(4, 4, "Inner")
        .add(R"({"id": "column", "type": "column", "style": "Steel", "base": 0, "height": 2.7,
                 "outline": [[1.8, 0], [2.2, 0], [2.2, 0.4], [1.8, 0.4]]})")
        .space("101", {{0, 0}, {1.8, 0}, {1.8, 0.4}, {2.2, 0.4}, {2.2, 0}, {4, 0}, {4, 4}, {0, 4}},
               {"south", "column", "column", "column", "south", "east", "north", "west"})
        .insert("window", "window", "south", 2.1, 1.2, 1, 1);
}

/// A room of 6 by 4 in walls 8 high, under a roof over x > 2.5 that rises from 3.5 there to its eaves outside the room.
Plan partlyUnderRoof(double eaves)
{
    Plan plan = Plan().shell(6, 4).remove("ceiling");
    for (const char* wall : {"south", "east", "north", "west"})
        plan.change(wall, R"({"height": 8})");
    return plan.space("101", {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {"south", "east", "north", "west"})
        .add(fmt::format(R"({{"id": "roof", "type": "roofSlab", "style": "Deck", "underside":
                              [[2.5, -0.3, 3.5], [{0}, -0.3, {1}], [{0}, 4.3, {1}], [2.5, 4.3, 3.5]]}})",
                         eaves, 3.5 + (eaves - 2.5) / 2));
}

/// The underside of that roof over the room.
const double kSlopeUnderRoof = 3.5 * 4 * std::hypot(1, 0.5);

class Measuring : public PlacedModuleTest {
protected:
    void calculate(const Plan& plan)
    {
        open(plan, GetParam());
        mBook = app::calculate();
        EXPECT_THAT(mBook.warnings, IsEmpty());
    }

    VyrRbkRoomQuantityData& room(std::string_view number = "101") { return roomNumbered(mBook.style, number); }
    Figures figures(std::string_view number = "101") { return Figures(room(number), GetParam()); }

    void expectAreas(double walls, double floor, double ceiling, std::string_view number = "101")
    {
        EXPECT_NEAR(figures(number).walls, walls, kTolerance) << number;
        EXPECT_NEAR(figures(number).floor, floor, kTolerance) << number;
        EXPECT_NEAR(figures(number).ceiling, ceiling, kTolerance) << number;
    }

    /// The names of the holes in the surfaces of a kind that a space has of its own.
    CStringArray holesIn(eSurfaceType type)
    {
        CStringArray names;
        for (VyrRbkSurfaceData& surface : *room().getSurfaces(type)) {
            const VyrRbkFaceData& face = surface.mFaces.at(0);
            for (const VyrRbkSubFaceGroupData& group : face.mGroups)
                if (const auto& hole = group.mTotal; hole && hole->mSubAreaType == eSubAreaFaceHole) {
                    EXPECT_EQ(hole->mSurfaceTypeText, face.getMainSubFace()->mSurfaceTypeText) << hole->mName;
                    names.push_back(hole->mName);
                }
        }
        return names;
    }

    std::string directionOf(std::string_view opening, std::string_view number)
    {
        SubFaceList pieces;
        room(number).collectAllSubFaces(pieces);
        const auto* found = pieces.findIf([&](const auto* piece) { return piece->mObjectId == id(opening); });
        return found ? dynamic_cast<const VyrRbkSubFaceSideData&>(**found).mRoomDirection : "not deducted";
    }

    /// The area of each deduction from the floors or ceilings, by the name of what is deducted.
    std::multimap<CString, double> deductions(eSurfaceType type)
    {
        std::multimap<CString, double> found;
        for (const auto& surface : *room().getSurfaces(type))
            for (const auto& face : surface.mFaces)
                for (const auto& group : face.mGroups)
                    if (group.mMembers.empty() && group.mTotal && group.mTotal->mSign == eOperator::subtract)
                        found.emplace(nameOf(group.mTotal->mObjectId),
                                      dynamic_cast<const VyrRbkSubFaceAreaData&>(*group.mTotal).mArea /
                                          GetParam().area(1));
        return found;
    }

    double wallsOf(std::string_view material) { return sidesOf(room(), material, GetParam()); }

    CString nameOf(const VyrDbObjectId& element)
    {
        for (const char* name : {"floor", "ceiling", "column", "apse"})
            if (element == id(name))
                return name;
        return "something else";
    }

    app::RoomBook mBook;
};

INSTANTIATE_TEST_SUITE_P(, Measuring, ValuesIn(kPlacements), PrintToStringParamName());

TEST_P(Measuring, AThresholdBelongsToTheRoomOnTheDoorsInnerSide)
{
    const Plan plan = twoRooms().insert("door", "door", "partition", 1, 0.8, 2);
    // Drawn past the partition's centre line, though not past its far side, a room still lies behind the door.
    const auto reaching = [](double from, double to, const char* left, const char* right) {
        return fmt::format(R"({{"outline": [{{"at": [{0}, 0], "by": "south"}}, {{"at": [{1}, 0], "by": "{3}"}},
                               {{"at": [{1}, 4], "by": "north"}}, {{"at": [{0}, 4], "by": "{2}"}}]}})",
                           from, to, left, right);
    };
    for (const auto& [outer, inside, outside, outline] :
         {std::tuple{"right", "101", "102", std::string("{}")},
          {"left", "102", "101", "{}"},
          {"right", "101", "102", reaching(4.95, 8, "partition", "east")},
          {"left", "102", "101", reaching(0, 5.05, "west", "partition")}}) {
        calculate(Plan(plan)
                      .change("door", fmt::format(R"({{"outer": "{}"}})", outer))
                      .change(fmt::format("room {}", outside), outline));
        EXPECT_NEAR(figures(inside).thresholds, 0.8 * 0.06, kTolerance) << outer << outline;
        EXPECT_EQ(figures(outside).thresholds, 0) << outer << outline;
        EXPECT_EQ(directionOf("door", outside), std::to_string(room(inside).mRoomQuantityId)) << outer << outline;
    }
}

TEST_P(Measuring, AColumnJustBeforeADoorLeavesItToTheRoomOnItsInnerSide)
{
    // The door's inner side is tested 0.4 from the partition's middle, where the column stands.
    const Plan plan = twoRooms().insert("door", "door", "partition", 1, 0.8, 2);
    for (const auto& [outer, inside, outside, x] :
         {std::tuple{"right", "101", "102", 4.3}, {"left", "102", "101", 5.3}}) {
        const auto corner = [x = x](double dx, double y) {
            return fmt::format(R"({{"at": [{}, {}], "by": "column"}})", x + dx, y);
        };
        calculate(
            Plan(plan)
                .change("door", fmt::format(R"({{"outer": "{}"}})", outer))
                .add(fmt::format(R"({{"id": "column", "type": "column", "style": "Steel", "base": 0, "height": 2.7,
                                     "outline": [[{0}, 0.8], [{1}, 0.8], [{1}, 1.2], [{0}, 1.2]]}})",
                                 x, x + 0.4))
                .change(fmt::format("room {}", inside),
                        fmt::format(R"({{"holes": [[{}, {}, {}, {}]]}})", corner(0, 0.8), corner(0.4, 0.8),
                                    corner(0.4, 1.2), corner(0, 1.2))));
        EXPECT_NEAR(figures(inside).thresholds, 0.8 * 0.06, kTolerance) << outer;
        EXPECT_EQ(figures(outside).thresholds, 0) << outer;
        EXPECT_EQ(directionOf("door", outside), std::to_string(room(inside).mRoomQuantityId)) << outer;
        EXPECT_EQ(directionOf("door", inside), std::to_string(room(inside).mRoomQuantityId)) << outer;
    }
}

TEST_P(Measuring, ADoorsSillCountsFromTheFloorWhereverItsWallBegins)
{
    // The wall begins 3 below the floor. A sill up to 0.2 above the floor has a threshold, and so has one half a
    // micrometre higher, within the drawing's tolerance in any unit.
    using Case = std::pair<double, double>;
    for (const auto& [sill, threshold] :
         {Case{3, kThreshold}, {3.2, kThreshold}, {3.2000005, kThreshold}, {3.21, 0}, {2.9, kThreshold}, {0, 0}}) {
        calculate(Plan()
                      .room()
                      .change("south", R"({"base": -3, "height": 5.7})")
                      .insert("door", "door", "south", 2, 0.9, 2.1, sill));
        EXPECT_NEAR(figures().thresholds, threshold, kTolerance) << sill;
    }
}

TEST_P(Measuring, ADoorOverTheJointOfTwoSlabsHasOneThreshold)
{
    calculate(Plan()
                  .room()
                  .change("floor", R"({"outline": [[-0.3, -0.3], [2, -0.3], [2, 4.3], [-0.3, 4.3]]})")
                  .add(R"({"id": "other floor", "type": "slab", "style": "Deck", "top": 0,
                           "outline": [[2, -0.3], [5.3, -0.3], [5.3, 4.3], [2, 4.3]]})")
                  .insert("door", "door", "south", 2.15, 0.9, 2.1));

    EXPECT_NEAR(figures().floor, 20, kTolerance);
    EXPECT_NEAR(figures().thresholds, kThreshold, kTolerance);
}

TEST_P(Measuring, ASlabJustAboveTheHighestFloorIsAFloorWithinTheDrawingsTolerance)
{
    // A stage of boards over x < 2 whose top lies half a micrometre above the highest level at which a slab is still
    // the room's floor, 0.5 above its base: within the drawing's tolerance, whatever its unit.
    constexpr double kTop = 0.5000005;
    const Plan plan = Plan().room().add(fmt::format(R"({{"id": "stage", "type": "slab", "style": "Roof", "top": {},
                                                        "outline": [[0, 0], [2, 0], [2, 4], [0, 4]]}})",
                                                    kTop));
    for (const auto& [drawn, order] : plan.inBothOrders()) {
        SCOPED_TRACE(order);
        calculate(drawn);
        // It hides the walls behind it.
        expectAreas(kPlainWalls - kTop * (2 + 4 + 2), 20, 20);
        EXPECT_THAT(
            (byMaterial<VyrRbkSubFaceAreaData, &VyrRbkSubFaceAreaData::mArea>(room(), eFinishSymbolType::floor,
                                                                              GetParam())),
            ElementsAre(Pair("Concrete", DoubleNear(12, kTolerance)), Pair("Timber", DoubleNear(8, kTolerance))));
    }
}

TEST_P(Measuring, ADoorInAWallThatStandsInTheRoomHasAThresholdOnEitherSide)
{
    for (const char* outer : {"left", "right"}) {
        calculate(Plan()
                      .room()
                      .wall("screen", "Inner", {2.5, 1}, {2.5, 3})
                      .insert("door", "door", "screen", 1, 0.8, 2)
                      .change("door", fmt::format(R"({{"outer": "{}"}})", outer)));
        EXPECT_NEAR(figures().thresholds, 2 * 0.8 * 0.06, kTolerance) << outer;
    }
}

TEST_P(Measuring, AThresholdIsPartedByTheFloorsAndTheRoomsBeforeIt)
{
    // Doors 0.9 wide in the south wall, each set at its middle's distance from the wall's start, half the wall's
    // thickness before x = 0. Each strip before the frame is parted by the floors before it: in one room of 5 by 4,
    // concrete up to x = 2 and boards beyond, under the walls or up to their faces; or by the rooms before it: 101 up
    // to x = 4 and 102 beyond, with no wall between them, on one floor. The strips are as deep as the walls less the
    // frame, halved.
    constexpr double kFrame = 0.08;
    const auto concrete = [](double reach, double to, std::string_view holes) {
        return fmt::format(R"({{"outline": [[-{0}, -{0}], [{1}, -{0}], [{1}, {2}], [-{0}, {2}]], "holes": [{3}]}})",
                           reach, to, 4 + reach, holes);
    };
    const auto boards = [](double reach, double from, double to, double top) {
        return fmt::format(R"({{"id": "boards", "type": "slab", "style": "Roof", "top": {3},
                               "outline": [[{1}, -{0}], [{2}, -{0}], [{2}, {4}], [{1}, {4}]]}})",
                           reach, from, to + reach, top, 4 + reach);
    };
    enum class Parting { floors, rooms };
    using enum Parting;
    struct Slabs {
        std::optional<double> reach; ///< beyond the room; out to the walls' far faces unless given
        double boardsFrom = 2;
        std::string_view hole = "";
        double concreteTo = 2;
        double boardsTop = 0;
    };
    struct Case {
        const char* name;
        Parting parting;       ///< what parts the strips
        KxArray<double> doors; ///< where each is set along the south wall
        double first, second;  ///< of the doors' width: on concrete and on boards, or before room 101 and room 102
        Slabs slabs = {};
        std::string_view walls = "Outer";
    };
    for (const auto& [name, parting, doors, first, second, slabs, walls] : {
             Case{"centred on the joint", floors, {2.15}, 0.45, 0.45},
             {"mostly over the boards", floors, {2.3}, 0.3, 0.6},
             {"up to the joint", floors, {1.7}, 0.9, 0},
             {"two that meet at the joint", floors, {1.7, 2.6}, 0.9, 0.9},
             {"two side by side across it", floors, {1.4, 2.3}, 0.9 + 0.3, 0.6},
             {"two a little apart across it", floors, {1.35, 2.3}, 0.9 + 0.3, 0.6},
             {"centred on the joint, in walls 0.2 thick", floors, {2.1}, 0.45, 0.45, {}, "Inner"},
             {"from x = 1.85, in walls 0.2 thick", floors, {2.4}, 0.15, 0.75, {}, "Inner"},
             {"slabs up to the faces of the walls", floors, {2.3}, 0.3, 0.6, {.reach = 0}},
             {"a hole of the slab under it",
              floors,
              {2.3},
              0.3,
              0.6,
              {.hole = "[[1.6, -0.3], [2, -0.3], [2, 0], [1.6, 0]]"}},
             {"a hole of the floor before it",
              floors,
              {2.3},
              0.3,
              0.6,
              {.hole = "[[1.7, 0], [2, 0], [2, 0.5], [1.7, 0.5]]"}},
             // What lies before no floor goes with the one before most of the rest.
             {"a gap between the slabs before it", floors, {2.3}, 0.3, 0.6, {.boardsFrom = 2.2}},
             // The room stands on the boards where they lie over the concrete.
             {"boards laid on the concrete", floors, {2.3}, 0.3, 0.6, {.concreteTo = 5.3, .boardsTop = 0.03}},
             {"centred on the edge", rooms, {4.15}, 0.45, 0.45},
             {"mostly in 102", rooms, {4.25}, 0.35, 0.55},
             {"from the edge on", rooms, {4.6}, 0, 0.9},
             {"up to the edge", rooms, {3.7}, 0.9, 0},
             {"two that meet at the edge", rooms, {3.7, 4.6}, 0.9, 0.9},
             {"two side by side across the edge", rooms, {3.3, 4.2}, 0.9 + 0.4, 0.5},
             {"two a little apart across the edge", rooms, {3.25, 4.2}, 0.9 + 0.4, 0.5},
             {"centred on the edge, in walls 0.2 thick", rooms, {4.1}, 0.45, 0.45, {}, "Inner"},
             {"from x = 3.65, in walls 0.2 thick", rooms, {4.2}, 0.35, 0.55, {}, "Inner"},
         }) {
        const double thickness = Plan::thicknessOf(walls), depth = (thickness - kFrame) / 2;
        const double reach = slabs.reach.value_or(thickness);
        Plan plan = parting == floors ? Plan()
                                            .room(5, 4, walls)
                                            .change("floor", concrete(reach, slabs.concreteTo, slabs.hole))
                                            .add(boards(reach, slabs.boardsFrom, 5, slabs.boardsTop))
                                      : openPlan(walls);
        for (std::size_t index = 0; index < doors.size(); ++index)
            plan.insert("door", fmt::format("door {}", index), "south", doors[index], 0.9, 2.1);
        // Of each room, the threshold on each floor material.
        std::map<std::string_view, std::map<CString, double>> expected;
        if (parting == floors)
            expected["101"] = {{"Concrete", first * depth}, {"Timber", second * depth}};
        else
            expected = {{"101", {{"Concrete", first * depth}}}, {"102", {{"Concrete", second * depth}}}};
        for (auto& [number, areas] : expected)
            std::erase_if(areas, [](const auto& area) { return area.second == 0; });

        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            calculate(drawn);
            for (const auto& [number, areas] : expected) {
                const auto found = thresholdsByMaterial(room(number), GetParam());
                ASSERT_EQ(found.size(), areas.size()) << number;
                double total = 0;
                for (const auto& [material, area] : areas) {
                    EXPECT_NEAR(found.at(material), area, kTolerance) << number << ", " << material;
                    total += area;
                }
                EXPECT_NEAR(figures(number).thresholds, total, kTolerance) << number;

                // The report totals the thresholds of each floor material alike.
                VyrRbkAllRoomQntData_Room totals;
                totals.calculateTotals(room(number), mBook.style);
                for (const auto& [material, area] : areas)
                    EXPECT_NEAR(totals.totalsMap().at(material).doorThresholds().area() / GetParam().area(1), area,
                                kTolerance)
                        << number << ", " << material;
            }
        }
    }

    // With boards from x = 3.8 on under both rooms, the door centred on the edge leads from 3.55 to 3.8 onto concrete
    // and then onto boards.
    constexpr double kDepth = (0.3 - kFrame) / 2;
    const Plan boarded = openPlan()
                             .change("floor", concrete(0.3, 3.8, ""))
                             .add(boards(0.3, 3.8, 8, 0))
                             .insert("door", "door", "south", 4.15, 0.9, 2.1);
    for (const auto& [drawn, order] : boarded.inBothOrders()) {
        SCOPED_TRACE(fmt::format("boards, {}", order));
        calculate(drawn);
        EXPECT_THAT(thresholdsByMaterial(room("101"), GetParam()),
                    ElementsAre(Pair("Concrete", DoubleNear(0.25 * kDepth, kTolerance)),
                                Pair("Timber", DoubleNear(0.2 * kDepth, kTolerance))));
        EXPECT_THAT(thresholdsByMaterial(room("102"), GetParam()),
                    ElementsAre(Pair("Timber", DoubleNear(0.45 * kDepth, kTolerance))));
    }
}

TEST_P(Measuring, AnOpeningInAWallOfTwoStoreysFacesTheRoomOfItsOwnStorey)
{
    Plan plan = Plan().room().space("201", {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {}, 2.95);
    for (const char* wall : {"south", "east", "north", "west"})
        plan.change(wall, R"({"height": 5.65})");
    calculate(plan.insert("window", "window", "south", 2, 1, 1, 4)
                  .add(R"({"id": "roof", "type": "slab", "style": "Deck", "top": 5.9,
                           "outline": [[-0.3, -0.3], [5.3, -0.3], [5.3, 4.3], [-0.3, 4.3]]})"));

    expectAreas(kPlainWalls, 20, 20);
    expectAreas(kPlainWalls - 1, 20, 20, "201");
    EXPECT_EQ(directionOf("window", "201"), std::to_string(room("201").mRoomQuantityId));
}

TEST_P(Measuring, ARoomEndsAtTheBaseOfARoomDrawnAboveIt)
{
    // Two storeys of 5 by 4 under one roof, and a stair of 2 by 1 in a hole of both outlines, under a hole of the deck:
    // the stair hall below ends where the stair room above begins, which has the roof. Over half the hole, the stair
    // room leaves the roof over the rest to the hall.
    const auto withStair = [](double stairEnd) {
        Plan plan = Plan().room().change("ceiling", R"({"holes": [[[1, 1], [3, 1], [3, 2], [1, 2]]]})");
        for (const char* wall : {"south", "east", "north", "west"})
            plan.change(wall, R"({"height": 5.65})");
        return plan.change("room 101", R"({"holes": [[[1, 1], [3, 1], [3, 2], [1, 2]]]})")
            .space("102", {{1, 1}, {3, 1}, {3, 2}, {1, 2}})
            .space("201", {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {"south", "east", "north", "west"}, 2.95)
            .change("room 201", R"({"holes": [[[1, 1], [3, 1], [3, 2], [1, 2]]]})")
            .space("202", {{1, 1}, {stairEnd, 1}, {stairEnd, 2}, {1, 2}}, {}, 2.95)
            .add(R"({"id": "roof", "type": "slab", "style": "Roof", "top": 5.85,
                     "outline": [[-0.3, -0.3], [5.3, -0.3], [5.3, 4.3], [-0.3, 4.3]]})");
    };
    // A landing drawn beside that half, touching it, takes the rest.
    const Plan withLanding = withStair(2).space("203", {{2, 1}, {3, 1}, {3, 2}, {2, 2}}, {}, 2.95);
    for (const auto& [name, plan, underStairRoom, underLanding] :
         {std::tuple{"the stair room over the hole", withStair(3), 2.0, 0.0},
          {"the stair room over half the hole", withStair(2), 1.0, 0.0},
          {"a landing beside it", withLanding, 1.0, 1.0}}) {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            open(drawn, GetParam());
            mBook = app::calculate();
            for (const char* storey : {"101", "201"})
                expectAreas(kPlainWalls, 18, 18, storey);
            expectAreas(0, 2, 2 - underStairRoom - underLanding, "102");
            expectAreas(0, 0, underStairRoom, "202");
            EXPECT_THAT(ceilingsByMaterial(room("202"), GetParam()),
                        ElementsAre(Pair("Timber", DoubleNear(underStairRoom, kTolerance))));
            if (underLanding > 0)
                expectAreas(0, 0, underLanding, "203");
        }
    }
}

TEST_P(Measuring, ARoomEndsUnderALowerSlabWhereItCoversIt)
{
    // Under a deck over x < 2.5 as well, with a wall on the deck's edge up to the roof. The roof closes the room, but
    // what lies over the deck is another storey's.
    const double sides = 2.5 * Plan::kHeight + 3.5 * (3.5 + 5.25) / 2;
    for (const double eaves : {7.0, 9.0}) {
        const Plan plan = partlyUnderRoof(eaves)
                              .add(R"({"id": "deck", "type": "slab", "style": "Roof", "top": 2.9,
                                       "outline": [[-0.3, -0.3], [2.5, -0.3], [2.5, 4.3], [-0.3, 4.3]]})")
                              .wall("edge", "Inner", {2.6, -0.15}, {2.6, 4.15}, 2.9, 0.7);
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("the eaves at x = {}, {}", eaves, order));
            calculate(drawn);
            EXPECT_NEAR(figures().walls, 2 * sides + 4 * 5.25 + 4 * Plan::kHeight, kTolerance);
            EXPECT_NEAR(figures().floor, 24, kTolerance);
            EXPECT_THAT(ceilingsByMaterial(room(), GetParam()),
                        ElementsAre(Pair("Concrete", DoubleNear(kSlopeUnderRoof, kTolerance)),
                                    Pair("Timber", DoubleNear(10, kTolerance))));
        }
    }
}

TEST_P(Measuring, BesideItsRoofARoomRisesAsHighAsTheRoofDoesOverIt)
{
    // Beside the roof nothing covers the room, which reaches as high as the roof's highest point over it, not beyond.
    const double sides = 2.5 * 5.25 + 3.5 * (3.5 + 5.25) / 2;
    for (const double eaves : {7.0, 9.0}) {
        for (const auto& [drawn, order] : partlyUnderRoof(eaves).inBothOrders()) {
            SCOPED_TRACE(fmt::format("the eaves at x = {}, {}", eaves, order));
            calculate(drawn);
            expectAreas(2 * sides + 2 * 4 * 5.25, 24, kSlopeUnderRoof);
        }
    }
}

TEST_P(Measuring, ADormerDoesNotCutOffTheAtticAboveIt)
{
    // A roof that rises from 1 to 4 towards the north, and a flat dormer 1 wide at a height of 2.5.
    Plan plan = Plan().room().remove("ceiling");
    for (const char* wall : {"east", "north", "west"})
        plan.change(wall, R"({"height": 4})");
    calculate(plan.change("south", R"({"height": 2.5})")
                  .add(R"({"id": "roof", "type": "roofSlab", "style": "Roof", "underside":
                           [[0, 0, 1], [2, 0, 1], [2, 2, 2.5], [3, 2, 2.5], [3, 0, 1], [5, 0, 1], [5, 4, 4], [0, 4, 4]]},
                          {"id": "dormer", "type": "roofSlab", "style": "Roof", "underside":
                           [[2, 0, 2.5], [3, 0, 2.5], [3, 2, 2.5], [2, 2, 2.5]]})"));

    expectAreas((5 * 1 + 1 * 1.5) + 5 * 4 + 2 * 4 * 2.5, 20, (5 * 5 - 1 * 2.5) + 1 * 2);
}

TEST_P(Measuring, TheLoftAboveANarrowCollarCeilingCountsOnlyWhenAHoleLeadsUpToIt)
{
    // The roof rises from 1 to 4 towards the north, and passes the collar's underside at y = 3.
    Plan plan = Plan().room();
    for (const char* wall : {"east", "north", "west"})
        plan.change(wall, R"({"height": 4})");
    plan.change("ceiling", R"({"top": 3.5})").add(R"({"id": "roof", "type": "roofSlab", "style": "Roof",
                                                      "underside": [[0, 0, 1], [5, 0, 1], [5, 4, 4], [0, 4, 4]]})");
    calculate(plan);
    expectAreas(5 * 1 + 5 * 3.25 + 2 * (3 * 2.125 + 3.25), 20, 5 * 3.75 + 5);

    calculate(plan.change("ceiling", R"({"holes": [[[1, 3.5], [2, 3.5], [2, 3.9], [1, 3.9]]]})"));
    EXPECT_NEAR(Figures(room(), GetParam()).floor, 20 + 5 * 2 / 3.0 - 0.4, kTolerance);
}

TEST_P(Measuring, ARoomThatNothingClosesMeasuresWhatBoundsIt)
{
    // A terrace of 3 by 3 on a slab, under the sky, and a room of 2 by 2 in a hole of a hall's outline under a light
    // well, with a beam across the hall: each has its floor, and the well the beam in its air, but no wall.
    const std::string terraceSlab = R"({"id": "terrace", "type": "slab", "style": "Deck", "top": 0,
                                        "outline": [[-1, -1], [4, -1], [4, 4], [-1, 4]]})";
    const Plan terrace = Plan().add(terraceSlab).space("101", {{0, 0}, {3, 0}, {3, 3}, {0, 3}});
    const auto hallWithWell = [](std::string_view deckHoles) {
        return Plan()
            .shell(8, 8)
            .change("ceiling", fmt::format(R"({{"holes": {}}})", deckHoles))
            .space("101", {{0, 0}, {8, 0}, {8, 8}, {0, 8}}, {"south", "east", "north", "west"})
            .change("room 101", R"({"holes": [[[3, 3], [5, 3], [5, 5], [3, 5]]]})")
            .space("102", {{3, 3}, {5, 3}, {5, 5}, {3, 5}})
            .add(Beam{}.between({-0.15, 4, Plan::kHeight}, {8.15, 4, Plan::kHeight}));
    };
    constexpr double kBeam = 2 * 0.2 + 2 * 2 * 0.3;
    struct Case {
        const char* name;
        Plan plan;
        std::string_view number;
        double walls, floor, ceiling;
        const char* missing;
    };
    for (const auto& [name, plan, number, walls, floor, ceiling, missing] : {
             Case{"a terrace", terrace, "101", 0, 9, 0, "wall or ceiling"},
             {"a terrace beside a wall", Plan(terrace).wall("wall", "Inner", {-0.1, -0.2}, {-0.1, 3.2}), "101",
              3 * Plan::kHeight, 9, 0, "ceiling"},
             // A column lower than the terrace is drawn shows it its top; a higher one its sides up to its top.
             {"a terrace round a low column", withLowColumn(terrace, {1, 1}), "101", 4 * 0.5 * 2 + 0.25, 9 - 0.25, 0,
              "ceiling"},
             {"a terrace round a high column", withLowColumn(terrace, {1, 1}).change("column", R"({"height": 3})"),
              "101", 4 * 0.5 * 3, 9 - 0.25, 0, "ceiling"},
             // The deck's hole is the room's, or two that meet there; the deck may cover less than half of the room.
             {"a light well", hallWithWell("[[[3, 3], [5, 3], [5, 5], [3, 5]]]"), "102", 0, 4, kBeam, "wall"},
             {"a light well under two holes",
              hallWithWell("[[[3, 3], [5, 3], [5, 4.5], [3, 4.5]], [[3, 4.5], [5, 4.5], [5, 5], [3, 5]]]"), "102", 0, 4,
              kBeam, "wall"},
             {"a light well under a deck over 40 % of it", hallWithWell("[[[3, 3], [5, 3], [5, 4.2], [3, 4.2]]]"),
              "102", 0, 4, kBeam + 2 * 0.8, "wall"},
         }) {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            open(drawn, GetParam());
            mBook = app::calculate();
            expectAreas(walls, floor, ceiling, number);
            // The beam under the well touches no slab over it, and hangs free in its own finish.
            if (ceiling > 0) {
                EXPECT_NEAR(ceilingsByMaterial(room(number), GetParam())["Steel"], kBeam, kTolerance);
            }
            EXPECT_THAT(mBook.warnings,
                        ElementsAre(fmt::format("room {0} \"Room {0}\" has no {1} surface", number, missing)));
        }
    }
}

TEST_P(Measuring, ARoomOverAVoidHasNoFloor)
{
    // A floor slab's hole takes in all of the room, or two holes that meet there; half over a hole, the room has the
    // rest of the slab, its hole deducted.
    const auto overHoles = [](std::string_view holes) {
        return Plan().room(3, 3).change("floor", fmt::format(R"({{"holes": {}}})", holes));
    };
    struct Case {
        const char* name;
        Plan plan;
        double floor;
        std::size_t floorSurfaces;
    };
    for (const auto& [name, plan, floor, floorSurfaces] : {
             Case{"one hole", overHoles("[[[-0.2, -0.2], [3.2, -0.2], [3.2, 3.2], [-0.2, 3.2]]]"), 0, 0},
             {"as large as the room", overHoles("[[[0, 0], [3, 0], [3, 3], [0, 3]]]"), 0, 0},
             {"two holes",
              overHoles("[[[-0.2, -0.2], [1, -0.2], [1, 3.2], [-0.2, 3.2]], [[1, -0.2], [3.2, -0.2],"
                        "[3.2, 3.2], [1, 3.2]]]"),
              0, 0},
             {"half over a hole", overHoles("[[[-0.2, -0.2], [1.5, -0.2], [1.5, 3.2], [-0.2, 3.2]]]"), 4.5, 1},
         }) {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            open(drawn, GetParam());
            mBook = app::calculate();
            expectAreas(12 * Plan::kHeight, floor, 9);
            EXPECT_EQ(room().mFloorSurfaces.size(), floorSurfaces);
            if (floorSurfaces == 0)
                EXPECT_THAT(mBook.warnings, ElementsAre("room 101 \"Room 101\" has no floor surface"));
            else
                EXPECT_THAT(mBook.warnings, IsEmpty());
        }
    }
}

TEST_P(Measuring, ABeamFlushInTheFloorIsNoCeiling)
{
    calculate(Plan().room().add(Beam{}.between({2, -0.3, 0}, {2, 4.3, 0})));
    expectAreas(kPlainWalls, 20, 20);
}

TEST_P(Measuring, ABeamIsDeductedFromTheWallsThatItBearsInto)
{
    calculate(Plan().room().add(Beam{}.between({2, -0.2, 2.7}, {2, 4.5, 2.7})));
    expectAreas(kPlainWalls - 2 * 0.2 * 0.3, 20, 20 + 2 * 0.3 * 4);
}

TEST_P(Measuring, ABeamAlongTheWallOfTwoRoomsCostsEachOnlyItsOwnLength)
{
    calculate(twoRooms().add(Beam{}.between({0, 0.05, 2.7}, {8, 0.05, 2.7})));

    expectAreas(17.8 * 2.7 - 4.9 * 0.3 - 2 * 0.15 * 0.3, 19.6, 19.6 + 4.9 * 0.3);
    expectAreas(13.8 * 2.7 - 2.9 * 0.3 - 2 * 0.15 * 0.3, 11.6, 11.6 + 2.9 * 0.3, "102");
}

TEST_P(Measuring, ABeamOnAPartitionLowerThanTheRoomsShowsEachRoomItsSide)
{
    // Rooms 101 south and 102 north of a partition from y = 2 to 2.2; the beams bear into the outer walls.
    const std::string onIt = Beam{}.alongX(2.1, -0.15, 4.15);
    // Across both rooms and the beam on the partition, bearing into the south and north walls.
    const std::string across = Beam{.id = "across"}.between({2, -0.15, 2.7}, {2, 4.35, 2.7});
    constexpr double kSide = 4 * 0.3, kEnd = 0.2 * 0.3, kAcross = 2 * 2 * 0.3 - kEnd;
    struct Case {
        const char* name;
        Plan plan;
        double partition;    ///< its height
        double south, north; ///< the ceilings of 101 and 102
        double ends;         ///< of beams, that each room's walls lose
    };
    for (const auto& [name, plan, partition, south, north, ends] : {
             Case{"as wide as the partition", partedRooms(2.4).add(onIt), 2.4, 8 + kSide, 8 + kSide, 0},
             {"wider than the partition", partedRooms(2.4).add(Beam{.width = 0.3}.alongX(2.1, -0.15, 4.15)), 2.4,
              8 + kSide, 8 + kSide, 2 * 0.05 * 0.3},
             {"flush with its south face", partedRooms(2.4).add(Beam{.width = 0.1}.alongX(2.05, -0.15, 4.15)), 2.4,
              8 + kSide, 8, 0},
             {"above a gap", partedRooms(2.3).add(onIt), 2.3, 8 + kSide, 8 + kSide, 0},
             {"hanging free on it", partedRooms(2.3).add(Beam{}.alongX(2.1, -0.15, 4.15, 2.6)), 2.3, 8 + kSide,
              8 + kSide, 0},
             {"within a partition as high as the rooms", partedRooms(Plan::kHeight).add(onIt), Plan::kHeight, 8, 8, 0},
             {"end to end with another",
              partedRooms(2.4).add(Beam{}.alongX(2.1, -0.15, 1.5) + ", " + Beam{.id = "other"}.alongX(2.1, 1.5, 4.15)),
              2.4, 8 + kSide, 8 + kSide, 0},
             {"crossed by another", partedRooms(2.4).add(onIt).add(across), 2.4, 8 + kSide + kAcross,
              8 + kSide + kAcross, kEnd},
             // The deck of room 102 begins on the partition's face: the beam is all under that of room 101.
             {"under the other room's deck",
              partedRooms(2.4)
                  .add(onIt)
                  .change("ceiling", R"({"outline": [[-0.3, -0.3], [4.3, -0.3], [4.3, 2.2], [-0.3, 2.2]]})")
                  .add(R"({"id": "timber", "type": "slab", "style": "Roof", "top": 2.9,
                           "outline": [[-0.3, 2.2], [4.3, 2.2], [4.3, 4.5], [-0.3, 4.5]]})"),
              2.4, 8 + kSide, 8 + kSide, 0},
         }) {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            calculate(drawn);
            const double walls = 4 * Plan::kHeight + 4 * partition + 2 * 2 * Plan::kHeight - ends;
            expectAreas(walls, 8, south);
            expectAreas(walls, 8, north, "102");
        }
    }
}

TEST_P(Measuring, ABeamOnAPartitionThatEndsShowsItsSidesOverThePartitionAndBeyondItsEnd)
{
    // The partition 2.4 high runs to x = 2 or 1, and the beam from wall to wall on it, or hangs free 0.1 below the deck
    // over one 2.3 high.
    const std::string wallToWall = Beam{}.between({-0.15, 2.1, 2.7}, {4.15, 2.1, 2.7});
    // A metre of the beam's side, and its end.
    constexpr double kSide = 0.3, kEnd = 0.2 * 0.3;
    struct Case {
        const char* name;
        Plan plan;
        double walls, floor, ceiling; ///< of each room
    };
    // Each room has its deck, where the beam's underside beyond the partition takes the place of the deck's, and the
    // beam's side over both parts; where it hangs free, its top too beyond the partition.
    for (const auto& [name, plan, walls, floor, ceiling] : {
             Case{"to x = 2", partedRooms(2.4, 2).add(wallToWall), 26.88, 8.2, 8.2 + 4 * kSide},
             {"to x = 1", partedRooms(2.4, 1).add(wallToWall), 24.48, 8.3, 8.3 + 4 * kSide},
             {"end to end with another at the partition's end",
              partedRooms(2.4, 2)
                  .add(Beam{}.between({-0.15, 2.1, 2.7}, {2, 2.1, 2.7}))
                  .add(Beam{.id = "other"}.between({2, 2.1, 2.7}, {4.15, 2.1, 2.7})),
              26.88, 8.2, 8.2 + 4 * kSide},
             {"hanging free", partedRooms(2.3, 2).add(Beam{}.between({-0.15, 2.1, 2.6}, {4.15, 2.1, 2.6})), 26.67, 8.2,
              8.2 + 4 * kSide + 2 * 0.1 * 2},
             // A longer beam across both rooms on x = 1 or 3 owns the crossing, and shows its sides in each room, 2
             // long; the walls lose its end.
             {"crossed over the partition",
              partedRooms(2.4, 2).add(wallToWall).add(Beam{.id = "across"}.between({1, -0.15, 2.7}, {1, 4.35, 2.7})),
              26.88 - kEnd, 8.2, 8.2 + (4 - 0.2) * kSide + 2 * 2 * kSide},
             {"crossed beyond the partition",
              partedRooms(2.4, 2).add(wallToWall).add(Beam{.id = "across"}.between({3, -0.15, 2.7}, {3, 4.35, 2.7})),
              26.88 - kEnd, 8.2, 8.2 + (4 - 0.2) * kSide + 2 * 2 * kSide},
         }) {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            calculate(drawn);
            expectAreas(walls, floor, ceiling);
            expectAreas(walls, floor, ceiling, "102");
        }
    }
    // Round the partition on both sides, with the beam from wall to wall or ending at x = 2.5.
    for (const auto& [name, plan, walls, ceiling] : {
             std::tuple{"round it", roundPartition(2.4).add(wallToWall), 53.76, 16.4 + 8 * kSide},
             {"round it, ending beyond it", roundPartition(2.4).add(Beam{}.between({-0.15, 2.1, 2.7}, {2.5, 2.1, 2.7})),
              53.82, 16.4 + 4 * kSide + 2 * 0.5 * kSide + kEnd},
         }) {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            calculate(drawn);
            expectAreas(walls, 16.4, ceiling);
        }
    }
    // Round a knee wall from y = 1 to 1.2, 1 high, under a roof that rises 0.5 in 1 northwards from 1.1 above the
    // wall's south face. The purlin rests on the wall and reaches into the roof, and shows its sides 0.1 and 0.2 high.
    Plan underRoof = Plan()
                         .shell(4, 4.2)
                         .remove("ceiling")
                         .add(R"({"id": "roof", "type": "roofSlab", "style": "Roof",
                                  "underside": [[-0.3, -0.3, 0.45], [4.3, -0.3, 0.45], [4.3, 4.5, 2.85],
                                                [-0.3, 4.5, 2.85]]})")
                         .wall("knee wall", "Inner", {-0.15, 1.1}, {2, 1.1}, 0, 1)
                         .space("101", {{0, 0}, {4, 0}, {4, 4.2}, {0, 4.2}, {0, 1.2}, {2, 1.2}, {2, 1}, {0, 1}})
                         .add(Beam{.id = "purlin"}.between({-0.15, 1.1, 1.3}, {4.15, 1.1, 1.3}));
    for (const char* wall : {"south", "east", "north", "west"})
        underRoof.change(wall, R"({"height": 3})");
    for (const auto& [drawn, order] : underRoof.inBothOrders()) {
        SCOPED_TRACE(fmt::format("a purlin, {}", order));
        calculate(drawn);
        EXPECT_NEAR(figures().floor, 16.4, kTolerance);
        EXPECT_NEAR(figures().ceiling, (16.4 - 0.4) * std::sqrt(1.25) + 0.4 + 4 * (0.1 + 0.2), kTolerance);
    }
}

TEST_P(Measuring, AWallThatReachesUpIntoTheBeamOnItHasItsFaceUpToItsTopAndTheBeamItsSideAbove)
{
    // A metre of what the beam, hanging from the deck 0.3 deep, shows above a wall of that height.
    const auto above = [](double wall) { return Plan::kHeight - wall; };
    // The walls of either room beside the whole partition.
    const auto besideAll = [](double partition) { return 8 * Plan::kHeight + 4 * partition; };
    const std::string wallToWall = Beam{}.between({-0.15, 2.1, 2.7}, {4.15, 2.1, 2.7});
    constexpr double kEndingUnder = (4 + 2 + 2.1) * Plan::kHeight - 0.1 * 0.3 + 2.1 * 2.5 - 0.1 * 0.1;
    struct Case {
        const char* name;
        Plan plan;
        std::array<double, 2> walls, ceilings; ///< of rooms 101 and 102
    };
    for (const auto& [name, plan, walls, ceilings] : {
             Case{"0.1 into it",
                  partedRooms(2.5).add(wallToWall),
                  {besideAll(2.5), besideAll(2.5)},
                  {8 + 4 * above(2.5), 8 + 4 * above(2.5)}},
             {"0.2 into it",
              partedRooms(2.6).add(wallToWall),
              {besideAll(2.6), besideAll(2.6)},
              {8 + 4 * above(2.6), 8 + 4 * above(2.6)}},
             {"just short of the deck",
              partedRooms(2.69).add(wallToWall),
              {besideAll(2.69), besideAll(2.69)},
              {8 + 4 * above(2.69), 8 + 4 * above(2.69)}},
             // Flush with room 101's face, 0.3 wide, over room 102 by 0.1, where it hides the partition's top: room
             // 102's walls lose that and the beam's ends.
             {"into a wider beam flush with one face",
              partedRooms(2.45).add(Beam{.width = 0.3}.between({-0.15, 2.15, 2.7}, {4.15, 2.15, 2.7})),
              {besideAll(2.45), besideAll(2.45) - 4 * 0.05 - 2 * 0.1 * 0.3},
              {8 + 4 * above(2.45), 8 + 4 * 0.3}},
             {"into a beam that hangs free",
              partedRooms(2.4).add(Beam{}.between({-0.15, 2.1, 2.6}, {4.15, 2.1, 2.6})),
              {besideAll(2.4), besideAll(2.4)},
              {8 + 4 * 0.2, 8 + 4 * 0.2}},
             // Each room sees the beam's underside beyond the partition's end and its sides all along. Its walls lose
             // where the beam bears into the east wall, and the partition's end where the beam hides it.
             {"ending under a beam that runs on",
              partedRooms(2.5, 2).add(wallToWall),
              {kEndingUnder, kEndingUnder},
              {8.2 + 2 * 0.3 + 2 * above(2.5), 8.2 + 2 * 0.3 + 2 * above(2.5)}},
         }) {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            calculate(drawn);
            EXPECT_NEAR(figures("101").walls, walls[0], kTolerance);
            EXPECT_NEAR(figures("102").walls, walls[1], kTolerance);
            EXPECT_NEAR(figures("101").ceiling, ceilings[0], kTolerance);
            EXPECT_NEAR(figures("102").ceiling, ceilings[1], kTolerance);
        }
    }
    // A beam 0.2 deep hangs free on the whole partition 2.3 high, or on one 2.4 high that reaches up into it, under a
    // beam across both rooms, flush with the east wall or the west, 0.3 wide and as deep, under the deck. What that
    // covers of the end walls beside the partition is no room's: each room's walls lose the cross beam's side on the
    // end wall and its end on the outer one.
    const std::string resting = Beam{.depth = 0.2}.between({-0.15, 2.1, 2.5}, {4.15, 2.1, 2.5});
    for (const double x : {3.85, 0.15}) {
        const std::string across =
            Beam{.id = "across", .width = 0.3, .depth = 0.2}.between({x, -0.15, 2.7}, {x, 4.35, 2.7});
        for (const double partition : {2.3, 2.4}) {
            const double walls = 8 * Plan::kHeight + 4 * partition - 2 * 0.2 - 0.3 * 0.2;
            for (const auto& [drawn, order] : partedRooms(partition).add(resting).add(across).inBothOrders()) {
                SCOPED_TRACE(fmt::format("crossed at x = {}, the partition {} high, {}", x, partition, order));
                calculate(drawn);
                EXPECT_NEAR(figures("101").walls, walls, kTolerance);
                EXPECT_NEAR(figures("102").walls, walls, kTolerance);
            }
        }
    }
    // Round a stub 2.6 high that ends where the beam on it ends: walls 43.74 outside and the stub's two sides and end;
    // the ceiling the deck, and the beam's sides and end above the stub.
    for (const auto& [drawn, order] :
         roundPartition(2.6).add(Beam{}.between({-0.15, 2.1, 2.7}, {2, 2.1, 2.7})).inBothOrders()) {
        SCOPED_TRACE(fmt::format("round the stub, {}", order));
        calculate(drawn);
        expectAreas(43.74 + (2 * 2 + 0.2) * 2.6, 16.4, 16.4 + (2 * 2 + 0.2) * above(2.6));
    }
}

TEST_P(Measuring, NothingShowsARoomItsSideAboveAWallLowerThanTheRoom)
{
    // Rooms 101 south and 102 north of a partition from y = 2 to 2.2, 2.4 high, and room 103 east of both beyond a wall
    // from x = 4 to 4.2, 2.3 high. What stands in 101 or 102 against the low wall faces the air above it, which is no
    // room's: the rooms end on their outlines there. The beams, 0.3 wide and 0.3 deep, rest on the partition.
    constexpr double kLow = 2.3, kPartition = 2.4;
    const Plan rooms = Plan()
                           .shell(6, 4.2)
                           .wall("low wall", "Inner", {4.1, -0.15}, {4.1, 4.35}, 0, kLow)
                           .wall("partition", "Inner", {-0.15, 2.1}, {4.1, 2.1}, 0, kPartition)
                           .space("101", {{0, 0}, {4, 0}, {4, 2}, {0, 2}})
                           .space("102", {{0, 2.2}, {4, 2.2}, {4, 4.2}, {0, 4.2}})
                           .space("103", {{4.2, 0}, {6, 0}, {6, 4.2}, {4.2, 4.2}});
    // Room 101's outline names what bounds it, and runs round a column 0.4 square and as high as the room that stands
    // against the low wall, and is measured with it.
    const auto withColumn = [&](Point2 from, const KxArray<Point2>& corners, const CStringArray& boundedBy) {
        return Plan(rooms)
            .remove("room 101")
            .space("101", corners, boundedBy)
            .add(fmt::format(
                R"({{"id": "column", "type": "column", "style": "Steel", "base": 0, "height": 2.7,
                 "outline": [[{0}, {1}], [{2}, {1}], [{2}, {3}], [{0}, {3}]]}})",
                from.x, from.y, from.x + 0.4, from.y + 0.4));
    };
    const std::string onIt = Beam{.width = 0.3}.alongX(2.1, -0.15, 4);
    constexpr double kWalls = 6 * Plan::kHeight + 2 * kLow + 4 * kPartition,
                     kWalls103 = 7.8 * Plan::kHeight + 4.2 * kLow;
    constexpr double kSide = 4 * 0.3, kColumn = 0.4 * 0.4, kColumnSide = 0.4 * Plan::kHeight;
    // What the walls of 101 and 102 each lose where the beam bears into the west wall, and those of 103 where it bears
    // into the east one; the sides that 103 sees of it.
    constexpr double kOverhang = 0.05 * 0.3, kEast = 0.3 * 0.3, kOn = 2 * 1.8 * 0.3;
    struct Case {
        const char* name;
        Plan plan;
        std::array<double, 3> walls, floors, ceilings; ///< of rooms 101, 102 and 103
    };
    for (const auto& [name, plan, walls, floors, ceilings] : {
             Case{"a beam ending at the low wall",
                  Plan(rooms).add(onIt),
                  {kWalls - kOverhang, kWalls - kOverhang, kWalls103},
                  {8, 8, 7.56},
                  {8 + kSide, 8 + kSide, 7.56}},
             {"hanging free below the deck",
              Plan(rooms).add(Beam{.width = 0.3, .depth = 0.25}.alongX(2.1, -0.15, 4, 2.65)),
              {kWalls - 0.05 * 0.25, kWalls - 0.05 * 0.25, kWalls103},
              {8, 8, 7.56},
              {8 + 2 * 4 * 0.05 + 4 * 0.25, 8 + 2 * 4 * 0.05 + 4 * 0.25, 7.56}},
             {"running on over the low wall",
              Plan(rooms).add(Beam{.width = 0.3}.alongX(2.1, -0.15, 6.15)),
              {kWalls - kOverhang, kWalls - kOverhang, kWalls103 - kEast},
              {8, 8, 7.56},
              {8 + kSide, 8 + kSide, 7.56 + kOn}},
             {"end to end with another over the low wall",
              Plan(rooms)
                  .add(Beam{.width = 0.3}.alongX(2.1, -0.15, 4.1))
                  .add(Beam{.id = "other", .width = 0.3}.alongX(2.1, 4.1, 6.15)),
              {kWalls - kOverhang, kWalls - kOverhang, kWalls103 - kEast},
              {8, 8, 7.56},
              {8 + kSide, 8 + kSide, 7.56 + kOn}},
             // The other beam, 0.2 wide, hides the side of the first in room 101 and shows its own.
             {"beside another that ends there too",
              Plan(rooms).add(onIt).add(Beam{.id = "other"}.alongX(1.85, -0.15, 4)),
              {kWalls - kOverhang - 0.2 * 0.3, kWalls - kOverhang, kWalls103},
              {8, 8, 7.56},
              {8 + kSide, 8 + kSide, 7.56}},
             // Flush with the low wall's face, 0.1 wide and 0.4 deep, from the south wall to the partition: above those
             // two its side and its end face no room.
             {"along the low wall",
              Plan(rooms).add(R"({"id": "beam", "type": "beam", "style": "Steel", "width": 0.1, "depth": 0.4,
                                  "from": [3.95, -0.15, 2.7], "to": [3.95, 2, 2.7]})"),
              {kWalls - 0.1 * 0.4 - 0.1 * 0.1, kWalls, kWalls103},
              {8, 8, 7.56},
              {8 + 2 * 0.4, 8, 7.56}},
             {"a column against the low wall",
              withColumn({3.6, 0.8}, {{0, 0}, {4, 0}, {4, 0.8}, {3.6, 0.8}, {3.6, 1.2}, {4, 1.2}, {4, 2}, {0, 2}},
                         {"south", "low wall", "column", "column", "column", "low wall", "partition", "west"}),
              {kWalls + 3 * kColumnSide - 0.4 * kLow, kWalls, kWalls103},
              {8 - kColumn, 8, 7.56},
              {8 - kColumn, 8, 7.56}},
             {"a column in the corner of the low wall and the partition",
              withColumn({3.6, 1.6}, {{0, 0}, {4, 0}, {4, 1.6}, {3.6, 1.6}, {3.6, 2}, {0, 2}},
                         {"south", "low wall", "column", "column", "partition", "west"}),
              {kWalls + 2 * kColumnSide - 0.4 * kLow - 0.4 * kPartition, kWalls, kWalls103},
              {8 - kColumn, 8, 7.56},
              {8 - kColumn, 8, 7.56}},
         }) {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            calculate(drawn);
            for (const auto& [index, number] : {std::pair{0, "101"}, {1, "102"}, {2, "103"}})
                expectAreas(walls[index], floors[index], ceilings[index], number);
        }
    }
}

TEST_P(Measuring, AWallThatCrossesIntoTheRoomIsDeductedFromItsFloorAndCeiling)
{
    calculate(Plan()
                  .shell()
                  .wall("stub", "Stud", {3, -2}, {3, 1})
                  .space("101", {{0, 0}, {2.95, 0}, {2.95, 1}, {3.05, 1}, {3.05, 0}, {5, 0}, {5, 4}, {0, 4}},
                         {"south", "stub", "stub", "stub", "south", "east", "north", "west"})
                  .change("floor", R"({"outline": [[-3, -3], [6, -3], [6, 6], [-3, 6]]})"));

    expectAreas(kPlainWalls + 2 * 2.7, 19.9, 19.9);
}

TEST_P(Measuring, ACurvedSideOfASketchHasItsAreaWhateverElementItNames)
{
    calculate(
        Plan()
            .wall("wall", "Stud", {9, 0}, {9, 4})
            .add(
                R"({"id": "room", "type": "space", "number": "101", "name": "Apse", "base": 0, "height": 2, "bounded": false,
            "outline": [{"at": [0, 0], "bulge": 1, "by": "wall"}, [0, 4]]})"));
    EXPECT_NEAR(figures().walls, (4 + 2 * kPi) * 2, 0.02);
}

TEST_P(Measuring, ACurvedWallThatStandsOutFromAStraightOneCountsInFull)
{
    // Its outer face, of radius 1.1 about a point on the south wall's centre line, enters that wall at 4 -+ x.
    const double x = std::sqrt(1.1 * 1.1 - 0.15 * 0.15), sweep = 2 * std::acos(0.15 / 1.1);
    calculate(Plan()
                  .room(8, 4)
                  .wall("bow", "Inner", {3, -0.15}, {5, -0.15})
                  .change("bow", R"({"bulge": -1})")
                  .change("room 101", fmt::format(R"({{"outline": [{{"at": [0, 0], "by": "south"}},
                      {{"at": [{}, 0], "bulge": {}}}, {{"at": [{}, 0], "by": "south"}}, [8, 0], [8, 4], [0, 4]]}})",
                                                  4 - x, -std::tan(sweep / 4), 4 + x)));
    EXPECT_NEAR(figures().walls, (24 - 2 * x + 1.1 * sweep) * 2.7, 0.01);
}

TEST_P(Measuring, AColumnLowerThanTheRoomLeavesTheCeilingWholeBesideArcsThatNameTheirElement)
{
    struct Case {
        const char* name;
        Plan plan;
        double area, column;
    };
    for (const auto& [name, plan, area, column] :
         {Case{"straight room", withLowColumn(Plan().room(), {2, 2}), 20, 0.25},
          {"glass rotunda", withLowColumn(rotunda(), {-0.25, -0.25}), kPi * 2.35 * 2.35, 0.25},
          {"open apse", withLowColumn(apse(2), {-0.25, 0.5}), kPi * 2 * 2 / 2, 0.25},
          {"round column", withLowRoundColumn(Plan().room(), {2.5, 2}), 20, kPi * 0.3 * 0.3}}) {
        calculate(plan);
        EXPECT_NEAR(figures().ceiling, area, area * kFaceting) << name;
        EXPECT_NEAR(figures().ceiling - figures().floor, column, column * kFaceting) << name;
        EXPECT_THAT(deductions(eSurfaceType::ceiling), IsEmpty()) << name;
    }
}

TEST_P(Measuring, AColumnLowerThanTheRoomLeavesTheCeilingWholeWhereverTheOutlineRunsRoundIt)
{
    const auto outline = [](std::string_view points) { return fmt::format(R"({{"outline": [{}]}})", points); };
    const auto hole = [](std::string_view points) { return fmt::format(R"({{"holes": [[{}]]}})", points); };
    // In the apse of radius 2, a column from y = 1.5 into its wall, whose face it meets at y = 2 cos(turn).
    const double turn = std::asin(0.25 / 2), face = 2 * std::cos(turn), bulge = std::tan((kPi / 2 - turn) / 4);
    const std::string apseNotch = outline(fmt::format(R"({{"at": [2, 0], "bulge": {0}, "by": "apse"}}, [0.25, {1}],
        [0.25, 1.5], [-0.25, 1.5], {{"at": [-0.25, {1}], "bulge": {0}, "by": "apse"}}, [-2, 0])",
                                                      bulge, face));
    const double inApse = 2 * 2 * (turn + std::sin(2 * turn) / 2) - 0.5 * 1.5, apseWalls = 2 * kPi * Plan::kHeight;
    const Plan straight = Plan().room();

    for (const double height : {2.0, Plan::kHeight}) {
        // On the floor, named after its first corner; the outline runs round it.
        const auto column = [height](Point2 from, Point2 to) {
            return fmt::format(R"({{"id": "column {0} {1}", "type": "column", "style": "Steel", "base": 0,
                                   "height": {4}, "outline": [[{0}, {1}], [{2}, {1}], [{2}, {3}], [{0}, {3}]]}})",
                               from.x, from.y, to.x, to.y, height);
        };
        const auto twoInHole = [&](std::string_view points) {
            return Plan(straight)
                .add(column({2, 2}, {2.5, 2.5}))
                .add(column({2.5, 2}, {3, 2.5}))
                .change("room 101", hole(points));
        };
        // Of radius 0.3 about (2.3, 2), from 300 degrees to 60, and back along the chord.
        const std::string third = fmt::format(R"({{"at": [2.45, {}], "bulge": {}}}, [2.45, {}])",
                                              2 - 0.15 * std::sqrt(3.0), std::tan(kPi / 6), 2 + 0.15 * std::sqrt(3.0));
        // Of radius 0.3 about the centres, each in three arcs from 0 degrees on, in holes whose edges name it if asked.
        const auto roundOfThirds = [&](const CsArray<Point2>& centres, bool named) {
            Plan plan(straight);
            std::string holes;
            for (std::size_t index = 0; index < centres.size(); ++index) {
                const std::string id = fmt::format("column {}", index);
                std::string arcs, edges;
                for (const double angle : {0.0, 2 * kPi / 3, 4 * kPi / 3}) {
                    const std::string arc =
                        fmt::format(R"("at": [{}, {}], "bulge": {})", centres[index].x + 0.3 * std::cos(angle),
                                    centres[index].y + 0.3 * std::sin(angle), std::tan(kPi / 6));
                    arcs += fmt::format("{}{{{}}}", arcs.empty() ? "" : ", ", arc);
                    edges += fmt::format("{}{{{}{}}}", edges.empty() ? "" : ", ", arc,
                                         named ? fmt::format(R"(, "by": "{}")", id) : "");
                }
                plan.add(fmt::format(R"({{"id": "{}", "type": "column", "style": "Steel", "base": 0, "height": {},
                                         "outline": [{}]}})",
                                     id, height, arcs));
                holes += fmt::format("{}[{}]", holes.empty() ? "" : ", ", edges);
            }
            return plan.change("room 101", fmt::format(R"({{"holes": [{}]}})", holes));
        };
        constexpr double kDisc = kPi * 0.3 * 0.3, kRound = 2 * kPi * 0.3;
        // What of the figures arcs give, each of which its facets may make smaller: the sectors that they bound, and
        // the faces along them.
        struct Arcs {
            double sectors = 0, faces = 0;
        };
        // Of the columns, of that height: their sides, and a lower one's top.
        const auto ofColumns = [height](double sectors, double arcs) {
            return Arcs{sectors, arcs * height + (height < Plan::kHeight ? sectors : 0)};
        };
        struct Case {
            const char* name;
            Plan plan;
            double area, walls;            ///< of the room without its columns
            double footprint, sides, wall; ///< what the columns stand on, and how long their sides and the wall behind
            Arcs arcs = {};
        };
        for (const auto& [name, plan, area, walls, footprint, sides, wall, arcs] : {
                 Case{"hole",
                      Plan(straight)
                          .add(column({2, 2}, {2.5, 2.5}))
                          .change("room 101", hole("[2, 2], [2.5, 2], [2.5, 2.5], [2, 2.5]")),
                      20, kPlainWalls, 0.25, 2, 0},
                 {"hole of two", twoInHole("[2, 2], [3, 2], [3, 2.5], [2, 2.5]"), 20, kPlainWalls, 0.5, 3, 0},
                 {"hole of two that names them", twoInHole(R"(
                      {"at": [2, 2], "by": "column 2 2"}, {"at": [2.5, 2], "by": "column 2.5 2"},
                      {"at": [3, 2], "by": "column 2.5 2"}, {"at": [3, 2.5], "by": "column 2.5 2"},
                      {"at": [2.5, 2.5], "by": "column 2 2"}, {"at": [2, 2.5], "by": "column 2 2"})"),
                  20, kPlainWalls, 0.5, 3, 0},
                 {"notch at a wall",
                  Plan(straight)
                      .add(column({2, 0}, {2.5, 0.5}))
                      .change("room 101",
                              outline("[0, 0], [2, 0], [2, 0.5], [2.5, 0.5], [2.5, 0], [5, 0], [5, 4], [0, 4]")),
                  20, kPlainWalls, 0.25, 1.5, 0.5},
                 {"notch of two at a wall",
                  Plan(straight)
                      .add(column({2.5, 0}, {3, 0.5}))
                      .add(column({2, 0}, {2.5, 0.5}))
                      .change("room 101",
                              outline("[0, 0], [2, 0], [2, 0.5], [3, 0.5], [3, 0], [5, 0], [5, 4], [0, 4]")),
                  20, kPlainWalls, 0.5, 2, 1},
                 // Beyond the wall the column is no part of the room.
                 {"notch of a column that runs on through a wall",
                  Plan(straight)
                      .add(column({2, -0.6}, {2.5, 0.5}))
                      .change("room 101",
                              outline("[0, 0], [2, 0], [2, 0.5], [2.5, 0.5], [2.5, 0], [5, 0], [5, 4], [0, 4]")),
                  20, kPlainWalls, 0.25, 1.5, 0.5},
                 {"notch in a corner",
                  Plan(straight)
                      .add(column({0, 0}, {0.5, 0.5}))
                      .change("room 101", outline("[0.5, 0], [5, 0], [5, 4], [0, 4], [0, 0.5], [0.5, 0.5]")),
                  20, kPlainWalls, 0.25, 1, 1},
                 {"notch at an open edge",
                  Plan(straight)
                      .remove("east")
                      .add(column({4.5, 1}, {5, 1.5}))
                      .change("room 101",
                              outline("[0, 0], [5, 0], [5, 1], [4.5, 1], [4.5, 1.5], [5, 1.5], [5, 4], [0, 4]")),
                  20, kPlainWalls - 4 * Plan::kHeight, 0.25, 1.5, 0},
                 // Along one edge only, it passes the room by.
                 {"column beyond an open edge",
                  Plan(straight)
                      .remove("east")
                      .add(column({5, 0}, {5.5, 4}))
                      .change("room 101", outline("[0, 0], [5, 0], [5, 4], [0, 4]")),
                  20, kPlainWalls - 4 * Plan::kHeight, 0, 4, 0},
                 {"round column in a hole",
                  Plan(straight)
                      .add(fmt::format(R"({{"id": "column", "type": "column", "style": "Steel", "base": 0,
                          "height": {}, "outline": [{{"at": [2, 2], "bulge": 1}}, {{"at": [2.6, 2], "bulge": 1}}]}})",
                                       height))
                      .change("room 101", hole(R"({"at": [2, 2], "bulge": 1}, {"at": [2.6, 2], "bulge": 1})")),
                  20, kPlainWalls, kPi * 0.3 * 0.3, 2 * kPi * 0.3, 0, ofColumns(kDisc, kRound)},
                 // A third of a circle and its chord: an arc of an odd number of facets, which its middle lies off.
                 {"column of a third of a circle in a hole",
                  Plan(straight)
                      .add(fmt::format(R"({{"id": "column", "type": "column", "style": "Steel", "base": 0,
                                           "height": {}, "outline": [{}]}})",
                                       height, third))
                      .change("room 101", hole(third)),
                  20, kPlainWalls, 0.3 * 0.3 / 2 * (2 * kPi / 3 - std::sin(2 * kPi / 3)),
                  0.3 * 2 * kPi / 3 + 0.3 * std::sqrt(3.0), 0, ofColumns(0.3 * 0.3 * kPi / 3, 0.3 * 2 * kPi / 3)},
                 // Arcs of a circle that name nothing are joined and halved again, not where the column's end.
                 {"round column of three arcs in a hole", roundOfThirds({{2.3, 2}}, false), 20, kPlainWalls, kDisc,
                  kRound, 0, ofColumns(kDisc, kRound)},
                 {"round column of three arcs in a hole that names it", roundOfThirds({{2.3, 2}}, true), 20,
                  kPlainWalls, kDisc, kRound, 0, ofColumns(kDisc, kRound)},
                 {"round columns of three arcs that touch", roundOfThirds({{2.3, 2}, {2.9, 2}}, false), 20, kPlainWalls,
                  2 * kDisc, 2 * kRound, 0, ofColumns(2 * kDisc, 2 * kRound)},
                 {"notch of a round column of three arcs at a wall",
                  roundOfThirds({{2.3, 0}}, false)
                      .change("room 101", R"({"holes": []})")
                      .change("room 101", outline(R"([0, 0], {"at": [2, 0], "bulge": -1}, [2.6, 0], [5, 0], [5, 4],
                                                     [0, 4])")),
                  20, kPlainWalls, kDisc / 2, kRound / 2, 0.6, ofColumns(kDisc / 2, kRound / 2)},
                 {"hole in a rotunda",
                  rotunda()
                      .add(column({-0.25, -0.25}, {0.25, 0.25}))
                      .change("room 101", hole("[-0.25, -0.25], [0.25, -0.25], [0.25, 0.25], [-0.25, 0.25]")),
                  kPi * 2.35 * 2.35,
                  2 * kPi * 2.35 * Plan::kHeight,
                  0.25,
                  2,
                  0,
                  {kPi * 2.35 * 2.35, 2 * kPi * 2.35 * Plan::kHeight}},
                 {"hole in an apse",
                  apse(2)
                      .add(column({-0.25, 0.5}, {0.25, 1}))
                      .change("room 101", hole("[-0.25, 0.5], [0.25, 0.5], [0.25, 1], [-0.25, 1]")),
                  2 * kPi,
                  apseWalls,
                  0.25,
                  2,
                  0,
                  {2 * kPi, apseWalls}},
                 {"notch at the wall of an apse",
                  apse(2).add(column({-0.25, 1.5}, {0.25, 2.1})).change("room 101", apseNotch),
                  2 * kPi,
                  apseWalls,
                  inApse,
                  0.5 + 2 * (face - 1.5),
                  2 * 2 * turn,
                  {2 * kPi, apseWalls}},
                 {"notch at the open side of an apse",
                  apse(2).add(column({-0.25, 0}, {0.25, 0.5})).change("room 101", outline(R"(
                      {"at": [2, 0], "bulge": 1, "by": "apse"}, [-2, 0], [-0.25, 0], [-0.25, 0.5], [0.25, 0.5], [0.25, 0])")),
                  2 * kPi,
                  apseWalls,
                  0.25,
                  1.5,
                  0,
                  {2 * kPi, apseWalls}},
             }) {
            for (const auto& [drawn, order] : plan.inBothOrders()) {
                SCOPED_TRACE(fmt::format("{}, {} high, {}", name, height, order));
                calculate(drawn);
                const double top = height < Plan::kHeight ? footprint : 0, steel = sides * height + top;
                const double inPlan = kTolerance + arcs.sectors * kFaceting;
                const double upright = kTolerance + arcs.faces * kFaceting;
                EXPECT_NEAR(figures().ceiling, area - footprint + top, inPlan);
                EXPECT_NEAR(figures().floor, area - footprint, inPlan);
                EXPECT_NEAR(figures().walls, walls - wall * height + steel, upright);
                EXPECT_NEAR(wallsOf("Steel"), steel, upright);
            }
        }
    }
}

TEST_P(Measuring, AColumnAsHighAsTheRoomShowsItsSideAboveALowerOneThatItTouches)
{
    // 0.5 square, "low" 2 high and "high" as high as the room, side by side in a hole or at the south wall.
    const auto columns = [](double y) {
        return fmt::format(R"({{"id": "low", "type": "column", "style": "Steel", "base": 0, "height": 2,
                               "outline": [[2, {0}], [2.5, {0}], [2.5, {1}], [2, {1}]]}},
                              {{"id": "high", "type": "column", "style": "Steel", "base": 0, "height": 2.7,
                               "outline": [[2.5, {0}], [3, {0}], [3, {1}], [2.5, {1}]]}})",
                           y, y + 0.5);
    };
    constexpr double kLow = 0.5 * 2, kHigh = 0.5 * Plan::kHeight, kAbove = 0.5 * (Plan::kHeight - 2);
    for (const auto& [name, plan, walls, steel] : {
             std::tuple{"in a hole",
                        Plan()
                            .room()
                            .add(columns(2))
                            .change("room 101", R"({"holes": [[[2, 2], [3, 2], [3, 2.5], [2, 2.5]]]})"),
                        kPlainWalls, 3 * kLow + 0.25 + 3 * kHigh + kAbove},
             {"in a notch",
              Plan()
                  .room()
                  .add(columns(0))
                  .change("room 101",
                          R"({"outline": [[0, 0], [2, 0], [2, 0.5], [3, 0.5], [3, 0], [5, 0], [5, 4], [0, 4]]})"),
              kPlainWalls - kLow - kHigh, 2 * kLow + 0.25 + 2 * kHigh + kAbove},
         }) {
        calculate(plan);
        EXPECT_NEAR(figures().ceiling, 20 - 0.25, kTolerance) << name;
        EXPECT_NEAR(figures().floor, 20 - 0.5, kTolerance) << name;
        EXPECT_NEAR(figures().walls, walls + steel, kTolerance) << name;
        EXPECT_NEAR(wallsOf("Steel"), steel, kTolerance) << name;
    }
}

TEST_P(Measuring, ABeamThatHangsFreeOverALowerColumnIsMeasuredAllRound)
{
    // The beam's underside is 0.2 above the column, and it bears into the walls at either end. Where the column stands
    // in a notch of the outline, the room goes on over it, and so does the beam.
    const auto beam = [](Point2 from, Point2 to) { return Beam{}.between({from.x, from.y, 2.5}, {to.x, to.y, 2.5}); };
    // The column 2 high, on the corners given, and the room's outline.
    const auto inNotch = [](Plan plan, std::string_view corners, std::string_view outline) {
        return plan
            .add(fmt::format(R"({{"id": "column", "type": "column", "style": "Steel", "base": 0, "height": 2,
                                 "outline": [{}]}})",
                             corners))
            .change("room 101", fmt::format(R"({{"outline": [{}]}})", outline));
    };
    constexpr double kAllRound = 2 * (0.2 + 0.3);
    for (const auto& [name, plan, length] : {
             std::tuple{"in a hole", withLowColumn(Plan().room(), {2, 2}).add(beam({-0.1, 2.25}, {5.1, 2.25})), 5.0},
             {"in a notch at a wall",
              inNotch(Plan().room(), "[2, 0], [2.5, 0], [2.5, 0.5], [2, 0.5]",
                      "[0, 0], [2, 0], [2, 0.5], [2.5, 0.5], [2.5, 0], [5, 0], [5, 4], [0, 4]")
                  .add(beam({-0.1, 0.25}, {5.1, 0.25})),
              5.0},
             {"in a notch at an open edge",
              inNotch(Plan().room().remove("east"), "[4.5, 1], [5, 1], [5, 1.5], [4.5, 1.5]",
                      "[0, 0], [5, 0], [5, 1], [4.5, 1], [4.5, 1.5], [5, 1.5], [5, 4], [0, 4]")
                  .add(beam({4.75, -0.1}, {4.75, 4.1})),
              4.0},
         }) {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            calculate(drawn);
            EXPECT_NEAR(figures().ceiling, 20 + length * kAllRound, kTolerance) << name << ", " << order;
        }
    }
}

TEST_P(Measuring, ABeamOverALowerColumnThatTheOutlineRunsRoundAddsWhatItAddsWithoutTheColumn)
{
    // Of the beams that `beam` draws.
    constexpr double kWidth = 0.2, kDepth = 0.3;
    using Footprint = std::pair<Point2, Point2>;
    // On the floor, named after its first corner.
    const auto withColumns = [](Plan plan, const CsArray<Footprint>& footprints, double height) {
        for (const auto& [from, to] : footprints)
            plan.add(fmt::format(R"({{"id": "column {0} {1}", "type": "column", "style": "Steel", "base": 0,
                                     "height": {4}, "outline": [[{0}, {1}], [{2}, {1}], [{2}, {3}], [{0}, {3}]]}})",
                                 from.x, from.y, to.x, to.y, height));
        return plan;
    };
    // What the beam adds to the room's figures, and to its Steel ceiling.
    struct Added {
        double ceiling, walls, floor, steel;
    };
    const auto added = [&](const Plan& plan, const std::string& beamOfIt) {
        calculate(plan);
        const Figures without = figures();
        const double steel = ceilingsByMaterial(room(), GetParam())["Steel"];
        calculate(Plan(plan).add(beamOfIt));
        return Added{figures().ceiling - without.ceiling, figures().walls - without.walls,
                     figures().floor - without.floor, ceilingsByMaterial(room(), GetParam())["Steel"] - steel};
    };
    const Plan open =
        Plan().room().remove("east").change("room 101", R"({"outline": [[0, 0], [5, 0], [5, 4], [0, 4]]})");
    struct Beam {
        const char* name;
        Point2 from, to;
        // How far it runs within the footprints, and by how many sides of the columns it enters them; one that
        // enters by one side ends there.
        double inColumns = 0;
        int entries = 0;
    };
    struct Case {
        const char* name;
        Plan room; ///< without the columns
        CsArray<Footprint> columns;
        std::string outline;
        CsArray<Beam> beams;
    };
    const CsArray<Beam> atSouthWall{{"beside it", {1, 0.5}, {5.15, 0.5}},
                                    {"ending over it", {2.25, 4.15}, {2.25, 0.25}, 0.25, 1},
                                    {"across it, flush with its side", {1, 0.4}, {5.15, 0.4}, 0.5, 2},
                                    {"over it alone", {2.25, -0.15}, {2.25, 0.3}}};
    const std::string notchAtSouthWall = R"({"outline": [[0, 0], [2, 0], [2, 0.5], [2.5, 0.5], [2.5, 0], [5, 0],
                                                         [5, 4], [0, 4]]})";
    for (const auto& [name, room, columns, outline, beams] : {
             Case{"hole",
                  Plan().room(),
                  {{{2, 2}, {2.5, 2.5}}},
                  R"({"holes": [[[2, 2], [2.5, 2], [2.5, 2.5], [2, 2.5]]]})",
                  {{"beside it", {1, 2.5}, {5.15, 2.5}},
                   {"ending over it", {2.25, 4.15}, {2.25, 2.25}, 0.25, 1},
                   {"across it, flush with its side", {1, 2.4}, {5.15, 2.4}, 0.5, 2},
                   {"over it alone", {2.1, 2.25}, {2.4, 2.25}}}},
             {"notch at a wall", Plan().room(), {{{2, 0}, {2.5, 0.5}}}, notchAtSouthWall, atSouthWall},
             {"notch of a column that runs on into the wall, the room open on one side",
              open,
              {{{2, -0.15}, {2.5, 0.5}}},
              notchAtSouthWall,
              atSouthWall},
             {"notch of two columns that touch at a wall",
              Plan().room(),
              {{{2, 0}, {2.5, 0.5}}, {{2.5, 0}, {3, 0.5}}},
              R"({"outline": [[0, 0], [2, 0], [2, 0.5], [3, 0.5], [3, 0], [5, 0], [5, 4], [0, 4]]})",
              {atSouthWall[0],
               atSouthWall[1],
               {"across them, flush with their sides", {1, 0.4}, {5.15, 0.4}, 1, 2},
               atSouthWall[3]}},
             {"notch at an open edge",
              open,
              {{{4.5, 1}, {5, 1.5}}},
              R"({"outline": [[0, 0], [5, 0], [5, 1], [4.5, 1], [4.5, 1.5], [5, 1.5], [5, 4], [0, 4]]})",
              {{"beside it", {4.5, -0.15}, {4.5, 3}},
               {"ending over it", {-0.15, 1.25}, {4.75, 1.25}, 0.25, 1},
               {"across it, flush with its side", {4.6, -0.15}, {4.6, 4.15}, 0.5, 2},
               {"over it alone", {4.6, 1.25}, {4.9, 1.25}}}},
         }) {
        const Plan low = withColumns(room, columns, 2).change("room 101", outline);
        const Plan high = withColumns(room, columns, Plan::kHeight).change("room 101", outline);
        // Free below the deck, and under it.
        for (const double top : {2.55, Plan::kHeight}) {
            const bool isFree = top < Plan::kHeight;
            for (const auto& [beamName, beamFrom, beamTo, inColumns, entries] : beams) {
                SCOPED_TRACE(
                    fmt::format("{}, a beam {} {}", name, beamName, isFree ? "hanging free" : "under the deck"));
                const std::string beamOfIt = ::Beam{}.between({beamFrom.x, beamFrom.y, top}, {beamTo.x, beamTo.y, top});
                const Added expected = added(room, beamOfIt);
                for (const auto& [drawn, order] : low.inBothOrders()) {
                    SCOPED_TRACE(order);
                    const Added found = added(drawn, beamOfIt);
                    EXPECT_NEAR(found.ceiling, expected.ceiling, kTolerance);
                    EXPECT_NEAR(found.walls, expected.walls, kTolerance);
                    EXPECT_NEAR(found.floor, expected.floor, kTolerance);
                    EXPECT_NEAR(found.steel, expected.steel, kTolerance);
                }
                // As high as the room, the columns hide the beam's faces in them and its end there, and the sides by
                // which it enters lose its section.
                if (entries > 0) {
                    const double hidden =
                        inColumns * (2 * kDepth + (isFree ? 2 * kWidth : 0)) + (entries == 1 ? kWidth * kDepth : 0);
                    const Added found = added(high, beamOfIt);
                    EXPECT_NEAR(found.ceiling, expected.ceiling - hidden, kTolerance);
                    EXPECT_NEAR(found.walls, expected.walls - entries * kWidth * kDepth, kTolerance);
                }
            }
        }
    }
}

TEST_P(Measuring, AWideArcLeavesNoSliversOnTheFloorOrTheCeiling)
{
    // The room's arc is faceted otherwise than the centre line of its wall, which is longer.
    constexpr double kRadius = 5.3;
    calculate(withLowColumn(apse(kRadius), {-0.25, 0.5}));
    const double area = kPi * kRadius * kRadius / 2;
    EXPECT_NEAR(figures().ceiling, area, area * kFaceting);
    EXPECT_NEAR(figures().floor, figures().ceiling - 0.25, kTolerance);
    EXPECT_THAT(deductions(eSurfaceType::floor), ElementsAre(Pair("column", DoubleNear(0.25, kTolerance))));
    EXPECT_THAT(deductions(eSurfaceType::ceiling), IsEmpty());
}

TEST_P(Measuring, AHoleInASideOfAFreeFormSpaceIsDeducted)
{
    // A cube of 3 with a bay of 1 by 1 by 1 in the middle of its south side, which is given in four parts.
    calculate(
        Plan().add(R"({"id": "room", "type": "space", "number": "101", "name": "Cube", "bounded": false, "faces": [
        [[0,0,0], [3,0,0], [3,3,0], [0,3,0]], [[0,0,3], [3,0,3], [3,3,3], [0,3,3]], [[0,3,0], [3,3,0], [3,3,3], [0,3,3]],
        [[0,0,0], [0,3,0], [0,3,3], [0,0,3]], [[3,0,0], [3,3,0], [3,3,3], [3,0,3]],
        {"name": "Tiles", "points": [[0,0,0], [3,0,0], [2,0,1], [1,0,1]]},
        {"name": "Tiles", "points": [[3,0,0], [3,0,3], [2,0,2], [2,0,1]]},
        {"name": "Tiles", "points": [[3,0,3], [0,0,3], [1,0,2], [2,0,2]]},
        {"name": "Tiles", "points": [[0,0,3], [0,0,0], [1,0,1], [1,0,2]]},
        [[1,0,1], [2,0,1], [2,-1,1], [1,-1,1]], [[1,0,2], [2,0,2], [2,-1,2], [1,-1,2]],
        [[1,0,1], [1,0,2], [1,-1,2], [1,-1,1]], [[2,0,1], [2,0,2], [2,-1,2], [2,-1,1]],
        [[1,-1,1], [2,-1,1], [2,-1,2], [1,-1,2]]]})"));
    expectAreas(36 - 1 + 3, 10, 10);
    EXPECT_THAT(holesIn(eSurfaceType::side), ElementsAre("Tiles"));
}

TEST_P(Measuring, AHoleInAFloorOrCeilingOfAFreeFormSpaceIsNamedAfterItsSurface)
{
    // A cube of 3 with a pit of 1 by 1 by 1 in the middle of its floor and a lantern as big above it; the floor and the
    // ceiling are each given in four parts round the hole.
    calculate(
        Plan().add(R"({"id": "room", "type": "space", "number": "101", "name": "Cube", "bounded": false, "faces": [
        {"name": "Screed", "points": [[0,0,0], [3,0,0], [2,1,0], [1,1,0]]},
        {"name": "Screed", "points": [[3,0,0], [3,3,0], [2,2,0], [2,1,0]]},
        {"name": "Screed", "points": [[3,3,0], [0,3,0], [1,2,0], [2,2,0]]},
        {"name": "Screed", "points": [[0,3,0], [0,0,0], [1,1,0], [1,2,0]]},
        [[1,1,0], [2,1,0], [2,1,-1], [1,1,-1]], [[2,1,0], [2,2,0], [2,2,-1], [2,1,-1]],
        [[2,2,0], [1,2,0], [1,2,-1], [2,2,-1]], [[1,2,0], [1,1,0], [1,1,-1], [1,2,-1]],
        {"name": "Sump", "points": [[1,1,-1], [2,1,-1], [2,2,-1], [1,2,-1]]},
        {"name": "Plaster", "points": [[0,0,3], [3,0,3], [2,1,3], [1,1,3]]},
        {"name": "Plaster", "points": [[3,0,3], [3,3,3], [2,2,3], [2,1,3]]},
        {"name": "Plaster", "points": [[3,3,3], [0,3,3], [1,2,3], [2,2,3]]},
        {"name": "Plaster", "points": [[0,3,3], [0,0,3], [1,1,3], [1,2,3]]},
        [[1,1,3], [2,1,3], [2,1,4], [1,1,4]], [[2,1,3], [2,2,3], [2,2,4], [2,1,4]],
        [[2,2,3], [1,2,3], [1,2,4], [2,2,4]], [[1,2,3], [1,1,3], [1,1,4], [1,2,4]],
        {"name": "Lantern", "points": [[1,1,4], [2,1,4], [2,2,4], [1,2,4]]},
        [[0,0,0], [3,0,0], [3,0,3], [0,0,3]], [[3,0,0], [3,3,0], [3,3,3], [3,0,3]],
        [[3,3,0], [0,3,0], [0,3,3], [3,3,3]], [[0,3,0], [0,0,0], [0,0,3], [0,3,3]]]})"));
    expectAreas(36 + 8, 9, 9);
    EXPECT_THAT(holesIn(eSurfaceType::floor), ElementsAre("Screed"));
    EXPECT_THAT(holesIn(eSurfaceType::ceiling), ElementsAre("Plaster"));
}

TEST_P(Measuring, AWallThatAnotherHasSwallowedAddsNothing)
{
    calculate(Plan().room().wall("twin", "Stud", {1, -0.05}, {4, -0.05}, 0, 2));
    expectAreas(kPlainWalls, 20, 20);
}

} // namespace

TEST_P(Measuring, AnOpeningHasTheRevealsThatOtherElementsFormWhereItReachesTheEndOrTopOfItsWall)
{
    // Frames 0.08 deep leave reveals 0.06 deep either side of a wall 0.2 thick, and 0.11 deep of one 0.3 thick.
    constexpr double kDepth = (0.2 - 0.08) / 2, kOuterDepth = (0.3 - 0.08) / 2;
    // Rooms 101 south and 102 north of a partition 2.4 high, with a door whose middle is at x = 2.
    const Plan parted = Plan()
                            .shell(4, 4.2, "Inner")
                            .wall("partition", "Inner", {-0.1, 2.1}, {4.1, 2.1}, 0, 2.4)
                            .space("101", {{0, 0}, {4, 0}, {4, 2}, {0, 2}})
                            .space("102", {{0, 2.2}, {4, 2.2}, {4, 4.2}, {0, 4.2}});
    const auto partitionDoor = [&](double height, double partition = 2.4) {
        return Plan(parted)
            .change("partition", fmt::format(R"({{"height": {}}})", partition))
            .insert("door", "door", "partition", 2.1, 0.9, height);
    };
    // One room with a window 1.2 wide up to the top of its south wall, 2.4 high.
    const Plan lowWall = Plan()
                             .shell(4, 4, "Inner")
                             .change("south", R"({"height": 2.4})")
                             .space("101", {{0, 0}, {4, 0}, {4, 4}, {0, 4}})
                             .insert("window", "window", "south", 2.1, 1.2, 1, 1.4);
    // Rooms 101 west and 102 east of a partition whose faces are at x = 4 and 4.2, which runs into the south wall.
    const Plan beside = Plan()
                            .shell(8, 4, "Inner")
                            .wall("partition", "Inner", {4.1, -0.1}, {4.1, 4.1})
                            .space("101", {{0, 0}, {4, 0}, {4, 4}, {0, 4}})
                            .space("102", {{4.2, 0}, {8, 0}, {8, 4}, {4.2, 4}});
    const auto windowBehind = [&](double middle) {
        return Plan(beside).insert("window", "window", "south", middle + 0.1, 1.2, 1, 1);
    };
    struct Case {
        const char* name;
        Plan plan;
        std::vector<double> reveals; ///< of rooms 101 and 102
    };
    for (const auto& [name, plan, reveals] : {
             Case{"a door up to a beam on its partition",
                  partitionDoor(2.4).add(Beam{}.alongX(2.1, -0.1, 4.1)),
                  {(2 * 2.4 + 0.9) * kDepth, (2 * 2.4 + 0.9) * kDepth}},
             {"a door up to two beams that meet over it",
              partitionDoor(2.4).add(Beam{}.alongX(2.1, -0.1, 2)).add(Beam{.id = "other"}.alongX(2.1, 2, 4.1)),
              {(2 * 2.4 + 0.9) * kDepth, (2 * 2.4 + 0.9) * kDepth}},
             {"a door up to a beam that ends over it",
              partitionDoor(2.4).add(Beam{}.alongX(2.1, -0.1, 2)),
              {(2 * 2.4 + 0.45) * kDepth, (2 * 2.4 + 0.45) * kDepth}},
             {"a door up to a partition without a beam", partitionDoor(2.4), {2 * 2.4 * kDepth, 2 * 2.4 * kDepth}},
             {"a door lower than its partition",
              partitionDoor(2).add(Beam{}.alongX(2.1, -0.1, 4.1)),
              {(2 * 2 + 0.9) * kDepth, (2 * 2 + 0.9) * kDepth}},
             {"a door up to a beam wider than its partition",
              partitionDoor(2.4).add(Beam{.width = 0.3}.alongX(2.1, -0.1, 4.1)),
              {(2 * 2.4 + 0.9) * kDepth, (2 * 2.4 + 0.9) * kDepth}},
             {"a door up to a partition below a beam",
              partitionDoor(2.3, 2.3).add(Beam{}.alongX(2.1, -0.1, 4.1)),
              {2 * 2.3 * kDepth, 2 * 2.3 * kDepth}},
             {"a door up to the deck", partitionDoor(2.7, 2.7), {(2 * 2.7 + 0.9) * kDepth, (2 * 2.7 + 0.9) * kDepth}},
             {"a window up to a beam on its wall",
              Plan(lowWall).add(Beam{}.alongX(-0.1, -0.1, 4.1)),
              {(2 * 1 + 2 * 1.2) * kDepth}},
             {"a window up to the top of a wall without a beam", lowWall, {(2 * 1 + 1.2) * kDepth}},
             {"a door at the end of a wall that runs into another",
              Plan()
                  .shell(8, 4)
                  .wall("partition", "Outer", {5.15, -0.15}, {5.15, 4.15})
                  .space("101", {{0, 0}, {5, 0}, {5, 4}, {0, 4}})
                  .space("102", {{5.3, 0}, {8, 0}, {8, 4}, {5.3, 4}})
                  .insert("door", "door", "partition", 0.6, 0.9, 2),
              {(2 * 2 + 0.9) * kOuterDepth, (2 * 2 + 0.9) * kOuterDepth}},
             {"a door in a room's corner",
              Plan().room().insert("door", "door", "south", 4.7, 0.9, 2),
              {(2 * 2 + 0.9) * kOuterDepth}},
             {"a window at the end of a wall that runs into another",
              Plan(beside).insert("window", "window", "partition", 0.6, 1, 1, 1),
              {4 * kDepth, 4 * kDepth}},
             // Each room has the partition's end up to its middle, and the head and sill behind that half.
             {"a window that a partition meets in its middle",
              windowBehind(4.1),
              {(1 + 2 * 0.6) * kDepth + 0.1, (1 + 2 * 0.6) * kDepth + 0.1}},
             {"a window that a partition meets off its middle",
              windowBehind(3.9),
              {(1 + 2 * 0.8) * kDepth + 0.1, (1 + 2 * 0.4) * kDepth + 0.1}},
             {"a window that ends behind a partition", windowBehind(3.6), {(2 * 1 + 2 * 1.2) * kDepth + 0.2, 0}},
             // Rooms 101 to 103 from west to east, parted at x = 3 to 3.2 and 4 to 4.2, share a window 2 wide.
             {"a window that two partitions meet",
              Plan()
                  .shell(8, 4, "Inner")
                  .wall("partition", "Inner", {3.1, -0.1}, {3.1, 4.1})
                  .wall("other", "Inner", {4.1, -0.1}, {4.1, 4.1})
                  .space("101", {{0, 0}, {3, 0}, {3, 4}, {0, 4}})
                  .space("102", {{3.2, 0}, {4, 0}, {4, 4}, {3.2, 4}})
                  .space("103", {{4.2, 0}, {8, 0}, {8, 4}, {4.2, 4}})
                  .insert("window", "window", "south", 3.7, 2, 1, 1),
              {(1 + 2 * 0.5) * kDepth + 0.1, 2 * 1 * kDepth + 2 * 0.1, (1 + 2 * 0.5) * kDepth + 0.1}},
             {"a window behind a column", columnBeforeWindow(), {(2 * 1 + 2 * 1.2) * kDepth + 0.4 * 1}},
         }) {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            calculate(drawn);
            for (std::size_t index = 0; index < reveals.size(); ++index) {
                const std::string number = fmt::format("10{}", index + 1);
                EXPECT_NEAR(figures(number).reveals, reveals[index], kTolerance) << number;
            }
        }
    }
}

TEST_P(Measuring, TheBeamThatHeadsAnOpeningCountsOnce)
{
    // Its underside over the door is the door's head in each room, and no ceiling's.
    const Plan plan = Plan()
                          .shell(4, 4.2, "Inner")
                          .wall("partition", "Inner", {-0.1, 2.1}, {4.1, 2.1}, 0, 2.4)
                          .space("101", {{0, 0}, {4, 0}, {4, 2}, {0, 2}})
                          .space("102", {{0, 2.2}, {4, 2.2}, {4, 4.2}, {0, 4.2}})
                          .add(Beam{}.between({-0.1, 2.1, 2.7}, {4.1, 2.1, 2.7}))
                          .insert("door", "door", "partition", 2.1, 0.9, 2.4);
    constexpr double kWalls = 4 * 2.7 + 4 * 2.4 + 2 * 2 * 2.7 - 0.9 * 2.4;
    for (const auto& [drawn, order] : plan.inBothOrders()) {
        SCOPED_TRACE(order);
        calculate(drawn);
        for (const char* number : {"101", "102"}) {
            expectAreas(kWalls, 8, 8 + 4 * 0.3, number);
            EXPECT_NEAR(figures(number).reveals, (2 * 2.4 + 0.9) * (0.2 - 0.08) / 2, kTolerance) << number;
        }
    }
}

TEST_P(Measuring, ANicheThatAnOpeningCutsShowsOnlyWhatIsLeftOfItsSides)
{
    // A niche 0.05 deep from x = 1 to 2.5, below a window from x = 1.5 to 2.7 whose sill is its top; then from x = 1 to
    // 2 and up into the window's lower corner; then beside it. Where the window takes the wall away, the niche has no
    // side or back.
    const Plan room = Plan().shell(4, 4, "Inner").space("101", {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const auto niche = [&](Point3 at, Vector3 size) {
        return Plan(room).change("south", fmt::format(R"({{"modifiers": [{{"operation": "subtract",
                                                           "at": [{}, {}, {}], "size": [{}, {}, {}]}}]}})",
                                                      at.x, at.y, at.z, size.x, size.y, size.z));
    };
    constexpr double kDepth = (0.2 - 0.08) / 2, kNiche = 0.05, kPlain = 16 * 2.7;
    struct Case {
        const char* name;
        Plan plan;
        double walls, reveals;
    };
    for (const auto& [name, plan, walls, reveals] : {
             Case{
                 "below the window",
                 niche({1.75, -0.025, 0.75}, {1.5, kNiche, 0.5}).insert("window", "window", "south", 2.2, 1.2, 1, 1.25),
                 kPlain - 1.2 + (1.5 + 0.5 + 2 * 0.5) * kNiche, (2 * 1 + 2 * 1.2) * kDepth - 1 * kNiche},
             {"into its corner",
              niche({1.5, -0.025, 0.75}, {1, kNiche, 1.5}).insert("window", "window", "south", 2.2, 1.2, 1.2, 1.25),
              kPlain - 1.2 * 1.2 + (1 + 0.5 + 1.5 + 0.5) * kNiche, (2 * 1.2 + 2 * 1.2) * kDepth - 1.5 * kNiche},
             {"beside the window",
              niche({0.75, -0.025, 0.75}, {0.5, kNiche, 1}).insert("window", "window", "south", 2.2, 1.2, 1, 1.25),
              kPlain - 1.2 + 2 * (0.5 + 1) * kNiche, (2 * 1 + 2 * 1.2) * kDepth},
         }) {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            calculate(drawn);
            EXPECT_NEAR(figures().walls, walls, kTolerance);
            EXPECT_NEAR(figures().reveals, reveals, kTolerance);
        }
    }
}

TEST_P(Measuring, AWallPieceBeforeAnOpeningHidesOnlyWhatTheOpeningLeavesOfTheWall)
{
    // A pilaster 0.4 wide and 0.1 deep before the edge of a door 0.9 wide; the room sees neither behind the other.
    const Plan room = Plan().shell(4, 4, "Inner");
    struct Case {
        const char* name;
        Plan plan;
        double walls;
    };
    for (const auto& [name, plan, walls] : {
             Case{"a column before the middle of a window", columnBeforeWindow(),
                  16 * 2.7 + 2 * 0.4 * 2.7 - (1.2 - 0.4) * 1},
             {"a pilaster before the edge of a door",
              Plan(room)
                  .space("101", {{0, 0}, {4, 0}, {4, 4}, {0, 4}})
                  .change("south",
                          R"({"modifiers": [{"operation": "add", "at": [1.4, 0.05, 0], "size": [0.4, 0.1, 2.7]}]})")
                  .insert("door", "door", "south", 2.1, 0.9, 2),
              16 * 2.7 + 2 * 0.1 * 2.7 - (0.9 - 0.05) * 2},
         }) {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            calculate(drawn);
            EXPECT_NEAR(figures().walls, walls, kTolerance);
        }
    }
}
