/*
 * Checks how a wall surface takes in deductions, hidden pieces and additions, and what its totals,
 * names and numbers come to. Several cases pass a wall through calculated(), which gives a room
 * with its own copy, and read the results from that room. A surface holds faces, a face holds
 * groups and a group holds members. The main piece of a face is its group 0, so what is added
 * later starts at index 1.
 */
#include "model/results/containers.hpp"
#include "tests/src/model/results/results_fixture.hpp"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Surfaces : public Results {
protected:
    /// The south wall, in two faces on either side of x = 2.
    [[nodiscard]] Surface halves() const
    {
        // The faces measure 2 by 2 and 3 by 2, so they have areas 4 and 6 and the wall comes to
        // 10.
        return surfaceOf(
            {faceOf(piece(mSouth, {upright({0, 0}, {2, 2})})), faceOf(piece(mSouth, {upright({2, 0}, {5, 2})}))});
    }

    // Area 0.5 * 2 = 1, subtracted and marked as hidden. A y of 0 puts the piece in the plane of
    // the wall, and a y of 1 takes it out.
    [[nodiscard]] Side hiddenByColumn(double y = 0) const
    {
        Side hidden = piece(mColumn, {upright({3, 0}, {3.5, 2}, y)}, eOperator::subtract);
        hidden.mCalculationType = eCalculationType::hidden;
        return hidden;
    }

    // Has the outline of hiddenByColumn() but lies off the wall's plane, so its position alone
    // finds no face. The wall must already hold a hidden piece or a deduction of the same column.
    [[nodiscard]] Group columnFront() const { return groupOf(piece(mColumn, {upright({3, 0}, {3.5, 2}, 0.3)})); }
};

TEST_F(Surfaces, ADeductionJoinsTheFaceThatItLiesIn)
{
    Surface wall = halves();
    EXPECT_EQ(wall.addSubtractiveSubFaceGroupToSurface(window("right")), &wall.mFaces[1]);
    EXPECT_EQ(wall.addSubtractiveSubFaceGroupToSurface(loneTotal(Side())), &wall.mFaces[0]);

    Group aroundACorner = window("right");
    // One touching face at y = 1 is enough to refuse the whole group.
    aroundACorner.mTotal->mTouchingFaces.push_back(upright({3, 0}, {4, 1}, 1));
    EXPECT_FALSE(wall.addSubtractiveSubFaceGroupToSurface(aroundACorner));
    EXPECT_FALSE(wall.addSubtractiveSubFaceGroupToSurface({}));
    EXPECT_EQ(wall.mFaces[1].mGroups.size(), 2U);
}

TEST_F(Surfaces, AnAdditionJoinsTheFaceThatItsObjectHidesOrIsDeductedFrom)
{
    Surface wall = halves();
    EXPECT_FALSE(wall.addPositiveSubFaceGroupToSurfaceWithHidden(wall.mFaces[0].mGroups[0]));
    EXPECT_FALSE(wall.addPositiveSubFaceGroupToSurfaceWithHidden(columnFront()));
    EXPECT_FALSE(wall.addHiddenSubFaceToSurface(hiddenByColumn(1)));

    EXPECT_EQ(wall.addHiddenSubFaceToSurface(hiddenByColumn()), &wall.mFaces[1]);
    EXPECT_EQ(wall.addPositiveSubFaceGroupToSurfaceWithHidden(columnFront()), &wall.mFaces[1]);
    // The hidden piece is subtracted too, but it does not count as a deduction here.
    EXPECT_FALSE(wall.addPositiveSubFaceGroupToSurfaceWithNegative(columnFront()));

    wall.addSubtractiveSubFaceGroupToSurface(deduction(mColumn, upright({0, 0}, {1, 1})));
    EXPECT_EQ(wall.addPositiveSubFaceGroupToSurfaceWithNegative(columnFront()), &wall.mFaces[0]);
    // Face 0 gives 4 - 1 + 1 and face 1 gives 6 - 1 + 1: each column front makes up for what was
    // taken away, and the wall stays at 10.
    wall.totalize(true);
    EXPECT_NEAR(areaOf(wall.mTotal), 10, kExact);
}

TEST_F(Surfaces, TotalsCarryTheIdsOfTheMainPiecesAndHandTheirMaterialsDown)
{
    Surface wall = halves();
    wall.mFaces[0].getMainSubFace()->mMaterialIds = {material("Paint")};
    wall.mFaces[0].mGroups.appendAll({window("left"), columnFront()});
    SubFace& clad = *wall.mFaces[0].mGroups[2].mMembers[0];
    clad.mMaterialIds = {material("Tiles")};
    // Marks the tiles as set on this piece, so the paint handed down becomes its second material
    // instead of replacing them. It has to happen before calculated(), which copies the wall.
    clad.setIsModified(SubFace::eSubSurfaceMaterials);

    Room room = calculated({wall});
    Surface& totalled = room.mSideSurfaces[0];
    CsArray<Group>& groups = totalled.mFaces[0].mGroups;
    // Numbering finishes one face before the next: the main piece gets 1, window and column 2 and
    // 3, and the second main piece 4.
    EXPECT_THAT(totalled.mTotal->mQuantityIds, ElementsAre(1, 4));
    EXPECT_THAT(totalled.mTotal->mMaterialIds, ElementsAre(material("Paint")));
    EXPECT_THAT(totalled.mTotal->mTouchingFaces, IsEmpty());
    EXPECT_THAT(groups[1].mTotal->mMaterialIds, ElementsAre(material("Paint")));
    EXPECT_THAT(groups[2].mMembers[0]->mMaterialIds, ElementsAre(material("Tiles")));
    EXPECT_THAT(groups[2].mMembers[0]->mSecondMaterialIds, ElementsAre(material("Paint")));
}

TEST_F(Surfaces, TheFirstGroupAndTheFirstMemberNeverMerge)
{
    const Side side = piece(mSouth, {upright({0, 0}, {1, 1})});
    // The face's own piece comes before the listed groups, which makes 1 + 1 + 4 + 1 = 7 equal
    // pieces of area 1.
    Room room = calculated({surfaceOf({faceOf(side, {groupOf(side), groupOf(side, side, side, side), groupOf(side),
                                                     numericalEntry(mSouth, 1), numericalEntry(mSouth, 1)})})});
    for (Group& group : room.mSideSurfaces[0].mFaces[0].mGroups)
        group.group();

    CsArray<std::uint32_t> counts;
    for (const Group& group : room.mSideSurfaces[0].mFaces[0].mGroups)
        for (const auto& member : group.mMembers)
            counts.push_back(member->mCount);
    // The main group keeps its 1 and the two single groups merge to 2. In the group of four the
    // first member stays apart and the other three become 3. The numerical entries bring no
    // members, but each takes 1 off the area below.
    EXPECT_THAT(counts, ElementsAre(1, 2, 1, 3));
    room.totalize(true);
    EXPECT_NEAR(areaOf(room.mSideSurfaces[0].mTotal), 7 - 2, kExact);
}

TEST_F(Surfaces, AnIgnoredTotalSilencesAllBelowIt)
{
    const Room room = calculated({halves()});
    const auto remaining = [&](auto pick) {
        // Each case ignores a total in its own copy, so the cases do not add up.
        Room copy = room;
        ignore(*pick(copy.mSideSurfaces[0]));
        copy.totalize(true);
        TotalsPerMaterial totals;
        copy.getTotalPerMaterial(eFinishSymbolType::side, totals);
        const double area = areaOf(copy.getTotal(eSurfaceType::side));
        EXPECT_EQ(totals.empty() ? 0 : dynamic_cast<Side&>(*totals["--"]).mArea, area);
        return area;
    };
    EXPECT_EQ(remaining([](Surface& s) { return s.mTotal.get(); }), 0);
    EXPECT_EQ(remaining([](Surface& s) { return s.mFaces[0].mTotal.get(); }), 6);
    EXPECT_EQ(remaining([](Surface& s) { return s.mFaces[1].mGroups[0].mTotal.get(); }), 4);
}

TEST_F(Surfaces, APickedObjectGetsAGroupApartFromItsDeduction)
{
    Room room = calculated({southWith({window("left")})});
    Face& face = room.mSideSurfaces[0].mFaces[0];
    const auto groupFor = [&](Face& in) {
        return in.getSubFaceGroupDataFor(id("left"), eCalculationType::manual, false);
    };

    const Group* picked = groupFor(face);
    // Index 0 is the main piece and 1 the window's deduction, so the manual group is appended at 2
    // instead of reusing the deduction.
    ASSERT_EQ(picked, &face.mGroups[2]);
    EXPECT_EQ(picked->mTotal->mSign, eOperator::add);
    EXPECT_EQ(picked->mTotal->mRoomId, mSpace);
    EXPECT_EQ(picked->mTotal->mName, "Window2: Window");
    EXPECT_EQ(groupFor(face), picked);

    Face untotalled = faceOf(Side());
    EXPECT_FALSE(groupFor(untotalled));
    EXPECT_EQ(untotalled.mGroups.size(), 1U);
}

TEST_F(Surfaces, PiecesAreNamedAndNumberedByTheirClass)
{
    Surface wall = southWith({window("left"), deduction(mSouth, upright({4, 0}, {4.5, 1}), eSubAreaHole), columnFront(),
                              deduction(mSouth, upright({2, 0}, {2.1, 1}), eSubAreaModifierSelf),
                              deduction(mSouth, upright({2.2, 0}, {2.3, 1}), eSubAreaMerged), window("right")});
    wall.addHiddenSubFaceToSurface(hiddenByColumn());
    wall.getMainSubFace()->mStyleName = "Outer";
    rename(*wall.mFaces[0].mGroups[3].mMembers[0], "Mine");
    wall.mFaces[0].mGroups[3].totalize(false);
    rename(*wall.mFaces[0].mGroups[3].mTotal, "Pillar");
    as(wall.mFaces[0].mGroups[6].mTotal).mRoomDirection = "2";

    Room room = calculated({wall});
    CStringArray names;
    for (const SubFace* subFace : allSubFacesOf(room))
        names.push_back(subFace->mName);
    // Names given by hand survive the calculation. The hole, the body modifier and the adjoining
    // part draw 1, 2 and 3 from one running number, which the window before them does not advance.
    EXPECT_THAT(names, ElementsAre("Wall surface", "Pillar", "Base surface", "Window1", "Hole1", "Mine", "Pillar",
                                   "Body modifier2", "Adjoining part3", "Window2", "Face1", "Wall1: Outer"));
}

} // namespace
