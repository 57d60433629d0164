/*
 * Implements a space with a plan profile, a height, a solid and labelled surfaces, kept in the
 * coordinates of its own placement. It is built either from an outline, whose solid is extruded
 * when first asked for, or from faces that must enclose a solid, from which the height, plan and
 * surfaces are then derived. Openings are not stored with the walls' inserts in mind but looked up
 * on each call, by testing which inserts of a surface's bounding wall lie in front of that
 * surface. Setters assert write access before they change anything.
 */
#include "family/spaces/space.hpp"

#include "family/base/texts.hpp"
#include "family/elements/inserts.hpp"
#include "family/elements/plan_geometry.hpp"
#include "family/elements/wall.hpp"

KX_DEFINE_CLASS(VyrDbNumberedEntity);
KX_DEFINE_CLASS(VyrDbSpace);

namespace {

Tessor::Loop carried(Tessor::Loop polygon, const Matrix3& matrix)
{
    for (Point3& corner : polygon)
        corner = matrix * corner;
    return polygon;
}

Matrix3 systemOf(const KxArray<VyrDbSpace::Face>& faces)
{
    // The lowest corner of all the faces becomes height 0 of the space, so that the top of the
    // solid can later serve as its height.
    double base = kInfinity;
    for (const VyrDbSpace::Face& face : faces)
        for (const Point3& corner : face.points)
            base = std::min(base, corner.z);

    const KxGePoint3dArray& corners = faces.front().points;
    const Point2 first = corners.front().xy();
    // The x direction needs a corner that differs in plan. For (2, 3, 0), (2, 3, 3), (6, 3, 3) the
    // second lies above the first and is passed over, which gives (4, 0).
    const Point3* second = corners.findIf([&](const Point3& corner) { return !areEqual(corner.xy(), first); });
    return VyrPlan::systemAt(atHeight(first, base), second ? second->xy() - first : Vector2{});
}

Point3 pointWithin(const Tessor::Loop& polygon)
{
    // The polygon is laid flat in the frame of its own plane to use the profile's centroid, which
    // moves to an inner point where the centre of gravity falls outside, as it can in an L shape.
    const KxGePlane plane(polygon.at(0), Tessor::areaVector(polygon));
    return plane.pointAt(VyrGeProfile(VyrPlan::projected(carried(polygon, plane.frame().inverse()))).centroid());
}

/// The label of the given faces that make up a face of the solid; `marks` has a point within each of them.
VyrSpaceSurfaceLabel labelOf(const Tessor::Face& solidFace, const KxArray<VyrDbSpace::Face>& faces,
                             const KxGePoint3dArray& marks)
{
    // A surface without a label, made just to test which marks lie on this face.
    const VyrSpaceSurface surface({}, solidFace.loops, solidFace.plane.normal);
    std::optional<VyrSpaceSurfaceLabel> label;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (!surface.faces(marks[i], KxGeContext::gTol.point))
            continue;
        // Several given faces can end up in one face of the solid, which has room for a single
        // label.
        if (label && *label != faces[i].label)
            throw Tessor::Failure("faces that continue one another in a plane must agree in all but their points");
        label = faces[i].label;
    }
    return label.value_or(VyrSpaceSurfaceLabel{});
}

VyrGeProfile planOf(const Tessor::Body& solid)
{
    VyrGeProfile plan;
    for (const Tessor::Face& face : solid.faces()) {
        // Above each point of the plan the solid ends in a face that looks upwards, so these faces
        // alone cover the plan; upright and downward ones add nothing.
        if (face.plane.normal.z <= KxGeContext::gTol.vector)
            continue;
        VyrGeProfile part;
        for (const Tessor::Loop& loop : face.loops)
            part.appendRing(VyrPlan::projected(loop));
        // A part too small to leave any area must not wipe out what has been gathered so far.
        plan = part.unite(plan).value_or(plan);
    }
    return plan;
}

/// The part of an insert that sits in one wall, in the insert's own coordinates.
struct Leg {
    Point3 middle;
    // Applied before the insert's own system, to bring the second leg of a corner window into
    // place.
    Matrix3 fold;
};

Leg legOf(const VyrDbEntity& insert, const KxGeCurve3d& sill, KxDbObjectId wallId)
{
    const auto* window = VyrDbWindow::cast(&insert);
    if (!window || !window->getCornerWindowData())
        return {getCurveMidPoint(sill)};
    const VyrCornerWindowData& corner = *window->getCornerWindowData();
    // A corner window sits in two walls: the first holds the sill from its start to the corner
    // point, the other the rest, which also needs the fold.
    if (wallId == corner.firstWall)
        return {midPoint(sill.start(), corner.cornerPoint)};
    return {midPoint(corner.cornerPoint, sill.end()), window->cornerFold()};
}

} // namespace

void VyrDbNumberedEntity::setName(CString text)
{
    assertWriteEnabled();
    mName = std::move(text);
}

void VyrDbNumberedEntity::setNumber(CString text)
{
    assertWriteEnabled();
    mNumber = std::move(text);
}

VyrDbSpace::VyrDbSpace(VyrGeProfile outline, double base, double clearHeight, GeometryType type)
    : mType(type), mHeight(clearHeight)
{
    // The placement has to be set before the profile, which is converted into it. The outline must
    // have a first ring with a segment, since that segment sets the direction.
    setPlacement(VyrPlan::systemAlong(outline.rings().front().segments().front(), base));
    mProfile = VyrPlan::outlineIn(placement(), std::move(outline));
    // One surface for each edge, ring by ring; this order gives the indices that `surfaceAt`
    // takes.
    if (type == GeometryType::extrusion)
        for (const VyrGeRing& ring : mProfile.rings())
            for (const VyrGeSegment& edge : ring.segments())
                mSurfaces.emplace_back(edge, mHeight);
}

VyrDbSpace::VyrDbSpace(const KxArray<Face>& faces) : mType(GeometryType::freeForm)
{
    // The faces are converted into this placement, so it must come first. Polygons and marks keep
    // the order of the faces, by which `labelOf` matches them.
    setPlacement(systemOf(faces));
    std::vector<Tessor::Loop> polygons;
    KxGePoint3dArray marks;
    for (const Face& face : faces) {
        polygons.push_back(carried(face.points, placement().inverse()));
        marks.push_back(pointWithin(polygons.back()));
    }

    mBody = Tessor::Body::polyhedron(polygons);
    if (mBody.isEmpty())
        throw Tessor::Failure("the faces enclose no volume");
    mHeight = mBody.interval().max.z;
    mProfile = planOf(mBody);
    // The surfaces follow the faces of the solid, not the given ones, so their indices and number
    // may differ from the input.
    for (const Tessor::Face& face : mBody.faces())
        mSurfaces.emplace_back(labelOf(face, faces, marks), face.loops, face.plane.normal);
}

void VyrDbSpace::setHasBoundingElements(bool bounded)
{
    assertWriteEnabled();
    mIsBounded = bounded;
}

Tessor::Body VyrDbSpace::getBody() const
{
    // Built on first use and then kept, so whatever changes the profile or the height must also
    // empty the stored solid. A space made from faces already has one.
    if (mBody.isEmpty())
        mBody = mProfile.extrude(kZAxis * mHeight);
    return mBody;
}

void VyrDbSpace::setFinishes(const Finishes& newFinishes)
{
    assertWriteEnabled();
    mFinishes = newFinishes;
}

const VyrSpaceSurface* VyrDbSpace::surfaceAt(int index) const
{
    // The top and bottom have reserved indices and exist here once they are labelled; other
    // indices count through the side surfaces or faces. Null when neither has the index.
    if (const auto end = mEndSurfaces.find(index); end != mEndSurfaces.end())
        return &end->second;
    return index >= 0 && std::cmp_less(index, mSurfaces.size()) ? &mSurfaces[static_cast<std::size_t>(index)] : nullptr;
}

void VyrDbSpace::labelSurface(int topOrBottom, const VyrSpaceSurfaceLabel& label)
{
    assertWriteEnabled();
    // Whatever is not the top index is taken as the bottom.
    const bool isTop = topOrBottom == kTopSurface;
    std::vector<Tessor::Loop> loops;
    // The ring is a copy, because the bottom turns it round to run counter-clockwise as seen from
    // below, in keeping with its downward normal. The profile itself must stay as it is.
    for (VyrGeRing ring : mProfile.rings()) {
        if (!isTop)
            ring.reverse();
        loops.emplace_back();
        for (const VyrGeSegment& edge : ring.segments())
            loops.back().push_back(atHeight(edge.start, isTop ? mHeight : 0));
    }
    mEndSurfaces.insert_or_assign(isTop ? kTopSurface : kBottomSurface,
                                  VyrSpaceSurface(label, loops, isTop ? kZAxis : -kZAxis));
}

bool VyrDbSpace::addOpening(CString name, KxDbObjectId style, const KxGePoint3dArray& outline)
{
    assertWriteEnabled();
    const KxGePoint3dArray own = carried(outline, ecs().inverse());
    // The search stops at the first surface that accepts the opening, so no second one receives
    // it. The name is passed on without being moved, as the next surface may need it.
    return std::ranges::any_of(mSurfaces,
                               [&](VyrSpaceSurface& surface) { return surface.addOpening(name, style, own); });
}

std::map<KxDbHandle, VyrDbObjectId> VyrDbSpace::collectSurfaces() const
{
    std::map<KxDbHandle, VyrDbObjectId> elements;
    for (const VyrSpaceSurface& surface : mSurfaces)
        if (surface.boundingObjectId())
            elements.emplace(surface.boundingElementKey(), surface.boundingObjectId());
    return elements;
}

KxArray<VyrSpaceWallOpening> VyrDbSpace::wallOpeningsIn(const VyrSpaceSurface& surface) const
{
    // A surface bounded by something other than a wall has no openings to report.
    const auto wall = openForRead<VyrDbWall>(surface.boundingObjectId());
    if (!wall)
        return {};

    KxArray<VyrSpaceWallOpening> found;
    for (const KxDbObjectId id : wall->getOpenings()) {
        const auto insert = openForRead<VyrDbStyledEntity>(id);
        const Matrix3 system = insert->ecs();
        const KxGeCurve3d sill = insert->curve().front();
        const Vector3 rise = kZAxis * VyrWallFilling::of(insert.get())->size().height;
        const Leg leg = legOf(*insert, sill.transformed(system.inverse()), wall.id());
        // Read from the right: fold the leg, go through the insert's system, then into the
        // coordinates of the space, where the surface is defined.
        const Matrix3 legToSpace = ecs().inverse() * system * leg.fold;
        // The leg is tested at half its height. The wall's thickness is the reach, because the
        // insert sits within the wall and not on the surface itself. Inserts along other stretches
        // of the wall are skipped.
        if (!surface.faces(legToSpace * leg.middle + rise / 2, wall->thickness()))
            continue;

        // The sign is chosen in the space's coordinates, but the vector returned is the insert's y
        // axis as its system gives it, to match the corners.
        const Vector3 inwards = legToSpace.yAxis.dot(surface.plane().normal()) < 0 ? system.yAxis : -system.yAxis;
        KxGePoint3dArray corners{sill.start(), sill.end(), sill.end() + rise, sill.start() + rise};
        // The corners must run so that their area vector points out of the space. A sill along +x
        // with an upward rise gives -y, so it is kept when inwards is +y and reversed when it is
        // -y.
        if (Tessor::areaVector(corners).dot(inwards) > 0)
            std::ranges::reverse(corners);
        found.push_back({id, insert->styleId(), std::move(corners), inwards});
    }
    return found;
}

KxArray<VyrDbObjectRef> VyrDbSpace::getSurfaceObjectRefs(const VyrSpaceSurface& surface) const
{
    KxArray<VyrDbObjectRef> references;
    for (const VyrSpaceWallOpening& opening : wallOpeningsIn(surface))
        references.emplace_back(opening.id);
    return references;
}

KxArray<VyrSpaceWallOpening> VyrDbSpace::updateSurfaces() const
{
    KxArray<VyrSpaceWallOpening> openings;
    // An insert can be found from more than one surface, as a corner window is from both its
    // walls; the first find is kept.
    for (const VyrSpaceSurface& surface : mSurfaces)
        for (VyrSpaceWallOpening& opening : wallOpeningsIn(surface))
            if (!openings.findIf([&](const VyrSpaceWallOpening& known) { return known.id == opening.id; }))
                openings.push_back(std::move(opening));
    return openings;
}

KxGeSimpleCurves VyrDbSpace::curve() const
{
    // The first ring stands for the whole plan, so holes do not appear in the curve.
    return mProfile.isEmpty() ? KxGeSimpleCurves{} : VyrPlan::lifted(mProfile.rings().front(), ecs());
}

VyrComponentMaterials VyrDbSpace::componentMaterials() const
{
    const auto [floor, ceiling] = std::pair{mFinishes.floorMaterial, mFinishes.ceilingMaterial};
    // Floor and ceiling are reported together or not at all, so that index 0 stays the floor and 1
    // the ceiling.
    if (!floor || !ceiling)
        return {};
    return {{0, floor.key(), floor}, {1, ceiling.key(), ceiling}};
}

VyrRmCString VyrDbSpace::localizedClassName() const
{
    return vyrText(VyrArchText::space);
}
