/*
 * Checks which spaces, zones and furniture a calculation lists, which of them it selects, and that
 * every room keeps its own materials. Each test builds a drawing from a Plan, runs one or two
 * calculations on it and reads the selection and the room results from the style. The order of
 * steps matters, as what is tested is how a later run treats things that were added, erased or
 * left behind since an earlier step.
 */
#include "tests/src/calculation/calculation_test.hpp"

#include "app/settings.hpp"
#include "framework/drawing_utils.hpp"

using namespace testing;

namespace {

using Row = VyrRbkSelectionData::VyrRbkObjectData;
using Selection = ModuleTest;

CStringArray namesOf(const CsArray<VyrDbObjectId>& styles)
{
    CStringArray names;
    for (const auto& style : styles)
        names.push_back(style.hostId().key());
    return names;
}

TEST_F(Selection, ListsNewSpacesAndZonesOnceAndSelectsThemAsTheStyleSays)
{
    open(Plan().room());
    {
        // The block ends this calculation before the drawing is reopened, so room 101 is already
        // known and the switch is off when room 102 and the zones appear.
        app::Calculation calculation;
        calculation.style().mSelection.mSelectNewSpaces = false;
        calculation.finish();
    }
    reopen(Plan()
               .room()
               .space("102", {{6, 0}, {8, 0}, {8, 2}})
               .add(R"({"id": "empty", "type": "zone", "number": "E", "name": "Empty", "spaces": []},
                       {"id": "flat", "type": "zone", "number": "A", "name": "Flat", "spaces": ["room 102"]},
                       {"id": "wing", "type": "zone", "number": "W", "name": "Wing", "spaces": ["room 102"]})"));

    app::Calculation calculation;
    calculation.run();

    // Room 102 is new and stays unselected, while the new zones are selected in spite of the
    // switch. Two zones hold the room, yet it is listed once and takes the index of the first of
    // them: 1 for "A", after "E" at 0. Only room 101 is calculated, although selected zones
    // contain room 102.
    const auto& selection = calculation.style().mSelection;
    EXPECT_THAT(selection.mSpaceIds, ElementsAre(id("room 101"), id("room 102")));
    EXPECT_THAT(selection.mSelectedIds, ElementsAre(id("room 101"), id("empty"), id("flat"), id("wing")));
    const auto row = [](const char* number, bool selected, int zone) {
        return AllOf(Field(&Row::mNumber, number), Field(&Row::mSelected, selected), Field(&Row::mZoneIndex, zone));
    };
    EXPECT_THAT(selection.mSpaceRows, ElementsAre(row("101", true, -1), row("102", false, 1)));
    EXPECT_THAT(selection.mZoneRows, ElementsAre(row("E", true, -1), row("A", true, -1), row("W", true, -1)));
    EXPECT_THAT(calculation.style().mRoomQuantityData, SizeIs(1));
}

TEST_F(Selection, ASpaceWithoutARowDoesNotShiftTheMaterialsOfTheOthers)
{
    open(twoRooms()
             .space("103", {{0, 0}, {1, 0}, {1, 1}, {0, 1}})
             .change("room 102", R"({"materialStyle": "Bath"})")
             .change("room 103", R"({"materialStyle": "Hall"})")
             .set(R"({"roomBook": {"materialStyles": {"Bath": {"floors": ["Tiles"]}, "Hall": {"floors": ["Oak"]}}}})"));
    app::applyMaterialStyles(drawing());
    app::Calculation calculation;
    // The room is erased while the calculation is open and after the material styles were applied.
    // Its id then has no row, so matching ids and rows by position would give the later rooms a
    // neighbour's floor.
    CsDbUtils::eraseObject(id("room 101"));

    // The erased room is reported, but the run still calculates the other two.
    EXPECT_EQ(manager().updateSelectionData(true), ErrorStatus::erased);
    calculation.run();

    EXPECT_THAT(calculation.style().mRoomQuantityData, SizeIs(2));
    EXPECT_EQ(materialsOf(*roomNumbered(calculation.style(), "102").mFloorSurfaces[0].mTotal), "Tiles");
    EXPECT_EQ(materialsOf(*roomNumbered(calculation.style(), "103").mFloorSurfaces[0].mTotal), "Oak");
}

TEST_F(Selection, ListsTheFurnitureThatIsPlacedAlsoInReferencedDrawingsButNeverOurTags)
{
    // The table and the room exist only in the referenced drawing; the opened one holds nothing
    // but the reference.
    const Plan flat = Plan().room().add(R"({"id": "table", "type": "block", "style": "Table", "at": [2, 2, 0]})");
    open(Plan()
             .file("flat.json", flat)
             .add(R"({"id": "flat", "type": "reference", "path": "flat.json", "at": [0, 0, 0]})"));
    // The result is dropped. This run is here so that the next one meets a drawing that has been
    // calculated before.
    app::calculate();

    auto book = app::calculate();

    const auto& kinds = book.style.mFurnitureStyleSelection.mStyles;
    EXPECT_THAT(namesOf(kinds[0].candidateIds), ElementsAre("Table"));
    EXPECT_EQ(kinds[0].selectedIds, kinds[0].candidateIds);
    EXPECT_THAT(kinds[2].candidateIds, IsEmpty());
    EXPECT_THAT(book.style.mSelection.mSpaceRows, ElementsAre(Field(&Row::mDrawing, HasSubstr("flat"))));
    EXPECT_THAT(roomNumbered(book.style, "101").mFurnishingSurfaces, SizeIs(1));
}

} // namespace
