/*
 * Reads and writes the extension data of spaces and zones, and carries a space record's default
 * values to and from the application profile. Reading hands out a copy and writing puts a whole
 * copy back, so a change takes effect only once it is set. The calls for a single room book record
 * are built on those for a space's whole data. They share a helper that visits the room book
 * records and adds a default one where there is none.
 */
#include "frame/standard_manager.hpp"

#include "family/application/extension_data.hpp"
#include "frame/module.hpp"
#include "frame/owned_records.hpp"
#include "host/runtime/application.hpp"
#include "model/results/extended_data_space.hpp"
#include "model/styles/dictionaries.hpp"

namespace {

constexpr std::string_view kDefaults = "Defaults";
constexpr std::string_view kMaterialType = "MaterialType";
constexpr std::string_view kSurfaceMaterialStyle = "SurfaceMaterialStyle";

using RecordPtr = CloningPtr<VyrExtensionRecord>;

bool isRoomBookRecord(const RecordPtr& record)
{
    // The type id decides, not the C++ class, so a record can match here and still fail a
    // dynamic_cast.
    return record->mTypeId == VyrRbkExtendedDataSpace::kTypeId;
}

/// Visits the room book's records of a space, after giving it a default one if it has none.
template <class Visit>
void forEachRoomBookRecord(VyrDataSpaceEx& data, Visit visit)
{
    // The default goes in before the loop, so the visitor runs at least once.
    if (!data.mRecords.findIf(isRoomBookRecord))
        data.mRecords.push_back(std::make_unique<VyrRbkExtendedDataSpace>());
    // The visitor gets the pointer itself and may replace the record, but it must not add or
    // remove records while the loop runs.
    for (RecordPtr& record : data.mRecords) {
        if (isRoomBookRecord(record))
            visit(record);
    }
}

const VyrAppProfile* moduleProfile()
{
    return VyrDbAppRoomBook::getApp()->profile();
}

} // namespace

VyrDataSpaceEx VyrDbRbkStandardManager::getSpaceData(const VyrDbSpace& space) const
{
    const auto& manager = VyrDbExtensionDataManager::instance();
    VyrDataSpaceEx data;
    if (const auto extension = manager.getDataSpace(space, OpenMode::read)) {
        data = extension->data();
        forEachRoomBookRecord(
            data, [](RecordPtr& record) { record = rebuiltAs(std::make_unique<VyrRbkExtendedDataSpace>(), *record); });
    }
    // Comes after the copy, because that assignment would replace anything filled in earlier. It
    // also runs for a space without an extension.
    manager.getDataSpaceProperty(space, data);
    return data;
}

void VyrDbRbkStandardManager::setSpaceData(VyrDbSpace& space, VyrDataSpaceEx data) const
{
    const auto extension = VyrDbExtensionDataManager::instance().getDataSpace(space, OpenMode::write);
    if (!extension)
        return;
    // This has to happen before the move below, after which the records are no longer ours to
    // change.
    forEachRoomBookRecord(data, [](RecordPtr& record) {
        if (auto* typed = dynamic_cast<VyrCsExtendedData*>(record.get()))
            typed->writeDataToBuffer();
    });
    extension->setData(std::move(data));
}

VyrDataZoneEx VyrDbRbkStandardManager::getZoneData(const VyrDbZone& zone) const
{
    const auto& manager = VyrDbExtensionDataManager::instance();
    VyrDataZoneEx data;
    if (const auto extension = manager.getDataZone(zone, OpenMode::read))
        data = extension->data();
    manager.getDataZoneProperty(zone, data);
    return data;
}

void VyrDbRbkStandardManager::setZoneData(VyrDbZone& zone, const VyrDataZoneEx& data) const
{
    if (const auto extension = VyrDbExtensionDataManager::instance().getDataZone(zone, OpenMode::write))
        extension->setData(data);
}

VyrRbkExtendedDataSpace VyrDbRbkStandardManager::getSpaceDataEx(const VyrDbSpace& space) const
{
    VyrRbkExtendedDataSpace last;
    auto data = getSpaceData(space);
    // Of several room book records the last one wins; where there is none, the visit adds a
    // default and that is returned. The cast to a reference throws std::bad_cast for a record of
    // another class.
    forEachRoomBookRecord(data, [&](RecordPtr& record) { last = dynamic_cast<VyrRbkExtendedDataSpace&>(*record); });
    return last;
}

void VyrDbRbkStandardManager::setSpaceDataEx(VyrDbSpace& space, const VyrRbkExtendedDataSpace& record) const
{
    auto data = getSpaceData(space);
    // Each room book record is replaced by a clone of its own, since each pointer owns its object.
    // Records of other types go back as they were read.
    forEachRoomBookRecord(data, [&](RecordPtr& stored) { stored = record.clone(); });
    setSpaceData(space, std::move(data));
}

void VyrDbRbkStandardManager::getDefaultsSpaceEx(VyrRbkExtendedDataSpace& record) const
{
    // Without a profile the record keeps the values the caller gave it.
    const auto* profile = moduleProfile();
    if (!profile)
        return;
    record.mMaterialType = static_cast<eMaterialType>(
        profile->readInteger(kDefaults, kMaterialType, static_cast<int>(eMaterialType::fromElements)));

    const VyrDictRbkSurfaceMaterialStyle styles(workingDatabase());
    const auto name = profile->readText(kDefaults, kSurfaceMaterialStyle, kVyrStandardStyleName);
    record.mSurfaceMaterialStyleId = styles.isAvailable() ? styles.getRecordId(name) : KxDbObjectId{};
}

void VyrDbRbkStandardManager::saveToDefaultsSpaceEx(const VyrRbkExtendedDataSpace& record) const
{
    const auto* profile = moduleProfile();
    if (!profile)
        return;
    const VyrDictRbkSurfaceMaterialStyle styles(workingDatabase());
    profile->writeInteger(kDefaults, kMaterialType, static_cast<int>(record.mMaterialType));
    // The style is kept by name, which getDefaultsSpaceEx looks up again in whichever database is
    // the working one by then.
    profile->writeText(kDefaults, kSurfaceMaterialStyle, styles.nameOrStandard(record.mSurfaceMaterialStyleId));
}
