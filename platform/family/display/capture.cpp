/*
 * Walks an entity down through nested blocks and gathers the bodies or extents of the parts at the
 * bottom. One recursive visit serves both results: it multiplies the matrices on the way down and
 * hands each part over with its final one. The callers differ in the matrix they start with and in
 * what they take from a part.
 */
#include "family/display/capture.hpp"

#include "family/base/entity.hpp"
#include "family/base/services.hpp"
#include "family/display/display_manager.hpp"
#include "host/entities/block_reference.hpp"

namespace {

/// Is given each entity that shows no block, and the matrix from its own coordinates to the ones wanted.
using Visitor = std::function<void(const KxDbEntity&, const Matrix3&)>;

KxArray<VyrShownBlock> blocksShownBy(const KxDbEntity& entity)
{
    if (const auto* familyEntity = VyrDbEntity::cast(&entity))
        return familyEntity->shownBlocks();

    // A host reference yields one entry for each of its instances. The inverse of its `ecs()` puts
    // them in the reference's own coordinates, the form in which family entities give theirs.
    KxArray<VyrShownBlock> blocks;
    if (const auto* reference = KxDbBlockReference::cast(&entity))
        for (const Matrix3& instance : reference->instanceTransforms())
            blocks.push_back({reference->blockId(), reference->ecs().inverse() * instance});
    return blocks;
}

void visitShown(const KxDbEntity& entity, const Matrix3& matrix, KxDbObjectIdArray& enclosing, const Visitor& visit)
{
    // An entity that shows blocks is represented by their content alone; its own body and extents
    // are not visited.
    const auto blocks = blocksShownBy(entity);
    if (blocks.empty())
        visit(entity, matrix);

    for (const auto& [blockId, transform] : blocks) {
        // A block that holds a reference to itself is shown once.
        if (!enclosing.appendUnique(blockId))
            continue;
        // Read the product from the right: the part's own coordinates go into the block's, then
        // into the enclosing entity's, then into the wanted ones.
        for (const KxDbObjectId id : VyrDbServices::instance().objectEnumerator(blockId))
            if (const auto part = openForRead<KxDbEntity>(id))
                visitShown(*part, matrix * transform * part->ecs(), enclosing, visit);
        // Takes the block off again, so `enclosing` holds just the current chain of nesting and
        // the same block can still be shown several times side by side.
        enclosing.pop_back();
    }
}

void visitShown(const KxDbEntity& entity, const Matrix3& matrix, const Visitor& visit)
{
    KxDbObjectIdArray enclosing;
    visitShown(entity, matrix, enclosing, visit);
}

} // namespace

VyrCapture::VyrCapture(KxDbObjectId displaySetId)
{
    const auto displaySet = openForRead<VyrDisplaySet>(displaySetId);
    mShowsModel = !displaySet || displaySet->showsModel();
}

Tessor::Body VyrCapture::bodyOf(const KxDbEntity& entity) const
{
    Tessor::Body shown;
    if (mShowsModel)
        visitShown(entity, {}, [&](const KxDbEntity& part, const Matrix3& matrix) {
            // Parts of other classes have no family body and add nothing.
            if (const auto* solid = VyrDbEntity::cast(&part))
                shown = shown + solid->body().transformed(matrix);
        });
    return shown;
}

Box3 VyrCapture::extentsOf(const KxDbEntity& entity, const Matrix3& matrix) const
{
    Box3 extents;
    // Bodies are in the entity's own coordinates, so its `ecs()` has to be applied before the
    // caller's matrix.
    visitShown(entity, matrix * entity.ecs(), [&](const KxDbEntity& part, const Matrix3& partMatrix) {
        // `geomExtents()` already includes the part's `ecs()`, and so does `partMatrix`; the
        // inverse takes it out once, or the part would be placed twice.
        if (const auto* solid = VyrDbEntity::cast(&part))
            extents.add(solid->body().transformed(partMatrix).interval());
        else
            extents.add(part.geomExtents().transformed(partMatrix * part.ecs().inverse()));
    });
    return extents;
}
