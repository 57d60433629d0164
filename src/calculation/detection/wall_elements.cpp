#include "calculation/body_operations.hpp"
#include "calculation/caches/element_shape.hpp"
#include "calculation/current_calculation.hpp"
#include "calculation/detection/phases.hpp"
#include "calculation/detection/working_profile.hpp"
#include "family/elements/inserts.hpp"

namespace detection {
namespace {

/// A second look with the shell cut down to the wall's own height spares the modeller the towering one.
bool touchesShell(const Tessor::Body& shell, const Tessor::Body& wall)
{
    if (!shell.interval().overlaps(wall.interval(), Tessor::gEpsAbs))
        return false;
    if (bodies::meet(shell, wall))
        return true;
    Tessor::Body lowered = shell;
    bodies::cutAt(lowered, wall.interval().max.z);
    return bodies::meet(lowered, wall);
}

/// The walls of the storeys below and above may run through the slabs, right up to the room; they are not its own.
void acceptTouchingWalls(CsDbCacheDataRoom& room, const Candidates& walls, const Box3& region)
{
    CsArray<CsDbCacheDataEntity> near = walls.near(room, region);
    near.removeIf([&](CsDbCacheDataEntity& wall) {
        return room.mWallCaches.contains(wall.mId) || room.mMergedElementIds.contains(wall.mId) ||
               !VyrDbObjectRef(wall.mId).boundsSpaces() || !bodies::areLevel(wall.bodyWorking().interval(), region);
    });
    const auto acceptTouching = [&](const Tessor::Body& air) {
        for (auto wall = near.begin(); wall != near.end();) {
            if (!touchesShell(air, wall->bodyWorking())) {
                ++wall;
                continue;
            }
            accept(room.mWallCaches, std::move(*wall));
            wall = near.erase(wall);
        }
    };
    acceptTouching(room.bodyClosedShellOriginal());
    // Over a low column the room may see a column beyond it, or the end of a wall of the next room.
    CsArray<CsDbCacheDataEntity*> columns;
    for (auto& [id, element] : room.mWallCaches)
        if (isFreeColumn(element))
            columns.push_back(&element);
    if (const Tessor::Body overColumns = airOverLowColumns(columns, region.max.z); !overColumns.isEmpty())
        acceptTouching(overColumns);
}

/// An opening matters to a room up to twice its depth away: that is where the room on its inner side is looked for.
void addOpenings(CsDbCacheDataRoom& room, const Box3& region)
{
    for (auto& [id, wall] : room.mWallCaches) {
        const KxGeMatrix3d placement = wall.placement();
        for (const auto& opening : wall.shape().openings())
            if (opening.body.interval().transformed(placement).overlaps(region, 2 * opening.depth) &&
                !isFilteredOut(opening.id))
                addOpening(wall, opening.id, opening.body).mIsInsideHost = true;
        // A door that bounds a room by itself closes it over its whole width.
        if (id.isKindOf(VyrDbDoorBase::desc()))
            wall.mBodyWorking = wall.bodyOriginal();
    }
}

/// A stub wall counts with its openings closed, so that they are deducted by name like those of any other wall.
void addMergedElementsAsModifiers(CsDbCacheDataRoom& room)
{
    for (const auto& id : room.mMergedElementIds) {
        CsDbCacheDataEntity element(id, room.ecsMatInv());
        room.mModifiers.push_back(
            {eSubAreaMerged, isColumn(id) ? element.bodyOriginal() : element.bodyWorking(), true});
    }
}

void dropCeilingsThatAreWalls(CsDbCacheDataRoom& room)
{
    for (const auto& [id, wall] : room.mWallCaches) {
        room.mCeilingCaches.erase(id);
        for (const auto& piece : wall.mSubAreas)
            if (isColumn(piece.mId))
                room.mCeilingCaches.erase(piece.mId);
    }
}

void cutStubWallsAtFloors(CsDbCacheDataRoom& room)
{
    for (const auto& [floorId, floor] : room.mFloorCaches) {
        for (auto& [id, wall] : room.mWallCaches) {
            if (wall.mIsMergedPiece) {
                bodies::subtract(wall.bodyWorking(), floor.mBodyExtruded);
                continue;
            }
            for (auto& piece : wall.mSubAreas)
                if (room.mWallCaches.contains(piece.mId))
                    bodies::subtract(piece.bodyWorking(), floor.mBodyExtruded);
        }
    }
}

/// Gives each host that the piece meets a sub area for it, by which the host deducts what the piece covers.
template <class Adjust>
void share(CsDbCacheDataEntity& piece, EntityCacheMap& hosts, Adjust adjust)
{
    for (auto& [id, host] : hosts) {
        if (!bodies::meet(host.bodyWorking(), piece.bodyWorking()))
            continue;
        auto& shared = host.mSubAreas.emplace_back(piece);
        shared.mBodyWorking = piece.bodyWorking();
        bodies::subtract(shared.bodyWorking(), host.bodyWorking());
        adjust(shared);
    }
}

/// The piece's own faces are measured once, with the element that it came from.
void handOver(CsDbCacheDataEntity& piece, EntityCacheMap& hosts)
{
    if (!isFilteredOut(piece.mId))
        share(piece, hosts, [](CsDbCacheDataEntity& shared) { shared.mCutFromRoom = false; });
}

void handFreeBeamsToWalls(CsDbCacheDataRoom& room)
{
    for (auto& [id, ceiling] : room.mCeilingCaches)
        if (isMember(id))
            share(ceiling, room.mWallCaches, [](CsDbCacheDataEntity& shared) {
                shared.mIsAddedPiece = true;
                shared.mSubAreaType = eSubAreaMerged;
            });
}

void handWallPiecesToFloorsAndCeilings(CsDbCacheDataRoom& room)
{
    for (auto& [id, wall] : room.mWallCaches) {
        for (auto& piece : wall.mSubAreas) {
            if (piece.mCutFromRoom || (piece.mIsMergedPiece && room.mWallCaches.contains(piece.mId))) {
                handOver(piece, room.mFloorCaches);
                handOver(piece, room.mCeilingCaches);
            }
        }
    }
}

void handPiecesToWalls(CsDbCacheDataRoom& room, EntityCacheMap& elements)
{
    for (auto& [id, element] : elements)
        for (auto& piece : element.mSubAreas)
            if (piece.mCutFromRoom)
                handOver(piece, room.mWallCaches);
}

} // namespace

void findWalls(CsDbCacheDataRoom& room, const Candidates& walls)
{
    const Box3 region = roomRegion(room);
    takeOutlineWalls(room);
    acceptTouchingWalls(room, walls, region);
    addOpenings(room, region);
    collectEntityModifiers(room, room.mWallCaches);
    applySubAreas(room.mWallCaches);
    addMergedElementsAsModifiers(room);

    dropCeilingsThatAreWalls(room);
    cutStubWallsAtFloors(room);
    handFreeBeamsToWalls(room);
    handWallPiecesToFloorsAndCeilings(room);
    handPiecesToWalls(room, room.mFloorCaches);
    handPiecesToWalls(room, room.mCeilingCaches);
}

} // namespace detection
