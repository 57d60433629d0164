/*
 * Measures the bodies, openings, holes and outlines that the geometry managers derive from
 * building elements, comparing them with volumes and positions worked out by hand. Most tests
 * share one plan that is built anew for each placement, which turns, moves or scales it; helpers
 * bring results back to metres, or element coordinates to world ones. Both managers are shared
 * instances, so the fixture empties the face cache after each test. The last tests use small plans
 * of their own for a failing modeller and for plain curves.
 */
#include "geometry/geometry_manager.hpp"

#include "family/display/door_display.hpp"
#include "family/elements/wall.hpp"
#include "family/spaces/space.hpp"
#include "framework/drawing_utils.hpp"
#include "host/entities/curves.hpp"
#include "tests/support/plan.hpp"

#include <gmock/gmock.h>

namespace {

using Tessor::Body;
using Kind = VyrBodyModifier::Kind;

// The south wall without openings, 4.293 cubic metres. Its length is the 5 m room plus 0.15 at
// both ends, so positions along the wall count from x = -0.15.
constexpr double kWallVolume = 5.3 * 0.3 * 2.7;

// The expected numbers in the tests below come from these sizes, so a changed size needs its sums
// redone. The floor holes cover 2 and 1 square metres, the post is centred on the screen's line,
// and the window's outer side is set opposite to the door's.
Plan flat()
{
    Plan plan;
    plan.room()
        .insert("door", "door", "south", 1.15, 1, 2)
        .insert("window", "window", "south", 3.15, 1.5, 1, 1)
        .change("window", R"({"outer": "left"})")
        .change("floor", R"({"holes": [[[1, 1], [2, 1], [2, 3], [1, 3]], [[3, 1], [4, 1], [4, 2], [3, 2]]]})")
        .set(R"({"styles": {"Glazing": {"type": "curtainWall", "frameDepth": 0.1, "material": "Glass"}}})")
        .add(R"({"id": "corner", "type": "cornerWindow", "style": "Window", "wall": "east", "secondWall": "north",
                 "width": 1, "secondWidth": 2, "height": 1, "sill": 1},
                {"id": "post", "type": "column", "style": "Steel", "base": 0, "height": 2,
                 "outline": [[10.9, 0.9], [11.1, 0.9], [11.1, 1.1], [10.9, 1.1]]},
                {"id": "screen", "type": "curtainWall", "style": "Glazing", "from": [11, 0], "to": [11, 3], "base": 0,
                 "height": 2, "interferences": [{"with": "post", "operation": "add"}]},
                {"id": "spike", "type": "massElement", "faces": [
                    [[20, 0, 0], [22, 0, 0], [20, 2, 0]], [[20, 0, 0], [22, 0, 0], [22, 2, 1]],
                    [[22, 0, 0], [20, 2, 0], [22, 2, 1]], [[20, 2, 0], [20, 0, 0], [22, 2, 1]]]})");
    return plan;
}

struct ElementBodies : testing::TestWithParam<Placement> {
    ~ElementBodies() override
    {
        // The manager outlives the drawing, so bodies cached under its ids must go before the next
        // test. The drawing still exists here, as members are destroyed after this body has run.
        faces.clearCache();
        EXPECT_THAT(drawing.database().openObjectIds(), testing::IsEmpty());
    }

    // Divides by what one cubic metre measures in drawing units, so that the same expected figures
    // hold for each placement.
    double cubicMetres(const Body& body) const { return body.volume() / GetParam().volume(1); }
    // Bodies come in the coordinates of their element, so the centre is carried to world
    // coordinates before it is compared.
    KxGePoint3d middleOf(const Body& body, std::string_view element) const
    {
        return CsDbUtils::getEcsMat(drawing[element], true) * body.interval().centre();
    }

    // The box is given in metres along, across and up the wall. It is only scaled, not turned,
    // because modifiers use the wall's own coordinates, in which the wall reaches 0.15 to either
    // side of its middle.
    void modifyWall(Kind kind, const Box3& metres, std::string_view wall = "south") const
    {
        const Body body = Body::box(metres).transformed(KxGeMatrix3d::scaling(GetParam().perMetre));
        drawing.open<VyrDbWall>(wall, OpenMode::write)->addBodyModifier({kind, body});
    }

    TestDrawing drawing{flat(), GetParam()};
    CsDbGeoFace3dManager& faces = CsDbGeoFace3dManager::instance();
    VyrDbRbkGeometryManager& geometry = VyrDbRbkGeometryManager::instance();
};

INSTANTIATE_TEST_SUITE_P(Placed, ElementBodies, testing::ValuesIn(kPlacements));

TEST_P(ElementBodies, AreRealWithOpeningsAndCleanWithout)
{
    // The door takes 1 x 2 and the window 1.5 x 1, together 3.5 square metres through a thickness
    // of 0.3.
    EXPECT_NEAR(cubicMetres(faces.getEntityBodyReal(drawing["south"])), kWallVolume - 3.5 * 0.3, 1e-9);
    EXPECT_NEAR(cubicMetres(faces.getEntityBodyRealClean(drawing["south"])), kWallVolume, 1e-9);
    EXPECT_EQ(faces.getEntityBodyRealComponents(drawing["south"]).size(), 3U);
    // The difference is the two holes: 3 square metres through a slab of 0.25.
    EXPECT_NEAR(cubicMetres(faces.getEntityBodyRealClean(drawing["floor"])) -
                    cubicMetres(faces.getEntityBodyReal(drawing["floor"])),
                3 * 0.25, 1e-9);
    EXPECT_TRUE(faces.getEntityBodyReal({}).isEmpty());
    EXPECT_EQ(geometry.getEntityTouchingProfiles(drawing["door"], true, false).size(), 6U);
}

TEST_P(ElementBodies, OfADoorAreClosedHoweverItIsShown)
{
    // Taken before the display setting changes. The real body fetched afterwards must have the
    // same depth of 0.08, while the displayed one follows the setting and reaches beyond 0.5.
    const Body closed = faces.getEntityBodyRealClean(drawing["door"]);
    const KxDbObjectId properties = VyrDbDoorModelDisplayProps::findIn(&drawing.database());
    openForWrite<VyrDbDoorModelDisplayProps>(properties)->setComponentSetting(true);

    EXPECT_NEAR(closed.interval().size().y, GetParam().length(0.08), 1e-9);
    EXPECT_NEAR(faces.getEntityBodyReal(drawing["door"]).interval().size().y, GetParam().length(0.08), 1e-9);
    EXPECT_GT(faces.getEntityBodyDisplayed(drawing["door"]).interval().size().y, GetParam().length(0.5));
}

TEST_P(ElementBodies, IncludeModifiersUnlessThoseAreSubAreas)
{
    // The wall ends at 0.15, so 0.2 x 0.1 x 1 is outside. The next box also has 0.02 outside, but
    // half of that is already filled by this one.
    modifyWall(Kind::additive, {{2, 0, 0}, {2.2, 0.25, 1}});    // 0.02 stands proud
    modifyWall(Kind::additive, {{2.1, 0, 0}, {2.3, 0.25, 1}});  // and 0.01 more
    modifyWall(Kind::subtractive, {{4, 0.05, 0}, {4.5, 1, 1}}); // takes 0.05
    modifyWall(Kind::additive, {{2, 1, 0}, {3, 2, 1}});         // stands apart
    const VyrDbObjectId wall = drawing["south"];

    // Overlaps count once: 4.293 + 0.03 - 0.05 + 1 = 5.273. The variant without flags keeps only
    // the box that stands apart.
    EXPECT_NEAR(cubicMetres(faces.getEntityBodyRealClean(wall)), kWallVolume + 0.03 - 0.05 + 1, 1e-9);
    EXPECT_NEAR(cubicMetres(faces.getEntityBodyRealCleanNoFlags(wall)), kWallVolume + 1, 1e-9);
    EXPECT_EQ(faces.getEntityModifiers(wall, true).mAdditive.size(), 3U);
    EXPECT_TRUE(faces.getEntityModifiers(wall, false).isEmpty());

    faces.setBodyFlags(false, true);
    EXPECT_TRUE(faces.getEntityModifiers(wall, true).isEmpty());
    // These are the net pieces, each cut against the wall and the modifiers added before it.
    // Adding the first two boxes in the other order would leave the total the same but change how
    // it is shared.
    const CsDbModifiers pieces = faces.getEntityModifiersClean(wall);
    EXPECT_NEAR(cubicMetres(pieces.mAdditive.at(0).mBody), 0.02, 1e-9);
    EXPECT_NEAR(cubicMetres(pieces.mAdditive.at(1).mBody), 0.01, 1e-9);
    EXPECT_NEAR(cubicMetres(pieces.mSubtractive.at(0).mBody), 0.05, 1e-9);

    // Without a body to cut them against, the modifiers come as they are.
    drawing.open<VyrDbWall>("north", OpenMode::write)->setHeight(0);
    modifyWall(Kind::subtractive, {{1, -1, 0}, {2, 1, 1}}, "north");
    ASSERT_TRUE(faces.getEntityBodyRealClean(drawing["north"]).isEmpty());
    const CsDbModifiers raw = faces.getEntityModifiersClean(drawing["north"]);
    ASSERT_EQ(raw.mSubtractive.size(), 1U);
    // The whole box, 1 x 2 x 1, with nothing trimmed.
    EXPECT_NEAR(cubicMetres(raw.mSubtractive[0].mBody), 2, 1e-9);
}

TEST_P(ElementBodies, OfACurtainWallIncludeThePostsThatStandInIt)
{
    const VyrDbObjectId screen = drawing["screen"];
    EXPECT_NEAR(cubicMetres(faces.getEntityBodyReal(screen)), 0.6, 1e-9);
    // The screen is 3 x 2 x 0.1 = 0.6. The post is 0.2 deep and half of it lies inside the screen,
    // so of its 0.08 only 0.04 is added.
    EXPECT_NEAR(cubicMetres(faces.getEntityBodyRealClean(screen)), 0.6 + 0.04, 1e-9);
    EXPECT_NEAR(cubicMetres(faces.getEntityBodyRealCleanNoFlags(screen)), 0.6, 1e-9);

    const Body post = faces.getEntityModifiers(screen, true).mAdditive.at(0).mBody;
    // The modifier is the whole post in the screen's coordinates; taken back to the world, it must
    // stand where the post was drawn.
    EXPECT_TRUE(areEqual(middleOf(post, "screen"), GetParam().point({11, 1, 1})));
    EXPECT_NEAR(cubicMetres(faces.getEntityBodyRealComponents(drawing["post"]).at(0)), 0.08, 1e-9);
}

TEST_P(ElementBodies, OfAFreeFormGiveTheirShadowAsTheirOutline)
{
    const VyrGeoFaces outline = geometry.getEntityTouchingProfiles(drawing["spike"], false, true).at(0);
    // The base triangle alone covers 2 square metres. The raised corner at (22, 2) completes the
    // shadow to a square of 2 x 2.
    EXPECT_NEAR(outline.at(0).mProfile.area() / GetParam().area(1), 4, 1e-9);
}

TEST_P(ElementBodies, OfOpeningsAndHolesAreWhatTheyTakeAway)
{
    // Counted before and after, so that helper objects left in the drawing by the calculation
    // would show.
    const std::size_t objects = drawing.database().objectIds().size();
    Body opening;
    ASSERT_EQ(geometry.getOpeningBody(drawing["window"], drawing["south"], opening), ErrorStatus::ok);
    EXPECT_NEAR(cubicMetres(opening), 1.5 * 0.3, 1e-9);
    // Placed 3.15 along a wall that begins at -0.15, so x is 3; the height is the sill of 1 plus
    // half of the window's 1.
    EXPECT_TRUE(areEqual(middleOf(opening, "south"), GetParam().point({3, -0.15, 1.5})));
    // The body still holds the window's opening here. A failing call has to empty it, or a caller
    // could take the earlier result for the floor's.
    EXPECT_EQ(geometry.getOpeningBody(drawing["window"], drawing["floor"], opening), ErrorStatus::unsuitable);
    EXPECT_TRUE(opening.isEmpty());
    EXPECT_EQ(drawing.database().objectIds().size(), objects);

    CsBodies holes;
    ASSERT_EQ(geometry.getHoleBodies(drawing["floor"], holes), ErrorStatus::ok);
    ASSERT_EQ(holes.size(), 2U);
    EXPECT_NEAR(cubicMetres(holes[0]) + cubicMetres(holes[1]), 3 * 0.25, 1e-9);
    EXPECT_EQ(geometry.getHoleBodies(drawing["south"], holes), ErrorStatus::unsuitable);
    EXPECT_TRUE(holes.empty());
}

TEST_P(ElementBodies, AnOpeningLiesOnItsWallAndKnowsTheOutside)
{
    const auto door = geometry.getGeoMiddlePointAndOuterDirection(drawing["door"], drawing["south"]);
    EXPECT_TRUE(areEqual(door.mMiddlePoint, GetParam().point({1, -0.15, 0})));
    EXPECT_TRUE(areCodirectional(door.mOuterDirection, GetParam().direction(-kYAxis)));

    // The wall may be left null for an opening that stands in one. The direction is reversed from
    // the door's because of the window's "left" setting.
    const auto window = geometry.getGeoMiddlePointAndOuterDirection(drawing["window"], {});
    EXPECT_TRUE(areCodirectional(window.mOuterDirection, GetParam().direction(kYAxis)));
}

TEST_P(ElementBodies, ACornerWindowHasALegInEachOfItsWalls)
{
    struct Leg {
        const char* wall;
        KxGePoint3d middle;
        KxGeVector3d outside;
        double width;
    };
    // The wall axes meet at (5.15, 4.15) and each leg runs back from there, its middle half a
    // width away: 4.15 - 0.5 = 3.65 in the east wall and 5.15 - 1 = 4.15 in the north one.
    for (const auto& [wall, middle, outside, width] :
         {Leg{"east", {5.15, 3.65, 1}, kXAxis, 1}, {"north", {4.15, 4.15, 1}, kYAxis, 2}}) {
        const auto place = geometry.getGeoMiddlePointAndOuterDirection(drawing["corner"], drawing[wall]);
        EXPECT_TRUE(areEqual(place.mMiddlePoint, GetParam().point(middle))) << wall;
        EXPECT_TRUE(areCodirectional(place.mOuterDirection, GetParam().direction(outside))) << wall;

        Body opening;
        ASSERT_EQ(geometry.getOpeningBody(drawing["corner"], drawing[wall], opening), ErrorStatus::ok);
        EXPECT_NEAR(cubicMetres(opening), width * 0.3, 1e-9) << wall;
    }
}

TEST_P(ElementBodies, OfASpaceAreWholeOnAnyStorey)
{
    const auto space = drawing.open<VyrDbSpace>("room 101");
    // The floor area of 5 x 4 times a height of 2.7 gives 54. With the extra argument the body is
    // in world coordinates, so its centre is compared without a further matrix.
    EXPECT_NEAR(cubicMetres(geometry.getSpaceSurfaceBody(*space)), 20 * 2.7, 1e-9);
    EXPECT_TRUE(
        areEqual(geometry.getSpaceSurfaceBody(*space, true).interval().centre(), GetParam().point({2.5, 2, 1.35})));
}

TEST(OpeningsAndHoles, AreNothingRatherThanTheirWholeElementWhenTheModellerFails)
{
    // The modifier turned by 31 degrees and the sloping roof with its slanted hole supply the
    // oblique faces on which the failure below depends.
    const TestDrawing drawing(
        Plan()
            .wall("wall", "Outer", {0, 0}, {5, 0})
            .change(
                "wall",
                R"({"modifiers": [{"operation": "subtract", "at": [2.3, 0.13, 0.7], "size": [0.7, 0.3, 1.1], "rotation": 31}]})")
            .insert("window", "window", "wall", 2, 1, 1, 1)
            .add(R"({"id": "pitch", "type": "roofSlab", "style": "Roof",
                                           "underside": [[0, 0, 3], [5, 0, 3], [5, 4, 4.3], [0, 4, 4.3]],
                                           "holes": [[[1, 1], [2.1, 1.2], [1.7, 2.3]]]})"));
    auto& geometry = VyrDbRbkGeometryManager::instance();
    Body opening;
    CsBodies holes;
    // Both calls must first succeed at the normal tolerance. That shows the later failures come
    // from the tolerance, and it leaves results in both variables that have to be cleared.
    ASSERT_EQ(geometry.getOpeningBody(drawing["window"], drawing["wall"], opening), ErrorStatus::ok);
    ASSERT_EQ(geometry.getHoleBodies(drawing["pitch"], holes), ErrorStatus::ok);

    // So far below the rounding errors that no oblique faces close, however the tolerance is scaled.
    Tessor::setEpsAbs(1e-30);
    EXPECT_EQ(geometry.getOpeningBody(drawing["window"], drawing["wall"], opening), ErrorStatus::unsuitable);
    EXPECT_TRUE(opening.isEmpty());
    EXPECT_EQ(geometry.getHoleBodies(drawing["pitch"], holes), ErrorStatus::unsuitable);
    EXPECT_TRUE(holes.empty());
    EXPECT_THAT(drawing.database().openObjectIds(), testing::IsEmpty());
}

TEST(CurveFaces, AreOneForAPlanarCurveAndOneASegmentForATwistedOne)
{
    const TestDrawing drawing{Plan()};
    const auto facesOf = [&](std::unique_ptr<KxDbCurve> curve, bool closedOnly = false) {
        // The drawing takes over the curve, and the handle returned for it is gone by the end of
        // this statement, before the profiles are asked for.
        const KxDbObjectId id = drawing.database().addToModelSpace(std::move(curve)).id();
        return VyrDbRbkGeometryManager::instance().getEntityTouchingProfiles(id, true, closedOnly).at(0);
    };
    const auto polyline = [](const KxGePoint3dArray& points) {
        return std::make_unique<KxDb3dPolyline>(points, false);
    };

    const VyrGeoFace3d circle = facesOf(std::make_unique<KxDbCircle>(KxGePoint3d{1, 2, 3}, 2, kYAxis), true).at(0);
    EXPECT_NEAR(circle.mProfile.area(), 4 * kPi, 1e-9);
    // The centroid goes through the plane and then the matrix, and has to land on the circle's
    // centre.
    EXPECT_TRUE(areEqual(circle.mMatrix * circle.mPlane.pointAt(circle.mProfile.centroid()), {1, 2, 3}));

    const KxGePoint3dArray planar{{1, 1, 0}, {2, 2, 0}, {2, 5, 0}, {0, 5, 0}};
    EXPECT_EQ(facesOf(polyline(planar)).size(), 1U);
    // The polyline is open, so asking for closed curves only leaves no face.
    EXPECT_EQ(facesOf(polyline(planar), true).size(), 0U);

    // Only the last vertex leaves the plane, and the first segment is in line with the origin.
    const VyrGeoFaces twisted = facesOf(polyline({{1, 1, 0}, {2, 2, 0}, {2, 5, 0}, {2, 5, 4}}));
    // Four vertices give three segments, each with a plane of its own, in the order of the
    // polyline.
    ASSERT_EQ(twisted.size(), 3U);
    EXPECT_NEAR(twisted[0].mProfile.length(), std::sqrt(2), 1e-12);
    EXPECT_NEAR(twisted[2].mProfile.length(), 4, 1e-12);
}

} // namespace
