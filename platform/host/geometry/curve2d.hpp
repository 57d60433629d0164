#pragma once

#include "host/geometry/primitives.hpp"

/// A line segment or a circular arc in the plane. Its parameter runs evenly from 0 at the start to 1 at the end.
struct KxGeCurve2d {
    KxGePoint2d start;
    KxGePoint2d end;
    /// The tangent of a quarter of the arc's angle, positive counter-clockwise; 0 for a line.
    double bulge = 0;

    /// The arc through the three points in this order; a line when they lie in a row.
    static KxGeCurve2d through(KxGePoint2d start, KxGePoint2d between, KxGePoint2d end);

    bool isArc() const { return bulge != 0; }
    /// The arc's angle, positive counter-clockwise.
    double sweep() const { return 4 * std::atan(bulge); }
    /// Only for an arc.
    KxGePoint2d centre() const;
    double radius() const;

    double length() const;
    /// The signed area between the chord and the arc, positive for a counter-clockwise one.
    double bulgeArea() const;
    Box2 extents() const;

    KxGePoint2d pointAt(double parameter) const;
    /// Of length one.
    KxGeVector2d tangentAt(double parameter) const;
    /// Of the curve's point nearest to the given one.
    double closestParameter(KxGePoint2d point) const;
    double distanceTo(KxGePoint2d point) const { return pointAt(closestParameter(point)).distanceTo(point); }

    KxGeCurve2d reversed() const { return {end, start, -bulge}; }
    KxGeCurve2d between(double from, double to) const;

    bool operator==(const KxGeCurve2d&) const = default;
};

inline KxGePoint2d getCurve2dMidPoint(const KxGeCurve2d& curve)
{
    return curve.pointAt(0.5);
}
