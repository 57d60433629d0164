#include "calculation/body_operations.hpp"
#include "calculation/current_calculation.hpp"
#include "calculation/detection/phases.hpp"
#include "family/base/entity.hpp"

namespace detection {
namespace {

/// The elements along one ring of the outline, in its order; a run of edges of one element names it once. A run that
/// names none is a null id, since the elements before and after it are no neighbours.
using Ring = CsArray<VyrDbObjectId>;

Ring elementsAlong(const CsDbCacheDataRoom& room, const VyrGeRing& edges)
{
    Ring ring;
    for (const auto& edge : edges.segments())
        if (const VyrDbObjectId id = room.elementAlong(edge); ring.empty() || ring.back() != id)
            ring.push_back(id);
    if (ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
    return ring;
}

const VyrDbObjectId& cyclic(const Ring& ring, std::size_t index)
{
    return ring[index % ring.size()];
}

KxGePoint3dArray baselineEnds(const VyrDbObjectId& id)
{
    const auto element = openForRead<VyrDbStyledEntity>(id);
    const KxGeSimpleCurves baseline = element ? element->baseCurve() : KxGeSimpleCurves();
    return baseline.empty() ? KxGePoint3dArray() : KxGePoint3dArray{baseline.front().start(), baseline.back().end()};
}

bool shareNoBaselineEndPoint(const VyrDbObjectId& a, const VyrDbObjectId& b)
{
    for (const auto& endOfA : baselineEnds(a))
        for (const auto& endOfB : baselineEnds(b))
            if (areEqual(endOfA, endOfB))
                return false;
    return true;
}

bool isWall(const VyrDbObjectId& id)
{
    return !id.isNull() && !isMember(id);
}

/// The two walls meet each other, and one of them meets the member.
bool areWallsInterfering(const VyrDbObjectId& wall, const VyrDbObjectId& member, const VyrDbObjectId& otherWall)
{
    const auto meet = [&manager = VyrDbRbkCalculationManager::instance()](const auto& a, const auto& b) {
        return bodies::meet(manager.getEntityWallCache(a).bodyWorking(), manager.getEntityWallCache(b).bodyWorking());
    };
    return meet(wall, otherWall) && (meet(wall, member) || meet(otherWall, member));
}

/// A wall that has the same wall before and after it stands out from that one, which then keeps a single face.
void mergeStubWalls(CsDbCacheDataRoom& room, const Ring& ring)
{
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const VyrDbObjectId& hostId = ring[i];
        const VyrDbObjectId& stubId = cyclic(ring, i + 1);
        if (hostId != cyclic(ring, i + 2) || !isWall(hostId) || !isWall(stubId) ||
            room.mMergedElementIds.contains(hostId) || !shareNoBaselineEndPoint(hostId, stubId))
            continue;
        room.mMergedElementIds.appendUnique(stubId);
        auto& stub = room.getEntityWallCache(stubId);
        stub.mIsMergedPiece = true;
        mergeInto(room.getEntityWallCache(hostId), stubId).mCacheId = stub.mCacheId;
    }
}

/// A column that stands on a wall, or in the corner of two, is measured with the wall before it. Returns the elements
/// that are measured by themselves.
Ring mergeColumns(CsDbCacheDataRoom& room, const Ring& ring)
{
    Ring remaining;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const VyrDbObjectId& before = ring[i];
        const VyrDbObjectId& column = cyclic(ring, i + 1);
        const VyrDbObjectId& after = cyclic(ring, i + 2);
        if (!isColumn(column) || !isWall(before) || !isWall(after) || !areWallsInterfering(before, column, after)) {
            remaining.push_back(column);
            continue;
        }
        room.mMergedElementIds.appendUnique(column);
        auto& measured = mergeInto(room.getEntityWallCache(before), column);
        measured.mCutFromRoom = true;
        if (after != before) {
            auto& deducted = mergeInto(room.getEntityWallCache(after), column);
            deducted.mCutFromRoom = false;
            deducted.mCacheId = measured.mCacheId;
        }
    }
    return remaining;
}

void dropFilteredElements(EntityCacheMap& walls)
{
    std::erase_if(walls, [](const auto& entry) { return isFilteredOut(entry.first); });
    for (auto& [id, wall] : walls)
        wall.mSubAreas.removeIf([](const auto& piece) { return isFilteredOut(piece.mId); });
}

} // namespace

void takeOutlineWalls(CsDbCacheDataRoom& room)
{
    constexpr std::size_t kFewestToMerge = 3;
    for (const auto& edges : room.profileOriginal().rings()) {
        Ring ring = elementsAlong(room, edges);
        if (ring.size() >= kFewestToMerge) {
            mergeStubWalls(room, ring);
            ring = mergeColumns(room, ring);
        }
        for (const auto& id : ring)
            if (!id.isNull())
                room.getEntityWallCache(id);
    }
    dropFilteredElements(room.mWallCaches);
}

} // namespace detection
