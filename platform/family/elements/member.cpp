/*
 * Builds columns and beams as an axis and a solid, both expressed in a coordinate system that has
 * to be set before they are worked out.
 */
#include "family/elements/member.hpp"

#include "family/base/texts.hpp"
#include "family/elements/plan_geometry.hpp"

KX_DEFINE_CLASS(VyrDbStructuralMember);

std::unique_ptr<VyrDbStructuralMember> VyrDbStructuralMember::column(KxDbObjectId style, VyrGeRing outline, double base,
                                                                     double height)
{
    auto member = std::make_unique<VyrDbStructuralMember>();
    member->setStyleId(style);
    member->setPlacement(VyrPlan::systemAlong(outline.segments().front(), base));

    // The outline is given up here, so the placement had to be read from its first edge
    // beforehand; outlineIn() then needs that placement.
    const VyrGeProfile section = VyrPlan::outlineIn(member->placement(), VyrGeProfile(std::move(outline)));
    const Point2 centre = section.centroid();
    member->mKind = Kind::column;
    member->mAxis = {atHeight(centre, 0), atHeight(centre, height)};
    member->mBody = section.extrude(kZAxis * height);
    return member;
}

std::unique_ptr<VyrDbStructuralMember> VyrDbStructuralMember::beam(KxDbObjectId style, const Point3& from,
                                                                   const Point3& to, double width, double depth)
{
    auto member = std::make_unique<VyrDbStructuralMember>();
    member->setStyleId(style);
    // Crossing with the z axis keeps `left` level however the beam slopes. An upright beam would
    // give a zero vector here.
    const Vector3 along = (to - from).normalized(), left = kZAxis.cross(along).normalized();
    member->setPlacement({from, along, left, along.cross(left)});

    const double length = from.distanceTo(to);
    member->mAxis = {kOrigin, {length, 0, 0}};
    // Width 200 and depth 400 give y from -100 to 100 and z from -400 to 0.
    member->mBody = Tessor::Body::box({{0, -width / 2, -depth}, {length, width / 2, 0}});
    return member;
}

VyrRmCString VyrDbStructuralMember::localizedClassName() const
{
    return vyrText(VyrArchText::member);
}
