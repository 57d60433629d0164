#include "family/profiles/profile.hpp"

#include "modeller/planar/overlay.hpp"
#include "modeller/planar/sheet.hpp"

namespace {

using Polyline = std::vector<KxGePoint3d>;

void requireSimple(const VyrGeRing& ring)
{
    const KxArray<VyrGeSegment>& segments = ring.segments();
    for (std::size_t i = 0; i < segments.size(); ++i)
        if (!areEqual(segments[i].end, segments[(i + 1) % segments.size()].start))
            throw Tessor::Failure("a ring is not closed");
    // What a ring winds around twice, or the other way, makes its signed area differ from the area it covers.
    const double covered = VyrGeProfile(ring).unite({}).value_or(VyrGeProfile()).area();
    if (std::abs(covered - std::abs(ring.area())) > KxGeContext::gTol.point * ring.length())
        throw Tessor::Failure("a ring crosses itself");
}

Tessor::Contour facetedContourOf(const VyrGeRing& ring)
{
    Tessor::Contour contour;
    for (const VyrGeSegment& segment : ring.segments()) {
        for (const KxGePoint2d point : facetPoints(segment))
            contour.push_back({point});
        contour.pop_back();
    }
    return contour;
}

/// The facets of each run of arcs on one circle. A run may pass the ring's start.
void appendCurves(const VyrGeRing& ring, std::vector<Polyline>& curves)
{
    const KxArray<VyrGeSegment>& segments = ring.segments();
    const std::size_t count = segments.size();
    const auto continuesARun = [&](std::size_t i) {
        return segments[i % count].sharesCircleWith(segments[(i + count - 1) % count]);
    };
    std::size_t first = 0;
    while (first < count && continuesARun(first))
        ++first;

    for (std::size_t i = first; i < first + count; ++i) {
        const VyrGeSegment& segment = segments[i % count];
        if (!segment.isCurved())
            continue;
        if (i == first || !continuesARun(i))
            curves.emplace_back();
        else
            curves.back().pop_back();
        for (const KxGePoint2d point : facetPoints(segment))
            curves.back().push_back(atHeight(point, 0));
    }
}

} // namespace

Tessor::Body VyrGeProfile::extrude(const KxGeVector3d& along) const
{
    std::ranges::for_each(mRings, requireSimple);
    VyrGeProfile nested = *this;
    nested.normalizeRings();

    std::vector<Tessor::Contour> contours;
    std::vector<Polyline> curves;
    for (const VyrGeRing& ring : nested.mRings) {
        contours.push_back(facetedContourOf(ring));
        appendCurves(ring, curves);
    }

    // Where an arc only touches another edge its facets may cross it; the slivers that they turn inside out must go.
    const Tessor::Overlay overlay(contours, {}, Tessor::gEpsAbs);
    const Tessor::Sheet ground{Tessor::Plane()};
    Tessor::Body body;
    for (const Tessor::Region& region : overlay.regions(Tessor::Overlay::isPositive))
        body = body + Tessor::Body::prism(ground.lift(region), along, curves);
    return body;
}
