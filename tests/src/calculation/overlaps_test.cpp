/// Elements that overlap one another, as they do in any real drawing: each spot of a room is measured once.

#include "tests/src/calculation/calculation_test.hpp"

#include <fmt/core.h>

namespace {

constexpr double kWalls = 18 * 2.7;

constexpr const char* kBeam =
    R"({"id": "beam", "type": "beam", "style": "Steel", "from": [2, -0.1, 2.7], "to": [2, 4.1, 2.7], "width": 0.2, "depth": 0.3})";

/// A column 0.4 square, from y = 1.8 to 2.2.
std::string column(std::string_view id, double west, double height)
{
    return fmt::format(R"({{"id": "{}", "type": "column", "style": "Steel", "base": 0, "height": {},
                           "outline": [[{}, 1.8], [{}, 1.8], [{}, 2.2], [{}, 2.2]]}})",
                       id, height, west, west + 0.4, west + 0.4, west);
}

/// The ring of an outline round such a column, its edges naming it; for an empty name they name nothing.
std::string holeRound(std::string_view column, double west)
{
    std::string ring;
    for (const auto& [x, y] : {std::pair{west, 1.8}, {west + 0.4, 1.8}, {west + 0.4, 2.2}, {west, 2.2}}) {
        const std::string corner = fmt::format("[{}, {}]", x, y);
        ring += (ring.empty() ? "[" : ", ") +
                (column.empty() ? corner : fmt::format(R"({{"at": {}, "by": "{}"}})", corner, column));
    }
    return ring + "]";
}

/// A beam 0.2 wide between the points of its centre line, with its top at the height.
std::string beamBetween(std::string_view id, Point2 from, Point2 to, double top, double depth = 0.3,
                        std::string_view style = "Steel")
{
    return Beam{.id = id, .depth = depth, .style = style}.between({from.x, from.y, top}, {to.x, to.y, top});
}

struct Overlaps : PlacedModuleTest {
    Figures expectAreas(const Plan& plan, double walls, double floor, double ceiling)
    {
        open(plan, GetParam());
        app::Calculation calculation;
        calculation.run();
        const Figures figures(roomNumbered(calculation.style(), "101"), GetParam());
        EXPECT_NEAR(figures.walls, walls, 1e-6);
        EXPECT_NEAR(figures.floor, floor, 1e-6);
        EXPECT_NEAR(figures.ceiling, ceiling, 1e-6);
        return figures;
    }

    /// The room's ceilings, in metres by material, once its walls have come out as given.
    std::map<CString, double> ceilingsByMaterial(const Plan& plan, double walls)
    {
        open(plan, GetParam());
        app::Calculation calculation;
        calculation.run();
        const VyrRbkRoomQuantityData& room = roomNumbered(calculation.style(), "101");
        EXPECT_NEAR(Figures(room, GetParam()).walls, walls, 1e-6);
        return ::ceilingsByMaterial(room, GetParam());
    }

    /// The room's ceilings by material, once its walls have come out as given.
    void expectCeilingsAsListed(const Plan& plan, double walls, const std::map<CString, double>& ceilings)
    {
        const auto found = ceilingsByMaterial(plan, walls);
        EXPECT_EQ(found.size(), ceilings.size());
        for (const auto& [material, area] : ceilings)
            EXPECT_NEAR(found.contains(material) ? found.at(material) : 0, area, 1e-6) << material;
    }

    /// The same as given and with the file reversed.
    void expectCeilings(std::string_view name, const Plan& plan, double walls,
                        const std::map<CString, double>& ceilings)
    {
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            expectCeilingsAsListed(drawn, walls, ceilings);
        }
    }

    /// The room under concrete up to x = 2 and under timber beyond, the one or the other first in the file.
    static std::map<std::string, Plan> jointInEitherOrder()
    {
        const char* concrete = R"({"id": "ceiling", "type": "slab", "style": "Deck", "top": 2.95,
                                   "outline": [[-1, -1], [2, -1], [2, 5], [-1, 5]]})";
        const char* timber = R"({"id": "next", "type": "slab", "style": "Roof", "top": 2.9,
                                 "outline": [[2, -1], [6, -1], [6, 5], [2, 5]]})";
        return {{"concrete first", Plan().room().remove("ceiling").add(concrete).add(timber)},
                {"timber first", Plan().room().remove("ceiling").add(timber).add(concrete)}};
    }

    /// The room with holes in its outline and the elements that stand in and over them, as given and with the file
    /// reversed.
    void expectInEitherOrder(std::string_view name, std::string_view holes, const std::vector<std::string>& elements,
                             double walls, double floor, double ceiling)
    {
        Plan plan = Plan().room().change("room 101", fmt::format(R"({{"holes": [{}]}})", holes));
        for (const std::string& element : elements)
            plan.add(element);
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            expectAreas(drawn, walls, floor, ceiling);
        }
    }

    /// A wall 0.1 thick stands 1 out from the south wall, at x = 2.
    static Plan withStub(const CStringArray& boundedBy)
    {
        return Plan()
            .shell()
            .wall("stub", "Stud", {2, -0.15}, {2, 1})
            .space("101", {{0, 0}, {1.95, 0}, {1.95, 1}, {2.05, 1}, {2.05, 0}, {5, 0}, {5, 4}, {0, 4}}, boundedBy);
    }
};

INSTANTIATE_TEST_SUITE_P(Placed, Overlaps, testing::ValuesIn(kPlacements));

TEST_P(Overlaps, WallsOfOtherStoreysThatRunThroughTheSlabsAreNoneOfTheRooms)
{
    expectAreas(Plan().room().wall("below", "Inner", {1, 0}, {1, 4}, -3, 3).wall("above", "Inner", {3, 0}, {3, 4}, 2.7),
                kWalls, 20, 20);
}

TEST_P(Overlaps, AWallThatEndsFlushInARaisedFloorIsNotSeen)
{
    expectAreas(Plan().room().change("floor", R"({"top": 0.1})").wall("below", "Inner", {1, 0}, {1, 4}, -3, 3.1),
                18 * 2.6, 20, 20);
}

TEST_P(Overlaps, ABeamUnderAHoleIsDeductedOnce)
{
    expectAreas(Plan().room().add(kBeam).change("ceiling", R"({"holes": [[[1, 1], [3, 1], [3, 2], [1, 2]]]})"),
                kWalls - 2 * 0.06, 20, 20 - 1.8 + 2 * 0.3 * 4);
}

TEST_P(Overlaps, AWindowUnderABeamKeepsItsAreaAndTheBeamIsDeductedBesideIt)
{
    // The window reaches up to 2.6, into the end of the beam in the south wall.
    open(Plan().room().add(kBeam).insert("window", "window", "south", 2, 1, 1.6, 1), GetParam());
    app::Calculation calculation;
    calculation.run();
    VyrRbkRoomQuantityData& room = roomNumbered(calculation.style(), "101");
    const auto deductedFromSouth = [&](std::string_view element) {
        double area = 0;
        SubFaceList pieces;
        room.mSideSurfaces.findIf([&](const auto& each) { return each.mObjectId == id("south"); })
            ->collectAllSubFaces(pieces);
        for (const VyrRbkSubFaceData* piece : pieces)
            if (piece->mObjectId == id(element) && piece->mSign == eOperator::subtract)
                area += dynamic_cast<const VyrRbkSubFaceSideData&>(*piece).mArea / GetParam().area(1);
        return area;
    };

    EXPECT_NEAR(Figures(room, GetParam()).walls, kWalls - 1.6 - 2 * 0.06 + 0.2 * 0.2, 1e-6);
    EXPECT_NEAR(deductedFromSouth("window"), 1.6, 1e-6);
    EXPECT_NEAR(deductedFromSouth("beam"), 0.06 - 0.2 * 0.2, 1e-6);
}

TEST_P(Overlaps, ABeamBelowTheCeilingIsMeasuredAllRoundAndLeavesItsEndsOnTheWalls)
{
    expectAreas(Plan().room().add(kBeam).change("beam", R"({"from": [2, -0.1, 2.4], "to": [2, 4.1, 2.4]})"),
                kWalls - 2 * 0.06, 20, 20 + 2 * (0.2 + 0.3) * 4);
}

TEST_P(Overlaps, BeamsThatCrossUnderTheJointOfTwoSlabsAreMeasuredWhole)
{
    const Plan plan = Plan()
                          .room()
                          .change("ceiling", R"({"outline": [[-1, -1], [2, -1], [2, 5], [-1, 5]]})")
                          .add(R"({"id": "next", "type": "slab", "style": "Deck", "top": 2.95,
                                   "outline": [[2, -1], [6, -1], [6, 5], [2, 5]]})")
                          .add(kBeam)
                          .add(R"({"id": "cross", "type": "beam", "style": "Steel", "width": 0.2, "depth": 0.3,
                                   "from": [0, 2, 2.7], "to": [5, 2, 2.7]})");
    for (const char* ends : {"{}", R"({"from": [5, 2, 2.7], "to": [0, 2, 2.7]})"})
        expectAreas(Plan(plan).change("cross", ends), kWalls - 4 * 0.06, 20, 20 + 2 * 0.3 * (3.8 + 4.8));
}

TEST_P(Overlaps, EachPartOfABeamUnderTwoSlabsIsTheCeilingOfTheSlabAboveIt)
{
    // Along the joint the beam has an edge on it, or lies across it by a quarter or a half of its width. Across the
    // joint it lies 2 m under the concrete and 3 m under the timber.
    constexpr double kSide = 0.3, kSides = 2 * kSide * 4;
    struct Case {
        Point2 from, to;
        double concrete, timber;
    };
    for (const auto& [order, plan] : jointInEitherOrder()) {
        for (const auto& [from, to, concrete, timber] : {
                 Case{{2.1, -0.1}, {2.1, 4.1}, 8, 12 + kSides},
                 {{1.9, -0.1}, {1.9, 4.1}, 8 + kSides, 12},
                 {{2.05, -0.1}, {2.05, 4.1}, 8 + kSides / 2, 12 + kSides / 2},
                 {{2, -0.1}, {2, 4.1}, 8 + kSides / 2, 12 + kSides / 2},
                 {{-0.1, 2}, {5.1, 2}, 8 + 2 * kSide * 2, 12 + 2 * kSide * 3},
             }) {
            const auto at =
                fmt::format(R"({{"from": [{}, {}, 2.7], "to": [{}, {}, 2.7]}})", from.x, from.y, to.x, to.y);
            const auto areas = ceilingsByMaterial(Plan(plan).add(kBeam).change("beam", at), kWalls - 2 * 0.06);
            EXPECT_NEAR(areas.at("Concrete"), concrete, 1e-6) << order << ", beam " << at;
            EXPECT_NEAR(areas.at("Timber"), timber, 1e-6) << order << ", beam " << at;
        }
    }
}

TEST_P(Overlaps, UnderTwoSlabsThatOverlapABeamIsTheEarliersAsFarAsTheOverlapIs)
{
    // Both slabs have their undersides at 2.7 and share x = 2 to 3, which is the earlier one's.
    const char* concrete = R"({"id": "ceiling", "type": "slab", "style": "Deck", "top": 2.95,
                               "outline": [[-1, -1], [3, -1], [3, 5], [-1, 5]]})";
    const char* timber = R"({"id": "next", "type": "slab", "style": "Roof", "top": 2.9,
                             "outline": [[2, -1], [6, -1], [6, 5], [2, 5]]})";
    constexpr double kSides = 2 * 0.3;
    for (const bool concreteFirst : {true, false}) {
        const Plan plan = Plan()
                              .room()
                              .remove("ceiling")
                              .add(concreteFirst ? concrete : timber)
                              .add(concreteFirst ? timber : concrete)
                              .add(kBeam)
                              .change("beam", R"({"from": [-0.1, 2, 2.7], "to": [5.1, 2, 2.7]})");
        const auto areas = ceilingsByMaterial(plan, kWalls - 2 * 0.06);
        EXPECT_NEAR(areas.at(concreteFirst ? "Concrete" : "Timber"), 12 + kSides * 3, 1e-6) << concreteFirst;
        EXPECT_NEAR(areas.at(concreteFirst ? "Timber" : "Concrete"), 8 + kSides * 2, 1e-6) << concreteFirst;
    }
}

TEST_P(Overlaps, APartOfABeamThatTouchesNoSlabHangsFreeInItsOwnFinish)
{
    // A room 8 by 4 under concrete and timber, with a beam from wall to wall. Under a gap of 2 m between them the
    // beam shows its underside and sides, along a gap of 0.1 its underside. Where the timber lies 0.2 higher than
    // the concrete that the beam hangs from, it shows all round, crossed or not by one that hangs from the timber.
    const auto slab = [](std::string_view id, std::string_view style, double top, double west, double east) {
        return fmt::format(R"({{"id": "{}", "type": "slab", "style": "{}", "top": {},
                               "outline": [[{}, -1], [{}, -1], [{}, 5], [{}, 5]]}})",
                           id, style, top, west, east, east, west);
    };
    const std::string alongX = beamBetween("beam", {-0.15, 2}, {8.15, 2}, 2.7);
    constexpr double kEnd = 0.2 * 0.3, kSides = 2 * 0.3, kAllRound = 2 * (0.2 + 0.3);
    // Where the beams cross, each covers 0.2 by 0.1 of the other's sides, and the one from the timber the top of the
    // lower one, whose underside is seen there.
    constexpr double kCrossed = 0.2 * 0.1, kUnder = 0.2 * 0.2;
    struct Case {
        const char* name;
        std::vector<std::string> elements;
        double walls;
        std::map<CString, double> ceilings;
    };
    for (const auto& [name, elements, walls, ceilings] : {
             Case{"under a gap",
                  {slab("ceiling", "Deck", 2.95, -1, 3), slab("next", "Roof", 2.9, 5, 9), alongX},
                  24 * 2.7 - 2 * kEnd,
                  {{"Concrete", 12 + kSides * 3}, {"Timber", 12 + kSides * 3}, {"Steel", 0.2 * 2 + kSides * 2}}},
             {"end to end with another under a gap",
              {slab("ceiling", "Deck", 2.95, -1, 3), slab("next", "Roof", 2.9, 5, 9),
               beamBetween("beam", {-0.15, 2}, {4, 2}, 2.7), beamBetween("next beam", {4, 2}, {8.15, 2}, 2.7)},
              24 * 2.7 - 2 * kEnd,
              {{"Concrete", 12 + kSides * 3}, {"Timber", 12 + kSides * 3}, {"Steel", 0.2 * 2 + kSides * 2}}},
             {"along a narrow gap",
              {slab("ceiling", "Deck", 2.95, -1, 3.95), slab("next", "Roof", 2.9, 4.05, 9),
               beamBetween("beam", {4, -0.15}, {4, 4.15}, 2.7)},
              24 * 2.7 - 2 * kEnd,
              {{"Concrete", 3.95 * 4 + 0.3 * 4}, {"Timber", 3.95 * 4 + 0.3 * 4}, {"Steel", 0.1 * 4}}},
             {"under a higher slab",
              {slab("ceiling", "Deck", 2.95, -1, 5), slab("next", "Roof", 3.1, 3, 9), alongX},
              24 * 2.7 - 2 * kEnd,
              {{"Concrete", 20 + kSides * 5}, {"Timber", 12}, {"Steel", kAllRound * 3}}},
             {"under a higher slab and crossed",
              {slab("ceiling", "Deck", 2.95, -1, 5), slab("next", "Roof", 3.1, 3, 9), alongX,
               beamBetween("cross", {6.5, -0.15}, {6.5, 4.15}, 2.9)},
              // The walls end at 2.7, 0.1 into the beam from the timber.
              24 * 2.7 - 2 * kEnd - 2 * 0.2 * 0.1,
              {{"Concrete", 20 + kSides * 5},
               {"Timber", 12 + kSides * 4 - 2 * kCrossed - kUnder},
               {"Steel", kAllRound * 3 - 2 * kCrossed - kUnder}}},
         }) {
        Plan plan = Plan().room(8, 4).remove("ceiling");
        for (const std::string& element : elements)
            plan.add(element);
        expectCeilings(name, plan, walls, ceilings);
    }
}

TEST_P(Overlaps, APartOfABeamUnderAHoleOfItsDeckHangsFreeInItsOwnFinish)
{
    // Under a hole the beam shows its underside and sides in its own finish, as under a gap between two slabs. In a
    // room 8 by 4 the hole runs across the room over x = 3 to 5; in one 6 by 4 it is 2 by 2, from x = 2 and y = 1,
    // and the beam runs through its middle, ends in it, runs astride its edge or across it.
    constexpr double kEnd = 0.2 * 0.3, kSide = 0.3;
    const auto holed = [](double width, std::string_view hole) {
        return Plan().room(width, 4).change("ceiling", fmt::format(R"({{"holes": [{}]}})", hole));
    };
    const Plan across = holed(8, "[[3, 0], [5, 0], [5, 4], [3, 4]]");
    const Plan within = holed(6, "[[2, 1], [4, 1], [4, 3], [2, 3]]");
    // A roof over a room 5 by 4 rises 0.3 in 1 towards the north, from 2.7 over the south wall, and has a window of 2
    // by 2 from x = 1 and y = 1, under which runs a rafter flush with the roof.
    const double slope = std::sqrt(1 + 0.3 * 0.3);
    Plan roofed = Plan().room().remove("ceiling");
    for (const char* wall : {"south", "east", "north", "west"})
        roofed.change(wall, R"({"height": 4})");
    roofed.add(R"({"id": "roof", "type": "roofSlab", "style": "Roof", "holes": [[[1, 1], [3, 1], [3, 3], [1, 3]]],
                   "underside": [[-0.3, -0.3, 2.61], [5.3, -0.3, 2.61], [5.3, 4.3, 3.99], [-0.3, 4.3, 3.99]]})");
    roofed.add(Beam{}.between({2, -0.15, 2.655}, {2, 4.15, 3.945}));
    struct Case {
        const char* name;
        Plan plan;
        double walls;
        std::map<CString, double> ceilings;
    };
    for (const auto& [name, plan, walls, ceilings] : {
             Case{"across the room",
                  Plan(across).add(beamBetween("beam", {-0.15, 2}, {8.15, 2}, 2.7)),
                  24 * 2.7 - 2 * kEnd,
                  {{"Concrete", 24 + 2 * kSide * 6}, {"Steel", 0.2 * 2 + 2 * kSide * 2}}},
             {"through its middle",
              Plan(within).add(beamBetween("beam", {-0.15, 2}, {6.15, 2}, 2.7)),
              20 * 2.7 - 2 * kEnd,
              {{"Concrete", 20 + 2 * kSide * 4}, {"Steel", 0.2 * 2 + 2 * kSide * 2}}},
             {"through two holes side by side",
              holed(6, "[[2, 1], [3, 1], [3, 3], [2, 3]], [[3, 1], [4, 1], [4, 3], [3, 3]]")
                  .add(beamBetween("beam", {-0.15, 2}, {6.15, 2}, 2.7)),
              20 * 2.7 - 2 * kEnd,
              {{"Concrete", 20 + 2 * kSide * 4}, {"Steel", 0.2 * 2 + 2 * kSide * 2}}},
             {"ending under it",
              Plan(within).add(beamBetween("beam", {-0.15, 2}, {3, 2}, 2.7)),
              20 * 2.7 - kEnd,
              {{"Concrete", 20 + 2 * kSide * 2}, {"Steel", 0.2 * 1 + 2 * kSide * 1 + kEnd}}},
             {"astride its edge",
              Plan(within).add(beamBetween("beam", {-0.15, 1}, {6.15, 1}, 2.7)),
              20 * 2.7 - 2 * kEnd,
              {{"Concrete", 20 + 2 * kSide * 4 + kSide * 2}, {"Steel", 0.1 * 2 + kSide * 2}}},
             {"across it",
              Plan(within).add(beamBetween("beam", {3, -0.15}, {3, 4.15}, 2.7)),
              20 * 2.7 - 2 * kEnd,
              {{"Concrete", 20 + 2 * kSide * 2}, {"Steel", 0.2 * 2 + 2 * kSide * 2}}},
             // The beam's ends in the walls are square to its slope.
             {"under a roof window",
              roofed,
              5 * 2.7 + 5 * 3.9 + 2 * 4 * 3.3 - 2 * kEnd * slope,
              {{"Timber", (20 - 4 + 2 * kSide * 2) * slope}, {"Steel", (0.2 + 2 * kSide) * 2 * slope}}},
         })
        expectCeilings(name, plan, walls, ceilings);
}

TEST_P(Overlaps, EachLumpOfABeamThatAnotherCrossesIsPartOfTheSlabAboveIt)
{
    // The beam lies under one slab by the joint, and cuts the cross beam in two, one under either slab. Under the
    // concrete it holds the smaller part of the cross beam, which the timber would measure whole. Astride the joint
    // each slab has its part of both beams, and of their crossing.
    constexpr const char* kCross = R"({"id": "cross", "type": "beam", "style": "Steel", "width": 0.2, "depth": 0.3,
                                       "from": [0, 2, 2.7], "to": [5, 2, 2.7]})";
    constexpr double kSides = 2 * 0.3, kOneSide = 0.3 * 3.8;
    struct Case {
        double x;
        double concrete, timber;
    };
    for (const auto& [order, plan] : jointInEitherOrder()) {
        for (const auto& [x, concrete, timber] : {Case{2.1, 8 + kSides * 2, 12 + kSides * (3.8 + 2.8)},
                                                  {1.9, 8 + kSides * (3.8 + 1.8), 12 + kSides * 3},
                                                  {1.95, 8 + kOneSide + kSides * 1.85, 12 + kOneSide + kSides * 2.95},
                                                  {2, 8 + kOneSide + kSides * 1.9, 12 + kOneSide + kSides * 2.9}}) {
            for (const char* ends : {"{}", R"({"from": [5, 2, 2.7], "to": [0, 2, 2.7]})"}) {
                for (const bool crossFirst : {false, true}) {
                    const auto at = fmt::format(R"({{"from": [{0}, -0.1, 2.7], "to": [{0}, 4.1, 2.7]}})", x);
                    const Plan crossed = crossFirst ? Plan(plan).add(kCross).change("cross", ends).add(kBeam)
                                                    : Plan(plan).add(kBeam).add(kCross).change("cross", ends);
                    const auto areas = ceilingsByMaterial(Plan(crossed).change("beam", at), kWalls - 4 * 0.06);
                    const auto trace = fmt::format("{}, beam at {}, cross {}{}", order, x, ends,
                                                   crossFirst ? ", first in the file" : "");
                    EXPECT_NEAR(areas.at("Concrete"), concrete, 1e-6) << trace;
                    EXPECT_NEAR(areas.at("Timber"), timber, 1e-6) << trace;
                }
            }
        }
    }
}

TEST_P(Overlaps, WhereTwoBeamsCrossTheCrossingIsTheDeeperOnes)
{
    // A steel beam along x, 0.3 deep, passes through an oak one that runs from the south wall to y = 2.5 and is 0.3 or
    // 0.5 deep, and smaller. Flush with it on top or below, the crossing shows that face in the finish of the deeper
    // one, and of two as deep in that of the larger. An oak beam under the deck is measured in the concrete's finish.
    constexpr double kCrossing = 0.2 * 0.2, kEnd = 0.2 * 0.3;
    // All round, but where the steel one passes through the oak one or the oak one leaves the crossing to it.
    constexpr double kSteel = 2 * (0.2 + 0.3) * 4.8;
    constexpr double kDeepOak = 2 * 0.2 * 2.5 + 2 * 0.5 * 2.5 - 2 * kEnd + 0.2 * 0.5;
    constexpr double kOak = 2 * (0.2 + 0.3) * 2.3 + kEnd;
    struct Case {
        const char* name;
        double steelTop, oakTop, oakDepth;
        std::map<CString, double> ceilings;
    };
    for (const auto& [name, steelTop, oakTop, oakDepth, ceilings] : {
             Case{"flush on top", 2.5, 2.5, 0.5, {{"Concrete", 20}, {"Steel", kSteel}, {"Oak", kDeepOak}}},
             {"flush below", 2.3, 2.5, 0.5, {{"Concrete", 20}, {"Steel", kSteel}, {"Oak", kDeepOak}}},
             {"as deep", 2.5, 2.5, 0.3, {{"Concrete", 20}, {"Steel", kSteel + 2 * kCrossing}, {"Oak", kOak}}},
             {"under the deck", 2.5, 2.7, 0.5, {{"Concrete", 20 + kDeepOak - 2 * 0.2 * 2.5}, {"Steel", kSteel}}},
         }) {
        // Each ends in a wall, the oak one in the south wall only.
        const double walls = kWalls - 2 * kEnd - 0.2 * oakDepth;
        const Plan plan = Plan()
                              .set(R"({"styles": {"Oak": {"type": "member", "material": "Oak"}}})")
                              .room()
                              .add(beamBetween("steel", {-0.15, 2}, {5.15, 2}, steelTop))
                              .add(beamBetween("oak", {2, -0.15}, {2, 2.5}, oakTop, oakDepth, "Oak"));
        expectCeilings(name, plan, walls, ceilings);
    }

    // From wall to wall of a room 4 by 4, the two are alike but for their styles, of which oak comes first.
    constexpr double kAcross = 2 * (0.2 + 0.3) * 3.8;
    expectCeilings("alike",
                   Plan()
                       .set(R"({"styles": {"Oak": {"type": "member", "material": "Oak"}}})")
                       .room(4, 4)
                       .add(beamBetween("steel", {-0.15, 2}, {4.15, 2}, 2.5))
                       .add(beamBetween("oak", {2, -0.15}, {2, 4.15}, 2.5, 0.3, "Oak")),
                   16 * 2.7 - 4 * kEnd, {{"Concrete", 16}, {"Steel", kAcross}, {"Oak", kAcross + 2 * kCrossing}});
}

TEST_P(Overlaps, WhereThreeBeamsCrossEachCrossingIsOwnedAsTheyAreDrawn)
{
    // In a room 5 by 5, free beams 0.3 deep: oak along y = 1.5, pine along x = 3.5, which bears 0.05 further into the
    // north wall and is the larger, and steel 0.3 wide on the diagonal from the west wall to the north wall, which
    // crosses the oak at x = 0.5 and the pine at y = 4.5. The steel owns both of its crossings and the pine the third,
    // whatever the order of the file, though the pine is the smaller once the steel has cut it.
    const double across = 0.3 * std::sqrt(2.0), steelLength = 4 * std::sqrt(2.0);
    constexpr double kAllRound = 2 * (0.2 + 0.3), kEnd = 0.2 * 0.3;
    const std::array<std::string, 3> beams{
        beamBetween("oak", {-0.15, 1.5}, {5.15, 1.5}, 2.5, 0.3, "Oak"),
        beamBetween("pine", {3.5, -0.15}, {3.5, 5.2}, 2.5, 0.3, "Pine"),
        Beam{.id = "steel", .width = 0.3}.between({-0.15, 0.85, 2.5}, {4.15, 5.15, 2.5})};
    // A crossing that a beam loses takes its faces within the other; one that it owns loses what the other covers of
    // its sides, 0.2 by 0.3 on each, and 0.2 / sin 45 by 0.3 on the diagonal one.
    const std::map<CString, double> ceilings{{"Concrete", 25},
                                             {"Oak", kAllRound * (5 - 0.2 - across)},
                                             {"Pine", kAllRound * (5 - across) - 2 * kEnd},
                                             {"Steel", 4 * 0.3 * steelLength - 4 * kEnd * std::sqrt(2.0)}};
    std::array<std::size_t, 3> order{0, 1, 2};
    do {
        Plan plan = Plan()
                        .set(R"({"styles": {"Oak": {"type": "member", "material": "Oak"},
                                            "Pine": {"type": "member", "material": "Pine"}}})")
                        .room(5, 5);
        std::string listed = "beams in the order";
        for (const std::size_t beam : order) {
            plan.add(beams[beam]);
            listed += fmt::format(" {}", beam);
        }
        SCOPED_TRACE(listed);
        expectCeilingsAsListed(plan, 20 * 2.7 - 4 * kEnd - 2 * 0.3 * across, ceilings);
    } while (std::ranges::next_permutation(order).found);
}

TEST_P(Overlaps, WhereOneBeamBearsOnAnotherNeitherIsSeen)
{
    // The upper beam runs along y at x = 2, the lower one along x at y = 2; they bear into the walls.
    constexpr double kContact = 0.2 * 0.2;
    const auto beams = [](double top, bool lowerFirst) {
        const std::string upper = Beam{.id = "upper"}.between({2, -0.1, top}, {2, 4.1, top});
        const std::string lower = Beam{.id = "lower"}.between({-0.1, 2, top - 0.3}, {5.1, 2, top - 0.3});
        return Plan().room().add(lowerFirst ? lower + ", " + upper : upper + ", " + lower);
    };
    const double lowerAllRound = 2 * (0.2 + 0.3) * 5;
    for (const bool lowerFirst : {false, true}) {
        expectAreas(beams(2.7, lowerFirst), kWalls - 4 * 0.06, 20, 20 + 2 * 0.3 * 4 + lowerAllRound - 2 * kContact);
        expectAreas(beams(2.5, lowerFirst), kWalls - 4 * 0.06, 20,
                    20 + 2 * (0.2 + 0.3) * 4 + lowerAllRound - 2 * kContact);
    }
}

TEST_P(Overlaps, AFreeBeamShowsNoFaceWithinAColumnNorInTheColumnsFaces)
{
    // The column stands from x = 2 to 2.4, the beam runs along y = 2 or flush with the column's south face, and hangs
    // free, but for one under the deck. Where it ends flush with the column's face or runs flush with one, that face
    // is the column's, which the walls measure whole; where it bears into a face, that part of the face is hidden.
    constexpr double kEnd = 0.2 * 0.3, kAllRound = 2 * (0.2 + 0.3), kUnderDeck = 2 * 0.3, kPlan = 0.4 * 0.4;
    constexpr double kColumn = 1.6 * 2.7, kFloor = 20 - kPlan;
    // A column lower than the room has its top among the walls; at 2.3 it reaches 0.1 into the beam, whose end shows
    // above it.
    constexpr double kReachingIn = 1.6 * 2.3 + kPlan - 0.2 * 0.1 - 0.2 * 0.4,
                     kOverIt = 0.4 * (0.2 + 2 * 0.2) + 0.2 * 0.2;
    struct Case {
        const char* name;
        double from, to, y, top, height;
        double walls, ceiling;
    };
    for (const auto& [name, from, to, y, top, height, walls, ceiling] : {
             Case{"from its face through it", 2, 5.15, 2, 2.5, 2.7, kWalls - 2 * kEnd + kColumn,
                  kFloor + 2.6 * kAllRound},
             {"from its far face", 2.4, 5.15, 2, 2.5, 2.7, kWalls - 2 * kEnd + kColumn, kFloor + 2.6 * kAllRound},
             {"from the other side through it", -0.15, 2.4, 2, 2.5, 2.7, kWalls - 2 * kEnd + kColumn,
              kFloor + 2 * kAllRound},
             {"under the deck", 2, 5.15, 2, 2.7, 2.7, kWalls - 2 * kEnd + kColumn, kFloor + 2.6 * kUnderDeck},
             {"through it along its face", -0.15, 5.15, 1.9, 2.5, 2.7, kWalls - 4 * kEnd + kColumn,
              kFloor + 4.6 * kAllRound},
             {"from the face of a lower column", 2, 5.15, 2, 2.5, 2.3, kWalls - kEnd + kReachingIn,
              20 + 2.6 * kAllRound + kOverIt},
             {"over a lower column", -0.15, 5.15, 2, 2.5, 2, kWalls - 2 * kEnd + 1.6 * 2 + kPlan, 20 + 5 * kAllRound},
         }) {
        for (const auto& [holes, naming] :
             {std::pair{holeRound("column", 2), ""}, {holeRound("", 2), ", naming nothing"}})
            expectInEitherOrder(name + std::string(naming), holes,
                                {column("column", 2, height), Beam{}.alongX(y, from, to, top)}, walls, kFloor, ceiling);
    }

    const std::string throughFromItsFace = Beam{}.alongX(2, 2, 5.15, 2.5);
    expectInEitherOrder("beside a beam that ends in its far face", holeRound("column", 2),
                        {column("column", 2, 2.7), throughFromItsFace, Beam{.id = "other"}.alongX(2, -0.15, 2.4, 2.5)},
                        kWalls - 4 * kEnd + kColumn, kFloor, kFloor + 4.6 * kAllRound);
    expectInEitherOrder("on to the far face of another column", holeRound("column", 2) + ", " + holeRound("next", 3.4),
                        {column("column", 2, 2.7), column("next", 3.4, 2.7), Beam{}.alongX(2, 2, 3.8, 2.5)},
                        kWalls - 2 * kEnd + 2 * kColumn, kFloor - kPlan, kFloor - kPlan + kAllRound);
    expectInEitherOrder("in a hole that names nothing", holeRound("", 2),
                        {column("column", 2, 2.7), throughFromItsFace}, kWalls - 2 * kEnd + kColumn, kFloor,
                        kFloor + 2.6 * kAllRound);
    // Where the outline does not run round the column, the room does not see it, and the beam runs on through it.
    expectInEitherOrder("through one that the outline does not run round", "",
                        {column("column", 2, 2.7), Beam{}.alongX(2, -0.15, 5.15, 2.5)}, kWalls - 2 * kEnd, 20,
                        20 + 5 * kAllRound);
}

TEST_P(Overlaps, ABeamOverAHoleInWhichNothingStandsCountsOnlyInTheRoom)
{
    // A room 4 by 4 round a hole of 1 by 1, as of a stair, across which the beam runs: 3 m of it lie in the room. A
    // column that stands in the hole, clear of its edges, is none of the room's either.
    constexpr double kWalls4 = 16 * 2.7 - 2 * 0.2 * 0.3, kFloor = 16 - 1;
    constexpr double kSides = 2 * 0.3 * 3, kFaces = 0.2 * 3;
    const std::string hole = "[[1.5, 1.5], [2.5, 1.5], [2.5, 2.5], [1.5, 2.5]]";
    struct Case {
        const char* name;
        bool deck;
        double top;
        std::string column;
        double ceiling;
    };
    for (const auto& [name, deck, top, column, ceiling] : {
             Case{"without a deck", false, 2.7, "", kFaces + kSides},
             {"under the deck", true, 2.7, "", kFloor + kSides},
             {"hanging below the deck", true, 2.5, "", kFloor + 2 * kFaces + kSides},
             {"beside a column in the hole", false, 2.7, column("column", 1.8, 2.7), kFaces + kSides},
         }) {
        Plan plan = Plan().room(4, 4).add(Beam{}.alongX(2, -0.15, 4.15, top));
        plan.change("room 101", fmt::format(R"({{"holes": [{}]}})", hole));
        if (!deck)
            plan.remove("ceiling");
        if (!column.empty())
            plan.add(column);
        for (const auto& [drawn, order] : plan.inBothOrders()) {
            SCOPED_TRACE(fmt::format("{}, {}", name, order));
            expectAreas(drawn, kWalls4, kFloor, ceiling);
        }
    }
}

TEST_P(Overlaps, AFreeBeamShowsEveryFaceBesideAColumnThatFacesTheAir)
{
    // Where a beam passes beside a column, or beside the step between two, its faces face the room; those within a
    // column or on its faces are the column's, and hide what they cover of it. The holes round the columns name them,
    // or name nothing.
    struct Columns {
        std::vector<std::string> elements;
        std::string named, unnamed;
        double plan, sides;
    };
    // The column from x = 2 to 2.4 and from y = 1.8 to 2.2; "next" stands 1 east of it, or against its west face from
    // x = 1.6 and y = 1.9, so that one hole runs round both.
    const Columns alone{{column("column", 2, 2.7)}, holeRound("column", 2), holeRound("", 2), 0.4 * 0.4, 1.6 * 2.7};
    const Columns inARow{{column("column", 2, 2.7), column("next", 3.4, 2.7)},
                         holeRound("column", 2) + ", " + holeRound("next", 3.4),
                         holeRound("", 2) + ", " + holeRound("", 3.4),
                         2 * 0.4 * 0.4,
                         2 * 1.6 * 2.7};
    const Columns inACorner{
        {column("column", 2, 2.7), R"({"id": "next", "type": "column", "style": "Steel", "base": 0, "height": 2.7,
                                       "outline": [[1.6, 1.9], [2, 1.9], [2, 2.2], [1.6, 2.2]]})"},
        R"([{"at": [1.6, 1.9], "by": "next"}, {"at": [2, 1.9], "by": "column"}, {"at": [2, 1.8], "by": "column"},
            {"at": [2.4, 1.8], "by": "column"}, {"at": [2.4, 2.2], "by": "column"}, {"at": [2, 2.2], "by": "next"},
            {"at": [1.6, 2.2], "by": "next"}])",
        "[[1.6, 1.9], [2, 1.9], [2, 1.8], [2.4, 1.8], [2.4, 2.2], [1.6, 2.2]]",
        0.4 * 0.4 + 0.4 * 0.3,
        2.4 * 2.7};
    constexpr double kPlan = 0.4 * 0.4;
    struct Case {
        const char* name;
        const Columns& columns;
        double from, to, y, width;
        double hidden;             ///< of the columns' faces
        double hanging, underDeck; ///< the beam's faces, hanging free and under the deck
    };
    for (const auto& [name, columns, from, to, y, width, hidden, hanging, underDeck] : {
             // Its sides pass the column 0.1 away, and its top and bottom show there too.
             Case{"wider than the column, through it", alone, -0.15, 5.15, 2, 0.6, 4 * 0.4 * 0.3,
                  2 * 0.3 * 5 + 2 * (0.6 * 5 - kPlan), 2 * 0.3 * 5},
             {"wider than two columns, through both", inARow, -0.15, 5.15, 2, 0.6, 8 * 0.4 * 0.3,
              2 * 0.3 * 5 + 2 * (0.6 * 5 - 2 * kPlan), 2 * 0.3 * 5},
             // Its north side runs 0.1 into the column.
             {"partly within the column along its length", alone, -0.15, 5.15, 1.8, 0.2, 0.3 * (0.4 + 2 * 0.1),
              0.3 * (5 + 4.6) + 2 * (0.2 * 5 - 0.4 * 0.1), 0.3 * (5 + 4.6)},
             // It ends on the column's west face, its north side 0.1 into the next.
             {"into the corner of two columns", inACorner, -0.15, 2, 1.9, 0.2, 0.3 * (0.1 + 0.4 + 0.1),
              0.3 * (2 + 1.6) + 2 * (0.2 * 2 - 0.4 * 0.1), 0.3 * (2 + 1.6)},
         }) {
        const double floor = 20 - columns.plan;
        const double walls = kWalls - (to > 5 ? 2 : 1) * width * 0.3 + columns.sides - hidden;
        for (const auto& [top, beam] : {std::pair{2.5, hanging}, {2.7, underDeck}}) {
            std::vector<std::string> elements = columns.elements;
            elements.push_back(Beam{.width = width}.alongX(y, from, to, top));
            for (const auto& [holes, naming] : {std::pair{columns.named, ""}, {columns.unnamed, ", naming nothing"}})
                expectInEitherOrder(fmt::format("{}, its top at {}{}", name, top, naming), holes, elements, walls,
                                    floor, floor + beam);
        }
    }
}

TEST_P(Overlaps, AHalfRoundColumnOnAWallIsMeasured)
{
    open(Plan().shell().add(R"(
        {"id": "column", "type": "column", "style": "Steel", "base": 0, "height": 2.7,
         "outline": [{"at": [1.8, 0], "bulge": 1}, {"at": [2.2, 0], "bulge": 1}]},
        {"id": "room", "type": "space", "number": "101", "name": "Hall", "base": 0, "height": 2.7, "outline": [
            {"at": [0, 0], "by": "south"}, {"at": [1.8, 0], "bulge": -1, "by": "column"}, {"at": [2.2, 0], "by": "south"},
            {"at": [5, 0], "by": "east"}, {"at": [5, 4], "by": "north"}, {"at": [0, 4], "by": "west"}]})"),
         GetParam());
    app::Calculation calculation;
    calculation.run();
    const Figures figures(roomNumbered(calculation.style(), "101"), GetParam());
    EXPECT_NEAR(figures.walls, kWalls + (0.2 * kPi - 0.4) * 2.7, 2e-3);
    EXPECT_NEAR(figures.floor, 20 - 0.02 * kPi, 2e-3);
}

TEST_P(Overlaps, ABeamAlongAStubWallCoversItsTopOnce)
{
    const double stubBelowBeam = 2.1 * 2.4 - 0.1 * 2.4;
    expectAreas(withStub({"south", "stub", "stub", "stub", "south", "east", "north", "west"}).add(kBeam),
                kWalls - 2 * 0.06 + stubBelowBeam, 19.9, 19.9 + 2 * 0.3 * 4);
}

TEST_P(Overlaps, AHatchInAStubWallHasItsReveals)
{
    const Plan plan = withStub({"south", "stub", "stub", "stub", "south", "east", "north", "west"})
                          .insert("opening", "hatch", "stub", 0.65, 0.5, 1, 1);
    EXPECT_NEAR(expectAreas(plan, kWalls + 2 * (2.7 - 0.5), 19.9, 19.9).reveals, 3 * 0.1, 1e-6);
}

TEST_P(Overlaps, AWindowThatRoomsShareGivesEachItsPartOfTheReveals)
{
    constexpr double kDepth = 0.11;
    // Up to the middle of the partition's end, which lies in the window's mouth: that half of the end too.
    const Plan beside = twoRooms().insert("window", "shared", "south", 5.15, 2, 1, 1);
    EXPECT_NEAR(expectAreas(beside, 17.8 * 2.7 - 0.9, 19.6, 19.6).reveals, (1 + 2 * 1) * kDepth + 0.1 * 1, 1e-6);

    // The deck that runs through the window is the head of the room's part.
    const Plan above =
        Plan().room().change("south", R"({"height": 6})").insert("window", "shared", "south", 2, 2, 3, 1);
    EXPECT_NEAR(expectAreas(above, kWalls - 2 * 1.7, 20, 20).reveals, (2 * 2 + 2 * 1.7) * kDepth, 1e-6);
}

TEST_P(Overlaps, ABoundaryWithoutABodyHasALengthButNoArea)
{
    const Plan plan = Plan()
                          .shell(8, 4)
                          .insert("opening", "bodiless", "east", 2, 1, 2)
                          .space("101", {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {"south", "bodiless", "north", "west"});
    open(plan, GetParam());
    app::Calculation calculation;
    calculation.run();
    VyrRbkRoomQuantityData& room = roomNumbered(calculation.style(), "101");

    EXPECT_NEAR(Figures(room, GetParam()).walls, 14 * 2.7, 1e-6);
    auto* boundary = room.mSideSurfaces.findIf([&](const auto& each) { return each.mObjectId == id("bodiless"); });
    ASSERT_TRUE(boundary);
    EXPECT_NEAR(dynamic_cast<const VyrRbkSubFaceSideData&>(*boundary->getMainSubFace()).mLength, GetParam().length(4),
                GetParam().length(1e-6));
}

TEST_P(Overlaps, WallsWithUnnamedEdgesBetweenThemAreNoNeighbours)
{
    expectAreas(withStub({"south", "", "", "stub", "south", "", "north", ""}), kWalls + 2 * 2.7, 19.9, 19.9);
}

} // namespace
