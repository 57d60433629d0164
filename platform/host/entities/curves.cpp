/*
 * Turns the parameters of each kind of curve into the line and arc pieces that the base class
 * keeps. Arcs and polylines with bulges stay exact, while ellipses and splines become lines
 * between sample points. The original parameters are not stored, so later code sees just the
 * pieces and, for curves drawn in a plane, its normal.
 */
#include "host/entities/curves.hpp"

KX_DEFINE_CLASS(KxDbArc);
KX_DEFINE_CLASS(KxDbCircle);
KX_DEFINE_CLASS(KxDbPolyline);
KX_DEFINE_CLASS(KxDb2dPolyline);
KX_DEFINE_CLASS(KxDb3dPolyline);
KX_DEFINE_CLASS(KxDbEllipse);
KX_DEFINE_CLASS(KxDbSpline);
KX_DEFINE_CLASS(KxDbRay);
KX_DEFINE_CLASS(KxDbXline);

namespace {

constexpr double kFullTurn = 2 * kPi;

KxGeCurve3d arcAbout(const KxGePlane& plane, double radius, double from, double to)
{
    const auto at = [&](double angle) { return plane.pointAt({radius * std::cos(angle), radius * std::sin(angle)}); };
    // Brings the sweep into the range from 0 up to, but not including, a full turn. From 3π/2 to
    // π/2 the difference is -π, the floor is -1 and the sweep becomes π, with the middle point at
    // 2π. Equal angles give a sweep of 0, not a full circle.
    const double sweep = to - from - kFullTurn * std::floor((to - from) / kFullTurn);
    return {at(from), at(from + sweep / 2), at(to)};
}

KxGeSimpleCurves edgesThrough(const KxArray<KxDbVertex>& vertices, bool closed, const KxGePlane& plane)
{
    KxGeSimpleCurves edges;
    // Four vertices give four edges when closed, the last leading back to vertex 0, and three when
    // open. Adding 1 on the left, rather than subtracting it from the size, avoids unsigned
    // wraparound for an empty list.
    for (std::size_t i = 0; i + (closed ? 0 : 1) < vertices.size(); ++i) {
        const KxGeCurve2d edge{vertices[i].point, vertices[(i + 1) % vertices.size()].point, vertices[i].bulge};
        // Repeated vertices would make edges without length, so these are dropped along with their
        // bulge.
        if (!areEqual(edge.start, edge.end))
            edges.emplace_back(edge, plane);
    }
    return edges;
}

/// Lines between the sample points of a curve whose parameter runs from 0 to 1.
template <class PointAt>
KxGeSimpleCurves sampled(bool closed, PointAt pointAt)
{
    KxGePoint3dArray points;
    for (int i = 0; i < kCurveSamplePoints; ++i)
        points.push_back(pointAt(static_cast<double>(i) / (closed ? kCurveSamplePoints : kCurveSamplePoints - 1)));
    return linesThrough(points, closed);
}

KxGeSimpleCurves ellipseAbout(const Point3& centre, const Vector3& majorAxis, const Vector3& minorAxis)
{
    return sampled(true, [&](double t) {
        return centre + majorAxis * std::cos(t * kFullTurn) + minorAxis * std::sin(t * kFullTurn);
    });
}

KxGeSimpleCurves bezierOf(const KxGePoint3dArray& controlPoints)
{
    if (controlPoints.size() < 2)
        return {};
    return sampled(areEqual(controlPoints.front(), controlPoints.back()), [&](double t) {
        // De Casteljau's scheme: each pass replaces neighbours by the point at `t` between them
        // until one is left. At 0.5, values 0, 4, 0 become 2, 2 and then 2. It overwrites the
        // points, hence a fresh copy for every sample.
        KxGePoint3dArray points = controlPoints;
        for (; points.size() > 1; points.pop_back())
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                points[i] = points[i] + (points[i + 1] - points[i]) * t;
        return points.front();
    });
}

} // namespace

KxDbArc::KxDbArc(const Point3& centre, double radius, double startAngle, double endAngle, const Vector3& normal)
    : KxDbCurve({arcAbout({centre, normal}, radius, startAngle, endAngle)}, normal)
{
}

// One arc with coinciding ends could not tell its circle from its three points. The second half
// runs from π to 0, which `arcAbout` turns into a sweep of π.
KxDbCircle::KxDbCircle(const Point3& centre, double radius, const Vector3& normal)
    : KxDbCurve({arcAbout({centre, normal}, radius, 0, kPi), arcAbout({centre, normal}, radius, kPi, 0)}, normal)
{
}

KxDbPolyline::KxDbPolyline(const KxArray<KxDbVertex>& vertices, bool closed, const KxGePlane& inPlane)
    : KxDbCurve(edgesThrough(vertices, closed, inPlane), inPlane.normal())
{
}

KxDb2dPolyline::KxDb2dPolyline(const KxArray<KxDbVertex>& vertices, bool closed, const KxGePlane& inPlane)
    : KxDbCurve(edgesThrough(vertices, closed, inPlane), inPlane.normal())
{
}

KxDb3dPolyline::KxDb3dPolyline(const KxGePoint3dArray& vertices, bool closed)
    : KxDbCurve(linesThrough(vertices, closed))
{
}

// Major cross minor gives the normal about which the samples run counter-clockwise.
KxDbEllipse::KxDbEllipse(const Point3& centre, const Vector3& majorAxis, const Vector3& minorAxis)
    : KxDbCurve(ellipseAbout(centre, majorAxis, minorAxis), majorAxis.cross(minorAxis).normalized())
{
}

KxDbSpline::KxDbSpline(const KxGePoint3dArray& controlPoints) : KxDbCurve(bezierOf(controlPoints)) {}

// The piece only carries the two defining points.
KxDbRay::KxDbRay(const Point3& basePoint, const Point3& secondPoint) : KxDbCurve({KxGeCurve3d(basePoint, secondPoint)})
{
}

KxDbXline::KxDbXline(const Point3& basePoint, const Point3& secondPoint)
    : KxDbCurve({KxGeCurve3d(basePoint, secondPoint)})
{
}
