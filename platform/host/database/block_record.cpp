#include "host/database/block_record.hpp"

#include "host/database/database.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/entities/entity.hpp"

KX_DEFINE_CLASS(KxDbBlockTableRecord);

KxDbObjectIdArray KxDbBlockTableRecord::entityIds(Erased erased) const
{
    KxDbObjectIdArray ids = mEntities.value;
    if (erased == Erased::excluded)
        ids.removeIf([](KxDbObjectId id) { return id.isErased(); });
    return ids;
}

KxDbObjectIdArray KxDbBlockTableRecord::shownEntityIds(Erased erased) const
{
    if (!isXref())
        return entityIds(erased);
    return openForRead<KxDbBlockTableRecord>(xrefDatabase()->modelSpaceId())->entityIds(erased);
}

KxDbObjectIdArray KxDbBlockTableRecord::blockReferenceIds() const
{
    KxDbObjectIdArray ids(mReferences->begin(), mReferences->end());
    ids.removeIf([](KxDbObjectId id) { return id.isErased(); });
    return ids;
}

void KxDbBlockTableRecord::setOrigin(const Point3& point)
{
    assertWriteEnabled();
    mOrigin = point;
}

void KxDbBlockTableRecord::setDescription(CString text)
{
    assertWriteEnabled();
    mDescription = std::move(text);
}

bool KxDbBlockTableRecord::isLayout() const
{
    return name() == kModelSpaceName || name().starts_with(kPaperSpaceName);
}

bool KxDbBlockTableRecord::isAnonymous() const
{
    return name().starts_with('*') && !isLayout();
}

void KxDbBlockTableRecord::attachXref(std::unique_ptr<KxDbDatabase> drawing, CString path)
{
    assertWriteEnabled();
    drawing->mXrefBlock = objectId();
    mPathName = std::move(path);
    recordUndo([this, before = std::exchange(mXref.value, std::move(drawing))] { mXref.value = before; });
}

ErrorStatus KxDbBlockTableRecord::dwgInFields(KxDbDwgFiler& filer)
{
    KxDbSymbolTableRecord::dwgInFields(filer);
    filer.read(mOrigin, mDescription, mPathName);
    return filer.status();
}

ErrorStatus KxDbBlockTableRecord::dwgOutFields(KxDbDwgFiler& filer) const
{
    KxDbSymbolTableRecord::dwgOutFields(filer);
    filer.write(mOrigin, mDescription, mPathName);
    return filer.status();
}

void KxDbBlockTableRecord::adopt(KxDbObjectId child)
{
    if (!child.isKindOf(KxDbEntity::desc()))
        return;

    mEntities->push_back(child);
    recordUndo([this, child] {
        const auto latestFirst = std::find(mEntities->rbegin(), mEntities->rend(), child);
        mEntities->erase(std::next(latestFirst).base());
    });
}

OpenedObject KxDbBlockTableRecord::appendObject(std::unique_ptr<KxDbObject> entity)
{
    if (!database())
        return ErrorStatus::noDatabase;
    if (!isWriteEnabled())
        return ErrorStatus::notOpenForWrite;
    if (entity && !entity->isKindOf(KxDbEntity::desc()))
        return ErrorStatus::wrongClass;
    return database()->insert(std::move(entity), objectId(), {});
}
