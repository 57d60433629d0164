/*
 * Calculates small plans with finish tags switched on and compares what is then drawn with figures
 * worked out by hand. A calculation writes its tags into the drawing, a TagSurvey reads them from
 * there, and the ids in the calculation's style lead from a named piece to its tags. A survey
 * shows the drawing as it was when the survey was made, so a change is followed by a new one.
 * Tests on the placed fixture repeat for the placements in kPlacements and convert between metres
 * and drawing units.
 */
#include "calculation/surfaces/side_surfaces.hpp"
#include "family/annotation/mv_block_reference.hpp"
#include "model/results/side_sub_face.hpp"
#include "tests/src/tags/tag_survey.hpp"

#include <fmt/core.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Of room 101, by hand.
constexpr double kWindow = 1.2 * 1.0;
constexpr double kDoor = 0.9 * 2.0;
// The perimeter, 2 x (5 + 4) = 18 m, times the height of 2.7 m gives 48.6; less 1.2 for the window
// and 1.8 for the door, 45.6 remain.
constexpr double kWalls = 18 * 2.7 - kWindow - kDoor;

// Rows can share the start of a label, as those of "T-W-101" do for Plaster and "--", so the
// material has to match as well. The result refers into the survey, which must outlive it. A row
// that is not there throws, which fails the test with a message instead of reading through a null
// pointer.
const SeenTag& totalOf(const TagSurvey& survey, const CString& labelStart, const CString& material)
{
    const SeenTag* total = survey.totals.findIf(
        [&](const SeenTag& tag) { return tag.label.starts_with(labelStart) && tag.words("Material") == material; });
    return total ? *total : throw std::runtime_error("no total " + labelStart + " of " + material);
}

using FinishTags = TagTest;
using PlacedFinishTags = PlacedTagTest;
INSTANTIATE_TEST_SUITE_P(, PlacedFinishTags, testing::ValuesIn(kPlacements));

TEST_P(PlacedFinishTags, CarryTheFiguresOfTheReport)
{
    open(twoRooms(), GetParam());
    // The numbers are noted before the drawing is reopened and looked up after it, so the tags
    // must have been stored with the same ids.
    const IdsByPiece ids = idsOf(calculateWithFinishTags().style);
    reopen();
    const TagSurvey survey;
    // The plain auto return type makes this a copy, which does not depend on how long the list
    // from finishesOf lives.
    const auto finishOf = [&](const char* piece) { return survey.finishesOf(ids.at(piece).front()).front(); };
    // Lengths are in drawing units while areas are in square metres at every placement, so only
    // lengths are divided. At 1000 units to the metre, a length of 5000 is compared as 5.
    const auto expectLength = [&](double length, double metres) {
        EXPECT_NEAR(length / GetParam().perMetre, metres, 1e-6);
    };

    const SeenTag wall = finishOf("101 south");
    EXPECT_EQ(wall.label, fmt::format("W {}.1", ids.at("101 south").front()));
    EXPECT_EQ(wall.words("Label"), wall.label);
    EXPECT_EQ(wall.classification, "Wall finish");
    EXPECT_EQ(wall.holder, survey.quantity(wall.marker.quantityId).id);
    EXPECT_THAT(wall.properties, SizeIs(29));
    EXPECT_EQ(wall.words("Material"), "Plaster");
    // The signed area is the gross one, 5 x 2.7 = 13.5, and the area has the window taken off:
    // 13.5 - 1.2 = 12.3. The window's tag carries the -1.2, so the two signed areas add up to the
    // area of the wall.
    EXPECT_NEAR(wall.real("Area"), 5 * 2.7 - kWindow, 1e-6);
    EXPECT_NEAR(wall.real("Signed area"), 5 * 2.7, 1e-6);
    expectLength(wall.real("Length"), 5);
    expectLength(wall.real("Height or depth"), 2.7);
    EXPECT_EQ(wall.words("Group"), "Main surface");
    EXPECT_EQ(wall.words("Room number"), "101");
    EXPECT_EQ(wall.words("Zone name"), "n/a");

    const SeenTag window = finishOf("101 window");
    EXPECT_EQ(window.real("Area"), 0);
    EXPECT_NEAR(window.real("Signed area"), -kWindow, 1e-6);
    EXPECT_EQ(window.words("Sign"), "Negative");
    EXPECT_EQ(window.words("Element kind"), "Window");
    EXPECT_EQ(window.words("Piece").find(':'), CString::npos);
    EXPECT_GT(window.real("Reveals area"), 0);
    // A deduction names the surface that it is taken from twice, by the quantity id and by the
    // handle of the wall.
    EXPECT_EQ(window.properties.at("Surface quantity id"), wall.properties.at("Quantity id"));
    EXPECT_EQ(window.words("Surface handle"), wall.words("Object handle"));

    EXPECT_THAT(finishOf("101 floor").properties, SizeIs(30));
    EXPECT_NEAR(finishOf("101 ceiling").real("Area"), 20, 1e-6);
    EXPECT_THAT(finishOf("101 room").properties, SizeIs(21));
    expectLength(finishOf("101 room").real("Length"), 18);
    EXPECT_THAT(finishOf("101 chair 2").properties, SizeIs(22));
    EXPECT_EQ(finishOf("101 chair 2").holder, survey.quantity(ids.at("101 chair 2").front()).id);

    EXPECT_NEAR(totalOf(survey, "T-W-101", "Plaster").real("Area"), kWalls, 1e-6);
    // The window's area goes to a row with "--" for its material. The row holds 1.2 alone, so the
    // door's 1.8 is not in it.
    EXPECT_NEAR(totalOf(survey, "T-W-101", "--").real("Area"), kWindow, 1e-6);
    EXPECT_EQ(totalOf(survey, "T-W-101", "--").words("Element kind"), "Windows");
    // Room 102 reaches from x = 5.2 to x = 9, which makes 3.8 x 4 = 15.2.
    EXPECT_NEAR(survey.labelled("T-F-102.1").real("Area"), 3.8 * 4, 1e-6);
    EXPECT_NEAR(survey.labelled("T-TH-101.1").real("Area"), finishOf("101 floor").real("Threshold area"), 1e-6);
    expectLength(survey.labelled("T-P-101.1").real("Length"), 18);
    EXPECT_EQ(survey.labelled("T-FU-101.1").properties.at("Count"), VyrPropertyValue(2));
    // The head rows are among the totals too, so they must carry the same number of properties as
    // the rows below them.
    for (const SeenTag& total : survey.totals) {
        EXPECT_EQ(total.words("Label"), total.label);
        EXPECT_THAT(total.properties, SizeIs(21));
    }
}

TEST_P(PlacedFinishTags, OnlyAFloorMaterialOnWhichADoorOpensHasARowOfThresholds)
{
    // Room 101 lies on concrete and on boards, and the door to room 102 opens onto the boards. Room 102 has no
    // threshold of its own. The labels count the rows that there are, so that those of a stored drawing stay.
    open(twoRooms()
             .change("floor", R"({"outline": [[-0.3, -0.3], [2, -0.3], [2, 4.3], [-0.3, 4.3]]})")
             .add(R"({"id": "boards", "type": "slab", "style": "Roof", "top": 0,
                      "outline": [[2, -0.3], [9.3, -0.3], [9.3, 4.3], [2, 4.3]]})"),
         GetParam());
    calculateWithFinishTags();
    const TagSurvey survey;
    // The first entry is spelled out as a pair because the type of the list is deduced from it;
    // the others convert to it. An empty list demands that no row starts with that label.
    for (const auto& [labelStart, rows] : {
             std::pair{"T-F-101.", CStringArray{"T-F-101.1 Concrete", "T-F-101.2 Timber"}},
             {"T-TH-101.", {"T-TH-101.1 Timber"}},
             {"T-TH-102.", {}},
         }) {
        CStringArray seen;
        for (const SeenTag& total : survey.totals)
            if (total.label.starts_with(labelStart))
                seen.push_back(total.label + " " + total.words("Material"));
        // The order of the rows is not tested here, but a surplus or doubled row still makes the
        // lists differ.
        std::ranges::sort(seen);
        EXPECT_EQ(seen, rows) << labelStart;
    }
    EXPECT_GT(survey.labelled("T-TH-101.1").real("Area"), 0);
}

TEST_P(PlacedFinishTags, EachFloorMaterialBeforeADoorHasItsRowOfThresholds)
{
    // The door in the south wall, x = 1.7 to 2.6, leads onto concrete for a third and onto boards for the rest; the
    // one to room 102 onto boards, 0.9 x 0.06.
    constexpr double kSouthDoor = 0.9 * 0.11, kMiddleDoor = 0.9 * 0.06;
    const Plan plan = twoRooms()
                          .change("floor", R"({"outline": [[-0.3, -0.3], [2, -0.3], [2, 4.3], [-0.3, 4.3]]})")
                          .add(R"({"id": "boards", "type": "slab", "style": "Roof", "top": 0,
                                   "outline": [[2, -0.3], [9.3, -0.3], [9.3, 4.3], [2, 4.3]]})")
                          .insert("door", "south door", "south", 2.3, 0.9, 2.0);
    for (const auto& [drawn, order] : plan.inBothOrders()) {
        SCOPED_TRACE(order);
        open(drawn, GetParam());
        calculateWithFinishTags();
        const TagSurvey survey;
        // Concrete gets 0.3 of the 0.9 m, thus 0.099 / 3 = 0.033. Timber gets the other 0.066 and
        // the 0.054 of the middle door, and both doors share its one row: 0.12.
        EXPECT_NEAR(totalOf(survey, "T-TH-101", "Concrete").real("Area"), kSouthDoor / 3, 1e-6);
        EXPECT_NEAR(totalOf(survey, "T-TH-101", "Timber").real("Area"), kSouthDoor * 2 / 3 + kMiddleDoor, 1e-6);
        EXPECT_FALSE(survey.totals.findIf([](const SeenTag& tag) { return tag.label.starts_with("T-TH-102"); }));
    }
}

TEST_P(PlacedFinishTags, TheTableOfTotalsStandsClearOfTheBuilding)
{
    const Placement& placement = GetParam();
    open(twoRooms(), placement);
    calculateWithFinishTags();
    // All four corners are needed: under a turned placement, two opposite ones would not span the
    // box around the rooms.
    Box2 rooms;
    for (const Point3& corner : {Point3{0, 0}, {9, 0}, {9, 4}, {0, 4}})
        rooms.add(placement.point(corner).xy());

    const double tolerance = placement.length(1e-6);
    // The table begins a twentieth of the building's width to the right of it, at 9 + 0.45 = 9.45
    // for an unturned plan in metres. The y is a placeholder that the first head replaces.
    Point2 place{rooms.max.x + 0.05 * rooms.size().x, 0};
    int heads = 0;
    // This walk relies on the survey listing the rows in the order in which they stand, each head
    // before its own rows. A head is known by the quantity id 0.
    for (const SeenTag& tag : TagSurvey().totals) {
        const bool isHead = tag.marker.quantityId == 0;
        // A head opens a new column: x moves on by the head's width and 0.2, and y returns to just
        // above the middle of the rooms. With rooms from y = 0 to 4 the head is at 2.075 and the
        // next row at 1.925.
        if (isHead)
            place = {place.x + tag.box.size().x + placement.length(0.2),
                     midPoint(rooms.min, rooms.max).y + placement.length(0.075)};
        EXPECT_LT(tag.centre.xy().distanceTo(place), tolerance) << tag.label;
        EXPECT_EQ(tag.classification, isHead ? "" : "Room totals");
        place.y -= placement.length(0.15);
        heads += isHead;
    }
    EXPECT_EQ(heads, 2);
}

TEST_F(FinishTags, StackBesideTheQuantityTagOrInItsPlace)
{
    // Two layers lie before the brick core, so each wall should get two finish rows; the core gets
    // none.
    open(Plan().room().set(R"({"styles": {"Outer": {"type": "wall", "components": [
        {"material": "Paint", "thickness": 0.01}, {"material": "Plaster", "thickness": 0.01},
        {"material": "Brick", "thickness": 0.28, "core": true}]}}})"));
    const IdsByPiece ids = idsOf(calculateWithFinishTags().style);
    // Kept for the places of the quantity tags, which the next calculation removes from the
    // drawing. Its object ids are not to be opened after that.
    const TagSurvey tagged;
    {
        app::Calculation calculation;
        calculation.style().mQuantityIds = false;
        calculation.run();
        calculation.finish();
    }
    const TagSurvey untagged;

    // The corner of the quantity tag that the first row touches, the row's own corner there, and the way rows go.
    struct Case {
        const char* wall;
        Vector2 quantityCorner, rowCorner;
        double step;
    };
    // A corner is given by signs, so {1, 1} is the upper right one and {-1, 1} the upper left one,
    // half the box away from the centre.
    const auto cornerOf = [](const SeenTag& tag, Vector2 corner) {
        return tag.centre.xy() + Vector2{corner.x * tag.box.size().x, corner.y * tag.box.size().y} / 2;
    };
    // On the south wall the row's lower right corner meets the upper right one of the quantity
    // tag, so the rows pile up on it and climb by 0.15. On the east wall the row stands to the
    // left with its top level with the tag's, and the rows go down.
    for (const Case& c : {Case{"south", {1, 1}, {1, -1}, 0.15},
                          {"east", {-1, 1}, {1, 1}, -0.15},
                          {"north", {-1, -1}, {-1, 1}, -0.15},
                          {"west", {1, -1}, {-1, -1}, 0.15}}) {
        SCOPED_TRACE(c.wall);
        const QuantityId number = ids.at(CString("101 ") + c.wall).front();
        const SeenTag& quantity = tagged.quantity(number);
        const auto rows = tagged.finishesOf(number);
        ASSERT_THAT(rows, SizeIs(2));
        EXPECT_THAT((CStringArray{rows[0].words("Material"), rows[1].words("Material")}),
                    testing::UnorderedElementsAre("Paint", "Plaster"));
        EXPECT_TRUE(areEqual(cornerOf(rows[0], c.rowCorner), cornerOf(quantity, c.quantityCorner)));
        EXPECT_NEAR(rows[1].centre.y - rows[0].centre.y, c.step, 1e-9);

        // Without a quantity tag the wall itself is the holder, and the row puts its corner where
        // the same corner of the quantity tag used to be.
        const SeenTag alone = untagged.finishesOf(number).front();
        EXPECT_EQ(alone.holder, id(c.wall));
        EXPECT_TRUE(areEqual(cornerOf(alone, c.rowCorner), cornerOf(quantity, c.rowCorner)));
        EXPECT_TRUE(VyrDbMvBlockRef::testSpeciality(alone.id));
    }
}

TEST_F(FinishTags, FollowTheStylesSwitchesAndTheUsersExclusions)
{
    open(twoRooms());
    calculateWithFinishTags();
    {
        app::Calculation calculation;
        calculation.style().mFinishSymbolTypes = bitOf(eFinishSymbolType::side);
        calculation.run();
        const IdsByPiece ids = idsOf(calculation.style());
        // Set between run() and finish(), so the exclusion must still be respected by the tags
        // that finish() leaves behind.
        wallOf(calculation.style().mRoomQuantityData.front(), "south").mTotal->mIgnore = true;
        calculation.finish();

        const TagSurvey survey;
        EXPECT_THAT(survey.totals, IsEmpty());
        for (const char* piece : {"101 south", "101 window", "101 floor", "101 room", "101 chair 1"})
            EXPECT_THAT(survey.finishesOf(ids.at(piece).front()), IsEmpty()) << piece;
        // The neighbour's wall keeps its tag, which shows that side finishes are still on and that
        // the exclusion applies to one surface.
        EXPECT_THAT(survey.finishesOf(ids.at("102 south").front()), SizeIs(1));
    }
    app::Calculation calculation;
    calculation.style().mFinishSymbols = false;
    calculation.run();
    calculation.finish();
    EXPECT_THAT(TagSurvey().finishes, IsEmpty());
}

TEST_F(FinishTags, ShowWhatIsAddedAndRemovedByHand)
{
    open(twoRooms());
    const auto westFace = [&](app::Calculation& calculation) -> VyrRbkFaceData& {
        return wallOf(calculation.style().mRoomQuantityData.front(), "west").mFaces.front();
    };
    const auto deduct = [&](app::Calculation& calculation, double area) {
        VyrRbkFaceData& face = westFace(calculation);
        calculation.edit([&] {
            // The new entry becomes the last group of the face, which is why back() finds it here
            // and below. The totals are formed after the area is set, or they would miss it.
            RbkAlgorithmComputeSideSurfaces::addNumericalFace(face);
            dynamic_cast<VyrRbkSubFaceSideData&>(*face.mGroups.back().mTotal).mArea = area;
            calculation.style().totalize(true);
        });
        return face.mGroups.back().mTotal->mQuantityIds.front();
    };
    const auto expectEntry = [](QuantityId entry, double area, double plaster) {
        const TagSurvey survey;
        const auto finishes = survey.finishesOf(entry);
        ASSERT_THAT(finishes, SizeIs(1));
        EXPECT_EQ(finishes.front().holder, survey.quantity(entry).id);
        EXPECT_EQ(finishes.front().words("Element kind"), "Numerical entry");
        EXPECT_NEAR(finishes.front().real("Signed area"), -area, 1e-9);
        EXPECT_NEAR(totalOf(survey, "T-W-101", "Plaster").real("Area"), plaster, 1e-6);
    };

    {
        app::Calculation calculation;
        wantFinishTags(calculation.style());
        calculation.run();
        const QuantityId entry = deduct(calculation, 2);
        calculation.finish();
        expectEntry(entry, 2, kWalls - 2);
    }
    reopen();
    const TagSurvey before;
    app::Calculation onStoredResults;
    const QuantityId entry = deduct(onStoredResults, 3);
    // Both entries count, as the first came back with the stored results: 45.6 - 2 - 3 = 40.6. The
    // west wall alone has 10.8 - 5 = 5.8 left.
    expectEntry(entry, 3, kWalls - 5);
    const QuantityId west = westFace(onStoredResults).getMainSubFace()->mQuantityIds.front();
    EXPECT_NEAR(TagSurvey().finishesOf(west).front().real("Area"), 4 * 2.7 - 5, 1e-6);

    onStoredResults.edit([&] {
        auto& groups = westFace(onStoredResults).mGroups;
        // destroy() has to come before pop_back(): afterwards, back() would be the earlier entry
        // of 2, which must stay.
        groups.back().destroy();
        groups.pop_back();
        onStoredResults.style().totalize(true);
    });
    EXPECT_THAT(tags().getMIdsToUpdate(), IsEmpty());
    expectOneTagForEachId(onStoredResults.finish().style);
    const TagSurvey after;
    EXPECT_NEAR(totalOf(after, "T-W-101", "Plaster").real("Area"), kWalls - 2, 1e-6);
    EXPECT_EQ(after.totals.size(), before.totals.size());
    // Not just as many tags but the same objects in the same order, so taking the entry back
    // leaves no trace among the finishes.
    EXPECT_TRUE(std::ranges::equal(after.finishes, before.finishes, {}, &SeenTag::id, &SeenTag::id));
}

TEST_F(FinishTags, AnEditorHasThoseOfTheIdsThatItNamesMadeAgain)
{
    open(twoRooms());
    const IdsByPiece ids = idsOf(calculateWithFinishTags().style);
    const QuantityId west = ids.at("101 west").front();
    const QuantityId north = ids.at("101 north").front();
    reopen();
    const TagSurvey before;

    app::Calculation calculation;
    calculation.edit([&] {
        wallOf(calculation.style().mRoomQuantityData.front(), "west").mFaces.front().getMainSubFace()->mIgnore = true;
        calculation.style().totalize(true);
        // North is named twice but is listed once, at its first place.
        tags().addQuantityIDsToUpdate({north, west, north});
        EXPECT_THAT(tags().getMIdsToUpdate(), ElementsAre(north, west));

        // A tag in the drawing is not enough: getQuantityId finds it after addQuantityId has
        // claimed it, and then for that object alone.
        EXPECT_FALSE(tags().getQuantityId(id("west"), west)) << "nothing has claimed it";
        tags().addQuantityId(id("west"), west);
        EXPECT_EQ(tags().getQuantityId(id("west"), west), before.quantity(west).id);
        EXPECT_FALSE(tags().getQuantityId(id("north"), west));
    });

    // Taken before finish(), so the end of the edit must already have updated the tags. North has
    // a new object under its old id, west has none, and the total falls by the whole west wall:
    // 45.6 - 10.8 = 34.8.
    const TagSurvey after;
    EXPECT_THAT(after.finishesOf(west), IsEmpty());
    ASSERT_THAT(after.finishesOf(north), SizeIs(1));
    EXPECT_NE(after.finishesOf(north).front().id, before.finishesOf(north).front().id);
    EXPECT_NEAR(totalOf(after, "T-W-101", "Plaster").real("Area"), kWalls - 4 * 2.7, 1e-6);
}

TEST_F(FinishTags, AStandardCanLeavePropertiesOutWithoutMovingTheOthers)
{
    struct Terse : VyrDbRbkIDtagManager {
        Terse() { mActiveProperties = {1, 6, 33}; }
    };
    open(Plan().room());
    // The manager has to be replaced before the calculation, since that is what writes the tags.
    VyrDbRbkIDtagManager::setInstance(std::make_unique<Terse>());
    calculateWithFinishTags();

    EXPECT_THAT(TagSurvey().labelled("P 1.1").properties,
                ElementsAre(testing::Key("Label"), testing::Key("Length"), testing::Key("Object handle")));
    const auto at = [](int position) { return testing::Field(&VyrDbRbkIDtagManager::PropData::mPosition, position); };
    // The properties that remain keep the positions 1, 4 and 20 and are not counted anew as 1, 2
    // and 3.
    EXPECT_THAT(tags().getPropertyDefData(eFinishSymbolType::circumference), ElementsAre(at(1), at(4), at(20)));
}

} // namespace
