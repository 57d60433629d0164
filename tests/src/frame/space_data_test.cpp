/*
 * Checks how extended data of spaces and zones is stored through the standard manager and read
 * back, and how the defaults and a query present it. The fixture opens a drawing with one room in
 * one zone. The tests change local copies of the data, hand them to a setter and, where storage
 * matters, reopen the drawing before comparing.
 */
#include "family/application/extension_data.hpp"
#include "family/spaces/space.hpp"
#include "family/spaces/zone.hpp"
#include "frame/space_query.hpp"
#include "frame/standard_manager.hpp"
#include "model/results/extended_data_space.hpp"
#include "model/styles/dictionaries.hpp"
#include "tests/support/module_test.hpp"

namespace {

using Record = VyrRbkExtendedDataSpace;

Plan zonedRoom()
{
    // The zone refers to the room by its id, so "room 101" here must stay the id that room()
    // gives.
    return Plan().room().add(
        R"({"id": "flat", "type": "zone", "number": "A", "name": "Flat", "spaces": ["room 101"]})");
}

VyrDbRbkStandardManager& manager()
{
    return VyrDbRbkStandardManager::instance();
}

Record recordOf(eMaterialType type, KxDbObjectId styleId = {})
{
    Record record;
    record.mMaterialType = type;
    record.mSurfaceMaterialStyleId = styleId;
    return record;
}

std::unique_ptr<VyrExtensionRecord> foreignRecord()
{
    // A plain record that is no Record, so code looking for the space's own record has to pass
    // over it. Each call builds a new, equal one, which lets a test store one and compare with
    // another.
    auto record = std::make_unique<VyrExtensionRecord>();
    record->mTypeId = 77;
    record->mChains = {{{GroupCode::kText, "oak"}, {GroupCode::kPoint, Point3{1, 2, 3}}}};
    return record;
}

class SpaceData : public ModuleTest {
protected:
    SpaceData() { open(zonedRoom()); }

    Opened<VyrDbSpace> space() const { return openForWrite<VyrDbSpace>(id("room 101")); }
    Opened<VyrDbZone> zone() const { return openForWrite<VyrDbZone>(id("flat")); }
    // Adds the style on the first call in a drawing and finds it afterwards. That makes it a
    // change to the drawing, so a test that needs a drawing without styles must not call it
    // earlier.
    KxDbObjectId tiled() const { return VyrDictRbkSurfaceMaterialStyle(database()).getOrAddRecord("Tiled"); }

    CString queried() const
    {
        resbuf answer;
        VyrValueDescription description;
        const VyrQuery* query = VyrQueryManager::current()->queryFor(*space(), 600);
        EXPECT_EQ(query->evaluate(space().get(), 600, answer.value, description), ErrorStatus::ok);
        return answer.as<CString>();
    }
};

TEST_F(SpaceData, ReadingStoresNothing)
{
    EXPECT_EQ(manager().getSpaceData(*space()).mNumber, "101");
    EXPECT_TRUE(manager().getSpaceData(*space()).mRecords.empty());
    EXPECT_EQ(manager().getSpaceDataEx(*space()), Record());
    // Reading answers with a default record but must not create a dictionary for it.
    EXPECT_FALSE(space()->extensionDictionary());
}

TEST_F(SpaceData, TheFirstRecordGivenIsTheOneStored)
{
    manager().setSpaceDataEx(*space(), recordOf(eMaterialType::fromStyle, tiled()));
    reopen();
    const auto stored = manager().getSpaceDataEx(*space());
    EXPECT_EQ(stored.mMaterialType, eMaterialType::fromStyle);
    EXPECT_EQ(stored.mSurfaceMaterialStyleId, tiled());
}

TEST_F(SpaceData, OfTwoRecordsTheLastCountsAndBothAreWritten)
{
    VyrDataSpaceEx data;
    // Two records of the space's own class enclose a foreign one. Reading takes the last, hence
    // fromStyle; the later write changes positions 0 and 2 and leaves position 1 alone.
    data.mRecords = {Record().clone(), foreignRecord(), recordOf(eMaterialType::fromStyle).clone()};
    manager().setSpaceData(*space(), data);
    EXPECT_EQ(manager().getSpaceDataEx(*space()).mMaterialType, eMaterialType::fromStyle);

    manager().setSpaceDataEx(*space(), recordOf(eMaterialType::fromStyle, tiled()));
    reopen();
    data = manager().getSpaceData(*space());
    ASSERT_EQ(data.mRecords.size(), 3);
    EXPECT_EQ(dynamic_cast<Record&>(*data.mRecords[0]).mSurfaceMaterialStyleId, tiled());
    EXPECT_EQ(data.mRecords[1]->mChains, foreignRecord()->mChains);
    EXPECT_EQ(dynamic_cast<Record&>(*data.mRecords[2]).mSurfaceMaterialStyleId, tiled());
}

TEST_F(SpaceData, NumbersEditedInTheFileWinOverStoredData)
{
    // Stores the number "101" along with the data, so that the "7" put into the plan below has
    // something to win against.
    manager().setSpaceData(*space(), manager().getSpaceData(*space()));
    auto zoneData = manager().getZoneData(*zone());
    zoneData.mRecords.push_back(foreignRecord());
    manager().setZoneData(*zone(), zoneData);

    reopen(zonedRoom().change("room 101", R"({"number": "7"})").change("flat", R"({"number": "B"})"));
    EXPECT_EQ(manager().getSpaceData(*space()).mNumber, "7");
    zoneData = manager().getZoneData(*zone());
    EXPECT_EQ(zoneData.mNumber, "B");
    EXPECT_EQ(zoneData.mRecords[0]->mChains, foreignRecord()->mChains);
}

TEST_F(SpaceData, DefaultsReachOtherDrawingsByTheStylesName)
{
    Record proposed = recordOf(eMaterialType::none);
    proposed.getDefaults();
    EXPECT_EQ(proposed, Record());

    // The id belongs to this drawing and means nothing in the next. There the default first yields
    // fromStyle with a null id, without creating the dictionary, and finds the style once one
    // named "Tiled" exists.
    recordOf(eMaterialType::fromStyle, tiled()).saveToDefaults();
    open();
    proposed.getDefaults();
    EXPECT_EQ(proposed, recordOf(eMaterialType::fromStyle));
    EXPECT_FALSE(VyrDictRbkSurfaceMaterialStyle(database()).isAvailable());

    const KxDbObjectId styleId = tiled();
    proposed.getDefaults();
    EXPECT_EQ(proposed, recordOf(eMaterialType::fromStyle, styleId));
}

TEST_F(SpaceData, TheQueryNamesTheSourceOfMaterials)
{
    EXPECT_EQ(queried(), "From the building elements");
    manager().setSpaceDataEx(*space(), recordOf(eMaterialType::fromStyle));
    EXPECT_EQ(queried(), "") << "the drawing has no styles yet";
    // Adding a style also makes "Standard" available, which the query names while the record still
    // holds a null style id.
    const KxDbObjectId styleId = tiled();
    EXPECT_EQ(queried(), "Standard");
    manager().setSpaceDataEx(*space(), recordOf(eMaterialType::fromStyle, styleId));
    EXPECT_EQ(queried(), "Tiled");
}

TEST_F(SpaceData, TheQueryIsForSpacesAndKeepsTheFamilysItems)
{
    const VyrQuerySpaceExRbk query;
    resbuf answer;
    VyrValueDescription description;
    EXPECT_EQ(VyrQueryManager::current()->queryFor(*zone(), 600), nullptr);
    EXPECT_EQ(query.evaluate(zone().get(), 600, answer.value, description), ErrorStatus::missing);
    EXPECT_EQ(query.evaluate(nullptr, 600, answer.value, description), ErrorStatus::missing);
    // Items other than 600 still get the family's answer, here the handle.
    EXPECT_EQ(query.evaluate(space().get(), VyrQuery::kHandleItem, answer.value, description), ErrorStatus::ok);
    EXPECT_EQ(answer.as<CString>(), space()->handle().toText());
}

} // namespace
