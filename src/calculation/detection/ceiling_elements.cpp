#include "calculation/body_operations.hpp"
#include "calculation/caches/element_shape.hpp"
#include "calculation/current_calculation.hpp"
#include "calculation/detection/phases.hpp"
#include "calculation/detection/working_profile.hpp"
#include "family/elements/member.hpp"
#include "family/elements/slabs.hpp"
#include "framework/room_book_utils.hpp"
#include "geometry/face_manager.hpp"
#include "geometry/geometry_manager.hpp"
#include "geometry/outlines.hpp"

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
        if (riseAboveFloorBand(slab) >= KxGeContext::gTol.point && bodies::meet(shell, slab.bodyWorking()))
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
        uniteInto(shadow, ceiling->profileProjection());
    const auto covered = room.profileOriginal().intersect(shadow);
    const double percentage = covered ? covered->area() * 100 / room.profileOriginal().area() : 0;
    return percentage > workingStyle().mTopCeilingFactor - kPercentTolerance;
}

/// The lowest group of ceilings that covers the room well enough, and those of the groups below it.
struct Cover {
    Group top;   ///< empty for a room that nothing covers well enough
    Group below; ///< then every ceiling
};

Cover coverOf(CsDbCacheDataRoom& room)
{
    Group ceilings;
    for (auto& [id, ceiling] : room.mCeilingCaches)
        ceilings.push_back(&ceiling);
    std::ranges::stable_sort(ceilings, {}, elevationOf);

    Cover cover;
    while (!ceilings.empty()) {
        Group group = takeFirstGroup(ceilings);
        trimSlabsAtRoofs(group);
        if (coversRoom(room, group)) {
            cover.top = std::move(group);
            return cover;
        }
        cover.below.insert(cover.below.end(), group.begin(), group.end());
    }
    return cover;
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

/// All above the part of the room that the slab covers, where its holes leave the room to go on up.
Tessor::Body sweptUpOverCover(CsDbCacheDataEntity& slab)
{
    Tessor::Body swept = sweptUp(slab);
    const double top = swept.interval().max.z;
    for (const Tessor::Body& hole : slab.shape().holes()) {
        const Tessor::Body placed = hole.transformed(slab.placement());
        bodies::subtract(swept, bodies::prismBetween(shadowOf(placed), placed.interval().min.z, top));
    }
    return swept;
}

/// Roofs and the slabs that close the room shut off all above them, and a slab below those all above the part of the
/// room that it covers, whichever closes the room: what lies over it is another storey's. A slab that hangs together
/// with the roofs that close the room, as a collar does, is a gallery, with air on top.
void keepExtrusionsOf(CsDbCacheDataRoom& room, const Cover& cover)
{
    for (auto& [id, ceiling] : room.mCeilingCaches) {
        ceiling.mBodyOriginal.reset();
        if (cover.below.contains(&ceiling) && !isRoof(id))
            ceiling.mBodyExtruded = sweptUpOverCover(ceiling);
        else if (isRoof(id) || (!isRoof(room.mTopCeilingId) && cover.top.contains(&ceiling)))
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
    return bodies::prismBetween(area, box.min.z - height, box.max.z + height);
}

/// What of the plan a ceiling covers: its shadow less those of its holes.
VyrGeProfile planCoveredBy(CsDbCacheDataEntity& ceiling)
{
    VyrGeProfile cover = cleanShadowOf(ceiling);
    for (auto& hole : ceiling.mSubAreas)
        if (hole.mSubAreaType == eSubAreaHole && !cover.isEmpty())
            cover = cover.subtract(shadowOf(hole.bodyWorking())).value_or(VyrGeProfile());
    return cover;
}

struct Part {
    CsDbCacheDataEntity* ceiling;     ///< null for what touches none, which hangs free
    std::optional<Tessor::Body> body; ///< none for the whole beam
};

/// The beam cut where the ceilings that it is part of meet, each part under one of them. Where two overlap, the part
/// is the lower one's, and of two at one height the earlier's, as the body that they share is. What lies under none,
/// or under a hole, touches no slab above it.
CsArray<Part> partsUnder(const Group& ceilings, CsDbCacheDataEntity& beam)
{
    const VyrGeProfile plan = shadowOf(beam.bodyWorking());
    // An overlay may move each edge by the tolerance, and an area with it.
    const double tolerance = Tessor::gEpsAbs * plan.length();
    Group precedence = ceilings;
    std::ranges::stable_sort(precedence, [](CsDbCacheDataEntity* one, CsDbCacheDataEntity* other) {
        return elevationOf(other) - elevationOf(one) > Tessor::gEpsAbs;
    });
    CsArray<VyrGeProfile> covers;
    for (auto* ceiling : precedence)
        covers.push_back(planCoveredBy(*ceiling));
    CsArray<const VyrGeProfile*> plans;
    for (const VyrGeProfile& cover : covers)
        plans.push_back(&cover);
    auto [areas, hanging] = partByPrecedence(plan, plans);

    struct Own {
        CsDbCacheDataEntity* ceiling;
        VyrGeProfile area;
    };
    CsArray<Own> owns;
    for (auto* ceiling : ceilings) {
        VyrGeProfile& area =
            areas[static_cast<std::size_t>(std::ranges::find(precedence, ceiling) - precedence.begin())];
        if (area.area() > tolerance)
            owns.push_back({ceiling, std::move(area)});
    }
    if (owns.empty())
        return {{nullptr, std::nullopt}};
    const bool hangsFreeAnywhere = hanging.area() > tolerance;
    if (owns.size() == 1 && !hangsFreeAnywhere)
        return {{owns.front().ceiling, std::nullopt}};

    // Where nothing hangs free, the last part takes all that is left, so that no sliver of the cuts is lost.
    CsArray<Part> parts;
    Tessor::Body rest = beam.bodyWorking();
    for (std::size_t index = 0; index < owns.size(); ++index) {
        if (index + 1 == owns.size() && !hangsFreeAnywhere) {
            parts.push_back({owns[index].ceiling, std::move(rest)});
            return parts;
        }
        Tessor::Body part = rest;
        bodies::intersect(part, prismOver(owns[index].area, rest));
        bodies::subtract(rest, part);
        parts.push_back({owns[index].ceiling, std::move(part)});
    }
    parts.push_back({nullptr, std::move(rest)});
    return parts;
}

/// Each part of the beam is measured with the ceiling above it that it touches, in that ceiling's finish, whatever the
/// order of the file. What touches none hangs free, in the beam's own finish.
void hangInCeilings(CsDbCacheDataRoom& room, CsDbCacheDataEntity&& beam)
{
    Group holding;
    for (auto& [id, ceiling] : room.mCeilingCaches)
        if (!isMember(id) && isPartOf(room, ceiling, beam))
            holding.push_back(&ceiling);
    for (auto& [ceiling, body] : partsUnder(holding, beam)) {
        if (body && body->isEmpty())
            continue;
        if (!ceiling) {
            // The part that hangs free comes last, and is measured by itself.
            if (body)
                beam.mBodyWorking = std::move(body);
            accept(room.mCeilingCaches, std::move(beam));
            return;
        }
        auto& piece = mergeInto(*ceiling, beam.mId);
        piece.mCacheId = beam.mCacheId;
        piece.mCutFromRoom = true;
        piece.mBodyWorking = std::move(body);
    }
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
        if (isFreeColumn(member))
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
        if (hangsInRoom)
            hangInCeilings(room, std::move(member));
    }
}

/// The parts of a beam: one under each ceiling that it is part of, and what of it hangs free.
struct Beam {
    VyrDbObjectId id;
    CsArray<Tessor::Body*> parts;

    [[nodiscard]] double volume() const
    {
        double volume = 0;
        for (const auto* part : parts)
            volume += part->volume();
        return volume;
    }

    /// From the lowest to the highest point of the beam over the plan of the box.
    [[nodiscard]] std::pair<double, double> heightsWithin(const Box3& box) const
    {
        Box3 reach;
        for (const auto* part : parts) {
            if (!part->interval().overlaps(box))
                continue;
            Box3 column = box;
            column.min.z = part->interval().min.z;
            column.max.z = part->interval().max.z;
            Tessor::Body within = *part;
            bodies::intersect(within, Tessor::Body::box(column));
            reach.add(within.interval());
        }
        return {reach.min.z, reach.max.z};
    }
};

CsArray<Beam> beamsIn(CsDbCacheDataRoom& room)
{
    CsArray<Beam> beams;
    forEachBeamPart(room, [&](const VyrDbObjectId&, const VyrDbObjectId& id, Tessor::Body& part) {
        Beam* beam = beams.findIf([&](const Beam& each) { return each.id == id; });
        (beam ? *beam : beams.emplace_back(Beam{id, {}})).parts.push_back(&part);
    });
    return beams;
}

/// The box around what two beams share; empty where they do not cross.
Box3 crossingOf(const Beam& one, const Beam& other)
{
    Box3 crossing;
    for (const auto* part : one.parts) {
        for (const auto* another : other.parts) {
            if (!bodies::overlap(*part, *another))
                continue;
            Tessor::Body shared = *part;
            bodies::intersect(shared, *another);
            crossing.add(shared.interval());
        }
    }
    return crossing;
}

/// Where two beams cross, a face of the crossing shows only where they are flush, on top or below: that face is the
/// deeper one's, which carries the other, and of two as deep the larger one's. Of two alike, whose styles alone tell
/// them apart, it is the one's whose style comes first by name.
bool ownsCrossing(const Beam& one, const Beam& other, const Box3& crossing)
{
    const auto depthOf = [&](const Beam& beam) {
        const auto [bottom, top] = beam.heightsWithin(crossing);
        return top - bottom;
    };
    if (const double deeper = depthOf(one) - depthOf(other); std::abs(deeper) > Tessor::gEpsAbs)
        return deeper > 0;
    constexpr double kRelativeTolerance = 1e-9;
    const double oneVolume = one.volume(), otherVolume = other.volume();
    if (std::abs(oneVolume - otherVolume) > kRelativeTolerance * std::max(oneVolume, otherVolume))
        return oneVolume > otherVolume;
    const CString oneStyle = VyrDbRbkUtils::objectToStyleName(one.id.hostId()),
                  otherStyle = VyrDbRbkUtils::objectToStyleName(other.id.hostId());
    return oneStyle != otherStyle ? oneStyle < otherStyle : one.id < other.id;
}

/// Where two beams cross, the crossing is one's, and the other falls into lumps. Each part of either lies under the
/// ceiling that measures it, or hangs free, so the crossing is measured once, and in a finish that the order of the
/// file does not decide. Every crossing is decided on the beams as they are drawn, before any of them is cut, so that
/// no crossing hangs on which of the others was cut first.
void separateCrossingBeams(CsDbCacheDataRoom& room)
{
    CsArray<Beam> beams = beamsIn(room);
    struct Cut {
        std::size_t owner, cut;
    };
    CsArray<Cut> cuts;
    for (std::size_t one = 0; one < beams.size(); ++one) {
        for (std::size_t other = one + 1; other < beams.size(); ++other) {
            const Box3 crossing = crossingOf(beams[one], beams[other]);
            if (crossing.isEmpty())
                continue;
            const bool oneOwns = ownsCrossing(beams[one], beams[other], crossing);
            cuts.push_back(oneOwns ? Cut{one, other} : Cut{other, one});
        }
    }
    std::map<std::size_t, CsArray<Tessor::Body>> ownersAsDrawn;
    for (const auto& [owner, cut] : cuts)
        if (!ownersAsDrawn.contains(owner))
            for (const auto* part : beams[owner].parts)
                ownersAsDrawn[owner].push_back(*part);
    for (const auto& [owner, cut] : cuts)
        for (auto* part : beams[cut].parts)
            for (const auto& kept : ownersAsDrawn.at(owner))
                bodies::subtract(*part, kept);
}

} // namespace

void findCeilings(CsDbCacheDataRoom& room, const Candidates& slabsAndRoofs, const Candidates& members)
{
    acceptSlabsAbove(room, slabsAndRoofs);
    const Cover cover = coverOf(room);
    chooseTopCeiling(room, cover.top);
    dropStoreysAbove(room, cover.top);
    keepExtrusionsOf(room, cover);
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
    // The roof with the highest eave may be a mere dormer, so all of them have a say, each over the room: how high a
    // roof rises beyond it is none of the room's. One that only touches the room has its say as a whole.
    const Tessor::Body overRoom = towerOn(room.profileOriginal());
    double height = -kInfinity;
    for (auto& [id, ceiling] : room.mCeilingCaches) {
        if (id != room.mTopCeilingId && !room.mTopRoofIds.contains(id))
            continue;
        Tessor::Body part = ceiling.bodyWorking();
        bodies::intersect(part, overRoom);
        height = std::max(height, VyrDbRbkGeometryManager::getHighestElevationOnLowerFaces(
                                      part.isEmpty() ? ceiling.bodyWorking() : part));
    }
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

void forEachBeamPart(
    CsDbCacheDataRoom& room,
    const std::function<void(const VyrDbObjectId& ceilingId, const VyrDbObjectId& beamId, Tessor::Body& part)>& visit)
{
    for (auto& [id, ceiling] : room.mCeilingCaches) {
        if (isMember(id))
            visit(id, id, ceiling.bodyWorking());
        for (auto& piece : ceiling.mSubAreas)
            if (piece.mIsMergedPiece && isMember(piece.mId))
                visit(id, piece.mId, piece.bodyWorking());
    }
}

} // namespace detection
