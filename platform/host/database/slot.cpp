/*
 * Leads from object ids to slots and keeps, for each recorded change, the function that takes it
 * back. A change goes to the journal while a transaction is active and to the slot while it has
 * writers, so either can undo it. Undoing finds the slot by its id and announces itself like any
 * other change.
 */
#include "host/database/slot.hpp"

#include <unordered_map>
#include <utility>

namespace {

// Made before any module's statics, and so destroyed after them.
std::unordered_map<KxDbObjectId, KxDbSlot*> slotsById;
std::uint64_t lastSerial = 0;
KxDbJournal journal;

/// Whoever is notified may read the object, and is not notified again from within.
template <class Notify>
void notifyOnce(KxDbSlot& slot, Notify notify)
{
    if (!slot.database || std::exchange(slot.notifying, true))
        return;
    const std::unique_ptr<bool, void (*)(bool*)> reset(&slot.notifying, [](bool* flag) { *flag = false; });
    notify();
}

} // namespace

void rollBack(KxDbChanges& changes, std::size_t kept)
{
    while (changes.size() > kept) {
        const std::shared_ptr<KxDbChange> change = std::move(changes.back());
        changes.pop_back();

        // Emptying the shared change spends it for the other list that holds it. If its slot has
        // been withdrawn, the change is dropped.
        const auto undo = std::exchange(change->undo, nullptr);
        if (KxDbSlot* found = KxDbSlot::find(change->subject); found && undo) {
            // Keeps the slot alive should the undo release its last other owner.
            const auto slot = found->shared_from_this();
            slot->notifyWillChange();
            undo();
            slot->notifyDidChange();
        }
    }
    // Earlier snapshots may be spent now, so the next `keepContent` has to clone again.
    ++journal.epoch;
}

KxDbJournal& KxDbJournal::instance()
{
    return journal;
}

KxDbSlot* KxDbSlot::find(KxDbObjectId id)
{
    const auto found = slotsById.find(id);
    return found == slotsById.end() ? nullptr : found->second;
}

void KxDbSlot::enrol()
{
    id = KxDbObjectId(++lastSerial);
    slotsById.emplace(id, this);
}

void KxDbSlot::withdraw()
{
    slotsById.erase(id);
    database = nullptr;
}

void KxDbSlot::record(std::function<void()> undo)
{
    auto change = std::make_shared<KxDbChange>(KxDbChange{id, std::move(undo)});
    if (journal.depth > 0)
        journal.changes.push_back(change);
    if (writers > 0)
        changes.push_back(std::move(change));
}

void KxDbSlot::keepContent()
{
    // Within one epoch the first clone already covers all later edits.
    if (snapshotEpoch == journal.epoch)
        return;
    record([this, before = std::shared_ptr<KxDbObject>(object->clone())] {
        object->isA()->operations().assign(*object, *before);
    });
    snapshotEpoch = journal.epoch;
}

void KxDbSlot::erase()
{
    notifyWillChange();
    erased = true;
    // Recorded before `didChange`, which may itself record further changes; these are then undone
    // first.
    record([this] { erased = false; });
    notifyDidChange();
}

void KxDbSlot::notifyWillChange()
{
    notifyOnce(*this, [this] { object->willChange(); });
}

void KxDbSlot::notifyDidChange()
{
    notifyOnce(*this, [this] { object->didChange(); });
}
