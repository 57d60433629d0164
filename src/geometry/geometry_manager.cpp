/*
 * Answers questions about single elements by taking their bodies apart face by face or by
 * combining them with booleans. Most of the work on faces and solids is passed to the shared face
 * manager, while the two boolean wrappers here make a single attempt of their own. Failures of the
 * modeller come back as empty results, unchanged bodies or an error status.
 */
#include "geometry/geometry_manager.hpp"

#include "family/elements/slabs.hpp"
#include "family/spaces/space.hpp"
#include "framework/drawing_utils.hpp"
#include "geometry/outlines.hpp"
#include "geometry/tolerances.hpp"
#include "host/entities/curve.hpp"

namespace {

using Tessor::Body;
using Tessor::BoolOperType;

// Turns a failure thrown by the modeller into an empty optional, from which each caller picks its
// own fallback. Other exceptions pass through.
std::optional<Body> triedOnce(const Body& a, const Body& b, BoolOperType operation)
{
    try {
        return a.boolOper(b, operation);
    } catch (const Tessor::Failure&) {
        return std::nullopt;
    }
}

} // namespace

CsArray<VyrGeoFaces> VyrDbRbkGeometryManager::getEntityTouchingProfiles(const VyrDbObjectId& id, bool useBody,
                                                                        bool closedOnly)
{
    const auto entity = openForRead<KxDbEntity>(id);
    if (!entity)
        return {};

    auto& faceManager = CsDbGeoFace3dManager::instance();
    const KxGeMatrix3d matrix = CsDbUtils::getEcsMat(id, true);
    const Body body = useBody ? faceManager.getEntityBodyReal(id) : Body();
    // Both a caller that wants no body and an element that yields none end up here, and get their
    // faces from the curve.
    if (body.isEmpty()) {
        VyrGeoFaces faces;
        faceManager.curveToProfile(id, KxDbCurve::cast(entity.get()), matrix, faces, closedOnly);
        return {std::move(faces)};
    }

    FacesBySurface result;
    for (const Tessor::Face& bodyFace : body.faces())
        for (VyrGeoFace3d& face : CsDbGeoFace3dManager::faceToProfile(bodyFace, matrix, false, true))
            result.add(bodyFace.surface, std::move(face));
    return result.take();
}

void VyrDbRbkGeometryManager::safeBodyBoolOperation(Body& a, const Body& b, BoolOperType operation)
{
    // On failure the fallback is `a` itself, so the caller cannot tell a failed operation from one
    // that changed nothing.
    a = triedOnce(a, b, operation).value_or(a);
}

Body VyrDbRbkGeometryManager::safeBodyBoolOperationResult(const Body& a, const Body& b, BoolOperType operation)
{
    return triedOnce(a, b, operation).value_or(Body());
}

Body VyrDbRbkGeometryManager::getSpaceSurfaceBody(const VyrDbSpace& space, bool toSpaceMatrix)
{
    constexpr double kNoThickness = 1e-8;

    Body body = space.getBody();
    const auto& finishes = space.finishes();
    // The cut keeps what is behind the plane. Its normal points down, so that is the part above
    // the floor lift: with a lift of 0.1, everything below z = 0.1 goes. A missing lift counts as
    // 0, and a failed cut leaves the body whole.
    if (space.geometryType() == VyrDbSpace::GeometryType::extrusion &&
        std::abs(finishes.floorThickness) <= kNoThickness)
        CsDbGeoFace3dManager::instance().sectionBody(body, {{0, 0, finishes.floorLift.value_or(0)}, -kZAxis});
    return toSpaceMatrix ? body.transformed(space.ecs()) : body;
}

VyrGeoFaces VyrDbRbkGeometryManager::getIntersectionFaces(const Body& a, const Body& b, bool sameOrientation,
                                                          const KxGeMatrix3d& matrix)
{
    VyrGeoFaces result;
    if (!a.interval().overlaps(b.interval(), Tessor::gEpsAbs))
        return result;

    auto& faceManager = CsDbGeoFace3dManager::instance();
    for (const Tessor::Face& first : a.faces()) {
        // With `sameOrientation` false, the partner must look the opposite way, as two bodies do
        // where they meet.
        const Tessor::Plane wanted = sameOrientation ? first.plane : first.plane.reversed();
        for (const Tessor::Face& second : b.faces()) {
            if (!second.plane.isEqualTo(wanted))
                continue;
            // Both outlines are taken in the plane of the first face, and `outlineIn` turns the
            // rings of an opposed face, so the boolean sees both with the same sense.
            const KxGePlane plane = CsDbGeoFace3dManager::planeOf(first);
            if (auto common = faceManager.safeProfileBoolOperationResult(
                    outlineIn(first, plane), outlineIn(second, plane), BoolOperType::intersect))
                result.push_back({matrix, plane, std::move(*common)});
        }
    }
    return result;
}

ErrorStatus VyrDbRbkGeometryManager::getHoleBodies(const VyrDbObjectId& slabId, CsBodies& bodies)
{
    bodies.clear();
    const auto entity = openForRead<KxDbEntity>(slabId);
    if (!entity)
        return entity.status();
    const auto* slab = VyrDbSlabBase::cast(entity.get());
    if (!slab)
        return ErrorStatus::unsuitable;

    Body holes = slab->getBody({});
    const Body pierced = slab->getBody({.openings = true});
    // Subtracting the pierced slab from the whole one leaves the material of the holes, which is
    // then split into separate lumps. The list was cleared at the start, so it stays empty on each
    // error return.
    if (pierced.isEmpty() ||
        !CsDbGeoFace3dManager::instance().safeBodyBoolOperation(holes, pierced, BoolOperType::subtract))
        return ErrorStatus::unsuitable;
    bodies = holes.decomposeIntoLumps();
    return ErrorStatus::ok;
}

double VyrDbRbkGeometryManager::getHighestElevationOnLowerFaces(const Body& body)
{
    // Starting from the lowest point gives a body without downward faces its own bottom, and an
    // empty one 0. With undersides at 0 and 0.3 the result is 0.3.
    double highest = body.isEmpty() ? 0 : body.interval().min.z;
    for (const Tessor::Face& face : body.faces())
        if (looksAgainst(face, kZAxis))
            for (const KxGePoint3d& corner : face.loops.front())
                highest = std::max(highest, corner.z);
    return highest;
}

double VyrDbRbkGeometryManager::isCircleRing(const VyrGeRing& ring)
{
    constexpr std::size_t kFewestCorners = 8;

    if (ring.isCircle())
        return ring.getExtents().size().x;
    const auto& segments = ring.segments();
    const std::size_t count = segments.size();
    if (count < kFewestCorners)
        return 0;

    // Three corners spread over half the ring define the circle: 0, 2 and 4 of eight, or 0, 3 and
    // 6 of twelve. Each corner must then lie within the touch tolerance of it; three corners in a
    // line give no arc, and so 0.
    const auto arc = KxGeCurve2d::through(segments[0].start, segments[count / 4].start, segments[count / 2].start);
    const auto isOnCircle = [&](const VyrGeSegment& segment) {
        return std::abs(segment.start.distanceTo(arc.centre()) - arc.radius()) <= kTouchTolerance;
    };
    return arc.isArc() && std::ranges::all_of(segments, isOnCircle) ? 2 * arc.radius() : 0;
}
