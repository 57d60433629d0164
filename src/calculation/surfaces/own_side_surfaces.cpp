/*
 * Turns each side of a space into a surface of the room's result, for extruded and for free-form
 * spaces. Both ways gather the faces of a side, let measureOwnFace build the face around them, add
 * the openings as deductions and hand the face to appendOwnSurface. An extruded side is its own
 * polygon or, along an arc, a row of facets; a free-form side takes its faces from the space's
 * body. Openings come from the surface itself or, in a free-form space with bounding elements,
 * from the walls, and there a corner window's outline is folded and cut first. Planes and points
 * are in the room's coordinates, and the room's matrix goes along with the faces.
 */
#include "calculation/surfaces/side_surfaces.hpp"

#include "calculation/current_calculation.hpp"
#include "calculation/surfaces/own_surfaces.hpp"
#include "family/elements/inserts.hpp"
#include "family/elements/wall.hpp"
#include "framework/room_book_utils.hpp"
#include "geometry/geometry_manager.hpp"

#include <algorithm>

namespace {

/// A face through the points, looking the way from which they run counter-clockwise.
VyrGeoFace3d faceThrough(const KxGePoint3dArray& points, const KxGeMatrix3d& matrix)
{
    const KxGePlane plane = KxGePlane(points.front(), Tessor::areaVector(points)).centred();
    return {matrix, plane, CsDbGeoFace3dManager::vertices3dToProfile(points, plane)};
}

/// Where along the arc the upright edges of a body's faces stand, in order.
CsArray<double> breaksAlong(const KxGeCurve2d& arc, const Tessor::Body& body)
{
    const auto isOverArc = [&](const KxGePoint3d& point) { return arc.distanceTo(point.xy()) <= Tessor::gEpsAbs; };
    CsArray<double> breaks;
    for (const Tessor::Face& face : body.faces()) {
        if (areParallel(face.plane.normal, kZAxis))
            continue;
        const Tessor::Loop& loop = face.loops.front();
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const KxGePoint3d& from = loop[i];
            const KxGePoint3d& to = loop[(i + 1) % loop.size()];
            // Upright edges are passed over because their ends coincide in plan. One edge is
            // enough for a face, as its lower and upper edge over the arc would give the same two
            // parameters.
            if (isOverArc(from) && isOverArc(to) && !areEqual(from.xy(), to.xy())) {
                breaks.appendAll({arc.closestParameter(from.xy()), arc.closestParameter(to.xy())});
                break;
            }
        }
    }
    // The room's arc may begin and end in the middle of one of the body's facets.
    if (!breaks.empty())
        breaks.appendAll({0, 1});
    // Neighbouring facets share an edge, so values may occur twice: 0.2, 0.5, 0.5, 0.8 with the
    // ends added becomes 0, 0.2, 0.5, 0.5, 0.8, 1. The caller drops the empty step and gets four
    // facets.
    std::ranges::sort(breaks);
    return breaks;
}

/// A curved side is faceted like the element that bounds it or, where that does not follow it, like the space itself.
VyrGeoFaces facetsOf(const BoundedSurface& side, CsDbCacheDataRoom& room, const VyrDbSpace& space)
{
    const KxGeCurve2d& arc = side.surface.segment();
    CsArray<double> breaks = breaksAlong(arc, CsDbCacheDataEntity(side.elementId, room.ecsMatInv()).bodyWorking());
    // An empty list means that no face of the element follows the arc. This is why breaksAlong
    // adds the arc's ends only to a list that already has breaks.
    if (breaks.empty())
        breaks = breaksAlong(arc, VyrDbRbkGeometryManager::instance().getSpaceSurfaceBody(space));

    const KxGePoint3dArray& corners = side.surface.getVertices();
    // Relies on the order of the corners: the last one stands above the first, so that their
    // difference is the height of the side.
    const KxGeVector3d up = corners.back() - corners.front();
    VyrGeoFaces facets;
    for (std::size_t i = 1; i < breaks.size(); ++i) {
        const KxGePoint3d from = atHeight(arc.pointAt(breaks[i - 1]), corners.front().z);
        const KxGePoint3d to = atHeight(arc.pointAt(breaks[i]), corners.front().z);
        if (!areEqual(from, to))
            facets.push_back(faceThrough({from, to, to + up, from + up}, room.ecsMat()));
    }
    return facets;
}

void transform(KxGePoint3dArray& points, const KxGeMatrix3d& matrix)
{
    for (KxGePoint3d& point : points)
        point = matrix * point;
}

void moveInto(const KxGePlane& plane, KxGePoint3dArray& points)
{
    // The distance of the first point moves all of them, so the outline must already be parallel
    // to the plane. A first point 0.3 in front of it shifts the whole outline by 0.3 against the
    // normal.
    transform(points, KxGeMatrix3d::translation(plane.normal() * -plane.signedDistanceTo(points.front())));
}

/// Keeps the part of a planar polygon that lies in front of the cutting plane, if there is any.
void keepPartBefore(const KxGePlane& cutter, KxGePoint3dArray& points)
{
    const VyrGeoFace3d polygon = faceThrough(points, {});
    const KxGeMatrix3d& frame = polygon.mPlane.frame();
    // The cutter's normal as seen within the polygon's plane, which tells how fast the distance to
    // the cutter grows there. Near zero the two planes are parallel and share no line, and the
    // points stay as they are.
    const KxGeVector2d rise{cutter.normal().dot(frame.xAxis), cutter.normal().dot(frame.yAxis)};
    if (rise.length() <= KxGeContext::gTol.vector)
        return;
    // The point of the cutting line nearest to the frame's origin. With the origin 2 behind the
    // cutter and a rise of (1, 0) it is (2, 0), where the distance is -2 + 2 = 0.
    const KxGePoint2d onLine = KxGePoint2d{} - rise * (cutter.signedDistanceTo(frame.origin) / rise.lengthSquared());
    const auto part = polygon.mProfile.splitByLine(onLine, onLine + rise.perpVector());
    if (!part)
        return;
    points.clear();
    for (const VyrGeRing& ring : part->rings())
        for (const VyrGeSegment& edge : ring.segments())
            points.push_back(polygon.mPlane.pointAt(edge.start));
}

KxGeVector3d awayFromCorner(const VyrDbWall& wall, bool startsAtCorner)
{
    // For a wall from (0, 0) to (4, 0) this is (1, 0) if the corner is at its start and (-1, 0) if
    // it is at its end.
    return (wall.endPoint() - wall.startPoint()).normalized() * (startsAtCorner ? 1 : -1);
}

} // namespace

void RbkAlgorithmComputeSideSurfaces::getDataExtrusion(VyrRbkRoomQuantityData& room, const VyrDbSpace& space)
{
    CsDbCacheDataRoom& cache = cacheOf(room);
    for (const BoundedSurface& side : surfacesOf(room.mSpaceId, space, VyrSpaceEnums::isSide)) {
        VyrGeoFaces faces = side.surface.segment().isArc()
                                ? facetsOf(side, cache, space)
                                : VyrGeoFaces{faceThrough(side.surface.getVertices(), cache.ecsMat())};
        VyrRbkFaceData face = measureOwnFace(pieceOnSurface(eSurfaceType::side, room, side, std::move(faces)), room);
        // Has to follow measureOwnFace, which gives every group after the first the name of the
        // main piece; openings added later keep their own.
        deductOwnOpenings(face, room, side.surface);
        appendOwnSurface(room, std::move(face));
    }
}

void RbkAlgorithmComputeSideSurfaces::getDataFreeform(VyrRbkRoomQuantityData& room, const VyrDbSpace& space)
{
    const Tessor::Body body = VyrDbRbkGeometryManager::instance().getSpaceSurfaceBody(space);
    const auto wallOpenings = space.updateSurfaces();
    for (const BoundedSurface& side : surfacesOf(room.mSpaceId, space, VyrSpaceEnums::isSide)) {
        VyrGeoFaces faces = facesOn(side.surface, body, cacheOf(room).ecsMat());
        VyrRbkFaceData face = measureOwnFace(pieceOnSurface(eSurfaceType::side, room, side, std::move(faces)), room);
        // With bounding elements the openings are those of the walls, and deductionOf adds their
        // reveals; otherwise they are the ones drawn into the surface.
        if (space.hasBoundingElements())
            for (const VyrSpaceWallOpening& opening : wallOpeningsIn(side, space, wallOpenings))
                face.mGroups.push_back(deductionOf(opening, room, side));
        else
            deductOwnOpenings(face, room, side.surface);
        appendOwnSurface(room, std::move(face));
    }
}

VyrRbkSubFaceGroupData RbkAlgorithmComputeSideSurfaces::deductionOf(const VyrSpaceWallOpening& opening,
                                                                    const VyrRbkRoomQuantityData& room,
                                                                    const BoundedSurface& side)
{
    CsDbCacheDataRoom& cache = cacheOf(room);
    const KxGeMatrix3d toRoom = CsDbUtils::getEcsMat(room.mSpaceId, false).inverse();
    KxGePoint3dArray points = opening.points;
    transform(points, toRoom);
    // A false result leaves the points untouched, so they still have to be brought into the side's
    // plane here. A true one means that they have been moved and cut already.
    if (!splitCornerWindowProfile(cache, side.elementId, side.surface.plane(), opening.id, points))
        moveInto(side.surface.plane(), points);

    VyrGeoFace3d outline{cache.ecsMat(), side.surface.plane(),
                         CsDbGeoFace3dManager::vertices3dToProfile(points, side.surface.plane())};
    outline.mProfile.normalizeRings();
    Piece deduction = makePiece({eSurfaceType::side, room.mSpaceId, opening.id}, eLevelType::groupTotal,
                                eOperator::subtract, {std::move(outline)});
    if (opening.styleId)
        deduction->mStyleName = VyrDbRbkUtils::objectToStyleName(opening.styleId);

    CsDbCacheDataEntity& wall = cache.getEntityWallCache(side.elementId);
    CsDbCacheDataEntity& subArea = wall.getEntitySubAreaCache(opening.id);
    deduction->mSubAreaType = subArea.mSubAreaType;
    // Needs the outline in the deduction, since getReveals reads the normal of its first face.
    describeOpening(*deduction, room, wall, subArea);
    deduction->calculateFromMembers();
    return groupWithTotal(std::move(deduction));
}

bool RbkAlgorithmComputeSideSurfaces::splitCornerWindowProfile(CsDbCacheDataRoom& room, const VyrDbObjectId& wallId,
                                                               const KxGePlane& facePlane,
                                                               const VyrDbObjectId& windowId, KxGePoint3dArray& points)
{
    const auto window = openForRead<VyrDbWindow>(windowId);
    if (!window || !window->getCornerWindowData() || wallId.isNull())
        return false;
    const VyrCornerWindowData& corner = *window->getCornerWindowData();
    const auto firstWall = openForRead<VyrDbWall>(corner.firstWall);
    const auto secondWall = openForRead<VyrDbWall>(corner.secondWall);
    if (!firstWall || !secondWall)
        return false;

    const KxGeMatrix3d windowToRoom = room.ecsMatInv() * CsDbUtils::getEcsMat(windowId, true);
    // The walls' end points are in the drawing's coordinates and the corner point is in the
    // window's. The legs therefore go through the window's own coordinates first, the corner point
    // directly.
    const KxGeMatrix3d drawingToRoom = windowToRoom * window->ecs().inverse();
    const KxGeVector3d firstLeg = drawingToRoom * awayFromCorner(*firstWall, corner.firstStartsAtCorner);
    const KxGeVector3d secondLeg = drawingToRoom * awayFromCorner(*secondWall, corner.secondStartsAtCorner);
    const KxGePoint3d cornerPoint = windowToRoom * corner.cornerPoint;

    // The outline comes unfolded along the first wall, and the two walls part it where their mitre does.
    const bool isOnFirstWall = wallId.hostId() == corner.firstWall;
    if (!isOnFirstWall) {
        const KxGeVector3d& up = windowToRoom.zAxis;
        // Folds the outline about the corner. With legs (1, 0) and (0, 1) the angle is 90 degrees
        // and the turn 90 - 180 = -90, which takes the part beyond the corner from (-1, 0) to (0,
        // 1), onto the second leg. Walls in one line have 180 degrees between their legs and need
        // no turn.
        transform(points, KxGeMatrix3d::rotation(firstLeg.angleTo(secondLeg, up) - kPi, up, cornerPoint));
    }
    // Comes after the turn, which makes the outline parallel to the face, and before the cut,
    // because the mitre runs at a slant and meets each depth elsewhere. For the legs (1, 0) and
    // (0, 1) from a corner at the origin, a face at y = 0.2 is cut at x = 0.2.
    moveInto(facePlane, points);
    keepPartBefore({cornerPoint, isOnFirstWall ? firstLeg - secondLeg : secondLeg - firstLeg}, points);
    return true;
}
