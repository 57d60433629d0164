#pragma once

#include "host/entities/entity.hpp"

/// Shows a block, or a referenced drawing, at a place.
class KxDbBlockReference : public KxDbEntity {
    KX_DECLARE_CLASS(KxDbBlockReference, KxDbEntity);

    KxDbBlockReference() = default;

    /// The block's origin comes to lie at the position, turned about the z axis.
    KxDbBlockReference(KxDbObjectId block, const Point3& at, double rotation = 0);

    [[nodiscard]] KxDbObjectId blockId() const { return mBlockId; }
    [[nodiscard]] Point3 position() const;

    /// From the block's coordinates to those of the reference's drawing.
    [[nodiscard]] Matrix3 blockTransform() const;

    /// The block transform of every copy that is shown.
    [[nodiscard]] virtual KxArray<Matrix3> instanceTransforms() const { return {blockTransform()}; }

    [[nodiscard]] Matrix3 ecs() const override { return mPlacement; }
    [[nodiscard]] Box3 geomExtents() const override;
    ErrorStatus transformBy(const Matrix3& matrix) override;
    [[nodiscard]] KxDbEntities explode() const override;

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

protected:
    void willChange() override;
    void didChange() override;

private:
    KxDbObjectId mBlockId;
    Matrix3 mPlacement;
};

/// Shows a block in columns and rows, along the reference's own x and y axes.
class KxDbMInsertBlock : public KxDbBlockReference {
    KX_DECLARE_CLASS(KxDbMInsertBlock, KxDbBlockReference);

    struct Grid {
        std::uint16_t columns = 1;
        std::uint16_t rows = 1;
        double columnSpacing = 0;
        double rowSpacing = 0;
    };

    using KxDbBlockReference::KxDbBlockReference;

    [[nodiscard]] const Grid& grid() const { return mGrid; }
    void setGrid(const Grid& newGrid);

    [[nodiscard]] KxArray<Matrix3> instanceTransforms() const override;

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    Grid mGrid;
};
