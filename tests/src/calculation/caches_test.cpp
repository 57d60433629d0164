/*
 * Checks how the calculation's cache entries hand out bodies, in a room's own coordinates or,
 * through the manager, in the world's. An entry builds its working body on demand and keeps it
 * until it is reset. Entries nest: flags set on a wall's sub-area entries decide what its working
 * body takes into account.
 */
#include "tests/src/calculation/calculation_test.hpp"

#include "calculation/body_operations.hpp"
#include "family/elements/wall.hpp"

using namespace testing;

namespace {

using Caches = PlacedModuleTest;
INSTANTIATE_TEST_SUITE_P(, Caches, ValuesIn(kPlacements), PrintToStringParamName());

TEST_P(Caches, ARoomHoldsItsElementsInItsOwnCoordinatesAndTheManagerInTheWorlds)
{
    const Placement& at = GetParam();
    open(Plan().room().insert("window", "window", "south", 2, 1, 1, 1), at);
    const app::Command command(eCommand::calculation);
    CsDbCacheDataRoom& room = manager().getRoomCache(id("room 101"));
    CsDbCacheDataEntity& wall = room.getEntityWallCache(id("south"));

    EXPECT_EQ(&room.getEntityWallCache(id("south")), &wall);
    EXPECT_TRUE(areEqual(wall.bodyWorking().interval().min, kOrigin + Vector3{-0.3, -0.3, 0} * at.perMetre));
    // The clean body still has the material of the window's opening: 1 by 1 through a wall 0.3
    // thick.
    EXPECT_NEAR(wall.bodyOriginalClean().volume() - wall.bodyOriginal().volume(), at.volume(0.3), at.volume(1e-6));
    EXPECT_NEAR(wall.bodyWorkingComponents()[0].interval().min.y, at.length(-0.02), at.length(1e-6));
    EXPECT_NEAR(wall.profileBaseWorking().area(), at.area(5.3 * 0.3), at.area(1e-6));
    EXPECT_NEAR(room.bodyClosedShellOriginal().volume(), at.volume(20 * 1000), at.volume(1e-3));

    // A point inside a body is its own closest point, so this holds only if the manager's body
    // lies in world coordinates.
    const Point3 inWall = at.point({1, -0.1, 1});
    EXPECT_TRUE(areEqual(manager().getEntityWallCache(id("south")).bodyWorking().closestPointOnBody(inWall), inWall));
}

using Cache = ModuleTest;

TEST_F(Cache, ABodyThatWasCutAwayStaysEmptyUntilItIsReset)
{
    open(Plan().room());
    CsDbCacheDataEntity wall(id("south"));

    // The cut leaves nothing. An emptied body is a valid result and must not be taken for one that
    // is yet to be built.
    bodies::cutAt(wall.bodyWorking(), -1);
    EXPECT_TRUE(wall.bodyWorking().isEmpty());
    wall.mBodyWorking.reset();
    EXPECT_FALSE(wall.bodyWorking().isEmpty());
}

TEST_F(Cache, ACopyTakesWhatTheEntryStandsForWhileAGrowingListKeepsAll)
{
    open(Plan().room());
    CsDbCacheDataEntity::initCache();
    CsDbCacheDataEntity wall(id("south"));
    auto& piece = wall.getEntitySubAreaCache(id("east"));
    piece.mIsMergedPiece = piece.mIsAddedPiece = true;
    piece.mBodyWorking = Tessor::Body::box({kOrigin, {1, 1, 1}});

    const CsDbCacheDataEntity copy = piece;
    // Equality holds although the copy has dropped the body and the added flag, so it does not
    // compare these.
    EXPECT_EQ(copy, piece);
    EXPECT_FALSE(copy.mBodyWorking || copy.mIsAddedPiece);

    // The entry is looked up again after the loop, as a list that grows may move its entries and
    // leave `piece` dangling.
    for (int i = 0; i < 20; ++i)
        wall.createEntitySubAreaCache();
    EXPECT_DOUBLE_EQ(wall.getEntitySubAreaCache(id("east")).bodyWorking().volume(), 1);
    EXPECT_EQ(wall.mSubAreas.back().mCacheId, 22u);
}

TEST_F(Cache, AWallIgnoresItsInterferenceWithAMergedWallAndLeavesTheDrawingAsItWas)
{
    open(Plan().room().wall("stub", "Stud", {3, -0.1}, {3, 1}));
    openForWrite<VyrDbWall>(id("stub"))->setTemporaryCopyFlag(); // it joins no wall, and so reaches into this one
    openForWrite<VyrDbWall>(id("south"))->addInterference({VyrInterference::Kind::subtractive, id("stub")});
    CsDbCacheDataEntity notched(id("south"));
    CsDbCacheDataEntity whole(id("south"));
    // The flag has to be set before the first call of bodyWorking(), which keeps the body it
    // builds.
    whole.getEntitySubAreaCache(id("stub")).mIsMergedPiece = true;

    EXPECT_NEAR(whole.bodyWorking().volume() - notched.bodyWorking().volume(), 0.1 * 0.1 * 2.7, 1e-9);
    EXPECT_THAT(openForRead<VyrDbWall>(id("south"))->interferences(), SizeIs(1));
}

} // namespace
