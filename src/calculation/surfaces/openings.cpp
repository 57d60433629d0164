#include "calculation/surfaces/openings.hpp"

KxGePoint3d pointBeforeOpening(CsDbCacheDataEntity& opening, const VyrDbObjectId& wallId)
{
    const double depth = opening.bodyWorking().transformed(opening.placement().inverse()).interval().size().y;
    const auto [middle, outwards] =
        VyrDbRbkGeometryManager::instance().getGeoMiddlePointAndOuterDirection(opening.mId, wallId);
    return middle - outwards * (2 * depth);
}

bool liesWithinOutline(CsDbCacheDataRoom& room, const KxGePoint3d& point)
{
    return room.profileOriginal().pointContainment((room.ecsMatInv() * point).xy()) ==
           VyrGeProfile::Containment::inside;
}
