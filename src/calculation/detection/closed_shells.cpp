#include "calculation/body_operations.hpp"
#include "calculation/caches/element_shape.hpp"
#include "calculation/calculation_manager.hpp"
#include "calculation/current_calculation.hpp"
#include "calculation/detection/phases.hpp"
#include "calculation/detection/working_profile.hpp"
#include "calculation/pieces.hpp"
#include "family/spaces/space.hpp"
#include "framework/algorithm.hpp"
#include "geometry/outlines.hpp"
#include "geometry/tolerances.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace detection {
namespace {

/// A room without a top ceiling is as high as its highest wall. One that no wall bounds either, as a terrace or a room
/// under a light well, is at least as high as it is drawn: its floor, and the beams and columns in its air, still bound
/// it.
double heightOf(CsDbCacheDataRoom& room)
{
    double highestWall = 0;
    bool isBounded = false;
    for (auto& [id, wall] : room.mWallCaches) {
        highestWall = std::max(highestWall, wall.bodyWorking().interval().max.z);
        isBounded = isBounded || !isFreeColumn(wall);
    }
    if (!isBounded)
        if (const auto space = openForRead<VyrDbSpace>(room.mId))
            highestWall = std::max(highestWall, space->height());
    return std::clamp(ceilingHeight(room).value_or(highestWall), 0.0,
                      VyrDbRbkCalculationManager::instance().getCeilingDetectionTopHeightLimit());
}

/// The wall element that a ring runs around all the way; null when there is none.
CsDbCacheDataEntity* soleElementOf(CsDbCacheDataRoom& room, const VyrGeRing& ring)
{
    const auto wall = room.mWallCaches.find(room.elementAlong(ring.segments().front()));
    const auto runsAlongWall = [&](const VyrGeSegment& edge) { return room.elementAlong(edge) == wall->first; };
    return wall != room.mWallCaches.end() && std::ranges::all_of(ring.segments(), runsAlongWall) ? &wall->second
                                                                                                 : nullptr;
}

/// Four times what one of the arc's facets falls short of it.
double getArcFacetDeviation(const KxGeCurve2d& arc)
{
    return 4 * arc.radius() * (1 - std::cos(arc.sweep() / facetCount(arc) / 2));
}

/// A free-standing member of the wall elements, such as a column, seen from below.
struct Column {
    VyrDbObjectId id;
    CsDbCacheDataEntity* element;
    VyrGeProfile shadow;
};

/// The outline may run round columns without naming one alone all round: in a hole that names nothing, round two
/// columns that touch, in a notch. The room goes on above them all the same.
class ColumnsInOutline {
public:
    explicit ColumnsInOutline(CsDbCacheDataRoom& room) : mRoom(room)
    {
        for (auto& [id, element] : room.mWallCaches)
            if (isFreeColumn(element))
                mColumns.push_back({id, &element, cleanShadowOf(element)});
    }

    /// Fills the shell in over the columns, down to their bodies, as far as the outline would enclose them if it ran
    /// straight past them. A hole that runs round one element alone is left to the caller.
    void fill(Tessor::Body& shell, double height)
    {
        if (mColumns.empty())
            return;
        const auto& rings = mRoom.mProfileWorking.rings();
        for (std::size_t index = 0; index < rings.size(); ++index)
            if (index == 0 || !soleElementOf(mRoom, rings[index]))
                fillAlong(rings[index], index > 0, shell, height);
    }

    /// Where the room goes on over the columns, as far as it has been filled in.
    [[nodiscard]] const VyrGeProfile& filled() const { return mFilled; }

    /// The curved elements that the arc runs along: the one that it names, or where it names nothing, the columns.
    CsArray<VyrDbObjectId> curvedAlong(const VyrGeSegment& arc) const
    {
        if (const VyrDbObjectId named = mRoom.elementAlong(arc); !named.isNull())
            return {named};
        CsArray<VyrDbObjectId> ids;
        for (const Column* column : columnsAlong(arc))
            ids.push_back(column->id);
        return ids;
    }

private:
    using Run = CsArray<const Column*>;

    /// Where a run of the outline leaves the columns, and which way it goes on there.
    struct End {
        KxGePoint2d point;
        KxGeVector2d onward;
    };

    /// The columns along which the edge runs all its length: the one that it names, or where it names nothing, those
    /// on whose shadows' edges it lies, between any two of their corners and within the depth of a facet of an arc.
    /// None where some part of it runs along no column.
    Run columnsAlong(const VyrGeSegment& edge) const
    {
        Run along;
        if (const VyrDbObjectId named = mRoom.elementAlong(edge); !named.isNull()) {
            if (const auto found = std::ranges::find(mColumns, named, &Column::id); found != mColumns.end())
                along.push_back(&*found);
            return along;
        }
        const double tolerance = edge.isArc() ? std::max(kTouchTolerance, getArcFacetDeviation(edge)) : kTouchTolerance;
        std::vector<double> breaks{0, 1};
        if (!edge.isArc())
            for (const Column& column : mColumns)
                for (const auto& ring : column.shadow.rings())
                    for (const auto& side : ring.segments())
                        if (edge.distanceTo(side.start) < tolerance)
                            breaks.push_back(std::clamp(edge.closestParameter(side.start), 0.0, 1.0));
        std::ranges::sort(breaks);
        CsArray<KxGePoint2d> points{edge.start, edge.end};
        for (std::size_t index = 1; index < breaks.size(); ++index)
            if (breaks[index] - breaks[index - 1] > 0)
                points.push_back(edge.pointAt((breaks[index - 1] + breaks[index]) / 2));
        for (const KxGePoint2d point : points) {
            bool isAlongColumn = false;
            for (const Column& column : mColumns) {
                if (column.shadow.closestDistance(point) < tolerance) {
                    isAlongColumn = true;
                    along.appendUnique(&column);
                }
            }
            if (!isAlongColumn)
                return {};
        }
        return along;
    }

    /// The run turns round what lies to its right, where the columns stand, rather than pass them by as it may pass a
    /// wall: it is closed the way that the outline would go straight past them, on along the lines of its ends to where
    /// they meet, or across where they do not meet ahead of it.
    static bool bendsRound(VyrGeRing run, const End& from, const End& to)
    {
        const KxGePoint2d start = run.segments().front().start, end = run.segments().back().end;
        const KxGeVector2d onto = from.onward.normalized(), onward = to.onward.normalized();
        if (const double turn = onto.cross(onward); std::abs(turn) > kTouchTolerance) {
            const KxGePoint2d corner = start + onto * ((end - start).cross(onward) / turn);
            if ((corner - start).dot(onto) > 0 && (end - corner).dot(onward) > 0) {
                run.appendSegment(KxGeCurve2d{end, corner, 0});
                run.appendSegment(KxGeCurve2d{corner, start, 0});
                return run.area() < -kTouchTolerance * run.length();
            }
        }
        run.appendSegment(KxGeCurve2d{end, start, 0});
        return run.area() < -kTouchTolerance * run.length();
    }

    /// A hole that runs along columns all round is filled over them, and elsewhere each run of edges along columns
    /// that turns round them.
    void fillAlong(const VyrGeRing& ring, bool isHole, Tessor::Body& shell, double height)
    {
        const auto& edges = ring.segments();
        CsArray<Run> along;
        Run all;
        for (const auto& edge : edges) {
            along.push_back(columnsAlong(edge));
            for (const Column* column : along.back())
                all.appendUnique(column);
        }
        const auto past = std::ranges::find_if(along, [](const Run& columns) { return columns.empty(); });
        if (past == along.end()) {
            if (isHole)
                fillOver(all, {}, shell, height);
            return;
        }
        const std::size_t count = edges.size(), start = past - along.begin();
        for (std::size_t index = start + 1; index < start + count; ++index) {
            if (along[index % count].empty())
                continue;
            const std::size_t first = index;
            Run run;
            VyrGeRing round;
            for (; !along[index % count].empty(); ++index) {
                round.appendSegment(edges[index % count]);
                for (const Column* column : along[index % count])
                    run.appendUnique(column);
            }
            const End from{edges[first % count].start, edges[(first - 1) % count].tangentAt(1)};
            const End to{edges[(index - 1) % count].end, edges[index % count].tangentAt(0)};
            if (bendsRound(round, from, to))
                fillOver(run, {from, to}, shell, height);
        }
    }

    /// Over the columns' footprints, less what other elements stand on. Where the outline leaves the columns at no
    /// element, at an open edge say, the room ends on the line on which the outline goes on. The run takes in every
    /// column that the outline goes on along, so another column at its end only touches it there, as one beyond an
    /// open edge may.
    void fillOver(const Run& run, const CsArray<End>& ends, Tessor::Body& shell, double height)
    {
        VyrGeProfile area;
        for (const Column* column : run)
            uniteInto(area, column->shadow);
        CsArray<End> openEnds = ends;
        for (auto& [id, element] : mRoom.mWallCaches) {
            const bool isInRun = std::ranges::any_of(run, [&](const Column* column) { return column->id == id; });
            if (isInRun || !area.getExtents().overlaps(element.bodyOriginalClean().interval().xy(), kTouchTolerance))
                continue;
            const VyrGeProfile shadow = cleanShadowOf(element);
            if (std::ranges::find(mColumns, id, &Column::id) == mColumns.end())
                openEnds.removeIf([&](const End& end) {
                    return shadow.pointContainment(end.point) != VyrGeProfile::Containment::outside;
                });
            const auto rest = area.subtract(shadow);
            if (!rest)
                return;
            area = *rest;
        }
        for (const End& end : openEnds) {
            const auto rest = area.splitByLine(end.point, end.point - end.onward.normalized());
            if (!rest)
                return;
            area = *rest;
        }
        const VyrGeProfile filled = partsTouching(area, mRoom.mProfileWorking);
        uniteInto(mFilled, filled);
        Tessor::Body air = filled.extrude(kZAxis * height);
        for (const Column* column : run)
            bodies::subtract(air, column->element->bodyWorking());
        bodies::unite(shell, air);
    }

    /// What lies beyond a wall, where a column runs on through it, is not the room's.
    static VyrGeProfile partsTouching(const VyrGeProfile& area, const VyrGeProfile& profile)
    {
        VyrGeProfile parts;
        bool touches = false;
        for (const auto& ring : area.rings()) {
            if (ring.area() > 0)
                touches = CsDbGeoFace3dManager::areVyrRingsTouching(ring, profile);
            if (touches)
                parts.appendRing(ring);
        }
        return parts;
    }

    CsDbCacheDataRoom& mRoom;
    CsArray<Column> mColumns;
    VyrGeProfile mFilled;
};

/// The air follows a free-standing element's body, which need not be a prism of the room's height.
void fillAroundColumns(CsDbCacheDataRoom& room, ColumnsInOutline& columns, Tessor::Body& shell, double height)
{
    const auto& rings = room.mProfileWorking.rings();
    for (std::size_t index = rings.size(); index-- > 1;) {
        if (auto* column = soleElementOf(room, rings[index])) {
            bodies::unite(shell, cleanShadowOf(*column).extrude(kZAxis * height));
            bodies::subtract(shell, column->bodyWorking());
        }
    }
    columns.fill(shell, height);
}

/// Arcs along curved elements are faceted into them, and the elements join `curved`. An arc that names nothing is
/// faceted into the columns that it runs along all the same: it need not be split where theirs are, since a boolean
/// joins the arcs of a circle and halves it again from wherever it starts.
VyrGeProfile facetedIntoCurvedElements(const ColumnsInOutline& columns, const VyrGeProfile& profile,
                                       CsArray<VyrDbObjectId>& curved)
{
    VyrGeProfile faceted;
    for (const auto& ring : profile.rings()) {
        std::vector<double> deviations;
        for (const auto& edge : ring.segments()) {
            const CsArray<VyrDbObjectId> along = edge.isArc() ? columns.curvedAlong(edge) : CsArray<VyrDbObjectId>{};
            deviations.push_back(along.empty() ? 0 : getArcFacetDeviation(edge));
            for (const VyrDbObjectId& id : along)
                curved.appendUnique(id);
        }
        faceted.appendRing(ring.facetArcs(deviations));
    }
    return faceted;
}

void subtractWalls(CsDbCacheDataRoom& room, Tessor::Body& body, const CsArray<VyrDbObjectId>& walls)
{
    for (auto& [id, wall] : room.mWallCaches)
        if (walls.contains(id))
            bodies::subtract(body, wall.bodyWorking());
}

/// The working profile's prism, up to the free-standing elements in its holes.
///
/// The facets of an arc never quite match those of the curved element along it. So the prism is made to reach into
/// such elements, and loses their bodies last, after any column has been filled in around.
Tessor::Body shellOf(CsDbCacheDataRoom& room, ColumnsInOutline& columns, double height)
{
    CsArray<VyrDbObjectId> curved;
    Tessor::Body shell = facetedIntoCurvedElements(columns, room.mProfileWorking, curved).extrude(kZAxis * height);
    fillAroundColumns(room, columns, shell, height);
    subtractWalls(room, shell, curved);
    return shell;
}

/// The piece is named after the wall element that fills it, or after its host where several do.
void addPiece(CsDbCacheDataRoom& room, CsDbCacheDataEntity& host, const Tessor::Body& lump)
{
    auto& piece = host.createEntitySubAreaCache();
    piece.mIsAddedPiece = true;
    piece.mSubAreaType = eSubAreaMerged;
    piece.mBodyWorking = lump;
    bodies::subtract(piece.bodyWorking(), host.bodyWorking());
    for (auto& [id, wall] : room.mWallCaches)
        if (bodies::overlap(piece.bodyWorking(), wall.bodyWorking()))
            piece.mId = piece.mId.isNull() ? id : host.mId;
}

/// Floors and ceilings are measured across the holes of the outline, and what stands in those is deducted by name.
void addPiecesInHoles(CsDbCacheDataRoom& room, const ColumnsInOutline& columns, double height)
{
    if (room.mProfileWorking.rings().size() < 2)
        return;
    // Along a curved element the outline is faceted as the shell is: the slivers between two facetings of one arc stand
    // in no hole.
    CsArray<VyrDbObjectId> curved;
    Tessor::Body outline =
        facetedIntoCurvedElements(columns, VyrGeProfile(room.mProfileWorking.rings().front()), curved)
            .extrude(kZAxis * height);
    subtractWalls(room, outline, curved);
    const Tessor::Body gaps = CsDbGeoFace3dManager::instance().safeBodyBoolOperationResult(
        outline, room.bodyClosedShellWorking(), Tessor::BoolOperType::subtract);
    for (const auto& lump : gaps.decomposeIntoLumps())
        for (auto* hosts : {&room.mFloorCaches, &room.mCeilingCaches})
            for (auto& [id, host] : *hosts)
                if (bodies::meet(lump, host.bodyWorking()))
                    addPiece(room, host, lump);
}

/// The room reaches into the niches that are part of the elements' working bodies.
void reachIntoNiches(CsDbCacheDataRoom& room, EntityCacheMap& elements)
{
    for (auto& [id, element] : elements) {
        for (const auto& modifier : element.shape().appliedModifiers().mSubtractive) {
            Tessor::Body niche = modifier.mBody.transformed(element.placement());
            if (!bodies::meet(room.bodyClosedShellWorking(), niche))
                continue;
            bodies::intersect(niche, element.bodyOriginalClean());
            bodies::unite(room.bodyClosedShellWorking(), bodies::partOpenTo(room.bodyClosedShellWorking(), niche));
        }
    }
}

void subtractProjectingPieces(CsDbCacheDataRoom& room, EntityCacheMap& elements)
{
    for (auto& [id, element] : elements)
        for (auto& piece : element.mSubAreas)
            if (piece.mCutFromRoom)
                bodies::subtract(room.bodyClosedShellOriginal(), piece.bodyWorking());
}

/// An element without a body stays: it may still be measured along the outline. So does one that cannot be tested,
/// rather than the whole room failing for it; the failure is recorded all the same. The kept ones stay whatever.
void dropUntouched(CsDbCacheDataRoom& room, EntityCacheMap& elements, const CsArray<VyrDbObjectId>& kept)
{
    for (auto entry = elements.begin(); entry != elements.end();) {
        bool stays = true;
        CsAlgorithm::fenced(room.mId, [&] {
            const Tessor::Body& body = entry->second.bodyWorking();
            stays = kept.contains(entry->first) || body.isEmpty() || bodies::meet(room.bodyClosedShellWorking(), body);
        });
        entry = stays ? std::next(entry) : elements.erase(entry);
    }
}

void cutWallsAt(CsDbCacheDataRoom& room, double height)
{
    for (auto& [id, wall] : room.mWallCaches) {
        bodies::cutAt(wall.bodyWorking(), height);
        for (auto& subArea : wall.mSubAreas)
            if (subArea.mIsMergedPiece || subArea.mCutFromRoom || subArea.mIsInsideHost)
                bodies::cutAt(subArea.bodyWorking(), height);
    }
}

/// Where a wall ends flush in a platform or a gallery, the room sees the slab.
void cutWallsAtSlabs(CsDbCacheDataRoom& room, double height)
{
    for (auto* slabs : {&room.mFloorCaches, &room.mCeilingCaches}) {
        for (auto& [slabId, slab] : *slabs) {
            const Box3 box = slab.bodyWorking().interval();
            if (isMember(slabId) || isRoof(slabId) || box.max.z <= Tessor::gEpsAbs ||
                box.min.z >= height - Tessor::gEpsAbs)
                continue;
            for (auto& [id, wall] : room.mWallCaches)
                bodies::subtract(wall.bodyWorking(), slab.bodyWorking());
        }
    }
}

bool isMeasuredByItself(const CsDbCacheDataRoom::Modifier& modifier)
{
    const auto& faceManager = CsDbGeoFace3dManager::instance();
    switch (modifier.type) {
    case eSubAreaMerged: return true;
    case eSubAreaModifierOther: return faceManager.interferenceFlag();
    case eSubAreaModifierSelf: return faceManager.bodyModifierFlag();
    default: return false;
    }
}

void subtractModifiers(CsDbCacheDataRoom& room)
{
    for (const auto& modifier : room.mModifiers)
        bodies::subtract(isMeasuredByItself(modifier) ? room.bodyClosedShellOriginal() : room.bodyClosedShellWorking(),
                         modifier.body);
}

void subtractFloorsAndCeilings(CsDbCacheDataRoom& room)
{
    for (const auto& [id, floor] : room.mFloorCaches)
        bodies::subtract(room.bodyClosedShellWorking(), floor.mBodyExtruded);
    for (auto& [id, ceiling] : room.mCeilingCaches) {
        const bool hasAirAbove = ceiling.mBodyExtruded.isEmpty();
        bodies::subtract(room.bodyClosedShellWorking(), hasAirAbove ? ceiling.bodyWorking() : ceiling.mBodyExtruded);
        bodies::subtract(room.bodyClosedShellOriginal(), hasAirAbove ? ceiling.bodyWorking() : ceiling.mBodyExtruded);
    }
}

/// A collar ceiling may cover too little of a room to close it, and yet reach from roof to roof. Unless it has a hole,
/// the loft that it shuts off is no part of the room.
void dropSealedLofts(CsDbCacheDataRoom& room)
{
    bool hasGallery = false;
    CsBodies holes;
    for (auto& [id, slab] : room.mCeilingCaches) {
        if (!room.mFloorCaches.contains(id))
            continue;
        hasGallery = true;
        for (auto& subArea : slab.mSubAreas)
            if (subArea.mIsInsideHost)
                holes.push_back(subArea.bodyWorking());
    }
    if (!hasGallery)
        return;

    const double floorBand = room.bodyClosedShellWorking().interval().min.z +
                             VyrDbRbkCalculationManager::instance().getFloorCeilingDetectionHeightLimit();
    for (const Tessor::Body& lump : room.bodyClosedShellWorking().decomposeIntoLumps()) {
        const auto leadsUp = [&](const Tessor::Body& hole) { return bodies::meet(lump, hole); };
        if (lump.interval().min.z > floorBand && std::ranges::none_of(holes, leadsUp)) {
            bodies::subtract(room.bodyClosedShellWorking(), lump);
            bodies::subtract(room.bodyClosedShellOriginal(), lump);
        }
    }
}

/// Beams that rest on walls lower than the room, or hang just above them, beside the outline.
struct BeamsBeside {
    /// What of each lies behind the faces that it shows the room.
    std::map<VyrDbObjectId, VyrGeProfile> plans;
    /// The ceilings that hold them, which may meet the room only along an edge.
    CsArray<VyrDbObjectId> ceilingIds;
};

/// A beam may rest on a wall lower than the room, or hang just above it, beside the outline, and the room's air end on
/// the outline at its face. What of it lies behind the faces that it shows the room above a wall is the room's to
/// measure, as the next room measures what lies behind its own. Within a wall the beam shows no face, and beyond an
/// open edge it stands in the next room.
BeamsBeside findBeamsBesideOutline(CsDbCacheDataRoom& room, const CsDbCacheDataRoom::Air& air)
{
    // Where the beam runs on from the room, its section touches the part in the room, which the original shell leaves
    // out.
    const Tessor::Body& shell = room.bodyClosedShellOriginal();
    struct Beam {
        VyrDbObjectId ceilingId, beamId;
        Tessor::Body body;
    };
    CsArray<Beam> beams;
    forEachBeamPart(room, [&](const VyrDbObjectId& ceilingId, const VyrDbObjectId& beamId, Tessor::Body& part) {
        beams.push_back({ceilingId, beamId, part});
    });
    // What of a beam stands in the room, hanging free or under a ceiling, has left the shells already; what runs on
    // beyond the outline may still show the room a face there.
    for (Beam& beam : beams)
        if (!beam.body.isEmpty())
            bodies::subtract(beam.body, air.towerOverOutline);
    beams.removeIf([](const Beam& beam) { return beam.body.isEmpty(); });
    BeamsBeside beside;
    if (beams.empty())
        return beside;
    // Over a low column the air is the room's that runs round the column, and the beam stands in it.
    VyrGeProfile walls;
    for (auto& [id, wall] : room.mWallCaches)
        if (!isFreeColumn(wall))
            uniteInto(walls, cleanShadowOf(wall));
    for (auto& [ceilingId, beamId, beam] : beams) {
        for (auto& [id, wall] : room.mWallCaches)
            bodies::subtract(beam, wall.bodyWorking());
        const Box3 box = beam.interval();
        const double depth = (box.max - box.min).length();
        for (const VyrGeoFace3d& side : uprightContacts(room, shell, beam)) {
            // Square to the face through all of the beam, whichever way the face looks.
            Tessor::Body behind = side.mProfile.extrude(kZAxis * 2 * depth)
                                      .transformed(side.mPlane.frame() * KxGeMatrix3d::translation(kZAxis * -depth));
            bodies::intersect(behind, beam);
            const VyrGeProfile plan = shadowOf(behind);
            const auto overWalls = plan.isEmpty() || walls.isEmpty() ? std::nullopt : plan.intersect(walls);
            // An overlay may move each edge by the tolerance, and an area with it.
            if (!overWalls || overWalls->area() <= Tessor::gEpsAbs * plan.length())
                continue;
            uniteInto(beside.plans[beamId], *overWalls);
            beside.ceilingIds.appendUnique(ceilingId);
        }
    }
    return beside;
}

/// A beam, a column or a plinth may run on into the next room or storey; what it covers there is not this room's loss.
/// Where two cover the same spot it is lost once: to the one that stands on the floor, else to the earlier. Each keeps
/// what the room sees of it: of a beam beside the outline, what lies behind its own faces there.
void fitMergedPieces(CsDbCacheDataRoom& room, CsDbCacheDataEntity& host, const Tessor::Body& seen,
                     const std::map<VyrDbObjectId, Tessor::Body>& seenBeside)
{
    CsArray<CsDbCacheDataEntity*> pieces;
    for (auto& piece : host.mSubAreas)
        if (piece.mIsMergedPiece || piece.mIsAddedPiece)
            pieces.push_back(&piece);
    std::ranges::stable_partition(pieces, [&](const auto* piece) {
        return room.mMergedElementIds.contains(piece->mId) || room.mWallCaches.contains(piece->mId);
    });

    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
        if ((*piece)->mIsMergedPiece) {
            const auto beside = seenBeside.find((*piece)->mId);
            bodies::intersect((*piece)->bodyWorking(), beside == seenBeside.end() ? seen : beside->second);
        }
        for (auto earlier = pieces.begin(); earlier != piece; ++earlier)
            bodies::subtract((*piece)->bodyWorking(), (*earlier)->bodyWorking());
    }
}

/// The outer edge of the working profile, with where the room goes on over the columns that it runs round.
VyrGeProfile outlineOverColumns(const CsDbCacheDataRoom& room, const CsDbCacheDataRoom::Air& air)
{
    VyrGeProfile outline(room.mProfileWorking.rings().front());
    uniteInto(outline, air.overColumns);
    return outline;
}

/// The parts of the outline's holes that the room does not run round, as a stair opening or another room drawn in the
/// hole: they are none of the room. It runs round the elements that a hole's edges name, and the columns over which
/// its air goes on; a column that only touches a hole's edge stands in the hole, and over it the air is no one's, or
/// that of the room drawn there.
VyrGeProfile voidsOf(CsDbCacheDataRoom& room, const CsDbCacheDataRoom::Air& air)
{
    VyrGeProfile voids;
    const auto& rings = room.mProfileWorking.rings();
    for (std::size_t index = 1; index < rings.size(); ++index) {
        VyrGeRing ring = rings[index];
        const CsArray<VyrDbObjectId> named = elementsNamedBy(room, ring);
        ring.reverse();
        std::optional<VyrGeProfile> open = VyrGeProfile(std::move(ring));
        for (auto& [id, wall] : room.mWallCaches)
            if (open && named.contains(id) && open->getExtents().overlaps(wall.profileProjection().getExtents()))
                open = open->subtract(wall.profileProjection());
        if (open && !air.overColumns.isEmpty())
            open = open->subtract(air.overColumns);
        if (open)
            voids.appendRings(std::move(*open));
    }
    return voids;
}

/// Where free beams are the room's: over the outline, and a beam that bounds the room's air beside it also behind its
/// own faces there, but not behind another's that it crosses. None is the room's over a hole of the outline that the
/// room does not run round.
void findTowersOfFreeBeams(CsDbCacheDataRoom& room, CsDbCacheDataRoom::Air& air)
{
    if (room.mProfileWorking.rings().empty())
        return;
    const VyrGeProfile outline = outlineOverColumns(room, air);
    const VyrGeProfile voids = voidsOf(room, air);
    const auto towerOver = [&](const VyrGeProfile& plan) {
        Tessor::Body tower = towerOn(plan);
        if (!voids.isEmpty())
            bodies::subtract(tower, towerOn(voids));
        return tower;
    };
    air.towerOfFreeBeams = towerOver(outline);
    for (const auto& [id, beside] : air.besideOutline) {
        if (!room.mCeilingCaches.contains(id))
            continue;
        VyrGeProfile plan = outline;
        uniteInto(plan, beside);
        air.towersOfFreeBeamsBeside.emplace(id, towerOver(plan));
    }
}

} // namespace

bool isColumn(const VyrDbObjectId& id)
{
    return VyrDbRbkCalculationManager::instance().getElementShape(id)->memberKind() ==
           VyrDbStructuralMember::Kind::column;
}

bool isFreeColumn(CsDbCacheDataEntity& element)
{
    return element.shape().memberKind() == VyrDbStructuralMember::Kind::column && !element.mIsMergedPiece;
}

Tessor::Body airAbove(CsDbCacheDataEntity& element, double bottom, double top)
{
    const Tessor::Body& body = element.bodyOriginalClean();
    const Box3 extent = body.interval();
    if (extent.isEmpty() || extent.max.z >= top - KxGeContext::gTol.point)
        return {};
    Tessor::Body air = bodies::prismBetween(cleanShadowOf(element), std::max(extent.min.z, bottom), top);
    bodies::subtract(air, body);
    return air;
}

Tessor::Body airOverLowColumns(const CsArray<CsDbCacheDataEntity*>& columns, double top)
{
    Tessor::Body air;
    for (CsDbCacheDataEntity* column : columns) {
        Tessor::Body over = airAbove(*column, -kInfinity, top);
        if (over.isEmpty())
            continue;
        if (air.isEmpty())
            air = std::move(over);
        else
            bodies::unite(air, over);
    }
    return air;
}

VyrGeoFaces uprightContacts(CsDbCacheDataRoom& room, const Tessor::Body& air, const Tessor::Body& body)
{
    constexpr double kUpright = 1e-6;
    VyrGeoFaces sides;
    for (VyrGeoFaces& faces : CsDbGeoFace3dManager::instance().getTouchingProfile(air, body, {}, {}, room.ecsMat()))
        for (VyrGeoFace3d& face : faces)
            if (std::abs(face.mPlane.normal().z) < kUpright && hasMeasure(face))
                sides.push_back(std::move(face));
    return sides;
}

RoomsAbove::RoomsAbove()
{
    const double top = VyrDbRbkCalculationManager::instance().getCeilingDetectionTopHeightLimit();
    CsArray<Box3> boxes;
    for (const VyrDbObjectId& id : drawnObjects(VyrDbSpace::desc())) {
        const auto space = openForRead<VyrDbSpace>(id);
        if (!space || space->profile().isEmpty())
            continue;
        Room above{id, CsDbUtils::getEcsMat(id, true), space->profile()};
        const Box2 plan = above.outline.getExtents();
        const Box3 reach{{plan.min.x, plan.min.y, 0}, {plan.max.x, plan.max.y, top}};
        boxes.push_back(reach.transformed(above.ecsMat));
        mRooms.push_back(std::move(above));
    }
    mIndex = CsBoxIndex(boxes);
}

Tessor::Body RoomsAbove::over(CsDbCacheDataRoom& room, double height) const
{
    Tessor::Body taken;
    const Box3 region = room.bodyClosedShellOriginal().interval();
    for (const std::size_t position : mIndex.overlapping(region.transformed(room.ecsMat()), 0)) {
        const Room& above = mRooms[position];
        const KxGeMatrix3d toRoom = room.ecsMatInv() * above.ecsMat;
        const double base = (toRoom * kOrigin).z;
        if (above.id == room.mId || base <= KxGeContext::gTol.point || base >= height - KxGeContext::gTol.point)
            continue;
        Tessor::Body tower =
            above.outline.extrude(kZAxis * (region.max.z - base + KxGeContext::gTol.point)).transformed(toRoom);
        if (taken.isEmpty())
            taken = std::move(tower);
        else
            bodies::unite(taken, tower);
    }
    return taken;
}

void buildShells(CsDbCacheDataRoom& room, const Candidates& standing, const RoomsAbove& roomsAbove)
{
    room.mProfileWorking = deriveWorkingProfile(room);
    // Only the elements decide the height, so the shells start that high: a taller prism cut there would be the same.
    const double height = heightOf(room);
    ColumnsInOutline columns(room);
    room.mBodyClosedShellOriginal = room.mBodyClosedShellWorking = shellOf(room, columns, height);
    CsDbCacheDataRoom::Air air{.overColumns = columns.filled()};
    if (!room.mProfileWorking.rings().empty())
        air.towerOverOutline = towerOn(outlineOverColumns(room, air));
    addPiecesInHoles(room, columns, height);
    // A room reaches up to the slab or roof above it, or to the base of a room drawn above it, whichever comes first.
    if (const Tessor::Body above = roomsAbove.over(room, height); !above.isEmpty())
        for (Tessor::Body* shell : {&room.mBodyClosedShellOriginal.value(), &room.mBodyClosedShellWorking.value()})
            bodies::subtract(*shell, above);

    reachIntoNiches(room, room.mWallCaches);
    dropUntouched(room, room.mWallCaches, {});
    subtractProjectingPieces(room, room.mFloorCaches);
    subtractProjectingPieces(room, room.mCeilingCaches);
    cutWallsAt(room, height);
    cutWallsAtSlabs(room, height);

    subtractModifiers(room);
    subtractFloorsAndCeilings(room);
    dropSealedLofts(room);
    BeamsBeside beamsBeside = findBeamsBesideOutline(room, air);
    for (auto* slabs : {&room.mFloorCaches, &room.mCeilingCaches}) {
        reachIntoNiches(room, *slabs);
        dropUntouched(room, *slabs, beamsBeside.ceilingIds);
    }
    air.besideOutline = std::move(beamsBeside.plans);
    // What the room sees: its working shell, and what of each beam beside the outline lies behind the faces that the
    // beam shows it, whether or not the beam also runs on into the room. Where a wall reaches up into the beam, the
    // face is the wall's up to its top, and the beam's above. A wall's face beside the outline is no room's, and
    // loses nothing there.
    for (auto& [id, wall] : room.mWallCaches)
        fitMergedPieces(room, wall, room.bodyClosedShellWorking(), {});
    std::map<VyrDbObjectId, Tessor::Body> seenBeside;
    for (const auto& [beamId, plan] : air.besideOutline) {
        Tessor::Body beside = plan.extrude(kZAxis * height);
        for (auto& [id, wall] : room.mWallCaches)
            bodies::subtract(beside, wall.bodyWorking());
        bodies::unite(beside, room.bodyClosedShellWorking());
        seenBeside.emplace(beamId, std::move(beside));
    }
    for (auto* slabs : {&room.mFloorCaches, &room.mCeilingCaches})
        for (auto& [id, slab] : *slabs)
            fitMergedPieces(room, slab, room.bodyClosedShellWorking(), seenBeside);
    air.beyondOpenEdges = airBeyondOpenEdges(room, standing);
    findTowersOfFreeBeams(room, air);
    room.mAir = std::move(air);
}

} // namespace detection
