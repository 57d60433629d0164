#pragma once

#include "system/vectors.hpp"

#include <stdexcept>
#include <vector>

/// The solid modeller: bodies with planar faces, and booleans on them.
namespace Tessor {

using Point3d = Point3;
using Vector3d = Vector3;
using Interval3d = Box3;

/// Points no further apart are the same point. A micrometre in the unit of the working drawing.
extern double gEpsAbs;
/// Unit vectors no further apart are the same direction.
extern double gEpsNor;

void setEpsAbs(double tolerance);
void setEpsNor(double tolerance);

/// What the modeller throws when its input describes no solid, or when it cannot vouch for an answer.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The points x with normal . x + d = 0. As a half-space it stands for what lies behind it, against the normal.
struct Plane {
    Vector3d normal = kZAxis;
    double d = 0;

    Plane() = default;
    /// The direction need not be of length one.
    Plane(const Point3d& point, const Vector3d& direction);

    double signedDistanceTo(const Point3d& point) const { return normal.dot(point.asVector()) + d; }
    Point3d project(const Point3d& point) const { return point - normal * signedDistanceTo(point); }
    Point3d pointNearestOrigin() const { return project(kOrigin); }
    Plane reversed() const;
    /// Coplanar and facing the same way, within the two tolerances.
    bool isEqualTo(const Plane& other) const;
};

/// A closed polygon; its first point is not repeated.
using Loop = std::vector<Point3d>;

/// Perpendicular to a planar loop, on the side from which it runs counter-clockwise, and as long as its area.
Vector3d areaVector(const Loop& loop);
double lengthOf(const Loop& loop);

/// Makes a polygon run the other way from the same first corner.
template <class Corners>
void turnAround(Corners&& corners)
{
    if (!corners.empty())
        std::reverse(corners.begin() + 1, corners.end());
}

} // namespace Tessor
