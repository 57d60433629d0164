#pragma once

#include "family/base/anchor.hpp"

/// Holds an entity at a point of another object. The entity follows that point, but neither turns nor scales with the
/// object, so that a label stays legible. When the object is gone, the entity stands where it was anchored.
class VyrPointAnchor : public VyrAnchor {
    KX_DECLARE_CLASS(VyrPointAnchor, VyrAnchor);

    VyrPointAnchor() = default;
    /// The point is in the object's own coordinates when that is a family entity, else in world coordinates.
    VyrPointAnchor(const VyrDbObjectId& object, const Point3& point);

    [[nodiscard]] Matrix3 frame() const override;

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    Point3 mLocalPoint;
    Point3 mPointWhenAnchored;
    mutable bool mResolving = false; ///< ends a circle of anchors, which only a damaged drawing has
};

/// Holds a symbol at an object of the building.
class VyrObjectAnchor : public VyrPointAnchor {
    KX_DECLARE_CLASS(VyrObjectAnchor, VyrPointAnchor);

    using VyrPointAnchor::VyrPointAnchor;

    [[nodiscard]] std::unique_ptr<VyrAnchor> clone() const override { return std::make_unique<VyrObjectAnchor>(*this); }
};

/// Holds a tag at what it describes, which may be another symbol: the point is then an unscaled offset from that.
class VyrTagAnchor : public VyrPointAnchor {
    KX_DECLARE_CLASS(VyrTagAnchor, VyrPointAnchor);

    using VyrPointAnchor::VyrPointAnchor;

    [[nodiscard]] std::unique_ptr<VyrAnchor> clone() const override { return std::make_unique<VyrTagAnchor>(*this); }
};
