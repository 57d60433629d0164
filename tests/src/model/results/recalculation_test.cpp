/// \file
/// The user's corrections through two recalculations: none may be lost, doubled or handed to another piece.

#include "model/results/containers.hpp"
#include "tests/src/model/results/results_fixture.hpp"

using testing::ElementsAre;

namespace {

// Groups the helpers for editing a stored result and checking it by areas, names and ids. Group 0
// of a face is the wall itself, since faceOf() puts it first, so deductions and added pieces begin
// at index 1. The bare south wall, 5 by 2.7, is the 13.5 in the sums.
class CarriedEdits : public Results {
protected:
    Room twice(const CsArray<Surface>& walls, const Room& stored)
    {
        // The second pass gets the first one's result as its stored room, so an edit that survives
        // only one recalculation is noticed too.
        return recalculated(walls, recalculated(walls, stored));
    }

    static CsArray<Group>& groupsOf(Room& room) { return room.mSideSurfaces[0].mFaces[0].mGroups; }
    static double areaOfWall(const Room& room, std::size_t wall = 0) { return areaOf(room.mSideSurfaces[wall].mTotal); }

    // Gives one list for each sub face, so a merged piece with two ids differs from two pieces
    // with one id each.
    static CsArray<QuantityIds> idsOf(Room room)
    {
        CsArray<QuantityIds> ids;
        for (const SubFace* subFace : allSubFacesOf(room))
            ids.push_back(subFace->mQuantityIds);
        return ids;
    }

    static Face parallelFace(const VyrDbObjectId& object, double y)
    {
        return faceOf(piece(object, {upright({0, 0}, {5, 2}, y)}));
    }
};

TEST_F(CarriedEdits, MergedPiecesKeepTheirIdsEvenWhenTheyShareAnObject)
{
    const auto hole = [&](double x) { return deduction(mSouth, upright({x, 0.1}, {x + 0.2, 0.3}), eSubAreaFaceHole); };
    const CsArray<Surface> walls{southWith({window("left"), hole(1), window("right"), hole(2), hole(3)})};
    Room first = calculated(walls);

    // The wall, the merged windows and the merged holes. Three holes of 0.2 by 0.2 take 0.12, the
    // windows 2.
    ASSERT_EQ(groupsOf(first).size(), 3U);
    EXPECT_NEAR(areaOfWall(first), 13.5 - 2 - 0.12, kExact);
    EXPECT_EQ(idsOf(twice(walls, first)), idsOf(first));
}

TEST_F(CarriedEdits, AnIgnoredWindowDoesNotSwallowANewOne)
{
    Room stored = calculated({southWith({window("left")})});
    ignore(*groupsOf(stored)[1].mTotal);
    // Only the new window is deducted, 13.5 - 1. Merged, the two would share one ignore flag,
    // which gives 13.5 or 11.5.
    EXPECT_NEAR(areaOfWall(twice({southWith({window("left"), window("right")})}, stored)), 12.5, kExact);
}

TEST_F(CarriedEdits, ANameSurvivesBeingMergedIntoANewPiece)
{
    Room stored = calculated({southWith({window("right")})});
    rename(*groupsOf(stored)[1].mTotal, "Skylight");

    Room room = twice({southWith({window("left"), window("right")})}, stored);
    EXPECT_EQ(groupsOf(room)[1].mTotal->mName, "Skylight");
    EXPECT_EQ(groupsOf(room)[1].mTotal->mCount, 2U);
}

TEST_F(CarriedEdits, AMergedPieceOutlivesItsFirstObject)
{
    Room stored = calculated({southWith({window("left"), window("right")})});
    ignore(*groupsOf(stored)[1].mTotal);
    // The first object of the stored piece goes before the recalculation, so the edit must be
    // found through the window that is left. If it were lost, the area would be 12.5.
    erase("left");
    EXPECT_NEAR(areaOfWall(twice({southWith({window("right")})}, stored)), 13.5, kExact);
}

TEST_F(CarriedEdits, TheIgnoredTotalOfMergedGroupsStaysIgnoredForAll)
{
    const auto facing = [&](const char* name, double x) {
        return groupOf(piece(id(name), {upright({x, 0}, {x + 1, 1}, 0.3)}));
    };
    Room stored = calculated({southWith({facing("east", 0), facing("west", 2)})});
    ASSERT_EQ(groupsOf(stored).size(), 2U);
    ignore(*groupsOf(stored)[1].mTotal);

    const Room room = twice({southWith({facing("east", 0), facing("west", 2), facing("north", 4)})}, stored);
    // Only the new facing adds its 1; the other two stay ignored.
    EXPECT_NEAR(areaOfWall(room), 13.5 + 1, kExact);
}

TEST_F(CarriedEdits, TheMembersOfOneObjectAreToldApartByTheirPlace)
{
    const auto side = [&](double x, double width) { return piece(mColumn, {upright({x, 0}, {x + width, 1}, 0.3)}); };
    const CsArray<Surface> walls{southWith({groupOf(side(0, 0.1), side(1, 0.2), side(2, 0.4), side(3, 0.2))})};
    Room stored = calculated(walls);
    const auto ids = idsOf(stored);
    // The ids were taken before this merge. It joins the two members of 0.2 and leaves 0.1, twice
    // 0.2, and 0.4, so index 2 is the widest.
    groupsOf(stored)[1].group();
    ASSERT_EQ(groupsOf(stored)[1].mMembers.size(), 3U);
    ignore(*groupsOf(stored)[1].mMembers[2]);

    const Room room = twice(walls, stored);
    // 0.1 + 2 * 0.2 is left once the 0.4 stays ignored. The ids match those from before the merge,
    // so the recalculated members stand alone again, each with its own.
    EXPECT_NEAR(areaOfWall(room), 13.5 + 0.5, kExact);
    EXPECT_EQ(idsOf(room), ids);
}

TEST_F(CarriedEdits, TwoGroupsOfOneObjectKeepTheirOwnEdits)
{
    const auto niche = [&](double x, double width) {
        return groupOf(piece(mColumn, {upright({x, 0}, {x + width, 1}, 0.3)}),
                       piece(mColumn, {upright({x, 1}, {x + width, 2}, 0.3)}));
    };
    const CsArray<Surface> walls{southWith({niche(0, 0.5), niche(2, 1)})};
    Room stored = calculated(walls);
    ignore(*groupsOf(stored)[1].mTotal);
    // The first niche measures 2 * 0.5 and stays ignored, the second adds 2 * 1. With the edit on
    // the wrong group the sum would be 14.5.
    EXPECT_NEAR(areaOfWall(twice(walls, stored)), 13.5 + 2, kExact);
}

TEST_F(CarriedEdits, TheOpeningsOfASpaceWithoutWallsAreKept)
{
    const CsArray<Surface> walls{southWith({deduction(mSpace, upright({0, 0}, {1, 2}), eSubAreaNone),
                                            deduction(mSpace, upright({3, 1}, {4, 2}), eSubAreaNone)})};
    Room stored = calculated(walls);
    ignore(*groupsOf(stored)[1].mTotal);
    groupsOf(stored)[2].mTotal->mSign = eOperator::add;
    groupsOf(stored)[2].mTotal->setIsModified(SubFace::eSubSurfaceSign);
    // The first opening, 1 by 2, is ignored; the second, 1 by 1, is now added instead of deducted.
    EXPECT_NEAR(areaOfWall(twice(walls, stored)), 13.5 + 1, kExact);
}

TEST_F(CarriedEdits, AGroupGoesWithItsLastMember)
{
    Room room =
        calculated({southWith({groupOf(piece(mColumn, {upright({0, 0}, {1, 1})})), numericalEntry(mSouth, 2)})});
    // The total now names a wall that still exists, so only the erased member can be the reason
    // for dropping the group. The numerical entry has no members and stays.
    groupsOf(room)[1].mTotal->mObjectId = mSouth;
    erase("column");
    ASSERT_TRUE(room.validate());
    ASSERT_EQ(groupsOf(room).size(), 2U);
    EXPECT_EQ(groupsOf(room)[1].mCalculationType, eCalculationType::numerical);
}

TEST_F(CarriedEdits, AnEntryIsCarriedOnceAndStaysInItsPlane)
{
    Room stored = calculated({surfaceOf({parallelFace(mSouth, 0), parallelFace(mSouth, 1)})});
    stored.mSideSurfaces[0].mFaces[1].mGroups.push_back(numericalEntry(mSouth, 2));

    struct Case {
        double firstY, secondY, firstArea, secondArea;
    };
    // The entry of 2 was made in the plane at 1 and follows that plane when the faces change
    // order. When neither plane is found again, as with 5 and 6, the first face takes it, and only
    // that one.
    for (const Case& c : {Case{0, 1, 10, 8}, {1, 0, 8, 10}, {5, 6, 8, 10}}) {
        Room room = twice({surfaceOf({parallelFace(mSouth, c.firstY), parallelFace(mSouth, c.secondY)})}, stored);
        EXPECT_EQ(areaOf(room.mSideSurfaces[0].mFaces[0].mTotal), c.firstArea) << c.firstY;
        EXPECT_EQ(areaOf(room.mSideSurfaces[0].mFaces[1].mTotal), c.secondArea) << c.firstY;
    }
}

TEST_F(CarriedEdits, TheParallelSurfacesOfOneSpaceKeepTheirOwnEdits)
{
    const auto wallAt = [&](double y) { return surfaceOf({parallelFace(mSpace, y)}); };
    Room stored = calculated({wallAt(0), wallAt(1)});
    rename(*stored.mSideSurfaces[0].mTotal, "Front");
    stored.mSideSurfaces[1].mFaces[0].mGroups.push_back(numericalEntry(mSpace, 2));

    const Room room = twice({wallAt(7), wallAt(1), wallAt(0)}, stored);
    // The surface at 7 comes first but matches no stored plane, so it gets neither edit. The inner
    // parentheses keep the commas of the braces from splitting the macro's arguments.
    EXPECT_THAT((std::array{areaOfWall(room, 0), areaOfWall(room, 1), areaOfWall(room, 2)}), ElementsAre(10, 8, 10));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(room.mSideSurfaces[i].mTotal->mName == "Front", i == 2);
}

TEST_F(CarriedEdits, NothingPassesToAFaceSomewhereElse)
{
    Room stored = calculated({southWith({numericalEntry(mSouth, 2)})});
    // Same object and same plane, but beside the stored face, which ends at x = 5. The refusal
    // must also leave the entry in the stored face.
    Face elsewhere = faceOf(piece(mSouth, {upright({6, 0}, {7, 2})}));
    EXPECT_FALSE(elsewhere.update(stored.mSideSurfaces[0].mFaces[0]));
    EXPECT_EQ(elsewhere.mGroups.size(), 1U);
    EXPECT_EQ(groupsOf(stored).size(), 2U);
}

} // namespace
