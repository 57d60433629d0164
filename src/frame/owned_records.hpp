#pragma once

/// How data objects file the extended records that they carry for the regional standards.

#include "frame/standard_manager.hpp"
#include "framework/extended_data.hpp"
#include "host/database/dwg_filer.hpp"
#include "system/cloning_ptr.hpp"

template <class Record = VyrCsExtendedData>
using OwnedRecords = CsArray<CloningPtr<Record>>;

/// Makes the standard that is active now the active one again at the end of its scope.
class ActiveStandardKeeper {
public:
    ActiveStandardKeeper() = default;
    ActiveStandardKeeper(const ActiveStandardKeeper&) = delete;
    ActiveStandardKeeper& operator=(const ActiveStandardKeeper&) = delete;
    ~ActiveStandardKeeper() { VyrDbRbkStandardManager::changeActiveStandard(mStandard); }

private:
    VyrDbRbkStandardData mStandard = VyrDbRbkStandardManager::getStandardActive();
};

template <class Record>
[[nodiscard]] CsArray<Record*> recordsOfActiveStandard(OwnedRecords<Record>& records)
{
    CsArray<Record*> found;
    for (auto& record : records) {
        if (record->mTypeId == VyrDbRbkStandardManager::getStandardActive().mId)
            found.push_back(record.get());
    }
    return found;
}

/// Gives a record of a module's own class the type id and chains of a plain one, and lets it parse them.
template <class Record>
[[nodiscard]] std::unique_ptr<Record> rebuiltAs(std::unique_ptr<Record> record, const VyrExtensionRecord& plain)
{
    static_cast<VyrExtensionRecord&>(*record) = plain;
    record->readDataFromBuffer();
    return record;
}

template <class Record>
void writeRecords(KxDbDwgFiler& filer, const OwnedRecords<Record>& records)
{
    // Each is a copy, because putting its fields into its chains changes a record.
    filer.writeList(records, [&](CloningPtr<Record> record) {
        if (record->writeDataToBuffer() == ErrorStatus::countOverflow)
            filer.fail(ErrorStatus::countOverflow);
        record->dwgOutFields(filer);
    });
}

/// Appends the filed records. One of a registered standard is made by that standard's factory, and leaves the standard
/// active: the caller, or its own caller, holds an `ActiveStandardKeeper`. Any other stays plain.
template <class Record>
void readRecords(KxDbDwgFiler& filer, OwnedRecords<Record>& records,
                 std::unique_ptr<Record> (VyrDbRbkStandardManager::*factory)())
{
    filer.readList([&] {
        auto plain = std::make_unique<Record>();
        plain->dwgInFields(filer);
        std::unique_ptr<Record> typed;
        if (const auto* standard = VyrDbRbkStandardManager::findStandard(plain->mTypeId)) {
            VyrDbRbkStandardManager::changeActiveStandard(*standard);
            typed = (VyrDbRbkStandardManager::instance().*factory)();
        }
        records.push_back(typed ? rebuiltAs(std::move(typed), *plain) : std::move(plain));
    });
}
