#include "host/database/object_id.hpp"

#include "host/database/slot.hpp"

#include <fmt/core.h>

CString KxDbHandle::toText() const
{
    return fmt::format("{:X}", value);
}

bool KxDbObjectId::isValid() const
{
    return KxDbSlot::find(*this) != nullptr;
}

bool KxDbObjectId::isErased() const
{
    const KxDbSlot* slot = KxDbSlot::find(*this);
    return slot ? slot->isErased() : !isNull();
}

KxDbDatabase* KxDbObjectId::database() const
{
    const KxDbSlot* slot = KxDbSlot::find(*this);
    return slot ? slot->database : nullptr;
}

KxRxClass* KxDbObjectId::objectClass() const
{
    const KxDbSlot* slot = KxDbSlot::find(*this);
    return slot && slot->object ? slot->object->isA() : nullptr;
}

KxDbHandle KxDbObjectId::handle() const
{
    const KxDbSlot* slot = KxDbSlot::find(*this);
    return slot ? slot->handle : KxDbHandle{};
}

KxDbObjectId KxDbObjectId::ownerId() const
{
    const KxDbSlot* slot = KxDbSlot::find(*this);
    return slot && slot->owner ? slot->owner->id : KxDbObjectId{};
}

CString KxDbObjectId::key() const
{
    const KxDbSlot* slot = KxDbSlot::find(*this);
    return slot ? slot->key : CString();
}

bool KxDbObjectId::isKindOf(const KxRxClass* base) const
{
    const KxRxClass* own = objectClass();
    return own && own->isDerivedFrom(base);
}
