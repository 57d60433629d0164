/*
 * Reads areas, diameters and open outlines off faces, and cuts faces at a plane by reducing the
 * cut to a line in each face's own coordinates.
 */
#include "model/results/measuring.hpp"

#include "geometry/geometry_manager.hpp"

namespace {

VyrGeProfile partBehind(const VyrGeoFace3d& face, const KxGePlane& limit)
{
    // The distance from the limit, as a linear function of the face's own coordinates.
    const KxGeMatrix3d& frame = face.mPlane.frame();
    const double atOrigin = limit.signedDistanceTo(frame.origin);
    const KxGeVector2d slope{limit.normal().dot(frame.xAxis), limit.normal().dot(frame.yAxis)};
    // Without a slope the face is parallel to the limit, so it is kept or emptied as a whole.
    if (slope.length() <= KxGeContext::gTol.vector)
        return atOrigin < kLeastValue ? face.mProfile : VyrGeProfile();

    // This is the point of the cutting line nearest the face's origin. With a distance of -2 at
    // the origin and a slope of (0, 1), it is (0, 2), where the distance becomes 0.
    const KxGePoint2d onLimit = KxGePoint2d{} - slope * (atOrigin / slope.lengthSquared());
    return face.mProfile.splitByLine(onLimit, onLimit - slope.normalized().perpVector()).value_or(VyrGeProfile());
}

} // namespace

double areaOf(const CsArray<VyrGeoFace3d>& faces)
{
    double area = 0;
    for (const VyrGeoFace3d& face : faces)
        area += std::abs(face.mProfile.area());
    return area;
}

bool isOpen(const VyrGeoFace3d& face)
{
    return !face.mProfile.isEmpty() && !face.mProfile.rings().front().isClosed();
}

double diameterOf(const VyrGeoFace3d& face)
{
    return face.mProfile.isEmpty() ? 0 : VyrDbRbkGeometryManager::isCircleRing(face.mProfile.rings().front());
}

CsArray<VyrGeoFace3d> cutAt(CsArray<VyrGeoFace3d> faces, const KxGePlane& limit)
{
    for (VyrGeoFace3d& face : faces)
        face.mProfile = partBehind(face, limit);
    return faces;
}
