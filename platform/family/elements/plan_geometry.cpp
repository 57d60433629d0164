/*
 * Converts between plan curves in the drawing and the upright systems in which elements keep their
 * shapes. The elements place themselves with systemAlong(), bring outlines in with outlineIn() and
 * take curves back out with lifted().
 */
#include "family/elements/plan_geometry.hpp"

namespace VyrPlan {

Matrix3 systemAt(const Point3& origin, Vector2 direction)
{
    // A zero direction, as from a curve whose ends coincide, falls back to the x axis instead of
    // being normalised.
    const Vector2 x = direction.lengthSquared() > 0 ? direction.normalized() : Vector2{1, 0};
    return {origin, {x.x, x.y, 0}, {-x.y, x.x, 0}};
}

Matrix3 systemAlong(const KxGeCurve2d& curve, double base)
{
    return systemAt(atHeight(curve.start, base), curve.end - curve.start);
}

KxGeCurve2d straightened(const KxGeCurve2d& curve)
{
    // From (1, 1) to (4, 5) becomes (0, 0) to (5, 0); moving and turning leave the bulge as it
    // was.
    return {{}, {curve.start.distanceTo(curve.end), 0}, curve.bulge};
}

KxGeCurve3d lifted(const KxGeCurve2d& curve, const Matrix3& matrix)
{
    return KxGeCurve3d(curve, KxGePlane()).transformed(matrix);
}

KxGeSimpleCurves lifted(const VyrGeRing& ring, const Matrix3& matrix)
{
    KxGeSimpleCurves curves;
    for (const VyrGeSegment& edge : ring.segments())
        curves.push_back(lifted(edge, matrix));
    return curves;
}

VyrGeRing projected(const std::vector<Point3>& polygon)
{
    KxGePoint2dArray corners;
    for (const Point3& corner : polygon)
        corners.push_back(corner.xy());
    return VyrGeRing(corners);
}

VyrGeProfile outlineIn(const Matrix3& system, VyrGeProfile outline)
{
    // Moved before it is turned, so that a large distance from the drawing's origin costs no precision.
    outline.translateBy(-system.origin.xy().asVector());
    outline.transformBy(Matrix2{{}, system.xAxis.xy(), system.yAxis.xy()}.inverse());
    // A positive area means counter-clockwise, which only the first ring may have.
    for (VyrGeRing& ring : outline.rings())
        if ((ring.area() > 0) != (&ring == &outline.rings().front()))
            ring.reverse();
    return outline;
}

} // namespace VyrPlan
