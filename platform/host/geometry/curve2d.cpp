#include "host/geometry/curve2d.hpp"

namespace {

KxGeVector2d turned(KxGeVector2d v, double angle)
{
    return v * std::cos(angle) + v.perpVector() * std::sin(angle);
}

/// The parameter at which an arc's circle lies in the given direction from its centre; above 1 beyond the arc.
double parameterTowards(const KxGeCurve2d& arc, KxGeVector2d direction)
{
    const KxGeVector2d first = arc.start - arc.centre();
    const double sense = arc.bulge > 0 ? 1 : -1;
    return KxGeVector2d{first.dot(direction), sense * first.cross(direction)}.angle() / std::abs(arc.sweep());
}

} // namespace

KxGeCurve2d KxGeCurve2d::through(KxGePoint2d start, KxGePoint2d between, KxGePoint2d end)
{
    const KxGeVector2d first = between - start, second = end - between;
    const double twiceArea = first.cross(second);
    if (!(std::abs(twiceArea) > KxGeContext::gTol.vector * first.length() * second.length()))
        return {start, end};
    // The two chords turn by half of the arc's angle, wherever on the arc they meet.
    return {start, end, std::tan(std::atan2(twiceArea, first.dot(second)) / 2)};
}

KxGePoint2d KxGeCurve2d::centre() const
{
    return midPoint(start, end) + (end - start).perpVector() * ((1 - bulge * bulge) / (4 * bulge));
}

double KxGeCurve2d::radius() const
{
    return start.distanceTo(end) * (1 + bulge * bulge) / (4 * std::abs(bulge));
}

double KxGeCurve2d::length() const
{
    return isArc() ? radius() * std::abs(sweep()) : start.distanceTo(end);
}

double KxGeCurve2d::bulgeArea() const
{
    // Below this the exact form cancels to noise, and a parabola is as good as the circle.
    constexpr double kFlat = 1e-5;
    if (std::abs(bulge) < kFlat)
        return (end - start).lengthSquared() * bulge / 3;
    return radius() * radius() * (sweep() - std::sin(sweep())) / 2;
}

Box2 KxGeCurve2d::extents() const
{
    Box2 box{start, start};
    box.add(end);
    if (isArc())
        for (const KxGeVector2d direction : {KxGeVector2d{1, 0}, {0, 1}, {-1, 0}, {0, -1}})
            if (const double parameter = parameterTowards(*this, direction); parameter < 1)
                box.add(pointAt(parameter));
    return box;
}

KxGePoint2d KxGeCurve2d::pointAt(double parameter) const
{
    if (parameter == 1)
        return end;
    if (!isArc())
        return start + (end - start) * parameter;
    // Along a chord rather than from the centre, which for a flat arc is very far away.
    const double half = sweep() / 2;
    return start + turned(end - start, half * (parameter - 1)) * (std::sin(half * parameter) / std::sin(half));
}

KxGeVector2d KxGeCurve2d::tangentAt(double parameter) const
{
    return turned((end - start).normalized(), sweep() * (parameter - 0.5));
}

double KxGeCurve2d::closestParameter(KxGePoint2d point) const
{
    const KxGeVector2d chord = end - start;
    if (chord.lengthSquared() == 0)
        return 0;
    if (!isArc())
        return std::clamp((point - start).dot(chord) / chord.lengthSquared(), 0.0, 1.0);
    if (const double parameter = parameterTowards(*this, point - centre()); parameter <= 1)
        return parameter;
    return point.distanceTo(start) <= point.distanceTo(end) ? 0 : 1;
}

KxGeCurve2d KxGeCurve2d::between(double from, double to) const
{
    return {pointAt(from), pointAt(to), std::tan(sweep() * (to - from) / 4)};
}
