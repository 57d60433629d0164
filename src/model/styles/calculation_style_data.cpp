/*
 * Files, scales, validates and merges a calculation's settings together with the rooms that it
 * measured. Most steps over the rooms simply pass the call on to each one in turn. The renovation
 * filter and the rooms' zone data travel in an extended record instead of the main fields, and are
 * matched to the rooms by position. Reading therefore restores them last, and writing refreshes
 * the record first.
 */
#include "model/styles/calculation_style_data.hpp"

#include "family/base/reference_map.hpp"
#include "frame/owned_records.hpp"
#include "host/runtime/application.hpp"
#include "model/results/filing.hpp"
#include "model/styles/dictionaries.hpp"
#include "model/styles/persistent_data_record.hpp"

#include <unordered_set>

namespace {

using PersistentData = VyrRbkCalculationStyleData_ExtendedPersistentData;
using Room = VyrRbkRoomQuantityData;

/// Appends one when there is none.
PersistentData& persistentDataIn(OwnedRecords<>& records)
{
    for (auto& record : records) {
        // Both the class and the type id must fit. A record with the right id but another class is
        // passed over, and a new one is appended.
        if (auto* data = dynamic_cast<PersistentData*>(record.get()); data && data->mTypeId == PersistentData::kTypeId)
            return *data;
    }
    return static_cast<PersistentData&>(*records.emplace_back(std::make_unique<PersistentData>()));
}

void fill(PersistentData& data, const VyrRbkCalculationStyleData& style)
{
    data.mRenovationFilter = style.mRenovationFilter;
    // Entry i of both lists belongs to room i. A record that is refilled has to be emptied first:
    // with three rooms it would otherwise hold six entries, and `updateReadPersistentData` would
    // reject them.
    data.mZoneLevels.clear();
    data.mZoneDrawings.clear();
    for (const Room& room : style.mRoomQuantityData) {
        data.mZoneLevels.push_back(room.mLocation.mZoneLevel);
        data.mZoneDrawings.push_back(room.mLocation.mZoneDrawing);
    }
}

} // namespace

void VyrRbkCalculationStyleData::clear()
{
    // Only results go; the settings and selections keep their values.
    mRoomQuantityData.clear();
    mExtendedData.clear();
}

ErrorStatus VyrRbkCalculationStyleData::dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner)
{
    clear();
    const ActiveStandardKeeper keeper;
    // The fields carry no names here, so their order has to stay the same as in `dwgOutFields`.
    mSurfaceMaterialStyleId = filer.readHardPointerId();
    readEnum(filer, mCollectMaterial);
    filer.read(mSurfaceTypes, mTopCeilingFactor, mQuantityIds, mFinishSymbols, mFinishSymbolTypes);
    readEnum(filer, mExportType);
    filer.read(mTemplate);
    mSelection.dwgInFields(filer, owner);
    mFurnitureStyleSelection.dwgInFields(filer, owner);
    mRoomQuantityData = readItems(filer, Room{}, owner);

    readRecords(filer, mExtendedData, &VyrDbRbkStandardManager::createCalculationStyleExtendedData);
    for (auto& record : mExtendedData) {
        // Turns the record into the class that `persistentDataIn` looks for. Otherwise that would
        // append a blank record and the filed values would not be found.
        if (record->mTypeId == PersistentData::kTypeId)
            record = rebuiltAs(std::make_unique<PersistentData>(), *record);
    }
    // Comes after the rooms have been read, because the zone data is handed out to them by index.
    // It is skipped when reading failed.
    if (filer.ok())
        updateReadPersistentData();
    return filer.status();
}

ErrorStatus VyrRbkCalculationStyleData::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const
{
    filer.writeHardPointerId(mSurfaceMaterialStyleId);
    writeEnum(filer, mCollectMaterial);
    filer.write(mSurfaceTypes, mTopCeilingFactor, mQuantityIds, mFinishSymbols, mFinishSymbolTypes);
    writeEnum(filer, mExportType);
    filer.write(mTemplate);
    mSelection.dwgOutFields(filer, owner);
    mFurnitureStyleSelection.dwgOutFields(filer, owner);
    writeItems(filer, mRoomQuantityData, owner);

    // The record that we hold may be older than the fields.
    auto records = mExtendedData;
    // This method is const, so the refreshed record goes into a local list;
    // `updateWrittenPersistentData` does the same for the list that is kept.
    fill(persistentDataIn(records), *this);
    writeRecords(filer, records);
    return filer.status();
}

void VyrRbkCalculationStyleData::getReferencedObjects(VyrObjReferenceMap& references) const
{
    references.add(mSurfaceMaterialStyleId);
    mSelection.getReferencedObjects(references);

    // References are gathered from every piece and total of every room, including the member
    // objects that a sub-face stands for.
    SubFaceList subFaces;
    const_cast<VyrRbkCalculationStyleData*>(this)->collectAllSubFaces(subFaces); // they are only read
    for (const VyrRbkSubFaceData* subFace : subFaces) {
        references.add(subFace->mObjectId);
        for (const VyrDbObjectId& member : subFace->mMemberIds)
            references.add(member);
    }
}

void VyrRbkCalculationStyleData::scaleBy(double factor)
{
    // `mTopCeilingFactor` is left alone, as a percentage does not change with the drawing's unit.
    for (Room& room : mRoomQuantityData)
        room.scaleBy(factor);
    for (auto& record : mExtendedData)
        record->scaleBy(factor);
}

void VyrRbkCalculationStyleData::updateWrittenPersistentData()
{
    fill(persistentDataIn(mExtendedData), *this);
}

void VyrRbkCalculationStyleData::updateReadPersistentData()
{
    // When there is no record yet, one is appended, and the filter takes that record's default.
    const PersistentData& data = persistentDataIn(mExtendedData);
    mRenovationFilter = data.mRenovationFilter;
    const std::size_t roomCount = mRoomQuantityData.size();
    // Lists of another length cannot be matched by index. With three rooms and two filed levels no
    // room is changed, though the filter has been taken already.
    if (data.mZoneLevels.size() != roomCount || data.mZoneDrawings.size() != roomCount)
        return;
    for (std::size_t i = 0; i < roomCount; ++i) {
        mRoomQuantityData[i].mLocation.mZoneLevel = data.mZoneLevels[i];
        mRoomQuantityData[i].mLocation.mZoneDrawing = data.mZoneDrawings[i];
    }
}

bool VyrRbkCalculationStyleData::validateStyle()
{
    // The replacement is looked up in the working database.
    if (!mSurfaceMaterialStyleId.isLive())
        mSurfaceMaterialStyleId = VyrDictRbkSurfaceMaterialStyle(workingDatabase()).getRecordId(kVyrStandardStyleName);
    mSelection.validateStyle();
    mFurnitureStyleSelection.validateStyle();
    return true;
}

bool VyrRbkCalculationStyleData::validate()
{
    CsArray<Room> valid;
    for (Room& room : mRoomQuantityData) {
        // `room.validate()` also cleans the room itself, so the survivors are moved over only
        // after it. The answer of this method is true even if no room is left.
        if (room.validate())
            valid.push_back(std::move(room));
    }
    mRoomQuantityData = std::move(valid);
    return true;
}

void VyrRbkCalculationStyleData::complete(const VyrRbkCalculationStyleData& stored)
{
    std::unordered_set<VyrDbObjectId> spaces;
    for (const Room& room : mRoomQuantityData)
        spaces.insert(room.mSpaceId);
    for (const Room& room : stored.mRoomQuantityData) {
        // `insert` tells whether the space is new and records it in the same step. With rooms for
        // A and B here, and B and C stored, only C is appended. A second stored room of C would be
        // skipped.
        if (spaces.insert(room.mSpaceId).second)
            mRoomQuantityData.emplace_back(room).mSelected = false;
    }
}

void VyrRbkCalculationStyleData::validateSelected()
{
    // Also removes the rooms that `complete` has added, as those are marked as not selected.
    mRoomQuantityData.removeIf([](const Room& room) { return !room.mSelected; });
}

void VyrRbkCalculationStyleData::collectAllSubFaces(SubFaceList& subFaces)
{
    for (Room& room : mRoomQuantityData)
        room.collectAllSubFaces(subFaces);
}

void VyrRbkCalculationStyleData::applyCalculation()
{
    std::ranges::for_each(mRoomQuantityData, &Room::applyCalculation);
}

void VyrRbkCalculationStyleData::group()
{
    std::ranges::for_each(mRoomQuantityData, &Room::group);
}

void VyrRbkCalculationStyleData::totalize(bool full)
{
    // Written as a loop because `full` has to be passed along, which a bare member pointer cannot
    // do.
    for (Room& room : mRoomQuantityData)
        room.totalize(full);
}

void VyrRbkCalculationStyleData::formatDescription()
{
    std::ranges::for_each(mRoomQuantityData, &Room::formatDescription);
}

void VyrRbkCalculationStyleData::resetClassToIndexMap()
{
    std::ranges::for_each(mRoomQuantityData, &Room::resetClassToIndexMap);
}
