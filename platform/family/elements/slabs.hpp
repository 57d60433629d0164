#pragma once

#include "family/elements/element.hpp"
#include "family/profiles/profile.hpp"

/// An element made of plane, layered sheets with plumb edges. Its z axis points up whatever their pitch.
///
/// Holes are cut with the detail's `openings` switch.
class VyrDbSlabBase : public VyrDbElement {
    KX_DECLARE_CLASS(VyrDbSlabBase, VyrDbElement);

    [[nodiscard]] KxGeSimpleCurves curve() const override;

protected:
    /// In the element's own coordinates.
    struct Sheet {
        VyrGeProfile plan;   ///< the outer ring, then the holes
        Tessor::Plane plane; ///< its normal points up
        bool liesAbovePlane = false;
    };

    void addSheet(Sheet sheet);
    /// The polygons and the holes are in the drawing's coordinates; the first polygon places the element.
    void addPitches(const KxArray<KxGePoint3dArray>& undersides, const KxArray<VyrGeRing>& holes);

    [[nodiscard]] VyrBodies shapeComponents(const VyrBodyDetail& detail) const override;

private:
    struct Bodies;

    KxArray<Sheet> mSheets;
    mutable std::array<std::shared_ptr<const Bodies>, 2> mBodies; ///< without and with holes
};

class VyrDbSlab : public VyrDbSlabBase {
    KX_DECLARE_CLASS(VyrDbSlab, VyrDbSlabBase);

    VyrDbSlab() = default;
    /// In the drawing's coordinates: the outer ring, then the holes, each running either way.
    VyrDbSlab(KxDbObjectId style, VyrGeProfile outline, double top);

    [[nodiscard]] VyrRmCString localizedClassName() const override;
};

/// One pitch of a roof. Its layers are as thick as its style says when measured square to the pitch.
class VyrDbRoofSlab : public VyrDbSlabBase {
    KX_DECLARE_CLASS(VyrDbRoofSlab, VyrDbSlabBase);

    VyrDbRoofSlab() = default;
    /// A planar polygon that is not upright, and holes in plan.
    VyrDbRoofSlab(KxDbObjectId style, const KxGePoint3dArray& underside, const KxArray<VyrGeRing>& holes = {});

    [[nodiscard]] VyrRmCString localizedClassName() const override;
};

/// Several pitches in one element.
class VyrDbRoof : public VyrDbSlabBase {
    KX_DECLARE_CLASS(VyrDbRoof, VyrDbSlabBase);

    VyrDbRoof() = default;
    VyrDbRoof(KxDbObjectId style, const KxArray<KxGePoint3dArray>& undersides, const KxArray<VyrGeRing>& holes = {});

    [[nodiscard]] VyrRmCString localizedClassName() const override;
};
