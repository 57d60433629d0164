/*
 * Stores chains of values in xrecords, found by key in an object's extension dictionary or in a
 * dictionary given by its id. A read goes from the owner to its dictionary, to the id of the
 * xrecord and to the open xrecord, and the first step that fails supplies the returned status. The
 * writing calls take the document lock before they open anything for writing, and add the xrecord
 * when the key has no entry yet. The filler holds its own chain between calls, with a cursor that
 * points into it.
 */
#include "framework/xrecord_manager.hpp"

#include "host/database/dictionary.hpp"
#include "host/database/document_lock.hpp"
#include "host/database/xrecord.hpp"

namespace {

// An owner without an extension dictionary gives notAttached, which removeDataAt treats as absence
// rather than failure.
Opened<KxDbDictionary> openExtensionDictionary(KxDbObjectId ownerId)
{
    const auto owner = openForRead(ownerId);
    if (!owner)
        return owner.status();
    const KxDbObjectId dictionaryId = owner->extensionDictionary();
    return dictionaryId ? openForRead<KxDbDictionary>(dictionaryId) : ErrorStatus::notAttached;
}

ErrorStatus ensureExtensionDictionary(KxDbObjectId ownerId)
{
    // The owner is opened for reading and upgraded only when a dictionary has to be created, so an
    // owner that has one is not opened for writing.
    auto owner = openForRead(ownerId);
    if (!owner || owner->extensionDictionary())
        return owner.status();
    const ErrorStatus status = owner.upgrade();
    return failed(status) ? status : owner->createExtensionDictionary();
}

Opened<KxDbXrecord> openXRecord(KxDbObjectId ownerId, const CString& key, OpenMode mode)
{
    KxDbObjectId id;
    const ErrorStatus status = CsDbXRecordManager::instance().getXRecordAt(ownerId, id, key);
    return failed(status) ? Opened<KxDbXrecord>(status) : Opened<KxDbXrecord>(id, mode);
}

ErrorStatus addXRecord(Opened<KxDbDictionary>& dictionary, const CString& key, const ResbufChain& chain)
{
    // The dictionary may arrive as a failed open: its status is then passed on, and writeXRecord
    // relies on that.
    const ErrorStatus status = dictionary ? dictionary.upgrade() : dictionary.status();
    return failed(status) ? status : dictionary->setAt(key, std::make_unique<KxDbXrecord>(chain)).status();
}

/// The node of a chain that is not empty which a position addresses.
long clamped(long position, const ResbufChain& chain)
{
    // With three nodes, position 7 gives 2 and position -1 gives 0. An empty chain would put the
    // upper bound at -1, below the lower one, which std::clamp does not allow, so callers test for
    // it first.
    return std::clamp(position, 0L, static_cast<long>(chain.size()) - 1);
}

} // namespace

CsDbXRecordManager::Owner::Owner(const KxDbObject& object) : id(object.objectId()) {}

ErrorStatus CsDbXRecordManager::createDefaultData(Owner owner, const ResbufChain& chain, const CString& key) const
{
    if (key.empty())
        return ErrorStatus::missing;
    if (chain.empty())
        return ErrorStatus::unavailable;
    if (!owner.id.database())
        return ErrorStatus::noDatabase;

    const KxAxDocLock lock;
    if (!lock.allowsWriting())
        return lock.status();
    // This has to come before the dictionary is opened, because openExtensionDictionary does not
    // create one.
    if (const ErrorStatus status = ensureExtensionDictionary(owner.id); failed(status))
        return status;
    auto dictionary = openExtensionDictionary(owner.id);
    return addXRecord(dictionary, key, chain);
}

ErrorStatus CsDbXRecordManager::getXRecordAt(Owner owner, KxDbObjectId& xrecordId, const CString& key) const
{
    if (key.empty())
        return ErrorStatus::missing;
    const auto dictionary = openExtensionDictionary(owner.id);
    if (!dictionary)
        return dictionary.status();
    // The output id is overwritten even when the key is not found; it is then null. The earlier
    // returns leave it untouched.
    xrecordId = dictionary->getAt(key);
    return xrecordId ? ErrorStatus::ok : ErrorStatus::notFound;
}

ErrorStatus CsDbXRecordManager::getDataAt(Owner owner, long position, ResbufChain& chain, const CString& key) const
{
    if (!owner.id.isValid())
        return ErrorStatus::notAttached;
    const auto xrecord = openXRecord(owner.id, key, OpenMode::read);
    if (!xrecord)
        return xrecord.status();

    // On success the caller's chain is replaced, not extended. Of four stored nodes, position 2
    // leaves the last two, and position 9 is clamped to 3 and leaves one. An empty stored chain is
    // still ok.
    chain = xrecord->chain();
    if (!chain.empty())
        chain.erase(chain.begin(), chain.begin() + clamped(position, chain));
    return ErrorStatus::ok;
}

ErrorStatus CsDbXRecordManager::setDataAt(Owner owner, long position, const ResbufChain& value,
                                          const CString& key) const
{
    if (!owner.id.isValid())
        return ErrorStatus::notAttached;
    const KxAxDocLock lock;
    if (!lock.allowsWriting())
        return lock.status();
    // Any failed lookup leads here, an empty key included, which createDefaultData then reports.
    // It also refuses an empty value, whereas an xrecord that exists accepts one and becomes
    // empty.
    if (!isDataPresent(owner, key))
        return createDefaultData(owner, value, key);

    const auto xrecord = openXRecord(owner.id, key, OpenMode::write);
    if (!xrecord)
        return xrecord.status();
    ResbufChain chain = xrecord->chain();
    // With A, B, C stored, a lone X at position 1 gives A, X, C, while X, Y at any position gives
    // just X, Y. A lone node therefore can't shorten a longer chain.
    if (value.size() == 1 && !chain.empty())
        chain[static_cast<std::size_t>(clamped(position, chain))] = value.front();
    else
        chain = value;
    xrecord->setChain(std::move(chain));
    return ErrorStatus::ok;
}

ErrorStatus CsDbXRecordManager::removeDataAt(Owner owner, const CString& key) const
{
    if (key.empty())
        return ErrorStatus::missing;
    if (!owner.id.isValid())
        return ErrorStatus::unsuitable;
    const KxAxDocLock lock;
    if (!lock.allowsWriting())
        return lock.status();

    const auto xrecord = openXRecord(owner.id, key, OpenMode::write);
    if (xrecord)
        return xrecord->erase();
    // Removing what is not there succeeds, so callers need no check beforehand; other failures to
    // open are still reported.
    const bool absent = xrecord.status() == ErrorStatus::notAttached || xrecord.status() == ErrorStatus::notFound;
    return absent ? ErrorStatus::ok : xrecord.status();
}

bool CsDbXRecordManager::isDataPresent(Owner owner, const CString& key) const
{
    KxDbObjectId xrecordId;
    return succeeded(getXRecordAt(owner, xrecordId, key));
}

VyrDbXRecordFiller::VyrDbXRecordFiller(CString key)
    : mStatus(key.empty() ? ErrorStatus::notApplicable : ErrorStatus::ok), mKey(std::move(key))
{
}

VyrDbXRecordFiller::VyrDbXRecordFiller(CString key, std::int16_t version) : VyrDbXRecordFiller(std::move(key))
{
    mVersion = version;
    // The version must be the first node, since readVersion looks only at the front of the chain.
    mChain.push_back({GroupCode::kVersion, version});
}

ErrorStatus VyrDbXRecordFiller::writeXRecord(KxDbObjectId dictionaryId)
{
    const KxAxDocLock lock;
    if (!lock.allowsWriting())
        return mStatus = lock.status();
    auto dictionary = openForRead<KxDbDictionary>(dictionaryId);
    // A dictionary that failed to open also takes this branch, so has() is not called on it.
    if (!dictionary || !dictionary->has(mKey))
        return mStatus = addXRecord(dictionary, mKey, mChain);

    // An existing entry keeps its xrecord object and only gets a new chain.
    const auto xrecord = dictionary->openAt<KxDbXrecord>(mKey, OpenMode::write);
    if (xrecord)
        xrecord->setChain(mChain);
    return mStatus = xrecord.status();
}

ErrorStatus VyrDbXRecordFiller::readXRecord(KxDbObjectId dictionaryId)
{
    const auto dictionary = openForRead<KxDbDictionary>(dictionaryId);
    if (!dictionary)
        return mStatus = dictionary.status();
    const auto xrecord = dictionary->openAt<KxDbXrecord>(mKey);
    if (xrecord) {
        mChain = xrecord->chain();
        // The cursor is a view into mChain, not a copy. Appending through chain() may reallocate
        // the nodes and leave the cursor dangling.
        mCursor = mChain;
    }
    return mStatus = xrecord.status();
}

ErrorStatus VyrDbXRecordFiller::readVersion()
{
    if (mChain.empty() || mChain.front().code != GroupCode::kVersion)
        return mStatus = ErrorStatus::wrongGroupCode;
    mVersion = mChain.front().as<std::int16_t>();
    // The cursor is rebuilt from the start of the chain, so a repeated call rewinds to the node
    // behind the version, whatever was read meanwhile.
    mCursor = ResbufCursor(mChain).subspan(1);
    return mStatus = ErrorStatus::ok;
}
