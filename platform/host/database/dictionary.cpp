#include "host/database/dictionary.hpp"

#include "host/database/database.hpp"
#include "host/database/slot.hpp"
#include "system/text.hpp"

KX_DEFINE_CLASS(KxDbKeyedOwner);
KX_DEFINE_CLASS(KxDbDictionary);

namespace {

/// The entries of an erased owner can still be looked at.
bool isListed(KxDbObjectId id)
{
    const KxDbSlot* slot = KxDbSlot::find(id);
    return slot && !slot->erased;
}

} // namespace

KxDbObjectId KxDbKeyedOwner::getAt(std::string_view entryKey) const
{
    const auto found = mEntries->find(toLower(entryKey));
    return found != mEntries->end() && isListed(found->second) ? found->second : KxDbObjectId{};
}

KxDbObjectIdArray KxDbKeyedOwner::ids() const
{
    KxDbObjectIdArray entries;
    for (const auto& [foldedKey, id] : mEntries.value)
        if (isListed(id))
            entries.push_back(id);
    std::ranges::sort(entries);
    return entries;
}

ErrorStatus KxDbKeyedOwner::rename(std::string_view oldKey, std::string_view newKey)
{
    if (!isWriteEnabled())
        return ErrorStatus::notOpenForWrite;
    const KxDbObjectId id = getAt(oldKey);
    if (!id)
        return ErrorStatus::notFound;
    if (newKey.empty())
        return ErrorStatus::missing;
    if (has(newKey) && getAt(newKey) != id)
        return ErrorStatus::duplicate;

    index(oldKey, {});
    index(newKey, id);
    recordUndo([id, before = std::exchange(KxDbSlot::find(id)->key, CString(newKey))] {
        if (KxDbSlot* entry = KxDbSlot::find(id))
            entry->key = before;
    });
    return ErrorStatus::ok;
}

ErrorStatus KxDbKeyedOwner::remove(std::string_view entryKey)
{
    if (!isWriteEnabled())
        return ErrorStatus::notOpenForWrite;
    const KxDbObjectId id = getAt(entryKey);
    if (!id)
        return ErrorStatus::notFound;

    KxDbSlot::find(id)->erase();
    recordUndo([id] {
        if (KxDbSlot* entry = KxDbSlot::find(id))
            entry->erased = false;
    });
    return ErrorStatus::ok;
}

void KxDbKeyedOwner::adopt(KxDbObjectId child)
{
    if (const CString childKey = child.key(); !childKey.empty())
        index(childKey, child);
}

OpenedObject KxDbKeyedOwner::addEntry(std::string_view entryKey, std::unique_ptr<KxDbObject> object)
{
    if (!database())
        return ErrorStatus::noDatabase;
    if (!isWriteEnabled())
        return ErrorStatus::notOpenForWrite;
    if (entryKey.empty())
        return ErrorStatus::missing;
    if (has(entryKey))
        return ErrorStatus::duplicate;
    return database()->insert(std::move(object), objectId(), completed(entryKey));
}

CString KxDbKeyedOwner::completed(std::string_view entryKey) const
{
    if (entryKey != "*" && entryKey != "*U")
        return CString(entryKey);

    for (std::size_t number = mEntries->size() + 1;; ++number)
        if (const CString candidate = CString(entryKey) + std::to_string(number); !has(candidate))
            return candidate;
}

void KxDbKeyedOwner::index(std::string_view entryKey, KxDbObjectId id)
{
    const auto set = [this, foldedKey = toLower(entryKey)](KxDbObjectId value) {
        const KxDbObjectId before = std::exchange(mEntries.value[foldedKey], value);
        if (!value)
            mEntries->erase(foldedKey);
        return before;
    };
    recordUndo([set, before = set(id)] { set(before); });
}
