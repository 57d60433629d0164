/*
 * Models glazed frames as a centre line, a height and a depth taken from the style. `profile`
 * widens the line into a closed outline, and `shapeComponents` extrudes that into the element's
 * single component. Curtain walls and their units take their placement from a line in the drawing;
 * a window assembly lays its line around its own origin.
 */
#include "family/elements/grid_assemblies.hpp"

#include "family/base/texts.hpp"
#include "family/elements/plan_geometry.hpp"
#include "family/styles/element_styles.hpp"

KX_DEFINE_CLASS(VyrDbGridAssembly);
KX_DEFINE_CLASS(VyrDbCurtainWall);
KX_DEFINE_CLASS(VyrDbCurtainWallUnit);
KX_DEFINE_CLASS(VyrDbWindowAssembly);

VyrDbGridAssembly::VyrDbGridAssembly(KxDbObjectId style, const KxGeCurve2d& line, double base, double frameHeight)
{
    setPlacement(VyrPlan::systemAlong(line, base));
    setFrame(style, VyrPlan::straightened(line), frameHeight);
}

void VyrDbGridAssembly::setFrame(KxDbObjectId style, const KxGeCurve2d& line, double frameHeight)
{
    setStyleId(style);
    mCentreLine = line;
    mHeight = frameHeight;
}

VyrGeProfile VyrDbGridAssembly::profile() const
{
    const double depth = VyrDbFrameStyle::frameDepthOf(styleId());
    if (depth <= 0)
        return {};

    // Both ends move square to the line and the bulge stays, since arcs about one centre that span
    // the same angle have the same bulge.
    const auto faceAt = [&](double offset) {
        const auto beside = [&](double share) {
            return mCentreLine.pointAt(share) + mCentreLine.tangentAt(share).perpVector() * offset;
        };
        return KxGeCurve2d{beside(0), beside(1), mCentreLine.bulge};
    };
    // The left face is reversed so that the four segments join end to end. A line from (0, 0) to
    // (4, 0) with depth 0.2 gives (0, -0.1), (4, -0.1), (4, 0.1), (0, 0.1).
    const KxGeCurve2d right = faceAt(-depth / 2), left = faceAt(depth / 2).reversed();
    return VyrGeProfile(VyrGeRing(
        KxArray<VyrGeSegment>{right, KxGeCurve2d{right.end, left.start}, left, KxGeCurve2d{left.end, right.start}}));
}

void VyrDbGridAssembly::setIncludesInterferences(bool included)
{
    assertWriteEnabled();
    mIncludesInterferences = included;
}

KxGeSimpleCurves VyrDbGridAssembly::curve() const
{
    return {VyrPlan::lifted(mCentreLine, ecs())};
}

VyrBodies VyrDbGridAssembly::shapeComponents(const VyrBodyDetail& /*detail*/) const
{
    return {profile().extrude(kZAxis * mHeight)};
}

VyrRmCString VyrDbCurtainWall::localizedClassName() const
{
    return vyrText(VyrArchText::curtainWall);
}

VyrRmCString VyrDbCurtainWallUnit::localizedClassName() const
{
    return vyrText(VyrArchText::curtainWallUnit);
}

VyrDbWindowAssembly::VyrDbWindowAssembly(KxDbObjectId style, const Size& clear) : VyrWallFilling(clear)
{
    // A width of 2.4 gives a line from x = -1.2 to x = 1.2.
    setFrame(style, {{-clear.width / 2, 0}, {clear.width / 2, 0}}, clear.height);
}

KxDbObjectId VyrDbWindowAssembly::openingMaterialId(KxDbDatabase* drawing)
{
    return VyrDbWindowAssemblyStyleFinish::idIn(drawing);
}

VyrRmCString VyrDbWindowAssembly::localizedClassName() const
{
    return vyrText(VyrArchText::windowAssembly);
}
