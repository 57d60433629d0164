/*
 * Looks up styles, blocks and per-drawing services. The services hang on the drawing as
 * attachments, so repeated calls for one drawing reach the same object. That is what lets the
 * nesting depth of temporary changes be counted across separate guards.
 */
#include "family/base/services.hpp"

#include "family/display/display_manager.hpp"
#include "host/database/block_record.hpp"
#include "host/database/database.hpp"

KxDbObjectIdArray VyrDbDatabaseServices::getStyleIds(const KxRxClass* styleClass) const
{
    KxDbObjectIdArray styles;
    // Goes through every entry of the named objects dictionary and skips those that do not open as
    // dictionaries. The ids gathered are of mixed classes until the filter below.
    for (const KxDbObjectId entry : openForRead<KxDbDictionary>(mDatabase.namedObjectsDictionaryId())->ids())
        if (const auto dictionary = openForRead<KxDbDictionary>(entry))
            styles.appendAll(dictionary->ids());
    styles.removeIf([&](KxDbObjectId id) { return !id.isKindOf(styleClass); });
    return styles;
}

const VyrDbServices& VyrDbServices::instance()
{
    static const VyrDbServices services;
    return services;
}

VyrDbDatabaseServices* VyrDbServices::databaseServices(KxDbDatabase* drawing) const
{
    return drawing ? &drawing->attachment<VyrDbDatabaseServices>() : nullptr;
}

VyrDisplayManager* VyrDbServices::displayManager(KxDbDatabase* drawing) const
{
    return drawing ? &drawing->attachment<VyrDisplayManager>() : nullptr;
}

KxDbObjectIdArray VyrDbServices::objectEnumerator(KxDbObjectId blockId, Erased erased) const
{
    const auto block = openForRead<KxDbBlockTableRecord>(blockId);
    // An id that does not open as a block gives an empty list.
    return block ? block->shownEntityIds(erased) : KxDbObjectIdArray{};
}

VyrTemporaryChanges::VyrTemporaryChanges(KxDbDatabase* drawing)
    : mServices(VyrDbServices::instance().databaseServices(drawing))
{
    // Without a drawing there are no services, and both ends of the guard do nothing.
    if (mServices)
        mServices->beginTemporaryChanges();
}

VyrTemporaryChanges::~VyrTemporaryChanges()
{
    if (mServices)
        mServices->endTemporaryChanges();
}

KxDbObjectIdArray VyrSymbolTableUtils::getBlockRecordList(KxDbDatabase* drawing, Blocks kind)
{
    if (!drawing)
        return {};
    KxDbObjectIdArray blocks = openForRead<KxDbSymbolTable>(drawing->blockTableId())->ids();
    // For `definitions` the right-hand comparison is false, so external references are removed;
    // for `externalReferences` it is true, so ordinary blocks are. A record that cannot be opened
    // is dropped as well.
    blocks.removeIf([&](KxDbObjectId id) {
        const auto block = openForRead<KxDbBlockTableRecord>(id);
        return !block || block->isLayout() || block->isAnonymous() ||
               block->isXref() != (kind == Blocks::externalReferences);
    });
    return blocks;
}
