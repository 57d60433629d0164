/*
 * Builds, measures and transforms chains of lines and arcs. The measures walk the segments afresh
 * on each call, so nothing has to be kept in step when segments change. Where arcs are replaced by
 * lines, these inherit the arc's attribute; faceting with deviations also moves them to the right
 * and works out where the corners shared with the neighbouring segments go.
 */
#include "family/profiles/ring.hpp"

namespace {

/// Two directions that meet at a smaller sine are too nearly parallel to be intersected.
constexpr double kLeastSine = 0.1;

/// The angle that a segment fills as seen from a point, positive when it passes counter-clockwise.
double angleSeenFrom(KxGePoint2d point, const VyrGeSegment& segment)
{
    const KxGeVector2d from = segment.start - point, to = segment.end - point;
    const double angle = std::atan2(from.cross(to), from.dot(to));
    const bool isInCircle = segment.isCurved() && point.distanceTo(segment.centre()) < segment.radius();
    // The arctangent gives the angle of the chord. From inside its circle an arc is seen passing
    // in its own direction, so an angle of the other sign is a full turn off: the upper half of
    // the unit circle, run counter-clockwise and seen from (0, 0.5), gives -127°, which becomes
    // 233°.
    return isInCircle && angle * segment.bulge <= 0 ? angle + std::copysign(2 * kPi, segment.bulge) : angle;
}

bool keepsCircles(const KxGeMatrix2d& matrix)
{
    // Circles survive when the y axis is the x axis turned by a right angle, to either side, at
    // the same length. Axes (2, 0) and (0, 2) pass; (2, 0) and (0, 1) do not.
    const KxGeVector2d turned = matrix.xAxis.perpVector() * (matrix.determinant() < 0 ? -1 : 1);
    return (turned - matrix.yAxis).length() <= KxGeContext::gTol.vector * turned.length();
}

void appendLines(const KxGePoint2dArray& points, const VyrGeSegment::Attribute& attribute, KxArray<VyrGeSegment>& lines)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        lines.emplace_back(KxGeCurve2d{points[i - 1], points[i]}, attribute);
}

/// Where the corner between two segments goes when one of them, or both, move to the right by their deviations.
/// At a convex corner it slides along the one that stays. Elsewhere it follows the mitre, so that it stays inside the
/// element that bounds the one that moves.
KxGePoint2d movedCorner(const VyrGeSegment& before, double deviationBefore, const VyrGeSegment& after,
                        double deviationAfter)
{
    const KxGeVector2d in = before.tangentAt(1), out = after.tangentAt(0);
    // The mitre, to the right of both directions. With both segments moving by 0.01 at a corner
    // from +x to +y, the corner goes 0.014 along it, by (0.01, -0.01).
    KxGeVector2d way = -(in + out).normalized().perpVector();
    if (in.cross(out) > kLeastSine && (deviationBefore == 0 || deviationAfter == 0))
        way = deviationBefore == 0 ? in : -out;
    const KxGeVector2d right = -(deviationBefore == 0 ? out : in).perpVector();
    // Dividing by the cosine makes the shift across the moving segment equal its deviation. The
    // lower bound keeps a corner from moving further than ten times that.
    return after.start + way * (std::max(deviationBefore, deviationAfter) / std::max(way.dot(right), kLeastSine));
}

} // namespace

VyrGeRing::VyrGeRing(const KxGePoint2dArray& corners)
{
    mSegments.reserve(corners.size());
    // The last corner is joined to the first, so the points need not repeat it.
    for (std::size_t i = 0; i < corners.size(); ++i)
        mSegments.emplace_back(KxGeCurve2d{corners[i], corners[(i + 1) % corners.size()]});
}

VyrGeRing VyrGeRing::rectangle(const Box2& extents)
{
    const auto& [min, max] = extents;
    return VyrGeRing(KxGePoint2dArray{min, {max.x, min.y}, max, {min.x, max.y}});
}

VyrGeRing VyrGeRing::circle(KxGePoint2d centre, double radius)
{
    // A bulge of 1 is half a turn, so two arcs are needed; a single one from a point to itself
    // would have no chord.
    const KxGePoint2d east = centre + KxGeVector2d{radius, 0}, west = centre - KxGeVector2d{radius, 0};
    return VyrGeRing(KxArray<VyrGeSegment>{KxGeCurve2d{east, west, 1}, KxGeCurve2d{west, east, 1}});
}

bool VyrGeRing::isClosed(const KxGeTol& tolerance) const
{
    return !mSegments.empty() && areEqual(mSegments.back().end, mSegments.front().start, tolerance);
}

bool VyrGeRing::isCircle() const
{
    // Being closed also rules out a ring without segments, for which the test of the arcs would
    // hold trivially.
    return isClosed() &&
           std::ranges::all_of(mSegments, [&](const VyrGeSegment& arc) { return arc.sharesCircleWith(mSegments[0]); });
}

double VyrGeRing::area() const
{
    double sum = 0;
    for (const VyrGeSegment& segment : mSegments) {
        // Triangles are measured from the ring's own start, so that coordinates far from the
        // origin cost no precision. A square of side 2 gives 0, 2, 2 and 0. The line that would
        // close an open ring ends at this point and adds nothing.
        const KxGePoint2d pole = mSegments.front().start;
        sum += (segment.start - pole).cross(segment.end - pole) / 2 + segment.bulgeArea();
    }
    return sum;
}

double VyrGeRing::length() const
{
    double sum = 0;
    for (const VyrGeSegment& segment : mSegments)
        sum += segment.length();
    return sum;
}

Box2 VyrGeRing::getExtents() const
{
    Box2 box;
    for (const VyrGeSegment& segment : mSegments)
        box.add(segment.extents());
    return box;
}

double VyrGeRing::distanceTo(KxGePoint2d point) const
{
    double least = kInfinity;
    for (const VyrGeSegment& segment : mSegments)
        least = std::min(least, segment.distanceTo(point));
    return least;
}

int VyrGeRing::windingAround(KxGePoint2d point) const
{
    double angle = 0;
    for (const VyrGeSegment& segment : mSegments)
        angle += angleSeenFrom(point, segment);
    // Around a closed ring the angles add up to whole turns but for rounding. A sum that is not
    // finite has no meaningful rounded value and counts as 0.
    return std::isfinite(angle) ? static_cast<int>(std::lround(angle / (2 * kPi))) : 0;
}

void VyrGeRing::reverse()
{
    std::ranges::reverse(mSegments);
    // Turning the order alone would break the chain; each segment must swap its ends too, and keep
    // its attribute.
    for (VyrGeSegment& segment : mSegments)
        segment = {segment.reversed(), std::move(segment.attribute)};
}

void VyrGeRing::transformBy(const KxGeMatrix2d& matrix)
{
    // Faceting comes before the matrix is applied, while the arcs are still circular. Lines pass
    // through it as single lines.
    if (!keepsCircles(matrix)) {
        KxArray<VyrGeSegment> lines;
        for (const VyrGeSegment& segment : mSegments)
            appendLines(facetPoints(segment), segment.attribute, lines);
        mSegments = std::move(lines);
    }
    for (VyrGeSegment& segment : mSegments) {
        segment.start = matrix * segment.start;
        segment.end = matrix * segment.end;
        // A mirrored arc lies on the other side of its chord. Turning and uniform scaling leave
        // the bulge as it is.
        if (segment.isArc() && matrix.determinant() < 0)
            segment.bulge = -segment.bulge;
    }
}

VyrGeRing VyrGeRing::facetArcs(const std::vector<double>& deviations) const
{
    const std::size_t count = mSegments.size();
    // Lines count as unmoved whatever their entry says; a missing entry for an arc throws
    // `std::out_of_range`.
    const auto deviationOf = [&](std::size_t i) { return mSegments[i].isArc() ? std::abs(deviations.at(i)) : 0; };

    VyrGeRing faceted;
    for (std::size_t i = 0; i < count; ++i) {
        const VyrGeSegment& arc = mSegments[i];
        const double deviation = deviationOf(i);
        if (deviation == 0) {
            faceted.appendSegment(arc);
            continue;
        }
        const std::size_t before = (i + count - 1) % count, after = (i + 1) % count;
        KxGePoint2dArray points;
        // A neighbour that stays still ends at the old corner, so a short line leads from there to
        // the moved one. When both move, each works out the same moved corner and no joining line
        // is needed.
        if (deviationOf(before) == 0)
            points.push_back(arc.start);
        points.push_back(movedCorner(mSegments[before], deviationOf(before), arc, deviation));
        // An arc of 4 facets gets 3 inner points between its 2 moved corners, hence 4 lines, or 6
        // when both neighbours stay.
        for (int k = 1, facets = facetCount(arc); k < facets; ++k) {
            const double parameter = static_cast<double>(k) / facets;
            points.push_back(arc.pointAt(parameter) - arc.tangentAt(parameter).perpVector() * deviation);
        }
        points.push_back(movedCorner(arc, deviation, mSegments[after], deviationOf(after)));
        if (deviationOf(after) == 0)
            points.push_back(arc.end);
        appendLines(points, arc.attribute, faceted.mSegments);
    }
    return faceted;
}

bool VyrGeRing::isEqualTo(const VyrGeRing& other, const KxGeTol& tolerance) const
{
    return std::ranges::equal(mSegments, other.mSegments, [&](const VyrGeSegment& a, const VyrGeSegment& b) {
        // The middle tells apart arcs that share both ends but bulge differently.
        return areEqual(a.start, b.start, tolerance) && areEqual(a.end, b.end, tolerance) &&
               areEqual(getCurve2dMidPoint(a), getCurve2dMidPoint(b), tolerance);
    });
}
