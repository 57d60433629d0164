/*
 * Finds the curved walls behind the unnamed arcs of a space's outline and cuts an arc where one
 * wall gives way to the next. `nameCurvedWalls` rebuilds each ring; `dividedByWalls` samples an
 * arc, asks `wallAlong` for the wall at each sample and `handOver` for the place to cut.
 */
#include "app/drawing/reader/curved_boundaries.hpp"

#include "family/base/id_attribute.hpp"
#include "family/elements/wall.hpp"

namespace app {
namespace {

/// The curved wall on whose face the arc lies at a parameter; null for none.
KxDbObjectId wallAlong(const KxGeCurve2d& arc, double parameter, const SpaceSite& site)
{
    const auto bearsArc = [&](KxDbObjectId id) {
        const auto wall = openForRead<VyrDbWall>(id);
        const KxGeCurve2d& line = wall->centreLine();
        return line.isArc() && std::ranges::all_of(std::array{0.0, 0.5, 1.0}, [&](double share) {
                   const double radius = arc.pointAt(share).distanceTo((wall->ecs() * atHeight(line.centre(), 0)).xy());
                   // Holds on either face: a centre line of radius 5 and a thickness of 0.3 admit
                   // arcs of radius 4.85 and 5.15 about the same centre. Testing three points
                   // rules out an arc that merely crosses the face.
                   return std::abs(std::abs(radius - line.radius()) - wall->thickness() / 2) <= site.slack;
               });
    };

    // Of walls above one another, the one that the space has most of.
    KxDbObjectId best;
    double most = 0;
    for (const double side : {-1, 1}) {
        const Point2 probe = arc.pointAt(parameter) + arc.tangentAt(parameter).perpVector() * (2 * side * site.slack);
        for (const KxDbObjectId id : VyrDbWall::wallsAt(site.block, probe, site.bottom, site.top)) {
            const auto wall = openForRead<VyrDbWall>(id);
            const double base = wall->location().z;
            // For a space from 0 to 2.5, a wall from 0 to 1 shares 1 and a wall from 1 to 4 shares
            // 1.5, so the upper one wins. Walls that merely touch the space share 0 and are not
            // taken.
            const double shared = std::min(base + wall->height(), site.top) - std::max(base, site.bottom);
            if (shared > most && bearsArc(id))
                std::tie(best, most) = std::pair{id, shared};
        }
    }
    return best;
}

/// Where the arc passes from one wall to the next: at that end of the first which is nearest to the parameter.
double handOver(const KxGeCurve2d& arc, KxDbObjectId wallId, double parameter)
{
    const auto wall = openForRead<VyrDbWall>(wallId);
    const Point2 near = arc.pointAt(parameter), start = wall->startPoint().xy(), end = wall->endPoint().xy();
    return arc.closestParameter(start.distanceTo(near) < end.distanceTo(near) ? start : end);
}

KxArray<VyrGeSegment> dividedByWalls(const VyrGeSegment& arc, const SpaceSite& site)
{
    KxArray<VyrGeSegment> pieces;
    KxDbObjectId current;
    double from = 0;
    const auto endPiece = [&](double to) {
        pieces.emplace_back(from == 0 && to == 1 ? arc.curve() : arc.between(from, to),
                            current ? std::make_shared<VyrAttributeVyrId>(current) : nullptr);
        from = to;
    };

    const int samples = facetCount(arc);
    for (int sample = 0; sample < samples; ++sample) {
        // With four samples these are 0.125, 0.375, 0.625 and 0.875; the ends of the arc are not
        // probed.
        const double parameter = (sample + 0.5) / samples;
        const KxDbObjectId wall = wallAlong(arc, parameter, site);
        if (current && wall && wall != current) {
            const double to = handOver(arc, current, parameter);
            // No cut is made within the slack of the last cut or of the arc's end, nor one that
            // would run backwards.
            if (std::min(to - from, 1 - to) * arc.length() > site.slack)
                endPiece(to);
        }
        // A sample without a wall keeps the last one found, so a gap goes to the wall before it,
        // and a gap at the start goes to the first wall found.
        current = wall ? wall : current;
    }
    endPiece(1);
    return pieces;
}

} // namespace

void nameCurvedWalls(VyrGeProfile& outline, const SpaceSite& site)
{
    for (VyrGeRing& ring : outline.rings()) {
        KxArray<VyrGeSegment> edges;
        for (const VyrGeSegment& edge : ring.segments())
            edges.appendAll(edge.isArc() && !edge.attribute ? dividedByWalls(edge, site) : KxArray<VyrGeSegment>{edge});
        ring = VyrGeRing(std::move(edges));
    }
}

} // namespace app
