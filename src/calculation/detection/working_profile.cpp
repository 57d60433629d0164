#include "calculation/detection/working_profile.hpp"

#include "calculation/body_operations.hpp"
#include "calculation/caches/element_shape.hpp"
#include "calculation/calculation_manager.hpp"
#include "calculation/current_calculation.hpp"
#include "calculation/detection/phases.hpp"
#include "family/elements/grid_assemblies.hpp"
#include "geometry/face_manager.hpp"
#include "geometry/tolerances.hpp"

#include <algorithm>

namespace detection {

VyrGeProfile shadowOf(const Tessor::Body& body)
{
    return CsDbGeoFace3dManager::instance().getBodyProjection(body, KxGePlane::kXYPlane, false);
}

namespace {

bool mayOverlap(const VyrGeProfile& profile, const Tessor::Body& body)
{
    return profile.getExtents().overlaps(body.interval().xy(), -KxGeContext::gTol.point);
}

/// An operation that would leave nothing leaves the profile as it is.
void adopt(VyrGeProfile& profile, std::optional<VyrGeProfile> result)
{
    if (result)
        profile = std::move(*result);
}

/// The walls around a ring; not the single element, such as a column, that a ring may run around.
CsArray<VyrDbObjectId> namedWalls(const CsDbCacheDataRoom& room, const VyrGeProfile& profile)
{
    CsArray<VyrDbObjectId> walls;
    for (const auto& ring : profile.rings())
        if (auto elements = elementsNamedBy(room, ring); elements.size() > 1)
            walls.appendAll(std::move(elements));
    return walls;
}

void subtractWallFootprints(CsDbCacheDataRoom& room, VyrGeProfile& profile)
{
    const auto named = namedWalls(room, profile);
    for (auto& [id, wall] : room.mWallCaches)
        if (named.contains(id) && id.objectClass() != VyrDbCurtainWall::desc() &&
            mayOverlap(profile, wall.bodyWorking()))
            adopt(profile, profile.subtract(wall.profileBaseWorking()));
    profile.normalizeRings();
}

void closeHolesOfFilteredElements(const CsDbCacheDataRoom& room, VyrGeProfile& profile)
{
    for (std::size_t index = profile.rings().size(); index-- > 1;) {
        const auto elements = elementsNamedBy(room, profile.rings()[index]);
        if (!elements.empty() && std::ranges::all_of(elements, isFilteredOut))
            profile.removeRingAt(index);
    }
}

/// The walls beside which the modifiers stand, each seen from below once it is needed.
class WallsBeside {
public:
    explicit WallsBeside(CsDbCacheDataRoom& room)
    {
        for (auto& [id, wall] : room.mWallCaches)
            if (!room.mMergedElementIds.contains(id))
                mWalls.push_back({&wall});
    }

    /// What a modifier takes up of the floor beside the walls, of which it is rid afterwards.
    VyrGeProfile footprintOf(Tessor::Body& modifier)
    {
        for (auto& wall : mWalls)
            bodies::subtract(modifier, wall.cache->bodyOriginalClean());
        VyrGeProfile footprint = shadowOf(modifier);
        for (auto& wall : mWalls)
            if (mayOverlap(footprint, wall.cache->bodyOriginalClean()))
                adopt(footprint, footprint.subtract(wall.shadow()));
        return footprint;
    }

    /// What the walls leave of the area; nothing where they stand on all of it.
    std::optional<VyrGeProfile> besideWalls(VyrGeProfile area)
    {
        for (auto& wall : mWalls) {
            if (!mayOverlap(area, wall.cache->bodyOriginalClean()))
                continue;
            auto rest = area.subtract(wall.shadow());
            if (!rest)
                return std::nullopt;
            area = std::move(*rest);
        }
        return area;
    }

    /// What the walls stand on of the area.
    std::optional<VyrGeProfile> underWalls(const VyrGeProfile& area)
    {
        const auto rest = besideWalls(area);
        return rest ? area.subtract(*rest) : area;
    }

    /// Whether the point, on the edge of the area, lies on the edge of a wall.
    bool liesOnWall(const VyrGeProfile& area, KxGePoint2d point)
    {
        const Box2 extents = area.getExtents();
        return std::ranges::any_of(mWalls, [&](Wall& wall) {
            return extents.overlaps(wall.cache->bodyOriginalClean().interval().xy(), kTouchTolerance) &&
                   wall.shadow().closestDistance(point) < kTouchTolerance;
        });
    }

private:
    struct Wall {
        CsDbCacheDataEntity* cache;
        std::optional<VyrGeProfile> shadowOnceSeen;

        const VyrGeProfile& shadow()
        {
            return shadowOnceSeen ? *shadowOnceSeen : shadowOnceSeen.emplace(cleanShadowOf(*cache));
        }
    };
    CsArray<Wall> mWalls;
};

/// The room runs around a column or a pilaster that it measures, so that the piece of floor under it lies between
/// the outline and the walls. What stands in the next room touches the outline only at an open edge, and is that
/// room's; what stands in both is each room's as far as its outline goes.
bool fillsRecess(const VyrGeProfile& profile, const VyrGeRing& part, WallsBeside& walls)
{
    const VyrGeProfile area(part);
    bool touchesRoom = false;
    for (const auto& edge : part.segments()) {
        const KxGePoint2d middle = edge.pointAt(0.5);
        if (profile.closestDistance(middle) < kTouchTolerance)
            touchesRoom = true;
        else if (!walls.liesOnWall(area, middle))
            return false;
    }
    return touchesRoom;
}

/// The outer rings, each with its holes.
KxArray<VyrGeProfile> partsOf(VyrGeProfile area)
{
    area.orderRings();
    KxArray<VyrGeProfile> parts;
    for (auto& ring : area.rings()) {
        if (ring.area() > 0 || parts.empty())
            parts.emplace_back(std::move(ring));
        else
            parts.back().appendRing(std::move(ring));
    }
    return parts;
}

void includeFootprint(VyrGeProfile& profile, VyrGeProfile footprint, WallsBeside& walls, bool fillsRecesses)
{
    // The footprint is clear of the walls, but not its outer rings where it has holes: a wall or a column may stand on
    // the modifier there, and the room runs round that. The rest of a hole is the modifier's own, and floor. Only what
    // stands at the room's side fills a recess of the outline: a slab's modifier beyond it lies under the next room,
    // or in a hole of the outline, even where that lies between the outline and the walls.
    const bool hasHoles = std::ranges::any_of(footprint.rings(), [](const auto& ring) { return ring.area() < 0; });
    for (std::size_t index = footprint.rings().size(); index-- > 0;) {
        VyrGeRing ring = footprint.removeRingAt(index);
        if (ring.area() < 0) {
            ring.reverse();
            if (const auto standing = walls.underWalls(VyrGeProfile(std::move(ring))))
                adopt(profile, profile.subtract(*standing));
            continue;
        }
        if (!fillsRecesses || !CsDbGeoFace3dManager::areVyrRingsTouching(ring, profile))
            continue;
        auto outside = VyrGeProfile(std::move(ring)).subtract(profile);
        if (outside && hasHoles)
            outside = walls.besideWalls(std::move(*outside));
        if (!outside)
            continue;
        for (const VyrGeProfile& part : partsOf(std::move(*outside)))
            if (fillsRecess(profile, part.rings().front(), walls))
                adopt(profile, profile.unite(part));
    }
}

/// Pieces that stand into the room, and beams that hang free in it, are measured all round.
bool hasPieces(const CsDbCacheDataRoom& room)
{
    const auto hasPiece = [](const auto& entry) {
        return std::ranges::any_of(entry.second.mSubAreas, &CsDbCacheDataEntity::mCutFromRoom);
    };
    const auto isFreeMember = [](const auto& entry) { return isMember(entry.first); };
    return std::ranges::any_of(room.mWallCaches, hasPiece) || std::ranges::any_of(room.mFloorCaches, hasPiece) ||
           std::ranges::any_of(room.mCeilingCaches, hasPiece) || std::ranges::any_of(room.mCeilingCaches, isFreeMember);
}

} // namespace

VyrGeProfile deriveWorkingProfile(CsDbCacheDataRoom& room)
{
    VyrGeProfile profile = room.profileOriginal();
    subtractWallFootprints(room, profile);
    closeHolesOfFilteredElements(room, profile);
    WallsBeside walls(room);
    for (auto& modifier : room.mModifiers)
        includeFootprint(profile, walls.footprintOf(modifier.body), walls, modifier.isAtTheSide);
    profile.normalize();
    return profile;
}

VyrGeProfile cleanShadowOf(CsDbCacheDataEntity& element)
{
    return shadowOf(element.bodyOriginalClean());
}

CsArray<VyrDbObjectId> elementsNamedBy(const CsDbCacheDataRoom& room, const VyrGeRing& ring)
{
    CsArray<VyrDbObjectId> elements;
    for (const auto& edge : ring.segments())
        if (const VyrDbObjectId id = room.elementAlong(edge); !id.isNull())
            elements.appendUnique(id);
    return elements;
}

// The air is what lies around the outline between the floor and the top ceiling, less all that stands there: the
// rest of a piece that runs on past the edge hides the face at which it was cut, and a piece of the next room hides
// what it touches of this room's.
Tessor::Body airBeyondOpenEdges(CsDbCacheDataRoom& room, const Candidates& standing)
{
    // Only the faces on the outline touch it, so it need not reach past the thinnest wall; a closed room has none.
    constexpr double kReach = 0.05;
    if (!hasPieces(room))
        return {};
    // A piece that covers all of the floor or of the ceiling shows its sides at the edge below or above the shell.
    Box3 shell = room.bodyClosedShellOriginal().interval();
    if (shell.isEmpty())
        return {};
    for (auto* elements : {&room.mFloorCaches, &room.mCeilingCaches})
        for (auto& [id, element] : *elements)
            for (auto& piece : element.mSubAreas)
                if (const Box3 extent = piece.bodyWorking().interval(); piece.mCutFromRoom && !extent.isEmpty()) {
                    shell.min.z = std::min(shell.min.z, extent.min.z);
                    shell.max.z = std::max(shell.max.z, extent.max.z);
                }
    Box3 around = shell.grown(inDrawingUnits(kReach));
    around.min.z = shell.min.z;
    around.max.z = shell.max.z;
    Tessor::Body air = Tessor::Body::box(around);
    bodies::subtract(air, bodies::prismBetween(room.mProfileWorking, shell.min.z, shell.max.z));

    // What the room holds stands there as the room measures it, and whatever else whole: a beam, which it may measure
    // in part, under a slab or hanging free, and all that the next room holds or that no room does.
    const auto holds = [&](const VyrDbObjectId& id) {
        return room.mWallCaches.contains(id) || room.mFloorCaches.contains(id) ||
               (room.mCeilingCaches.contains(id) && !isMember(id));
    };
    for (auto* elements : {&room.mWallCaches, &room.mFloorCaches, &room.mCeilingCaches})
        for (auto& [id, element] : *elements)
            bodies::subtract(air, element.bodyWorking());
    for (const auto& id : standing.idsNear(room, around)) {
        if (holds(id))
            continue;
        const auto shape = VyrDbRbkCalculationManager::instance().getElementShape(id);
        bodies::subtract(air, shape->realBody().transformed(room.ecsMatInv() * shape->ecsMat()));
    }
    for (const auto& modifier : room.mModifiers)
        bodies::subtract(air, modifier.body);
    // Nor is the air over a wall lower than the room, whether a beam beside the outline rests on it, hangs just above
    // it or nothing does: the room goes on above a wall only where a hole of its outline names it, and then holds that
    // air itself. Above a free column lower than the room the next room may go on, and its air is there.
    for (auto& [id, wall] : room.mWallCaches)
        if (!isFreeColumn(wall))
            bodies::subtract(air, airAbove(wall, shell.min.z, shell.max.z));
    return air;
}

} // namespace detection
