/*
 * Keeps a finished solid in the element's own coordinates and derives its plan outline on request,
 * by slicing the body at its lowest height and lifting the resulting ring into the drawing.
 */
#include "family/elements/mass_element.hpp"

#include "family/base/texts.hpp"
#include "family/elements/plan_geometry.hpp"
#include "family/profiles/body_section.hpp"

KX_DEFINE_CLASS(VyrDbMassElement);

VyrDbMassElement::VyrDbMassElement(ShapeKind kind, Tessor::Body solid, const Matrix3& system)
    : mKind(kind), mBody(std::move(solid))
{
    setPlacement(system);
}

KxGeSimpleCurves VyrDbMassElement::curve() const
{
    if (mBody.isEmpty())
        return {};
    const Box3 extents = mBody.interval();
    // The plane lies at the body's lowest z, and its frame carries the flat ring back there before
    // ecs() places it: a body from z 2 to 5 gets its outline at z 2.
    const KxGePlane ground({0, 0, extents.min.z}, kZAxis);
    const VyrGeProfile foot = VyrGeBodySection(ground).profileOf(mBody);
    return VyrPlan::lifted(foot.isEmpty() ? VyrGeRing::rectangle(extents.xy()) : foot.rings().front(),
                           ecs() * ground.frame());
}

VyrRmCString VyrDbMassElement::localizedClassName() const
{
    return vyrText(VyrArchText::massElement);
}

VyrRmCString shapeKindName(VyrDbMassElement::ShapeKind kind)
{
    switch (kind) {
    case VyrDbMassElement::ShapeKind::box: return vyrText(VyrArchText::boxShape);
    case VyrDbMassElement::ShapeKind::extrusion: return vyrText(VyrArchText::extrusionShape);
    case VyrDbMassElement::ShapeKind::freeForm: return vyrText(VyrArchText::freeFormShape);
    }
    return {};
}
