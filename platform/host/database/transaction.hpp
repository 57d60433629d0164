#pragma once

#include "host/database/opened.hpp"

/// Brackets changes, in any of the open drawings, that stand or fall together. Transactions nest; one that is not
/// committed by the end of its scope is aborted. Aborting costs as much as the changes did, and what was added since
/// the start vanishes without a trace.
class KxDbTransaction {
public:
    KxDbTransaction();
    KxDbTransaction(const KxDbTransaction&) = delete;
    KxDbTransaction& operator=(const KxDbTransaction&) = delete;
    ~KxDbTransaction();

    /// Keeps the changes, for as long as the enclosing transaction does.
    void commit();
    void abort();

    [[nodiscard]] static int activeCount();

private:
    bool mActive = true;
    std::size_t mEarlierChanges;
};

/// Opens an object as part of the current transaction; `noTransaction` outside one. (While a transaction is active,
/// a change belongs to it however the object was opened.)
template <class T = KxDbObject>
[[nodiscard]] Opened<T> openTrans(KxDbObjectId id, OpenMode mode, Erased erased = Erased::excluded)
{
    Opened<T> opened(id, mode, erased);
    if (opened && KxDbTransaction::activeCount() == 0)
        return ErrorStatus::noTransaction;
    return opened;
}
