/*
 * Pins down the order and width of the values each result record writes to a stream, and checks
 * that reading them restores the record. Expected streams are written by hand with the same filer
 * class, then compared with what the record writes and fed back to the reader. Later tests cover a
 * style in another drawing, contents that cannot be written, and streams cut short or at odds with
 * themselves, which must give an error status.
 */
#include "host/database/dwg_filer.hpp"
#include "host/database/opened.hpp"
#include "model/results/containers.hpp"
#include "tests/src/model/results/results_fixture.hpp"

using testing::ElementsAre;

namespace {

/// Writes what a record is expected to hold, value by value.
struct Expected : KxDbDwgFiler {
    Expected() { startTrace(); }

    void words(std::initializer_list<std::uint16_t> values)
    {
        for (const std::uint16_t value : values)
            writeUInt16(value);
    }

    void id(const VyrDbObjectId& object) { object.dwgOut(*this); }

    /// What all kinds begin with, for a sub-face that is as it was made.
    void blankHead()
    {
        id({});
        // The 1 and 0 are the calculation type and the sub-area type, then come modifications,
        // count and name. The five zeros stand for empty members, materials, touching faces and
        // quantity ids, and for the sign.
        words({1, 0});
        write(std::int64_t{0}, std::uint32_t{1}, "");
        words({0, 0, 0, 0, 0});
        write(false, std::uint16_t{0});
    }
};

template <class Record>
void expectFiledAs(const Record& record, const Expected& expected, const KxDbObject* owner = nullptr)
{
    KxDbDwgFiler filer;
    filer.startTrace();
    EXPECT_EQ(record.dwgOutFields(filer, owner), ErrorStatus::ok);
    EXPECT_EQ(filer.trace(), expected.trace());
    EXPECT_TRUE(filer.stream() == expected.stream());
}

// Reads over the record passed in, so a filled one shows whether old contents are replaced.
// Nothing may be left unread, or reader and writer disagree on the layout.
template <class Record>
Record readFrom(const KxDbDwgFiler& written, Record record = {})
{
    KxDbDwgFiler filer(written.stream());
    EXPECT_EQ(record.dwgInFields(filer, nullptr), ErrorStatus::ok);
    EXPECT_EQ(filer.remaining(), 0U);
    return record;
}

template <class Kind>
void expectFiledAndReadAs(const Kind& subFace, const Expected& expected)
{
    expectFiledAs(subFace, expected);
    EXPECT_EQ(readFrom<Kind>(expected), subFace);
}

class ResultFiling : public Results {
protected:
    Room filledRoom()
    {
        Room room = calculated({southWith({window("left"), window("right"), numericalEntry(mSouth, 2)})});
        room.mFloorSurfaces = {surfaceOf({faceOf(piece<Floor>(id("floor"), {flat(5, 4)}))})};
        room.mCircumferenceSurfaces = {surfaceOf(piece<Perimeter>(mSpace, {flat(5, 4)}))};
        room.mFurnishingSurfaces = {surfaceOf(piece<Furniture>(id("chair 1"), {}))};
        room.totalize(true);
        return room;
    }
};

TEST_F(ResultFiling, TheHeadOfASubFace)
{
    SubFace subFace;
    subFace.mObjectId = mSouth;
    subFace.mCalculationType = eCalculationType::manual;
    subFace.mSubAreaType = eSubAreaMerged;
    subFace.mCount = 2;
    subFace.mName = "Niche";
    subFace.mMemberIds = {mSouth, mColumn};
    subFace.mMaterialIds = {material("Paint")};
    subFace.mSecondMaterialIds = {material("Tiles")};
    subFace.mTouchingFaces = {flat(1, 2)};
    // 70'000 is above 65'535, so the id comes back right only if it is filed in 32 bits.
    subFace.mQuantityIds = {70'000, 8};
    subFace.mSign = eOperator::add;
    subFace.mIgnore = true;

    for (const bool materialsEdited : {true, false}) {
        // The two values differ in the bit 4, which decides whether the second materials are
        // filed. Without it they are left out, and reading over a copy of the sub-face does not
        // keep the old ones.
        subFace.mModifications = materialsEdited ? 0x15 : 0x11;
        Expected expected;
        expected.id(mSouth);
        expected.words({3, 5});
        expected.write(std::int64_t{materialsEdited ? 0x15 : 0x11}, std::uint32_t{2}, "Niche", std::uint16_t{2});
        expected.id(mSouth);
        expected.id(mColumn);
        expected.words({1});
        expected.id(material("Paint"));
        if (materialsEdited) {
            expected.words({1});
            expected.id(material("Tiles"));
        }
        expected.words({1});
        flat(1, 2).dwgOutFields(expected);
        expected.write(std::uint16_t{2}, std::uint32_t{70'000}, std::uint32_t{8}, std::uint16_t{2}, true);
        expected.words({0});

        expectFiledAs(subFace, expected);
        EXPECT_EQ(readFrom(expected, subFace) == subFace, materialsEdited);
    }
}

TEST_F(ResultFiling, TheValuesOfEachKind)
{
    const auto withTail = [](const auto&... values) {
        Expected expected;
        expected.blankHead();
        expected.write(values...);
        return expected;
    };
    const auto withFace = [](Expected expected) {
        expected.words({1});
        flat(1, 2).dwgOutFields(expected);
        return expected;
    };

    Side side;
    std::tie(side.mArea, side.mLength, side.mHeight, side.mDepth, side.mRevealsArea, side.mDiameter) =
        std::tuple(1, 2, 3, 4, 5, 6);
    side.mRoomDirection = "12";
    side.mRevealFaces = {flat(1, 2)};
    expectFiledAndReadAs(side, withFace(withTail(1., 2., 3., 4., 5., 6., "12")));

    Floor floor;
    std::tie(floor.mArea, floor.mWidth, floor.mDepth, floor.mDiameter, floor.mThresholdArea) =
        std::tuple(1, 2, 3, 4, 5);
    floor.mThresholdFaces = {flat(1, 2)};
    expectFiledAndReadAs(floor, withFace(withTail(1., 2., 3., 4., 5.)));

    Ceiling ceiling;
    std::tie(ceiling.mArea, ceiling.mWidth, ceiling.mDepth, ceiling.mDiameter) = std::tuple(1, 2, 3, 4);
    expectFiledAndReadAs(ceiling, withTail(1., 2., 3., 4.));

    Perimeter perimeter;
    perimeter.mLength = 18;
    expectFiledAndReadAs(perimeter, withTail(18.));

    Furniture furniture;
    furniture.mStyleId = mSouth;
    std::tie(furniture.mTypeName, furniture.mStyleDescription, furniture.mNotes) = std::tuple("Box", "Oak", "red");
    expectFiledAndReadAs(furniture, withTail(mSouth.hostId(), "Box", "Oak", "red"));
}

TEST_F(ResultFiling, TheRecordsOfARoomAndAllInIt)
{
    Room room;
    room.mSpaceId = mSpace;
    std::tie(room.mRoomNumber, room.mRoomName, room.mDescription) = std::tuple("--", "Hall", "Cold");
    room.mLocation = {"Ground", "house", "A", "Flat"};
    room.mSelected = false;
    room.mHeightReduction = 0.5;
    room.mHeightMode = eHeightReductionType::commonTop;
    room.mMaterialType = eMaterialType::fromStyle;
    room.mRoomQuantityId = 9;
    room.mCeilingSurfaces = {surfaceOf({faceOf(Ceiling())})};
    Surface& surface = room.mCeilingSurfaces[0];
    surface.mObjectId = mColumn;
    surface.mCalculationType = eCalculationType::manual;
    surface.mFaces[0].mCalculationType = eCalculationType::hidden;
    surface.mFaces[0].mGroups[0].mCalculationType = eCalculationType::numerical;
    // Totals are taken before the areas are numbered, as totalling afterwards would work them out
    // anew. The numbering runs in filing order: the member is 1, the totals of group, face and
    // surface are 2 to 4.
    room.totalize(false);
    double area = 0;
    for (SubFace* subFace : allSubFacesOf(room))
        dynamic_cast<Ceiling&>(*subFace).mArea = ++area;

    Expected expected;
    expected.id(mSpace);
    // The number "--" is filed as an empty text and turns into "--" again on reading.
    expected.write("", "Hall", "Cold", "Ground", "house", "A", "Flat", false, 0.5);
    expected.words({2, 1});
    room.mSurfaceMaterialStyle.dwgOutFields(expected, nullptr);
    expected.writeUInt32(9);
    // Counts of side, floor and ceiling surfaces; the two zeros at the end are those for
    // circumference and furnishing.
    expected.words({0, 0, 1});
    expected.id(mColumn);
    // After the leading 4 a calculation type and a count alternate: manual with one face, hidden
    // with one group, numerical with one member.
    expected.words({4, 3, 1, 2, 1, 4, 1});
    for (const double memberOrTotal : {1., 2., 3., 4.}) {
        expected.blankHead();
        expected.write(memberOrTotal, 0., 0., 0.);
    }
    expected.words({0, 0});
    expectFiledAs(room, expected);

    // The target starts with walls, a floor and furniture, all of which must be gone. It is filed
    // again rather than compared, as a room with members equals only itself.
    Room read = readFrom(expected, filledRoom());
    expectFiledAs(read, expected);
    EXPECT_EQ(read.mRoomNumber, "--");
    CsArray<int> levels;
    // Neither the level nor the room id is in the stream, so reading has to fill them in.
    for (const SubFace* subFace : allSubFacesOf(read)) {
        levels.push_back(static_cast<int>(subFace->mLevelType));
        EXPECT_EQ(subFace->mRoomId, mSpace);
    }
    EXPECT_THAT(levels, ElementsAre(5, 4, 3, 2));
}

TEST_F(ResultFiling, TheStyleOfFurnitureInAnotherDrawingIsLookedUpAgain)
{
    auto chair = piece<Furniture>(id("chair 1"), {});
    Furniture total;
    chair.calculate(total);
    ASSERT_FALSE(chair.mStyleId.isNull());

    const TestDrawing other(Plan().room());
    KxDbDwgFiler filer;
    // The owner lies in another drawing, so the id of the chair's style must stay out of the
    // stream; reading has to find it from what else was filed.
    chair.dwgOutFields(filer, openForRead(other["south"]).get());
    EXPECT_FALSE(filer.stream().ids.contains(chair.mStyleId));
    EXPECT_EQ(readFrom<Furniture>(filer).mStyleId, chair.mStyleId);
}

TEST_F(ResultFiling, WhatCannotBeStoredFailsTheWrite)
{
    const auto statusAfter = [&](auto damage) {
        Room room = filledRoom();
        damage(room.mSideSurfaces[0]);
        KxDbDwgFiler filer;
        return room.dwgOutFields(filer, nullptr);
    };
    EXPECT_EQ(statusAfter([](Surface& s) { s.mTotal = nullptr; }), ErrorStatus::missingInput);
    EXPECT_EQ(statusAfter([](Surface& s) { s.mFaces[0].mTotal = nullptr; }), ErrorStatus::missingInput);
    EXPECT_EQ(statusAfter([](Surface& s) { s.mFaces[0].mGroups[0].mTotal = nullptr; }), ErrorStatus::missingInput);
    // A list's length is filed in 16 bits, so 65'536 ids are one too many, and the count must not
    // wrap to 0.
    EXPECT_EQ(statusAfter([](Surface& s) { s.mTotal->mQuantityIds.resize(65'536); }), ErrorStatus::countOverflow);
}

TEST_F(ResultFiling, ADamagedStreamGivesAStatus)
{
    const auto statusOf = [](const Room& room, std::size_t bytesLost) {
        KxDbDwgFiler written;
        room.dwgOutFields(written, nullptr);
        KxDbStream stream = std::move(written).takeStream();
        // Bytes go from the end, and min() keeps the size from dropping below zero once more is
        // lost than there is; an empty stream must fail too.
        stream.bytes.resize(stream.bytes.size() - std::min(bytesLost, stream.bytes.size()));
        KxDbDwgFiler filer(stream);
        return Room().dwgInFields(filer, nullptr);
    };
    Room room = filledRoom();
    EXPECT_EQ(statusOf(room, 0), ErrorStatus::ok);
    for (std::size_t lost = 1; lost < 5000; lost += 13)
        EXPECT_NE(statusOf(room, lost), ErrorStatus::ok) << lost;

    room.mSideSurfaces.push_back(room.mFloorSurfaces[0]);
    EXPECT_EQ(statusOf(room, 0), ErrorStatus::damagedStream);
    // The first side surface is met before the misplaced floor at the end of the list, so the
    // status now comes from its unknown type.
    room.mSideSurfaces[0].mSurfaceType = static_cast<eSurfaceType>(3);
    EXPECT_EQ(statusOf(room, 0), ErrorStatus::notApplicable);
}

TEST_F(ResultFiling, ACopyIsDeepAndEqualUnlessItHasMembers)
{
    Surface original = surfaceOf(piece<Perimeter>(mSpace, {flat(5, 4)}));
    Surface copy = original;
    EXPECT_EQ(copy, original);
    // Were the total shared, the new name would show in both and they would still be equal.
    copy.mTotal->mName = "Other";
    EXPECT_NE(copy, original);

    const Room room = filledRoom();
    EXPECT_EQ(room, room);
    EXPECT_NE(Room(room), room);
}

} // namespace
