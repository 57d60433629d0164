#include "host/database/document_lock.hpp"

#include "host/database/database.hpp"
#include "host/runtime/application.hpp"

KxAxDocLock::KxAxDocLock() : KxAxDocLock(workingDatabase()) {}

KxAxDocLock::KxAxDocLock(KxDbDatabase* database) : mDatabase(database), mStatus(ErrorStatus::ok)
{
    if (!database || database->xrefBlockId())
        mStatus = ErrorStatus::nothingToDo;
    else if (database->mReadOnly)
        mStatus = ErrorStatus::notOpenForWrite;
    else
        ++database->mDocumentLocks;
}

KxAxDocLock::~KxAxDocLock()
{
    if (succeeded(mStatus))
        --mDatabase->mDocumentLocks;
}
