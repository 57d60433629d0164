/*
 * Builds slabs, roofs, walls, members and spaces at each site and compares their volumes, points
 * and surfaces with values worked out by hand in metres. The usual path is to convert the input
 * with the helpers of the fixture, add the entity to the drawing, and measure the body that comes
 * back. Two tests stand outside the sites and make their own drawing: one looks up zones through a
 * block path, the other compares the element index with a plain scan.
 */
#include "tests/platform/family/building_site.hpp"

#include "family/base/id_attribute.hpp"
#include "family/base/services.hpp"
#include "family/display/capture.hpp"
#include "family/display/door_display.hpp"
#include "family/elements/element_index.hpp"
#include "family/elements/grid_assemblies.hpp"
#include "family/elements/mass_element.hpp"
#include "family/elements/member.hpp"
#include "family/elements/slabs.hpp"
#include "family/spaces/zone.hpp"
#include "host/database/block_record.hpp"
#include "host/database/transaction.hpp"
#include "host/entities/block_reference.hpp"

#include <random>

namespace {

constexpr double kExact = 1e-7;

class Elements : public BuildingSite {
protected:
    static VyrGeRing ring(KxGePoint2dArray corners)
    {
        std::ranges::transform(corners, corners.begin(), inPlan);
        return VyrGeRing(corners);
    }

    static KxGePoint3dArray polygon(KxGePoint3dArray corners)
    {
        std::ranges::transform(corners, corners.begin(), point);
        return corners;
    }

    /// A room of 4 by 3 under a pitch that rises from 2 to 4; the first face is its south side.
    static KxArray<VyrDbSpace::Face> leanTo()
    {
        // Corner order is mixed on purpose of nothing else here: the south face winds outwards,
        // the north face inwards, so a space has to orient its faces itself. The floor comes as
        // two triangles in one plane, which makes seven faces but six surfaces.
        return {{polygon({{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2}})},
                {polygon({{4, 0, 0}, {4, 3, 0}, {4, 3, 4}, {4, 0, 2}})},
                {polygon({{0, 3, 0}, {4, 3, 0}, {4, 3, 4}, {0, 3, 4}})},
                {polygon({{0, 0, 0}, {0, 3, 0}, {0, 3, 4}, {0, 0, 2}})},
                {polygon({{0, 0, 2}, {4, 0, 2}, {4, 3, 4}, {0, 3, 4}})},
                {polygon({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}})},
                {polygon({{0, 0, 0}, {4, 3, 0}, {0, 3, 0}})}};
    }
};

INSTANTIATE_TEST_SUITE_P(Placed, Elements, testing::ValuesIn(kSites), testing::PrintToStringParamName());

TEST_P(Elements, ASlabHangsFromItsTopAndItsHolesMayReachItsEdge)
{
    // The outline is 5 by 4 with a spare corner on its right side. The first hole takes 1 from the
    // 20; the second is 3 by 1 but sticks out past x = 5, so it takes 2. That leaves 17.
    VyrGeProfile outline(ring({{0, 0}, {0, 4}, {5, 4}, {5, 2}, {5, 0}}));
    outline.appendRing(ring({{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
    outline.appendRing(ring({{3, 0}, {3, 1}, {6, 1}, {6, 0}}));
    const auto slab = openForRead<VyrDbSlab>(
        add(std::make_unique<VyrDbSlab>(addStyle(VyrDbSlabStyle(layers(0.5))), outline, level(3))));

    EXPECT_NEAR(cubicMetres(slab->getBody({})), 20 * 0.5, kExact);
    EXPECT_NEAR(cubicMetres(slab->getBody({.openings = true})), 17 * 0.5, kExact);
    // The first layer is a tenth of 0.5 thick and lies on top, from 3 down to 2.95.
    const Box3 first = slab->getComponentBodies({})[0].interval().transformed(slab->ecs());
    EXPECT_NEAR(first.max.z, level(3), kExact);
    EXPECT_NEAR(first.min.z, level(2.95), kExact);
}

TEST_P(Elements, ARoofLiesOnItsUndersideWithPlumbEdges)
{
    const KxDbObjectId style = addStyle(VyrDbSlabStyle(layers(0.2)));
    // Both pitches rise 3 over a run of 4, so they are 5 long on the slope. Measured plumb, the
    // thickness of 0.2 becomes 0.2 * 5 / 4 = 0.25.
    const auto south = polygon({{0, 0, 1}, {6, 0, 1}, {6, 4, 4}, {0, 4, 4}});
    const auto north = polygon({{0, 8, 1}, {6, 8, 1}, {6, 4, 4}, {0, 4, 4}});
    const KxDbObjectId pitch = add(std::make_unique<VyrDbRoofSlab>(style, north));
    EXPECT_NEAR(volumeOf(pitch), 6 * 5 * 0.2, kExact);
    // Just beside the ridge the roof reaches from about 4 up to 4.249. An edge cut square to the
    // slope would lean away from the ridge and miss this point.
    EXPECT_TRUE(holds(pitch, {3, 4.001, 4.24}));
    // At y = 6 the underside is at 2.5, so 2.49 is below the slab.
    EXPECT_FALSE(holds(pitch, {3, 6, 2.49}));

    // The hole is drawn in plan, 1 by 2 across the ridge, and takes 2 * 5 / 4 = 2.5 off the
    // sloping area of 60. The roof must still come out as one lump, joined at the ridge.
    const KxArray<VyrGeRing> holes{ring({{1, 3}, {2, 3}, {2, 5}, {1, 5}})};
    const KxDbObjectId roof = add(std::make_unique<VyrDbRoof>(style, KxArray<KxGePoint3dArray>{south, north}, holes));
    EXPECT_NEAR(volumeOf(roof), (60 - 2.5) * 0.2, kExact);
    EXPECT_EQ(bodyOf(roof).decomposeIntoLumps().size(), 1U);
}

TEST_P(Elements, OnlyWallsCurtainWallsAndColumnsBoundSpaces)
{
    const KxDbObjectId glass = addStyle(VyrDbFrameStyle(length(0.1)));
    // A bulge of 1 makes a half circle, here of radius 2 and length 2 * pi. The body has facets in
    // place of the arc, hence the wider tolerance on its volume.
    const KxGeCurve2d arc{inPlan({0, -2}), inPlan({0, 2}), 1};
    const KxDbObjectId curtain = add(std::make_unique<VyrDbCurtainWall>(glass, arc, level(0), length(3)));
    const KxDbObjectId unit = add(std::make_unique<VyrDbCurtainWallUnit>(glass, arc, level(0), length(3)));
    const KxDbObjectId column =
        add(VyrDbStructuralMember::column({}, ring({{1, 1}, {1, 1.5}, {1.2, 1.5}, {1.2, 1}}), level(1), length(2)));
    const KxDbObjectId beam =
        add(VyrDbStructuralMember::beam({}, point({0, 0, 2}), point({0, 4, 5}), length(0.2), length(0.3)));

    EXPECT_NEAR(volumeOf(curtain), 2 * kPi * 0.1 * 3, 2e-3);
    EXPECT_NEAR(volumeOf(column), 0.2, kExact);
    EXPECT_NEAR(volumeOf(beam), 5 * 0.06, kExact);
    // The axis passes through (0, 2, 3.5) halfway along. A point just below it is in the beam and
    // one just above it is not, so the given line runs along the middle of the top.
    EXPECT_TRUE(holds(beam, {0.09, 2, 3.49}));
    EXPECT_FALSE(holds(beam, {0, 2, 3.51}));
    for (const auto& [id, bounds] : {std::pair{curtain, true}, {unit, false}, {column, true}, {beam, false}})
        EXPECT_EQ(VyrDbObjectRef(id).boundsSpaces(), bounds) << id.objectClass()->name();
}

TEST_P(Elements, ASpaceRunsCounterClockwiseFromItsFirstPoint)
{
    const KxDbObjectId wall = addWall({{0, 0}, {0, 4}});
    // Drawn clockwise, while the space runs the other way round from the same first point. The
    // edge along the wall is therefore drawn first but becomes the last of the four outer
    // surfaces, number 3, and brings its wall id with it. The x axis still points along that edge
    // as drawn.
    VyrGeProfile outline(ring({{0, 0}, {0, 4}, {5, 4}, {5, 0}}));
    outline.rings()[0].segments()[0].attribute = std::make_shared<VyrAttributeVyrId>(wall);
    outline.appendRing(ring({{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
    VyrDbSpace space(outline, level(1), length(2.5));

    EXPECT_TRUE(areEqual(space.location(), point({0, 0, 1})));
    EXPECT_TRUE(areCodirectional(space.ecs().xAxis, GetParam().matrix * kYAxis));
    // Applying length twice gives the square of the unit, which is what an area has to be divided
    // by.
    EXPECT_NEAR(space.profile().area() / length(length(1)), 19, kExact);
    EXPECT_NEAR(cubicMetres(space.getBody()), 19 * 2.5, kExact);
    ASSERT_EQ(space.surfaces().size(), 8U);
    const VyrSpaceSurface& west = space.surfaces()[3];
    EXPECT_EQ(west.boundingObjectId(), wall);
    EXPECT_TRUE(areCodirectional(space.ecs() * west.plane().normal(), GetParam().matrix * -kXAxis));

    // The space reaches from 1 to 3.5, so an opening up to 4 doesn't fit its surface and is
    // refused, while one up to 3 is accepted.
    EXPECT_FALSE(space.addOpening("high", {}, polygon({{0, 1, 2}, {0, 2, 2}, {0, 2, 4}, {0, 1, 4}})));
    EXPECT_TRUE(space.addOpening("hatch", {}, polygon({{0, 1, 2}, {0, 2, 2}, {0, 2, 3}, {0, 1, 3}})));
    const VyrSpaceOpening& hatch = west.openings().at(0);
    EXPECT_NEAR(hatch.getProfile().area() / length(length(1)), 1, kExact);
    // The west surface runs from y = 4 to y = 0, so the smallest corner of the opening in the
    // plane is the one at y = 2, not at y = 1.
    EXPECT_TRUE(areEqual(space.ecs() * west.plane().pointAt(hatch.getProfile().getExtents().min), point({0, 2, 2})));

    // The top has no surface of its own until it is labelled; the label brings one into being.
    EXPECT_EQ(space.surfaceAt(VyrDbSpace::kTopSurface), nullptr);
    space.labelSurface(VyrDbSpace::kTopSurface, {.name = "Vault"});
    EXPECT_TRUE(isCeiling(space.surfaceAt(VyrDbSpace::kTopSurface)->surfaceType()));
}

TEST_P(Elements, AFreeFormSpaceHasOneSurfaceForEachFaceOfItsSolid)
{
    auto faces = leanTo();
    // The wall is 0.2 thick, so its inner face lies on the room's south side at y = 0. It starts 3
    // to the left of the room: the door at 1 ends up at x = -2, outside, and the window at 5 at x
    // = 2, inside.
    const KxDbObjectId wall = faces[0].label.boundingElement = addWall({{-3, -0.1}, {4, -0.1}});
    add(insertIn<VyrDbDoor>(wall, 1, 1, 2));
    const KxDbObjectId window = add(insertIn<VyrDbWindow>(wall, 5, 1, 1, 0.5));
    const VyrDbSpace space(faces);

    EXPECT_NEAR(cubicMetres(space.getBody()), 36, kExact);
    EXPECT_NEAR(space.profile().area() / length(length(1)), 12, kExact);
    EXPECT_EQ(space.surfaces().size(), 6U);
    EXPECT_EQ(std::ranges::count_if(space.surfaces(), VyrSpaceEnums::isSide, &VyrSpaceSurface::surfaceType), 4);

    const auto* south =
        space.surfaces().findIf([&](const auto& surface) { return surface.boundingObjectId() == wall; });
    ASSERT_NE(south, nullptr);
    EXPECT_EQ(space.collectSurfaces().at(south->boundingElementKey()), wall);
    const auto openings = space.updateSurfaces();
    ASSERT_EQ(openings.size(), 1U) << "the door leads into another room";
    EXPECT_EQ(openings[0].id, window);
    EXPECT_TRUE(areCodirectional(openings[0].normal, GetParam().matrix * kYAxis));
    // The normal points into the room, while the corners of the opening wind the opposite way.
    EXPECT_LT(Tessor::areaVector(openings[0].points).dot(openings[0].normal), 0);

    // The two floor triangles no longer carry the same label, so they can't become one surface.
    // Dropping the last triangle instead leaves a solid that isn't closed. Both are refused.
    faces.back().label.name = "half of the floor";
    EXPECT_THROW(VyrDbSpace{faces}, Tessor::Failure);
    faces.pop_back();
    EXPECT_THROW(VyrDbSpace{faces}, Tessor::Failure);
}

TEST_P(Elements, CaptureLooksIntoBlocksAndFollowsTheDisplay)
{
    const auto block =
        openForWrite<KxDbSymbolTable>(mDrawing.blockTableId())->add("Seat", std::make_unique<KxDbBlockTableRecord>());
    block->append(std::make_unique<VyrDbMassElement>(VyrDbMassElement::ShapeKind::box,
                                                     Tessor::Body::box({{}, {length(1), length(2), length(3)}})));
    // The block now contains itself, so the capture has to stop the recursion. Three columns of a
    // 1 by 2 by 3 box make 18, and 2 * 2 + 1 = 5 along the row.
    block->append(std::make_unique<KxDbBlockReference>(block.id(), kOrigin));
    KxDbMInsertBlock row(block.id(), point({5, 5, 0}), 0.3);
    row.setGrid({.columns = 3, .columnSpacing = length(2)});

    const auto configuration = VyrDbServices::instance().displayManager(&mDrawing)->openDisplayConfiguration();
    const KxDbObjectId model = configuration->displaySetForView({1, 1, 1});
    EXPECT_NEAR(cubicMetres(VyrCapture(model).bodyOf(row)), 18, kExact);
    EXPECT_TRUE(VyrCapture(configuration->displaySetForView(kZAxis)).bodyOf(row).isEmpty());
    // The row is turned by 0.3, so its extents come out as round numbers in its own system and
    // nowhere else.
    EXPECT_TRUE(areEqual(VyrCapture(model).extentsOf(row, row.ecs().inverse()).max, {length(5), length(2), length(3)}));

    const KxDbObjectId door = add(insertIn<VyrDbDoor>(addWall({{0, 0}, {4, 0}}), 2, 1, 2));
    const auto reps = openForRead<VyrDisplaySet>(model)->displayRepIds(VyrDbDoor::desc());
    const KxDbObjectId properties = openForRead<VyrDbDoorModelDisplayRep>(reps.at(0))->displayPropsId();
    EXPECT_TRUE(holds(door, {2.4, 0, 1}));
    openForWrite<VyrDbDoorModelDisplayProps>(properties)->setComponentSetting(true);
    // The door is centred at 2 and 1 wide. Its closed leaf lies in the wall; once the setting
    // changes, the leaf stands across it from x = 1.5, and the body read from the door shows this
    // at once.
    EXPECT_TRUE(holds(door, {1.5, 0.9, 1}));
}

TEST(Zones, AreFoundFromTheirSpacesAlongTheSamePath)
{
    KxDbDatabase drawing;
    const KxDbObjectId space = drawing.addToModelSpace(std::make_unique<VyrDbSpace>()).id();
    const KxDbObjectIdArray path{drawing.addToModelSpace(std::make_unique<KxDbBlockReference>()).id()};
    const KxDbObjectId zone = drawing.addToModelSpace(std::make_unique<VyrDbZone>()).id();
    openForWrite<VyrDbZone>(zone)->setSpaces({space});
    {
        // Goes out of scope without a commit, which rolls the change back. The lookup from space
        // to zone must show the emptied zone inside the block and the old one after it.
        const KxDbTransaction undone;
        openForWrite<VyrDbZone>(zone)->setSpaces({});
        EXPECT_TRUE(VyrDbZone::zonesContaining(space).empty());
    }
    EXPECT_EQ(VyrDbZone::zonesContaining({space, path}), (KxArray<VyrDbObjectId>{{zone, path}}));
}

TEST(ElementIndex, FindsWhatAScanWouldFind)
{
    std::mt19937 random(11);
    const auto anyBox = [&] {
        const auto place = [&] { return static_cast<double>(random() % 400) / 4 - 50; };
        const auto size = [&] {
            // Sizes range from 1/16 to 1.75 * 32 = 56, so that tiny and huge boxes share the
            // index.
            return std::ldexp(1 + static_cast<double>(random() % 4) / 4, static_cast<int>(random() % 10) - 4);
        };
        const Point3 corner{place(), place(), place() / 10};
        return Box3{corner, corner + Vector3{size(), size(), 3}};
    };

    KxDbDatabase drawing;
    VyrElementIndex index(drawing);
    std::map<KxDbObjectId, Box3> boxes;
    // 600 updates on 400 ids, so the first 200 walls are set twice and the later box must replace
    // the earlier one. Wall 7, for instance, gets a real box at i = 6 and a default one at i =
    // 406.
    for (std::uint64_t i = 0; i < 600; ++i) {
        const KxDbObjectId wall(1 + i % 400);
        index.setExtents(wall, boxes[wall] = i % 7 == 0 ? Box3{} : anyBox());
    }
    for (int query = 0; query < 200; ++query) {
        const Box3 box = anyBox();
        KxDbObjectIdArray scanned;
        // The map runs in order of id, so the comparison also requires the index to answer in that
        // order.
        for (const auto& [wall, extents] : boxes)
            if (extents.overlaps(box))
                scanned.push_back(wall);
        ASSERT_EQ(index.wallsMeeting(box), scanned);
    }
}

} // namespace
