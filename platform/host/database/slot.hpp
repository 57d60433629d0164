#pragma once

#include "host/database/object.hpp"

#include <vector>

/// One change to an object and the way to take it back. The open object and the active transaction both hold it;
/// whichever of them takes it back first spends it.
struct KxDbChange {
    KxDbObjectId subject;
    std::function<void()> undo;
};

using KxDbChanges = std::vector<std::shared_ptr<KxDbChange>>;

/// Takes back the changes after the first `kept` ones, latest first.
void rollBack(KxDbChanges& changes, std::size_t kept);

/// The changes of all active transactions.
struct KxDbJournal {
    static KxDbJournal& instance();

    KxDbChanges changes;
    int depth = 0;

    /// Moves on whenever a point is passed that changes could be rolled back to.
    std::uint64_t epoch = 1;
};

/// An object's place in its drawing: everything about it that is not its content. For the database's own use.
struct KxDbSlot : std::enable_shared_from_this<KxDbSlot> {
    KxDbObjectId id;
    KxDbHandle handle;
    KxDbDatabase* database = nullptr;   ///< null once the slot has left it, though a guard may still hold it
    std::unique_ptr<KxDbObject> object; ///< null for an id that only stands for something lost
    std::shared_ptr<KxDbSlot> owner;
    CString key;
    KxDbObjectId extensionDictionary;
    bool erased = false;

    int opens = 0; ///< for read or for write
    int writers = 0;
    KxDbChanges changes;             ///< since the first of the writers came
    std::uint64_t snapshotEpoch = 0; ///< when the content was last kept
    bool notifying = false;

    /// Null for an id that no drawing knows.
    static KxDbSlot* find(KxDbObjectId id);

    /// Makes a new id lead to the slot, until it is withdrawn.
    void enrol();
    void withdraw();

    [[nodiscard]] bool isErased() const { return erased || !database || (owner && owner->isErased()); }
    [[nodiscard]] ErrorStatus writeRefusal() const { return object->writeRefusal(); }

    void record(std::function<void()> undo);
    void keepContent();
    void erase();

    void notifyWillChange();
    void notifyDidChange();
};
