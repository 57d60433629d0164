#include "host/geometry/curve3d.hpp"

KxGeCurve3d::KxGeCurve3d(const KxGePoint3d& start, const KxGePoint3d& between, const KxGePoint3d& end)
    : mStart(start), mEnd(end)
{
    const KxGeVector3d first = between - start, second = end - between;
    if (first.cross(second).length() > KxGeContext::gTol.vector * first.length() * second.length())
        mBetween = between;
}

KxGeCurve3d::KxGeCurve3d(const KxGeCurve2d& curve, const KxGePlane& plane)
    : mStart(plane.pointAt(curve.start)), mEnd(plane.pointAt(curve.end))
{
    if (curve.isArc())
        mBetween = plane.pointAt(getCurve2dMidPoint(curve));
}

double KxGeCurve3d::length() const
{
    return mBetween ? projected(plane()).length() : mStart.distanceTo(mEnd);
}

KxGePoint3d KxGeCurve3d::pointAt(double parameter) const
{
    if (!mBetween)
        return mStart + (mEnd - mStart) * parameter;
    const KxGePlane own = plane();
    return own.pointAt(projected(own).pointAt(parameter));
}

KxGeVector3d KxGeCurve3d::tangentAt(double parameter) const
{
    if (!mBetween)
        return (mEnd - mStart).normalized();
    const KxGePlane own = plane();
    const KxGeVector2d tangent = projected(own).tangentAt(parameter);
    return own.frame() * KxGeVector3d{tangent.x, tangent.y, 0};
}

double KxGeCurve3d::closestParameter(const KxGePoint3d& point) const
{
    const KxGePlane own = plane();
    return projected(own).closestParameter(own.coordinatesOf(point));
}

KxGePlane KxGeCurve3d::plane() const
{
    if (mBetween)
        return {mStart, (*mBetween - mStart).cross(mEnd - *mBetween)};
    const KxGeVector3d along = mEnd - mStart;
    return {mStart, along.cross(along.perpVector())};
}

KxGeCurve2d KxGeCurve3d::projected(const KxGePlane& onto) const
{
    const KxGePoint2d start = onto.coordinatesOf(mStart), end = onto.coordinatesOf(mEnd);
    return mBetween ? KxGeCurve2d::through(start, onto.coordinatesOf(*mBetween), end) : KxGeCurve2d{start, end};
}

KxGeCurve3d KxGeCurve3d::transformed(const KxGeMatrix3d& matrix) const
{
    if (mBetween)
        return {matrix * mStart, matrix * *mBetween, matrix * mEnd};
    return {matrix * mStart, matrix * mEnd};
}

KxGeSimpleCurves linesThrough(const KxGePoint3dArray& points, bool closed)
{
    KxGeSimpleCurves lines;
    for (std::size_t i = 1; i < points.size(); ++i)
        lines.emplace_back(points[i - 1], points[i]);
    if (closed && !lines.empty() && !areEqual(points.back(), points.front()))
        lines.emplace_back(points.back(), points.front());
    return lines;
}

std::optional<KxGePlane> commonPlane(const KxGeSimpleCurves& curves)
{
    KxGePoint3dArray points;
    for (const KxGeCurve3d& curve : curves)
        points.insert(points.end(), {curve.start(), getCurveMidPoint(curve), curve.end()});
    if (points.empty())
        return std::nullopt;

    // The widest triangle that is easy to find gives the truest normal.
    const KxGePoint3d first = points.front();
    const KxGePoint3d second = std::ranges::max(points, {}, [&](const KxGePoint3d& p) { return p.distanceTo(first); });
    const auto offLine = [&](const KxGePoint3d& p) { return (second - first).normalized().cross(p - first).length(); };
    const KxGePoint3d third = std::ranges::max(points, {}, offLine);
    if (offLine(third) <= KxGeContext::gTol.point)
        return KxGeCurve3d(first, second).plane();

    const KxGeVector3d normal = (second - first).cross(third - first);
    const KxGePlane plane(first, normal.z < 0 ? -normal : normal);
    const auto inPlane = [&](const KxGePoint3d& p) {
        return std::abs(plane.signedDistanceTo(p)) <= KxGeContext::gTol.point;
    };
    return std::ranges::all_of(points, inPlane) ? std::optional(plane) : std::nullopt;
}
