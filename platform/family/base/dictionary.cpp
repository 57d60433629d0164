#include "family/base/dictionary.hpp"

#include "host/database/database.hpp"

KX_DEFINE_CLASS(VyrDict);

VyrDict::VyrDict(CString dictionaryName, const KxRxClass* recordClass, bool hasStandard, KxDbDatabase* drawing)
    : mName(std::move(dictionaryName)), mRecordClass(recordClass), mHasStandard(hasStandard), mDatabase(drawing)
{
}

bool VyrDict::isAvailable() const
{
    return existingId().isKindOf(KxDbDictionary::desc());
}

KxDbObjectId VyrDict::dictionaryId() const
{
    if (!mDatabase)
        return {};
    if (const KxDbObjectId id = existingId())
        return id.isKindOf(KxDbDictionary::desc()) ? id : KxDbObjectId{};

    const KxDbObjectId id = openForWrite<KxDbDictionary>(mDatabase->namedObjectsDictionaryId())
                                ->add(mName, std::make_unique<KxDbDictionary>())
                                .id();
    if (id && mHasStandard)
        getOrAddRecord(kVyrStandardStyleName);
    return id;
}

KxDbObjectId VyrDict::getRecordId(std::string_view name) const
{
    const auto dictionary = openForRead<KxDbDictionary>(dictionaryId());
    return dictionary ? dictionary->getAt(name) : KxDbObjectId{};
}

std::optional<CString> VyrDict::getRecordName(KxDbObjectId id) const
{
    if (!id.isLive() || !id.ownerId() || id.ownerId() != existingId())
        return std::nullopt;
    return id.key();
}

KxDbObjectIdArray VyrDict::getRecordList() const
{
    const auto dictionary = openForRead<KxDbDictionary>(dictionaryId());
    return dictionary ? dictionary->ids() : KxDbObjectIdArray{};
}

KxDbObjectId VyrDict::getOrAddRecord(std::string_view name) const
{
    if (const KxDbObjectId id = getRecordId(name))
        return id;
    auto record = mRecordClass->create<VyrDbDictRecord>();
    if (!record)
        return {};
    record->setToStandard(mDatabase);
    return addNewRecord(name, std::move(record)).id();
}

ErrorStatus VyrDict::renameRecord(KxDbObjectId id, std::string_view newName) const
{
    const auto oldName = getRecordName(id);
    return oldName ? openForWrite<KxDbDictionary>(existingId())->rename(*oldName, newName) : ErrorStatus::notFound;
}

OpenedObject VyrDict::addRecord(std::string_view name, std::unique_ptr<KxDbObject> record) const
{
    if (!record || !record->isKindOf(mRecordClass))
        return ErrorStatus::wrongClass;
    const auto dictionary = openForWrite<KxDbDictionary>(dictionaryId());
    if (!dictionary)
        return dictionary.status();
    return dictionary->add(name, std::move(record));
}

KxDbObjectId VyrDict::existingId() const
{
    if (!mDatabase)
        return {};
    return openForRead<KxDbDictionary>(mDatabase->namedObjectsDictionaryId())->getAt(mName);
}
