/*
 * Checks the single sub faces: how each kind is measured, cut, totalled, merged, updated from a
 * stored one and summed by material. The pieces carry the ids of real objects, because merging,
 * updating and validating look at the object as well as at the numbers. Most expected values
 * follow from small rectangles, so a piece of 1 by 2 has the area 2. Where a call has to refuse,
 * the tests also check that it leaves its operands as they were, or that a later call still
 * succeeds with them.
 */
#include "family/elements/inserts.hpp"
#include "framework/room_book_utils.hpp"
#include "tests/src/model/results/results_fixture.hpp"

#include <functional>

using testing::ElementsAre;
using testing::Key;
using testing::UnorderedElementsAre;

namespace {

class SubFaces : public Results {
protected:
    // A piece that already has its quantity id, as a calculation leaves it. With the default face
    // it measures 2.
    template <class Kind = Side>
    Kind numbered(std::string_view object, std::uint32_t number, const VyrGeoFace3d& face = upright({0, 0}, {1, 2}))
    {
        Kind made = piece<Kind>(id(object), {face});
        made.mQuantityIds = {number};
        return made;
    }

    // Furniture as merging leaves it, with ids in the order of the names. Needs at least one name.
    // The object is the last chair, so a test that finds an earlier one shows that the member list
    // is searched.
    Furniture chairs(std::initializer_list<const char*> names, QuantityIds ids = {})
    {
        Furniture made;
        for (const char* name : names)
            made.mMemberIds.push_back(id(name));
        made.mObjectId = made.mMemberIds.back();
        made.mCount = names.size();
        made.mQuantityIds = std::move(ids);
        return made;
    }
};

VyrGeoFace3d line(double length)
{
    VyrGeRing path;
    path.appendSegment(KxGeCurve2d{{0, 0}, {length, 0}});
    // The rectangle serves only to supply the upright plane.
    return {.mPlane = upright({}, {1, 1}).mPlane, .mProfile = VyrGeProfile(path)};
}

TEST_F(SubFaces, TheFactoryKnowsOnlySingleKinds)
{
    for (const eSurfaceType type : kSurfaceTypes) {
        const auto made = SubFace::create(type, eLevelType::faceTotal);
        EXPECT_EQ(made->mSurfaceType, type);
        EXPECT_EQ(made->mLevelType, eLevelType::faceTotal);
        const auto copy = made->clone();
        // typeid gives the class of the object itself only through a reference to a polymorphic
        // type; applied to the pointers it would compare the pointer types.
        const SubFace &original = *made, &cloned = *copy;
        EXPECT_EQ(typeid(cloned), typeid(original));
    }
    // A value that is no single kind gives an empty pointer.
    for (const int other : {0, 3, 32})
        EXPECT_FALSE(SubFace::create(static_cast<eSurfaceType>(other), eLevelType::member));
}

TEST_F(SubFaces, AWallPieceIsMeasuredPerPieceAndCutAtTheReducedHeight)
{
    // Two faces of 2 by 3 that stand for two merged pieces, so each number is a measure of one
    // piece: the area is 6, not 12, and the two reveals of 0.2 make 0.2.
    Side two = piece(mSouth, {upright({0, 0}, {2, 3}), upright({4, 0}, {6, 3})});
    two.mCount = 2;
    two.mRevealFaces = {flat(2, 0.1), flat(2, 0.1)};
    two.mRevealFaces[1].mPlane = KxGePlane({0, 0, 3}, -kZAxis);

    struct Case {
        double reduction, area, length, height, reveals;
    };
    // With 0.5 the cut lies at 2.5 and the reveal at 3 drops out, which leaves 0.2 / 2. With 1e-9
    // the cut is a hair below that reveal, which still has to count. With 4 the cut is below the
    // floor and nothing is left.
    for (const Case& c : {Case{0, 6, 2, 3, 0.2}, {1e-9, 6, 2, 3, 0.2}, {0.5, 5, 2, 2.5, 0.1}, {4, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.reduction);
        two.applyHeightReduction(3, c.reduction);
        EXPECT_NEAR(two.mArea, c.area, kExact);
        EXPECT_NEAR(two.mLength, c.length, kExact);
        EXPECT_NEAR(two.mHeight, c.height, kExact);
        EXPECT_NEAR(two.mRevealsArea, c.reveals, kExact);
        // The measures before the cut stay available however often the height changes.
        EXPECT_NEAR(two.mUnreduced.mArea, 6, kExact);
        EXPECT_NEAR(two.mUnreduced.mHeight, 3, kExact);
    }
}

TEST_F(SubFaces, TheLowerPartIsKeptWhicheverWayAFaceLooks)
{
    for (const Vector3 normal :
         {kXAxis, -kXAxis, kYAxis, Vector3{0, -1, 1}.normalized(), Vector3{0, 1, -1}.normalized()}) {
        VyrGeoFace3d face = upright({0, 0}, {1, 3});
        face.mPlane = KxGePlane(kOrigin, normal);
        Side wall = piece(mSouth, {face});
        wall.applyHeightReduction(3, 2);
        // The cut lies at 3 - 2 = 1. A face that leans by 45 degrees covers the square root of 2
        // along its slope up to that height, an upright one exactly 1.
        EXPECT_NEAR(wall.mArea, normal.z == 0 ? 1 : std::sqrt(2), kExact);
    }
}

TEST_F(SubFaces, AnOpenOutlineHasALengthButNoArea)
{
    Side wall = piece(mSouth, {line(3), line(1)});
    // The lines lie above this cut and still keep their full length, since only closed outlines
    // are cut.
    wall.applyHeightReduction(0, 0.5);
    EXPECT_EQ(wall.mArea, 0);
    EXPECT_NEAR(wall.mLength, 4, kExact);
    // One open outline is enough to leave the whole floor without an area, even beside a closed
    // one of 2 by 2.
    EXPECT_EQ(piece<Floor>(mSouth, {line(3), flat(2, 2)}).mArea, 0);
}

TEST_F(SubFaces, ACircleHasADiameterInPlaceOfItsExtents)
{
    auto round = piece<Ceiling>(mSouth, {flat(VyrGeRing::circle({1, 1}, 0.5))});
    EXPECT_NEAR(round.mArea, kPi / 4, kExact);
    EXPECT_NEAR(round.mDiameter, 1, kExact);
    EXPECT_EQ(round.mWidth, 0);

    // With true the circle is measured by its extents, and the diameter is cleared so that only
    // one of the two descriptions is set.
    round.calculateFromMembers(true);
    EXPECT_EQ(round.mDiameter, 0);
    EXPECT_NEAR(round.mWidth, 1, kExact);
    EXPECT_NEAR(round.mDepth, 1, kExact);
}

TEST_F(SubFaces, SignCountAndIgnoreDecideWhatEntersATotal)
{
    struct Case {
        eOperator sign;
        bool ignored;
        double factor, extraFactor; ///< reveals and thresholds are added whatever the sign
    };
    for (const Case& c : {Case{eOperator::add, false, 3, 3},
                          {eOperator::subtract, false, -3, 3},
                          {eOperator::none, false, 0, 3},
                          {eOperator::add, true, 0, 0}}) {
        const auto totalOf = [&]<class Kind>(Kind member) {
            member.mCount = 3;
            member.mSign = c.sign;
            member.mIgnore = c.ignored;
            // The total starts with the member's own values, so a totalize() that added to them
            // without clearing would give too much.
            Kind total = member;
            const Ceiling stranger = piece<Ceiling>(mSouth, {flat(9, 9)});
            // A piece of another kind must not enter the sum. For ceilings the stranger would be
            // of the same kind, so it is left out.
            total.totalize(std::is_same_v<Kind, Ceiling> ? ConstSubFaceList{&member}
                                                         : ConstSubFaceList{&member, &stranger});
            return total;
        };
        Side side = piece(mSouth, {upright({0, 0}, {1, 2})});
        side.mRevealsArea = 0.5;
        auto floor = piece<Floor>(mSouth, {flat(1, 2)});
        floor.mThresholdArea = 0.5;

        EXPECT_EQ(totalOf(side).mArea, 2 * c.factor);
        EXPECT_EQ(totalOf(side).mRevealsArea, 0.5 * c.extraFactor);
        EXPECT_EQ(totalOf(floor).mArea, 2 * c.factor);
        EXPECT_EQ(totalOf(floor).mThresholdArea, 0.5 * c.extraFactor);
        EXPECT_EQ(totalOf(piece<Ceiling>(mSouth, {flat(1, 2)})).mArea, 2 * c.factor);
        // Furniture counts its pieces whatever the sign, but not when ignored.
        EXPECT_EQ(totalOf(Furniture()).mCount, c.extraFactor);
    }
}

TEST_F(SubFaces, EqualPiecesMergeAndKeepTheirObjectsAndIds)
{
    Side first = numbered("left", 7);
    // The heights differ by 5e-7, which still counts as equal; the next test shows that 2e-6 does
    // not. The merged piece keeps the first one's area of 2 and does not add them up.
    ASSERT_TRUE(first.group(numbered("right", 9, upright({3, 0}, {4, 2 + 5e-7}))));
    EXPECT_EQ(first.mCount, 2U);
    EXPECT_THAT(first.mMemberIds, ElementsAre(id("left"), id("right")));
    EXPECT_THAT(first.mQuantityIds, ElementsAre(7, 9));
    EXPECT_EQ(first.mTouchingFaces.size(), 2U);
    EXPECT_EQ(first.mArea, 2);
}

TEST_F(SubFaces, AnyDifferenceKeepsPiecesApart)
{
    // Each entry changes one thing in a piece that otherwise equals the first. The two are
    // windows, so the wall's id gives another class of object.
    const std::pair<const char*, std::function<void(Side&)>> differences[]{
        {"area", [](Side& s) { s.mArea += 2e-6; }},
        {"height", [](Side& s) { s.mHeight += 2e-6; }},
        {"reveals", [](Side& s) { s.mRevealsArea = 1; }},
        {"direction", [](Side& s) { s.mRoomDirection = "4"; }},
        {"sign", [](Side& s) { s.mSign = eOperator::subtract; }},
        {"style", [](Side& s) { s.mStyleName = "Other"; }},
        {"part", [](Side& s) { s.mSubAreaType = eSubAreaHole; }},
        {"class", [&](Side& s) { s.mObjectId = mSouth; }},
        {"materials", [&](Side& s) { s.mMaterialIds = {material("Tiles")}; }},
        {"already merged", [](Side& s) { s.mQuantityIds.push_back(3); }},
        {"ignored", [](Side& s) { ignore(s); }},
        {"the user's names", [](Side& s) { rename(s, "Other"); }},
    };
    for (const auto& [name, change] : differences) {
        Side first = numbered("left", 1);
        // The first piece has a name of its own, so that the last entry brings two different names
        // of the user together.
        rename(first, "Mine");
        const Side before = first;
        Side second = numbered("right", 2);
        change(second);
        EXPECT_FALSE(first.group(second)) << name;
        // A refused merge must leave no trace, such as a raised count or an added id.
        EXPECT_EQ(first, before) << name;
    }

    auto floor = numbered<Floor>("floor", 1);
    auto withThreshold = floor;
    withThreshold.mThresholdArea = 0.2;
    EXPECT_FALSE(floor.group(withThreshold));

    Furniture chair = chairs({"chair 1"}, {1});
    Furniture noted = chairs({"chair 2"}, {2});
    noted.mNotes = "red";
    EXPECT_FALSE(chair.group(noted));
    // The refusal before did not spoil the chair for one that does match.
    EXPECT_TRUE(chair.group(chairs({"chair 3"}, {3})));
}

TEST_F(SubFaces, AMergedPerimeterCountsItsSummedLengthOnce)
{
    auto run = numbered<Perimeter>("south", 1, flat(1, 1.5));
    // The runs are compared by length: 2 * (1 + 1.5) = 5 against 6. The next two have other sides
    // but the same 5, so they join.
    EXPECT_FALSE(run.group(numbered<Perimeter>("east", 2, flat(1, 2))));
    ASSERT_TRUE(run.group(numbered<Perimeter>("east", 2, flat(1.5, 1))));
    ASSERT_TRUE(run.group(numbered<Perimeter>("west", 3, flat(1.5, 1))));

    Perimeter total;
    total.totalize({&run});
    // The merged piece already holds 3 * 5. Multiplied by its count again it would give 45.
    EXPECT_NEAR(total.mLength, 15, kExact);
}

TEST_F(SubFaces, OnlyEditedValuesAreCarriedOverAndOnlyOnce)
{
    // All values differ from a fresh piece, but none is marked as modified yet. The loop marks one
    // at a time, so any other value that comes along is noticed.
    Side edited = numbered("south", 7);
    edited.mName = "Mine";
    edited.mArea = 42;
    edited.mMaterialIds = {material("Tiles")};
    edited.mSign = eOperator::subtract;
    edited.mIgnore = true;

    for (const auto bit : {SubFace::eSubSurfaceName, SubFace::eSubSurfaceValue, SubFace::eSubSurfaceMaterials,
                           SubFace::eSubSurfaceSign, SubFace::eSubSurfaceIgnore}) {
        Side stored = edited;
        stored.mModifications = bit;
        Side fresh = piece(mSouth, {upright({0, 0}, {1, 2})});
        Side twin = fresh;
        // A piece of another object takes nothing and does not use the stored edits up, as the
        // next call shows.
        EXPECT_FALSE(piece(mColumn, {}).update(stored));

        ASSERT_TRUE(fresh.update(stored));
        EXPECT_EQ(fresh.mModifications, bit);
        EXPECT_THAT(fresh.mQuantityIds, ElementsAre(7));
        EXPECT_EQ(fresh.mName == "Mine", bit == SubFace::eSubSurfaceName);
        EXPECT_EQ(fresh.mArea == 42, bit == SubFace::eSubSurfaceValue);
        EXPECT_EQ(fresh.mMaterialIds.size() == 1, bit == SubFace::eSubSurfaceMaterials);
        EXPECT_EQ(fresh.mSign == eOperator::subtract, bit == SubFace::eSubSurfaceSign);
        EXPECT_EQ(fresh.mIgnore, bit == SubFace::eSubSurfaceIgnore);

        // The stored piece has been used by now, so an equal twin gets nothing, and the updated
        // piece accepts no second one.
        EXPECT_FALSE(twin.update(stored));
        EXPECT_FALSE(fresh.update(edited));
    }
}

TEST_F(SubFaces, TheOuterPerimeterTakesItsEditsAndKeepsTheRoomsId)
{
    Surface stored = surfaceOf(numbered<Perimeter>("room 101", 4, flat(5, 4)));
    rename(*stored.mTotal, "Skirting");

    Surface elsewhere = surfaceOf(piece<Perimeter>(mSpace, {flat(VyrGeRing::rectangle({{8, 8}, {9, 9}}))}));
    // Same room, but the outline lies elsewhere, so the name is not passed on. It also stays
    // available for the perimeter that does match.
    elsewhere.update(stored);
    EXPECT_EQ(elsewhere.mTotal->mName, "");

    // This perimeter has its id before the update and keeps it, unlike the pieces above, which
    // take the stored 7.
    Surface outer = surfaceOf(numbered<Perimeter>("room 101", 11, flat(5, 4)));
    outer.update(stored);
    EXPECT_EQ(outer.mTotal->mName, "Skirting");
    EXPECT_THAT(outer.mTotal->mQuantityIds, ElementsAre(11));
}

TEST_F(SubFaces, FurnitureKeepsEachMembersIdWhenOthersJoin)
{
    Furniture stored = chairs({"chair 2"}, {8});
    ignore(stored);
    // None of these chairs is the stored one, so there is nothing to take over.
    EXPECT_FALSE(chairs({"chair 1", "chair 3"}).update(stored));

    Furniture grown = chairs({"chair 1", "chair 2", "chair 3"});
    ASSERT_TRUE(grown.update(stored));
    EXPECT_TRUE(grown.mIgnore);
    // The ids run parallel to the members. The stored 8 stays with its own chair in the middle,
    // and 0 holds the place of a chair without an id.
    EXPECT_THAT(grown.mQuantityIds, ElementsAre(0, 8, 0));
}

TEST_F(SubFaces, FurnitureOutlivesAllButItsLastObject)
{
    Surface group = surfaceOf(chairs({"chair 1", "chair 2", "chair 3"}, {1, 2, 3}));
    // The surface now names the first chair and its total the last. Both are erased, so each has
    // to move on to the one that is left.
    group.mObjectId = id("chair 1");
    erase("chair 1");
    erase("chair 3");

    ASSERT_TRUE(group.validate());
    EXPECT_EQ(group.mObjectId, id("chair 2"));
    EXPECT_EQ(group.mTotal->mObjectId, id("chair 2"));
    // Erased members leave an empty id in their place, which keeps the list in step with the
    // quantity ids.
    EXPECT_THAT(group.mTotal->mMemberIds, ElementsAre(VyrDbObjectId(), id("chair 2"), VyrDbObjectId()));

    erase("chair 2");
    EXPECT_FALSE(group.validate());
}

TEST_F(SubFaces, EachMaterialGetsTheFullArea)
{
    Side wall = piece(mSouth, {upright({0, 0}, {5, 2})});
    wall.mMaterialIds = {material("Plaster"), material("Paint")};
    Group opening = window("left");
    opening.mTotal->mMaterialIds = {material("Paint")};
    // Its material occurs nowhere else, so an entry for it would show that the ignored piece was
    // counted.
    Side ignored = wall;
    ignored.mMaterialIds = {material("Tiles")};
    ignore(ignored);

    TotalsPerMaterial totals;
    for (const Side& one : {wall, as(opening.mTotal), ignored, piece(mColumn, {upright({0, 0}, {1, 2})})})
        one.getTotalPerMaterial(eFinishSymbolType::side, totals);

    const auto windows = VyrDbRbkUtils::objectToStyleName(VyrDbWindow::openingMaterialId(database()));
    std::map<CString, double> areas;
    for (const auto& [name, total] : totals)
        areas[name] = dynamic_cast<Side&>(*total).mArea;
    // The wall's 10 count in full for both its materials, and the window takes 1 off the paint
    // only. The window's area also appears under the material for openings, this time added. A
    // piece without materials is listed under two dashes.
    EXPECT_EQ(areas, (std::map<CString, double>{{"Plaster", 10}, {"Paint", 9}, {windows, 1}, {"--", 2}}));
    // The entry names its own material alone, though the wall brought two.
    EXPECT_THAT(totals["Paint"]->mMaterialIds, ElementsAre(material("Paint")));
    EXPECT_TRUE(totals["--"]->mMaterialIds.empty());
}

TEST_F(SubFaces, ThresholdTotalsLeaveOutFloorsWithoutAny)
{
    // The limit lies between these two values: a smaller threshold area makes no entry at all, not
    // one of zero.
    for (const auto& [threshold, entries] : {std::pair{5e-9, 0U}, {2e-8, 1U}}) {
        auto floor = piece<Floor>(mSouth, {flat(1, 1)});
        floor.mThresholdArea = threshold;
        TotalsPerMaterial totals;
        floor.getTotalPerMaterial(eFinishSymbolType::threshold, totals);
        EXPECT_EQ(totals.size(), entries);
    }
}

TEST_F(SubFaces, FurnitureIsTotalledByStyleAndType)
{
    Furniture folding = chairs({"chair 3"});
    folding.mTypeName = "Folding";
    TotalsPerMaterial totals;
    for (const Furniture& some : {chairs({"chair 1", "chair 2"}), chairs({"chair 3"}), folding})
        some.getTotalPerMaterial(eFinishSymbolType::furnishing, totals);

    // The type name splits chairs of the same style into entries of their own. The first entry
    // adds up the counts of two calls, 2 + 1.
    ASSERT_THAT(totals, UnorderedElementsAre(Key("Chair"), Key("Chair: Folding")));
    EXPECT_EQ(totals["Chair"]->mCount, 3U);
}

} // namespace
