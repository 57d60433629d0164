/*
 * Plans are written as JSON and read into a host drawing by TestDrawing, then checked either
 * through the objects that come out or through the text of the DrawingError that stopped the
 * reading. The parametrized tests repeat the first kind of check under each placement and send the
 * expected figures through that same placement, so the cases can be written in plain plan
 * coordinates. The refusal tests go through refusalOf and mostly start from a sound plan or text
 * with a small change. One of them keeps another drawing open, to see that a refused file leaves
 * the host's working database and tolerance alone.
 */
#include "app/drawing/drawing.hpp"

#include "family/annotation/mv_block_reference.hpp"
#include "family/base/drawing_settings.hpp"
#include "family/base/id_attribute.hpp"
#include "family/base/project.hpp"
#include "family/display/capture.hpp"
#include "family/elements/grid_assemblies.hpp"
#include "family/elements/wall.hpp"
#include "family/spaces/zone.hpp"
#include "host/database/block_record.hpp"
#include "host/runtime/application.hpp"
#include "tests/support/plan.hpp"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The sizes come back in the expected volumes: the curtain wall has 4 x 2 x 0.1 = 0.8, the basin
// 0.6 x 0.4 x 0.2 = 0.048.
constexpr std::string_view kRareStyles = R"({"styles": {
    "Glass": {"type": "curtainWall", "frameDepth": 0.1, "material": "Glass"},
    "Basin": {"type": "multiViewBlock", "size": [0.6, 0.4, 0.2], "description": "Wash basin"}}})";

// Hands its arguments on to TestDrawing, so it takes a Plan as well as the raw text of a file. An
// exception other than DrawingError is not caught and fails the test that called.
template <class... Arguments>
CString refusalOf(const Arguments&... arguments)
{
    try {
        const TestDrawing drawing(arguments...);
    } catch (const app::DrawingError& error) {
        return error.what();
    }
    return "accepted";
}

// The ids are "0", "1" and so on, which is what paths such as "0/1/south" are built from. The path
// is put into the JSON as it is, so a backslash in it has to come already escaped.
Plan referring(std::string_view path, int times = 1)
{
    Plan plan;
    for (int i = 0; i < times; ++i)
        plan.add(fmt::format(R"({{"id": "{}", "type": "reference", "path": "{}", "at": [0, 0, 0]}})", i, path));
    return plan;
}

class PlacedDrawing : public testing::TestWithParam<Placement> {};

// GoogleTest makes the test names from the printed placements, so each of them has to print as a
// different name made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Placed, PlacedDrawing, testing::ValuesIn(kPlacements), testing::PrintToStringParamName());

TEST_P(PlacedDrawing, EveryKindOfElementGetsItsSolidInItsPlace)
{
    // The volume and the point are those of the plan before it is placed. Both are needed: a solid
    // of the right size in the wrong place passes the volume check and fails at the point.
    struct Case {
        const char* members;
        const char* className;
        double volume;
        Point3 inside;
    };
    // The slab has (2 x 2 - 0.5 x 1) x 0.25 + 0.5 = 1.375, the last term being the added block on
    // top. The roof slab rises 3 over a run of 4, so it is 5 long and has 2 x 5 x 0.2 = 2. Its
    // thickness is taken at right angles to the slope, which makes 0.25 upright, so a point 0.2
    // above the underside is still inside. The beam hangs below the line from "from" to "to": its
    // point at 1.51 would be outside if the depth of 0.5 were centred on 2.
    const Case cases[]{
        {R"("type": "door", "style": "Door", "wall": "north", "at": 1.15, "width": 1, "height": 2)",
         "VyrDbDoor",
         0.16,
         {4.45, 4.15, 1.9}},
        {R"("type": "windowAssembly", "style": "Window", "wall": "east", "at": 2.15, "width": 2, "height": 1, "sill": 1)",
         "VyrDbWindowAssembly",
         0.16,
         {5.15, 2.9, 1.9}},
        {R"("type": "cornerWindow", "style": "Window", "wall": "east", "secondWall": "south", "width": 1,
            "secondWidth": 2, "height": 1, "sill": 1)",
         "VyrDbWindow",
         0.24,
         {3.2, -0.15, 1.5}},
        {R"("type": "curtainWall", "style": "Glass", "from": [0, 9], "to": [4, 9], "base": 1, "height": 2)",
         "VyrDbCurtainWall",
         0.8,
         {3.9, 9.04, 2.9}},
        {R"("type": "slab", "style": "Deck", "top": 6, "outline": [[0, 0], [0, 2], [2, 2], [2, 1], [2, 0]],
            "holes": [[[0.5, 0.5], [1, 0.5], [1, 1.5], [0.5, 1.5]]],
            "modifiers": [{"operation": "add", "at": [1.5, 1, 6], "size": [0.5, 1, 1]}])",
         "VyrDbSlab",
         1.375,
         {1.5, 1.4, 6.9}},
        {R"("type": "roofSlab", "style": "Roof", "underside": [[0, 0, 3], [2, 0, 3], [2, 4, 6], [0, 4, 6]])",
         "VyrDbRoofSlab",
         2,
         {1, 2, 4.7}},
        {R"("type": "roof", "style": "Roof", "undersides": [[[0, 0, 3], [2, 0, 3], [2, 4, 6], [0, 4, 6]],
                                                            [[0, 8, 3], [2, 8, 3], [2, 4, 6], [0, 4, 6]]])",
         "VyrDbRoof",
         4,
         {1, 6, 4.7}},
        {R"("type": "column", "style": "Steel", "outline": [[1, 1], [2, 1], [2, 2], [1, 2]], "base": 0, "height": 4,
            "interferences": [{"operation": "subtract", "with": "ceiling"}])",
         "VyrDbStructuralMember",
         3.75,
         {1.5, 1.5, 3.9}},
        {R"("type": "beam", "style": "Steel", "from": [1, 0, 2], "to": [1, 4, 2], "width": 0.2, "depth": 0.5)",
         "VyrDbStructuralMember",
         0.4,
         {1.09, 3.9, 1.51}},
        {R"("type": "massElement", "faces": [[[0, 0, 0], [1, 0, 0], [0, 2, 0]], [[0, 0, 0], [1, 0, 0], [0, 0, 3]],
                                             [[0, 0, 0], [0, 2, 0], [0, 0, 3]], [[1, 0, 0], [0, 2, 0], [0, 0, 3]]])",
         "VyrDbMassElement",
         1,
         {0.1, 0.1, 2}},
        {R"("type": "massElement", "style": "Steel", "outline": [[1, 1], [1, 3], [2, 1]], "base": 1, "height": 2)",
         "VyrDbMassElement",
         2,
         {1.1, 2.5, 2.9}},
        {R"("type": "block", "style": "Table", "at": [2, 2, 1], "rotation": 90)",
         "KxDbBlockReference",
         0.96,
         {2, 2.79, 1.7}},
        {R"("type": "multiInsertBlock", "style": "Chair", "at": [1, 1, 0], "columns": 3, "rows": 2, "spacing": [1, 2])",
         "KxDbMInsertBlock",
         1.35,
         {3, 3, 0.5}},
        {R"("type": "multiViewBlock", "style": "Basin", "at": [1, 1, 0.8])", "VyrDbMvBlockRef", 0.048, {1.29, 1, 0.9}},
        {R"("type": "space", "number": 7, "name": "", "base": 1, "height": 2, "plain": true,
            "outline": [[0, 0], [0, 3], [2, 3], [2, 0]], "holes": [[[0, 1], [1, 1], [1, 2], [0, 2]]])",
         "VyrDbSpace",
         10,
         {1.9, 2.9, 2.9}},
    };
    for (const auto& [members, className, volume, inside] : cases) {
        SCOPED_TRACE(members);
        // The id is the same in every case, so the checks below can open "it". The doubled braces
        // are fmt's way of writing single ones. The room supplies the walls and the ceiling that
        // some cases refer to.
        const TestDrawing drawing(Plan().set(kRareStyles).add(fmt::format(R"({{"id": "it", {}}})", members)).room(),
                                  GetParam());
        const auto entity = drawing.open<KxDbEntity>("it");
        EXPECT_EQ(entity->isA()->name(), className);

        const Tessor::Body body = VyrCapture().bodyOf(*entity);
        // Dividing by the placed size of one cubic unit brings the measured volume back to the
        // plan's scale. The column keeps 4 - 1 x 1 x 0.25 = 3.75 after the ceiling is cut out of
        // it, the tetrahedron has 1 x 2 x 3 / 6 = 1, and the space has (6 - 1) x 2 = 10, though
        // its hole shares an edge with the outline.
        EXPECT_NEAR(body.volume() / GetParam().volume(1), volume, 1e-7);
        // The body is in the entity's own coordinates, so the point is first placed in the drawing
        // and then taken back through the entity's system. For the chairs it lies at 1 + 2 x 1 and
        // 1 + 1 x 2, in the last column and row, and so proves that the whole grid is there.
        const Point3 probe = entity->ecs().inverse() * GetParam().point(inside);
        // The closest point to one inside the solid is that point itself. From outside it would be
        // a point on the surface, away from the probe.
        EXPECT_TRUE(areEqual(body.closestPointOnBody(probe), probe));
    }
}

TEST_P(PlacedDrawing, ArcsOnCurvedWallsAreNamedAndDividedBetweenThem)
{
    Plan plan;
    // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle,
    // counterclockwise when positive. Drawn from south to north it swings out to the east, and -1
    // swings out to the west. The two walls close a circle of radius 2.1 with joints at x = 0.
    plan.wall("east", "Inner", {0, -2.1}, {0, 2.1}).change("east", R"({"bulge": 1})");
    plan.wall("west", "Inner", {0, -2.1}, {0, 2.1}).change("west", R"({"bulge": -1})");
    // Follows the same arc as "east" and so competes for the same edges; the names expected below
    // leave it out.
    plan.wall("above", "Inner", {0, -2.1}, {0, 2.1}, 2.5).change("above", R"({"bulge": 1})");
    // The outline has a radius of 2, just inside the walls' line. Its half circles meet at y = 0
    // while the walls meet at x = 0, so each half circle passes both walls and has to be divided.
    plan.add(R"({"id": "round", "type": "space", "number": "1", "name": "", "base": 0, "height": 2.7,
                 "outline": [{"at": [2, 0], "bulge": 1}, {"at": [-2, 0], "bulge": 1}],
                 "holes": [[{"at": [1, 0], "bulge": 1}, {"at": [-1, 0], "bulge": 1}]]})");
    const TestDrawing drawing(plan, GetParam());

    const VyrGeProfile outline = drawing.open<VyrDbSpace>("round")->profile();
    KxArray<VyrDbObjectId> named;
    for (const VyrGeRing& ring : outline.rings())
        for (const VyrGeSegment& edge : ring.segments())
            named.push_back(VyrAttributeVyrId::idOf(edge));
    // Counterclockwise from (2, 0) the quarters pass east, west, west and east. The two arcs of
    // the hole come last, undivided and with no element to name.
    EXPECT_THAT(named, ElementsAre(drawing["east"], drawing["west"], drawing["west"], drawing["east"],
                                   VyrDbObjectId::kNull, VyrDbObjectId::kNull));
    // A quarter of a circle of radius 2 is 2 x pi x 2 / 4 = pi long, so the cut lies exactly at
    // the joint of the walls.
    EXPECT_NEAR(outline.rings()[0].segments()[0].length() / GetParam().length(1), kPi, 1e-7);
}

TEST(DrawingFile, ReferencedFilesAreReadOnceAndInTheMainUnit)
{
    // A reference counts from the folder of the file it stands in, while the names given to file()
    // count from the main folder. "flats/flat.json" within parts/floor.json is therefore
    // "parts/flats/flat.json".
    Plan floor = referring("flats/flat.json", 2);
    floor.file("parts/flats/flat.json", Plan().room().set(R"({"levels": ["First", "Attic"]})"),
               {.units = "in", .perMetre = 1 / 0.0254});
    Plan house = referring("parts/floor.json").file("parts/floor.json", floor);
    // Reaches the flat once more, by backslashes and a detour through "..". Without normalising
    // the path it would pass for another file.
    house.add(R"({"id": "annex", "type": "reference", "path": "parts\\flats\\..\\flats\\flat.json", "at": [9, 0, 0]})");
    const TestDrawing drawing(house, {.units = "mm", .perMetre = 1000});

    // The main file, the floor and the flat, although three references lead to the flat.
    ASSERT_EQ(drawing.files().size(), 3U);
    // Both ways end at the same object of a file that was read once, so the host's id is the same.
    // The full id also holds the references passed on the way, which keeps the two copies on the
    // floor apart in the next check.
    EXPECT_EQ(drawing["0/1/south"].hostId(), drawing["annex/south"].hostId());
    EXPECT_NE(drawing["0/0/south"], drawing["0/1/south"]);
    // The flat is in inches and the main file in millimetres. The wall of 5.3 m must read 5300
    // here, not the 208.66 of its own file.
    EXPECT_NEAR(drawing.open<VyrDbWall>("annex/south")->length(), 5300, 1e-6);
    EXPECT_NEAR(drawing.open<VyrDbWall>("annex/south")->thickness(), 300, 1e-6);
    // The tolerance goes with the main unit: 1e-6 m is 1e-3 mm. It is a global of the host, not a
    // property of this drawing.
    EXPECT_DOUBLE_EQ(KxGeContext::gTol.point, 1e-3);

    const KxDbDatabase& flat = *drawing["annex/south"].database();
    // The block that stands for the flat lives in the main drawing, and its path counts from the
    // main folder, with forward slashes, however the references spelled it.
    EXPECT_EQ(flat.xrefBlockId().database(), workingDatabase());
    EXPECT_EQ(openForRead<KxDbBlockTableRecord>(flat.xrefBlockId())->pathName(), "parts/flats/flat.json");
    const auto project = VyrProjectManager::instance().currentProject();
    // The levels are given in the flat's file alone and still have to reach the project.
    EXPECT_TRUE(project->findDrawing(flat.fileName())->spans(project->levels().at(1).id));
}

TEST(DrawingFile, TextsAndSettingsArriveWhereTheRoomBookLooksForThem)
{
    Plan plan;
    // The zone lists the room twice but must end up with a single reference to it.
    plan.add(R"({"id": "flat", "type": "zone", "number": "A", "name": "Flat", "spaces": ["room 101", "room 101"]},
                {"id": "chair", "type": "block", "style": "Chair", "at": [1, 1, 0], "notes": "Wobbles"})");
    plan.room().change("room 101", R"({"materialStyle": "Wet", "description": "Shower",
                                       "floor": {"material": "Oak"}, "ceiling": {"material": "Paint", "name": "Vault"}})");
    plan.change("south", R"({"overrides": [{"component": 3, "material": "Slate"}]})");
    plan.set(R"({"precision": {"length": 0}, "objects": [], "roomBook": {"surfaces": ["walls", "furniture"],
        "collectMaterial": "all", "finishTags": true, "materialStyles": {"Wet": {"floors": ["Tiles", "Seal"]}}}})");
    const TestDrawing drawing(plan);

    EXPECT_THAT(drawing.open<VyrDbZone>("flat")->getSpaceRefs(), ElementsAre(drawing["room 101"]));
    EXPECT_EQ(VyrDbEntity::getNotes(*drawing.open<KxDbEntity>("chair")), "Wobbles");
    const auto space = drawing.open<VyrDbSpace>("room 101");
    EXPECT_EQ(space->description(), "Shower");
    EXPECT_EQ(space->componentMaterials().at(1).materialId.key(), "Paint");
    EXPECT_EQ(space->surfaceAt(VyrDbSpace::kTopSurface)->description(), "Vault");
    // The plan counts a wall's components from 1 and the host from 0, so component 3 becomes index
    // 2.
    EXPECT_EQ(drawing.open<VyrDbWall>("south")->displayOverrides().at(0).componentIndex(), 2);
    EXPECT_EQ(VyrDrawingSettings::openCurrent(&drawing.database())->linearPrecision(), 0);

    const app::RoomBookSettings& settings = drawing.mainFile().roomBook;
    // One bit for each kind, in the order walls, floors, ceilings, perimeters, furniture: 0x01 for
    // the walls and 0x10 for the furniture make 0x11.
    EXPECT_EQ(settings.surfaces, 0x11U);
    // A plain true sets the bits of the five kinds, 0x1F, and 0x8000 besides.
    EXPECT_EQ(settings.finishTags, 0x801FU);
    EXPECT_EQ(settings.collectAllMaterials, true);
    // A setting that the plan does not give stays unset, which is not the same as false.
    EXPECT_EQ(settings.quantityTags, std::nullopt);
    // Materials are filed under the bit of their kind, 2 for floors, and keep the order of the
    // list, so "Seal" comes second.
    EXPECT_EQ(settings.materialStyles.at(0).materials.at(2).at(1).key(), "Seal");
    EXPECT_EQ(settings.materialStyleOfSpace.at(drawing["room 101"]), "Wet");
}

TEST(DrawingFile, ABadElementIsRefusedByName)
{
    // The change is applied to the element with this id in a room with a door that is otherwise
    // sound, so the refusal stems from the members named in the change. The refusal is the start
    // of the message; the rest of it is left open.
    struct Case {
        const char* id;
        const char* change;
        const char* refusal;
    };
    // At 4.9 the door, 1 wide, runs past the end of the 5.3 m wall, and a sill of 0.8 lifts its
    // top to 2.8, above the wall. The arc of bulge -1.2 spans a chord of 4, so it reaches 1.2 x 2
    // = 2.4 from it, down from y = 2 to -0.4 and through the bottom side. The spike to [6, 0]
    // comes back 0.0000001 from where it left, which is less than the tolerance and counts as
    // crossing. An outline that repeats its first point at the end is degenerate, since rings
    // close by themselves.
    const Case cases[]{
        {"door", R"({"wall": "nowhere"})", R"(door "door": no wall "nowhere")"},
        {"door", R"({"wall": "floor"})", R"(door "door": "floor" is no wall)"},
        {"door", R"({"style": "Window"})", R"(door "door": style "Window" is of type window, not door)"},
        {"door", R"({"at": 4.9})", R"(door "door": it lies outside its wall)"},
        {"door", R"({"sill": 0.8})", R"(door "door": it lies outside its wall)"},
        {"door", R"({"sill": -0.1})", R"(door "door": it lies outside its wall)"},
        {"door", R"({"outer": "up"})", R"(door "door": "outer" cannot be "up"; it is one of left, right)"},
        {"door", R"({"type": "opening"})", R"(opening "door": unknown member "style")"},
        {"door", R"({"type": "hatch"})", R"(element "door": "type" cannot be "hatch")"},
        {"door", R"({"id": "south"})", R"(door "south": duplicate id)"},
        {"door", R"({"id": null})", R"(element 8: "id" is missing)"},
        {"door", R"({"id": "two\nlines", "width": 0})", R"(door "two\nlines": "width" must be positive)"},
        {"door", R"({"type": "cornerWindow", "style": "Window", "secondWall": "north"})",
         R"(cornerWindow "door": its walls)"},
        {"west", R"({"style": "Straw"})", R"(wall "west": no style "Straw")"},
        {"west", R"({"height": "tall"})", R"(wall "west": "height" must be a number)"},
        {"west", R"({"height": 1e-9})", R"(wall "west": "height" is too small)"},
        {"west", R"({"to": [0, 10000001]})", R"(wall "west": "to" reaches beyond 10,000 km)"},
        {"west", R"({"to": [0, 0, 0]})", R"(wall "west": "to" needs a point [x, y])"},
        {"west", R"({"from": [1, 1], "to": [1, 1]})", R"(wall "west": it has no length)"},
        {"west", R"({"bulge": 1e300})", R"(wall "west": an arc reaches beyond 10,000 km)"},
        {"west", R"({"from": [0, 0], "to": [0, 0.2], "bulge": 1})", R"(wall "west": it is curved too tightly)"},
        {"west", R"({"overrides": [{"component": 4, "material": "Oak"}]})", R"(wall "west": "component" must be)"},
        {"west", R"({"interferences": [{"operation": "add", "with": "west"}]})", R"(wall "west": it cannot interfere)"},
        {"floor", R"({"outline": [[0, 0], [4, 4], [4, 0], [0, 3]]})", R"(slab "floor": "outline" crosses)"},
        {"floor", R"({"outline": [[0, 0], [4, 0], [6, 0], [4, 0.0000001], [2, 3]]})",
         R"(slab "floor": "outline" crosses)"},
        {"floor", R"({"outline": [[0, 0], [4, 0], [4, 1], {"at": [4, 2], "bulge": -1.2}, [0, 2]]})",
         R"(slab "floor": "outline" crosses)"},
        {"floor", R"({"outline": [[0, 0], [1, 1], [2, 2]]})", R"(slab "floor": "outline" is degenerate)"},
        {"floor", R"({"outline": [[0, 0], [4, 0], [4, 4], [0, 0]]})", R"(slab "floor": "outline" is degenerate)"},
        {"floor", R"({"outline": [[0, 0], [4, 0], {"at": [4, 4], "by": "x"}]})", R"(slab "floor": no element "x")"},
        {"floor", R"({"type": "roofSlab", "underside": [[0, 0, 0], [4, 0, 0], [4, 4, 1], [0, 4, 0]]})",
         R"(roofSlab "floor": "underside" is not planar)"},
        {"floor", R"({"type": "roofSlab", "underside": [[0, 0, 0], [4, 0, 0], [4, 0, 1]]})",
         R"(roofSlab "floor": "underside" must not be upright)"},
        {"room 101", R"({"outline": [[0, 0], [4, 0], {"at": [4, 4], "by": "x"}]})",
         R"(space "room 101": no element "x")"},
        {"room 101", R"({"outline": [[0, 0], [4, 0], {"at": [4, 4], "by": "room 101"}]})",
         R"(space "room 101": "room 101" cannot bound)"},
        {"room 101", R"({"holes": [[[4, 1], [6, 1], [6, 2]]]})", R"(space "room 101": a hole crosses)"},
        {"room 101", R"({"materialStyle": "Wet"})", R"(space "room 101": no material style "Wet")"},
        {"room 101", R"({"floor": {"material": "Oak"}})", R"(space "room 101": its floor and its ceiling)"},
        {"room 101", R"({"bounded": false, "openings": [{"points": [[1, 1, 0], [2, 1, 0], [2, 1, 1]]}]})",
         R"(space "room 101": an opening lies)"},
        {"room 101", R"({"type": "zone", "spaces": ["south"]})", R"(zone "room 101": "south" is no space)"},
    };
    // An element whose type is unknown is called "element" in the message, and one without an id
    // goes by its number, so the reader can find it in either case.
    for (const auto& [id, change, refusal] : cases)
        EXPECT_THAT(refusalOf(Plan().room().insert("door", "door", "south", 1, 1, 2).change(id, change)),
                    StartsWith(CString("plan.json: ") + refusal));
}

TEST(DrawingFile, ABadFileIsRefusedInOneLineAndChangesNothing)
{
    // Has to be opened before the refused files, as it is the state they must not disturb. The
    // braces matter: with Plan() this line would declare a function.
    const TestDrawing open(Plan{});
    // Gives both required members and ends in a comma, so a case has just its faulty member to
    // add. The unit is mm on purpose: a file that took effect before it was refused would leave
    // the tolerance at 1e-3.
    const CString start = R"({"units": "mm", "elements": [], )";
    // The text is a CString because one case goes on after a null character, and what follows must
    // not be overlooked. 1e999 is too large for a double. The million brackets would exhaust the
    // stack of a reader that recursed without a limit. The template's path goes down one folder
    // and up two, with both kinds of slash.
    const std::pair<CString, const char*> cases[]{
        {"", "bad JSON"},
        {"[]", "must be an object"},
        {"{\n\"units\": \"m\n", "line 3"},
        {"{\"units\": \"\xff\"}", "bad JSON"},
        {start + R"("levels": []})" + '\0' + "more", "bad JSON"},
        {start + R"("levels": 1e999})", "bad JSON"},
        {start + R"("levels": )" + CString(1'000'000, '['), "nested too deeply"},
        {start + R"("units": "m"})", R"("units" is given twice)"},
        {R"({"units": "furlong", "elements": []})", R"("units" cannot be "furlong")"},
        {R"({"units": "m"})", R"("elements" is missing)"},
        {start + R"("colour": 1})", R"(unknown member "colour")"},
        {start + R"("precision": {"area": 2.5}})", R"("area" must be a whole number)"},
        {start + R"("styles": {"A": {"type": "wall", "components": []}}})",
         R"(style "A": "components" must not be empty)"},
        {start + R"("styles": {"A": {"type": "member", "material": "*"}}})", R"("material" must be a name)"},
        {start + R"("styles": {"A": {"type": "door", "frameDepth": 1}, "a": {"type": "door", "frameDepth": 2}}})",
         "letter case"},
        {start + R"("roomBook": {"surfaces": ["roofs"]}})", R"(roomBook: "surfaces" cannot be "roofs")"},
        {start + R"("roomBook": {"template": "a\\..\\../b.xlt"}})", R"("template" leads out of the folder)"},
    };
    for (const auto& [text, reason] : cases) {
        const CString refusal = refusalOf(text);
        // The message stays on one line even where the text quoted or read has line breaks in it.
        EXPECT_THAT(refusal, AllOf(StartsWith("plan.json: "), HasSubstr(reason), Not(HasSubstr("\n"))));
        EXPECT_EQ(workingDatabase(), &open.database());
        EXPECT_DOUBLE_EQ(KxGeContext::gTol.point, 1e-6);
    }
}

TEST(DrawingFile, AListOfKindsOffersWhatItTakes)
{
    const TestDrawing open(Plan{});
    const CString surfaces = "it is one of walls, floors, ceilings, perimeters, furniture";
    // The first tuple settles the type of the braced cases after it. As the outcome must end the
    // message, the lists are exact: "totals" is missing from the one for surfaces and closes the
    // one for finishTags.
    for (const auto& [member, word, outcome] : {
             std::tuple{"surfaces", "roofs", surfaces},
             {"surfaces", "totals", CString("cannot hold the totals, which are always reported")},
             {"finishTags", "roofs", surfaces + ", totals"},
             {"finishTags", "totals", CString("accepted")},
         }) {
        const CString text =
            fmt::format(R"({{"units": "m", "elements": [], "roomBook": {{"{}": ["{}"]}}}})", member, word);
        EXPECT_THAT(refusalOf(text), testing::EndsWith(outcome)) << text;
    }
}

TEST(DrawingFile, BadReferencesAreRefusedInTheFileThatHasThem)
{
    EXPECT_EQ(refusalOf(referring("gone.json")), R"(plan.json: reference "0": no file "gone.json")");
    // The blame goes to sub/a.json, whose reference closes the circle, and the path is quoted as
    // written there.
    EXPECT_EQ(refusalOf(referring("sub/a.json").file("sub/a.json", referring("../plan.json"))),
              R"(sub/a.json: reference "0": the references run in a circle through "../plan.json")");

    // Works from the inside out: each pass turns the plan so far into a file and starts a new plan
    // that refers to it. The result is as many files deep as the length, and the references
    // multiply from level to level.
    const auto chain = [](int length, int times) {
        Plan plan;
        for (int i = 0; i < length; ++i)
            plan = referring(fmt::format("{}.json", i), times).file(fmt::format("{}.json", i), plan);
        return plan;
    };
    EXPECT_THAT(refusalOf(chain(40, 1)), HasSubstr("nested too deeply"));
    // Thirty levels pass the check on depth, but two references on each lead to 2^30 copies of the
    // innermost plan, over a billion, out of 31 small files. The count has to stop this before the
    // copies are made.
    EXPECT_THAT(refusalOf(chain(30, 2)), HasSubstr("more than two million elements"));
}

} // namespace
