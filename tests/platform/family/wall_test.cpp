/*
 * Checks the geometry of walls: how their ends are trimmed to each other, and how inserts,
 * modifiers and interferences change their bodies. The tests add walls given in metres to the
 * site's drawing, then compare the volumes of the resulting bodies with areas worked out by hand
 * times the height. Points close to a cut show which wall owns a spot where volumes alone cannot
 * tell. Loops over several layouts hold an uncommitted transaction in each round, so the walls of
 * one round are gone before the next and cannot join with them.
 */
#include "tests/platform/family/building_site.hpp"

#include "family/base/services.hpp"
#include "family/elements/grid_assemblies.hpp"
#include "family/elements/mass_element.hpp"
#include "family/profiles/profile.hpp"
#include "host/database/block_record.hpp"
#include "host/database/transaction.hpp"

#include <random>

namespace {

// Tolerance for results that can be worked out exactly. Volumes of curved walls are compared to
// 1e-3 instead.
constexpr double kExact = 1e-7;

class Walls : public BuildingSite {
protected:
    // Gives the ids in the order of the walls, so ids[i] can be checked against the expectation
    // for walls[i].
    KxDbObjectIdArray addWalls(const KxArray<Wall>& walls)
    {
        KxDbObjectIdArray ids;
        for (const Wall& wall : walls)
            ids.push_back(addWall(wall));
        return ids;
    }

    /// The walls neither overlap nor leave a gap: together they are one valid lump of the sum of their volumes.
    static Tessor::Body expectClosedJoint(const KxDbObjectIdArray& walls)
    {
        Tessor::Body all;
        double sum = 0;
        for (const KxDbObjectId wall : walls) {
            EXPECT_TRUE(bodyOf(wall).isValid());
            all = all + bodyOf(wall);
            sum += volumeOf(wall);
        }
        // Space shared by two walls counts once in the union but twice in the sum, so an overlap
        // shows up as a difference here.
        EXPECT_NEAR(cubicMetres(all), sum, 1e-6);
        // A gap leaves both volumes equal, but it splits the union into more than one lump.
        EXPECT_EQ(all.decomposeIntoLumps().size(), 1U);
        return all;
    }

    /// Copies a wall and an insert into a block of their own, and gives what the insert takes from the wall there.
    double volumeOpenedInCopy(KxDbObjectId wallId, KxDbObjectId insertId)
    {
        // Without a commit the block and both copies are undone on return. Locals are destroyed in
        // reverse order, so this transaction ends after the wall and the insert are closed.
        const KxDbTransaction aborted;
        const VyrTemporaryChanges temporary(&mDrawing);
        const auto block = openForWrite<KxDbSymbolTable>(mDrawing.blockTableId())
                               ->add(kAnonymousBlockName, std::make_unique<KxDbBlockTableRecord>());
        const auto wall = block->append(cloneOf(*openForRead<VyrDbWall>(wallId)));
        // Taken while the wall copy is still alone in the block, so the difference at the end is
        // due to the copied insert.
        const double before = cubicMetres(wall->getBody({.openings = true}));

        const auto insert = block->append(cloneOf(*openForRead<VyrDbEntity>(insertId)));
        // The copied insert still has the anchor of the original. It is pointed at the wall copy
        // only if it referred to the wall being copied; a corner window tested on its second wall
        // is anchored in the first and keeps that anchor.
        auto anchor = insert->anchor()->clone();
        if (anchor->referencedObject() == wallId)
            anchor->setReferencedObject(wall.id());
        insert->setAnchor(std::move(anchor));
        return before - cubicMetres(wall->getBody({.openings = true}));
    }
};

// Runs each test once for every entry of kSites, so expected directions must be turned by the
// site's matrix before they are compared.
INSTANTIATE_TEST_SUITE_P(Placed, Walls, testing::ValuesIn(kSites), testing::PrintToStringParamName());

TEST_P(Walls, LayersRunFromLeftToRightAndReportTheirMaterials)
{
    const auto wall = openForRead<VyrDbWall>(addWall({{1, 1}, {1, 5}, 0.3}));
    const VyrBodies bodies = wall->getComponentBodies(VyrBodyDetail::all());
    ASSERT_EQ(bodies.size(), 3U);
    // The intervals are in the wall's own axes, with y pointing to its left. A wall of 0.3 reaches
    // from -0.15 to 0.15: the first layer starts at 0.12, the last at -0.15, and the 0.24 between
    // them is the core.
    EXPECT_NEAR(bodies[0].interval().min.y, length(0.12), kExact);
    EXPECT_NEAR(bodies[2].interval().min.y, length(-0.15), kExact);
    EXPECT_NEAR(cubicMetres(bodies[1]), 4 * 0.24 * kHeight, kExact);
    EXPECT_TRUE(areEqual(wall->endPoint(), point({1, 5, 0})));

    const auto materials = openForRead<VyrDbDictRecord>(wall->styleId())->componentMaterials().value();
    ASSERT_EQ(materials.size(), 4U);
    EXPECT_EQ(materials[2].materialId.key(), "Render");
}

TEST_P(Walls, JoinWithoutGapOrOverlap)
{
    // The footprints are the expected ground areas in square metres, one for each wall and in the
    // same order.
    struct Case {
        const char* name;
        KxArray<Wall> walls;
        KxArray<double> footprints;
    };
    // A mitre of two walls runs through the point where their centre lines meet, so each keeps
    // length times thickness: 4 * 0.3 = 1.2 and 3 * 0.1 = 0.3. A stem loses half the thickness of
    // the wall it meets, (3 - 0.15) * 0.1 = 0.285, and on a slant that half divided by the sine of
    // the angle, 0.05 / 0.6. Where three walls of 0.2 meet, the stem runs on as a triangle to the
    // centre, 2.9 * 0.2 + 0.01 = 0.59, and the other two lose 0.005 each.
    const KxArray<Case> cases{
        {"corner", {{{4, 0}, {0, 0}, 0.3}, {{0, 0}, {0, 3}, 0.1}}, {1.2, 0.3}},
        {"corner, tail to tail", {{{4, 0}, {0, 0}, 0.3}, {{0, 3}, {0, 0}, 0.1}}, {1.2, 0.3}},
        {"acute corner", {{{0, 0}, {4, 0}, 0.3}, {{0, 0}, {4, 3}, 0.1}}, {1.2, 0.5}},
        {"slight bend", {{{0, 0}, {4, 0}, 0.3}, {{0, 0}, {-4, 0.01}, 0.1}}, {1.2, 0.1 * std::hypot(4, 0.01)}},
        {"end to end", {{{0, 0}, {4, 0}, 0.3}, {{4, 0}, {6, 0}, 0.1}}, {1.2, 0.2}},
        {"both to the far face", {{{4, 0}, {-0.05, 0}, 0.3}, {{0, -0.15}, {0, 3}, 0.1}}, {1.2, 0.3}},
        {"a near miss", {{{4, 0}, {-0.001, 0}, 0.3}, {{0, 0.002}, {0, 3}, 0.1}}, {1.2, 0.3}},
        {"butted", {{{4, 0}, {-0.05, 0}, 0.3}, {{0, 0.15}, {0, 3}, 0.1}}, {1.215, 0.285}},
        {"tee at the centre line", {{{0, 0}, {4, 0}, 0.3}, {{2, 0}, {2, 3}, 0.1}}, {1.2, 0.285}},
        {"tee at the far face", {{{0, 0}, {4, 0}, 0.3}, {{2, 3}, {2, -0.15}, 0.1}}, {1.2, 0.285}},
        {"slanted tee at the face", {{{0, 0}, {4, 0}, 0.3}, {{2, -0.15}, {6, -3.15}, 0.2}}, {1.2, 1}},
        {"slanted tee in a thin wall", {{{0, 0}, {4, 0}, 0.1}, {{2, 0}, {6, 3}, 0.4}}, {0.4, 0.4 * (5 - 0.05 / 0.6)}},
        {"two stems at one point", {{{0, 0}, {4, 0}, 0.3}, {{2, 0}, {2, 3}}, {{2, -3}, {2, 0}}}, {1.2, 0.57, 0.57}},
        {"three at a point", {{{0, 0}, {4, 0}}, {{-4, 0}, {0, 0}}, {{0, 0}, {0, 3}}}, {0.795, 0.795, 0.59}},
        {"four at a point",
         {{{0, 0}, {4, 0}, 0.4}, {{-4, 0}, {0, 0}, 0.4}, {{0, 0}, {0, 3}}, {{0, -3}, {0, 0}}},
         {1.58, 1.58, 0.58, 0.58}},
        {"a short step", {{{0, 0}, {4, 0}}, {{4, 0}, {4, 0.3}}, {{4, 0.3}, {8, 0.3}}}, {0.8, 0.06, 0.8}},
    };
    for (const auto& [name, walls, footprints] : cases) {
        SCOPED_TRACE(name);
        const KxDbTransaction undone;
        const KxDbObjectIdArray ids = addWalls(walls);
        expectClosedJoint(ids);
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_NEAR(volumeOf(ids[i]), footprints[i] * kHeight, kExact) << "wall " << i;
    }
}

TEST_P(Walls, AMitreLeavesEachWallItsOwnFaces)
{
    const auto ids = addWalls({{{4, 0}, {0, 0}, 0.3}, {{0, 0}, {0, 3}, 0.1}});
    // An L has six sides, and with top and bottom that makes eight faces. A ninth would mean that
    // the mitre leaves a seam or a step in the outline.
    EXPECT_EQ(expectClosedJoint(ids).faces().size(), 8U);
    // The mitre runs from (-0.05, -0.15) to (0.05, 0.15), so on it y is three times x. At x =
    // -0.045 it passes y = -0.135, and -0.149 lies on the first wall's side; at x = -0.049 it
    // passes -0.147, and -0.14 lies on the second's.
    EXPECT_TRUE(holds(ids[0], {-0.045, -0.149, 1}));
    EXPECT_TRUE(holds(ids[1], {-0.049, -0.14, 1}));
}

TEST_P(Walls, AnyStarOfWallsIsClosed)
{
    // The fixed seed gives the same stars in each run. The numbers are scaled by hand because the
    // standard fixes the output of mt19937 but not that of its distributions.
    std::mt19937 random(7);
    const auto between = [&](double low, double high) { return low + (high - low) * (random() % 1000) / 1000; };
    for (int star = 0; star < 20; ++star) {
        SCOPED_TRACE(star);
        const KxDbTransaction undone;
        KxDbObjectIdArray ids;
        // Neighbouring walls are at least 0.5 radians apart. Stopping 0.5 short of the full turn
        // keeps that distance between the last wall and the first, which lies at angle 0.
        for (double angle = 0; angle < 2 * kPi - 0.5; angle += between(0.5, 3.5))
            ids.push_back(addWall({{}, {5 * std::cos(angle), 5 * std::sin(angle)}, between(0.1, 0.4)}));
        expectClosedJoint(ids);
    }
}

TEST_P(Walls, EachHeightIsJoinedByItself)
{
    // The last two numbers of a wall are its base and its height, so the first wall meets
    // different neighbours at different levels.
    const auto ids = addWalls({{{0, 0}, {4, 0}, 0.2, 0, 6},
                               {{-2, 0}, {0, 0}, 0.2, 6, 3},
                               {{4, -2}, {4, 2}, 0.4, 0, 2},
                               {{4, -2}, {4, 2}, 0.2, 3, 3},
                               {{0, 0}, {0, 3}, 0.2, 0, 1}});
    // The wall of 0.4 takes 0.2 off the end for the lowest 2 m, nothing is there for the next
    // metre, and the wall of 0.2 takes 0.1 off for the upper 3 m. The mitre at the other end does
    // not change the volume.
    EXPECT_NEAR(volumeOf(ids[0]), 0.2 * (2 * 3.8 + 1 * 4 + 3 * 3.9), kExact);
    EXPECT_TRUE(holds(ids[0], {-0.09, -0.099, 5})) << "the mitre goes on above the low wall";
    EXPECT_NEAR(volumeOf(ids[1]), 0.2 * 2 * 3, kExact) << "the storey above only touches";
    expectClosedJoint({ids[0], ids[2], ids[3], ids[4]});
}

TEST_P(Walls, CurvedWallsJoinAndKeepOneSurfaceOnEachFace)
{
    // A bulge is the tangent of a quarter of the arc's angle, so 1 makes a half circle. With a
    // chord of 4 the radius is 2, and the arc bends out to (2, 0).
    const Wall apse{.from = {0, -2}, .to = {0, 2}, .thickness = 0.3, .bulge = 1};
    const Wall bow{.from = {0, -2}, .to = {0, 2}, .thickness = 0.3, .bulge = 0.4};
    const Wall otherHalf{.from = {0, 2}, .to = {0, -2}, .thickness = 0.3, .bulge = 1};
    const KxArray<KxArray<Wall>> cases{
        {apse, {{-3, -2}, {0, -2}, 0.3}, {{0, 2}, {-3, 2}, 0.1}},
        {bow, {{-3, -2}, {0, -2}, 0.3}, {{0, 2}, {-3, 2}, 0.1}},
        {bow, {{0, -2}, {0, 2}}},
        {apse, otherHalf},
        {apse, {{2, 0}, {5, 1}}, {{0, 0}, {1.85 * 0.6, 1.85 * 0.8}}},
        {bow, {{-3, -2}, {3, -2}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const KxDbTransaction undone;
        const KxDbObjectIdArray ids = addWalls(cases[i]);
        expectClosedJoint(ids);
        // Two faces, two ends, top and bottom make six. More would mean that a joint splits a
        // curved face into several surfaces.
        EXPECT_LE(bodyOf(ids[0]).surfaceCount(), 6);
        if (cases[i][0].bulge == 1) {
            // The half circle of radius 2 is 2 * pi long on its centre line. Dividing by the
            // expected volume makes the tolerance a relative one.
            EXPECT_NEAR(volumeOf(ids[0]) / (2 * kPi * 0.3 * kHeight), 1, 1e-3);
        }
    }
}

TEST_P(Walls, FollowTheirNeighboursAndKeepTheirBodiesOtherwise)
{
    const auto ids = addWalls({{{2, 0}, {2, 3}}, {{0, 0}, {4, 0}}});
    const auto coreFaces = [&] {
        return &openForRead<VyrDbWall>(ids[0])->getComponentBodies(VyrBodyDetail::all())[1].faces();
    };
    // Shares its faces with the body held by the wall. Keeping it alive also means that no new
    // body can turn up at the same address and pass for the old one.
    const Tessor::Body kept = openForRead<VyrDbWall>(ids[0])->getComponentBodies(VyrBodyDetail::all())[1];
    // Too far away to touch the others, so the wall must hand out the very same body and not an
    // equal one built anew.
    addWall({{10, 0}, {14, 0}});
    EXPECT_EQ(coreFaces(), &kept.faces());

    // Turns the volume back into a mean length. The stem of 3 m loses 0.1 to the wall across its
    // foot, which gives 2.9.
    const auto trimmedLength = [&] { return volumeOf(ids[0]) / 0.2 / kHeight; };
    {
        const KxDbTransaction undone;
        openForWrite<VyrDbWall>(ids[1])->transformBy(Matrix3::translation({0, 0, length(50)}));
        EXPECT_NEAR(trimmedLength(), 3, kExact);
    }
    EXPECT_NEAR(trimmedLength(), 2.9, kExact);
    // At half height the neighbour trims only the lower half of the stem: (2.9 + 3) / 2 = 2.95.
    openForWrite<VyrDbWall>(ids[1])->setHeight(length(kHeight / 2));
    EXPECT_NEAR(trimmedLength(), 2.95, kExact);
    openForWrite(ids[1])->erase();
    EXPECT_NEAR(trimmedLength(), 3, kExact);
}

TEST_P(Walls, OpenForWhatIsAnchoredInThem)
{
    const KxDbObjectId wall = addWall({{0, 1}, {0, 7}});
    const KxDbObjectIdArray inserts{add(insertIn<VyrDbDoor>(wall, 1, 1, 2)),
                                    add(insertIn<VyrDbOpening>(wall, 3, 1, 1, 1)),
                                    add(insertIn<VyrDbWindowAssembly>(wall, 5, 1.5, 1, 1))};
    EXPECT_EQ(openForRead<VyrDbWall>(wall)->getOpenings(), inserts);
    // The wall's face measures 6 * 3 = 18. The door takes 1 * 2, the opening 1 * 1 and the window
    // assembly 1.5 * 1, together 4.5; erasing the door later leaves 2.5.
    EXPECT_NEAR(volumeOf(wall), 0.2 * (18 - 4.5), kExact);
    EXPECT_NEAR(cubicMetres(openForRead<VyrDbWall>(wall)->getBody({})), 0.2 * 18, kExact);

    EXPECT_NEAR(volumeOf(inserts[0]), 0.08 * 2, kExact);
    EXPECT_TRUE(bodyOf(inserts[1]).isEmpty());
    const auto assembly = openForRead<VyrDbEntity>(inserts[2]);
    // The assembly sits 5 m along a wall that starts at y = 1, with its sill at 1, so the middle
    // of its curve is at (0, 6, 1).
    EXPECT_TRUE(areEqual(getCurveMidPoint(assembly->curve().front()), point({0, 6, 1})));
    EXPECT_TRUE(areCodirectional(assembly->ecs().yAxis, GetParam().matrix * -kXAxis));

    openForWrite(inserts[0])->erase();
    EXPECT_NEAR(volumeOf(wall), 0.2 * (18 - 2.5), kExact);
}

TEST_P(Walls, ATemporaryCopyHasOnlyItsOwnOpeningsAndLeavesTheOriginalAlone)
{
    const KxDbObjectId wall = addWall({.from = {0, -2}, .to = {0, 2}, .bulge = 1});
    const KxDbObjectId window = add(insertIn<VyrDbWindow>(wall, 2, 1, 1, 1));
    add(insertIn<VyrDbDoor>(wall, 5, 1, 2));
    const Tessor::Body kept = openForRead<VyrDbWall>(wall)->getComponentBodies(VyrBodyDetail::all())[0];

    // The slot is 1 m wide with parallel sides. On the centre line of radius 2 it covers an angle
    // of 2 * asin(0.5 / 2), which times the radius, the thickness and a height of 1 gives the
    // volume. The door must not count, as it was not copied.
    EXPECT_NEAR(volumeOpenedInCopy(wall, window), 2 * 2 * std::asin(0.25) * 0.2, 1e-3);
    EXPECT_EQ(openForRead<VyrDbWall>(wall)->getOpenings().size(), 2U);
    EXPECT_EQ(&openForRead<VyrDbWall>(wall)->getComponentBodies(VyrBodyDetail::all())[0].faces(), &kept.faces());
}

TEST_P(Walls, ACornerWindowOpensBothWallsUpToTheMitre)
{
    const auto ids = addWalls({{{0, 0}, {4, 0}}, {{4, 0}, {4, 3}}});
    // The window is 2 m wide in all: 1.5 m lie in the first wall, and the remaining 0.5 m turn
    // into the second.
    auto corner = insertIn<VyrDbWindow>(ids[0], 4, 1.5 + 0.5, 1, 1);
    corner->setCornerWindowData({ids[0], ids[1], false, true, {}, length(1.5)});
    const KxDbObjectId window = add(std::move(corner));

    EXPECT_NEAR(volumeOf(ids[0]), 0.2 * (12 - 1.5), kExact);
    EXPECT_NEAR(volumeOf(ids[1]), 0.2 * (9 - 0.5), kExact);
    EXPECT_NEAR(volumeOf(window), 0.08 * 2, kExact);
    EXPECT_TRUE(holds(window, {4, 0.45, 1.5}));
    // The curve does not turn with the window. It runs straight on along the first wall and ends
    // 0.5 past the corner.
    EXPECT_TRUE(areEqual(openForRead<VyrDbEntity>(window)->curve().front().end(), point({4.5, 0, 1})));
    EXPECT_NEAR(volumeOpenedInCopy(ids[1], window), 0.2 * 0.5, kExact);
}

TEST_P(Walls, ModifiersAndInterferencesObeyTheirSwitches)
{
    using enum VyrBodyModifier::Kind;
    const auto box = [](const Point3& min, const Point3& max) {
        return Tessor::Body::box(Box3{min, max}.transformed(Matrix3::scaling(length(1))));
    };
    const auto wall = openForWrite<VyrDbWall>(addWall({{0, 0}, {6, 0}}));
    add(insertIn<VyrDbDoor>(wall.id(), 5, 1, 2));
    // The wall is 0.2 thick, so only the 0.1 of the box between y = 0 and the left face cuts into
    // it, which takes 1 * 0.1 * 1. The next box adds what stands out beyond that face, 2 * 0.2 * 1
    // = 0.4.
    wall->addBodyModifier({subtractive, box({1, 0, 0}, {2, 1, 1})});
    wall->addBodyModifier({additiveCutOpenings, box({4, 0, 0}, {6, 0.3, 1})});
    const KxDbObjectId flue = add(std::make_unique<VyrDbMassElement>(VyrDbMassElement::ShapeKind::box,
                                                                     box({3, -1, 0}, {3.5, 1, 9}), wall->ecs()));
    wall->addInterference({VyrInterference::Kind::subtractive, flue});

    const auto change = [&](const VyrBodyDetail& detail) { return cubicMetres(wall->getBody(detail)) - 3.6; };
    EXPECT_NEAR(change({.bodyModifiers = true}), -0.1 + 0.4, kExact);
    // The door takes 0.4 from the wall and also cuts 1 m out of the 2 m long addition, of which
    // 0.2 remains.
    EXPECT_NEAR(change({.openings = true, .bodyModifiers = true}), -0.4 - 0.1 + 0.2, kExact);
    EXPECT_NEAR(change({.interferences = true}), -0.3, kExact);
    EXPECT_NEAR(wall->getComponentBodies({.bodyModifiers = true})[0].interval().max.y, length(0.3), kExact);

    EXPECT_TRUE(wall->removeInterference(flue));
    EXPECT_FALSE(wall->removeInterference(flue));
    EXPECT_NEAR(change({.interferences = true}), 0, kExact);

    wall->addBodyModifier({subtractive, box({-1, -1, -1}, {9, 9, 9})});
    EXPECT_NEAR(change({.bodyModifiers = true}), -3.6, kExact);
    // The box removes the whole wall, but the envelope is given without modifiers even when they
    // are switched on.
    EXPECT_NEAR(change({.envelope = true, .bodyModifiers = true}), 0, kExact);
}

} // namespace
