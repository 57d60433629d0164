/*
 * Places doors, windows and openings in walls and builds their bodies and curves. An anchor keeps
 * a seat on the wall's centre line and computes the frame from the wall each time it is asked;
 * shapes are built in the insert's own coordinates. `tellWalls` records in the drawing's index
 * which walls an insert sits in. A corner window is laid out unfolded, and `cornerFold` turns the
 * part beyond the corner into the second wall.
 */
#include "family/elements/inserts.hpp"

#include "family/base/texts.hpp"
#include "family/display/door_display.hpp"
#include "family/elements/element_index.hpp"
#include "family/elements/plan_geometry.hpp"
#include "family/elements/wall.hpp"
#include "family/styles/element_styles.hpp"
#include "host/database/dwg_filer.hpp"

KX_DEFINE_CLASS(VyrDbCurveAnchor);
KX_DEFINE_CLASS(VyrDbWallOpeningAnchor);
KX_DEFINE_CLASS(VyrDbDoorBase);
KX_DEFINE_CLASS(VyrDbWallInsert);
KX_DEFINE_CLASS(VyrDbDoor);
KX_DEFINE_CLASS(VyrDbOpening);
KX_DEFINE_CLASS(VyrDbWindow);

namespace {

Tessor::Body frameBetween(double from, double to, double depth, double height)
{
    return Tessor::Body::box({{std::min(from, to), -depth / 2, 0}, {std::max(from, to), depth / 2, height}});
}

} // namespace

ErrorStatus VyrDbCurveAnchor::dwgInFields(KxDbDwgFiler& filer)
{
    VyrAnchor::dwgInFields(filer);
    filer.read(mSeat.distance, mSeat.height, mSeat.isOuterSideRight);
    return filer.status();
}

ErrorStatus VyrDbCurveAnchor::dwgOutFields(KxDbDwgFiler& filer) const
{
    VyrAnchor::dwgOutFields(filer);
    filer.write(mSeat.distance, mSeat.height, mSeat.isOuterSideRight);
    return filer.status();
}

std::unique_ptr<VyrAnchor> VyrDbWallOpeningAnchor::clone() const
{
    return std::make_unique<VyrDbWallOpeningAnchor>(*this);
}

Matrix3 VyrDbWallOpeningAnchor::frame() const
{
    // An erased wall still gives a frame, so an insert's place can be worked out after its wall is
    // erased.
    const auto wall = openForRead<VyrDbWall>(referencedObject(), Erased::included);
    if (!wall)
        return {};
    const KxGeCurve2d& line = wall->centreLine();
    const double share = seat().distance / line.length();
    return wall->ecs() * VyrPlan::systemAt(atHeight(line.pointAt(share), seat().height), line.tangentAt(share));
}

void VyrWallFilling::tellWalls(const VyrDbEntity& filling)
{
    // Stays empty for an insert that is erased or has no anchor, and setting an empty list removes
    // its earlier links.
    KxDbObjectIdArray walls;
    if (filling.anchor() && !filling.isErased()) {
        walls.push_back(filling.anchor()->referencedObject());
        if (const auto* window = VyrDbWindow::cast(&filling); window && window->getCornerWindowData())
            walls.push_back(window->getCornerWindowData()->secondWall);
    }
    if (VyrElementIndex* index = VyrElementIndex::of(filling.objectId()))
        index->setLinks(filling.objectId(), std::move(walls));
}

VyrDbDoorBase::VyrDbDoorBase(KxDbObjectId style, const Size& clear) : VyrWallFilling(clear)
{
    setStyleId(style);
}

Tessor::Body VyrDbDoorBase::body() const
{
    return frameBetween(-size().width / 2, size().width / 2, VyrDbFrameStyle::frameDepthOf(styleId()), size().height);
}

KxGeSimpleCurves VyrDbDoorBase::curve() const
{
    return {VyrPlan::lifted(KxGeCurve2d{{-size().width / 2, 0}, {size().width / 2, 0}}, ecs())};
}

Tessor::Body VyrDbDoor::body() const
{
    const Tessor::Body closed = VyrDbWallInsert::body();
    const auto display = openForRead<VyrDbDoorModelDisplayProps>(VyrDbDoorModelDisplayProps::findIn(database()));
    if (!display || !display->componentSetting())
        return closed;
    // Turns about the end at -width / 2: for a width of 0.9 the far end goes from (0.45, 0) to
    // (-0.45, 0.9).
    return closed.transformed(Matrix3::rotation(kPi / 2, kZAxis, {-size().width / 2, 0, 0}));
}

VyrRmCString VyrDbDoor::localizedClassName() const
{
    return vyrText(VyrArchText::door);
}

VyrRmCString VyrDbOpening::localizedClassName() const
{
    return vyrText(VyrArchText::opening);
}

KxDbObjectId VyrDbWindow::openingMaterialId(KxDbDatabase* drawing)
{
    return VyrDbWindowStyleFinish::idIn(drawing);
}

void VyrDbWindow::setCornerWindowData(const VyrCornerWindowData& corner)
{
    assertWriteEnabled();
    mCorner = corner;
}

Matrix3 VyrDbWindow::cornerFold() const
{
    const auto second = openForRead<VyrDbWall>(mCorner ? mCorner->secondWall : KxDbObjectId{});
    if (!second)
        return {};
    const Vector3 along = ecs().inverse() * second->ecs().xAxis;
    const Vector3 secondLeg = mCorner->secondStartsAtCorner ? along : -along;
    // Half a turn is taken off because the unfolded part runs opposite to the first leg. With a
    // first leg along -x and a second along +y, the angle is 270 degrees and the fold 90, which
    // takes +x to +y.
    return Matrix3::rotation(firstLeg().angleTo(secondLeg, kZAxis) - kPi);
}

Tessor::Body VyrDbWindow::body() const
{
    if (!mCorner)
        return VyrDbWallInsert::body();

    // Both legs are made too long and cut where they meet.
    const double depth = VyrDbFrameStyle::frameDepthOf(styleId()), sign = firstLeg().x;
    const auto leg = [&](double reach) {
        // Each leg reaches a full width past the corner, to leave enough for the cut. With the
        // first leg along -x, width 2 and corner distance 1.2, the boxes run from x = -1.2 to 2
        // and from -2 to 0.8.
        return frameBetween(reach, -std::copysign(size().width, reach), depth, size().height);
    };
    const Matrix3 fold = cornerFold();
    // The normal is the sum of the directions in which the window enters and leaves the corner, so
    // the plane halves the angle between the legs; the second leg is cut with the plane reversed.
    const Tessor::Plane mitre(kOrigin, fold * -firstLeg() - firstLeg());
    return leg(sign * mCorner->cornerDistance).section(mitre) +
           leg(sign * (mCorner->cornerDistance - size().width)).transformed(fold).section(mitre.reversed());
}

KxGeSimpleCurves VyrDbWindow::curve() const
{
    if (!mCorner)
        return VyrDbWallInsert::curve();
    const Point3 start = kOrigin + firstLeg() * mCorner->cornerDistance;
    return {KxGeCurve3d(start, start - firstLeg() * size().width).transformed(ecs())};
}

VyrRmCString VyrDbWindow::localizedClassName() const
{
    return vyrText(VyrArchText::window);
}
