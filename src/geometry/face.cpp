/*
 * Stores planar faces in a drawing stream, compares them and measures which side of a plane they
 * lie on. Reading mirrors writing field by field, so a change to one order needs the same change
 * in the other. The measuring functions fold corner distances into one range, from which a side is
 * then decided.
 */
#include "geometry/face.hpp"

#include "host/database/dwg_filer.hpp"
#include "modeller/basics.hpp"

#include <algorithm>

namespace {

void writeSegment(KxDbDwgFiler& filer, const VyrGeSegment& segment)
{
    // The arc flag tells the reader whether a third point follows, so the point is written only
    // when the flag is true.
    filer.write(segment.start, segment.end, segment.isArc());
    if (segment.isArc())
        filer.write(segment.isFlatArc() ? midPoint(segment.start, segment.end) : getCurve2dMidPoint(segment));
}

VyrGeSegment readSegment(KxDbDwgFiler& filer)
{
    KxGeCurve2d curve;
    filer.read(curve.start, curve.end);
    if (filer.readBool()) {
        // A flat arc is filed with the middle of its chord, through which there is only a line.
        const KxGePoint2d between = filer.readPoint2d();
        if (!areEqual(between, midPoint(curve.start, curve.end)))
            curve = KxGeCurve2d::through(curve.start, between, curve.end);
    }
    if (!curve.start.isFinite() || !curve.end.isFinite() || !std::isfinite(curve.bulge))
        filer.fail(ErrorStatus::damagedStream);
    return curve;
}

} // namespace

bool VyrGeoFace3d::operator==(const VyrGeoFace3d& other) const
{
    return areEqual(mMatrix, other.mMatrix) && mPlane.isEqualTo(other.mPlane) && mProfile == other.mProfile;
}

ErrorStatus VyrGeoFace3d::dwgInFields(KxDbDwgFiler& filer)
{
    std::array<double, 4> lastRow{};
    KxGePoint3d origin;
    KxGeVector3d normal;
    // The last matrix row is read only to move past it; the writer puts a constant 0, 0, 0, 1
    // there.
    filer.read(mMatrix, lastRow[0], lastRow[1], lastRow[2], lastRow[3], origin, normal);
    mPlane = {origin, normal};
    if (!mMatrix.isFinite() || !mPlane.frame().isFinite())
        filer.fail(ErrorStatus::damagedStream);

    // Clearing first lets a face that already has an outline be read into again without keeping
    // old rings.
    mProfile.removeAllRings();
    filer.readList([&] {
        VyrGeRing ring;
        filer.readList([&] { ring.appendSegment(readSegment(filer)); });
        mProfile.appendRing(std::move(ring));
    });
    return filer.status();
}

ErrorStatus VyrGeoFace3d::dwgOutFields(KxDbDwgFiler& filer) const
{
    filer.write(mMatrix, 0.0, 0.0, 0.0, 1.0, mPlane.origin(), mPlane.normal());
    filer.writeList(mProfile.rings(), [&](const VyrGeRing& ring) {
        filer.writeList(ring.segments(), [&](const VyrGeSegment& segment) { writeSegment(filer, segment); });
    });
    return filer.status();
}

std::optional<bool> Reach::side() const
{
    const bool isBehind = behind < -Tessor::gEpsAbs;
    const bool isInFront = inFront > Tessor::gEpsAbs;
    // Equal flags mean both or neither. A range of -2 to 3 gives nothing, -2 to 0 gives false and
    // 0 to 3 gives true. An untouched reach, with its infinities reversed, sets neither flag and
    // gives nothing as well.
    return isBehind == isInFront ? std::nullopt : std::optional(isInFront);
}

void Reach::add(const Reach& other)
{
    behind = std::min(behind, other.behind);
    inFront = std::max(inFront, other.inFront);
}

Reach reachOf(const VyrGeRing& ring, const KxGePlane& lyingIn, const KxGeMatrix3d& toSpace, const KxGePlane& plane)
{
    Reach reach;
    for (const VyrGeSegment& edge : ring.segments())
        for (const KxGePoint2d& corner : facetPoints(edge)) {
            const double distance = plane.signedDistanceTo(toSpace * lyingIn.pointAt(corner));
            // One corner is a range of zero width, so adding it can widen either end.
            reach.add({distance, distance});
        }
    return reach;
}

Reach reachOf(const VyrGeoFaces& faces, const KxGePlane& plane)
{
    Reach reach;
    for (const VyrGeoFace3d& face : faces)
        for (const VyrGeRing& ring : face.mProfile.rings())
            reach.add(reachOf(ring, face.mPlane, face.mMatrix, plane));
    return reach;
}
