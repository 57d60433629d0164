#pragma once

#include "host/geometry/curve2d.hpp"
#include "host/geometry/plane.hpp"

#include <cstdint>
#include <optional>

/// A line segment or a circular arc in space. Its parameter runs evenly from 0 at the start to 1 at the end.
/// Every other curve is a chain of these; a circle is two arcs.
class KxGeCurve3d {
public:
    /// The numbers are stored in drawings.
    enum class Kind : std::int16_t { arc = 11, line = 23 };

    KxGeCurve3d() = default;
    KxGeCurve3d(const KxGePoint3d& start, const KxGePoint3d& end) : mStart(start), mEnd(end) {}
    /// The arc through the three points in this order; a line when they lie in a row.
    KxGeCurve3d(const KxGePoint3d& start, const KxGePoint3d& between, const KxGePoint3d& end);
    /// A curve of a plane, in space.
    KxGeCurve3d(const KxGeCurve2d& curve, const KxGePlane& plane);

    Kind kind() const { return mBetween ? Kind::arc : Kind::line; }
    const KxGePoint3d& start() const { return mStart; }
    const KxGePoint3d& end() const { return mEnd; }
    double length() const;

    KxGePoint3d pointAt(double parameter) const;
    /// Of length one.
    KxGeVector3d tangentAt(double parameter) const;
    /// Of the curve's point nearest to the given one.
    double closestParameter(const KxGePoint3d& point) const;

    /// An arc's own plane; for a line some plane through it.
    KxGePlane plane() const;
    /// In the coordinates of a plane that the curve lies in, or is parallel to.
    KxGeCurve2d projected(const KxGePlane& onto) const;
    KxGeCurve3d transformed(const KxGeMatrix3d& matrix) const;

    bool operator==(const KxGeCurve3d&) const = default;

private:
    KxGePoint3d mStart;
    std::optional<KxGePoint3d> mBetween;
    KxGePoint3d mEnd;
};

using KxGeSimpleCurves = KxArray<KxGeCurve3d>;

inline KxGePoint3d getCurveMidPoint(const KxGeCurve3d& curve)
{
    return curve.pointAt(0.5);
}

/// The line segments from each point to the next.
KxGeSimpleCurves linesThrough(const KxGePoint3dArray& points, bool closed = false);

/// The plane that all the curves lie in; some plane through them when they lie in a row, none when they are twisted.
std::optional<KxGePlane> commonPlane(const KxGeSimpleCurves& curves);
