#include "calculation/surfaces/side_surfaces.hpp"

#include "calculation/body_operations.hpp"
#include "calculation/caches/element_shape.hpp"
#include "calculation/current_calculation.hpp"
#include "calculation/surfaces/element_surface.hpp"
#include "calculation/surfaces/openings.hpp"
#include "family/elements/grid_assemblies.hpp"
#include "family/elements/inserts.hpp"
#include "model/results/side_sub_face.hpp"

#include <set>

namespace {

/// An open line in the upright plane through each facet of the edge: a length without an area.
VyrGeoFaces linesAlong(const VyrGeSegment& edge, const KxGeMatrix3d& matrix)
{
    VyrGeoFaces lines;
    const KxGePoint2dArray corners = facetPoints(edge);
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const KxGePoint3d from = atHeight(corners[i - 1], 0);
        const KxGePoint3d to = atHeight(corners[i], 0);
        const KxGePlane plane = KxGePlane(from, (to - from).cross(kZAxis)).centred();
        VyrGeRing line;
        line.appendSegment(KxGeCurve2d{plane.coordinatesOf(from), plane.coordinatesOf(to)});
        lines.push_back({matrix, plane, VyrGeProfile(std::move(line))});
    }
    return lines;
}

/// Something without a body, such as a line that parts two rooms, is listed by the edges that name it.
void measureAlongOutline(VyrRbkRoomQuantityData& room, const CsDbCacheDataEntity& element)
{
    CsDbCacheDataRoom& cache = cacheOf(room);
    const PieceSource source{eSurfaceType::side, room.mSpaceId, element.mId};
    VyrRbkSurfaceData surface = emptySurface(source);
    for (const VyrGeRing& ring : cache.profileOriginal().rings()) {
        for (const VyrGeSegment& edge : ring.segments()) {
            if (cache.elementAlong(edge) != element.mId)
                continue;
            Piece piece = makePiece(source, eLevelType::member, eOperator::add, linesAlong(edge, cache.ecsMat()));
            piece->mSourceCacheId = static_cast<int>(element.mCacheId);
            piece->calculateFromMembers();
            assignMaterials(*piece, room);
            surface.mFaces.push_back(faceAround(std::move(piece)));
        }
    }
    if (!surface.mFaces.empty())
        room.mSideSurfaces.push_back(std::move(surface));
}

/// A wall of several storeys has rooms with the same outline above one another.
bool isLevelWith(CsDbCacheDataRoom& room, const Box3& worldBox)
{
    return bodies::areLevel(worldBox.transformed(room.ecsMatInv()), room.bodyClosedShellWorking().interval());
}

/// The box of the faces in the opening's elevation, which stands at the origin of the room's coordinates, in which the
/// faces are taken.
Box3 extentsOf(const VyrGeoFaces& faces, const KxGeMatrix3d& elevation)
{
    const auto along = [&](const KxGeVector3d& axis) {
        return reachOf(faces, KxGePlane(kOrigin, axis).transformed(faces.front().mMatrix));
    };
    const Reach x = along(elevation.xAxis), y = along(elevation.yAxis), z = along(elevation.zAxis);
    return {{x.behind, y.behind, z.behind}, {x.inFront, y.inFront, z.inFront}};
}

/// A partition may meet the wall in front of the opening and part it between two rooms, or a column stand there. Each
/// room's part then reaches along the wall to the middle of what stands there, or past it where the opening ends behind
/// it, so that its end and what lies behind that count once. The box of what the room sees of the opening grows so far,
/// in the opening's elevation.
void reachPastWhatStandsBefore(CsDbCacheDataRoom& room, const VyrDbObjectId& wallId, const KxGeMatrix3d& elevation,
                               const Box3& whole, Box3& seen)
{
    // Only what touches the opening's mouth stands before it.
    constexpr double kJustBefore = 0.01;
    const double along = whole.size().x;
    const Box3 inFront{{whole.min.x - along, whole.min.y, seen.min.z - inDrawingUnits(kJustBefore)},
                       {whole.max.x + along, whole.max.y, seen.min.z}};
    const Tessor::Body mouth = Tessor::Body::box(inFront).transformed(elevation);
    const KxGeMatrix3d toElevation = elevation.inverse();
    for (auto& [id, element] : room.mWallCaches) {
        if (id == wallId || !bodies::overlap(element.bodyWorking(), mouth))
            continue;
        Tessor::Body end = element.bodyWorking();
        bodies::intersect(end, mouth);
        const Box3 extents = end.transformed(toElevation).interval();
        const double middle = extents.centre().x;
        if (extents.min.x <= seen.max.x + Tessor::gEpsAbs && middle > seen.max.x)
            seen.max.x = extents.max.x < whole.max.x - Tessor::gEpsAbs ? middle : whole.max.x;
        if (extents.max.x >= seen.min.x - Tessor::gEpsAbs && middle < seen.min.x)
            seen.min.x = extents.min.x > whole.min.x + Tessor::gEpsAbs ? middle : whole.min.x;
    }
}

/// A window may be shared by rooms beside or above one another: each has the part behind its own deduction. The jambs
/// of a door run down through a raised floor, though, and those of a corner window lie beyond the room's corner.
Tessor::Body partBehind(CsDbCacheDataRoom& room, const VyrDbObjectId& wallId, const VyrGeoFaces& deduction,
                        CsDbCacheDataEntity& opening, const KxGeVector3d& intoWall)
{
    Tessor::Body part = opening.bodyWorking();
    if (const auto window = openForRead<VyrDbWindow>(opening.mId); window && window->getCornerWindowData())
        return part;

    const KxGeMatrix3d elevation = KxGeMatrix3d::withNormal(kOrigin, intoWall);
    const KxGeMatrix3d toElevation = elevation.inverse();
    const Box3 whole = part.transformed(toElevation).interval();
    Box3 seen = extentsOf(deduction, elevation);
    reachPastWhatStandsBefore(room, wallId, elevation, whole, seen);
    const auto cut = [&](double excess, const KxGePoint3d& corner, const KxGeVector3d& beyond) {
        if (excess > Tessor::gEpsAbs)
            CsDbGeoFace3dManager::instance().sectionBody(part, {elevation * corner, beyond});
    };
    cut(seen.min.x - whole.min.x, seen.min, -elevation.xAxis);
    cut(whole.max.x - seen.max.x, seen.max, elevation.xAxis);
    if (opening.mId.objectClass() != VyrDbDoor::desc()) {
        cut(seen.min.y - whole.min.y, seen.min, -elevation.yAxis);
        cut(whole.max.y - seen.max.y, seen.max, elevation.yAxis);
    }
    return part;
}

bool holds(const CsDbCacheDataEntity& wall, const VyrDbObjectId& openingId)
{
    return wall.mSubAreas.findIf([&](const auto& subArea) { return subArea.mId == openingId; }) != nullptr;
}

/// What else stands where the recess lies in its wall, in the wall's own coordinates: the wall that it runs into, a
/// beam that rests on it. Where an opening reaches its wall's end or top, they form its jambs and head. Neither the
/// opening's own frame is among them, nor a wall that holds the opening too, as the other wall of a corner window does
/// and which has its own reveals, nor the floor: what lies under a door is its threshold.
Tessor::Body standingAround(CsDbCacheDataRoom& room, CsDbCacheDataEntity& wall, const VyrDbObjectId& openingId,
                            const Tessor::Body& recess)
{
    const Box3 region = recess.interval();
    Tessor::Body standing;
    std::set<VyrDbObjectId> taken;
    const auto add = [&](const VyrDbObjectId& id) {
        if (id.isNull() || id == wall.mId || id == openingId || !taken.insert(id).second ||
            (room.mWallCaches.contains(id) && holds(room.mWallCaches.at(id), openingId)))
            return;
        const auto shape = VyrDbRbkCalculationManager::instance().getElementShape(id);
        const KxGeMatrix3d toWall = wall.ecsMatInv() * shape->ecsMat();
        if (shape->reach().transformed(toWall).overlaps(region, Tessor::gEpsAbs))
            bodies::unite(standing, shape->realBody().transformed(toWall));
    };
    // What takes a part of its host away, as an opening, a hole or a niche, is no solid.
    for (auto* elements : {&room.mWallCaches, &room.mCeilingCaches})
        for (auto& [id, element] : *elements) {
            add(id);
            for (const CsDbCacheDataEntity& subArea : element.mSubAreas)
                if (!subArea.mIsInsideHost)
                    add(subArea.mId);
        }
    bodies::subtract(standing, wall.shape().realBody());
    return standing;
}

} // namespace

ErrorStatus RbkAlgorithmComputeSideSurfaces::init()
{
    mRoomsByWall.clear();
    for (const VyrRbkRoomQuantityData& room : calculatedRooms())
        for (const auto& [wallId, wall] : cacheOf(room).mWallCaches)
            mRoomsByWall.emplace(wallId, AdjoiningRoom{room.mSpaceId, room.mRoomQuantityId});
    return RbkSurfaceAlgorithm::init();
}

void RbkAlgorithmComputeSideSurfaces::calculateData(VyrRbkRoomQuantityData& room, const VyrDbSpace& /*space*/)
{
    for (auto& entry : cacheOf(room).mWallCaches) {
        CsDbCacheDataEntity& wall = entry.second;
        const auto describe = [&](VyrRbkSubFaceData& deduction, CsDbCacheDataEntity& opening) {
            describeOpening(deduction, room, wall, opening);
        };
        if (wall.bodyWorking().isEmpty())
            measureAlongOutline(room, wall);
        else
            measureElement(room, wall, {.type = eSurfaceType::side, .completeDeduction = describe});
    }
}

void RbkAlgorithmComputeSideSurfaces::describeOpening(VyrRbkSubFaceData& deduction, const VyrRbkRoomQuantityData& room,
                                                      CsDbCacheDataEntity& wall, CsDbCacheDataEntity& opening)
{
    if (!isSubAreaRevealsGenerator(opening.mId))
        return;
    auto& side = dynamic_cast<VyrRbkSubFaceSideData&>(deduction);
    getReveals(cacheOf(room), wall, opening, side.mTouchingFaces, side.mRevealFaces);
    side.mRoomDirection = getRoomDirection(room.mRoomQuantityId, wall.mId, opening);
}

bool RbkAlgorithmComputeSideSurfaces::isSubAreaRevealsGenerator(const VyrDbObjectId& id)
{
    return id.isKindOf(VyrDbWallInsert::desc()) || id.objectClass() == VyrDbWindowAssembly::desc();
}

ErrorStatus RbkAlgorithmComputeSideSurfaces::getReveals(CsDbCacheDataRoom& room, CsDbCacheDataEntity& wall,
                                                        CsDbCacheDataEntity& opening, const VyrGeoFaces& deduction,
                                                        VyrGeoFaces& reveals)
{
    reveals.clear();
    const KxGeVector3d& normal = deduction.front().mPlane.normal();
    auto& geometry = VyrDbRbkGeometryManager::instance();
    const auto [middle, outwards] = geometry.getGeoMiddlePointAndOuterDirection(opening.mId, wall.mId);
    KxGeVector3d intoWall = room.ecsMatInv() * outwards;
    if (normal.angleTo(intoWall) > kPi / 2)
        intoWall = -intoWall;
    if (intoWall == KxGeVector3d{} || normal.angleTo(intoWall) > kPi / 4)
        return ErrorStatus::nothingToDo;

    // In the wall's own coordinates the faces of its layers serve all the rooms along it.
    const KxGeMatrix3d toWall = wall.placement().inverse();
    Tessor::Body recess = partBehind(room, wall.mId, deduction, opening, intoWall).transformed(toWall);
    CsDbGeoFace3dManager::instance().sectionBody(recess, {wall.ecsMatInv() * middle, toWall * intoWall});
    if (!bodies::subtract(recess, opening.bodyOriginalClean().transformed(toWall)))
        return ErrorStatus::revealsFailed;
    const Tessor::Body standing = standingAround(room, wall, opening.mId, recess);
    bodies::subtract(recess, standing);

    for (const Tessor::Body& layer : wall.shape().components())
        reveals.appendAll(geometry.getIntersectionFaces(layer, recess, false, wall.placement()));
    reveals.appendAll(geometry.getIntersectionFaces(standing, recess, false, wall.placement()));
    CsDbGeoFace3dManager::transformTouchingProfile(reveals, false);
    for (VyrGeoFace3d& reveal : reveals)
        reveal.mMatrix = room.ecsMat();
    return ErrorStatus::ok;
}

VyrRmCString RbkAlgorithmComputeSideSurfaces::getRoomDirection(std::uint32_t roomQuantityId,
                                                               const VyrDbObjectId& wallId,
                                                               CsDbCacheDataEntity& opening)
{
    if (opening.mId.objectClass() == VyrDbOpening::desc())
        return {};

    const OpeningApproach approach = approachOf(opening, wallId);
    const Box3 worldBox = opening.bodyWorking().interval().transformed(opening.frameToWorld());
    const auto [first, last] = mRoomsByWall.equal_range(wallId);
    for (auto adjoining = first; adjoining != last; ++adjoining) {
        CsDbCacheDataRoom& room = VyrDbRbkCalculationManager::instance().getRoomCache(adjoining->second.spaceId);
        if (leadsInto(room, approach) && isLevelWith(room, worldBox))
            return std::to_string(adjoining->second.quantityId);
    }
    return opening.mId.objectClass() == VyrDbDoor::desc() ? VyrRmCString() : std::to_string(roomQuantityId);
}
