#include "calculation/surfaces/floor_surfaces.hpp"

#include "calculation/body_operations.hpp"
#include "calculation/current_calculation.hpp"
#include "calculation/surfaces/element_surface.hpp"
#include "calculation/surfaces/openings.hpp"
#include "calculation/surfaces/own_surfaces.hpp"
#include "family/elements/inserts.hpp"
#include "family/profiles/body_section.hpp"
#include "geometry/outlines.hpp"
#include "model/results/floor_sub_face.hpp"

#include <algorithm>

namespace {

/// The floor of a free-form space may be the space itself.
double levelOf(CsDbCacheDataRoom& room, CsDbCacheDataEntity& floor)
{
    const Box3 box = floor.bodyWorking().interval();
    return floor.mId == room.mId ? box.min.z : box.max.z;
}

bool standsOnLevel(const Tessor::Body& door, double level, double highestSill)
{
    return door.interval().min.z - level - highestSill <= KxGeContext::gTol.point && door.interval().max.z > level;
}

/// The plane of the door's bottom, in which its threshold lies.
KxGePlane sillOf(CsDbCacheDataEntity& door)
{
    const Tessor::Body& frame = door.bodyOriginalClean();
    return {{0, 0, (frame.isEmpty() ? door.bodyWorking() : frame).interval().min.z}, kZAxis};
}

/// A part of the floor of a door's opening beside its frame, and the way to what it leads to: as far again away from
/// the frame as the strip is deep.
struct Strip {
    VyrGeProfile area;
    KxGeVector2d ahead;
    bool isInner; ///< on the side on which the door opens into the room
};

/// The door's frame parts the floor of its opening into two strips, in plan; the inner one comes first.
CsArray<Strip> stripsOf(CsDbCacheDataRoom& room, CsDbCacheDataEntity& door, const VyrDbObjectId& wallId)
{
    auto floor = door.profileBaseWorking().subtract(VyrGeBodySection(sillOf(door)).profileOf(door.bodyOriginalClean()));
    if (!floor)
        return {};
    // Depths count into the room from where the door leaves its wall on the inner side.
    const OpeningApproach approach = approachOf(door, wallId);
    const KxGePoint2d face = (room.ecsMatInv() * approach.face).xy();
    const KxGeVector2d inwards = ((room.ecsMatInv() * approach.front).xy() - face).normalized();
    const double middle = ((room.ecsMatInv() * approach.middle).xy() - face).dot(inwards);

    const KxGePlane across(atHeight(face, 0), {inwards.x, inwards.y, 0});
    CsArray<Strip> strips;
    for (VyrGeRing& ring : floor->rings()) {
        const Reach reach = reachOf(ring, KxGePlane::kXYPlane, {}, across);
        // Without a frame the whole floor of the opening is one strip, about the middle.
        const bool isInner = reach.behind + reach.inFront > 2 * middle - KxGeContext::gTol.point;
        const double depth = reach.inFront - reach.behind;
        strips.push_back({VyrGeProfile(std::move(ring)), inwards * (isInner ? depth : -depth), isInner});
    }
    std::ranges::stable_partition(strips, &Strip::isInner);
    return strips;
}

/// The floors of a room on which a door may stand. Where two overlap, the room stands on the higher, and of two at one
/// height on the one that comes first.
class StandingFloors {
public:
    using Part = std::pair<CsDbCacheDataEntity*, VyrGeProfile>;

    StandingFloors(CsDbCacheDataRoom& room, double highestSill) : mHighestSill(highestSill)
    {
        for (auto& [id, floor] : room.mFloorCaches)
            mFloors.push_back({&floor, levelOf(room, floor),
                               floor.bodyWorking().transformed(KxGeMatrix3d::translation(kZAxis * highestSill))});
        std::ranges::stable_sort(mFloors, std::greater{}, &Floor::level);
    }

    /// The door's bottom lies no higher above the floor than a sill may, and the floor raised by that much reaches it.
    bool holds(const CsDbCacheDataEntity& floor, CsDbCacheDataEntity& door) const
    {
        const Floor* found = mFloors.findIf([&](const Floor& each) { return each.cache == &floor; });
        return found && holds(*found, door);
    }

    /// The area, in plan, parted between the floors that hold the door. What lies over none of them goes with the one
    /// that has most of the rest, or with the first where none has any.
    CsArray<Part> part(const VyrGeProfile& area, CsDbCacheDataEntity& door)
    {
        CsArray<Floor*> holding;
        CsArray<const VyrGeProfile*> plans;
        for (Floor& floor : mFloors) {
            if (holds(floor, door)) {
                holding.push_back(&floor);
                plans.push_back(&floor.plan());
            }
        }
        auto [areas, rest] = partByPrecedence(area, plans);
        CsArray<Part> parts;
        for (std::size_t index = 0; index < holding.size(); ++index)
            parts.push_back({holding[index]->cache, std::move(areas[index])});
        if (!parts.empty())
            std::ranges::max_element(parts, std::less{}, [](const Part& each) {
                return each.second.area();
            })->second.appendRings(std::move(rest));
        return parts;
    }

private:
    struct Floor {
        CsDbCacheDataEntity* cache;
        double level;
        Tessor::Body raised;
        std::optional<VyrGeProfile> planOnceSeen;

        /// Seen from above, without its holes: a door before a hole in the floor leads onto that floor all the same.
        const VyrGeProfile& plan()
        {
            if (!planOnceSeen)
                planOnceSeen =
                    CsDbGeoFace3dManager::instance().getBodyProjection(cache->bodyWorking(), KxGePlane::kXYPlane, true);
            return *planOnceSeen;
        }
    };

    bool holds(const Floor& floor, CsDbCacheDataEntity& door) const
    {
        return standsOnLevel(door.bodyWorking(), floor.level, mHighestSill) &&
               bodies::meet(floor.raised, door.bodyWorking());
    }

    CsArray<Floor> mFloors;
    double mHighestSill;
};

} // namespace

void RbkAlgorithmComputeFloorSurfaces::calculateData(VyrRbkRoomQuantityData& room, const VyrDbSpace& /*space*/)
{
    CsDbCacheDataRoom& cache = cacheOf(room);
    VyrGeoFaces thresholds;
    const ElementRules rules{eSurfaceType::floor, facing(-kZAxis),
                             [&](VyrRbkSubFaceData& main) { addThresholds(main, cache, thresholds); }};
    for (auto& [id, floor] : cache.mFloorCaches)
        measureElement(room, floor, rules);
}

void RbkAlgorithmComputeFloorSurfaces::getDataExtrusion(VyrRbkRoomQuantityData& room, const VyrDbSpace& space)
{
    measureEndOfExtrusion(eSurfaceType::floor, room, space);
}

void RbkAlgorithmComputeFloorSurfaces::getDataFreeform(VyrRbkRoomQuantityData& room, const VyrDbSpace& space)
{
    VyrGeoFaces thresholds;
    measureFreeformEnds(eSurfaceType::floor, room, space, [&](VyrRbkSubFaceData& main) {
        if (space.hasBoundingElements())
            addThresholds(main, cacheOf(room), thresholds);
    });
}

void RbkAlgorithmComputeFloorSurfaces::addThresholds(VyrRbkSubFaceData& piece, CsDbCacheDataRoom& room,
                                                     VyrGeoFaces& given)
{
    auto& floor = dynamic_cast<VyrRbkSubFaceFloorData&>(piece);
    for (VyrGeoFace3d& threshold : getThreshold(room, room.getEntityFloorCache(piece.mObjectId)))
        if (given.appendUnique(threshold))
            floor.mThresholdFaces.push_back(std::move(threshold));
}

/// Each strip of a door's threshold goes with the rooms and the floors that it leads to, each with the part that lies
/// before it, so that a door between two rooms, or at the joint of two floors, counts once over them all. A room on
/// the door's outer side has no part of it, unless the door opens into that room as well.
VyrGeoFaces RbkAlgorithmComputeFloorSurfaces::getThreshold(CsDbCacheDataRoom& room, CsDbCacheDataEntity& floor)
{
    StandingFloors floors(room, VyrDbRbkCalculationManager::instance().getDoorThresholdDetectionHeightLimit());
    VyrGeoFaces thresholds;
    for (auto& [wallId, wall] : room.mWallCaches) {
        for (CsDbCacheDataEntity& door : wall.mSubAreas) {
            if (!isSubAreaThresholdGenerator(door.mId) || !floors.holds(floor, door))
                continue;
            VyrGeProfile threshold;
            bool opensIntoRoom = false;
            for (const Strip& strip : stripsOf(room, door, wallId)) {
                VyrGeProfile ahead = strip.area;
                ahead.translateBy(strip.ahead);
                const auto inRoom = ahead.intersect(room.profileWorking());
                if (!inRoom || (!strip.isInner && !opensIntoRoom))
                    continue;
                opensIntoRoom = true;
                for (auto& [owner, part] : floors.part(*inRoom, door)) {
                    if (owner != &floor)
                        continue;
                    part.translateBy(-strip.ahead);
                    threshold.appendRings(std::move(part));
                }
            }
            if (VyrGeoFace3d face{room.ecsMat(), sillOf(door), std::move(threshold)}; hasMeasure(face))
                thresholds.push_back(std::move(face));
        }
    }
    return thresholds;
}

bool RbkAlgorithmComputeFloorSurfaces::isSubAreaThresholdGenerator(const VyrDbObjectId& id)
{
    return id.objectClass() == VyrDbDoor::desc();
}
