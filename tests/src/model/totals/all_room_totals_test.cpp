/*
 * Checks how the quantities of rooms are added up by material and by kind of surface. The tests
 * build rooms in memory from pieces, groups, faces and surfaces, let a room node or a whole tree
 * calculate its totals, and compare the result as a map from key to area. The opened drawing only
 * supplies the material ids and the two inserts whose ids decide under which heading a window is
 * listed.
 */
#include "model/totals/all_room_totals.hpp"

#include "family/base/material.hpp"
#include "frame/standard_manager.hpp"
#include "model/results/room_tree.hpp"
#include "model/styles/calculation_style_data.hpp"
#include "tests/src/model/results/results_fixture.hpp"
#include "tests/support/module_test.hpp"
#include "tests/support/regional_standard.hpp"

namespace {

using Kind = VyrRbkRoomQuantityFinalTotalData::VyrRbkTotalType;
using Tree = VyrRbkRoomQuantityTree;
using Sums = std::map<CString, double>;

/// The keys that have a total of that kind.
Sums sums(const VyrRbkAllRoomQntData& node, Kind kind)
{
    // Keys without a total of the kind are left out instead of appearing as 0, so comparing whole
    // maps also proves that nothing else was counted.
    Sums found;
    for (const auto& [key, total] : node.totalsMap()) {
        if (total.total(kind).addUsed())
            found[key] = total.total(kind).area();
    }
    return found;
}

class AllRoomTotals : public ModuleTest {
protected:
    AllRoomTotals()
    {
        open(Plan()
                 .room()
                 .insert("window", "window", "south", 2, 1, 1, 1)
                 .insert("windowAssembly", "front", "north", 2, 2, 2));
    }

    template <class Piece>
    Piece made(const CStringArray& materials, eOperator sign = eOperator::add) const
    {
        Piece result;
        result.mSign = sign;
        for (const CString& name : materials)
            result.mMaterialIds.push_back(VyrMaterialDictionary(database()).getOrAddRecord(name));
        return result;
    }

    template <class Piece>
    Piece area(double size, const CStringArray& materials, eOperator sign = eOperator::add) const
    {
        auto result = made<Piece>(materials, sign);
        result.mArea = size;
        return result;
    }

    // Wraps the groups in a single face. The totals of face and surface are empty Floor pieces,
    // also for walls and ceilings, and add no area of their own.
    static Surface surface(CsArray<Group> groups)
    {
        return {.mFaces = {Face{.mGroups = std::move(groups), .mTotal = Floor().clone()}}, .mTotal = Floor().clone()};
    }

    Room roomWithWall(const CString& number, double size, const CStringArray& materials) const
    {
        Room room;
        room.mRoomNumber = number;
        room.mRoomName = "Room " + number;
        room.mLocation.mLevel = "Ground";
        room.mSideSurfaces = {surface({groupOf(area<Side>(size, materials))})};
        return room;
    }

    // Uses a fresh node and the present state of room and style, so a test can change either and
    // simply call this again.
    VyrRbkAllRoomQntData_Room totalled() const
    {
        VyrRbkAllRoomQntData_Room node;
        node.calculateTotals(mRoom, mStyle);
        return node;
    }

    Room mRoom;
    VyrRbkCalculationStyleData mStyle{.mSurfaceTypes = 0x1F};
};

TEST_F(AllRoomTotals, WindowsAreDeductedFromEachMaterialAndListedByThemselves)
{
    auto window = area<Side>(1.5, {"Paint", "Plaster"}, eOperator::subtract);
    window.mObjectId = id("window");
    window.mCount = 2;
    window.mRevealsArea = 0.25;
    // The second surface holds the edge cases: a piece without material is listed under "--", and
    // one with no area gets no entry at all.
    mRoom.mSideSurfaces = {surface({groupOf(area<Side>(10, {"Paint", "Plaster"})), loneTotal(window)}),
                           surface({groupOf(area<Side>(4, {}), area<Side>(0, {"Nothing"}))})};

    auto node = totalled();
    // The window takes 1.5 x 2 = 3 from each of its materials in full, so 10 - 3 = 7 for both, and
    // appears once more as a positive 3 under its own heading.
    EXPECT_EQ(sums(node, Kind::wallSurfaces), (Sums{{"--", 4}, {"Paint", 7}, {"Plaster", 7}, {"Windows", 3}}));
    // Reveals are multiplied by the count too, 0.25 x 2, and go to the materials only.
    EXPECT_EQ(node.totalsMap()["Paint"].wallSurfaces().innerReveals(), 0.5);
    EXPECT_EQ(node.totalsMap()["Windows"].wallSurfaces().innerReveals(), 0);

    window.mObjectId = id("front");
    mRoom.mSideSurfaces = {surface({loneTotal(window)})};
    // With no wall to deduct from, the materials go negative instead of stopping at zero. The
    // other object id changes the heading.
    EXPECT_EQ(sums(totalled(), Kind::wallSurfaces), (Sums{{"Paint", -3}, {"Plaster", -3}, {"Window assemblies", 3}}));
}

TEST_F(AllRoomTotals, WhatIsIgnoredAtAnyLevelDoesNotCount)
{
    auto group = groupOf(area<Ceiling>(10, {"Paint"}));
    // The 99 must not show up: a group that has pieces counts by these, giving 10 + 1 = 11.
    group.mTotal = area<Ceiling>(99, {"Paint"}).clone();
    mRoom.mCeilingSurfaces = {surface({group}), surface({groupOf(area<Ceiling>(1, {"Paint"}))})};
    EXPECT_EQ(sums(totalled(), Kind::slabSurfaces), (Sums{{"Paint", 11}}));

    SubFaceList levels;
    mRoom.mCeilingSurfaces[0].collectAllSubFaces(levels);
    // The piece and the totals of its group, face and surface. Ignoring any one of them removes
    // the 10 and leaves the 1 of the second surface.
    ASSERT_EQ(levels.size(), 4);
    for (SubFace* level : levels) {
        level->mIgnore = true;
        EXPECT_EQ(sums(totalled(), Kind::slabSurfaces), (Sums{{"Paint", 1}}));
        // Reset so that each round tests one level alone.
        level->mIgnore = false;
    }
}

TEST_F(AllRoomTotals, ThresholdsCountOncePerFaceAndMaterial)
{
    auto pieces = surface({groupOf(area<Floor>(20, {"Oak", "Screed"}), area<Floor>(1, {"Oak"}, eOperator::subtract)),
                           groupOf(area<Floor>(2, {"Mat"}))});
    as<Floor>(pieces.mFaces[0].mTotal).mThresholdArea = 0.25;
    auto typed = area<Floor>(3, {"Oak"});
    typed.mThresholdArea = 0.5;
    typed.mCount = 2;
    mRoom.mFloorSurfaces = {pieces, surface({loneTotal(typed)})};

    // Oak is 20 - 1 + 3 x 2 = 25; the deduction names only Oak, so Screed keeps its 20.
    EXPECT_EQ(sums(totalled(), Kind::floorSurfaces), (Sums{{"Mat", 2}, {"Oak", 25}, {"Screed", 20}}));
    // The face's 0.25 counts once for Oak although two pieces have it, and not for Mat in the
    // second group. The 0.5 is not multiplied by the count of 2, so Oak has 0.25 + 0.5 = 0.75.
    EXPECT_EQ(sums(totalled(), Kind::doorThresholds), (Sums{{"Oak", 0.75}, {"Screed", 0.25}}));
}

TEST_F(AllRoomTotals, PerimetersAndFurnitureCountByTheirTotalsIfTheStyleSelectsThem)
{
    for (const auto& [length, sign] : {std::pair{18, eOperator::add}, {2, eOperator::subtract}}) {
        auto perimeter = made<Perimeter>({"Skirting"}, sign);
        perimeter.mLength = length;
        perimeter.mCount = 3;
        mRoom.mCircumferenceSurfaces.push_back({.mTotal = perimeter.clone()});
    }
    for (const auto& [name, count] : {std::pair{"Chair", 3}, {"Table", 0}, {"Chair", 1}}) {
        auto furniture = made<Furniture>({"Oak"});
        furniture.mName = name;
        furniture.mCount = count;
        mRoom.mFurnishingSurfaces.push_back({.mTotal = furniture.clone()});
    }
    // Lengths are added by sign, 18 - 2 = 16, and the count of 3 plays no part.
    EXPECT_EQ(sums(totalled(), Kind::roomCircumferences), (Sums{{"Skirting", 16}}));
    // Furniture is listed by name, not by its material Oak, and in pieces: 3 + 1 chairs. A count
    // of 0 makes no entry.
    EXPECT_EQ(sums(totalled(), Kind::furnishingObjects), (Sums{{"Chair", 4}}));

    mStyle.mSurfaceTypes = bitOf(eSurfaceType::furnishing);
    // Only "Chair" is left, since perimeters are no longer selected.
    EXPECT_EQ(totalled().totalsMap().size(), 1);
}

TEST_F(AllRoomTotals, ZonesSumTheirRoomsByTheRulesOfTheActiveStandard)
{
    // The tree below holds pointers to these rooms, so they must outlive it.
    const std::array rooms{roomWithWall("1", 10, {"Paint"}), roomWithWall("2", 20, {"Paint", "Tiles"}),
                           roomWithWall("3", 40, {"Paint"})};
    Tree tree;
    tree.mChildren = {{{}, {&rooms[0], &rooms[1]}, Tree::NodeType::zone, {}, "A", "Flat"},
                      {{}, {&rooms[2]}, Tree::NodeType::level},
                      {{}, {&rooms[2]}, Tree::NodeType::zone}};

    VyrRbkAllRoomQntData all;
    all.calculateTotals(tree, mStyle);
    // Room 3 stands under two nodes but counts once: 10 + 20 + 40 = 70.
    EXPECT_EQ(sums(all, Kind::wallSurfaces), (Sums{{"Paint", 70}, {"Tiles", 20}}));
    const auto flat = all.childList()[0];
    EXPECT_EQ(flat.number() + flat.description(), "AFlat");
    EXPECT_EQ(sums(flat, Kind::wallSurfaces), (Sums{{"Paint", 30}, {"Tiles", 20}}));
    const auto& first = flat.childList()[0];
    EXPECT_EQ(first.number() + first.description() + first.locData().mLevel, "1Room 1Ground");
    EXPECT_EQ(sums(first, Kind::wallSurfaces), (Sums{{"Paint", 10}}));

    const auto regional = RegionalStandard::install();
    // The regional standard yields 77 where the first one yields 70. Going back to the first shows
    // that the active standard is consulted at each calculation, and leaves it active afterwards.
    for (const auto& [standard, paint] : {std::pair{regional, 77}, {VyrDbRbkStandardManager::getStandards()[0], 70}}) {
        VyrDbRbkStandardManager::changeActiveStandard(standard);
        all.calculateTotals(tree, mStyle);
        EXPECT_DOUBLE_EQ(sums(all, Kind::wallSurfaces)["Paint"], paint);
        // The same node is calculated repeatedly, so its children must be replaced and not
        // appended.
        EXPECT_EQ(all.childList().size(), 2);
    }
}

} // namespace
