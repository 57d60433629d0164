#pragma once

#include "host/entities/entity.hpp"
#include "modeller/body.hpp"

/// Takes what a display set shows of an entity, whatever its class, the content of blocks included.
class VyrCapture {
public:
    /// Without a display set, the model is shown.
    explicit VyrCapture(KxDbObjectId displaySetId = {});

    /// In the entity's own coordinates; empty in plan, and for an entity that shows only curves.
    [[nodiscard]] Tessor::Body bodyOf(const KxDbEntity& entity) const;

    /// The extents after the matrix has carried the entity from its drawing's coordinates into others.
    [[nodiscard]] Box3 extentsOf(const KxDbEntity& entity, const Matrix3& matrix) const;

private:
    bool mShowsModel;
};
