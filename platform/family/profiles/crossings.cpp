/*
 * Finds the points common to two segments in two stages. The endless lines or full circles that
 * carry them are crossed first, each case with a circle coming down to a circle and a line.
 * `crossingsOf` then keeps the points that lie within the tolerance of both segments, so the
 * helpers may return points far outside either one.
 */
#include "family/profiles/crossings.hpp"

namespace {

KxGePoint2dArray lineWithLine(const VyrGeSegment& a, const VyrGeSegment& b)
{
    const double sine = (a.end - a.start).cross(b.end - b.start);
    // Only exactly parallel lines are turned away here. Nearly parallel ones may cross far off,
    // and such a point is dropped by the final filter.
    if (sine == 0)
        return {};
    return {a.start + (a.end - a.start) * ((b.start - a.start).cross(b.end - b.start) / sine)};
}

/// The line runs across the unit vector `towards`, at the given distance from the centre.
KxGePoint2dArray circleWithLine(const VyrGeSegment& arc, KxGeVector2d towards, double distance, bool touches)
{
    const double radius = arc.radius();
    // Within the tolerance of touching there is one point, on the side where the line lies,
    // instead of two almost equal ones or none.
    if (touches)
        return {arc.centre() + towards * std::copysign(radius, distance)};
    if (std::abs(distance) > radius)
        return {};
    const KxGePoint2d foot = arc.centre() + towards * distance;
    // Half the chord, written as a product to lose less in rounding than a difference of squares.
    // Radius 5 and distance 3 give sqrt(2 * 8) = 4.
    const KxGeVector2d half = towards.perpVector() * std::sqrt((radius - distance) * (radius + distance));
    return {foot - half, foot + half};
}

KxGePoint2dArray circleWithLine(const VyrGeSegment& arc, const VyrGeSegment& line, double tolerance)
{
    const KxGeVector2d towards = (line.end - line.start).normalized().perpVector();
    const double distance = (line.start - arc.centre()).dot(towards);
    return circleWithLine(arc, towards, distance, std::abs(std::abs(distance) - arc.radius()) <= tolerance);
}

KxGePoint2dArray circleWithCircle(const VyrGeSegment& a, const VyrGeSegment& b, double tolerance)
{
    // Measured from the centre of a nearly flat arc, the crossings would be lost in rounding.
    if (a.radius() > b.radius())
        return circleWithCircle(b, a, tolerance);
    const KxGeVector2d between = b.centre() - a.centre();
    const double apart = between.length(), sum = a.radius() + b.radius(), difference = a.radius() - b.radius();
    // Circles with a common centre either coincide or never meet, and there is no direction
    // between their centres to divide out.
    if (apart <= tolerance)
        return {};
    const bool touches = std::abs(apart - sum) <= tolerance || std::abs(apart - std::abs(difference)) <= tolerance;
    // The crossings lie on a line across the one between the centres, at this distance from the
    // smaller circle's. Radii 3 and 4 at 5 apart give (5 - 7 / 5) / 2 = 1.8. Radii 1 and 3 at 2
    // apart give -1: the small circle touches the large one from within, on the side away from its
    // centre.
    return circleWithLine(a, between / apart, (apart + sum * difference / apart) / 2, touches);
}

KxGePoint2dArray carrierWithCarrier(const VyrGeSegment& a, const VyrGeSegment& b, double tolerance)
{
    if (a.isCurved())
        return b.isCurved() ? circleWithCircle(a, b, tolerance) : circleWithLine(a, b, tolerance);
    return b.isCurved() ? circleWithLine(b, a, tolerance) : lineWithLine(a, b);
}

} // namespace

KxGePoint2dArray crossingsOf(const VyrGeSegment& a, const VyrGeSegment& b, double tolerance)
{
    KxGePoint2dArray points = carrierWithCarrier(a, b, tolerance);
    // Written as a negated `<=` so that a point whose distance is not a number is dropped too.
    points.removeIf([&](KxGePoint2d p) { return !(a.distanceTo(p) <= tolerance && b.distanceTo(p) <= tolerance); });
    return points;
}
