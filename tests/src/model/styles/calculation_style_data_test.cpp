/*
 * Checks how the calculation style is written to a drawing stream and read back, and how it keeps
 * its rooms and object ids in step with the drawing. The renovation filter and the zones of the
 * rooms travel in an extended record, whose first chain holds the filter and whose further chains
 * hold the zone texts. dwgOutFields() files the present values in that record, and dwgInFields()
 * gives them back to the style. The last tests work on the record alone.
 */
#include "model/styles/calculation_style_data.hpp"

#include "family/base/reference_map.hpp"
#include "host/database/dwg_filer.hpp"
#include "model/styles/dictionaries.hpp"
#include "model/styles/persistent_data_record.hpp"
#include "tests/support/module_test.hpp"

using testing::ElementsAre;

namespace {

using Style = VyrRbkCalculationStyleData;
using Record = VyrRbkCalculationStyleData_ExtendedPersistentData;
using Room = VyrRbkRoomQuantityData;
using Ids = CsArray<VyrDbObjectId>;

Room roomOf(const VyrDbObjectId& space, const CString& zoneLevel = {}, const CString& zoneDrawing = {})
{
    Room room;
    room.mSpaceId = space;
    room.mRoomNumber = "1";
    room.mLocation.mZoneLevel = zoneLevel;
    room.mLocation.mZoneDrawing = zoneDrawing;
    return room;
}

Style refiled(const Style& style)
{
    KxDbDwgFiler filer;
    EXPECT_EQ(style.dwgOutFields(filer, nullptr), ErrorStatus::ok);
    Style read;
    EXPECT_EQ(read.dwgInFields(filer, nullptr), ErrorStatus::ok);
    // Nothing may be left over, or reader and writer disagree about the format.
    EXPECT_EQ(filer.remaining(), 0);
    return read;
}

ResbufChain words(std::initializer_list<int> values)
{
    ResbufChain chain;
    for (const int value : values)
        chain.push_back({GroupCode::kInt16, static_cast<std::int16_t>(value)});
    return chain;
}

class CalculationStyleData : public ModuleTest {
protected:
    CalculationStyleData()
    {
        open(Plan().room().space("102", {{6, 0}, {9, 0}, {9, 4}, {6, 4}}));
        mFirst = id("room 101");
        mSecond = id("room 102");
    }

    VyrDbObjectId mFirst;
    VyrDbObjectId mSecond;
    Style mStyle;
};

TEST_F(CalculationStyleData, HasAFixedStoredFormat)
{
    mStyle.mSurfaceMaterialStyleId = id("south");
    mStyle.mCollectMaterial = eCollectMaterial::all;
    mStyle.mRenovationFilter = eRenovationFilter::dropNothing;
    mStyle.mSurfaceTypes = 0x1B;
    mStyle.mTopCeilingFactor = 35;
    mStyle.mQuantityIds = false;
    mStyle.mFinishSymbols = true;
    mStyle.mFinishSymbolTypes = 0x8004;
    mStyle.mExportType = eExportType::csv;
    mStyle.mTemplate = "Own.xlt";
    mStyle.mSelection = {.mSelectedIds = {mSecond}, .mSpaceIds = {mFirst, mSecond}, .mSelectNewZones = false};
    mStyle.mFurnitureStyleSelection.mStyles = {
        {VyrRbkFurnitureStyleSelectionData::StyleType::multiViewBlock, false, {}, {mFirst}}};

    KxDbDwgFiler expected;
    const auto unsigned16 = [&](auto... values) { expected.write(static_cast<std::uint16_t>(values)...); };
    const auto ids = [&](const Ids& list) { expected.writeList(list, [&](auto& item) { item.dwgOut(expected); }); };
    expected.writeHardPointerId(id("south"));
    // Collected material, surface types and ceiling factor. The renovation filter is not among
    // them and follows in the record.
    unsigned16(1, 0x1B, 35);
    expected.write(false, true);
    unsigned16(0x8004, 2);
    expected.writeString("Own.xlt");
    ids({mSecond}), ids({mFirst, mSecond}), ids({}), expected.write(true, false);
    unsigned16(1, 2), expected.write(false), ids({}), ids({mFirst}), expected.write(true);
    unsigned16(0, 1); // rooms, records
    // The record's type id, then two chains of one node each, written as length, group code 70 and
    // value: the filter as 3 and a room count of 0.
    expected.writeInt32(2001);
    unsigned16(2, 1, 70, 3, 1, 70, 0);

    KxDbDwgFiler written;
    ASSERT_EQ(mStyle.dwgOutFields(written, nullptr), ErrorStatus::ok);
    EXPECT_EQ(written.stream(), expected.stream());

    auto read = refiled(mStyle);
    // Filing adds a record that mStyle itself does not have, so it is dropped before comparing.
    read.mExtendedData.clear();
    EXPECT_EQ(read, mStyle);
}

TEST_F(CalculationStyleData, FilesItsPresentFilterAndZonesRatherThanAnOlderRecord)
{
    mStyle.mRoomQuantityData = {roomOf(mFirst, "Old", "old.json")};
    // Leaves a record with the old filter and zone in the style, which filing must replace and not
    // double.
    mStyle.updateWrittenPersistentData();
    mStyle.mRenovationFilter = eRenovationFilter::dropNew;
    mStyle.mRoomQuantityData = {roomOf(mFirst, "Étage 𝟙", ""), roomOf(mSecond, "", "wing.json")};

    const auto read = refiled(mStyle);
    EXPECT_EQ(read.mRenovationFilter, eRenovationFilter::dropNew);
    EXPECT_EQ(read.mRoomQuantityData, mStyle.mRoomQuantityData);
    EXPECT_EQ(read.mExtendedData.size(), 1);
}

TEST_F(CalculationStyleData, FilesTheZonesOfMoreRoomsThanOneChainCanHold)
{
    // A chain's length is stored in 16 bits, so a chain ends at 65535 nodes. Each room needs two
    // lengths, 100 units for the drawing and 7 to 10 for the level. With the room count that makes
    // 166891 nodes, which fill two chains and part of a third.
    for (int i = 0; i < 1500; ++i)
        mStyle.mRoomQuantityData.push_back(roomOf(mFirst, "Level " + std::to_string(i), CString(100, 'x')));
    const auto read = refiled(mStyle);
    // Compared as a bool, so that a failure does not print 1500 rooms.
    EXPECT_TRUE(read.mRoomQuantityData == mStyle.mRoomQuantityData);
    EXPECT_THAT(read.mExtendedData[0]->mChains,
                ElementsAre(testing::SizeIs(1), testing::SizeIs(65535), testing::SizeIs(65535), testing::_));

    // One unit more than a 16-bit length can tell.
    mStyle.mRoomQuantityData = {roomOf(mFirst, CString(65536, 'x'))};
    KxDbDwgFiler filer;
    EXPECT_EQ(mStyle.dwgOutFields(filer, nullptr), ErrorStatus::countOverflow);
}

TEST_F(CalculationStyleData, ARecordForOtherRoomsGivesOnlyItsFilter)
{
    mStyle.mRenovationFilter = eRenovationFilter::dropNew;
    mStyle.mRoomQuantityData = {roomOf(mFirst, "First")};
    mStyle.updateWrittenPersistentData();
    mStyle.mRenovationFilter = eRenovationFilter::dropNothing;
    // The record knows one room and the style now has two, so "First" must not land on the wrong
    // one.
    mStyle.mRoomQuantityData = {roomOf(mSecond), roomOf(mFirst)};

    mStyle.updateReadPersistentData();
    EXPECT_EQ(mStyle.mRenovationFilter, eRenovationFilter::dropNew);
    EXPECT_EQ(mStyle.mRoomQuantityData[0].mLocation.mZoneLevel, "");
}

TEST_F(CalculationStyleData, AStreamThatEndsAnywhereGivesAStatus)
{
    mStyle.mSelection.mSpaceIds = {mFirst};
    mStyle.mRoomQuantityData = {roomOf(mFirst, "Ground")};
    KxDbDwgFiler whole;
    mStyle.dwgOutFields(whole, nullptr);

    for (auto stream = whole.stream(); !stream.bytes.empty();) {
        // Takes off one byte at a time down to an empty stream, so every possible cut is tried.
        stream.bytes.pop_back();
        KxDbDwgFiler filer(stream);
        EXPECT_NE(Style().dwgInFields(filer, nullptr), ErrorStatus::ok) << stream.bytes.size();
    }
}

TEST_F(CalculationStyleData, KeepsStoredRoomsThatWereNotCalculatedAsNotSelected)
{
    Style stored;
    stored.mRoomQuantityData = {roomOf(mSecond, "stored"), roomOf(mFirst, "stored"), roomOf(mSecond, "again")};
    mStyle.mRoomQuantityData = {roomOf(mFirst, "new")};

    // Adds the stored rooms that are missing; of two entries for one space the first wins.
    // Completing the style with itself then adds nothing.
    mStyle.complete(stored);
    mStyle.complete(mStyle);
    auto kept = roomOf(mSecond, "stored");
    kept.mSelected = false;
    EXPECT_THAT(mStyle.mRoomQuantityData, ElementsAre(roomOf(mFirst, "new"), kept));

    mStyle.validateSelected();
    EXPECT_THAT(mStyle.mRoomQuantityData, ElementsAre(roomOf(mFirst, "new")));
}

TEST_F(CalculationStyleData, ForgetsWhatIsGone)
{
    const VyrDictRbkSurfaceMaterialStyle materialStyles(database());
    // The empty id between the two rooms has to go as well, although nothing is erased for it.
    const Ids both{mFirst, {}, mSecond};
    mStyle.mSurfaceMaterialStyleId = materialStyles.getOrAddRecord("Tiled");
    mStyle.mSelection = {both, both, both};
    auto& furniture = mStyle.mFurnitureStyleSelection.mStyles[2];
    furniture.selectedIds = furniture.candidateIds = both;
    mStyle.mRoomQuantityData = {roomOf(mFirst), roomOf(mSecond)};
    mStyle.validateStyle();
    EXPECT_EQ(mStyle.mSurfaceMaterialStyleId.key(), "Tiled");

    openForWrite(mFirst)->erase();
    openForWrite(mStyle.mSurfaceMaterialStyleId)->erase();
    mStyle.validateStyle();
    mStyle.validate();
    EXPECT_EQ(mStyle.mSurfaceMaterialStyleId.key(), "Standard");
    EXPECT_EQ(mStyle.mSelection, (VyrRbkSelectionData{{mSecond}, {mSecond}, {mSecond}}));
    EXPECT_THAT((std::array{furniture.selectedIds, furniture.candidateIds}), testing::Each(Ids{mSecond}));
    EXPECT_THAT(mStyle.mRoomQuantityData, ElementsAre(roomOf(mSecond)));
}

TEST_F(CalculationStyleData, ReportsEachObjectThatItRefersToOnce)
{
    mStyle.mSurfaceMaterialStyleId = id("floor");
    mStyle.mSelection = {.mSelectedIds = {mSecond}, .mSpaceIds = {mFirst}};
    auto& total = mStyle.mRoomQuantityData.emplace_back().mFurnishingSurfaces.emplace_back().mTotal;
    total = VyrRbkSubFaceData::create(eSurfaceType::furnishing, eLevelType::surfaceTotal);
    total->mObjectId = id("north");
    // The north wall is named twice and reported once. The second room, which stands only among
    // the selected ids, is not reported.
    total->mMemberIds = {id("north"), id("east")};

    VyrObjReferenceMap references;
    mStyle.getReferencedObjects(references);
    EXPECT_THAT(references.ids(), ElementsAre(id("floor"), mFirst, id("north"), id("east")));
}

TEST(PersistentDataRecord, StoresTextsAsCodeUnits)
{
    Record record;
    record.mZoneLevels = {"A𝟙"};
    // Levels and drawings must come in equal numbers, one of each per room.
    EXPECT_EQ(record.writeDataToBuffer(), ErrorStatus::unsuitable);
    record.mZoneDrawings = {""};
    EXPECT_EQ(record.writeDataToBuffer(), ErrorStatus::ok);
    // The second chain holds the room count, the level's length of 3 with its units, two of them
    // for the one character beyond 16 bits, and a length of 0 for the empty drawing.
    EXPECT_THAT(record.mChains, ElementsAre(words({1}), words({1, 3, 'A', 0xD835, 0xDFD9, 0})));

    record.mTypeId = 2002;
    EXPECT_EQ(record.writeDataToBuffer(), ErrorStatus::notApplicable);
    EXPECT_EQ(record.readDataFromBuffer(), ErrorStatus::notApplicable);
}

TEST(PersistentDataRecord, ReadsWhatItCanOfDamagedChains)
{
    Record record;
    record.mChains = {words({3})};
    // The filter is taken over even though the chain with the zones is absent.
    EXPECT_EQ(record.readDataFromBuffer(), ErrorStatus::missingInput);
    EXPECT_EQ(record.mRenovationFilter, eRenovationFilter::dropNothing);

    // A foreign node among the units, one in place of a length, and a second room that breaks off.
    record.mChains.push_back(words({2, 3, 'a', 0, 'c', 0, 9, 'x'}));
    // The level has three units, of which the real one is skipped but still counted, which gives
    // "ac". The real in place of the drawing's length reads as 0. The second room promises 9 units
    // and has one, so it is left out.
    record.mChains[1][3] = record.mChains[1][5] = {GroupCode::kReal, 4.0};
    EXPECT_EQ(record.readDataFromBuffer(), ErrorStatus::ok);
    EXPECT_THAT(record.mZoneLevels, ElementsAre("ac"));
    EXPECT_THAT(record.mZoneDrawings, ElementsAre(""));
}

} // namespace
