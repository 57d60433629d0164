/*
 * Shows the entities of a block through one or more transforms without copying them. Extents and
 * exploding both walk the block's shown entities once for each instance transform, so the grid
 * variant only has to supply more transforms. The notifications before and after a change keep the
 * block's set of references in step with the reference's block id and erased state.
 */
#include "host/entities/block_reference.hpp"

#include "host/database/block_record.hpp"
#include "host/database/dwg_filer.hpp"

KX_DEFINE_CLASS(KxDbBlockReference);
KX_DEFINE_CLASS(KxDbMInsertBlock);

namespace {

/// Calls `visit(entity, transform)` for everything that a reference shows.
template <class Visit>
void forEachShown(const KxDbBlockReference& reference, Visit visit)
{
    const auto block = openForRead<KxDbBlockTableRecord>(reference.blockId());
    if (!block)
        return;
    // An unavailable block shows nothing, but a listed entity that cannot be opened makes the
    // dereference below throw `KxDbAccessError`.
    const KxDbObjectIdArray ids = block->shownEntityIds();
    for (const Matrix3& transform : reference.instanceTransforms())
        for (const KxDbObjectId id : ids)
            visit(*openForRead<KxDbEntity>(id), transform);
}

} // namespace

// The rotation applies first, about the origin, and the translation after it. The other order
// would swing the position around too.
KxDbBlockReference::KxDbBlockReference(KxDbObjectId block, const Point3& at, double rotation)
    : mBlockId(block), mPlacement(Matrix3::translation(at.asVector()) * Matrix3::rotation(rotation))
{
}

Point3 KxDbBlockReference::position() const
{
    return mPlacement.origin;
}

Matrix3 KxDbBlockReference::blockTransform() const
{
    const auto block = openForRead<KxDbBlockTableRecord>(mBlockId);
    // The block's origin is moved to zero before the placement applies. With origin (2, 3) and
    // position (10, 10), block point (2, 3) goes to (0, 0) and then to (10, 10).
    return block ? mPlacement * Matrix3::translation(kOrigin - block->origin()) : mPlacement;
}

Box3 KxDbBlockReference::geomExtents() const
{
    Box3 extents;
    forEachShown(*this, [&](const KxDbEntity& entity, const Matrix3& transform) {
        if (const Box3 own = entity.geomExtents(); !own.isEmpty())
            extents.add(own.transformed(transform));
    });
    return extents;
}

ErrorStatus KxDbBlockReference::transformBy(const Matrix3& matrix)
{
    assertWriteEnabled();
    mPlacement = matrix * mPlacement;
    return ErrorStatus::ok;
}

KxDbEntities KxDbBlockReference::explode() const
{
    KxDbEntities parts;
    forEachShown(*this, [&](const KxDbEntity& entity, const Matrix3& transform) {
        // Works on a clone, so the block's own entity stays as it is. Parts that refuse the
        // transform are left out.
        if (auto part = cloneOf(entity); succeeded(part->transformBy(transform)))
            parts.push_back(std::move(part));
    });
    return parts;
}

ErrorStatus KxDbBlockReference::dwgInFields(KxDbDwgFiler& filer)
{
    KxDbEntity::dwgInFields(filer);
    filer.read(mBlockId, mPlacement);
    return filer.status();
}

ErrorStatus KxDbBlockReference::dwgOutFields(KxDbDwgFiler& filer) const
{
    KxDbEntity::dwgOutFields(filer);
    filer.writeHardPointerId(mBlockId);
    filer.write(mPlacement);
    return filer.status();
}

void KxDbBlockReference::willChange()
{
    // Leaves the old block's set while `mBlockId` still names it; after the change `didChange`
    // enters the set of the block named then. Erased blocks are included so that their sets stay
    // right as well.
    if (const auto block = openForRead<KxDbBlockTableRecord>(mBlockId, Erased::included))
        block->mReferences->erase(objectId());
}

void KxDbBlockReference::didChange()
{
    // An erased reference is not entered again. Undoing the erasure notifies once more and so
    // restores it.
    if (const auto block = openForRead<KxDbBlockTableRecord>(mBlockId, Erased::included); block && !isErased())
        block->mReferences->insert(objectId());
}

void KxDbMInsertBlock::setGrid(const Grid& newGrid)
{
    assertWriteEnabled();
    mGrid = newGrid;
}

KxArray<Matrix3> KxDbMInsertBlock::instanceTransforms() const
{
    const Matrix3 first = blockTransform();
    // The axes are normalized so that spacing is measured in the drawing's units, whatever the
    // scale of the placement.
    const Vector3 columnStep = first.xAxis.normalized() * mGrid.columnSpacing;
    const Vector3 rowStep = first.yAxis.normalized() * mGrid.rowSpacing;

    KxArray<Matrix3> transforms;
    // With spacings of 5 between columns and 20 between rows, row 1, column 2 is shifted by 10
    // along x and 20 along y. Zero rows or columns yield no copies.
    for (int row = 0; row < mGrid.rows; ++row)
        for (int column = 0; column < mGrid.columns; ++column)
            transforms.push_back(Matrix3::translation(columnStep * column + rowStep * row) * first);
    return transforms;
}

ErrorStatus KxDbMInsertBlock::dwgInFields(KxDbDwgFiler& filer)
{
    KxDbBlockReference::dwgInFields(filer);
    filer.read(mGrid.columns, mGrid.rows, mGrid.columnSpacing, mGrid.rowSpacing);
    return filer.status();
}

ErrorStatus KxDbMInsertBlock::dwgOutFields(KxDbDwgFiler& filer) const
{
    KxDbBlockReference::dwgOutFields(filer);
    filer.write(mGrid.columns, mGrid.rows, mGrid.columnSpacing, mGrid.rowSpacing);
    return filer.status();
}
