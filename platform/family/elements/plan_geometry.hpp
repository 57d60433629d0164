#pragma once

#include "family/profiles/profile.hpp"
#include "host/geometry/curve3d.hpp"

/// What the elements share in going between a drawing's plan and their own coordinates.
namespace VyrPlan {

/// The upright coordinate system at a point whose x axis runs in a direction.
[[nodiscard]] Matrix3 systemAt(const Point3& origin, Vector2 direction);
/// The same at the start of a curve, towards its end.
[[nodiscard]] Matrix3 systemAlong(const KxGeCurve2d& curve, double base);

/// The curve in `systemAlong` itself.
[[nodiscard]] KxGeCurve2d straightened(const KxGeCurve2d& curve);

/// A curve of the XY plane, carried by a matrix.
[[nodiscard]] KxGeCurve3d lifted(const KxGeCurve2d& curve, const Matrix3& matrix);
[[nodiscard]] KxGeSimpleCurves lifted(const VyrGeRing& ring, const Matrix3& matrix);

[[nodiscard]] VyrGeRing projected(const std::vector<Point3>& polygon);

/// An outline of the drawing in an upright system, with its first ring counter-clockwise and the others clockwise.
[[nodiscard]] VyrGeProfile outlineIn(const Matrix3& system, VyrGeProfile outline);

} // namespace VyrPlan
