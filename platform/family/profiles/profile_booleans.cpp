/*
 * Combines two profiles, or cuts one by a line, by overlaying faceted operands and turning the
 * contours of the regions that a rule picks back into rings. The booleans and the tidying share
 * one helper and differ in the rule or the second operand; the booleans turn an empty result into
 * no value last. Cutting by a line intersects with a rectangle that stands for the half-plane,
 * then cuts the open rings, which the overlay leaves out, segment by segment.
 */
#include "family/profiles/profile.hpp"

#include "family/profiles/crossings.hpp"
#include "family/profiles/faceted_operands.hpp"
#include "modeller/planar/overlay.hpp"

namespace {

using Tessor::Overlay;

std::optional<VyrGeProfile> unlessEmpty(VyrGeProfile profile)
{
    return profile.isEmpty() ? std::nullopt : std::optional(std::move(profile));
}

VyrGeProfile overlaid(const VyrGeProfile& first, const VyrGeProfile& second, Overlay::Rule rule, double tolerance)
{
    const VyrGeFacetedOperands operands(first, second, tolerance);
    std::vector<Tessor::Region> regions = Overlay(operands.first(), operands.second(), tolerance).regions(rule);
    VyrGeProfile result;
    for (Tessor::Region& region : regions)
        for (Tessor::Contour& contour : region)
            result.appendRing(operands.ringOf(std::move(contour)));
    if (regions.size() > 1)
        result.orderRings();
    return result;
}

bool liesToTheRight(KxGePoint2d point, const KxGeCurve2d& line)
{
    // The cross product with a unit direction is the signed distance from the line, positive on
    // the left: for a line along +x from the origin, (5, -3) gives -3 and counts as right, (5, 2)
    // gives 2 and does not. Points on the line count as right.
    return (line.end - line.start).normalized().cross(point - line.start) <= KxGeContext::gTol.point;
}

/// Appends the stretches of an open ring that lie to the right of a line which is long enough to cut all of it.
void appendStretches(const VyrGeRing& path, const KxGeCurve2d& line, VyrGeProfile& profile)
{
    // Declared outside the loop over the segments, so that a stretch which passes a corner of the
    // path stays one ring.
    bool continues = false;
    for (const VyrGeSegment& segment : path.segments()) {
        // A crossing at an end of the segment repeats 0 or 1; the empty piece this makes is
        // skipped below without ending the stretch.
        std::vector<double> cuts{0, 1};
        for (const KxGePoint2d point : crossingsOf(segment, line, KxGeContext::gTol.point))
            cuts.push_back(segment.closestParameter(point));
        std::ranges::sort(cuts);
        for (std::size_t i = 1; i < cuts.size(); ++i) {
            const KxGeCurve2d piece = segment.between(cuts[i - 1], cuts[i]);
            if (areEqual(piece.start, piece.end))
                continue;
            const bool isKept = liesToTheRight(getCurve2dMidPoint(piece), line);
            if (isKept && !continues)
                profile.appendRing({});
            if (isKept)
                profile.rings().back().appendSegment({piece, segment.attribute});
            continues = isKept;
        }
    }
}

} // namespace

std::optional<VyrGeProfile> VyrGeProfile::unite(const VyrGeProfile& other, const KxGeTol& tolerance) const
{
    return unlessEmpty(overlaid(*this, other, Overlay::inEither, tolerance.point));
}

std::optional<VyrGeProfile> VyrGeProfile::subtract(const VyrGeProfile& other, const KxGeTol& tolerance) const
{
    return unlessEmpty(overlaid(*this, other, Overlay::inFirstOnly, tolerance.point));
}

std::optional<VyrGeProfile> VyrGeProfile::intersect(const VyrGeProfile& other, const KxGeTol& tolerance) const
{
    // Numbers that are not finite must not take this shortcut, or the promised failure would not
    // be thrown.
    if (!getExtents().overlaps(other.getExtents(), -tolerance.point) && std::isfinite(area() + other.area()))
        return std::nullopt;
    return unlessEmpty(overlaid(*this, other, Overlay::inBoth, tolerance.point));
}

std::optional<VyrGeProfile> VyrGeProfile::splitByLine(KxGePoint2d from, KxGePoint2d to) const
{
    const Box2 box = getExtents();
    if (box.isEmpty() || from == to)
        return std::nullopt;
    const std::array corners{box.min, box.max, KxGePoint2d{box.min.x, box.max.y}, KxGePoint2d{box.max.x, box.min.y}};
    if (std::ranges::all_of(corners, [&](KxGePoint2d corner) { return liesToTheRight(corner, {from, to}); }))
        return *this;

    const KxGeVector2d direction = (to - from).normalized();
    const KxGePoint2d foot = from + direction * (midPoint(box.min, box.max) - from).dot(direction);
    // A line that meets the box has all of it within one diagonal, so for a box of 3 by 4 a
    // rectangle 10 long and 10 deep covers the part to the right.
    const KxGeVector2d along = direction * box.size().length(), right = -along.perpVector() * 2;
    const VyrGeRing halfPlane(KxGePoint2dArray{foot + along, foot - along, foot - along + right, foot + along + right});

    VyrGeProfile part = overlaid(*this, VyrGeProfile(halfPlane), Overlay::inBoth, KxGeContext::gTol.point);
    for (const VyrGeRing& ring : mRings)
        if (!ring.isClosed())
            appendStretches(ring, {foot - along, foot + along}, part);
    return unlessEmpty(std::move(part));
}

void VyrGeProfile::normalize()
{
    // A hole that runs the same way as its outer ring would count as covered, so the rings are
    // turned before the overlay.
    normalizeRings();
    *this = overlaid(*this, {}, Overlay::inEither, KxGeContext::gTol.point);
}
