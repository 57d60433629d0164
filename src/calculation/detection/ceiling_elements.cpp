#include "calculation/body_operations.hpp"
#include "calculation/caches/element_shape.hpp"
#include "calculation/current_calculation.hpp"
#include "calculation/detection/phases.hpp"
#include "calculation/detection/working_profile.hpp"
#include "family/elements/member.hpp"
#include "family/elements/slabs.hpp"
#include "geometry/face_manager.hpp"
#include "geometry/geometry_manager.hpp"

#include <algorithm>

namespace detection {
namespace {

/// Ceilings that hang together, the lowest first.
using Group = CsArray<CsDbCacheDataEntity*>;

double elevationOf(CsDbCacheDataEntity* ceiling)
{
    return ceiling->bodyOriginalClean().interval().min.z;
}

Tessor::Body sweptUp(CsDbCacheDataEntity& ceiling)
{
    return ceiling.shape().sweptUp().transformed(ceiling.placement());
}

void acceptSlabsAbove(CsDbCacheDataRoom& room, const Candidates& slabsAndRoofs)
{
    const Tessor::Body& shell = room.bodyClosedShellOriginal();
    for (auto& slab : slabsAndRoofs.near(room, shell.interval()))
        if (riseAboveFloorBand(slab) >= kHeightTolerance && bodies::meet(shell, slab.bodyWorking()))
            accept(room.mCeilingCaches, std::move(slab));
}

/// Takes the first of the ceilings out of the list, with all that touch it directly or by way of others.
Group takeFirstGroup(Group& ceilings)
{
    Group group{ceilings.front()};
    ceilings.removeAt(0);
    for (std::size_t next = 0; next < group.size(); ++next) {
        const auto apart = [&](CsDbCacheDataEntity* other) {
            return !bodies::meet(group[next]->bodyWorking(), other->bodyWorking());
        };
        const auto touching = std::stable_partition(ceilings.begin(), ceilings.end(), apart);
        group.insert(group.end(), touching, ceilings.end());
        ceilings.erase(touching, ceilings.end());
    }
    return group;
}

Group roofsOf(Group group)
{
    group.removeIf([](const auto* ceiling) { return !isRoof(ceiling->mId); });
    return group;
}

Group slabsOf(Group group)
{
    group.removeIf([](const auto* ceiling) { return isRoof(ceiling->mId); });
    return group;
}

/// What a slab has above a roof covers nothing.
void trimSlabsAtRoofs(const Group& group)
{
    for (auto* roof : roofsOf(group))
        for (auto* slab : slabsOf(group))
            bodies::subtract(slab->bodyOriginal(), sweptUp(*roof));
}

bool coversRoom(CsDbCacheDataRoom& room, const Group& group)
{
    constexpr double kPercentTolerance = 1e-6;
    VyrGeProfile shadow;
    for (auto* ceiling : group)
        shadow = shadow.isEmpty() ? ceiling->profileProjection()
                                  : shadow.unite(ceiling->profileProjection()).value_or(shadow);
    const auto covered = room.profileOriginal().intersect(shadow);
    const double percentage = covered ? covered->area() * 100 / room.profileOriginal().area() : 0;
    return percentage > workingStyle().mTopCeilingFactor - kPercentTolerance;
}

/// Empty for a room that nothing covers well enough.
Group lowestCoveringGroup(CsDbCacheDataRoom& room)
{
    Group ceilings;
    for (auto& [id, ceiling] : room.mCeilingCaches)
        ceilings.push_back(&ceiling);
    std::ranges::stable_sort(ceilings, {}, elevationOf);

    while (!ceilings.empty()) {
        const Group group = takeFirstGroup(ceilings);
        trimSlabsAtRoofs(group);
        if (coversRoom(room, group))
            return group;
    }
    return {};
}

/// The roofs close the room unless the slabs cover enough of it by themselves.
void chooseTopCeiling(CsDbCacheDataRoom& room, const Group& top)
{
    const Group roofs = roofsOf(top);
    const Group slabs = slabsOf(top);
    const bool underRoof = !roofs.empty() && (slabs.empty() || !coversRoom(room, slabs));
    const Group& closing = underRoof ? roofs : slabs;
    if (closing.empty())
        return;
    room.mTopCeilingId = (*std::ranges::max_element(closing, {}, elevationOf))->mId;
    if (underRoof)
        for (const auto* roof : roofs)
            room.mTopRoofIds.push_back(roof->mId);
}

void dropStoreysAbove(CsDbCacheDataRoom& room, const Group& top)
{
    Box3 extents;
    for (auto* ceiling : top)
        extents.add(reachOf(*ceiling));
    if (extents.isEmpty())
        return;
    for (auto entry = room.mCeilingCaches.begin(); entry != room.mCeilingCaches.end();)
        entry = reachOf(entry->second).min.z > extents.max.z + Tessor::gEpsAbs ? room.mCeilingCaches.erase(entry)
                                                                               : std::next(entry);
}

/// Roofs and the slabs that close the room shut off all above them. Any other slab is a gallery, with air on top.
void keepExtrusionsOf(CsDbCacheDataRoom& room, const Group& top)
{
    for (auto& [id, ceiling] : room.mCeilingCaches) {
        ceiling.mBodyOriginal.reset();
        if (isRoof(id) || (!isRoof(room.mTopCeilingId) && top.contains(&ceiling)))
            ceiling.mBodyExtruded = sweptUp(ceiling);
    }
}

/// A beam that meets a ceiling only along an edge or at a point is none of it.
bool isPartOf(CsDbCacheDataRoom& room, CsDbCacheDataEntity& ceiling, CsDbCacheDataEntity& beam)
{
    if (!bodies::meet(ceiling.bodyWorking(), beam.bodyWorking()))
        return false;
    return bodies::overlap(ceiling.bodyWorking(), beam.bodyWorking()) ||
           !CsDbGeoFace3dManager::instance()
                .getTouchingProfile(beam.bodyWorking(), ceiling.bodyWorking(), {}, {}, room.ecsMat())
                .empty();
}

/// The upright prism on the area, from below the body to above it.
Tessor::Body prismOver(const VyrGeProfile& area, const Tessor::Body& body)
{
    const Box3 box = body.interval();
    const double height = box.max.z - box.min.z;
    return area.extrude(kZAxis * 3 * height).transformed(KxGeMatrix3d::translation(kZAxis * (box.min.z - height)));
}

struct Part {
    CsDbCacheDataEntity* ceiling;
    std::optional<Tessor::Body> body; ///< none for the whole beam
};

/// The beam cut where the ceilings that it is part of meet, each part under one of them. Where two overlap, the part
/// is the lower one's, and of two at one height the earlier's, as the body that they share is. What lies under none
/// goes with the one over most of the beam; of equals, the earlier.
CsArray<Part> partsUnder(const Group& ceilings, CsDbCacheDataEntity& beam)
{
    if (ceilings.size() == 1)
        return {{ceilings.front(), std::nullopt}};
    const VyrGeProfile plan = cleanShadowOf(beam);
    // An overlay may move each edge by the tolerance, and an area with it.
    const double tolerance = Tessor::gEpsAbs * plan.length();
    const auto coveredBy = [&](const VyrGeProfile& area) {
        const auto covered = area.intersect(plan);
        return covered ? covered->area() : 0.0;
    };

    CsArray<VyrGeProfile> shadows;
    std::size_t main = 0;
    double mostCovered = -kInfinity;
    for (std::size_t index = 0; index < ceilings.size(); ++index) {
        if (const double covered = coveredBy(shadows.emplace_back(cleanShadowOf(*ceilings[index])));
            covered > mostCovered + tolerance) {
            main = index;
            mostCovered = covered;
        }
    }
    // Whether one has the part under both: it is the lower, or at the same height the earlier.
    const auto precedes = [&](std::size_t one, std::size_t other) {
        const double below = elevationOf(ceilings[other]) - elevationOf(ceilings[one]);
        return below > Tessor::gEpsAbs || (below >= -Tessor::gEpsAbs && one < other);
    };

    CsArray<Part> parts;
    Tessor::Body rest = beam.bodyWorking();
    for (std::size_t index = 0; index < ceilings.size(); ++index) {
        if (index == main)
            continue;
        VyrGeProfile own = shadows[index];
        for (std::size_t other = 0; other < ceilings.size() && !own.isEmpty(); ++other)
            if (precedes(other, index))
                own = own.subtract(shadows[other]).value_or(VyrGeProfile());
        if (coveredBy(own) <= tolerance)
            continue;
        Tessor::Body part = rest;
        bodies::intersect(part, prismOver(own, rest));
        bodies::subtract(rest, part);
        parts.push_back({ceilings[index], std::move(part)});
    }
    parts.push_back({ceilings[main], std::move(rest)});
    return parts;
}

/// Each part of the beam is measured with the ceiling above it, in that ceiling's finish, whatever the order of the
/// file. False when it is part of none.
bool mergeIntoCeilings(CsDbCacheDataRoom& room, CsDbCacheDataEntity& beam)
{
    Group holding;
    for (auto& [id, ceiling] : room.mCeilingCaches)
        if (!isMember(id) && isPartOf(room, ceiling, beam))
            holding.push_back(&ceiling);
    if (holding.empty())
        return false;
    for (auto& [ceiling, body] : partsUnder(holding, beam)) {
        if (body && body->isEmpty())
            continue;
        auto& piece = mergeInto(*ceiling, beam.mId);
        piece.mCacheId = beam.mCacheId;
        piece.mCutFromRoom = true;
        piece.mBodyWorking = std::move(body);
    }
    return true;
}

/// A beam hangs in the room that hangs in its shell, or over a low column within the outline's extents. One that merely
/// touches, as a beam flush in the floor does, is no part of the ceiling; one that touches the outline with a side may
/// rest on a wall beside it. The shells keep what the room sees of each.
void mergeMembers(CsDbCacheDataRoom& room, const Candidates& members)
{
    const Box3 region = roomRegion(room);
    CsArray<CsDbCacheDataEntity> near = members.near(room, region);
    CsArray<CsDbCacheDataEntity*> columns;
    for (auto& member : near)
        if (isFreeColumn(member.mId, member))
            columns.push_back(&member);
    Tessor::Body overColumns = airOverLowColumns(columns, region.max.z);
    if (!overColumns.isEmpty())
        bodies::intersect(overColumns, Tessor::Body::box(region));
    const Tessor::Body& shell = room.bodyClosedShellOriginal();
    for (auto& member : near) {
        const Tessor::Body& body = member.bodyWorking();
        const bool hangsInRoom = !columns.contains(&member) && body.interval().min.z <= region.max.z &&
                                 (bodies::overlap(shell, body) || bodies::overlap(overColumns, body) ||
                                  (bodies::meet(shell, body) && !uprightContacts(room, shell, body).empty()));
        if (hangsInRoom && !mergeIntoCeilings(room, member))
            accept(room.mCeilingCaches, std::move(member));
    }
}

/// Where two beams cross, the crossing is the earlier one's, and the other falls into lumps. Each part of either lies
/// under the ceiling that measures it, so the crossing is measured once and in the finishes above it.
void separateCrossingBeams(CsDbCacheDataRoom& room)
{
    struct Beam {
        VyrDbObjectId id;
        CsArray<CsDbCacheDataEntity*> parts; ///< one under each ceiling that it is part of
    };
    CsArray<Beam> beams;
    for (auto& [id, ceiling] : room.mCeilingCaches)
        for (auto& piece : ceiling.mSubAreas) {
            if (!piece.mIsMergedPiece || !isMember(piece.mId))
                continue;
            Beam* beam = beams.findIf([&](const Beam& each) { return each.id == piece.mId; });
            (beam ? *beam : beams.emplace_back(Beam{piece.mId, {}})).parts.push_back(&piece);
        }
    std::ranges::sort(beams, {}, &Beam::id);
    for (auto later = beams.begin(); later != beams.end(); ++later)
        for (auto earlier = beams.begin(); earlier != later; ++earlier)
            for (auto* part : later->parts)
                for (auto* kept : earlier->parts)
                    bodies::subtract(part->bodyWorking(), kept->bodyWorking());
}

} // namespace

void findCeilings(CsDbCacheDataRoom& room, const Candidates& slabsAndRoofs, const Candidates& members)
{
    acceptSlabsAbove(room, slabsAndRoofs);
    const Group top = lowestCoveringGroup(room);
    chooseTopCeiling(room, top);
    dropStoreysAbove(room, top);
    keepExtrusionsOf(room, top);
    addHoles(room, room.mCeilingCaches);
    mergeMembers(room, members);
    collectEntityModifiers(room, room.mCeilingCaches);
    separateCrossingBeams(room);
    applySubAreas(room.mCeilingCaches);
}

std::optional<double> ceilingHeight(CsDbCacheDataRoom& room)
{
    if (!room.mCeilingCaches.contains(room.mTopCeilingId))
        return std::nullopt;
    // The roof with the highest eave may be a mere dormer, so all of them have a say.
    double height = -kInfinity;
    for (auto& [id, ceiling] : room.mCeilingCaches)
        if (id == room.mTopCeilingId || room.mTopRoofIds.contains(id))
            height = std::max(height, VyrDbRbkGeometryManager::getHighestElevationOnLowerFaces(ceiling.bodyWorking()));
    return height;
}

Box3 roomRegion(CsDbCacheDataRoom& room)
{
    Box3 region = room.bodyClosedShellOriginal().interval();
    region.max.z = std::min(region.max.z, ceilingHeight(room).value_or(kInfinity));
    return region;
}

double riseAboveFloorBand(CsDbCacheDataEntity& slab)
{
    return slab.bodyOriginalClean().interval().max.z -
           VyrDbRbkCalculationManager::instance().getFloorCeilingDetectionHeightLimit();
}

bool isRoof(const VyrDbObjectId& id)
{
    return id.objectClass() == VyrDbRoofSlab::desc() || id.objectClass() == VyrDbRoof::desc();
}

bool isMember(const VyrDbObjectId& id)
{
    return id.isKindOf(VyrDbStructuralMember::desc());
}

bool isFreeColumn(const VyrDbObjectId& id, const CsDbCacheDataEntity& element)
{
    const auto member = openForRead<VyrDbStructuralMember>(id);
    return member && member->memberKind() == VyrDbStructuralMember::Kind::column && !element.mIsMergedPiece;
}

} // namespace detection
