/*
 * Holds the two tolerances that the whole modeller shares, and does the arithmetic of planes and
 * loops.
 */
#include "modeller/basics.hpp"

namespace Tessor {

double gEpsAbs = 1e-6;
double gEpsNor = 1e-8;

void setEpsAbs(double tolerance)
{
    gEpsAbs = tolerance;
}

void setEpsNor(double tolerance)
{
    gEpsNor = tolerance;
}

// The normal is declared before d and so is ready when d needs it: point (0, 0, 5) and direction
// (0, 0, 2) give normal (0, 0, 1) and d = -5.
Plane::Plane(const Point3d& point, const Vector3d& direction)
    : normal(direction.normalized()), d(-normal.dot(point.asVector()))
{
}

Plane Plane::reversed() const
{
    Plane result;
    result.normal = -normal;
    result.d = -d;
    return result;
}

bool Plane::isEqualTo(const Plane& other) const
{
    return std::abs(d - other.d) <= gEpsAbs && (normal - other.normal).length() <= gEpsNor;
}

Vector3d areaVector(const Loop& loop)
{
    // Sums a fan of triangles from the first corner; fewer than three corners give zero.
    Vector3d sum;
    for (std::size_t i = 2; i < loop.size(); ++i)
        sum = sum + (loop[i - 1] - loop[0]).cross(loop[i] - loop[0]);
    return sum / 2;
}

double lengthOf(const Loop& loop)
{
    double sum = 0;
    for (std::size_t i = 0, before = loop.size() - 1; i < loop.size(); before = i++)
        sum += loop[before].distanceTo(loop[i]);
    return sum;
}

} // namespace Tessor
