/*
 * Models a wall as a centre line in its own coordinates, a height and the layers of its style.
 * Each change reports the wall's extents to the element index, which in turn supplies the
 * neighbours to join and the openings to cut. Layers are made in two stages, joints first and
 * openings after. Nothing is told to rebuild: every request for bodies gathers the inputs again
 * and compares them with those of the kept result.
 */
#include "family/elements/wall.hpp"

#include "family/base/services.hpp"
#include "family/base/texts.hpp"
#include "family/elements/element_index.hpp"
#include "family/elements/inserts.hpp"
#include "family/elements/plan_geometry.hpp"
#include "family/elements/wall_joints.hpp"
#include "family/styles/element_styles.hpp"

KX_DEFINE_CLASS(VyrDbWall);

/// The layers of a wall together with all that they were made from, which shows when they are out of date.
struct VyrDbWall::Bodies {
    struct Recipe {
        VyrWallShape shape;
        KxArray<double> layerDepths;
        KxArray<VyrWallShape> neighbours;
        KxArray<VyrWallVoid> voids;

        // Whatever else comes to influence the layers must become a member here, or kept bodies
        // will be taken for current after it changes.
        bool operator==(const Recipe&) const = default;
    };

    Recipe recipe;
    VyrBodies layers;
};

namespace {

KxArray<double> layerDepthsOf(KxDbObjectId styleId)
{
    const auto style = openForRead<VyrDbWallStyle>(styleId);
    // Without a style the single depth gives a thickness of 0 and no layers, and back() still has
    // something to return.
    return style ? style->layerDepths() : KxArray<double>{0.0};
}

void cutAll(VyrBodies& layers, const VyrBodies& cutters)
{
    for (Tessor::Body& layer : layers)
        for (const Tessor::Body& cutter : cutters)
            layer = layer - cutter;
}

VyrBodies joinedLayers(const VyrWallShape& shape, const KxArray<double>& depths,
                       const KxArray<VyrWallShape>& neighbours)
{
    // A joint is worked out for a wall's start only, so the far end is fitted as the start of the
    // reversed wall.
    const VyrWallJoint start(shape, neighbours), end(shape.reversed(), neighbours);
    VyrBodies layers;
    // Depths count from the left face: 0, 100 and 300 with a half thickness of 150 give strips
    // from 150 to 50 and from 50 to -150. They are made too long by the joints' extensions, and
    // the cutters then trim them.
    for (std::size_t i = 0; i + 1 < depths.size(); ++i)
        layers.push_back(shape.strip(shape.halfThickness - depths[i], shape.halfThickness - depths[i + 1],
                                     -start.extension, shape.facets() + end.extension));
    cutAll(layers, start.cutters);
    cutAll(layers, end.cutters);
    return layers;
}

VyrBodies cuttersFor(const VyrWallShape& shape, const KxArray<VyrWallVoid>& voids, double clearance)
{
    VyrBodies cutters;
    for (const VyrWallVoid& hole : voids)
        cutters.push_back(shape.cutterFor(hole, clearance));
    return cutters;
}

/// One leg of a corner window takes the wall's whole end with it, however far the mitre reaches.
VyrWallVoid cornerVoid(double wallLength, bool isAtStart, double legLength)
{
    // For a wall of 5000 and a leg of 1000 the void is 6000 wide. At the start its middle is
    // -2000, so it spans -5000 to 1000; at the end it is 7000, spanning 4000 to 10000.
    const double middle = (legLength - wallLength) / 2;
    return {.middle = isAtStart ? middle : wallLength - middle, .width = legLength + wallLength};
}

} // namespace

VyrDbWall::VyrDbWall(KxDbObjectId style, const KxGeCurve2d& line, double base, double wallHeight)
    : mCentreLine(VyrPlan::straightened(line)), mHeight(wallHeight)
{
    setStyleId(style);
    setPlacement(VyrPlan::systemAlong(line, base));
}

KxDbObjectIdArray VyrDbWall::wallsAt(KxDbObjectId blockId, Point2 point, double bottom, double top)
{
    const VyrElementIndex* index = VyrElementIndex::of(blockId);
    if (!index)
        return {};

    // Shrinking by two tolerances and growing by one leaves the box one tolerance short at the top
    // and bottom, so walls that only touch that height range are not met, while in plan it gains
    // one.
    const double tolerance = KxGeContext::gTol.point;
    KxDbObjectIdArray walls = index->wallsMeeting(
        Box3{atHeight(point, bottom + 2 * tolerance), atHeight(point, top - 2 * tolerance)}.grown(tolerance));
    // The index is searched with a box, so the wall's real thickness is tested here, in the
    // drawing's coordinates.
    walls.removeIf([&](KxDbObjectId id) {
        const auto wall = openForRead<VyrDbWall>(id);
        return !wall || wall->ownerId() != blockId || !wall->shapeIn({}).covers(point);
    });
    return walls;
}

double VyrDbWall::thickness() const
{
    return layerDepthsOf(styleId()).back();
}

void VyrDbWall::setHeight(double newHeight)
{
    assertWriteEnabled();
    // No kept body has to be dropped, since the height is part of the shape that is compared.
    mHeight = newHeight;
}

void VyrDbWall::setTemporaryCopyFlag(bool temporary)
{
    assertWriteEnabled();
    mIsTemporaryCopy = temporary;
}

KxGeSimpleCurves VyrDbWall::curve() const
{
    return {VyrPlan::lifted(mCentreLine, ecs())};
}

VyrRmCString VyrDbWall::localizedClassName() const
{
    return vyrText(VyrArchText::wall);
}

void VyrDbWall::didChange()
{
    // Filled in once. A copy that already carries its original's id keeps it, and so can be told
    // from a wall that is its own original.
    if (!mOriginalId)
        mOriginalId = objectId();
    if (VyrElementIndex* index = VyrElementIndex::of(objectId())) {
        // Erased walls, temporary copies and copies met while changes are temporary get an empty
        // box instead of their extents.
        const bool isPassing =
            mOriginalId != objectId() && VyrDbServices::instance().databaseServices(database())->areChangesTemporary();
        index->setExtents(objectId(), isErased() || mIsTemporaryCopy || isPassing ? Box3{} : shapeIn({}).extents());
    }
}

VyrWallShape VyrDbWall::shape() const
{
    return {mCentreLine, thickness() / 2, 0, mHeight};
}

VyrWallShape VyrDbWall::shapeIn(const Matrix3& system) const
{
    const Matrix3 matrix = system.inverse() * ecs();
    // The bulge is taken over unchanged, which holds while both systems are upright and neither
    // mirrors the other.
    const KxGeCurve2d line{matrix.origin.xy(), (matrix * atHeight(mCentreLine.end, 0)).xy(), mCentreLine.bulge};
    return {line, thickness() / 2, matrix.origin.z, matrix.origin.z + mHeight};
}

KxArray<VyrWallShape> VyrDbWall::neighbours() const
{
    const VyrElementIndex* index = VyrElementIndex::of(objectId());
    if (!index || mIsTemporaryCopy)
        return {};

    // The search reaches a full thickness around each end in plan, but stays a tolerance inside
    // the wall's height, so that walls stacked on one another do not count as neighbours.
    const double margin = thickness(), tolerance = KxGeContext::gTol.point;
    KxDbObjectIdArray ids;
    for (const Point3& end : {startPoint(), endPoint()})
        ids.appendAll(index->wallsMeeting(
            {end + Vector3{-margin, -margin, tolerance}, end + Vector3{margin, margin, mHeight - tolerance}}));
    // One wall may be met at both ends. Sorting brings the duplicates together, and also gives a
    // steady order, on which the comparison of neighbours in the recipe depends.
    std::ranges::sort(ids);
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

    KxArray<VyrWallShape> shapes;
    for (const KxDbObjectId id : ids)
        if (const auto other = openForRead<VyrDbWall>(id); other && id != objectId() && other->ownerId() == ownerId())
            shapes.push_back(other->shapeIn(ecs()));
    return shapes;
}

/// A copy in a block of its own stands in for its original there, so that a corner window which was copied along
/// with it finds its second wall.
bool VyrDbWall::standsFor(KxDbObjectId wallId) const
{
    // The owner check stops a copy in the same block from claiming what belongs to its original.
    return wallId == objectId() || (wallId == mOriginalId && wallId.ownerId() != ownerId());
}

KxDbObjectIdArray VyrDbWall::getOpenings() const
{
    const VyrElementIndex* index = VyrElementIndex::of(objectId());
    if (!index)
        return {};

    KxDbObjectIdArray ids = index->linkedTo(objectId());
    // Openings copied along may still be linked to the original wall, so those in this wall's own
    // block are added.
    if (mOriginalId != objectId() && standsFor(mOriginalId))
        for (const KxDbObjectId id : index->linkedTo(mOriginalId))
            if (id.ownerId() == ownerId())
                ids.appendUnique(id);
    ids.removeIf([&](KxDbObjectId id) { return id.isErased() || id.ownerId() != ownerId(); });
    return ids;
}

KxArray<VyrWallVoid> VyrDbWall::voids() const
{
    KxArray<VyrWallVoid> holes;
    for (const KxDbObjectId id : getOpenings()) {
        const auto insert = openForRead<VyrDbEntity>(id);
        const VyrWallFilling* filling = VyrWallFilling::of(insert.get());
        const auto* seated = filling ? VyrDbWallOpeningAnchor::cast(insert->anchor()) : nullptr;
        if (!seated)
            continue;

        VyrWallVoid hole{seated->seat().distance, filling->size().width, seated->seat().height};
        if (const auto* window = VyrDbWindow::cast(insert.get()); window && window->getCornerWindowData()) {
            const VyrCornerWindowData& corner = *window->getCornerWindowData();
            // The first wall gets the part up to the corner distance and the second the rest: a
            // width of 3000 with a corner distance of 1200 takes 1200 from one and 1800 from the
            // other.
            hole = standsFor(corner.secondWall)
                       ? cornerVoid(length(), corner.secondStartsAtCorner, hole.width - corner.cornerDistance)
                       : cornerVoid(length(), corner.firstStartsAtCorner, corner.cornerDistance);
            // The corner void replaced the whole hole, so its sill is measured afresh from this
            // wall's foot, and the height is set only after this.
            hole.sill = window->location().z - location().z;
        }
        hole.height = filling->size().height;
        holes.push_back(hole);
    }
    return holes;
}

VyrBodies VyrDbWall::shapeComponents(const VyrBodyDetail& detail) const
{
    Bodies::Recipe recipe{shape(), layerDepthsOf(styleId())};
    if (detail.joints)
        recipe.neighbours = neighbours();
    if (detail.openings)
        recipe.voids = voids();

    // The slot depends on what was found, not on what was asked for: a wall with no neighbours or
    // openings uses one slot for every detail.
    auto& kept = mBodies[!recipe.neighbours.empty()][!recipe.voids.empty()];
    if (!kept || kept->recipe != recipe) {
        // With voids, the layers come from a call for joints alone, which keeps them in their own
        // slot. Moving a window then repeats only the subtraction of openings, not the joints.
        VyrBodies layers = recipe.voids.empty() ? joinedLayers(recipe.shape, recipe.layerDepths, recipe.neighbours)
                                                : shapeComponents({.joints = detail.joints});
        cutAll(layers, cuttersFor(recipe.shape, recipe.voids, recipe.shape.halfThickness));
        // The recipe may be moved only now, as the cutters above still read it.
        kept = std::make_shared<Bodies>(Bodies{std::move(recipe), std::move(layers)});
    }
    return kept->layers;
}

Tessor::Body VyrDbWall::withOpeningsCut(const Tessor::Body& addition) const
{
    VyrBodies pieces{addition};
    // The addition may stick out of the wall, so the cutters get its whole diagonal as clearance,
    // enough to pass through it.
    cutAll(pieces, cuttersFor(shape(), voids(), addition.interval().size().length()));
    return pieces.front();
}
