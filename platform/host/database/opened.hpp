#pragma once

#include "host/database/object.hpp"

#include <concepts>
#include <memory>
#include <utility>

enum class OpenMode { read, write };

/// Whether erased objects count.
enum class Erased { excluded, included };

/// The part of `Opened` that does not depend on the object's type.
class OpenedObject {
public:
    OpenedObject(ErrorStatus failure = ErrorStatus::nullId) : mStatus(failure) {}

    /// Fails with `nullId`, `erased`, `wrongClass` or `layerLocked`.
    OpenedObject(KxDbObjectId id, const KxRxClass* wanted, OpenMode mode, Erased erased);
    OpenedObject(OpenedObject&& other) noexcept;
    OpenedObject& operator=(OpenedObject&& other) noexcept;
    ~OpenedObject();

    explicit operator bool() const { return mSlot != nullptr; }

    /// How the opening went.
    [[nodiscard]] ErrorStatus status() const { return mStatus; }

    /// Null when nothing is open.
    [[nodiscard]] KxDbObjectId id() const;

    /// From reading to writing and back; going back keeps the changes.
    ErrorStatus upgrade();
    void downgrade();

    /// Keeps the changes.
    void close();

    /// Closes, and takes back what was changed or added through the object since it was opened for write.
    void cancel();

protected:
    [[nodiscard]] KxDbObject* object() const;

    /// Throws `KxDbAccessError` when nothing is open.
    [[nodiscard]] KxDbObject& requireObject() const;

private:
    friend class KxDbDatabase;

    [[nodiscard]] bool isWriting() const { return mSlot && mMode == OpenMode::write; }
    void beginWriting();

    std::shared_ptr<KxDbSlot> mSlot;
    ErrorStatus mStatus = ErrorStatus::nullId;
    OpenMode mMode = OpenMode::read;
    std::size_t mEarlierChanges = 0;
    int mEarlierExceptions = 0;
};

/// An open object of a drawing, or the reason why it could not be opened. Leaving the scope closes it; leaving it by
/// an exception cancels it. An object may be open several times at once.
template <class T>
class Opened : public OpenedObject {
public:
    Opened(ErrorStatus failure = ErrorStatus::nullId) : OpenedObject(failure) {}
    Opened(KxDbObjectId objectId, OpenMode mode, Erased erased = Erased::excluded)
        : OpenedObject(objectId, T::desc(), mode, erased)
    {
    }

    template <std::derived_from<T> Derived>
    Opened(Opened<Derived>&& other) : OpenedObject(std::move(other))
    {
    }

    /// Takes over an object that turns out to be a `T`; any other is closed, and the status is `wrongClass`.
    explicit Opened(OpenedObject&& other) : OpenedObject(std::move(other))
    {
        if (object() && !object()->isKindOf(T::desc()))
            *this = Opened(ErrorStatus::wrongClass);
    }

    [[nodiscard]] T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return &**this; }
    T& operator*() const { return static_cast<T&>(requireObject()); }
};

template <class T = KxDbObject>
[[nodiscard]] Opened<T> openForRead(KxDbObjectId id, Erased erased = Erased::excluded)
{
    return {id, OpenMode::read, erased};
}

template <class T = KxDbObject>
[[nodiscard]] Opened<T> openForWrite(KxDbObjectId id, Erased erased = Erased::excluded)
{
    return {id, OpenMode::write, erased};
}
