/*
 * Draws small plans, calculates their room books and compares the materials and areas found with
 * figures worked out by hand. The first fixture reads materials straight from the calculated
 * surfaces. The second, run under several placements, stands a free wall in a room and adds up its
 * areas by finish from the written report. Picks made by hand go through a calculation of their
 * own that stays open for editing; later calculations of the same drawing must then find the same
 * areas and quantity ids. A last test drives the table that assigns material styles to rooms,
 * whose working style belongs to a running command.
 */
#include "tests/src/calculation/calculation_test.hpp"

#include "app/report.hpp"
#include "app/settings.hpp"
#include "calculation/material_manager.hpp"
#include "calculation/surfaces/side_surfaces.hpp"
#include "family/base/material.hpp"
#include "family/elements/wall.hpp"
#include "model/styles/dictionaries.hpp"
#include "model/styles/material_assignment_data.hpp"
#include "tags/pieces.hpp"
#include "tests/platform/commit_all.hpp"
#include "tests/src/calculation/room_editor.hpp"
#include "tests/support/saved_report.hpp"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <set>

using namespace testing;

namespace {

VyrDbRbkMaterialManager& materials()
{
    return VyrDbRbkMaterialManager::instance();
}

/// A room of layered walls and slabs, a yard outside its south wall, and a space with finishes of its own.
Plan layered()
{
    // The layers of "Outer" add up to 0.3, and the yard ends at y = -0.3, so it meets the south
    // wall's other face while the room meets the one at y = 0. The same wall can thus show Paint
    // and Plaster to one space and Render to the other. "sketch" touches no wall and brings its
    // own floor and ceiling materials.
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
        // An empty text means that the room has no surface of the kind, as with the yard's floor
        // and ceiling. A surface that is there but has no material gives whatever materialsOf
        // writes for it, which the cases expect to be "--". The total is dereferenced unchecked,
        // so the room must have been calculated first.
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
    // Names walls and perimeters but neither floors nor ceilings, so the case that uses it also
    // shows that those two go on taking their materials from the slabs.
    constexpr const char* kBath =
        R"({"materialStyles": {"Bath": {"walls": ["Tiles", "Grout"], "perimeters": ["Cove"]}}})";
    // The first element has to name Case, because the type of the whole list is deduced from it.
    // By default the wall gives the layers between the room and its core, "Paint; Plaster"; with
    // "all" it gives the four of them, core and far side included. The slabs list both their
    // layers under either setting.
    for (const auto& [settings, ofRoom, number, finishes] : {
             Case{"{}", "{}", "101", "Paint; Plaster | Screed; Concrete | Screed; Concrete | --"},
             {"{}", "{}", "yard", "Render |  |  | --"},
             {"{}", "{}", "sketch", "-- | Carpet | Boards | --"},
             {R"({"collectMaterial": "all"})", "{}", "101",
              "Paint; Plaster; Brick; Render | Screed; Concrete | Screed; Concrete | --"},
             {kBath, R"({"materialStyle": "Bath"})", "101",
              "Tiles; Grout | Screed; Concrete | Screed; Concrete | Cove"},
         }) {
        // The doubled braces come out as single ones in the JSON. The settings go in as an
        // argument, so their own braces are not read as format fields.
        open(layered().set(fmt::format(R"({{"roomBook": {}}})", settings)).change("room 101", ofRoom));
        auto book = app::calculate(drawing());
        EXPECT_EQ(finishesOf(book, number), finishes);
    }
}

TEST_F(Materials, ANicheInTheMiddleOfAWallDoesNotBareAllOfIt)
{
    // The box is centred on the wall's face at y = 0, so it cuts 0.1 deep, through Paint (0.005)
    // and Plaster (0.015) into the Brick. The niche's back therefore shows Brick while the rest of
    // the wall keeps its finish. The bar in the expected prefix ends the wall's part, so a Brick
    // added to the list would fail as well.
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
    // Components count from 0: number 1 is the Plaster, which becomes Clay. Number 17 names none
    // of the four layers, and must neither fail nor add a material to the list.
    wall->addDisplayOverride({1, clay});
    wall->addDisplayOverride({17, clay});

    KxDbObjectIdArray ids;
    EXPECT_EQ(materials().getEntityMaterials(wall.get(), ids), ErrorStatus::ok);
    EXPECT_EQ(VyrDbRbkUtils::materialIdsToString(ids), "Paint; Clay; Brick; Render");
    // The two calls report a null input with different codes, missing for an entity and
    // missingInput for the other, so callers can't test for one of them alone.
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

    // After a plain calculation both surfaces list "Screed; Concrete", as the first test expects.
    // This call narrows a piece to the layer that the room sees: the floor looks at the top of its
    // slab, the Screed, and the ceiling at the underside of the one above, the Concrete.
    materials().getFinishMaterialsFor(floor, room);
    materials().getFinishMaterialsFor(ceiling, room);

    EXPECT_EQ(materialsOf(*floor), "Screed");
    EXPECT_EQ(materialsOf(*ceiling), "Concrete");
}

/// A room of 5 by 4 with a wall 2 long standing free in it, in a hole of its outline. The style "Split" is 0.2 thick:
/// Tiles on the left, Block as its core, Paint on the right. "Lopsided" has the same layers, 0.01, 0.08 and 0.11 thick,
/// "Plastered" has them of Plaster, and "Bare" has only Block and Paint, 0.19 and 0.01 thick.
Plan withFreeWall(const char* style, double thickness, Point2 from, Point2 to)
{
    // The hole has to fit the wall: it runs from x = 1.5 to 3.5 and lies evenly about y = 2, so
    // from and to must be those two ends, in either order, and thickness must be the total of the
    // style's layers. A thickness of 0.2 gives a hole from y = 1.9 to 2.1.
    const double south = 2 - thickness / 2;
    const double north = 2 + thickness / 2;
    return Plan()
        .room()
        .set(R"({"styles": {"Split": {"type": "wall", "components": [{"material": "Tiles", "thickness": 0.01},
                {"material": "Block", "thickness": 0.18, "core": true}, {"material": "Paint", "thickness": 0.01}]},
            "Lopsided": {"type": "wall", "components": [{"material": "Tiles", "thickness": 0.01},
                {"material": "Block", "thickness": 0.08, "core": true}, {"material": "Paint", "thickness": 0.11}]},
            "Plastered": {"type": "wall", "components": [{"material": "Plaster", "thickness": 0.01},
                {"material": "Block", "thickness": 0.08, "core": true}, {"material": "Plaster", "thickness": 0.11}]},
            "Bare": {"type": "wall", "components": [{"material": "Block", "thickness": 0.19, "core": true},
                {"material": "Paint", "thickness": 0.01}]}}})")
        .wall("free", style, from, to)
        .change("room 101",
                fmt::format(R"({{"holes": [[[1.5, {0}], [1.5, {1}], [3.5, {1}], [3.5, {0}]]]}})", south, north));
}

// Each test runs once for each placement. Plans and expected figures are written in metres for the
// plan as drawn, and GetParam() converts them where a helper reads raw geometry or areas from the
// room. Figures read from the report are compared as they stand.
class WallEnds : public PlacedModuleTest {
protected:
    /// Of each material of the free wall, on which side of the line y = middle its pieces lie: "Paint: south | Tiles:
    /// north". A piece that reaches across the line lies "across" it.
    std::string sidesOfFinishes(VyrRbkRoomQuantityData& room, double middle)
    {
        const auto* free =
            room.mSideSurfaces.findIf([&](const auto& surface) { return surface.mObjectId == id("free"); });
        if (!free)
            return "no free wall";
        // A point on the dividing line and the direction across it, both moved with the plan. The
        // dot product below is then positive to the north of the line and negative to the south,
        // whichever way the placement turns the drawing.
        const Point3 centre = GetParam().point({2.5, middle, 0});
        const Vector3 north = GetParam().direction({0, 1, 0});
        std::map<std::string, std::set<std::string>> sides;
        for (const VyrRbkFaceData& face : free->mFaces) {
            for (const auto& group : face.mGroups) {
                KxArray<const VyrRbkSubFaceData*> pieces;
                for (const auto& member : group.mMembers)
                    pieces.push_back(member.get());
                if (group.mTotal)
                    pieces.push_back(group.mTotal.get());
                for (const VyrRbkSubFaceData* piece : pieces) {
                    // Without a point to measure, least would stay at plus infinity and the piece
                    // would pass for one that lies north.
                    if (piece->mTouchingFaces.empty())
                        continue;
                    double least = kInfinity, most = -kInfinity;
                    for (const VyrGeoFace3d& part : piece->mTouchingFaces)
                        for (const VyrGeRing& ring : part.mProfile.rings())
                            for (const VyrGeSegment& edge : ring.segments()) {
                                // Taking the start of each segment is enough to meet every corner,
                                // since a ring closes on itself.
                                const double offset =
                                    north.dot(part.mMatrix * part.mPlane.pointAt(edge.start) - centre);
                                least = std::min(least, offset);
                                most = std::max(most, offset);
                            }
                    const double tolerance = GetParam().length(1e-6);
                    // A part may touch the line and still belong to one side, hence the tolerance.
                    // With the middle at y = 2, half an end from 2 to 2.1 has offsets 0 to 0.1 and
                    // lies north, while a whole end from 1.9 to 2.1 has -0.1 to 0.1 and lies
                    // across.
                    sides[materialsOf(*piece)].insert(least > -tolerance ? "north"
                                                      : most < tolerance ? "south"
                                                                         : "across");
                }
            }
        }
        std::string text;
        // Map and set are both sorted, so the text doesn't depend on the order of faces: "Paint"
        // comes before "Tiles", and "across" before "north" and "south".
        for (const auto& [materials, where] : sides)
            text += (text.empty() ? "" : " | ") + materials + ": " + fmt::format("{}", fmt::join(where, ", "));
        return text;
    }

    // The room's own walls, finished in Plaster: 5 by 4 is 18 round, and 2.7 high makes 48.6.
    static constexpr double kShell = 18 * 2.7;
    /// Of the free wall picked whole, each of two finishes has its face, half of each end and half of its top and
    /// bottom.
    static constexpr double kHalf = 2 * 2.7 + 2 * 0.1 * 2.7 + 2 * 0.1 * 2;

    /// Room 101 lists these walls by material, and they add up to its walls.
    void expectWalls(app::RoomBook& book, const std::map<CString, double>& walls, const std::string& label)
    {
        const auto byMaterial = wallsByMaterial(book);
        double sum = 0;
        for (const auto& [material, area] : walls) {
            // A material that is absent counts as 0, so it fails with its label instead of
            // throwing from at(). The comparison of sizes below catches the opposite case, a
            // material in the report that nobody expected.
            EXPECT_NEAR(byMaterial.contains(material) ? byMaterial.at(material) : 0, area, 1e-6)
                << label << ": " << material;
            sum += area;
        }
        EXPECT_EQ(byMaterial.size(), walls.size()) << label;
        EXPECT_NEAR(Figures(roomNumbered(book.style, "101"), GetParam()).walls, sum, 1e-6) << label;
    }

    /// Picks into room 101 by hand, in a calculation of its own, and brings its totals up to date as the grid does.
    app::RoomBook picking(const std::function<void(RoomEditor&)>& picks)
    {
        app::Calculation calculation;
        calculation.run();
        // The calculation stays open while the picks are made, since the editor works on the room
        // inside it. The totals are made up after the picks and within the same edit, so that the
        // book returned by finish already counts the picked pieces.
        RoomEditor user(roomNumbered(calculation.style(), "101"), [&](std::string_view name) { return id(name); });
        user.mPerMetre = GetParam().perMetre;
        calculation.edit([&] {
            picks(user);
            user.room().totalize(true);
        });
        return calculation.finish();
    }

    /// The picked pieces of the free wall that hold the given area, as the room has them.
    std::vector<const VyrRbkSubFaceData*> pickedOfFreeWall(const VyrRbkRoomQuantityData& room, double area)
    {
        std::vector<const VyrRbkSubFaceData*> pieces;
        // The area serves to tell the wall's pieces apart, so it must be one that no other kind of
        // piece shares. The id and the manual type are tested before the cast, which throws for a
        // piece without an area. The pointers lead into the room and are good only as long as its
        // pieces are.
        for (const auto& surface : room.mSideSurfaces)
            for (const VyrRbkFaceData& face : surface.mFaces)
                if (const VyrRbkSubFaceData* main = face.getMainSubFace();
                    main && main->mObjectId == id("free") && main->mCalculationType == eCalculationType::manual &&
                    std::abs(dynamic_cast<const VyrRbkSubFaceAreaData&>(*main).mArea - GetParam().area(area)) < 1e-6)
                    pieces.push_back(main);
        return pieces;
    }

    /// Whether any quantity id is held by two pieces of the room.
    static bool holdsAnIdTwice(const VyrRbkRoomQuantityData& room)
    {
        // Ids go in from every piece visited, so an id listed twice within a single piece counts
        // as well.
        std::multiset<QuantityId> ids;
        forEachPiece(room, [&](const VyrRbkSubFaceData& piece, const auto&) {
            ids.insert(piece.mQuantityIds.begin(), piece.mQuantityIds.end());
        });
        return std::ranges::any_of(ids, [&](QuantityId id) { return ids.count(id) > 1; });
    }

    /// The walls of room 101 by material, on the sheet of walls and on the totals sheet, which must agree.
    std::map<CString, double> wallsByMaterial(const app::RoomBook& book)
    {
        const CString path = scratchPath("ends.csv");
        ReplacementBatch outputs;
        app::writeCsvReport(book.style, path, outputs);
        EXPECT_EQ(commitAll(outputs), ErrorStatus::ok);
        // The report is one file for each sheet: "ends.csv" becomes "ends_Walls.csv" and
        // "ends_Totals.csv". They are read after the batch has been committed.
        const auto sheet = [&](const char* name) {
            return test::readCsv(path.substr(0, path.size() - 4) + "_" + name + ".csv");
        };

        std::map<CString, double> onWallSheet;
        // Only the rows above "Walls of the room" are taken, and of those the ones that have a
        // material and an area but nothing in column 10; the heading "Wall finish" is passed over.
        // Rows are not told apart by room, and a second row of the same material would replace the
        // first, so this suits a plan with one room and one line for each material.
        for (const auto& row : sheet("Walls")) {
            if (row[1] == "Walls of the room")
                break;
            if (!row[9].empty() && row[10].empty() && !row[13].empty() && row[9] != "Wall finish")
                onWallSheet[row[9]] = std::stod(row[13]);
        }
        std::map<CString, double> onTotals;
        bool isInRoom = false;
        for (const auto& row : sheet("Totals")) {
            // The room's number opens its block and the rows after it stay in the block until
            // "Total" closes it, so rows with an empty first column still belong to room 101. The
            // closing row itself is left out.
            isInRoom = (isInRoom || row[0] == "101") && row[0] != "Total";
            if (isInRoom)
                onTotals[row[2]] = std::stod(row[3]);
        }
        EXPECT_EQ(onWallSheet, onTotals);
        return onTotals;
    }
};

INSTANTIATE_TEST_SUITE_P(, WallEnds, ValuesIn(kPlacements), PrintToStringParamName());

TEST_P(WallEnds, AreFinishedWithTheLayersThatTheyCutButTheCore)
{
    struct Case {
        const char* style;
        KxArray<std::string> finishes; ///< of the stub's west side, its end (whole or in halves) and its east side
    };
    for (const auto& [style, finishes] : {Case{"Inner", {"Plaster", "Plaster", "Plaster"}},
                                          {"Outer", {"Paint; Plaster", "Paint; Plaster", "Render", "Render"}}}) {
        // The outline's eight edges take the eight names in order: the first and fifth lie on the
        // south wall, and the second to fourth are the stub's west side, its end and its east
        // side. The stub starts on the south wall's centre line, so the two walls join.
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
        KxArray<std::string> found;
        for (const auto& face : stub->mFaces)
            found.push_back(materialsOf(*face.mGroups.front().mMembers.front()));
        EXPECT_THAT(found, UnorderedElementsAreArray(finishes)) << style;
    }
}

TEST_P(WallEnds, BetweenTwoFinishesArePartedAtTheMiddleOfTheCoreAndCountOnce)
{
    constexpr double kFaces = 2 * 2.7;
    constexpr double kEnds = 2 * 2.7; // for each metre of the wall's thickness
    struct Case {
        const char* name;
        Plan plan;
        std::map<CString, double> walls;
        // The core's middle measured across the plan. The "Outer" wall, 0.3 thick and drawn
        // eastwards, has its left face at y = 2.15, and 0.145 from there is 2.005.
        double middle; ///< of the core, in y
        const char* sides;
    };
    // One long face is 5.4 and the two ends give 5.4 for each metre of thickness, so half of a 0.2
    // wall's ends is 0.54. The niche goes 0.05 deep: its back makes up for the opening, and its
    // sides, top and bottom add 2 x 0.05 x 0.5 + 2 x 0.05 x 0.1 = 0.06, or 0.03 for each finish.
    // The post covers the middle half of one end, so each finish keeps 0.1 of the free end and
    // 0.05 of the other; three of its own sides stay in view.
    const Case cases[] = {
        {"two finishes",
         withFreeWall("Split", 0.2, {1.5, 2}, {3.5, 2}),
         {{"Plaster", kShell}, {"Tiles", kFaces + 0.1 * kEnds}, {"Paint", kFaces + 0.1 * kEnds}},
         2,
         "Paint: south | Tiles: north"},
        {"drawn the other way",
         withFreeWall("Split", 0.2, {3.5, 2}, {1.5, 2}),
         {{"Plaster", kShell}, {"Tiles", kFaces + 0.1 * kEnds}, {"Paint", kFaces + 0.1 * kEnds}},
         2,
         "Paint: north | Tiles: south"},
        // Plaster 0.02 on the left, Brick 0.25, Render 0.03: the core's middle lies 0.145 from the left face.
        {"off-centre core",
         withFreeWall("Outer", 0.3, {1.5, 2}, {3.5, 2}),
         {{"Plaster", kShell + kFaces + 0.145 * kEnds}, {"Render", kFaces + 0.155 * kEnds}},
         2.005,
         "Plaster: north | Render: south"},
        {"one finish",
         withFreeWall("Inner", 0.2, {1.5, 2}, {3.5, 2}),
         {{"Plaster", kShell + 2 * kFaces + 0.2 * kEnds}},
         2,
         "Plaster: across, north, south"},
        // A niche of 0.1 by 0.1 by 0.5 in the middle of an end: what it deducts and adds is parted with the end.
        {"niche across the middle",
         withFreeWall("Split", 0.2, {1.5, 2}, {3.5, 2})
             .change("free",
                     R"({"modifiers": [{"operation": "subtract", "at": [3.5, 2, 1], "size": [0.1, 0.1, 0.5]}]})"),
         {{"Plaster", kShell}, {"Tiles", kFaces + 0.1 * kEnds + 0.03}, {"Paint", kFaces + 0.1 * kEnds + 0.03}},
         2,
         "Paint: south | Tiles: north"},
        // A post of 0.1 by 0.1 against the middle of an end, in the hole, leaves a strip 0.05 wide on either side.
        {"post against the middle",
         withFreeWall("Split", 0.2, {1.5, 2}, {3.5, 2})
             .add(R"({"id": "post", "type": "column", "style": "Steel", "base": 0, "height": 2.7,
                      "outline": [[3.5, 1.95], [3.6, 1.95], [3.6, 2.05], [3.5, 2.05]]})")
             .change("room 101", R"({"holes": [[[1.5, 1.9], [1.5, 2.1], [3.5, 2.1], [3.5, 2.05], [3.6, 2.05],
                                                 [3.6, 1.95], [3.5, 1.95], [3.5, 1.9]]]})"),
         {{"Plaster", kShell},
          {"Tiles", kFaces + (0.1 + 0.05) * 2.7},
          {"Paint", kFaces + (0.1 + 0.05) * 2.7},
          {"Steel", 3 * 0.1 * 2.7}},
         2,
         "Paint: south | Tiles: north"},
    };
    for (const auto& [name, plan, walls, middle, sides] : cases) {
        open(plan, GetParam());
        auto book = app::calculate(drawing());
        expectWalls(book, walls, name);
        EXPECT_EQ(sidesOfFinishes(roomNumbered(book.style, "101"), middle), sides) << name;
    }
}

TEST_P(WallEnds, PickedBetweenTwoFinishesArePartedAsMeasuredOnesAndCountOnce)
{
    using Pick = std::function<ErrorStatus(RoomEditor&)>;
    const Pick wholeIntoTheRoom = [](RoomEditor& user) {
        return RbkAlgorithmComputeSideSurfaces::addManualSelectedObjectForRoom(user.id("free"), user.room());
    };
    struct Case {
        const char *way, *style;
        Pick pick;
        std::map<CString, double> walls;
    };
    // Picked whole, the wall has 2 x 6.34 = 12.68 of surface, top and bottom included. In the
    // "Bare" case the side without a finish keeps its 5.4 under "--", and Paint takes the
    // remaining 7.28. The case of an end picks one face of 0.54, which is parted into two of 0.27.
    const Case cases[] = {
        {"whole into the room", "Split", wholeIntoTheRoom, {{"Plaster", kShell}, {"Tiles", kHalf}, {"Paint", kHalf}}},
        {"an end into a wall's surface",
         "Split",
         [](RoomEditor& user) {
             return RbkAlgorithmComputeSideSurfaces::addManualSelectedFaceForRoom(
                 user.id("free"), user.pickFaces("free", {0.2 * 2.7}), user.surface(eSurfaceType::side, "south"));
         },
         {{"Plaster", kShell}, {"Tiles", 0.1 * 2.7}, {"Paint", 0.1 * 2.7}}},
        // A member of another face takes that face's finish.
        {"whole onto a wall",
         "Split",
         [](RoomEditor& user) {
             return RbkAlgorithmComputeSideSurfaces::addManualSelectedObjectForFace(
                 user.id("free"), user.face(eSurfaceType::side, "east"));
         },
         {{"Plaster", kShell + 2 * kHalf}}},
        // The finish of the other side covers the ends, top and bottom whole, lest part of them go without one.
        {"whole into the room, one side bare",
         "Bare",
         wholeIntoTheRoom,
         {{"Plaster", kShell}, {"Paint", 2 * kHalf - 2 * 2.7}, {"--", 2 * 2.7}}},
    };
    for (const auto& [way, style, pick, walls] : cases)
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(way) + (reversed ? ", the wall drawn the other way" : ""));
            // The room does not go round the wall, and measures none of it.
            open(withFreeWall(style, 0.2, reversed ? Point2{3.5, 2} : Point2{1.5, 2},
                              reversed ? Point2{1.5, 2} : Point2{3.5, 2})
                     .change("room 101", R"({"holes": []})"),
                 GetParam());
            // A failed ASSERT inside the lambda leaves just the lambda: the totals are still made
            // up and the checks below still run.
            app::RoomBook book =
                picking([&, pick = pick](RoomEditor& user) { ASSERT_EQ(pick(user), ErrorStatus::ok); });
            // Run 0 checks the book that the picking itself returned, and runs 1 and 2 check fresh
            // calculations of the same drawing. Areas that grew, shrank or were parted again from
            // run to run would show here.
            for (int run = 0; run < 3; ++run, book = app::calculate())
                expectWalls(book, walls, "run " + std::to_string(run));
        }
}

TEST_P(WallEnds, PickedKeepTheUsersEditsAndQuantityIdsInTheirParts)
{
    // Half an end is 0.27, an area that no other piece of this wall has: its faces are 5.4 and the
    // halves of its top and bottom 0.2. Searching by it therefore finds the four halves of the two
    // ends and nothing else.
    constexpr double kHalfEnd = 0.1 * 2.7;
    const auto pickWhole = [](RoomEditor& user) {
        ASSERT_EQ(RbkAlgorithmComputeSideSurfaces::addManualSelectedObjectForRoom(user.id("free"), user.room()),
                  ErrorStatus::ok);
    };
    const Plan plan = withFreeWall("Split", 0.2, {1.5, 2}, {3.5, 2}).change("room 101", R"({"holes": []})");

    // A half of an end that the user finishes in Timber keeps that, and its id.
    open(plan, GetParam());
    QuantityId edited = 0;
    picking([&](RoomEditor& user) {
        pickWhole(user);
        const auto halves = pickedOfFreeWall(user.room(), kHalfEnd);
        ASSERT_THAT(halves, SizeIs(4));
        // The pieces found are const, so the face that owns the first half is looked up by the
        // address of its main piece before the material can be chosen on it.
        for (auto& surface : user.room().mSideSurfaces)
            for (VyrRbkFaceData& face : surface.mFaces)
                if (face.getMainSubFace() == halves.front())
                    user.chooseMaterial(face, "Timber");
        edited = halves.front()->mQuantityIds.front();
    });
    for (int run = 0; run < 2; ++run) {
        auto book = app::calculate();
        const auto& room = roomNumbered(book.style, "101");
        const auto halves = pickedOfFreeWall(room, kHalfEnd);
        ASSERT_THAT(halves, SizeIs(4)) << "run " << run;
        const auto timber = std::ranges::find_if(halves, [](auto* half) { return materialsOf(*half) == "Timber"; });
        ASSERT_NE(timber, halves.end()) << "run " << run;
        EXPECT_THAT((*timber)->mQuantityIds, ElementsAre(edited)) << "run " << run;
        EXPECT_FALSE(holdsAnIdTwice(room)) << "run " << run;
        const auto byMaterial = wallsByMaterial(book);
        EXPECT_NEAR(byMaterial.at("Timber"), kHalfEnd, 1e-6) << "run " << run;
        // Which finish lost its half to Timber is left open, so the two are checked together:
        // 12.68 - 0.27 = 12.41.
        EXPECT_NEAR(byMaterial.at("Tiles") + byMaterial.at("Paint"), 2 * kHalf - kHalfEnd, 1e-6) << "run " << run;
        EXPECT_NEAR(byMaterial.at("Plaster"), kShell, 1e-6) << "run " << run;
    }

    // An end picked while it had one finish is parted when it comes to have two: one part keeps its id, as the first
    // part of a measured end does, and the other has one of its own.
    open(withFreeWall("Inner", 0.2, {1.5, 2}, {3.5, 2}).change("room 101", R"({"holes": []})"), GetParam());
    std::set<QuantityId> whole;
    picking([&](RoomEditor& user) {
        pickWhole(user);
        for (const VyrRbkSubFaceData* end : pickedOfFreeWall(user.room(), 2 * kHalfEnd))
            whole.insert(end->mQuantityIds.front());
    });
    ASSERT_THAT(whole, SizeIs(2));
    // The picks were made on a wall with one finish, and the wall now gets "Split" with the same
    // size and place. The ids gathered before must still turn up afterwards, so the picks have to
    // outlive the change of style.
    reopen(plan, GetParam());
    for (int run = 0; run < 2; ++run) {
        auto book = app::calculate();
        const auto& room = roomNumbered(book.style, "101");
        std::set<QuantityId> kept;
        for (const VyrRbkSubFaceData* half : pickedOfFreeWall(room, kHalfEnd))
            if (whole.contains(half->mQuantityIds.front()))
                kept.insert(half->mQuantityIds.front());
        // Both old ids must be found again among the halves. A set would hide an id that two
        // halves share, so that is checked separately, as is the number of halves: two with the
        // old ids and two with new ones.
        EXPECT_EQ(kept, whole) << "run " << run;
        EXPECT_THAT(pickedOfFreeWall(room, kHalfEnd), SizeIs(4)) << "run " << run;
        EXPECT_FALSE(holdsAnIdTwice(room)) << "run " << run;
        const auto byMaterial = wallsByMaterial(book);
        EXPECT_NEAR(byMaterial.at("Tiles"), kHalf, 1e-6) << "run " << run;
        EXPECT_NEAR(byMaterial.at("Paint"), kHalf, 1e-6) << "run " << run;
    }
}

TEST_P(WallEnds, PickedArePartedAnewWhereTheCoresMiddleComesToLie)
{
    // Of the wall picked whole, each finish has its face and its share of the two ends and of top and bottom, as far
    // as the middle of the core: 0.05 from the Tiles of "Lopsided".
    constexpr double kEachMetre = 2 * 2.7 + 2 * 2; // of the ends and of top and bottom, across the wall
    // The core's middle lies 0.01 + 0.08 / 2 = 0.05 from the Tiles and 0.15 from the Paint. With
    // 9.4 for each metre across, Tiles come to 5.4 + 0.47 = 5.87 and Paint to 5.4 + 1.41 = 6.81,
    // together the same 12.68 as when the wall is halved.
    const std::map<CString, double> lopsided{
        {"Plaster", kShell}, {"Tiles", 2 * 2.7 + 0.05 * kEachMetre}, {"Paint", 2 * 2.7 + 0.15 * kEachMetre}};
    struct Case {
        const char *name, *picked;
    };
    // An end picked of one finish reaches across the middle, and keeps the part behind it; the ends of one picked
    // between two finishes each keep their own side of it, wherever it has gone.
    for (const auto& [name, picked] :
         {Case{"picked of one finish", "Plastered"}, {"picked halved in the middle", "Split"}})
        for (const bool reversed : {false, true}) {
            const Plan plan = withFreeWall(picked, 0.2, reversed ? Point2{3.5, 2} : Point2{1.5, 2},
                                           reversed ? Point2{1.5, 2} : Point2{3.5, 2})
                                  .change("room 101", R"({"holes": []})");
            for (const auto& [drawn, order] : plan.inBothOrders()) {
                SCOPED_TRACE(fmt::format("{}{}, {}", name, reversed ? ", the wall drawn the other way" : "", order));
                open(drawn, GetParam());
                std::set<QuantityId> ids;
                picking([&](RoomEditor& user) {
                    ASSERT_EQ(
                        RbkAlgorithmComputeSideSurfaces::addManualSelectedObjectForRoom(user.id("free"), user.room()),
                        ErrorStatus::ok);
                    forEachPiece(user.room(), [&](const VyrRbkSubFaceData& piece, const auto&) {
                        if (piece.mObjectId == id("free") && piece.mCalculationType == eCalculationType::manual)
                            ids.insert(piece.mQuantityIds.begin(), piece.mQuantityIds.end());
                    });
                });
                // "Plastered", "Split" and "Lopsided" are all 0.2 thick, so the wall's body stays
                // as it was picked and just its layers change. From "Split" the middle moves from
                // 0.1 to 0.05 off the Tiles; from "Plastered" it stays, but the two sides now
                // differ.
                reopen(Plan(drawn).change("free", R"({"style": "Lopsided"})"), GetParam());
                for (int run = 0; run < 3; ++run) {
                    auto book = app::calculate();
                    const auto& room = roomNumbered(book.style, "101");
                    expectWalls(book, lopsided, "run " + std::to_string(run));
                    EXPECT_FALSE(holdsAnIdTwice(room)) << "run " << run;
                    std::set<QuantityId> kept;
                    forEachPiece(room, [&](const VyrRbkSubFaceData& piece, const auto&) {
                        for (const QuantityId each : piece.mQuantityIds)
                            if (ids.contains(each))
                                kept.insert(each);
                    });
                    // None of the ids from the picking may be lost, however the pieces are parted.
                    // New ids are allowed beside them, as long as no two pieces share one.
                    EXPECT_EQ(kept, ids) << "run " << run;
                }
            }
        }
}

TEST_F(Materials, AStyleIsEditedSavedAndAssignedThroughTheTable)
{
    open(twoRooms());
    {
        // The block ends the command before the rooms are calculated, and the check after it
        // expects no working style to be left by then.
        const app::Command command(eCommand::surfaceMaterial);
        materials().setWorkingSurfaceMaterialStyle(VyrDictRbkSurfaceMaterialStyle(database()).getOrAddRecord("New"));
        auto& style = materials().getWorkingSurfaceMaterialStyleData();
        *style.materialsOf(eSurfaceType::floor) = {eMaterialType::fromStyle,
                                                   {VyrMaterialDictionary(database()).getOrAddRecord("Oak")}};
        // Naming the style that is already being worked on must not throw away its unsaved edits
        // or replace its data: the reference taken above is used again on the next line, and the
        // Oak set before this call has to reach room 102.
        materials().setWorkingSurfaceMaterialStyle("New", database());
        style.mName = "Parlour";
        ASSERT_EQ(materials().saveWorkingSurfaceMaterialStyle(), ErrorStatus::ok);

        VyrRbkMaterialAssignmentData table;
        ASSERT_EQ(materials().getMaterialAssignmentData(table), ErrorStatus::ok);
        EXPECT_THAT(table.mStyleNames, ElementsAre("Standard", "Parlour"));
        // Both rows name the new style, but only the second is switched to take its materials from
        // a style. The table is read anew after it is applied, and the first row is back at
        // "Standard": a name chosen without that switch is not kept.
        table.mRows[0].styleName = table.mRows[1].styleName = "Parlour";
        table.mRows[1].materialType = eMaterialType::fromStyle;
        ASSERT_EQ(materials().applyMaterialAssignmentData(table), ErrorStatus::ok);

        materials().getMaterialAssignmentData(table);
        EXPECT_EQ(table.mRows[0].styleName, "Standard");
        EXPECT_EQ(table.mRows[1].styleName, "Parlour");
    }
    EXPECT_TRUE(materials().getWorkingSurfaceMaterialStyle().isNull());

    auto book = app::calculate();
    // The same outcome as the rooms see it: 101 still takes its floor from the slab, and 102 has
    // the Oak of the assigned style.
    EXPECT_EQ(materialsOf(*roomNumbered(book.style, "101").mFloorSurfaces[0].mTotal), "Concrete");
    EXPECT_EQ(materialsOf(*roomNumbered(book.style, "102").mFloorSurfaces[0].mTotal), "Oak");
}

} // namespace
