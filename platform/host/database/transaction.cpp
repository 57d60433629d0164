/*
 * Marks the journal's length when a transaction starts, then either rolls back to that mark or
 * leaves the changes to the enclosing transaction.
 */
#include "host/database/transaction.hpp"

#include "host/database/slot.hpp"

KxDbTransaction::KxDbTransaction() : mEarlierChanges(KxDbJournal::instance().changes.size())
{
    ++KxDbJournal::instance().depth;
    ++KxDbJournal::instance().epoch;
}

KxDbTransaction::~KxDbTransaction()
{
    abort();
}

void KxDbTransaction::commit()
{
    KxDbJournal& journal = KxDbJournal::instance();
    // A second call changes nothing; the outermost transaction empties the journal.
    if (std::exchange(mActive, false) && --journal.depth == 0)
        journal.changes.clear();
}

void KxDbTransaction::abort()
{
    if (mActive)
        rollBack(KxDbJournal::instance().changes, mEarlierChanges);
    commit();
}

int KxDbTransaction::activeCount()
{
    return KxDbJournal::instance().depth;
}
