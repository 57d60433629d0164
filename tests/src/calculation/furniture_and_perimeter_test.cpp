/*
 * Checks which objects a room counts as furniture, how they are grouped, and how its perimeter is
 * listed, also for objects picked by hand. The tests open a small plan, calculate, and read the
 * surfaces of room 101. Where a single calculation is enough, app::calculate() does it all; where
 * a selection or an edit comes in between, the test holds an app::Calculation and runs it itself.
 * Two tests finish such a calculation, reopen a changed plan and calculate again, to compare the
 * ids of both rounds.
 */
#include "tests/src/calculation/calculation_test.hpp"

#include "calculation/surfaces/furnishing_objects.hpp"
#include "calculation/surfaces/room_perimeter.hpp"

#include <fmt/core.h>

using namespace testing;

namespace {

std::string chair(std::string_view id, Point3 at)
{
    return fmt::format(R"({{"id": "{}", "type": "block", "style": "Chair", "at": [{}, {}, {}]}})", id, at.x, at.y,
                       at.z);
}

// The counts stand in the order of the room's list, so the tests that use this check the order of
// the groups as well.
std::vector<std::uint32_t> countsIn(const VyrRbkRoomQuantityData& room)
{
    std::vector<std::uint32_t> counts;
    for (const auto& surface : room.mFurnishingSurfaces)
        counts.push_back(surface.mTotal->mCount);
    return counts;
}

using PlacedFurniture = PlacedModuleTest;
INSTANTIATE_TEST_SUITE_P(, PlacedFurniture, ValuesIn(kPlacements), PrintToStringParamName());

TEST_P(PlacedFurniture, CountsWhereMoreThanHalfOfItsFootprintAndTheMiddleOfItsHeightAre)
{
    using Case = std::pair<Point3, bool>;
    // At x = 5 exactly half of the chair is inside, which is not enough. Near the corner its
    // middle is inside, but what the two walls cut off adds up to more than half. In height the
    // limits lie at -0.45 and 2.25, where the middle of the chair is level with the floor or the
    // ceiling; half a micrometre beyond still counts, a centimetre does not.
    for (const auto& [at, counts] : {Case{{2, 2, 0}, true},
                                     {{4.999, 2, 0}, true},
                                     {{5, 2, 0}, false},
                                     {{4.95, 3.95, 0}, false},
                                     {{2, 2, -0.44}, true},
                                     {{2, 2, -0.46}, false},
                                     // The middle half a micrometre below the floor and above the ceiling.
                                     {{2, 2, -0.4500005}, true},
                                     {{2, 2, 2.2500005}, true},
                                     {{2, 2, 2.24}, true},
                                     {{2, 2, 2.26}, false}}) {
        open(Plan().room().add(chair("chair", at)), GetParam());
        auto book = app::calculate();
        EXPECT_EQ(roomNumbered(book.style, "101").mFurnishingSurfaces.size(), counts ? 1u : 0u)
            << at.x << ' ' << at.y << ' ' << at.z;
    }
}

using Furniture = ModuleTest;

TEST_F(Furniture, IsGroupedByStyleClassAndNotesAndOnlyOfTheSelectedStyles)
{
    open(Plan()
             .room()
             .set(R"({"styles": {"Desk": {"type": "multiViewBlock", "size": [1, 1, 1]}}})")
             .add(chair("a", {1, 1, 0}))
             .add(chair("b", {2, 1, 0}))
             .add(R"({"id": "table", "type": "block", "style": "Table", "at": [2, 2, 0]},
                     {"id": "row", "type": "multiInsertBlock", "style": "Chair", "at": [1, 3, 0],
                      "columns": 2, "rows": 1, "spacing": [0.6, 0.6]},
                     {"id": "c", "type": "multiViewBlock", "style": "Desk", "at": [4, 1, 0], "notes": "oak"},
                     {"id": "d", "type": "multiViewBlock", "style": "Desk", "at": [4, 2, 0]},
                     {"id": "e", "type": "multiViewBlock", "style": "Desk", "at": [4, 3, 0], "notes": "oak"})"));
    app::Calculation calculation;
    calculation.run();
    // The groups are the chairs a and b, the table, the row, the desks with the note, and the one
    // without. The row has the style of the chairs but is of another class, and it counts once in
    // spite of its two columns.
    EXPECT_THAT(countsIn(roomNumbered(calculation.style(), "101")), ElementsAre(2, 1, 1, 2, 1));

    // The selection belongs to the style of this calculation, so it takes effect at the next
    // run(). Without the table and all the desks, the two chairs and the row are left.
    auto& kinds = calculation.style().mFurnitureStyleSelection.mStyles;
    kinds[0].selectedIds.removeIf([](const VyrDbObjectId& style) { return style.hostId().key() == "Table"; });
    kinds[2].enabled = false;
    calculation.run();
    EXPECT_THAT(countsIn(roomNumbered(calculation.style(), "101")), ElementsAre(2, 1));
}

TEST_F(Furniture, AGroupKeepsItsEditsAndIdsWhenObjectsComeAndGo)
{
    const Plan plan = Plan().room().add(chair("a", {1, 1, 0})).add(chair("b", {2, 1, 0})).add(chair("far", {9, 1, 0}));
    open(plan);
    CsArray<std::uint32_t> ids, pickedIds;
    {
        app::Calculation calculation;
        calculation.run();
        auto& room = roomNumbered(calculation.style(), "101");
        // The name is marked as modified so that the next calculation keeps it. The ids are copied
        // here because the calculation ends with the block, before the plan is reopened.
        calculation.edit([&] {
            auto& group = *room.mFurnishingSurfaces[0].mTotal;
            group.mName = "Best chairs";
            group.setIsModified(VyrRbkSubFaceData::eSubSurfaceName);
            ids = group.mQuantityIds;
            ASSERT_EQ(RbkAlgorithmComputeFurnishingObjects::addManualSelectedObject(id("far"), room), ErrorStatus::ok);
            pickedIds = room.mFurnishingSurfaces[1].mTotal->mQuantityIds;
        });
        calculation.finish();
    }
    // Chair a leaves the room and c enters it, while b stays. The plan is const, so the changes go
    // to a copy.
    reopen(Plan(plan).change("a", R"({"at": [9, 3, 0]})").add(chair("c", {3, 1, 0})));

    auto book = app::calculate();

    const auto& surfaces = roomNumbered(book.style, "101").mFurnishingSurfaces;
    ASSERT_THAT(surfaces, SizeIs(2));
    EXPECT_EQ(surfaces[0].mTotal->mName, "Best chairs");
    // Chair b keeps the second id of the group. Chair c gets one above that of the picked object,
    // so the id that a had is not given out again.
    EXPECT_THAT(surfaces[0].mTotal->mQuantityIds, ElementsAre(ids[1], Gt(pickedIds[0])));
    EXPECT_THAT(surfaces[1].mTotal->mMemberIds, ElementsAre(id("far")));
    EXPECT_EQ(surfaces[1].mTotal->mQuantityIds, pickedIds);
}

using Perimeter = ModuleTest;

TEST_F(Perimeter, IsListedRingByRingAndTheOuterOneHasTheRoomsId)
{
    // The second hole runs clockwise, unlike the first, and must still have a positive length, 4 *
    // 0.5 = 2.
    open(Plan().room().change("room 101", R"({"holes": [[[1, 1], [2, 1], [2, 2], [1, 2]],
                                                       [[3, 1], [3, 1.5], [3.5, 1.5], [3.5, 1]]]})"));
    auto book = app::calculate();

    const auto& room = roomNumbered(book.style, "101");
    std::vector<double> lengths;
    for (const auto& ring : room.mCircumferenceSurfaces) {
        lengths.push_back(dynamic_cast<const VyrRbkSubFaceCircumferenceData&>(*ring.mTotal).mLength);
        // The length has just been added, so a size of 1 means the first ring, the outer one. The
        // holes must have ids other than that of the room.
        EXPECT_EQ(ring.mTotal->mQuantityIds[0] == room.mRoomQuantityId, lengths.size() == 1);
    }
    EXPECT_THAT(lengths, Pointwise(DoubleNear(1e-9), {18.0, 4.0, 2.0}));
}

TEST_F(Perimeter, APickedCurveFollowsItsObjectAndKeepsItsId)
{
    const Plan plan = Plan().room().wall("counter", "Stud", {10, 0}, {13, 0}).add(chair("chair", {1, 1, 0}));
    open(plan);
    CsArray<std::uint32_t> ids;
    {
        app::Calculation calculation;
        // The ids are switched off in the style for this run, and the picked curve must keep its
        // id all the same.
        calculation.style().mQuantityIds = false;
        calculation.run();
        auto& room = roomNumbered(calculation.style(), "101");
        calculation.edit([&] {
            using Algorithm = RbkAlgorithmComputeRoomCircumference;
            // The chair offers no curve and is refused without leaving an entry, so the counter
            // comes right after the outer ring, at index 1.
            EXPECT_EQ(Algorithm::addManualSelectedObject(id("chair"), room), ErrorStatus::nothingToDo);
            EXPECT_EQ(Algorithm::addManualSelectedObject(id("counter"), room), ErrorStatus::ok);
        });
        EXPECT_NEAR(Figures(room).perimeter, 18 + 3, 1e-9);
        ids = room.mCircumferenceSurfaces[1].mTotal->mQuantityIds;
        calculation.finish();
    }
    // The counter grows from 3 to 4, and the perimeter has to follow it without a new pick.
    reopen(Plan(plan).change("counter", R"({"to": [14, 0]})"));

    auto book = app::calculate();

    const auto& room = roomNumbered(book.style, "101");
    EXPECT_NEAR(Figures(room).perimeter, 18 + 4, 1e-9);
    EXPECT_EQ(room.mCircumferenceSurfaces[1].mTotal->mQuantityIds, ids);
}

} // namespace
