/*
 * Derives a room's matrices, outline and closed shells on demand and keeps them for detection to
 * cut and measuring to read. The order of first requests matters: the working shell is raised on
 * mProfileWorking, which must be filled in by then, and bodyAroundPieces copies the original shell
 * as it is at that moment, so cuts have to come earlier. The element caches made here get the
 * inverse room matrix, and so their geometry lies in the room's coordinates.
 */
#include "calculation/caches/room_cache.hpp"

#include "calculation/body_operations.hpp"
#include "calculation/caches/lazy.hpp"
#include "calculation/calculation_manager.hpp"
#include "family/base/id_attribute.hpp"
#include "family/spaces/space.hpp"
#include "framework/drawing_utils.hpp"
#include "geometry/face_manager.hpp"

const KxGeMatrix3d& CsDbCacheDataRoom::ecsMat()
{
    return lazy(mEcsMat, [&] { return CsDbUtils::getEcsMat(mId, true); });
}

const KxGeMatrix3d& CsDbCacheDataRoom::ecsMatInv()
{
    return lazy(mEcsMatInv, [&] { return ecsMat().inverse(); });
}

const VyrGeProfile& CsDbCacheDataRoom::profileOriginal()
{
    return lazy(mProfileOriginal, [&] {
        const auto space = openForRead<VyrDbSpace>(mId);
        // A space that cannot be opened gives an empty outline, which is then kept like any other.
        VyrGeProfile outline = space ? space->profile() : VyrGeProfile();
        CsDbUtils::placeLargestRingFirst(outline);
        return outline;
    });
}

Tessor::Body& CsDbCacheDataRoom::bodyClosedShellOriginal()
{
    return lazy(mBodyClosedShellOriginal, [&] { return towerOn(profileOriginal()); });
}

Tessor::Body& CsDbCacheDataRoom::bodyClosedShellWorking()
{
    return lazy(mBodyClosedShellWorking, [&] { return towerOn(mProfileWorking); });
}

Tessor::Body& CsDbCacheDataRoom::bodyAroundPieces()
{
    return lazy(mBodyAroundPieces, [&] {
        // A copy, so that the union below does not enlarge the original shell.
        Tessor::Body air = bodyClosedShellOriginal();
        if (!mAir.beyondOpenEdges.isEmpty())
            CsDbGeoFace3dManager::instance().safeBodyBoolOperation(air, mAir.beyondOpenEdges,
                                                                   Tessor::BoolOperType::unite);
        return air;
    });
}

Tessor::Body& CsDbCacheDataRoom::bodyAround(const Tessor::Body& piece)
{
    // With no beams beside the outline, or no working outline, there is nothing to tell apart, and
    // every piece is seen from all of the air.
    if (mAir.besideOutline.empty() || mProfileWorking.rings().empty())
        return bodyAroundPieces();
    return bodies::overlap(piece, mAir.towerOverOutline) ? bodyAroundPieces() : bodyClosedShellOriginal();
}

VyrDbObjectId CsDbCacheDataRoom::elementAlong(const VyrGeSegment& edge) const
{
    // The id on the edge is combined with the room's before use; a null id is returned as it is,
    // so callers can test for it.
    const VyrDbObjectId id = VyrAttributeVyrId::idOf(edge);
    return id.isNull() ? id : CsDbUtils::copyVyrId(id, mId);
}

CsDbCacheDataEntity& CsDbCacheDataRoom::cacheIn(EntityCacheMap& caches, const VyrDbObjectId& id)
{
    // The id is passed twice, as key and as constructor argument. An existing cache is returned
    // untouched, with its cuts, and references stay valid as the map grows.
    return caches.try_emplace(id, id, ecsMatInv()).first->second;
}

Tessor::Body towerOn(const VyrGeProfile& plan)
{
    return plan.extrude(kZAxis * VyrDbRbkCalculationManager::instance().getCeilingDetectionTopHeightLimit());
}
