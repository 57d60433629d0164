#pragma once

/// The linear algebra that the host and the modeller share. Nothing here knows a tolerance.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

inline constexpr double kPi = 3.141592653589793238;
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Vector2 {
    double x = 0, y = 0;

    double dot(Vector2 v) const { return x * v.x + y * v.y; }
    double cross(Vector2 v) const { return x * v.y - y * v.x; }
    double lengthSquared() const { return dot(*this); }
    double length() const { return std::sqrt(lengthSquared()); }
    /// Of length one; the zero vector stays as it is.
    Vector2 normalized() const { return lengthSquared() > 0 ? *this / length() : *this; }
    /// Turned a quarter to the left.
    Vector2 perpVector() const { return {-y, x}; }
    /// From the x axis, in [0, 2 pi); 0 for the zero vector.
    double angle() const;

    Vector2 operator+(Vector2 v) const { return {x + v.x, y + v.y}; }
    Vector2 operator-(Vector2 v) const { return {x - v.x, y - v.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(double s) const { return {x * s, y * s}; }
    Vector2 operator/(double s) const { return {x / s, y / s}; }
    bool operator==(const Vector2&) const = default;
};

struct Point2 {
    double x = 0, y = 0;

    Vector2 asVector() const { return {x, y}; }
    double distanceTo(Point2 p) const { return (*this - p).length(); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }

    Point2 operator+(Vector2 v) const { return {x + v.x, y + v.y}; }
    Point2 operator-(Vector2 v) const { return {x - v.x, y - v.y}; }
    Vector2 operator-(Point2 p) const { return {x - p.x, y - p.y}; }
    bool operator==(const Point2&) const = default;
};

struct Vector3 {
    double x = 0, y = 0, z = 0;

    double dot(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    Vector3 cross(const Vector3& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
    double lengthSquared() const { return dot(*this); }
    double length() const { return std::sqrt(lengthSquared()); }
    /// Of length one; the zero vector stays as it is.
    Vector3 normalized() const { return lengthSquared() > 0 ? *this / length() : *this; }
    /// A horizontal unit vector to the left of this one; +X for one that points up, -X for one that points down.
    Vector3 perpVector() const;
    /// In [0, pi]; 0 when either vector is zero.
    double angleTo(const Vector3& v) const { return std::atan2(cross(v).length(), dot(v)); }
    /// In [0, 2 pi), counter-clockwise about the reference.
    double angleTo(const Vector3& v, const Vector3& reference) const;
    Vector2 xy() const { return {x, y}; }

    Vector3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Vector3 operator-(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(double s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(double s) const { return {x / s, y / s, z / s}; }
    bool operator==(const Vector3&) const = default;
};

inline constexpr Vector3 kXAxis{1, 0, 0}, kYAxis{0, 1, 0}, kZAxis{0, 0, 1};

struct Point3 {
    double x = 0, y = 0, z = 0;

    Vector3 asVector() const { return {x, y, z}; }
    Point2 xy() const { return {x, y}; }
    double distanceTo(const Point3& p) const { return (*this - p).length(); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    Point3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Point3 operator-(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vector3 operator-(const Point3& p) const { return {x - p.x, y - p.y, z - p.z}; }
    bool operator==(const Point3&) const = default;
};

inline constexpr Point3 kOrigin{};

inline Point3 atHeight(Point2 p, double z)
{
    return {p.x, p.y, z};
}

template <class Point>
Point midPoint(const Point& a, const Point& b)
{
    return a + (b - a) * 0.5;
}

/// The point of the segment from `a` to `b` that is nearest to `p`.
template <class Point>
Point closestOnSegment(const Point& a, const Point& b, const Point& p)
{
    const auto along = b - a;
    const double squared = along.lengthSquared();
    return squared > 0 ? a + along * std::clamp((p - a).dot(along) / squared, 0.0, 1.0) : a;
}

/// An affine map of the plane, given by the images of the origin and both axes.
struct Matrix2 {
    Point2 origin;
    Vector2 xAxis{1, 0};
    Vector2 yAxis{0, 1};

    static Matrix2 translation(Vector2 by) { return {Point2{} + by}; }
    static Matrix2 scaling(double factor) { return {{}, {factor, 0}, {0, factor}}; }
    static Matrix2 rotation(double angle, Point2 centre = {});

    double determinant() const { return xAxis.cross(yAxis); }
    Matrix2 inverse() const;

    Vector2 operator*(Vector2 v) const { return xAxis * v.x + yAxis * v.y; }
    Point2 operator*(Point2 p) const { return origin + *this * p.asVector(); }
    /// `m` acts first.
    Matrix2 operator*(const Matrix2& m) const { return {*this * m.origin, *this * m.xAxis, *this * m.yAxis}; }
    bool operator==(const Matrix2&) const = default;
};

/// An affine map of space, given by the images of the origin and the three axes: a coordinate system.
struct Matrix3 {
    Point3 origin;
    Vector3 xAxis = kXAxis;
    Vector3 yAxis = kYAxis;
    Vector3 zAxis = kZAxis;

    /// The first three rows of the homogeneous 4 x 4 matrix, row by row; the fourth is always (0, 0, 0, 1).
    using Rows = std::array<double, 12>;

    static Matrix3 translation(const Vector3& by) { return {kOrigin + by}; }
    static Matrix3 scaling(double factor, const Point3& centre = {});
    static Matrix3 rotation(double angle, const Vector3& axis = kZAxis, const Point3& centre = {});
    /// The right-handed system with this z axis whose x axis is horizontal and whose y axis points up.
    static Matrix3 withNormal(const Point3& origin, const Vector3& normal);
    static Matrix3 fromRows(const Rows& rows);

    Rows rows() const;
    double determinant() const { return xAxis.dot(yAxis.cross(zAxis)); }
    /// Not finite when the matrix is singular.
    Matrix3 inverse() const;
    bool isFinite() const;
    /// The unit normal that a plane's normal becomes: on the image of the side that it pointed to.
    Vector3 transformNormal(const Vector3& normal) const;

    Vector3 operator*(const Vector3& v) const { return xAxis * v.x + yAxis * v.y + zAxis * v.z; }
    Point3 operator*(const Point3& p) const { return origin + *this * p.asVector(); }
    /// `m` acts first.
    Matrix3 operator*(const Matrix3& m) const
    {
        return {*this * m.origin, *this * m.xAxis, *this * m.yAxis, *this * m.zAxis};
    }
    bool operator==(const Matrix3&) const = default;
};

/// Extents along the axes; empty until a point is added.
struct Box2 {
    Point2 min{kInfinity, kInfinity};
    Point2 max{-kInfinity, -kInfinity};

    bool isEmpty() const { return !(min.x <= max.x); }
    Vector2 size() const { return isEmpty() ? Vector2{} : max - min; }
    void add(Point2 p) { add(Box2{p, p}); }
    void add(const Box2& b)
    {
        min = {std::min(min.x, b.min.x), std::min(min.y, b.min.y)};
        max = {std::max(max.x, b.max.x), std::max(max.y, b.max.y)};
    }
    /// True also for boxes no further apart than `gap`; never for an empty one.
    bool overlaps(const Box2& b, double gap = 0) const
    {
        return min.x - b.max.x <= gap && b.min.x - max.x <= gap && min.y - b.max.y <= gap && b.min.y - max.y <= gap;
    }
};

struct Box3 {
    Point3 min{kInfinity, kInfinity, kInfinity};
    Point3 max{-kInfinity, -kInfinity, -kInfinity};

    bool isEmpty() const { return !(min.x <= max.x); }
    Vector3 size() const { return isEmpty() ? Vector3{} : max - min; }
    Point3 centre() const { return midPoint(min, max); }
    Box2 xy() const { return {min.xy(), max.xy()}; }
    void add(const Point3& p) { add(Box3{p, p}); }
    void add(const Box3& b)
    {
        min = {std::min(min.x, b.min.x), std::min(min.y, b.min.y), std::min(min.z, b.min.z)};
        max = {std::max(max.x, b.max.x), std::max(max.y, b.max.y), std::max(max.z, b.max.z)};
    }
    /// True also for boxes no further apart than `gap`; never for an empty one.
    bool overlaps(const Box3& b, double gap = 0) const
    {
        return xy().overlaps(b.xy(), gap) && min.z - b.max.z <= gap && b.min.z - max.z <= gap;
    }
    Box3 grown(double by) const { return {min - Vector3{by, by, by}, max + Vector3{by, by, by}}; }
    std::array<Point3, 8> corners() const;
    /// The box around all eight carried corners.
    Box3 transformed(const Matrix3& matrix) const;
};
