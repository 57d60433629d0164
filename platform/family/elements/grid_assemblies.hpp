#pragma once

#include "family/elements/element.hpp"
#include "family/elements/inserts.hpp"
#include "family/profiles/profile.hpp"

/// A glazed frame of its style's depth that stands on a line.
class VyrDbGridAssembly : public VyrDbElement {
    KX_DECLARE_CLASS(VyrDbGridAssembly, VyrDbElement);

    VyrDbGridAssembly() = default;
    /// The centre line and the base are in the drawing's coordinates.
    VyrDbGridAssembly(KxDbObjectId style, const KxGeCurve2d& line, double base, double frameHeight);

    [[nodiscard]] double height() const { return mHeight; }
    /// The outline at the height of the element's location, in its own coordinates.
    [[nodiscard]] VyrGeProfile profile() const;

    /// Whether the objects that interfere with the frame count as parts of it, as posts that stand in it do.
    [[nodiscard]] bool includesInterferences() const { return mIncludesInterferences; }
    void setIncludesInterferences(bool included);

    [[nodiscard]] KxGeSimpleCurves curve() const override;

protected:
    /// The line is in the element's own coordinates.
    void setFrame(KxDbObjectId style, const KxGeCurve2d& line, double frameHeight);

    [[nodiscard]] VyrBodies shapeComponents(const VyrBodyDetail& detail) const override;

private:
    KxGeCurve2d mCentreLine;
    double mHeight = 0;
    bool mIncludesInterferences = false;
};

class VyrDbCurtainWall : public VyrDbGridAssembly {
    KX_DECLARE_CLASS(VyrDbCurtainWall, VyrDbGridAssembly);
    using VyrDbGridAssembly::VyrDbGridAssembly;

    [[nodiscard]] bool boundsSpaces() const override { return true; }
    [[nodiscard]] VyrRmCString localizedClassName() const override;
};

/// A single field of glazing. It bounds a room only where the room's outline names it.
class VyrDbCurtainWallUnit : public VyrDbGridAssembly {
    KX_DECLARE_CLASS(VyrDbCurtainWallUnit, VyrDbGridAssembly);
    using VyrDbGridAssembly::VyrDbGridAssembly;

    [[nodiscard]] VyrRmCString localizedClassName() const override;
};

/// Windows and doors in one frame, which sits in a wall as a single window does.
class VyrDbWindowAssembly : public VyrDbGridAssembly, public VyrWallFilling {
    KX_DECLARE_CLASS(VyrDbWindowAssembly, VyrDbGridAssembly);

    VyrDbWindowAssembly() = default;
    VyrDbWindowAssembly(KxDbObjectId style, const Size& clear);

    /// What stands for the window assemblies of a drawing in a list of materials.
    [[nodiscard]] static KxDbObjectId openingMaterialId(KxDbDatabase* drawing);

    [[nodiscard]] VyrRmCString localizedClassName() const override;

protected:
    void didChange() override { tellWalls(*this); }
};
