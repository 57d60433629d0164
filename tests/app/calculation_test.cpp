/*
 * Checks what a calculation takes from a drawing's settings, which failures it reports and when
 * its results are stored, and how rooms are grouped by zone. The calculation cases open a plan
 * built in code, run the calculation and compare the resulting style data or warnings. The room
 * tree case needs no drawing and fills the style by hand.
 */
#include "app/settings.hpp"

#include "app/report.hpp"
#include "framework/algorithm.hpp"
#include "framework/room_book_utils.hpp"
#include "geometry/face_manager.hpp"
#include "system/text.hpp"
#include "tests/support/module_test.hpp"

#include <cmath>

namespace {

using testing::ElementsAre;
using Calculating = ModuleTest;

// Names materials for the walls only, so the floor of such a room keeps its default.
constexpr const char* kTiledBath = R"({"roomBook": {"materialStyles": {"Bath": {"walls": ["Tiles", "Grout"]}}}})";

// Looks at the very first piece only, and needs surfaces that the calculation has filled.
CString materialsOf(const CsArray<VyrRbkSurfaceData>& surfaces)
{
    return VyrDbRbkUtils::materialIdsToString(
        surfaces.front().mFaces.front().mGroups.front().mMembers[0]->mMaterialIds);
}

// Both steps are needed: one defines the style, the other assigns it to the room.
Plan bath()
{
    return Plan().room().set(kTiledBath).change("room 101", R"({"materialStyle": "Bath"})");
}

void failAModellerOperation()
{
    // No comparison with NaN holds, so a cut at this height cannot succeed at any tolerance.
    Tessor::Body cube = Tessor::Body::box({kOrigin, {1, 1, 1}});
    EXPECT_FALSE(CsDbGeoFace3dManager::instance().sectionBody(cube, {{0, 0, std::nan("")}, kZAxis}));
}

TEST_F(Calculating, AppliesTheFilesSettingsAndForgetsThoseThatAreTakenOut)
{
    open(bath().set(R"({"roomBook": {"surfaces": ["walls", "floors"], "collectMaterial": "all", "quantityTags": false,
                                     "finishTags": true, "template": "Own.xlt"}})"));
    const auto settingsOf = [](const VyrRbkCalculationStyleData& style) {
        return std::tuple(style.mSurfaceTypes, style.mCollectMaterial, style.mQuantityIds, style.mFinishSymbols,
                          style.mFinishSymbolTypes, style.mTemplate);
    };
    const app::RoomBook set = app::calculate(drawing());
    // The finish types are 0x801F although only walls and floors are calculated: they do not
    // follow the surfaces.
    EXPECT_EQ(settingsOf(set.style), std::tuple(3, eCollectMaterial::all, false, true, 0x801F, "Own.xlt"));
    EXPECT_EQ(materialsOf(set.style.mRoomQuantityData[0].mSideSurfaces), "Tiles; Grout");
    EXPECT_EQ(materialsOf(set.style.mRoomQuantityData[0].mFloorSurfaces), "Concrete");
    EXPECT_THAT(set.warnings, ElementsAre()) << "no ceiling was asked for";

    // This plan has none of the settings, so each value has to fall back to its default instead of
    // lingering from the first drawing.
    reopen(Plan().room());
    const app::RoomBook plain = app::calculate(drawing());
    EXPECT_EQ(settingsOf(plain.style),
              std::tuple(31, eCollectMaterial::finishes, true, false, 0, "RoomBook_Standard.xlt"));
    EXPECT_EQ(materialsOf(plain.style.mRoomQuantityData[0].mSideSurfaces), "Plaster");
}

TEST_F(Calculating, AReferencedDrawingKeepsItsMaterialStyles)
{
    // Only the referenced file defines the style Bath; the room of the outer drawing has to stay
    // with plaster.
    open(Plan()
             .room()
             .file("flat.json", bath())
             .add(R"({"id": "flat", "type": "reference", "path": "flat.json", "at": [20, 0, 0]})"));
    CStringArray finishes;
    // The book is declared in the loop's head so that it outlives the walk over its rooms.
    for (const app::RoomBook book = app::calculate(drawing()); const auto& room : book.style.mRoomQuantityData)
        finishes.push_back(materialsOf(room.mSideSurfaces));
    EXPECT_THAT(finishes, testing::UnorderedElementsAre("Plaster", "Tiles; Grout"));
}

TEST_F(Calculating, TellsOfWhatWasGivenUpInItsOwnCommandOnly)
{
    open(Plan().room());
    // These two failures come before the calculation exists and must not show up in its warnings.
    CsAlgorithm::recordFailure({}, "long ago");
    failAModellerOperation();

    app::Calculation calculation;
    calculation.run();
    // Recorded after the run but before finish(), so they still belong to this calculation. The
    // first has an id and is reported with its room, the second has none and gets the general
    // wording.
    CsAlgorithm::recordFailure(id("room 101"), "no shell");
    CsAlgorithm::recordFailure({}, "out of memory");
    failAModellerOperation();
    EXPECT_THAT(calculation.finish().warnings,
                ElementsAre(testing::MatchesRegex("room 101 .* is not measured in full: no shell"),
                            "a step of the calculation was given up: out of memory",
                            "1 of the modeller's operations failed at every tolerance; figures may be wrong"));
}

TEST_F(Calculating, AnAbandonedCalculationStoresNothing)
{
    open(Plan().room());
    // The temporary is gone at the end of the line without a call of finish(). A fresh calculation
    // then finds no rooms, while the full one below gets its single room from the same drawing.
    app::Calculation().run();
    EXPECT_TRUE(app::Calculation().style().mRoomQuantityData.empty());
    EXPECT_EQ(app::calculate().style.mRoomQuantityData.size(), 1U);
}

TEST(RoomTree, HasTheZonesOfAllLevelsAndOneGroupForTheRest)
{
    VyrRbkCalculationStyleData style;
    // Zone C, used by room 4, has no row on purpose.
    style.mSelection.mZoneRows = {{.mNumber = "A", .mSelected = true}, {.mNumber = "B", .mSelected = true}};
    for (const auto& [number, level, zone] : {std::tuple{"1", "EG", ""},
                                              {"2", "EG", "A"},
                                              {"3", "OG", "B"},
                                              {"4", "OG", "C"},
                                              {"5", "EG", "A"},
                                              {"6", "EG", "A"}}) {
        VyrRbkRoomQuantityData& room = style.mRoomQuantityData.emplace_back();
        room.mRoomNumber = number;
        room.mLocation = {.mLevel = level, .mZoneNumber = zone};
    }
    style.mRoomQuantityData.back().mSelected = false;

    CStringArray groups;
    for (const auto tree = app::roomTreeOf(style); const VyrRbkRoomQuantityTree& group : tree.mChildren) {
        groups.push_back(group.mNumberText + ":");
        for (const VyrRbkRoomQuantityData* room : group.mRooms)
            groups.back() += room->mRoomNumber;
    }
    // Zone A has 2 and 5, as room 6 is not selected. B has 3, from the other level. Room 1 has no
    // zone and the zone of room 4 has no row, so both end up in the last group, whose number is
    // empty.
    EXPECT_THAT(groups, ElementsAre("A:25", "B:3", ":14"));
}

} // namespace
