#include "host/geometry/plane.hpp"

constinit const KxGePlane KxGePlane::kXYPlane;

KxGePlane::KxGePlane(const KxGePoint3d& origin, const KxGeVector3d& normal)
    : mFrame(KxGeMatrix3d::withNormal(origin, normal))
{
}

KxGePoint2d KxGePlane::coordinatesOf(const KxGePoint3d& point) const
{
    const KxGeVector3d offset = point - origin();
    return {offset.dot(mFrame.xAxis), offset.dot(mFrame.yAxis)};
}

KxGePlane KxGePlane::centred() const
{
    return {kOrigin - normal() * signedDistanceTo(kOrigin), normal()};
}

KxGePlane KxGePlane::transformed(const KxGeMatrix3d& matrix) const
{
    return {matrix * origin(), matrix.transformNormal(normal())};
}

bool KxGePlane::isEqualTo(const KxGePlane& other, const KxGeTol& tolerance) const
{
    return areEqual(normal(), other.normal(), tolerance) &&
           std::abs(signedDistanceTo(other.origin())) <= tolerance.point;
}
