#pragma once

#include "family/base/object_id.hpp"
#include "family/profiles/profile.hpp"
#include "family/spaces/space_enums.hpp"
#include "host/geometry/plane.hpp"

/// An opening that belongs to a space itself, not to a wall.
class VyrSpaceOpening {
public:
    VyrSpaceOpening(CString openingName, KxDbObjectId style, VyrGeRing outline);

    [[nodiscard]] const CString& name() const { return mName; }
    /// The style of what fills the opening; may be null.
    [[nodiscard]] KxDbObjectId styleId() const { return mStyleId; }

    /// The outline in the coordinates of the surface's plane.
    [[nodiscard]] const VyrGeProfile& getProfile() const { return mProfile; }

private:
    CString mName;
    KxDbObjectId mStyleId;
    VyrGeProfile mProfile;
};

/// What is said about a surface of a space, apart from its shape.
struct VyrSpaceSurfaceLabel {
    /// When it is not given, it follows from the way that the surface faces.
    std::optional<VyrSpaceEnums::SurfaceType> type;
    CString name;
    VyrDbObjectId boundingElement;

    bool operator==(const VyrSpaceSurfaceLabel&) const = default;
};

/// A side, floor or ceiling of a space, in the space's own coordinates.
class VyrSpaceSurface {
public:
    /// The outer loop, then any holes, as a modeller face has them.
    VyrSpaceSurface(VyrSpaceSurfaceLabel label, const std::vector<Tessor::Loop>& loops, const Vector3& outwards);
    /// The side that rises from an edge of a counter-clockwise outline.
    VyrSpaceSurface(const VyrGeSegment& edge, double height);

    [[nodiscard]] VyrSpaceEnums::SurfaceType surfaceType() const;
    [[nodiscard]] const CString& description() const { return mLabel.name; }
    /// Null when nothing is known to bound the space here.
    [[nodiscard]] KxDbObjectId boundingObjectId() const { return mLabel.boundingElement; }
    /// The key under which `VyrDbSpace::collectSurfaces` has the bounding element.
    [[nodiscard]] KxDbHandle boundingElementKey() const { return boundingObjectId().handle(); }

    /// Counter-clockwise seen from outside, followed by the corners of any holes. A side of an extrusion has four:
    /// the start and the end of its edge, then the two above them.
    [[nodiscard]] const KxGePoint3dArray& getVertices() const { return mVertices; }
    /// The edge of the outline that a side of an extrusion stands on.
    [[nodiscard]] const VyrGeSegment& segment() const { return mSegment; }

    /// Its normal points out of the space, and its origin is its point nearest the space's.
    [[nodiscard]] const KxGePlane& plane() const { return mPlane; }

    /// Whether the point lies on the surface, or straight in front of or behind it by no more than the distance.
    [[nodiscard]] bool faces(const Point3& point, double distance) const;

    [[nodiscard]] const KxArray<VyrSpaceOpening>& openings() const { return mOpenings; }
    /// False unless the polygon lies within the surface, and that is flat.
    bool addOpening(CString name, KxDbObjectId styleId, const KxGePoint3dArray& outline);

private:
    [[nodiscard]] VyrGeRing inPlane(const Tessor::Loop& loop) const;

    VyrSpaceSurfaceLabel mLabel;
    KxGePoint3dArray mVertices;
    KxGePlane mPlane;
    VyrGeProfile mOutline;
    VyrGeSegment mSegment;
    KxArray<VyrSpaceOpening> mOpenings;
};
