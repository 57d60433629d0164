/*
 * Makes flat faces from the curves of a drawing entity, and makes drawing entities from a face.
 * The curves come from a styled entity, from the curve passed in or from the parts of an exploded
 * entity, in that order of preference. They are first brought into the entity's own coordinates,
 * since the resulting faces carry the caller's matrix separately. In the other direction, the
 * geometry is built in the face's plane and moved by its matrix at the end.
 */
#include "geometry/face_manager.hpp"

#include "family/elements/mass_element.hpp"
#include "framework/drawing_utils.hpp"
#include "framework/polylines.hpp"
#include "geometry/outlines.hpp"
#include "host/entities/hatch.hpp"

namespace {

constexpr KxCmColor kRed{1};
constexpr std::uint8_t kHatchAlpha = 75;

KxGeSimpleCurves transformed(KxGeSimpleCurves curves, const KxGeMatrix3d& matrix)
{
    for (KxGeCurve3d& curve : curves)
        curve = curve.transformed(matrix);
    return curves;
}

VyrGeRing ringOf(const KxGeSimpleCurves& curves, const KxGePlane& plane)
{
    VyrGeRing ring;
    for (const KxGeCurve3d& curve : curves)
        ring.appendSegment(curve.projected(plane));
    return ring;
}

void addCurves(const KxGeSimpleCurves& curves, const KxGeMatrix3d& matrix, VyrGeoFaces& result, bool closedOnly)
{
    // Curves in one plane become a single ring, which is dropped if it is open and only closed
    // ones are wanted. Curves without a common plane can't form a flat ring, so each gets a face
    // in its own plane, provided open ones are allowed.
    if (const auto common = commonPlane(curves)) {
        const KxGePlane plane = common->centred();
        if (VyrGeRing ring = ringOf(curves, plane); ring.isClosed() || !closedOnly)
            addRingAsFace(result, matrix, plane, std::move(ring));
    } else if (!closedOnly) {
        for (const KxGeCurve3d& curve : curves) {
            const KxGePlane plane = curve.plane().centred();
            result.push_back({matrix, plane, VyrGeProfile(ringOf({curve}, plane))});
        }
    }
}

bool isFreeForm(const VyrDbMassElement* mass)
{
    return mass && mass->shapeKind() == VyrDbMassElement::ShapeKind::freeForm;
}

} // namespace

void CsDbGeoFace3dManager::curveToProfile(const VyrDbObjectId& id, const KxDbCurve* curve, const KxGeMatrix3d& matrix,
                                          VyrGeoFaces& result, bool closedOnly)
{
    const auto entity = openForRead<KxDbEntity>(id);
    const KxGeMatrix3d intoOwn = CsDbUtils::getEcsMat(id, false).inverse();

    if (const auto* styled = VyrDbStyledEntity::cast(entity.get())) {
        const KxGeSimpleCurves curves = transformed(styled->curve(), intoOwn);
        // A free-form mass whose curves share a plane is represented by the projection of its
        // body, and closedOnly plays no part. In other cases the curves themselves are used.
        const auto plane = isFreeForm(VyrDbMassElement::cast(styled)) ? commonPlane(curves) : std::nullopt;
        if (plane)
            result.push_back({matrix, plane->centred(), getBodyProjection(styled->body(), plane->centred(), true)});
        else
            addCurves(curves, matrix, result, closedOnly);
    } else if (curve) {
        addCurves(transformed(curve->simpleCurves(), intoOwn), matrix, result, closedOnly);
    } else if (entity && !closedOnly) {
        // Each part is handled by itself, not joined with its neighbours, hence the condition that
        // open curves are allowed. Parts that are not curves are ignored.
        for (const auto& part : entity->explode())
            if (const auto* partCurve = KxDbCurve::cast(part.get()))
                addCurves(transformed(partCurve->simpleCurves(), intoOwn), matrix, result, false);
    }
}

CsArray<std::unique_ptr<KxDbEntity>> CsDbGeoFace3dManager::profilesToEntities(const VyrGeoFace3d& face)
{
    auto hatch = std::make_unique<KxDbHatch>(face.mPlane, "SOLID");
    hatch->setAlpha(kHatchAlpha);

    CsArray<std::unique_ptr<KxDbEntity>> entities;
    for (const VyrGeRing& ring : face.mProfile.rings()) {
        if (ring.segments().empty())
            continue;
        const KxArray<KxDbVertex> vertices = verticesOf(ring);
        // An open ring gets a polyline but does not bound the hatch. One closed and one open ring
        // give two polylines and a hatch with one loop.
        if (ring.isClosed())
            hatch->appendLoop(vertices);
        entities.push_back(std::make_unique<KxDbPolyline>(vertices, ring.isClosed(), face.mPlane));
    }
    // The hatch goes in last, after its loops are complete, because the move leaves the local
    // pointer null.
    entities.push_back(std::move(hatch));

    for (const auto& entity : entities) {
        entity->setColor(kRed);
        entity->transformBy(face.mMatrix);
    }
    return entities;
}
