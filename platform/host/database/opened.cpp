#include "host/database/opened.hpp"

#include "host/database/slot.hpp"

#include <exception>

namespace {

ErrorStatus refusal(const KxDbSlot* slot, const KxRxClass* wanted, OpenMode mode, Erased erased)
{
    if (!slot || !slot->object || (erased == Erased::excluded && slot->isErased()))
        return ErrorStatus::erased;
    if (!slot->object->isKindOf(wanted))
        return ErrorStatus::wrongClass;
    return mode == OpenMode::write ? slot->writeRefusal() : ErrorStatus::ok;
}

} // namespace

OpenedObject::OpenedObject(KxDbObjectId id, const KxRxClass* wanted, OpenMode mode, Erased erased)
{
    KxDbSlot* slot = KxDbSlot::find(id);
    mStatus = id ? refusal(slot, wanted, mode, erased) : ErrorStatus::nullId;
    if (failed(mStatus))
        return;

    mSlot = slot->shared_from_this();
    ++mSlot->opens;
    if (mode == OpenMode::write)
        beginWriting();
}

OpenedObject::OpenedObject(OpenedObject&& other) noexcept
{
    *this = std::move(other);
}

OpenedObject& OpenedObject::operator=(OpenedObject&& other) noexcept
{
    if (this != &other) {
        close();
        mSlot = std::move(other.mSlot);
        mStatus = other.mStatus;
        mMode = other.mMode;
        mEarlierChanges = other.mEarlierChanges;
        mEarlierExceptions = other.mEarlierExceptions;
    }
    return *this;
}

OpenedObject::~OpenedObject()
{
    if (isWriting() && std::uncaught_exceptions() > mEarlierExceptions)
        cancel();
    else
        close();
}

KxDbObjectId OpenedObject::id() const
{
    return mSlot ? mSlot->id : KxDbObjectId{};
}

ErrorStatus OpenedObject::upgrade()
{
    if (!mSlot)
        return failed(mStatus) ? mStatus : ErrorStatus::nullId;
    if (isWriting())
        return ErrorStatus::ok;

    const ErrorStatus status = mSlot->writeRefusal();
    if (succeeded(status))
        beginWriting();
    return status;
}

void OpenedObject::downgrade()
{
    if (!isWriting())
        return;

    const bool changed = mSlot->changes.size() > mEarlierChanges;
    mMode = OpenMode::read;
    if (--mSlot->writers == 0)
        mSlot->changes = {};
    if (changed)
        mSlot->notifyDidChange();
}

void OpenedObject::close()
{
    downgrade();
    if (const auto slot = std::exchange(mSlot, nullptr))
        --slot->opens;
}

void OpenedObject::cancel()
{
    if (isWriting())
        rollBack(mSlot->changes, mEarlierChanges);
    close();
}

KxDbObject* OpenedObject::object() const
{
    return mSlot ? mSlot->object.get() : nullptr;
}

KxDbObject& OpenedObject::requireObject() const
{
    if (!mSlot)
        throw KxDbAccessError("no object is open");
    return *mSlot->object;
}

void OpenedObject::beginWriting()
{
    mMode = OpenMode::write;
    mEarlierChanges = mSlot->changes.size();
    mEarlierExceptions = std::uncaught_exceptions();
    mSlot->snapshotEpoch = 0;
    ++mSlot->writers;
}
