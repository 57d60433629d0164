/*
 * Places an entity at a point that follows another object, by keeping that point twice: in the
 * object's coordinates and as it was in the world when anchored. frame() uses the first while the
 * object can be reached and the second otherwise; both are stored in the drawing.
 */
#include "family/annotation/anchors.hpp"

#include "family/base/entity.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/entities/block_reference.hpp"

#include <optional>

KX_DEFINE_CLASS(VyrPointAnchor);
KX_DEFINE_CLASS(VyrObjectAnchor);
KX_DEFINE_CLASS(VyrTagAnchor);

namespace {

/// Nothing when the object is gone, or a reference on its path is.
std::optional<Matrix3> toWorld(const VyrDbObjectId& object)
{
    Matrix3 matrix;
    for (const KxDbObjectId id : object.getPath()) {
        const auto reference = openForRead<KxDbBlockReference>(id);
        if (!reference)
            return std::nullopt;
        // Multiplied on the right, so the path has to run from the outermost reference inwards.
        matrix = matrix * reference->blockTransform();
    }
    const auto entity = openForRead<KxDbEntity>(object);
    return entity ? std::optional(matrix * entity->ecs()) : std::nullopt;
}

} // namespace

VyrPointAnchor::VyrPointAnchor(const VyrDbObjectId& object, const Point3& point)
{
    setReferencedObject(object);
    // If the object cannot be reached, the default matrix stands in, so that an anchor can still
    // be made.
    const Matrix3 matrix = toWorld(object).value_or(Matrix3{});
    const bool isLocal = object.isKindOf(VyrDbEntity::desc());
    mLocalPoint = isLocal ? point : matrix.inverse() * point;
    mPointWhenAnchored = isLocal ? matrix * point : point;
}

Matrix3 VyrPointAnchor::frame() const
{
    std::optional<Matrix3> matrix;
    // Finding the object's place may lead back to this anchor. The inner call then finds the flag
    // set and answers with the point when anchored, which ends the recursion.
    if (!mResolving) {
        mResolving = true;
        matrix = toWorld(referencedObject());
        mResolving = false;
    }
    return {matrix && mLocalPoint.isFinite() ? *matrix * mLocalPoint : mPointWhenAnchored};
}

ErrorStatus VyrPointAnchor::dwgInFields(KxDbDwgFiler& filer)
{
    ParentClass::dwgInFields(filer);
    filer.read(mLocalPoint, mPointWhenAnchored);
    return filer.status();
}

ErrorStatus VyrPointAnchor::dwgOutFields(KxDbDwgFiler& filer) const
{
    ParentClass::dwgOutFields(filer);
    // Must keep the order in which dwgInFields reads, after the fields of the parent class.
    filer.write(mLocalPoint, mPointWhenAnchored);
    return filer.status();
}
