#pragma once

#include "family/base/object.hpp"
#include "host/database/dictionary.hpp"

/// A handle on one of a drawing's style dictionaries, which comes into being when it is first used.
class VyrDict : public KxRxObject {
    KX_DECLARE_CLASS(VyrDict, KxRxObject);

    /// With `hasStandard`, a new dictionary starts with a record of the class under `kVyrStandardStyleName`, which
    /// `setToStandard` has filled.
    VyrDict(CString dictionaryName, const KxRxClass* recordClass, bool hasStandard, KxDbDatabase* drawing);

    /// Whether the drawing has the dictionary already.
    [[nodiscard]] bool isAvailable() const;
    /// False without a drawing, or when something else has the dictionary's name.
    bool openDictionary() const { return !dictionaryId().isNull(); }
    /// Of the host's dictionary; null when it does not open.
    [[nodiscard]] KxDbObjectId dictionaryId() const;

    /// Null when there is no record of that name, in any letter case.
    [[nodiscard]] KxDbObjectId getRecordId(std::string_view name) const;
    /// Nothing for an id that is no record of this dictionary.
    [[nodiscard]] std::optional<CString> getRecordName(KxDbObjectId id) const;
    /// In the order of creation.
    [[nodiscard]] KxDbObjectIdArray getRecordList() const;

    /// Leaves the record open for write; `duplicate` when the name is taken, `wrongClass` for a foreign record.
    template <class T>
    Opened<T> addNewRecord(std::string_view name, std::unique_ptr<T> record) const
    {
        return Opened<T>(addRecord(name, std::move(record)));
    }

    /// The record of that name; a missing one is made, and set to standard.
    KxDbObjectId getOrAddRecord(std::string_view name) const;

    /// `notFound` for an id that is no record, `duplicate` when another one has the name.
    ErrorStatus renameRecord(KxDbObjectId id, std::string_view newName) const;

private:
    OpenedObject addRecord(std::string_view name, std::unique_ptr<KxDbObject> record) const;
    [[nodiscard]] KxDbObjectId existingId() const;

    CString mName;
    const KxRxClass* mRecordClass;
    bool mHasStandard;
    KxDbDatabase* mDatabase;
};
