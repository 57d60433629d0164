/*
 * Computes angles, coordinate systems, inverses and transformed boxes for the vector types. Maps
 * about a centre, and the inverses, share one construction: a translation moves the fixed point or
 * old origin to zero first, and the linear part acts after it. Angles are brought into [0, 2 pi)
 * by one helper.
 */
#include "system/vectors.hpp"

namespace {

/// A direction this close to the vertical counts as vertical, whatever noise it carries.
constexpr double kVertical = 1e-6;

// Expects more than -2 pi and less than 2 pi. A tiny negative angle such as -1e-20 would round to
// a full 2 pi when shifted, so it becomes 0 instead.
double withinOneTurn(double angle)
{
    return angle < 0 && angle + 2 * kPi < 2 * kPi ? angle + 2 * kPi : std::max(angle, 0.0);
}

} // namespace

double Vector2::angle() const
{
    return lengthSquared() > 0 ? withinOneTurn(std::atan2(y, x)) : 0;
}

Vector3 Vector3::perpVector() const
{
    const Vector3 unit = normalized();
    // The cross product is (-y, x, 0), too short near the vertical to give a steady direction.
    // There the x axis is used instead, less its part along this vector, which keeps the result
    // perpendicular.
    if (unit.xy().length() > kVertical)
        return kZAxis.cross(unit).normalized();
    const Vector3 axis = unit.z < 0 ? -kXAxis : kXAxis;
    return (axis - unit * axis.dot(unit)).normalized();
}

double Vector3::angleTo(const Vector3& v, const Vector3& reference) const
{
    const double angle = angleTo(v);
    return withinOneTurn(cross(v).dot(reference) < 0 ? -angle : angle);
}

// The centre stays fixed: a quarter turn about (1, 0) takes (0, 0) to (1, -1).
Matrix2 Matrix2::rotation(double angle, Point2 centre)
{
    const Vector2 x{std::cos(angle), std::sin(angle)};
    return Matrix2{centre, x, x.perpVector()} * translation(-centre.asVector());
}

// A determinant of zero gives entries that are not finite.
Matrix2 Matrix2::inverse() const
{
    const double d = determinant();
    const Matrix2 linear{{}, Vector2{yAxis.y, -xAxis.y} / d, Vector2{-yAxis.x, xAxis.x} / d};
    return linear * translation(-origin.asVector());
}

Matrix3 Matrix3::scaling(double factor, const Point3& centre)
{
    return Matrix3{centre, kXAxis * factor, kYAxis * factor, kZAxis * factor} * translation(-centre.asVector());
}

// The part along the axis is kept and the rest is turned. The axis may have any length but zero.
Matrix3 Matrix3::rotation(double angle, const Vector3& axis, const Point3& centre)
{
    const Vector3 unit = axis.normalized();
    const auto turned = [&](const Vector3& v) {
        const Vector3 along = unit * unit.dot(v);
        return along + (v - along) * std::cos(angle) + unit.cross(v) * std::sin(angle);
    };
    return Matrix3{centre, turned(kXAxis), turned(kYAxis), turned(kZAxis)} * translation(-centre.asVector());
}

// A zero normal counts as +Z. The order `z.cross(x)` makes the system right-handed.
Matrix3 Matrix3::withNormal(const Point3& origin, const Vector3& normal)
{
    const Vector3 z = normal.lengthSquared() > 0 ? normal.normalized() : kZAxis;
    const Vector3 x = z.perpVector();
    return {origin, x, z.cross(x), z};
}

Matrix3 Matrix3::fromRows(const Rows& r)
{
    return {{r[3], r[7], r[11]}, {r[0], r[4], r[8]}, {r[1], r[5], r[9]}, {r[2], r[6], r[10]}};
}

Matrix3::Rows Matrix3::rows() const
{
    return {xAxis.x, yAxis.x, zAxis.x, origin.x, //
            xAxis.y, yAxis.y, zAxis.y, origin.y, //
            xAxis.z, yAxis.z, zAxis.z, origin.z};
}

Matrix3 Matrix3::inverse() const
{
    const double d = determinant();
    // These are the rows of the inverse, so the next line spreads them over the columns.
    const Vector3 a = yAxis.cross(zAxis) / d, b = zAxis.cross(xAxis) / d, c = xAxis.cross(yAxis) / d;
    const Matrix3 linear{{}, {a.x, b.x, c.x}, {a.y, b.y, c.y}, {a.z, b.z, c.z}};
    return linear * translation(-origin.asVector());
}

bool Matrix3::isFinite() const
{
    return std::ranges::all_of(rows(), [](double entry) { return std::isfinite(entry); });
}

// Cross products of the axes keep the normal perpendicular under unequal scaling: with x doubled,
// (1, 1, 0) goes towards (1, 2, 0). A reflection reverses them, hence the sign.
Vector3 Matrix3::transformNormal(const Vector3& normal) const
{
    const Vector3 image = yAxis.cross(zAxis) * normal.x + zAxis.cross(xAxis) * normal.y + xAxis.cross(yAxis) * normal.z;
    return (determinant() < 0 ? -image : image).normalized();
}

std::array<Point3, 8> Box3::corners() const
{
    std::array<Point3, 8> result;
    // Bits 0, 1 and 2 choose the maximum of x, y and z: corner 5 has the largest x and z and the
    // smallest y.
    for (unsigned i = 0; i < result.size(); ++i)
        result[i] = {(i & 1 ? max : min).x, (i & 2 ? max : min).y, (i & 4 ? max : min).z};
    return result;
}

Box3 Box3::transformed(const Matrix3& matrix) const
{
    Box3 result;
    // The infinite corners of an empty box could turn into NaN, so it stays empty.
    if (!isEmpty())
        for (const Point3& corner : corners())
            result.add(matrix * corner);
    return result;
}
