#pragma once

#include "host/entities/curve.hpp"

/// A corner of a flat polyline, with the bulge of the edge that starts at it.
struct KxDbVertex {
    Point2 point;
    double bulge = 0;

    bool operator==(const KxDbVertex&) const = default;
};

/// Counter-clockwise about the normal, from the first axis of its plane.
class KxDbArc : public KxDbCurve {
    KX_DECLARE_CLASS(KxDbArc, KxDbCurve);

    KxDbArc() = default;
    KxDbArc(const Point3& centre, double radius, double startAngle, double endAngle, const Vector3& normal = kZAxis);
};

/// Two half circles.
class KxDbCircle : public KxDbCurve {
    KX_DECLARE_CLASS(KxDbCircle, KxDbCurve);

    KxDbCircle() = default;
    KxDbCircle(const Point3& centre, double radius, const Vector3& normal = kZAxis);
};

/// The light polyline; its vertices are in the coordinates of its plane.
class KxDbPolyline : public KxDbCurve {
    KX_DECLARE_CLASS(KxDbPolyline, KxDbCurve);

    KxDbPolyline() = default;
    KxDbPolyline(const KxArray<KxDbVertex>& vertices, bool closed, const KxGePlane& inPlane = {});
};

/// The flat polyline of older drawings.
class KxDb2dPolyline : public KxDbCurve {
    KX_DECLARE_CLASS(KxDb2dPolyline, KxDbCurve);

    KxDb2dPolyline() = default;
    KxDb2dPolyline(const KxArray<KxDbVertex>& vertices, bool closed, const KxGePlane& inPlane = {});
};

class KxDb3dPolyline : public KxDbCurve {
    KX_DECLARE_CLASS(KxDb3dPolyline, KxDbCurve);

    KxDb3dPolyline() = default;
    KxDb3dPolyline(const KxGePoint3dArray& vertices, bool closed);
};

/// Curves that are neither straight nor circular are lines between so many sample points.
inline constexpr int kCurveSamplePoints = 64;

class KxDbEllipse : public KxDbCurve {
    KX_DECLARE_CLASS(KxDbEllipse, KxDbCurve);

    KxDbEllipse() = default;
    KxDbEllipse(const Point3& centre, const Vector3& majorAxis, const Vector3& minorAxis);
};

/// A Bézier curve: from its first control point to its last, drawn towards the others.
class KxDbSpline : public KxDbCurve {
    KX_DECLARE_CLASS(KxDbSpline, KxDbCurve);

    KxDbSpline() = default;
    explicit KxDbSpline(const KxGePoint3dArray& controlPoints);
};

class KxDbRay : public KxDbCurve {
    KX_DECLARE_CLASS(KxDbRay, KxDbCurve);

    KxDbRay() = default;
    KxDbRay(const Point3& basePoint, const Point3& secondPoint);

    [[nodiscard]] bool isBounded() const override { return false; }
};

/// A construction line, endless both ways.
class KxDbXline : public KxDbCurve {
    KX_DECLARE_CLASS(KxDbXline, KxDbCurve);

    KxDbXline() = default;
    KxDbXline(const Point3& basePoint, const Point3& secondPoint);

    [[nodiscard]] bool isBounded() const override { return false; }
};
