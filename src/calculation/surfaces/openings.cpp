/*
 * Lays a short way from an opening's inner side and checks piece by piece whether it runs inside a
 * room's outline.
 */
#include "calculation/surfaces/openings.hpp"

#include "family/profiles/crossings.hpp"

#include <algorithm>

OpeningApproach approachOf(CsDbCacheDataEntity& opening, const VyrDbObjectId& wallId)
{
    // Undoing the placement first makes y the opening's own axis, however its wall is turned.
    const double depth = opening.bodyWorking().transformed(opening.placement().inverse()).interval().size().y;
    const auto [middle, outwards] =
        VyrDbRbkGeometryManager::instance().getGeoMiddlePointAndOuterDirection(opening.mId, wallId);
    // With a depth of 0.3, the face lies 0.15 and the front 0.6 inwards from the middle.
    return {middle, middle - outwards * (depth / 2), middle - outwards * (2 * depth)};
}

bool leadsInto(CsDbCacheDataRoom& room, const OpeningApproach& approach)
{
    const VyrGeProfile& outline = room.profileOriginal();
    const VyrGeSegment way(
        KxGeCurve2d{(room.ecsMatInv() * approach.face).xy(), (room.ecsMatInv() * approach.front).xy()});
    // Between two points where the way meets the outline it lies wholly inside or wholly outside.
    CsArray<double> stops{0, 1};
    for (const VyrGeRing& ring : outline.rings())
        for (const VyrGeSegment& edge : ring.segments())
            for (const KxGePoint2d& meeting : crossingsOf(way, edge, KxGeContext::gTol.point))
                stops.push_back(way.closestParameter(meeting));
    // Neighbouring stops must bound one piece: meetings at 0.7 and 0.4 sort to 0, 0.4, 0.7, 1,
    // tested at 0.2, 0.55 and 0.85.
    std::ranges::sort(stops);
    for (std::size_t stop = 1; stop < stops.size(); ++stop)
        if (outline.pointContainment(way.pointAt((stops[stop - 1] + stops[stop]) / 2)) ==
            VyrGeProfile::Containment::inside)
            return true;
    return false;
}
