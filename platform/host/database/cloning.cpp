#include "host/database/cloning.hpp"

#include "host/database/block_record.hpp"
#include "host/database/database.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/database/transaction.hpp"

#include <fmt/core.h>

namespace {

/// The dictionary or table of the destination that lies where the given one does; a missing dictionary is made.
KxDbObjectId counterpartOf(KxDbObjectId ownerId, KxDbDatabase& destination)
{
    for (const auto root :
         {&KxDbDatabase::namedObjectsDictionaryId, &KxDbDatabase::blockTableId, &KxDbDatabase::layerTableId,
          &KxDbDatabase::linetypeTableId, &KxDbDatabase::textStyleTableId})
        if (ownerId && ownerId == (ownerId.database()->*root)())
            return (destination.*root)();

    if (!ownerId.isKindOf(KxDbDictionary::desc()))
        return {};
    const auto parent = openForWrite<KxDbKeyedOwner>(counterpartOf(ownerId.ownerId(), destination));
    if (!parent)
        return {};
    const KxDbObjectId existing = parent->getAt(ownerId.key());
    return existing ? existing : parent->add(ownerId.key(), std::make_unique<KxDbDictionary>()).id();
}

CString mangled(const CString& name, const KxDbKeyedOwner& owner)
{
    for (int number = 0;; ++number)
        if (const CString candidate = fmt::format("${}${}", number, name); !owner.has(candidate))
            return candidate;
}

/// Gives a source its pair: a new copy, or the record that has its name.
ErrorStatus place(const KxDbObject& source, KxDbObjectId ownerId, KxDbIdMapping& mapping, KxDbIdPair& pair)
{
    const auto owner = openForWrite<KxDbKeyedOwner>(ownerId);
    const KxDbObjectId existing = owner ? owner->getAt(source.key()) : KxDbObjectId{};
    const bool isOwnRecord = existing == mapping.destination().layerZeroId();

    if (!existing || (mapping.duplicateRecords() == DuplicateRecords::mangleName && !isOwnRecord)) {
        const auto copy = owner ? owner->add(existing ? mangled(source.key(), *owner) : source.key(), source.clone())
                                : mapping.destination().addObject(source.clone(), ownerId);
        pair = {source.objectId(), copy.id(), true};
        return copy.status();
    }

    pair = {source.objectId(), existing, mapping.duplicateRecords() == DuplicateRecords::replace};
    return pair.isCloned ? openForWrite(existing)->KxDbObject::copyFrom(source) : ErrorStatus::ok;
}

ErrorStatus cloneAll(const KxDbObjectIdArray& ids, KxDbObjectId ownerId, KxDbIdMapping& mapping, bool arePrimary)
{
    for (const KxDbObjectId id : ids) {
        const auto source = openForRead(id);
        KxDbObjectId cloneId;
        if (const auto status =
                source ? source->subWblockClone(ownerId, cloneId, mapping, arePrimary) : source.status();
            failed(status))
            return status;
    }
    return ErrorStatus::ok;
}

KxDbObjectIdArray contentsOf(const KxDbObject& object)
{
    if (const auto* owner = KxDbKeyedOwner::cast(&object))
        return owner->ids();
    if (const auto* block = KxDbBlockTableRecord::cast(&object))
        return block->entityIds();
    return {};
}

ErrorStatus cloneOwned(const KxDbObject& source, KxDbObjectId cloneId, KxDbIdMapping& mapping)
{
    const auto copy = openForWrite(cloneId);
    if (!copy)
        return copy.status();

    if (const auto block = openForRead<KxDbBlockTableRecord>(cloneId)) // of a replaced block nothing stays
        for (const KxDbObjectId id : block->entityIds())
            if (const auto entity = openForWrite(id); !entity || failed(entity->erase()))
                return entity.status();

    if (const auto extensions = openForRead<KxDbDictionary>(source.extensionDictionary())) {
        copy->createExtensionDictionary();
        if (const auto status = cloneAll(extensions->ids(), copy->extensionDictionary(), mapping, false);
            failed(status))
            return status;
    }
    return cloneAll(contentsOf(source), cloneId, mapping, false);
}

ErrorStatus cloneNeeded(const KxDbObject& source, KxDbIdMapping& mapping)
{
    KxDbDwgFiler filer;
    if (const ErrorStatus status = source.dwgOutFields(filer); failed(status))
        return status;

    for (const KxDbObjectId id : filer.stream().hardIds) {
        if (id.isErased() || mapping.valueOf(id))
            continue;
        const KxDbObjectId clonedOwner = mapping.valueOf(id.ownerId());
        const KxDbObjectId ownerId = clonedOwner ? clonedOwner : counterpartOf(id.ownerId(), mapping.destination());
        if (const auto status = ownerId ? cloneAll({id}, ownerId, mapping, false) : ErrorStatus::ok; failed(status))
            return status;
    }
    return ErrorStatus::ok;
}

ErrorStatus translateIds(const KxDbIdPair& pair, const KxDbIdMapping& mapping)
{
    KxDbDwgFiler out;
    if (const ErrorStatus status = openForRead(pair.key)->dwgOutFields(out); failed(status))
        return status;

    KxDbStream stream = std::move(out).takeStream();
    for (KxDbObjectId& id : stream.ids)
        id = mapping.valueOf(id);
    KxDbDwgFiler in(std::move(stream));
    const auto copy = openForWrite(pair.value);
    return copy ? copy->dwgInFields(in) : copy.status();
}

} // namespace

KxDbObjectId KxDbIdMapping::valueOf(KxDbObjectId key) const
{
    const auto found = mPairs.find(key);
    return found == mPairs.end() ? KxDbObjectId{} : found->second.value;
}

KxArray<KxDbIdPair> KxDbIdMapping::pairs() const
{
    KxArray<KxDbIdPair> all;
    for (const auto& [key, pair] : mPairs)
        all.push_back(pair);
    return all;
}

ErrorStatus KxDbObject::subWblockClone(KxDbObjectId newOwnerId, KxDbObjectId& cloneId, KxDbIdMapping& mapping,
                                       bool) const
{
    cloneId = mapping.valueOf(objectId());
    if (cloneId)
        return ErrorStatus::ok;

    KxDbIdPair pair;
    if (const ErrorStatus status = place(*this, newOwnerId, mapping, pair); failed(status))
        return status;
    mapping.assign(pair);
    cloneId = pair.value;
    if (!pair.isCloned)
        return ErrorStatus::ok;

    const ErrorStatus status = cloneOwned(*this, cloneId, mapping);
    return failed(status) ? status : cloneNeeded(*this, mapping);
}

ErrorStatus wblockCloneObjects(const KxDbObjectIdArray& ids, KxDbObjectId ownerId, KxDbIdMapping& mapping)
{
    KxDbTransaction transaction;
    if (const ErrorStatus status = cloneAll(ids, ownerId, mapping, true); failed(status))
        return status;
    for (const KxDbIdPair& pair : mapping.pairs())
        if (const ErrorStatus status = pair.isCloned ? translateIds(pair, mapping) : ErrorStatus::ok; failed(status))
            return status;
    transaction.commit();
    return ErrorStatus::ok;
}

std::optional<CString> unmangledName(std::string_view name)
{
    const std::size_t end = name.find_first_not_of("0123456789", 1);
    if (!name.starts_with('$') || end == name.npos || end == 1 || name[end] != '$')
        return std::nullopt;
    return CString(name.substr(end + 1));
}
