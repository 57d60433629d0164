/*
 * Measures, compares and rearranges the rings of a profile. Area, length, extents and distance are
 * put together ring by ring, while `centroid` adds up signed moments over the segments. If the
 * centre of gravity is not properly inside, `centroid` falls back on `innerPointOf`, which in turn
 * relies on `pointContainment` and `closestDistance` to choose its point.
 */
#include "family/profiles/profile.hpp"

#include "family/profiles/crossings.hpp"

namespace {

/// The first moment of the area between a segment and a pole, about that pole.
KxGeVector2d momentAbout(KxGePoint2d pole, const VyrGeSegment& segment)
{
    const KxGeVector2d from = segment.start - pole, to = segment.end - pole;
    // The signed area of the triangle, half the cross product, times its centre, a third of the
    // sum of its corners.
    const KxGeVector2d triangle = (from + to) * (from.cross(to) / 6);
    if (!segment.isCurved())
        return triangle;
    const KxGeVector2d chord = to - from;
    // Adds the part between chord and arc: its area placed at the circle's centre, and its own
    // moment about that centre, chord³ / 12 away from the chord's left. For a half circle of
    // radius 1 from (1, 0) to (-1, 0) the last term gives (0, 2 / 3).
    return triangle + (segment.centre() - pole) * segment.bulgeArea() -
           chord.perpVector() * (chord.lengthSquared() / 12);
}

/// Of the points halfway between edges on a line across the longest edge, the one inside that has most room.
KxGePoint2d innerPointOf(const VyrGeProfile& profile)
{
    const double tolerance = KxGeContext::gTol.point;
    const VyrGeSegment* longest = nullptr;
    // A later edge must be longer by more than the tolerance, so rounding does not decide between
    // equal ones and the first is kept.
    for (const VyrGeRing& ring : profile.rings())
        for (const VyrGeSegment& segment : ring.segments())
            if (!longest || segment.length() > longest->length() + tolerance)
                longest = &segment;
    if (!longest)
        return {};

    const KxGePoint2d middle = getCurve2dMidPoint(*longest);
    // The diagonal of the extents to either side takes the line right through the profile.
    const KxGeVector2d across = longest->tangentAt(0.5).perpVector() * profile.getExtents().size().length();
    const KxGeCurve2d line{middle - across, middle + across};
    std::vector<double> cuts;
    for (const VyrGeRing& ring : profile.rings())
        for (const VyrGeSegment& segment : ring.segments())
            for (const KxGePoint2d point : crossingsOf(segment, line, tolerance))
                cuts.push_back(line.closestParameter(point));
    std::ranges::sort(cuts);

    // This stays the answer if no gap between cuts has an inner point.
    KxGePoint2d best = middle;
    double clearance = 0;
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        const KxGePoint2d point = line.pointAt((cuts[i - 1] + cuts[i]) / 2);
        // A gap may lie in a hole or outside. With cuts at 0, 1, 3 and 4 and a hole from 1 to 3,
        // the middles 0.5 and 3.5 count and 2 does not.
        if (profile.pointContainment(point) == VyrGeProfile::Containment::inside &&
            profile.closestDistance(point) > clearance + tolerance) {
            best = point;
            clearance = profile.closestDistance(point);
        }
    }
    return best;
}

} // namespace

VyrGeRing VyrGeProfile::removeRingAt(std::size_t index)
{
    VyrGeRing ring = std::move(mRings[index]);
    mRings.removeAt(index);
    return ring;
}

void VyrGeProfile::placeRingAt(std::size_t index, std::size_t position)
{
    VyrGeRing ring = removeRingAt(index);
    // The position counts the rings that are left after the removal: moving A in A, B, C to 1
    // gives B, A, C. One that is too large puts the ring last.
    mRings.insert(mRings.begin() + static_cast<std::ptrdiff_t>(std::min(position, mRings.size())), std::move(ring));
}

double VyrGeProfile::area() const
{
    double sum = 0;
    for (const VyrGeRing& ring : mRings)
        sum += ring.area();
    return sum;
}

double VyrGeProfile::length() const
{
    double sum = 0;
    for (const VyrGeRing& ring : mRings)
        sum += ring.length();
    return sum;
}

Box2 VyrGeProfile::getExtents() const
{
    Box2 box;
    for (const VyrGeRing& ring : mRings)
        box.add(ring.getExtents());
    return box;
}

KxGePoint2d VyrGeProfile::centroid() const
{
    // A pole at the profile itself keeps the products small when the profile lies far from the
    // origin.
    const KxGePoint2d pole = getExtents().min;
    KxGeVector2d moment;
    for (const VyrGeRing& ring : mRings)
        for (const VyrGeSegment& segment : ring.segments())
            moment = moment + momentAbout(pole, segment);
    const KxGePoint2d centre = pole + moment / area();
    // Without an area the quotient is not finite, and in a U-shaped profile the centre can lie in
    // the opening. Both cases, and a centre on an edge, take the inner point.
    return centre.isFinite() && pointContainment(centre) == Containment::inside ? centre : innerPointOf(*this);
}

VyrGeProfile::Containment VyrGeProfile::pointContainment(KxGePoint2d point, const KxGeTol& tolerance) const
{
    // Tested first, since the winding says nothing reliable this close to an edge. Open rings
    // count here, but not for the winding, as they enclose nothing.
    if (closestDistance(point) <= tolerance.point)
        return Containment::onEdge;
    int winding = 0;
    for (const VyrGeRing& ring : mRings)
        if (ring.isClosed())
            winding += ring.windingAround(point);
    return winding != 0 ? Containment::inside : Containment::outside;
}

double VyrGeProfile::closestDistance(KxGePoint2d point) const
{
    // A profile without rings is infinitely far from every point, and so contains none.
    double least = kInfinity;
    for (const VyrGeRing& ring : mRings)
        least = std::min(least, ring.distanceTo(point));
    return least;
}

void VyrGeProfile::transformBy(const KxGeMatrix2d& matrix)
{
    for (VyrGeRing& ring : mRings)
        ring.transformBy(matrix);
}

void VyrGeProfile::transformBy(const KxGeMatrix3d& matrix)
{
    // Only the x and y parts are used, so shifts in z are lost and a tilted plane is seen in
    // projection.
    transformBy(KxGeMatrix2d{matrix.origin.xy(), matrix.xAxis.xy(), matrix.yAxis.xy()});
}

bool VyrGeProfile::operator==(const VyrGeProfile& other) const
{
    // The rings must also come in the same order.
    return std::ranges::equal(mRings, other.mRings,
                              [](const VyrGeRing& a, const VyrGeRing& b) { return a.isEqualTo(b); });
}
