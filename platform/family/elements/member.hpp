#pragma once

#include "family/elements/element.hpp"
#include "family/profiles/ring.hpp"

/// A column or a beam: a cross-section swept along a line. It has one component.
class VyrDbStructuralMember : public VyrDbElement {
    KX_DECLARE_CLASS(VyrDbStructuralMember, VyrDbElement);

    enum class Kind { beam = 0, column = 1 };

    /// All in the drawing's coordinates.
    [[nodiscard]] static std::unique_ptr<VyrDbStructuralMember> column(KxDbObjectId style, VyrGeRing outline,
                                                                       double base, double height);
    /// Hangs from the centre line of its top, which may slope but is not upright; its ends are square to that.
    [[nodiscard]] static std::unique_ptr<VyrDbStructuralMember> beam(KxDbObjectId style, const Point3& from,
                                                                     const Point3& to, double width, double depth);

    [[nodiscard]] Kind memberKind() const { return mKind; }

    [[nodiscard]] KxGeSimpleCurves curve() const override { return {mAxis.transformed(ecs())}; }
    [[nodiscard]] bool boundsSpaces() const override { return mKind == Kind::column; }
    [[nodiscard]] VyrRmCString localizedClassName() const override;

protected:
    [[nodiscard]] VyrBodies shapeComponents(const VyrBodyDetail& /*detail*/) const override { return {mBody}; }

private:
    Kind mKind = Kind::beam;
    KxGeCurve3d mAxis;
    Tessor::Body mBody;
};
