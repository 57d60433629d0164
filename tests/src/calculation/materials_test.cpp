#include "tests/src/calculation/calculation_test.hpp"

#include "app/settings.hpp"
#include "calculation/material_manager.hpp"
#include "family/base/material.hpp"
#include "family/elements/wall.hpp"
#include "model/styles/dictionaries.hpp"
#include "model/styles/material_assignment_data.hpp"

#include <fmt/core.h>

using namespace testing;

namespace {

VyrDbRbkMaterialManager& materials()
{
    return VyrDbRbkMaterialManager::instance();
}

/// A room of layered walls and slabs, a yard outside its south wall, and a space with finishes of its own.
Plan layered()
{
    return Plan()
        .room()
        .set(R"({"styles": {
            "Outer": {"type": "wall", "components": [
                {"material": "Paint", "thickness": 0.005}, {"material": "Plaster", "thickness": 0.015},
                {"material": "Brick", "thickness": 0.25, "core": true}, {"material": "Render", "thickness": 0.03}]},
            "Deck": {"type": "slab", "components": [
                {"material": "Screed", "thickness": 0.05}, {"material": "Concrete", "thickness": 0.2, "core": true}]}}})")
        .space("yard", {{0, -3}, {5, -3}, {5, -0.3}, {0, -0.3}})
        .add(R"({"id": "sketch", "type": "space", "number": "sketch", "name": "Sketch", "base": 0, "height": 2,
                 "outline": [[20, 0], [22, 0], [22, 2]], "bounded": false,
                 "floor": {"material": "Carpet"}, "ceiling": {"material": "Boards"}})");
}

class Materials : public ModuleTest {
protected:
    /// Of the room's first surface of each kind.
    static std::string finishesOf(app::RoomBook& book, std::string_view number)
    {
        const auto& room = roomNumbered(book.style, number);
        const auto first = [](const auto& surfaces) {
            return surfaces.empty() ? "" : materialsOf(*surfaces[0].mTotal);
        };
        return fmt::format("{} | {} | {} | {}", first(room.mSideSurfaces), first(room.mFloorSurfaces),
                           first(room.mCeilingSurfaces), first(room.mCircumferenceSurfaces));
    }
};

TEST_F(Materials, ComeFromTheRoomsStyleTheLayersThatFaceItAllLayersOrTheSpace)
{
    struct Case {
        const char *settings, *ofRoom, *number, *finishes;
    };
    constexpr const char* kBath =
        R"({"materialStyles": {"Bath": {"walls": ["Tiles", "Grout"], "perimeters": ["Cove"]}}})";
    for (const auto& [settings, ofRoom, number, finishes] : {
             Case{"{}", "{}", "101", "Paint; Plaster | Screed; Concrete | Screed; Concrete | --"},
             {"{}", "{}", "yard", "Render |  |  | --"},
             {"{}", "{}", "sketch", "-- | Carpet | Boards | --"},
             {R"({"collectMaterial": "all"})", "{}", "101",
              "Paint; Plaster; Brick; Render | Screed; Concrete | Screed; Concrete | --"},
             {kBath, R"({"materialStyle": "Bath"})", "101",
              "Tiles; Grout | Screed; Concrete | Screed; Concrete | Cove"},
         }) {
        open(layered().set(fmt::format(R"({{"roomBook": {}}})", settings)).change("room 101", ofRoom));
        auto book = app::calculate(drawing());
        EXPECT_EQ(finishesOf(book, number), finishes);
    }
}

TEST_F(Materials, ANicheInTheMiddleOfAWallDoesNotBareAllOfIt)
{
    open(layered().change("south",
                          R"({"modifiers": [{"operation": "subtract", "at": [2.5, 0, 1], "size": [1, 0.2, 1]}]})"));
    auto book = app::calculate();
    EXPECT_THAT(finishesOf(book, "101"), StartsWith("Paint; Plaster |"));
}

TEST_F(Materials, AnOverrideReplacesTheComponentThatItNames)
{
    open(layered());
    const KxDbObjectId clay = VyrMaterialDictionary(database()).getOrAddRecord("Clay");
    const auto wall = openForWrite<VyrDbWall>(id("south"));
    wall->addDisplayOverride({1, clay});
    wall->addDisplayOverride({17, clay});

    KxDbObjectIdArray ids;
    EXPECT_EQ(materials().getEntityMaterials(wall.get(), ids), ErrorStatus::ok);
    EXPECT_EQ(VyrDbRbkUtils::materialIdsToString(ids), "Paint; Clay; Brick; Render");
    EXPECT_EQ(materials().getEntityMaterials(nullptr, ids), ErrorStatus::missing);
    EXPECT_EQ(materials().getMaterialsFor(nullptr, {}), ErrorStatus::missingInput);
}

TEST_F(Materials, OfASlabsLayersTheNearestIsItsFinish)
{
    open(layered());
    app::Calculation calculation;
    calculation.run();
    auto& room = roomNumbered(calculation.style(), "101");
    VyrRbkSubFaceData* floor = room.mFloorSurfaces[0].getMainSubFace();
    VyrRbkSubFaceData* ceiling = room.mCeilingSurfaces[0].getMainSubFace();

    materials().getFinishMaterialsFor(floor, room);
    materials().getFinishMaterialsFor(ceiling, room);

    EXPECT_EQ(materialsOf(*floor), "Screed");
    EXPECT_EQ(materialsOf(*ceiling), "Concrete");
}

class WallEnds : public PlacedModuleTest {};

INSTANTIATE_TEST_SUITE_P(, WallEnds, ValuesIn(kPlacements), PrintToStringParamName());

TEST_P(WallEnds, AreFinishedWithTheLayersThatTheyCutButTheCore)
{
    struct Case {
        const char *style, *west, *end, *east;
    };
    for (const auto& [style, west, end, east] : {Case{"Inner", "Plaster", "Plaster", "Plaster"},
                                                 {"Outer", "Paint; Plaster", "Paint; Plaster; Render", "Render"}}) {
        open(layered()
                 .remove("room 101")
                 .wall("stub", style, {2, -0.15}, {2, 1.5})
                 .space("101", {{0, 0}, {1.9, 0}, {1.9, 1.5}, {2.1, 1.5}, {2.1, 0}, {5, 0}, {5, 4}, {0, 4}},
                        {"south", "stub", "stub", "stub", "south", "east", "north", "west"}),
             GetParam());
        auto book = app::calculate(drawing());
        const auto& surfaces = roomNumbered(book.style, "101").mSideSurfaces;
        const auto* stub = surfaces.findIf([&](const auto& surface) { return surface.mObjectId == id("stub"); });
        ASSERT_TRUE(stub);
        KxArray<std::string> finishes;
        for (const auto& face : stub->mFaces)
            finishes.push_back(materialsOf(*face.mGroups.front().mMembers.front()));
        EXPECT_THAT(finishes, UnorderedElementsAre(west, end, east)) << style;
    }
}

TEST_F(Materials, AStyleIsEditedSavedAndAssignedThroughTheTable)
{
    open(twoRooms());
    {
        const app::Command command(eCommand::surfaceMaterial);
        materials().setWorkingSurfaceMaterialStyle(VyrDictRbkSurfaceMaterialStyle(database()).getOrAddRecord("New"));
        auto& style = materials().getWorkingSurfaceMaterialStyleData();
        *style.materialsOf(eSurfaceType::floor) = {eMaterialType::fromStyle,
                                                   {VyrMaterialDictionary(database()).getOrAddRecord("Oak")}};
        materials().setWorkingSurfaceMaterialStyle("New", database());
        style.mName = "Parlour";
        ASSERT_EQ(materials().saveWorkingSurfaceMaterialStyle(), ErrorStatus::ok);

        VyrRbkMaterialAssignmentData table;
        ASSERT_EQ(materials().getMaterialAssignmentData(table), ErrorStatus::ok);
        EXPECT_THAT(table.mStyleNames, ElementsAre("Standard", "Parlour"));
        table.mRows[0].styleName = table.mRows[1].styleName = "Parlour";
        table.mRows[1].materialType = eMaterialType::fromStyle;
        ASSERT_EQ(materials().applyMaterialAssignmentData(table), ErrorStatus::ok);

        materials().getMaterialAssignmentData(table);
        EXPECT_EQ(table.mRows[0].styleName, "Standard");
        EXPECT_EQ(table.mRows[1].styleName, "Parlour");
    }
    EXPECT_TRUE(materials().getWorkingSurfaceMaterialStyle().isNull());

    auto book = app::calculate();
    EXPECT_EQ(materialsOf(*roomNumbered(book.style, "101").mFloorSurfaces[0].mTotal), "Concrete");
    EXPECT_EQ(materialsOf(*roomNumbered(book.style, "102").mFloorSurfaces[0].mTotal), "Oak");
}

} // namespace
