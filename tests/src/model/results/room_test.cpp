/*
 * Checks a whole room: how it is created from a space, validated, named, scaled and cut at a
 * reduced height. The Rooms tests use the hand-made walls of Results, and some open a drawing of
 * their own first. The HeightReduction tests run once for each placement of the drawing; they
 * write their measures in metres, convert them to drawing units on the way in and divide the areas
 * again before comparing.
 */
#include "family/spaces/space.hpp"
#include "frame/standard_manager.hpp"
#include "framework/drawing_utils.hpp"
#include "model/results/extended_data_space.hpp"
#include "model/styles/dictionaries.hpp"
#include "tests/src/model/results/results_fixture.hpp"

using testing::EndsWith;

namespace {

using Rooms = Results;

TEST_F(Rooms, CreationTakesTheTextsAndMaterialSettingsOfTheSpaceAndItsFirstZone)
{
    // Replaces the fixture's drawing, so objects are looked up by id() from here on. The space
    // lies in two zones, and the first one listed has to win.
    open(Plan().room().add(R"(
        {"id": "flat", "type": "zone", "number": "A", "name": "Flat", "spaces": ["room 101"]},
        {"id": "wing", "type": "zone", "number": "B", "name": "Wing", "spaces": ["room 101"]})"));
    VyrRbkExtendedDataSpace record;
    record.mMaterialType = eMaterialType::fromStyle;
    record.mSurfaceMaterialStyleId = VyrDictRbkSurfaceMaterialStyle(database()).getOrAddRecord("Bath");
    VyrDbRbkStandardManager::instance().setSpaceDataEx(*openForWrite<VyrDbSpace>(id("room 101")), record);

    Room room;
    ASSERT_EQ(Room::create(room, id("room 101")), ErrorStatus::ok);
    EXPECT_EQ(room.mRoomNumber, "101");
    EXPECT_EQ(room.mLocation.mZoneNumber, "A");
    EXPECT_EQ(room.mLocation.mZoneName, "Flat");
    EXPECT_THAT(room.mLocation.mDrawing, EndsWith(".json"));
    // The zone lies in the same drawing as the space, so both entries name the same one.
    EXPECT_EQ(room.mLocation.mZoneDrawing, room.mLocation.mDrawing);
    EXPECT_EQ(room.mMaterialType, eMaterialType::fromStyle);
    EXPECT_EQ(room.mSurfaceMaterialStyle.mName, "Bath");

    EXPECT_EQ(Room::create(room, id("south")), ErrorStatus::wrongClass);
    // The failed call also clears what the successful one had filled in, so no values of room 101
    // are left.
    EXPECT_EQ(room, Room());
}

TEST_F(Rooms, ValidationDropsWhatIsGone)
{
    Room room =
        calculated({southWith({window("left")}), surfaceOf({faceOf(piece(mColumn, {upright({0, 0}, {1, 1})}))})});
    erase("left");
    erase("column");
    // The room stays valid as long as its space exists. The column's surface goes entirely, while
    // the wall loses only the window's group and keeps its main one.
    ASSERT_TRUE(room.validate());
    ASSERT_EQ(room.mSideSurfaces.size(), 1U);
    EXPECT_EQ(room.mSideSurfaces[0].mFaces[0].mGroups.size(), 1U);

    // Tested on a copy while the space still exists, so that the missing selection alone makes it
    // invalid.
    Room unselected = room;
    unselected.mSelected = false;
    EXPECT_FALSE(unselected.validate());
    erase("room 101");
    EXPECT_FALSE(room.validate());
}

TEST_F(Rooms, OnlyPerimetersAndFurnitureKeepPickedSurfacesApart)
{
    Room room = calculated({southWith({})});
    const auto find = [&](eSurfaceType type, eCalculationType origin) {
        return room.getSurfaceDataFor(mSouth, type, origin, false, true);
    };
    // A side surface is found whatever its origin: the calculated wall is returned for a manual
    // request too.
    EXPECT_EQ(find(eSurfaceType::side, eCalculationType::manual), &room.mSideSurfaces[0]);
    EXPECT_FALSE(find(eSurfaceType::none, eCalculationType::manual));

    // Adds a computed perimeter first. The manual request must not return it but add a second
    // surface, and the same request again must find that second one, which leaves two in all.
    find(eSurfaceType::circumference, eCalculationType::computed);
    const Surface* picked = find(eSurfaceType::circumference, eCalculationType::manual);
    EXPECT_EQ(find(eSurfaceType::circumference, eCalculationType::manual), picked);
    EXPECT_EQ(room.mCircumferenceSurfaces.size(), 2U);
    EXPECT_EQ(picked->mTotal->mName, "Wall2: Outer");
}

TEST_F(Rooms, SurfacesAddedLaterContinueTheNumbering)
{
    Room room = calculated({southWith({}), southWith({})});
    rename(*room.mSideSurfaces[1].mTotal, "Mine");
    // The numbers are counted afresh. The wall with the user's own name takes none, so the added
    // wall becomes number 2 although it is the third surface.
    room.resetClassToIndexMap();
    EXPECT_EQ(
        room.getSurfaceDataFor(id("east"), eSurfaceType::side, eCalculationType::manual, false, true)->mTotal->mName,
        "Wall2: Outer");

    // Two equal perimeters: the first in the list is the room's own, and the numbering of the
    // inner ones starts after it at 1.
    room.mCircumferenceSurfaces.assign(2, surfaceOf(piece<Perimeter>(mSpace, {flat(5, 4)})));
    room.formatDescription();
    EXPECT_EQ(room.mCircumferenceSurfaces[0].mTotal->mName, "Room perimeter");
    EXPECT_EQ(room.mCircumferenceSurfaces[1].mTotal->mName, "Inner perimeter1");
}

TEST_F(Rooms, FurnitureOfAReferencedDrawingIsNamedWithoutThatDrawing)
{
    const char* chair = R"({"id": "chair", "type": "block", "style": "Chair", "at": [1, 1, 0]})";
    open(Plan()
             .add(chair)
             .add(R"({"id": "flat", "type": "reference", "path": "Furn.json", "at": [0, 0, 0]})")
             .file("Furn.json", Plan().add(chair)));
    // Both totals get the same style text. What decides is where the object lies: the prefix goes
    // for the chair inside the reference and stays for the one in the open drawing.
    for (const auto& [object, name] :
         {std::pair{"flat/chair", ": Chair: Folding"}, {"chair", ": Furn|Chair: Folding"}}) {
        Surface surface = surfaceOf(piece<Furniture>(id(object), {}));
        surface.mTotal->mStyleName = "Furn|Chair";
        surface.mTotal->mSurfaceTypeText = "Folding";
        ClassToIndexMap numbers;
        surface.formatDescription(numbers, false);
        EXPECT_THAT(surface.mTotal->mName, EndsWith(name));
    }
}

TEST_F(Rooms, ScalingScalesLengthsAreasAndFaces)
{
    Room room = calculated({southWith({window("left")})});
    room.mHeightReduction = 0.5;
    auto floor = piece<Floor>(mSouth, {flat(5, 4)});
    floor.mThresholdFaces = {flat(1, 0.25)};
    // piece() measured the floor before it had a threshold, so it is measured again.
    floor.calculateFromMembers();
    room.mFloorSurfaces = {surfaceOf({faceOf(floor)})};
    room.mCircumferenceSurfaces = {surfaceOf(piece<Perimeter>(mSpace, {flat(5, 4)}))};

    room.scaleBy(2);
    EXPECT_EQ(room.mHeightReduction, 1);
    // Areas grow by the square of the factor, (13.5 - 1) * 4, lengths by the factor itself: 2.7 *
    // 2 for the height and 2 * (5 + 4) * 2 for the perimeter.
    EXPECT_NEAR(areaOf(room.mSideSurfaces[0].mTotal), 50, kExact);
    EXPECT_NEAR(as(room.mSideSurfaces[0].mTotal).mHeight, 5.4, kExact);
    EXPECT_NEAR(as<Perimeter>(room.mCircumferenceSurfaces[0].mTotal).mLength, 36, kExact);

    const Floor& scaled = as<Floor>(room.mFloorSurfaces[0].mFaces[0].mGroups[0].mMembers[0]);
    // Measuring the scaled faces again must give the scaled numbers. This fails if scaling changes
    // only one of the two.
    Floor measuredAgain = scaled;
    measuredAgain.calculateFromMembers();
    EXPECT_EQ(scaled, measuredAgain);
    EXPECT_NEAR(scaled.mThresholdArea, 1, kExact);
}

/// A wall 5 by 2.7 with a window from 1 to 2, and one 4 by 2, in a room that is drawn anywhere.
class HeightReduction : public PlacedModuleTest {
protected:
    HeightReduction()
    {
        open(Plan().room().insert("window", "window", "south", 1.5, 1, 1, 1), GetParam());
        mSpace = id("room 101");
    }

    /// Along the foot of the wall, from its start.
    [[nodiscard]] VyrGeoFace3d lineAlong(double length) const
    {
        // Only the plane and the matrix of this face are used; the open path replaces its outline.
        VyrGeoFace3d made = face({0, 0}, {length, 1});
        VyrGeRing path;
        path.appendSegment(KxGeCurve2d{{0, 0}, {GetParam().length(length), 0}});
        made.mProfile = VyrGeProfile(path);
        return made;
    }

    [[nodiscard]] VyrGeoFace3d face(Point2 from, Point2 to) const
    {
        const double unit = GetParam().perMetre;
        VyrGeoFace3d made = upright({from.x * unit, from.y * unit}, {to.x * unit, to.y * unit});
        // Ties the face to the placement of the space, so that heights count from the room's base
        // wherever the room is drawn.
        made.mMatrix = CsDbUtils::getEcsMat(mSpace, true);
        return made;
    }

    /// The areas of both walls in square metres, with more groups on the first; the room as it is measured then.
    Room expectAreas(CsArray<Group> groups, double reduction, eHeightReductionType mode, double high, double low)
    {
        // The window comes last, so the groups a test passes in start at index 1. Its 1 square
        // metre is part of each expected sum.
        groups.push_back(deduction(id("window"), face({1, 1}, {2, 2})));
        Room room;
        room.mSpaceId = mSpace;
        room.mHeightReduction = GetParam().length(reduction);
        room.mHeightMode = mode;
        room.mSideSurfaces = {surfaceOf({faceOf(piece(id("south"), {face({0, 0}, {5, 2.7})}), groups)}),
                              surfaceOf({faceOf(piece(id("east"), {face({0, 0}, {4, 2})}))})};
        room.totalize(true);
        room.applyCalculation();
        // Sums once more, so that the areas read below are those of the pieces as
        // applyCalculation() leaves them.
        room.totalize(true);
        EXPECT_NEAR(areaOf(room.mSideSurfaces[0].mTotal) / GetParam().area(1), high, 1e-6);
        EXPECT_NEAR(areaOf(room.mSideSurfaces[1].mTotal) / GetParam().area(1), low, 1e-6);
        return room;
    }

    VyrDbObjectId mSpace;
};

TEST_P(HeightReduction, CountsFromEachWallsTopOrFromTheHighest)
{
    expectAreas({}, 0, eHeightReductionType::ownTop, 12.5, 8);
    // The first wall ends at 2.7 - 1.2 = 1.5, which leaves 5 * 1.5 less the lower half of the
    // window. From its own top the second wall keeps 4 * 0.8.
    expectAreas({}, 1.2, eHeightReductionType::ownTop, 7.5 - 0.5, 3.2);
    // Both walls are cut at 1.5, counted from the higher one, so the second keeps 4 * 1.5.
    expectAreas({}, 1.2, eHeightReductionType::commonTop, 7.5 - 0.5, 6);
}

TEST_P(HeightReduction, LeavesTypedAreasAlone)
{
    Group entry = numericalEntry(id("south"), GetParam().area(2));
    // The entry has a face that could be cut, and the other deduction would measure 1.5 by its
    // face. Still the typed 2 and 0.25 are deducted in full at either height.
    entry.mTotal->mTouchingFaces = {face({0, 0}, {5, 2.7})};
    Group overruled = deduction(id("window"), face({3, 1}, {4, 2.5}));
    as(overruled.mTotal).mArea = GetParam().area(0.25);
    overruled.mTotal->setIsModified(SubFace::eSubSurfaceValue);

    expectAreas({entry, overruled}, 0, eHeightReductionType::ownTop, 12.5 - 2.25, 8);
    expectAreas({entry, overruled}, 1.2, eHeightReductionType::ownTop, 7 - 2.25, 3.2);
}

TEST_P(HeightReduction, CutsAPickedFaceAtTheHeightAboveTheRoomsBase)
{
    // Its own coordinates begin half a metre above the room's.
    VyrGeoFace3d picked = face({0, -0.5}, {1, 1.5});
    picked.mMatrix = picked.mMatrix * Matrix3::translation({0, 0, GetParam().length(0.5)});
    Side member = piece(id("north"), {picked});
    member.mCalculationType = eCalculationType::manual;
    // expectAreas() sets the space on the room only, not on the pieces.
    member.mRoomId = mSpace;

    // In the room the face reaches from 0 to 2. Its own top gives a cut at 0.8, the highest wall
    // one at 1.5. Taken in its own coordinates, the cut would be half a metre off.
    expectAreas({groupOf(member)}, 1.2, eHeightReductionType::ownTop, 7 + 0.8, 3.2);
    expectAreas({groupOf(member)}, 1.2, eHeightReductionType::commonTop, 7 + 1.5, 6);
}

TEST_P(HeightReduction, CutsASpacesOwnOpeningWhereItCutsTheWall)
{
    // The wall is cut at 2.2, above the opening, so all 2 of it are deducted besides the window.
    // Counted from the opening's own top it would lose 0.5.
    expectAreas({deduction(mSpace, face({3, 0}, {4, 2}), eSubAreaNone)}, 0.5, eHeightReductionType::ownTop, 11 - 3, 6);
}

TEST_P(HeightReduction, CutsTheRevealsOfAPieceThatIsOnlyALine)
{
    // A line along the foot of the wall, which borders a reveal 0.1 deep at 1 and one at 2.6, above the cut.
    const double unit = GetParam().perMetre;
    Side line = piece(id("south"), {lineAlong(5)}, eOperator::subtract);
    for (const auto& [height, normal] : {std::pair{1.0, kZAxis}, {2.6, -kZAxis}}) {
        VyrGeoFace3d reveal = flat(unit * 1, unit * 0.1);
        reveal.mPlane = KxGePlane({0, 0, unit * height}, normal);
        line.mRevealFaces.push_back(reveal);
    }
    // Measures again, because the reveals were added after piece() had measured the line.
    line.calculateFromMembers();

    // The cut lies at 2.7 - 0.5 = 2.2, so the reveal at 2.6 goes and the one at 1 stays. The line
    // itself deducts nothing; the 1 is the window.
    Room room = expectAreas({loneTotal(line)}, 0.5, eHeightReductionType::ownTop, 11 - 1, 6);
    const Side& measured = as(room.mSideSurfaces[0].mFaces[0].mGroups[1].mTotal);
    EXPECT_NEAR(measured.mRevealsArea, GetParam().area(0.1), 1e-9 * GetParam().area(1));
    // The reveal is added to the wall's total although the piece has a minus sign.
    EXPECT_NEAR(as(room.mSideSurfaces[0].mTotal).mRevealsArea, GetParam().area(0.1), 1e-9 * GetParam().area(1));
    EXPECT_NEAR(measured.mUnreduced.mRevealsArea, GetParam().area(0.2), 1e-9 * GetParam().area(1));
    EXPECT_NEAR(measured.mLength, GetParam().length(5), 1e-9 * unit);
    EXPECT_EQ(measured.mArea, 0);
}

INSTANTIATE_TEST_SUITE_P(Placed, HeightReduction, testing::ValuesIn(kPlacements), testing::PrintToStringParamName());

} // namespace
