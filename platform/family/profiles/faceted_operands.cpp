/*
 * Turns two profiles into tagged polygons and fuses contours of such polygons back into rings with
 * arcs. The constructor gathers the edges of both profiles before it facets any arc, because the
 * breakpoints depend on all of them. `first` and `second` then hand out the polygons, and `ringOf`
 * uses the tags to look up the attribute and circle of each run of corners. Edges and tags point
 * into the segments of the profiles passed in, so these must stay alive and unmoved as long as the
 * object is used.
 */
#include "family/profiles/faceted_operands.hpp"

#include "family/profiles/crossings.hpp"

#include <span>

namespace {

/// The facets are never measured, so they can be coarse.
constexpr double kWidestFacet = 0.2;

/// Beyond this sweep the ends of an arc are too close to say where its circle is.
constexpr double kLongestArc = 1.9 * kPi;

double sagittaOf(const VyrGeSegment& arc)
{
    const double facet = std::min(kWidestFacet, std::abs(arc.sweep()));
    // A close upper bound for how far a facet lies inside its arc: with radius 10 and facets of
    // 0.2 rad it is 10 * 0.04 / 8 = 0.05.
    return arc.radius() * facet * facet / 8;
}

/// The arc through corners that lie on the model's circle.
void appendArc(std::span<const Tessor::Corner> corners, const VyrGeSegment& model, VyrGeRing& ring)
{
    const KxGePoint2d centre = model.centre();
    double sweep = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const KxGeVector2d from = corners[i - 1].point - centre, to = corners[i].point - centre;
        // Signed angles are added up, so a run that goes against its model gets the opposite
        // bulge. Crossing with the short step between the corners gives the same value as crossing
        // with `to`, but with less rounding on a large circle.
        sweep += std::atan2(from.cross(corners[i].point - corners[i - 1].point), from.dot(to));
    }
    if (std::abs(sweep) <= kLongestArc) {
        // The bulge is the tangent of a quarter of the sweep, so a half circle has 1.
        ring.appendSegment({{corners.front().point, corners.back().point, std::tan(sweep / 4)}, model.attribute});
        return;
    }
    // A full circle comes here and becomes two arcs. Both halves hold the middle corner: of nine,
    // the first takes 0 to 4 and the second 4 to 8. Splitting comes to an end because two corners
    // alone never span more than half a turn.
    appendArc(corners.first(corners.size() / 2 + 1), model, ring);
    appendArc(corners.subspan(corners.size() / 2), model, ring);
}

} // namespace

VyrGeFacetedOperands::VyrGeFacetedOperands(const VyrGeProfile& first, const VyrGeProfile& second, double tolerance)
    : mTolerance(tolerance)
{
    addRings(first);
    // Rings before this index belong to the first profile, those from it on to the second.
    mFirstRings = mRingEnds.size();
    addRings(second);
    if (std::ranges::any_of(mTagged, &VyrGeSegment::isCurved))
        facetArcs();
}

void VyrGeFacetedOperands::addRings(const VyrGeProfile& profile)
{
    for (const VyrGeRing& ring : profile.rings()) {
        // Open rings are checked as well, although they are left out afterwards. Squaring the
        // bulge also refuses one that is finite but too large to calculate with, such as 1e200.
        for (const VyrGeSegment& segment : ring.segments())
            if (!segment.start.isFinite() || !segment.end.isFinite() || !std::isfinite(segment.bulge * segment.bulge))
                throw Tessor::Failure("a profile is not finite");
        if (!ring.isClosed())
            continue;
        for (const VyrGeSegment& segment : ring.segments())
            mEdges.push_back({&segment, tagOf(segment)});
        mRingEnds.push_back(mEdges.size());
    }
}

int VyrGeFacetedOperands::tagOf(const VyrGeSegment& segment)
{
    // All straight segments with the same attribute share a tag, wherever they lie, as theirs is
    // needed only to find the attribute again. Arcs must also lie on the same circle, since the
    // tag decides which facets are fused.
    const auto found = std::ranges::find_if(mTagged, [&](const VyrGeSegment* other) {
        return other->attribute == segment.attribute &&
               (segment.isCurved() ? segment.sharesCircleWith(*other) : !other->isCurved());
    });
    const auto tag = static_cast<int>(found - mTagged.begin());
    if (found == mTagged.end())
        mTagged.push_back(&segment);
    return tag;
}

void VyrGeFacetedOperands::facetArcs()
{
    std::vector<Edge*> arcs;
    for (Edge& edge : mEdges)
        if (edge.segment->isCurved())
            arcs.push_back(&edge);

    KxGePoint2dArray meetings = corners();
    // Comparing addresses within `mEdges` takes each pair of arcs once and leaves out an arc with
    // itself.
    for (const Edge* arc : arcs)
        for (const Edge& other : mEdges)
            if (!other.segment->isCurved() || &other > arc)
                meetings.appendAll(crossingsOf(*arc->segment, *other.segment, mTolerance));
    // The meeting points go in first, so that the even breaks only fill the gaps between them and
    // every meeting stays a corner.
    for (Edge* arc : arcs) {
        breakNear(*arc, meetings, 0);
        breakEvenly(*arc);
    }

    // A corner between an arc and one of its facets would be on the wrong side of the facet.
    const KxGePoint2dArray all = corners();
    for (Edge* arc : arcs)
        breakNear(*arc, all, sagittaOf(*arc->segment));
}

KxGePoint2dArray VyrGeFacetedOperands::corners() const
{
    KxGePoint2dArray points;
    for (const Edge& edge : mEdges) {
        // In a closed ring the end of an edge is the start of the next, so starts and breaks are
        // all the corners.
        points.push_back(edge.segment->start);
        for (const auto& [parameter, point] : edge.breaks)
            points.push_back(point);
    }
    return points;
}

/// Breaks the arc beside each point that lies on it, or inside its circle by no more than the depth.
void VyrGeFacetedOperands::breakNear(Edge& arc, const KxGePoint2dArray& points, double depth) const
{
    const VyrGeSegment& curve = *arc.segment;
    const KxGePoint2d centre = curve.centre();
    // The tolerance as a share of the arc's length, to compare parameters with.
    const double radius = curve.radius(), step = mTolerance / curve.length();
    for (const KxGePoint2d point : points) {
        const double inside = radius - point.distanceTo(centre);
        // With radius 10, depth 0.05 and tolerance 0.001, points between 9.949 and 10.001 from the
        // centre pass.
        if (inside < -mTolerance || inside > depth + mTolerance)
            continue;
        const double parameter = curve.closestParameter(point);
        const auto next = arc.breaks.lower_bound(parameter - step);
        // A break closer than the tolerance to an end of the arc or to another break would make a
        // tiny facet. With a step of 0.0005 and a break at 0.5, a point at 0.5003 finds that break
        // and is skipped, while one at 0.4 is added. Points on the circle but beyond the arc's
        // ends are refused here too.
        if (parameter > step && parameter < (next == arc.breaks.end() ? 1 : next->first) - step)
            arc.breaks.emplace(parameter, curve.pointAt(parameter));
    }
}

/// Every piece gets at least two facets, so that it cannot be mistaken for a line between the same points.
void VyrGeFacetedOperands::breakEvenly(Edge& arc)
{
    // Copied beforehand, because the loop below adds to the same map.
    std::vector<double> ends;
    for (const auto& [parameter, point] : arc.breaks)
        ends.push_back(parameter);
    ends.push_back(1);

    double from = 0;
    for (const double to : ends) {
        // For a sweep of 1.5, the piece from 0 to 0.5 turns by 0.75 and gets ceil(3.75) = 4
        // facets, that is three new breaks.
        const double count = std::max(2.0, std::ceil(std::abs(arc.segment->sweep()) * (to - from) / kWidestFacet));
        for (int i = 1; i < count; ++i) {
            const double parameter = from + (to - from) * i / count;
            arc.breaks.emplace(parameter, arc.segment->pointAt(parameter));
        }
        from = to;
    }
}

std::vector<Tessor::Contour> VyrGeFacetedOperands::contoursOf(std::size_t fromRing, std::size_t toRing) const
{
    std::vector<Tessor::Contour> contours;
    for (std::size_t ring = fromRing; ring < toRing; ++ring) {
        Tessor::Contour& contour = contours.emplace_back();
        // The ends are running totals: with 4 and 7, ring 1 has the edges 4 to 6. Each corner
        // carries the tag of the edge that leaves it.
        for (std::size_t i = ring == 0 ? 0 : mRingEnds[ring - 1]; i < mRingEnds[ring]; ++i) {
            contour.push_back({mEdges[i].segment->start, mEdges[i].tag});
            for (const auto& [parameter, point] : mEdges[i].breaks)
                contour.push_back({point, mEdges[i].tag});
        }
    }
    return contours;
}

VyrGeRing VyrGeFacetedOperands::ringOf(Tessor::Contour contour) const
{
    const auto modelOf = [&](const Tessor::Corner& corner) -> const VyrGeSegment& {
        return *mTagged[static_cast<std::size_t>(corner.tag)];
    };
    const auto endOfRun = [&](Tessor::Contour::iterator from, Tessor::Contour::iterator end) {
        return std::find_if(from, end, [&](const Tessor::Corner& corner) { return corner.tag != from->tag; });
    };
    // A contour may begin in the middle of an arc, which would then come back in two pieces.
    // Rotating makes it begin where the tag changes; a circle of one tag stays as it is. The
    // contour must not be empty.
    if (modelOf(contour.front()).isCurved() && contour.back().tag == contour.front().tag)
        std::ranges::rotate(contour, endOfRun(contour.begin(), contour.end()));
    // Repeating the first corner gives the last edge its end; the loop below stops at it.
    contour.push_back(contour.front());

    VyrGeRing ring;
    ring.segments().reserve(contour.size());
    for (auto from = contour.begin(), last = contour.end() - 1; from != last;) {
        const VyrGeSegment& model = modelOf(*from);
        // Facets of one arc are taken together, but straight edges one by one, as a shared tag
        // does not mean that they lie in one line.
        const auto to = model.isCurved() ? endOfRun(from, last) : from + 1;
        if (model.isCurved())
            appendArc({from, to + 1}, model, ring);
        else
            ring.appendSegment({{from->point, to->point}, model.attribute});
        from = to;
    }
    return ring;
}
