#include "host/geometry/primitives.hpp"

KxGeTol KxGeContext::gTol;

bool areEqual(KxGePoint2d a, KxGePoint2d b, const KxGeTol& tolerance)
{
    return a.distanceTo(b) <= tolerance.point;
}

bool areEqual(const KxGePoint3d& a, const KxGePoint3d& b, const KxGeTol& tolerance)
{
    return a.distanceTo(b) <= tolerance.point;
}

bool areEqual(const KxGeVector3d& a, const KxGeVector3d& b, const KxGeTol& tolerance)
{
    return (a - b).length() <= tolerance.vector;
}

bool areEqual(const KxGeMatrix3d& a, const KxGeMatrix3d& b, const KxGeTol& tolerance)
{
    return areEqual(a.origin, b.origin, tolerance) && areEqual(a.xAxis, b.xAxis, tolerance) &&
           areEqual(a.yAxis, b.yAxis, tolerance) && areEqual(a.zAxis, b.zAxis, tolerance);
}

bool areCodirectional(const KxGeVector3d& a, const KxGeVector3d& b, const KxGeTol& tolerance)
{
    return a.dot(b) > 0 && areEqual(a.normalized(), b.normalized(), tolerance);
}

bool areParallel(const KxGeVector3d& a, const KxGeVector3d& b, const KxGeTol& tolerance)
{
    return areCodirectional(a, b, tolerance) || areCodirectional(a, -b, tolerance);
}
