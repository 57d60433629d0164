#pragma once

#include "family/base/entity.hpp"
#include "family/spaces/space_surface.hpp"

#include <map>

/// What spaces and zones have in common: a number and a name.
class VyrDbNumberedEntity : public VyrDbStyledEntity {
    KX_DECLARE_CLASS(VyrDbNumberedEntity, VyrDbStyledEntity);

    [[nodiscard]] const CString& getName() const { return mName; }
    void setName(CString text);
    [[nodiscard]] const CString& getNumber() const { return mNumber; }
    void setNumber(CString text);

private:
    CString mName;
    CString mNumber;
};

/// A door, window or other opening in a wall that bounds a space, in the coordinates of the space's drawing.
struct VyrSpaceWallOpening {
    VyrDbObjectId id;
    KxDbObjectId styleId;
    /// Its rectangle in the middle of the wall, counter-clockwise seen from outside the space.
    /// That of a corner window is unfolded along its first wall.
    KxGePoint3dArray points;
    Vector3 normal; ///< towards the space
};

/// A room. Its coordinate system has its origin at its first point, at its base, and its x axis along its first edge.
class VyrDbSpace : public VyrDbNumberedEntity {
    KX_DECLARE_CLASS(VyrDbSpace, VyrDbNumberedEntity);

    using GeometryType = VyrSpaceEnums::GeometryType;

    static constexpr int kTopSurface = -1;
    static constexpr int kBottomSurface = -2;

    /// One planar face of a free-form space, in the drawing's coordinates.
    struct Face {
        KxGePoint3dArray points;
        VyrSpaceSurfaceLabel label;
    };

    /// The floor and the ceiling that a space has of its own.
    struct Finishes {
        KxDbObjectId floorMaterial, ceilingMaterial;
        double floorThickness = 0;
        std::optional<double> floorLift; ///< of a raised floor above the base
    };

    VyrDbSpace() = default;
    /// A plain or extruded space. The outline is in the drawing's coordinates: the outer ring, then the holes, each
    /// running either way. An edge may name its bounding element by a `VyrAttributeVyrId`.
    VyrDbSpace(VyrGeProfile outline, double base, double clearHeight, GeometryType type = GeometryType::extrusion);
    /// A free-form space. Faces that continue one another in a plane become one surface.
    /// Throws `Tessor::Failure` when such faces differ in their labels, or when the faces enclose no solid.
    explicit VyrDbSpace(const KxArray<Face>& faces);

    [[nodiscard]] GeometryType geometryType() const { return mType; }
    /// Whether the room ends at the building elements around it rather than at its own surfaces. At first it does.
    [[nodiscard]] bool hasBoundingElements() const { return mIsBounded; }
    void setHasBoundingElements(bool bounded);

    [[nodiscard]] double height() const { return mHeight; }
    /// In the space's own coordinates: the outer ring counter-clockwise, then the holes clockwise.
    [[nodiscard]] const VyrGeProfile& profile() const { return mProfile; }
    [[nodiscard]] Tessor::Body getBody() const;

    [[nodiscard]] const Finishes& finishes() const { return mFinishes; }
    void setFinishes(const Finishes& newFinishes);

    /// The sides of an extruded space, edge by edge and ring by ring; all surfaces of a free-form one.
    [[nodiscard]] const KxArray<VyrSpaceSurface>& surfaces() const { return mSurfaces; }
    /// One of those, or the top or bottom of an extruded space once that has been labelled; else null.
    [[nodiscard]] const VyrSpaceSurface* surfaceAt(int index) const;
    void labelSurface(int topOrBottom, const VyrSpaceSurfaceLabel& label);

    /// The outline is a polygon in the drawing's coordinates. False when it does not lie within one flat surface.
    bool addOpening(CString name, KxDbObjectId style, const KxGePoint3dArray& outline);

    /// The elements that the surfaces name, by `VyrSpaceSurface::boundingElementKey`.
    [[nodiscard]] std::map<KxDbHandle, VyrDbObjectId> collectSurfaces() const;
    /// The openings that the surface's bounding wall has within the surface.
    [[nodiscard]] KxArray<VyrDbObjectRef> getSurfaceObjectRefs(const VyrSpaceSurface& surface) const;
    /// Those of all surfaces, each once and as the walls have them now.
    [[nodiscard]] KxArray<VyrSpaceWallOpening> updateSurfaces() const;

    [[nodiscard]] Tessor::Body body() const override { return getBody(); }
    [[nodiscard]] KxGeSimpleCurves curve() const override;
    /// The floor's and then the ceiling's, or none.
    [[nodiscard]] VyrComponentMaterials componentMaterials() const override;
    [[nodiscard]] VyrRmCString localizedClassName() const override;

private:
    [[nodiscard]] KxArray<VyrSpaceWallOpening> wallOpeningsIn(const VyrSpaceSurface& surface) const;

    GeometryType mType = GeometryType::extrusion;
    bool mIsBounded = true;
    double mHeight = 0;
    VyrGeProfile mProfile;
    Finishes mFinishes;
    KxArray<VyrSpaceSurface> mSurfaces;
    std::map<int, VyrSpaceSurface> mEndSurfaces;
    mutable Tessor::Body mBody;
};
