#pragma once

#include "host/database/opened.hpp"

#include <string_view>
#include <unordered_map>

/// Owns objects under keys, which match in any letter case. An erased object is no longer an entry.
class KxDbKeyedOwner : public KxDbObject {
    KX_DECLARE_CLASS(KxDbKeyedOwner, KxDbObject);

    /// Null when there is no such entry.
    [[nodiscard]] KxDbObjectId getAt(std::string_view entryKey) const;
    [[nodiscard]] bool has(std::string_view entryKey) const { return !getAt(entryKey).isNull(); }

    /// The entries in the order of their creation; `KxDbObjectId::key` gives their keys.
    [[nodiscard]] KxDbObjectIdArray ids() const;

    /// Opens an entry; `notFound` when there is none.
    template <class T = KxDbObject>
    [[nodiscard]] Opened<T> openAt(std::string_view entryKey, OpenMode mode = OpenMode::read) const
    {
        const KxDbObjectId id = getAt(entryKey);
        return id ? Opened<T>(id, mode) : Opened<T>(ErrorStatus::notFound);
    }

    /// Adds an entry and leaves it open for write; `duplicate` when the key is taken, `missing` when it is empty.
    /// The keys "*" and "*U" are completed to unique ones.
    template <class T>
    Opened<T> add(std::string_view entryKey, std::unique_ptr<T> object)
    {
        return Opened<T>(addEntry(entryKey, std::move(object)));
    }

    /// `notFound` without the old key, `duplicate` when another entry has the new one.
    ErrorStatus rename(std::string_view oldKey, std::string_view newKey);

    /// Erases an entry; `notFound` when there is none.
    ErrorStatus remove(std::string_view entryKey);

protected:
    void adopt(KxDbObjectId child) override;

private:
    OpenedObject addEntry(std::string_view entryKey, std::unique_ptr<KxDbObject> object);
    [[nodiscard]] CString completed(std::string_view entryKey) const;
    void index(std::string_view entryKey, KxDbObjectId id);

    Resident<std::unordered_map<CString, KxDbObjectId>> mEntries;
};

class KxDbDictionary : public KxDbKeyedOwner {
    KX_DECLARE_CLASS(KxDbDictionary, KxDbKeyedOwner);

    /// As `add`, but an entry of the same key is erased.
    template <class T>
    Opened<T> setAt(std::string_view entryKey, std::unique_ptr<T> object)
    {
        if (object)
            remove(entryKey);
        return add(entryKey, std::move(object));
    }
};
