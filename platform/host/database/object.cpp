#include "host/database/object.hpp"

#include "host/database/database.hpp"
#include "host/database/dictionary.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/database/dxf_filer.hpp"
#include "host/database/slot.hpp"

KX_DEFINE_CLASS(KxDbObject);

bool KxDbAuditInfo::reportError()
{
    ++errorsFound;
    errorsFixed += fixErrors ? 1 : 0;
    return fixErrors;
}

KxDbObjectId KxDbObject::objectId() const
{
    return slot() ? slot()->id : KxDbObjectId{};
}

KxDbObjectId KxDbObject::ownerId() const
{
    return objectId().ownerId();
}

KxDbDatabase* KxDbObject::database() const
{
    return slot() ? slot()->database : nullptr;
}

bool KxDbObject::isReadEnabled() const
{
    return !slot() || slot()->opens > 0 || slot()->notifying;
}

bool KxDbObject::isWriteEnabled() const
{
    return !slot() || slot()->writers > 0;
}

void KxDbObject::assertReadEnabled() const
{
    if (!isReadEnabled())
        throw KxDbAccessError(isA()->name() + " is not open");
}

void KxDbObject::requireWriteEnabled() const
{
    if (!isWriteEnabled())
        throw KxDbAccessError(isA()->name() + " is not open for write");
}

void KxDbObject::assertWriteEnabled()
{
    requireWriteEnabled();
    if (slot()) {
        slot()->keepContent();
        slot()->notifyWillChange();
    }
}

void KxDbObject::recordUndo(std::function<void()> undo)
{
    if (slot())
        slot()->record(std::move(undo));
}

ErrorStatus KxDbObject::erase()
{
    if (!database())
        return ErrorStatus::noDatabase;
    if (!isWriteEnabled())
        return ErrorStatus::notOpenForWrite;
    if (slot()->erased)
        return ErrorStatus::erased;
    slot()->erase();
    return ErrorStatus::ok;
}

KxDbObjectId KxDbObject::extensionDictionary() const
{
    const KxDbSlot* dictionary = slot() ? KxDbSlot::find(slot()->extensionDictionary) : nullptr;
    return dictionary && !dictionary->erased ? dictionary->id : KxDbObjectId{};
}

ErrorStatus KxDbObject::createExtensionDictionary()
{
    if (!database())
        return ErrorStatus::noDatabase;
    if (extensionDictionary())
        return ErrorStatus::ok;
    if (!isWriteEnabled())
        return ErrorStatus::notOpenForWrite;

    const auto dictionary = database()->addObject(std::make_unique<KxDbDictionary>(), objectId());
    slot()->extensionDictionary = dictionary.id();
    return dictionary.status();
}

std::unique_ptr<KxDbObject> KxDbObject::clone() const
{
    return std::unique_ptr<KxDbObject>(static_cast<KxDbObject*>(isA()->operations().copy(*this).release()));
}

ErrorStatus KxDbObject::copyFrom(const KxDbObject& source)
{
    if (!source.isKindOf(isA()))
        return ErrorStatus::unsuitable;
    assertWriteEnabled();
    if (&source != this)
        isA()->operations().assign(*this, source);
    return ErrorStatus::ok;
}

ErrorStatus KxDbObject::dwgInFields(KxDbDwgFiler& filer)
{
    assertWriteEnabled();
    return filer.status();
}

ErrorStatus KxDbObject::dwgOutFields(KxDbDwgFiler& filer) const
{
    assertReadEnabled();
    return filer.status();
}

ErrorStatus KxDbObject::dxfInFields(KxDbDxfFiler& filer)
{
    assertWriteEnabled();
    return filer.status();
}

ErrorStatus KxDbObject::dxfOutFields(KxDbDxfFiler& filer) const
{
    assertReadEnabled();
    return filer.status();
}

ErrorStatus KxDbObject::audit(KxDbAuditInfo&)
{
    return ErrorStatus::ok;
}
