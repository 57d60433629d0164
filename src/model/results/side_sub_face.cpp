/*
 * Measures pieces of wall and their openings' reveals, with and without a height reduction, and
 * adds them into totals. calculateFromMembers derives reduced copies from the full faces and
 * measures both states; applyHeightReduction sets the limits first and then runs it. Measures are
 * per piece while the face lists hold all merged pieces, so mCount links the two: measuring
 * divides by it and totalling multiplies by it.
 */
#include "model/results/side_sub_face.hpp"

#include "family/elements/grid_assemblies.hpp"
#include "family/elements/inserts.hpp"
#include "framework/drawing_utils.hpp"
#include "framework/room_book_utils.hpp"
#include "geometry/face_manager.hpp"
#include "host/runtime/application.hpp"
#include "model/results/filing.hpp"
#include "model/results/measuring.hpp"

#include <algorithm>

namespace {

using Measures = VyrRbkSubFaceSideData::Measures;

/// The measures of one out of `count` equal pieces.
Measures measure(const CsArray<VyrGeoFace3d>& faces, const CsArray<VyrGeoFace3d>& reveals, std::uint32_t count)
{
    // Without faces the reveals are not measured either.
    if (faces.empty())
        return {};
    const VyrGeoFace3d& first = faces.front();
    const bool isLine = isOpen(first);
    // A count of 0 is treated as 1 to avoid dividing by zero.
    const double pieces = std::max(count, 1U);

    Measures measures{.mRevealsArea = areaOf(reveals) / pieces};
    // The faces of all merged pieces are summed and then shared out: two rectangles 3.0 wide and
    // 2.5 high give a length of 6.0 / 2 = 3.0 and an area of 15.0 / 2 = 7.5. Height and diameter
    // come from the first face alone, undivided. That face also decides whether all are treated as
    // lines, which have a length but no area or height.
    for (const VyrGeoFace3d& face : faces)
        measures.mLength += (isLine ? face.mProfile.length() : face.mProfile.getExtents().size().x) / pieces;
    if (!isLine) {
        measures.mArea = areaOf(faces) / pieces;
        measures.mHeight = first.mProfile.getExtents().size().y;
        measures.mDiameter = diameterOf(first);
    }
    return measures;
}

/// Where the wall finish ends, in the coordinates in which the piece is measured.
KxGePlane limitOf(const VyrRbkSubFaceSideData& piece)
{
    // With a top at 2.5 and a reduction of 0.3 the finish ends at 2.2. Manual pieces are measured
    // in another coordinate system, so the plane has to follow them there.
    const KxGePlane inRoom({0, 0, piece.mTopHeight - piece.mReduction}, kZAxis);
    return piece.mCalculationType == eCalculationType::manual
               ? inRoom.transformed(CsDbUtils::getEcsMat(piece.mRoomId, true))
               : inRoom;
}

/// The material under which an opening's own area is totalled; null for all but windows.
KxDbObjectId openingMaterialOf(KxDbObjectId opening)
{
    if (VyrDbRbkUtils::isWindow(opening))
        return VyrDbWindow::openingMaterialId(workingDatabase());
    if (VyrDbRbkUtils::isWindowAssembly(opening))
        return VyrDbWindowAssembly::openingMaterialId(workingDatabase());
    return {};
}

} // namespace

VyrRbkSubFaceSideData::VyrRbkSubFaceSideData() : VyrRbkSubFaceAreaData(eSurfaceType::side) {}

bool VyrRbkSubFaceSideData::operator==(const VyrRbkSubFaceSideData& other) const
{
    // The reduced faces, the unreduced measures and the height limits take no part in the
    // comparison.
    return VyrRbkSubFaceAreaData::operator==(other) && looksLike(other) && areEqualMeasures(mDepth, other.mDepth) &&
           areEqualMeasures(mDiameter, other.mDiameter) && mRevealFaces == other.mRevealFaces;
}

std::unique_ptr<VyrRbkSubFaceData> VyrRbkSubFaceSideData::clone() const
{
    return std::make_unique<VyrRbkSubFaceSideData>(*this);
}

std::unique_ptr<VyrRbkSubFaceData> VyrRbkSubFaceSideData::cloneForTotal(eLevelType levelType) const
{
    auto total = VyrRbkSubFaceData::cloneForTotal(levelType);
    // The cast relies on the base class returning a piece of this same class.
    static_cast<VyrRbkSubFaceSideData&>(*total).clearOwnFaces();
    return total;
}

void VyrRbkSubFaceSideData::clear()
{
    VyrRbkSubFaceData::clear();
    clearOwnFaces();
}

ErrorStatus VyrRbkSubFaceSideData::dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner)
{
    // Calls the root class rather than the area class, and so reads mArea here itself. The order
    // must match dwgOutFields. Neither the reduced faces nor the height limits are filed;
    // applyHeightReduction sets them again.
    VyrRbkSubFaceData::dwgInFields(filer, owner);
    filer.read(mArea, mLength, mHeight, mDepth, mRevealsArea, mDiameter, mRoomDirection);
    mRevealFaces = readItems(filer, VyrGeoFace3d());
    return filer.status();
}

ErrorStatus VyrRbkSubFaceSideData::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const
{
    VyrRbkSubFaceData::dwgOutFields(filer, owner);
    filer.write(mArea, mLength, mHeight, mDepth, mRevealsArea, mDiameter, mRoomDirection);
    writeItems(filer, mRevealFaces);
    return filer.status();
}

void VyrRbkSubFaceSideData::scaleBy(double factor)
{
    VyrRbkSubFaceAreaData::scaleBy(factor);
    for (auto* faces : {&mRevealFaces, &mReducedFaces, &mReducedRevealFaces})
        CsDbGeoFace3dManager::scaleTouchingProfile(*faces, factor);
    // Areas grow with the square: a factor of 2 turns a reveal area of 1.5 into 6.0, but a length
    // of 1.5 into 3.0. A new measure has to join the right one of these two lists.
    for (double* area : {&mRevealsArea, &mUnreduced.mArea, &mUnreduced.mRevealsArea})
        *area *= factor * factor;
    for (double* length : {&mLength, &mHeight, &mDepth, &mDiameter, &mTopHeight, &mReduction, &mUnreduced.mLength,
                           &mUnreduced.mHeight, &mUnreduced.mDiameter})
        *length *= factor;
}

void VyrRbkSubFaceSideData::applyHeightReduction(double topHeight, double reduction)
{
    // Both values must be stored before the calculation, which reads them. A numerical entry keeps
    // them too, but its measures do not change.
    mTopHeight = topHeight;
    mReduction = reduction;
    calculateFromMembers();
}

void VyrRbkSubFaceSideData::calculateFromMembers(bool)
{
    // A numerical entry only borrows its faces, as a place for its tag.
    if (mCalculationType == eCalculationType::numerical)
        return;

    // Each run starts from the full faces, so repeated calls never cut a face twice and a smaller
    // reduction brings back what a larger one took away.
    mReducedFaces = placed(mTouchingFaces);
    mReducedRevealFaces = mTouchingFaces.empty() ? CsArray<VyrGeoFace3d>() : placed(mRevealFaces);
    mUnreduced = measure(mReducedFaces, mReducedRevealFaces, mCount);

    // The first test also guards the calls of front() below. A negative reduction counts as well
    // and puts the limit above the top.
    if (!mTouchingFaces.empty() && std::abs(mReduction) > kLeastValue) {
        const KxGePlane limit = limitOf(*this);
        // A line keeps its length at any height; the reveals that it borders end where the finish does.
        if (!isOpen(mTouchingFaces.front()))
            mReducedFaces = cutAt(std::move(mReducedFaces), limit);
        mReducedRevealFaces = cutAt(std::move(mReducedRevealFaces), limit);
        setMeasures(measure(mReducedFaces, mReducedRevealFaces, mCount));
        // A first face that is cut away completely has no shape left to take a diameter from, so
        // the uncut one is kept.
        if (mReducedFaces.front().mProfile.isEmpty())
            mDiameter = mUnreduced.mDiameter;
    } else {
        setMeasures(mUnreduced);
    }

    // This must come last, as cutting and measuring above need the faces in the coordinates of
    // limitOf.
    if (mCalculationType == eCalculationType::manual)
        for (auto* faces : {&mReducedFaces, &mReducedRevealFaces})
            CsDbGeoFace3dManager::transformTouchingProfile(*faces, true);
}

bool VyrRbkSubFaceSideData::group(const VyrRbkSubFaceData& other)
{
    const auto* piece = sameKind<const VyrRbkSubFaceSideData>(other);
    // The measures are per piece, so they are compared directly, without dividing by mCount. The
    // look is checked before the base class's group is called, and the faces below are appended
    // only once that has agreed.
    if (!piece || !looksLike(*piece) || !VyrRbkSubFaceAreaData::group(other))
        return false;
    mRevealFaces.appendAll(piece->mRevealFaces);
    mReducedFaces.appendAll(piece->mReducedFaces);
    mReducedRevealFaces.appendAll(piece->mReducedRevealFaces);
    return true;
}

void VyrRbkSubFaceSideData::totalize(const ConstSubFaceList& members)
{
    // calculate adds to the reveals' area, so it has to start from zero.
    mRevealsArea = 0;
    VyrRbkSubFaceAreaData::totalize(members);
    // Length, height and diameter are not summed but taken from the first member. Without members,
    // or if the first is of another kind, they stay as they are.
    if (const auto* first = members.empty() ? nullptr : sameKind<const VyrRbkSubFaceSideData>(*members.front())) {
        mLength = first->mLength;
        mHeight = first->mHeight;
        mDiameter = first->mDiameter;
    }
}

void VyrRbkSubFaceSideData::calculate(VyrRbkSubFaceData& total) const
{
    // An opening is deducted from its wall, but its reveals are finished all the same.
    if (auto* sum = sameKind<VyrRbkSubFaceSideData>(total); sum && !mIgnore)
        sum->mRevealsArea += mCount * mRevealsArea;
    VyrRbkSubFaceAreaData::calculate(total);
}

void VyrRbkSubFaceSideData::getTotalPerMaterial(eFinishSymbolType type, TotalsPerMaterial& totals) const
{
    VyrRbkSubFaceData::getTotalPerMaterial(type, totals);
    if (mIgnore || mSubAreaType != eSubAreaOpening)
        return;
    // A window's own area goes to its opening material, on top of what the base class has added: 3
    // merged windows of 1.5 add 4.5. Other openings have no such material and end here.
    if (const KxDbObjectId material = openingMaterialOf(mObjectId.hostId()))
        if (auto* total = dynamic_cast<VyrRbkSubFaceSideData*>(totalOfMaterial(material, totals)))
            total->mArea += mCount * mArea;
}

// Decides whether pieces may be merged, so it leaves out depth and diameter, which operator==
// compares in addition.
bool VyrRbkSubFaceSideData::looksLike(const VyrRbkSubFaceSideData& other) const
{
    return areEqualMeasures(mLength, other.mLength) && areEqualMeasures(mHeight, other.mHeight) &&
           areEqualMeasures(mRevealsArea, other.mRevealsArea) && mRoomDirection == other.mRoomDirection;
}

void VyrRbkSubFaceSideData::clearOwnFaces()
{
    mRevealFaces.clear();
    mReducedFaces.clear();
    mReducedRevealFaces.clear();
}

void VyrRbkSubFaceSideData::setMeasures(const Measures& measures)
{
    // The area goes through the base class's setter, while the other measures are plain
    // assignments.
    setMeasuredArea(measures.mArea);
    mLength = measures.mLength;
    mHeight = measures.mHeight;
    mRevealsArea = measures.mRevealsArea;
    mDiameter = measures.mDiameter;
}
