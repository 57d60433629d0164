/*
 * Builds slabs and roofs from sheets, each a plan outline with holes and the plane it lies on. The
 * constructors set the placement first and then add sheets converted to it. When bodies are asked
 * for, a prism one unit high is made from each plan and sheared onto the plane once per layer. The
 * results are kept, with and without holes, until a sheet is added or the style's layer depths
 * change.
 */
#include "family/elements/slabs.hpp"

#include "family/base/texts.hpp"
#include "family/elements/plan_geometry.hpp"
#include "family/styles/element_styles.hpp"

KX_DEFINE_CLASS(VyrDbSlabBase);
KX_DEFINE_CLASS(VyrDbSlab);
KX_DEFINE_CLASS(VyrDbRoofSlab);
KX_DEFINE_CLASS(VyrDbRoof);

struct VyrDbSlabBase::Bodies {
    KxArray<double> layerDepths;
    VyrBodies layers;
};

namespace {

/// Carries the XY plane onto a plane that looks up, and z to the height square to that plane. Plumb stays plumb.
Matrix3 shearOnto(const Tessor::Plane& plane)
{
    const Vector3& n = plane.normal;
    // Solves the plane's equation for z, so n.z must not be zero. With a unit normal whose n.z is
    // 0.8, a layer 100 thick square to the plane becomes 125 high along the plumb line.
    return {{0, 0, -plane.d / n.z}, {1, 0, -n.x / n.z}, {0, 1, -n.y / n.z}, {0, 0, 1 / n.z}};
}

/// One unit high. Holes are cut one by one, so they may touch and cross the outline and each other.
Tessor::Body unitPrismOn(const VyrGeProfile& plan, bool withHoles)
{
    Tessor::Body prism = VyrGeProfile(plan.rings().front()).extrude(kZAxis);
    for (std::size_t i = 1; withHoles && i < plan.rings().size(); ++i) {
        VyrGeRing hole = plan.rings()[i];
        // Holes run clockwise in the sheet; turned round, each extrudes to a solid that can be
        // subtracted.
        hole.reverse();
        prism = prism - VyrGeProfile(std::move(hole)).extrude(kZAxis);
    }
    return prism;
}

Tessor::Plane upwardPlaneThrough(const Tessor::Loop& polygon)
{
    Vector3 sum;
    for (const Point3& corner : polygon)
        sum = sum + corner.asVector();
    const Vector3 normal = Tessor::areaVector(polygon);
    // The polygon may run either way, as a normal that looks down is flipped.
    return {kOrigin + sum / static_cast<double>(polygon.size()), normal.z < 0 ? -normal : normal};
}

} // namespace

KxGeSimpleCurves VyrDbSlabBase::curve() const
{
    if (mSheets.empty())
        return {};
    return VyrPlan::lifted(mSheets.front().plan.rings().front(), ecs() * shearOnto(mSheets.front().plane));
}

void VyrDbSlabBase::addSheet(Sheet sheet)
{
    assertWriteEnabled();
    mSheets.push_back(std::move(sheet));
    // Kept bodies are compared by layer depths alone, so a new sheet has to drop them here.
    mBodies = {};
}

void VyrDbSlabBase::addPitches(const KxArray<KxGePoint3dArray>& undersides, const KxArray<VyrGeRing>& holes)
{
    // A pure translation to the first corner keeps the z axis upright for every pitch.
    const Matrix3 system = Matrix3::translation(undersides.front().front().asVector());
    setPlacement(system);
    for (KxGePoint3dArray underside : undersides) {
        // The plan is taken before the corners are moved, because outlineIn() does its own move
        // from the drawing's coordinates.
        VyrGeProfile plan(VyrPlan::projected(underside));
        plan.rings().appendAll(holes);
        for (Point3& corner : underside)
            corner = kOrigin + (corner - system.origin);
        addSheet({VyrPlan::outlineIn(system, std::move(plan)), upwardPlaneThrough(underside), true});
    }
}

VyrBodies VyrDbSlabBase::shapeComponents(const VyrBodyDetail& detail) const
{
    const auto style = openForRead<VyrDbSlabStyle>(styleId());
    if (!style)
        return {};

    const auto hasHoles = [](const Sheet& sheet) { return sheet.plan.rings().size() > 1; };
    // Without any holes both settings of `openings` use the same kept bodies.
    const bool withHoles = detail.openings && std::ranges::any_of(mSheets, hasHoles);
    const KxArray<double> depths = style->layerDepths();
    auto& kept = mBodies[withHoles];
    if (kept && kept->layerDepths == depths)
        return kept->layers;

    VyrBodies layers(style->componentCount());
    for (const Sheet& sheet : mSheets) {
        const Tessor::Body prism = unitPrismOn(sheet.plan, withHoles);
        // Depths count downwards from the top. For depths 0, 20 and 200, a sheet above its plane
        // has layers at 180 to 200 and 0 to 180; otherwise they lie at -20 to 0 and -200 to -20.
        const double top = sheet.liesAbovePlane ? depths.back() : 0;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            // Needs one more depth than there are components.
            const Matrix3 toLayer{.origin = {0, 0, top - depths[i + 1]}, .zAxis = kZAxis * (depths[i + 1] - depths[i])};
            layers[i] = layers[i] + prism.transformed(shearOnto(sheet.plane) * toLayer);
        }
    }
    kept = std::make_shared<Bodies>(Bodies{depths, layers});
    return layers;
}

VyrDbSlab::VyrDbSlab(KxDbObjectId style, VyrGeProfile outline, double top)
{
    setStyleId(style);
    setPlacement(VyrPlan::systemAlong(outline.rings().front().segments().front(), top));
    addSheet({VyrPlan::outlineIn(placement(), std::move(outline))});
}

VyrRmCString VyrDbSlab::localizedClassName() const
{
    return vyrText(VyrArchText::slab);
}

VyrDbRoofSlab::VyrDbRoofSlab(KxDbObjectId style, const KxGePoint3dArray& underside, const KxArray<VyrGeRing>& holes)
{
    setStyleId(style);
    addPitches({underside}, holes);
}

VyrRmCString VyrDbRoofSlab::localizedClassName() const
{
    return vyrText(VyrArchText::roofSlab);
}

VyrDbRoof::VyrDbRoof(KxDbObjectId style, const KxArray<KxGePoint3dArray>& undersides, const KxArray<VyrGeRing>& holes)
{
    setStyleId(style);
    addPitches(undersides, holes);
}

VyrRmCString VyrDbRoof::localizedClassName() const
{
    return vyrText(VyrArchText::roof);
}
