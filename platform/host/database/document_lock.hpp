#pragma once

#include "system/status.hpp"

class KxDbDatabase;

/// Locks the document of a drawing for its scope. Locks nest.
class KxAxDocLock {
public:
    /// Locks the working database's document.
    KxAxDocLock();
    explicit KxAxDocLock(KxDbDatabase* database);
    KxAxDocLock(const KxAxDocLock&) = delete;
    KxAxDocLock& operator=(const KxAxDocLock&) = delete;
    ~KxAxDocLock();

    /// `nothingToDo` without a document, as for a referenced drawing; `notOpenForWrite` for a read-only one.
    [[nodiscard]] ErrorStatus status() const { return mStatus; }

    /// Locked, or in no need of it.
    [[nodiscard]] bool allowsWriting() const { return succeeded(mStatus) || mStatus == ErrorStatus::nothingToDo; }

private:
    KxDbDatabase* mDatabase;
    ErrorStatus mStatus;
};
