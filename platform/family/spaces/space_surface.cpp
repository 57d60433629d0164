/*
 * Builds the flat surfaces of a space, from loops or from an edge and a height, and tells their
 * type and what lies on them. An edge goes through the general constructor, which fixes the plane
 * first because each loop is then flattened into it. Point tests and openings use the same plane.
 */
#include "family/spaces/space_surface.hpp"

#include "family/base/id_attribute.hpp"

namespace {

/// A surface that leans by less than about ten degrees is still a side: the z of its normal.
constexpr double kSteepest = 0.17;

// Runs forward along the bottom and back along the top, hence counter-clockwise seen from the
// edge's right.
Tessor::Loop sideOn(const KxGeCurve2d& edge, double height)
{
    return {atHeight(edge.start, 0), atHeight(edge.end, 0), atHeight(edge.end, height), atHeight(edge.start, height)};
}

// An edge from (0, 0) to (4, 0) gives (0, -4, 0): out of a counter-clockwise outline, and as long
// as the edge, not a unit vector.
Vector3 toRightOf(const KxGeCurve2d& edge)
{
    return {edge.end.y - edge.start.y, edge.start.x - edge.end.x, 0};
}

} // namespace

VyrSpaceOpening::VyrSpaceOpening(CString openingName, KxDbObjectId style, VyrGeRing outline)
    : mName(std::move(openingName)), mStyleId(style), mProfile(std::move(outline))
{
    mProfile.normalizeRings();
}

VyrSpaceSurface::VyrSpaceSurface(VyrSpaceSurfaceLabel label, const std::vector<Tessor::Loop>& loops,
                                 const Vector3& outwards)
    : mLabel(std::move(label)), mPlane(KxGePlane(loops.at(0).at(0), outwards).centred())
{
    for (const Tessor::Loop& loop : loops) {
        mVertices.appendAll(loop);
        mOutline.appendRing(inPlane(loop));
    }
}

VyrSpaceSurface::VyrSpaceSurface(const VyrGeSegment& edge, double height)
    : VyrSpaceSurface({.boundingElement = VyrAttributeVyrId::idOf(edge)}, {sideOn(edge, height)}, toRightOf(edge))
{
    mSegment = edge;
}

VyrSpaceEnums::SurfaceType VyrSpaceSurface::surfaceType() const
{
    using enum VyrSpaceEnums::SurfaceType;
    const double rise = mPlane.normal().z;
    // A type in the label wins. Without one, a normal with z 0.1 makes a wall, 0.5 a ceiling and
    // -1 a floor.
    return mLabel.type.value_or(std::abs(rise) < kSteepest ? wall : rise > 0 ? ceiling : floor);
}

bool VyrSpaceSurface::faces(const Point3& point, double distance) const
{
    return std::abs(mPlane.signedDistanceTo(point)) <= distance &&
           mOutline.pointContainment(mPlane.coordinatesOf(point)) != VyrGeProfile::Containment::outside;
}

bool VyrSpaceSurface::addOpening(CString name, KxDbObjectId styleId, const KxGePoint3dArray& outline)
{
    const auto liesHere = [&](const Point3& corner) { return faces(corner, KxGeContext::gTol.point); };
    // The plane follows only the chord of an arc, so a curved side takes no openings. One corner
    // off the surface rejects the whole outline.
    if (mSegment.isArc() || !std::ranges::all_of(outline, liesHere))
        return false;
    mOpenings.emplace_back(std::move(name), styleId, inPlane(outline));
    return true;
}

VyrGeRing VyrSpaceSurface::inPlane(const Tessor::Loop& loop) const
{
    KxGePoint2dArray corners;
    for (const Point3& corner : loop)
        corners.push_back(mPlane.coordinatesOf(corner));
    return VyrGeRing(corners);
}
