#include "host/database/database.hpp"

#include "host/database/block_record.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/database/slot.hpp"
#include "host/runtime/application.hpp"

#include <unordered_set>

namespace {

template <class Record>
KxDbObjectId addRecord(KxDbObjectId tableId, std::string_view name)
{
    return openForWrite<KxDbSymbolTable>(tableId)->add(name, std::make_unique<Record>()).id();
}

} // namespace

KxDbDatabase::KxDbDatabase()
{
    mNamedObjects = addObject(std::make_unique<KxDbDictionary>(), {}).id();
    for (KxDbObjectId* table : {&mBlockTable, &mLayerTable, &mLinetypeTable, &mTextStyleTable})
        *table = addObject(std::make_unique<KxDbSymbolTable>(), {}).id();

    mModelSpace = addRecord<KxDbBlockTableRecord>(mBlockTable, kModelSpaceName);
    addRecord<KxDbBlockTableRecord>(mBlockTable, kPaperSpaceName);
    mLayerZero = addRecord<KxDbLayerTableRecord>(mLayerTable, "0");
    addRecord<KxDbLinetypeTableRecord>(mLinetypeTable, "Continuous");
}

KxDbDatabase::~KxDbDatabase()
{
    if (workingDatabase() == this)
        hostApplication().setWorkingDatabase(nullptr);

    const auto attachments = std::exchange(mAttachments, {});
    for (const auto& slot : mSlots)
        if (slot)
            slot->withdraw();
}

OpenedObject KxDbDatabase::insert(std::unique_ptr<KxDbObject> object, KxDbObjectId ownerId, CString key)
{
    KxDbSlot* owner = KxDbSlot::find(ownerId);
    if (!object)
        return ErrorStatus::missing;
    if (ownerId && (!owner || owner->isErased()))
        return ErrorStatus::erased;
    if (owner && owner->database != this)
        return ErrorStatus::unsuitable;

    object->enterDatabase(*this);
    const auto slot = makeSlot();
    object->mSlot.value = slot.get();
    slot->object = std::move(object);
    slot->key = std::move(key);

    // An addition is a change of the owner, so that cancelling the owner takes it back.
    (owner ? owner : slot.get())->record([this, id = slot->id] { discard(id); });
    if (owner) {
        slot->owner = owner->shared_from_this();
        owner->object->adopt(slot->id);
    }
    slot->notifyDidChange();

    // Not by way of opening for write, which a locked layer would refuse.
    OpenedObject opened(slot->id, KxDbObject::desc(), OpenMode::read, Erased::included);
    opened.beginWriting();
    return opened;
}

KxDbObjectId KxDbDatabase::makeErasedId()
{
    const auto slot = makeSlot();
    slot->erased = true;
    return slot->id;
}

KxDbObjectIdArray KxDbDatabase::objectIds(Erased erased) const
{
    KxDbObjectIdArray ids;
    for (const auto& slot : mSlots)
        if (slot && slot->object && (erased == Erased::included || !slot->isErased()))
            ids.push_back(slot->id);
    return ids;
}

KxDbObjectIdArray KxDbDatabase::openObjectIds() const
{
    KxDbObjectIdArray ids = objectIds(Erased::included);
    ids.removeIf([](KxDbObjectId id) { return KxDbSlot::find(id)->opens == 0; });
    return ids;
}

void KxDbDatabase::purge(KxDbObjectIdArray& ids) const
{
    std::unordered_set<KxDbObjectId> inUse{mModelSpace, mLayerZero, currentLayerId()};
    for (const KxDbObjectId id : objectIds()) {
        KxDbDwgFiler filer;
        openForRead(id)->dwgOutFields(filer);
        inUse.insert(filer.stream().hardIds.begin(), filer.stream().hardIds.end());
    }
    ids.removeIf([&](KxDbObjectId id) { return inUse.contains(id); });
}

ErrorStatus KxDbDatabase::audit(KxDbAuditInfo& info)
{
    ErrorStatus result = ErrorStatus::ok;
    for (const KxDbObjectId id : objectIds()) {
        auto object = openForRead(id);
        if (!object)
            continue; // an earlier fix has erased it
        if (info.fixErrors)
            object.beginWriting();
        if (const ErrorStatus status = object->audit(info); succeeded(result))
            result = status;
    }
    return result;
}

std::shared_ptr<KxDbSlot> KxDbDatabase::makeSlot()
{
    const auto slot = mSlots.emplace_back(std::make_shared<KxDbSlot>());
    slot->database = this;
    slot->handle = {mSlots.size()};
    slot->enrol();
    return slot;
}

void KxDbDatabase::discard(KxDbObjectId id)
{
    KxDbSlot* slot = KxDbSlot::find(id);
    if (!slot)
        return;

    slot->notifyWillChange();
    slot->erased = true;
    slot->notifyDidChange();
    slot->withdraw();
    mSlots[slot->handle.value - 1].reset();
    while (!mSlots.empty() && !mSlots.back())
        mSlots.pop_back();
}
