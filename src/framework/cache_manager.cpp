/*
 * Answers which objects of given classes the working drawing holds and how those in referenced
 * drawings are placed. A query goes to the remembered lists while the manager is active and scans
 * the drawing's blocks otherwise; a list is filled by the first query that needs it. Host ids
 * found in a referenced drawing are then multiplied by the chains of references that show it, and
 * the same chains yield the transforms. Temporary wall copies live in one block, which goes when
 * the cache is cleared.
 */
#include "framework/cache_manager.hpp"

#include "family/base/services.hpp"
#include "family/elements/wall.hpp"
#include "framework/drawing_utils.hpp"
#include "host/database/block_record.hpp"
#include "host/database/database.hpp"
#include "host/entities/block_reference.hpp"
#include "host/runtime/application.hpp"

namespace {

using Path = KxDbObjectIdArray;

/// The scopes in the order of the lists that are kept for them.
constexpr std::array kScopes{&CsDbScope::modelSpace, &CsDbScope::layouts, &CsDbScope::blocks, &CsDbScope::xrefs};

bool isEntityClass(const KxRxClass* objectClass)
{
    return objectClass && objectClass->isDerivedFrom(KxDbEntity::desc());
}

bool liesIn(const KxDbBlockTableRecord& block, CsDbScope scope)
{
    // Tested before the layouts, so that the model space depends on its own flag alone.
    if (block.objectId() == block.database()->modelSpaceId())
        return scope.modelSpace;
    if (block.isLayout())
        return scope.layouts;
    // Dependent and anonymous blocks belong to no scope. An external reference is found through
    // either flag, `blocks` or `xrefs`.
    return !block.isDependent() && !block.isAnonymous() && (scope.blocks || (scope.xrefs && block.isXref()));
}

/// The model space comes first, being the first block of every drawing.
KxDbObjectIdArray getObjectsFromDb(const CsDbCacheManager::Classes& classes, CsDbScope scope)
{
    KxDbObjectIdArray found;
    if (!workingDatabase())
        return found;

    const Erased erased = scope.erased ? Erased::included : Erased::excluded;
    for (const KxDbObjectId blockId : openForRead<KxDbSymbolTable>(workingDatabase()->blockTableId())->ids())
        if (const auto block = openForRead<KxDbBlockTableRecord>(blockId); block && liesIn(*block, scope))
            for (const KxDbObjectId id : VyrDbServices::instance().objectEnumerator(blockId, erased))
                if (classes.contains(id.objectClass()))
                    found.push_back(id);
    return found;
}

/// Every chain of references, the outermost first, that shows a referenced drawing in the working one's model space.
CsArray<Path> collectXRefPaths(KxDbObjectId xrefBlockId, const Path& inner = {})
{
    // Climbs from the referenced drawing outwards, putting each reference in front of the path so
    // far. If A is inserted in the model space as r1 and r2, and B in A as r3, then B gives the
    // paths r1, r3 and r2, r3. A reference already on the path is skipped, which ends circular
    // references. A chain that ends in the working drawing outside its model space is dropped.
    CsArray<Path> paths;
    const auto block = openForRead<KxDbBlockTableRecord>(xrefBlockId);
    for (const KxDbObjectId referenceId : block ? block->blockReferenceIds() : KxDbObjectIdArray()) {
        const KxDbDatabase* drawing = referenceId.database();
        if (referenceId.objectClass() != KxDbBlockReference::desc() || inner.contains(referenceId))
            continue;
        Path path{referenceId};
        path.appendAll(inner);
        if (drawing->xrefBlockId())
            paths.appendAll(collectXRefPaths(drawing->xrefBlockId(), path));
        else if (referenceId.ownerId() == workingDatabase()->modelSpaceId())
            paths.push_back(std::move(path));
    }
    return paths;
}

} // namespace

void CsDbCacheManager::setActive(bool active, bool clear)
{
    mActive = active;
    if (clear)
        clearCache();
}

void CsDbCacheManager::clearCache()
{
    mObjects.clear();
    mTransforms.clear();
    deleteTmpBTRec();
}

CsArray<VyrDbObjectId> CsDbCacheManager::getObjectsOfType(const KxRxClass* objectClass, CsDbScope scope)
{
    return getObjectsOfType(Classes{objectClass}, scope);
}

CsArray<VyrDbObjectId> CsDbCacheManager::getObjectsOfType(const Classes& classes, CsDbScope scope)
{
    CsArray<VyrDbObjectId> ids;
    // The paths are worked out once per drawing and call, however many of its objects are found.
    std::map<const KxDbDatabase*, CsArray<Path>> insertions;
    for (const KxDbObjectId hostId : hostObjectsOfType(classes, scope)) {
        const KxDbDatabase* drawing = hostId.database();
        // When external references were not asked for, an object from a referenced drawing comes
        // once and without a path.
        if (!scope.xrefs || !drawing || !drawing->xrefBlockId()) {
            ids.push_back(hostId);
            continue;
        }
        if (!insertions.contains(drawing))
            insertions[drawing] = collectXRefPaths(drawing->xrefBlockId());
        // A drawing that no chain shows in the model space has no paths, so its objects drop out
        // here.
        for (const Path& path : insertions[drawing])
            if (const VyrDbObjectId id(hostId, path); id.isObjectIdValid())
                ids.push_back(id);
    }
    return ids;
}

void CsDbCacheManager::getObjectsOfType(const Classes& classes, CsDbScope scope, KxDbObjectIdArray& ids)
{
    ids = hostObjectsOfType(classes, scope);
}

void CsDbCacheManager::getObjectsOfType(const KxRxClass* objectClass, CsDbScope scope, KxDbObjectIdArray& ids)
{
    ids = hostObjectsOfType(objectClass, scope);
}

void CsDbCacheManager::getObjectsOfType(const Classes& classes, CsDbScope scope,
                                        const CsArray<KxDbObjectIdArray*>& idsByClass)
{
    for (std::size_t index = 0; index < classes.size() && index < idsByClass.size(); ++index)
        if (idsByClass[index])
            getObjectsOfType(classes[index], scope, *idsByClass[index]);
}

KxDbObjectIdArray CsDbCacheManager::hostObjectsOfType(const Classes& classes, CsDbScope scope)
{
    if (!mActive)
        return getObjectsFromDb(classes, scope);
    KxDbObjectIdArray ids;
    // While active, the ids come grouped by class in the order asked for; the scan above gives
    // them in the order of the blocks.
    for (const KxRxClass* objectClass : classes)
        ids.appendAll(hostObjectsOfType(objectClass, scope));
    return ids;
}

KxDbObjectIdArray CsDbCacheManager::hostObjectsOfType(const KxRxClass* objectClass, CsDbScope scope)
{
    if (!isEntityClass(objectClass))
        return {};
    return mActive ? getObjectsFromCache(objectClass, scope) : getObjectsFromDb({objectClass}, scope);
}

KxDbObjectIdArray CsDbCacheManager::getObjectsFromCache(const KxRxClass* objectClass, CsDbScope scope)
{
    // The blocks include the external references, whose objects would otherwise come twice.
    scope.xrefs = scope.xrefs && !scope.blocks;

    KxDbObjectIdArray ids;
    CsDbObjIdListData& lists = mObjects[objectClass];
    for (std::size_t index = 0; index < kScopes.size(); ++index) {
        if (!(scope.*kScopes[index]))
            continue;
        if (!lists[index]) {
            // The list is read for one scope only and with the erased objects, so that it can
            // serve every later combination of flags.
            CsDbScope single{.erased = true};
            single.*kScopes[index] = true;
            lists[index] = getObjectsFromDb({objectClass}, single);
        }
        ids.appendAll(*lists[index]);
    }
    // Erasure is checked at each query and on the copy, so an object erased or restored after the
    // list was read is still treated correctly.
    if (!scope.erased)
        ids.removeIf([](KxDbObjectId id) { return id.isErased(); });
    return ids;
}

void CsDbCacheManager::addObjectIdToCache(KxDbObjectId id)
{
    const auto lists = mObjects.find(id.objectClass());
    const auto block = openForRead<KxDbBlockTableRecord>(id.ownerId());
    // A class without lists has not been queried yet; its first query will read the new object
    // from the drawing anyway.
    if (!mActive || lists == mObjects.end() || !block || id.database() != workingDatabase())
        return;

    for (std::size_t index = 0; index < kScopes.size(); ++index) {
        CsDbScope single;
        single.*kScopes[index] = true;
        // Ids grow with their creation, so a list that was read after this one's ends with it or a later one.
        if (auto& list = lists->second[index]; list && liesIn(*block, single) && (list->empty() || list->back() < id))
            list->push_back(id);
    }
}

ErrorStatus CsDbCacheManager::getTmpBTRec(KxDbObjectId& blockId)
{
    if (!mTmpBlockId.isLive()) {
        const VyrTemporaryChanges temporary(workingDatabase());
        // Copies noted for an earlier block are not in the new one, so they are forgotten along
        // with it.
        mTmpCopies.clear();
        CsDbUtils::createTmpBTRec(workingDatabase(), mTmpBlockId);
    }
    blockId = mTmpBlockId;
    return blockId ? ErrorStatus::ok : ErrorStatus::nullId;
}

ErrorStatus CsDbCacheManager::getTmpObjectFor(KxDbObjectId wallId, KxDbObjectId& copyId)
{
    copyId = {};
    if (!mActive)
        return ErrorStatus::notApplicable;
    KxDbObjectId blockId;
    const auto wall = openForRead<VyrDbWall>(wallId);
    if (!wall || wallId.database() != workingDatabase() || failed(getTmpBTRec(blockId)))
        return ErrorStatus::nullId;

    // Looked up only after getTmpBTRec, which may clear this map and would leave the reference
    // dangling. A wall seen for the first time gets a null id here, which is not live and so leads
    // to a copy.
    KxDbObjectId& known = mTmpCopies[wallId];
    if (!known.isLive()) {
        const VyrTemporaryChanges temporary(workingDatabase());
        auto copy = cloneOf(*wall);
        copy->setTemporaryCopyFlag();
        known = openForWrite<KxDbBlockTableRecord>(blockId)->append(std::move(copy)).id();
    }
    copyId = known;
    return copyId ? ErrorStatus::ok : ErrorStatus::nullId;
}

void CsDbCacheManager::deleteTmpBTRec()
{
    if (mTmpBlockId.isLive()) {
        // The block's own database counts here, since another one may have become the working
        // database in the meantime.
        const VyrTemporaryChanges temporary(mTmpBlockId.database());
        CsDbUtils::eraseObject(mTmpBlockId);
    }
    mTmpBlockId = {};
    mTmpCopies.clear();
}

ErrorStatus CsDbCacheManager::getXRefMatrixForObject(const VyrDbObjectId& id, KxGeMatrix3d& matrix)
{
    // The matrix is set in either case; an empty path leaves it the identity.
    matrix = transformOf(id.getPath());
    return id.getPath().empty() ? ErrorStatus::nothingToDo : ErrorStatus::ok;
}

ErrorStatus CsDbCacheManager::getXRefMatrixForObject(const VyrDbObjectId& id, KxGeMatrix3d& matrix,
                                                     const VyrDbObjectId& otherId)
{
    Path path = id.getPath();
    // If the path is r1, r3 and the other object's is r1, r4, only r3 remains. The matrix then
    // leads into the drawing that both have in common instead of the working one.
    path.removeIf([&](KxDbObjectId referenceId) { return otherId.getPath().contains(referenceId); });
    matrix = transformOf(path);
    return ErrorStatus::ok;
}

KxGeMatrix3d CsDbCacheManager::transformOf(const Path& path)
{
    if (const auto known = mTransforms.find(path); known != mTransforms.end())
        return known->second;

    KxGeMatrix3d matrix;
    // The path runs from the outermost reference inwards, so r1, r3 gives the product r1 * r3,
    // which applies the inner transform to a point first. Reversing the order would misplace
    // nested drawings. A reference that cannot be opened contributes nothing.
    for (const KxDbObjectId referenceId : path)
        if (const auto reference = openForRead<KxDbBlockReference>(referenceId))
            matrix = matrix * reference->blockTransform();
    if (mActive)
        mTransforms[path] = matrix;
    return matrix;
}
