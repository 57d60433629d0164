#pragma once

#include "family/base/entity.hpp"

/// A plain solid: a plinth, a chimney, the body of a piece of furniture.
class VyrDbMassElement : public VyrDbStyledEntity {
    KX_DECLARE_CLASS(VyrDbMassElement, VyrDbStyledEntity);

    enum class ShapeKind { box = 1, extrusion = 11, freeForm = 12 };

    VyrDbMassElement() = default;
    /// The solid is in the element's own coordinates, which `system` places in the drawing.
    VyrDbMassElement(ShapeKind kind, Tessor::Body solid, const Matrix3& system = {});

    [[nodiscard]] ShapeKind shapeKind() const { return mKind; }
    [[nodiscard]] Tessor::Body body() const override { return mBody; }

    /// The outline of its foot; for a solid that stands on an edge or a point, of its extents.
    [[nodiscard]] KxGeSimpleCurves curve() const override;
    [[nodiscard]] VyrRmCString localizedClassName() const override;

private:
    ShapeKind mKind = ShapeKind::box;
    Tessor::Body mBody;
};

[[nodiscard]] VyrRmCString shapeKindName(VyrDbMassElement::ShapeKind kind);
