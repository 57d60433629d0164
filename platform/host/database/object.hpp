#pragma once

#include "host/database/object_id.hpp"
#include "host/runtime/rx_object.hpp"
#include "system/status.hpp"

#include <functional>
#include <memory>
#include <stdexcept>

class KxDbDwgFiler;
class KxDbDxfFiler;
class KxDbIdMapping;
struct KxDbSlot;

/// Thrown at an access that the object's open mode does not allow.
class KxDbAccessError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// What an audit is asked to do, and what it found.
struct KxDbAuditInfo {
    bool fixErrors = false;
    int errorsFound = 0;
    int errorsFixed = 0;

    /// Counts an error; true when the caller is to fix it.
    bool reportError();
};

/// A member that belongs to an object's place in its drawing rather than to its content: copies start without it, and
/// neither assignment nor a rollback touches it.
template <class T>
struct Resident {
    T value{};

    Resident() = default;
    Resident(const Resident&) {}
    Resident& operator=(const Resident&) { return *this; }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
};

/// Anything that a drawing holds.
///
/// An object is a plain value: its class's own copy and assignment carry its content and never its identity. That is
/// all the host needs to undo changes, so a derived class only has to stay copyable and to call `assertWriteEnabled()`
/// before each change. Outside a drawing an object can always be read and written; inside, through `Opened`.
class KxDbObject : public KxRxObject {
    KX_DECLARE_CLASS(KxDbObject, KxRxObject);
    static constexpr bool kCopiedByHost = true;

    // Null or empty outside a drawing.
    [[nodiscard]] KxDbObjectId objectId() const;
    [[nodiscard]] KxDbObjectId ownerId() const;
    [[nodiscard]] KxDbDatabase* database() const;
    [[nodiscard]] KxDbHandle handle() const { return objectId().handle(); }

    /// The name under which a dictionary or symbol table holds the object.
    [[nodiscard]] CString key() const { return objectId().key(); }

    [[nodiscard]] bool isReadEnabled() const;
    [[nodiscard]] bool isWriteEnabled() const;
    void assertReadEnabled() const;

    /// Announces a change, and keeps the content as it was for `cancel` and for the transaction.
    void assertWriteEnabled();

    /// Whatever an erased object owns is erased with it.
    ErrorStatus erase();
    [[nodiscard]] bool isErased() const { return objectId().isErased(); }

    /// Null when there is none.
    [[nodiscard]] KxDbObjectId extensionDictionary() const;

    /// Does nothing when there is one already.
    ErrorStatus createExtensionDictionary();

    /// A copy of the content that belongs to no drawing.
    [[nodiscard]] std::unique_ptr<KxDbObject> clone() const;

    /// Takes over the content of an object of this class, or of one derived from it; else `unsuitable`.
    virtual ErrorStatus copyFrom(const KxDbObject& source);

    /// The content alone: owner, key and what the object owns by key or as a block are the drawing's business.
    virtual ErrorStatus dwgInFields(KxDbDwgFiler& filer);
    virtual ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const;
    virtual ErrorStatus dxfInFields(KxDbDxfFiler& filer);
    virtual ErrorStatus dxfOutFields(KxDbDxfFiler& filer) const;

    virtual ErrorStatus audit(KxDbAuditInfo& info);

    /// Copies the object to an owner in the mapping's destination, and after it what it owns and what it holds hard
    /// pointers to. A primary object is one that was asked for. The ids inside the copies are translated afterwards.
    virtual ErrorStatus subWblockClone(KxDbObjectId newOwnerId, KxDbObjectId& cloneId, KxDbIdMapping& mapping,
                                       bool isPrimary) const;

protected:
    /// Called while the object is still as it was: before each change, before it is erased and before a rollback.
    /// In both notifications it can be read, and can open others for read.
    virtual void willChange() {}

    /// Called when a change is complete: the object was added, erased, closed after a change or rolled back.
    /// One whose addition was rolled back is erased by then.
    virtual void didChange() {}

    /// Why the object cannot be opened for write just now, if so.
    [[nodiscard]] virtual ErrorStatus writeRefusal() const { return ErrorStatus::ok; }

    /// Called as the object enters a drawing; it may change its content without announcing that.
    virtual void enterDatabase(KxDbDatabase& /*database*/) {}

    /// Lists an object that has just been given this one as its owner. Containers override it.
    virtual void adopt(KxDbObjectId /*child*/) {}

    /// For `Resident` members, which no copy restores: how to take back a change that is being made.
    void recordUndo(std::function<void()> undo);

    /// Throws unless the object is open for write; unlike `assertWriteEnabled` it copies nothing.
    void requireWriteEnabled() const;

    [[nodiscard]] KxDbSlot* slot() const { return mSlot.value; }

private:
    friend struct KxDbSlot;
    friend class KxDbDatabase;

    Resident<KxDbSlot*> mSlot;
};

/// A copy of an object, as the type it is known by.
template <class T>
[[nodiscard]] std::unique_ptr<T> cloneOf(const T& object)
{
    return std::unique_ptr<T>(static_cast<T*>(object.KxDbObject::clone().release()));
}
