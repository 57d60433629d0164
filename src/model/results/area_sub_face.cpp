/*
 * Measures, scales, compares, merges, totals and stores the area of a piece and, for pieces seen
 * in plan, the width, depth and diameter. calculateFromMembers takes the sizes from the touching
 * faces, and totalize and calculate build sums from such areas. An area typed by the user is
 * marked with eSubSurfaceValue: update carries it over from the stored piece, and setMeasuredArea
 * leaves it alone.
 */
#include "model/results/area_sub_face.hpp"

#include "geometry/face_manager.hpp"
#include "host/database/dwg_filer.hpp"
#include "model/results/measuring.hpp"

bool VyrRbkSubFaceAreaData::operator==(const VyrRbkSubFaceAreaData& other) const
{
    return VyrRbkSubFaceData::operator==(other) && areEqualMeasures(mArea, other.mArea);
}

void VyrRbkSubFaceAreaData::scaleBy(double factor)
{
    VyrRbkSubFaceData::scaleBy(factor);
    // An area grows with the square of the factor: with a factor of 10, an area of 2 becomes 200.
    mArea *= factor * factor;
}

bool VyrRbkSubFaceAreaData::update(VyrRbkSubFaceData& stored)
{
    const auto* storedPiece = sameKind<const VyrRbkSubFaceAreaData>(stored);
    if (!storedPiece || !VyrRbkSubFaceData::update(stored))
        return false;
    if (stored.isModified(eSubSurfaceValue))
        mArea = storedPiece->mArea;
    return true;
}

bool VyrRbkSubFaceAreaData::group(const VyrRbkSubFaceData& other)
{
    const auto* piece = sameKind<const VyrRbkSubFaceAreaData>(other);
    // The base call comes last, so pieces of different area are turned down before it is reached.
    return piece && areEqualMeasures(mArea, piece->mArea) && VyrRbkSubFaceData::group(other);
}

void VyrRbkSubFaceAreaData::totalize(const ConstSubFaceList& members)
{
    // calculate adds to mArea, so a total that is summed again has to start from 0.
    mArea = 0;
    VyrRbkSubFaceData::totalize(members);
}

void VyrRbkSubFaceAreaData::calculate(VyrRbkSubFaceData& total) const
{
    if (auto* sum = sameKind<VyrRbkSubFaceAreaData>(total)) {
        // mArea is that of one piece, so 3 merged pieces of 2 go into withSign as 6.
        sum->mArea += withSign(mCount * mArea);
        VyrRbkSubFaceData::calculate(total);
    }
}

void VyrRbkSubFaceAreaData::setMeasuredArea(double area)
{
    if (mCalculationType != eCalculationType::numerical && !isModified(eSubSurfaceValue))
        mArea = area;
}

CsArray<VyrGeoFace3d> VyrRbkSubFaceAreaData::placed(CsArray<VyrGeoFace3d> faces) const
{
    // The faces were passed by value, so the transformation does not touch the piece's own
    // mTouchingFaces.
    if (mCalculationType == eCalculationType::manual)
        CsDbGeoFace3dManager::transformTouchingProfile(faces, false);
    return faces;
}

bool VyrRbkSubFacePlanData::operator==(const VyrRbkSubFacePlanData& other) const
{
    return VyrRbkSubFaceAreaData::operator==(other) && areEqualMeasures(mWidth, other.mWidth) &&
           areEqualMeasures(mDepth, other.mDepth) && areEqualMeasures(mDiameter, other.mDiameter);
}

ErrorStatus VyrRbkSubFacePlanData::dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner)
{
    VyrRbkSubFaceData::dwgInFields(filer, owner);
    // The order has to match dwgOutFields; changing it would misread drawings already saved.
    filer.read(mArea, mWidth, mDepth, mDiameter);
    return filer.status();
}

ErrorStatus VyrRbkSubFacePlanData::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const
{
    VyrRbkSubFaceData::dwgOutFields(filer, owner);
    filer.write(mArea, mWidth, mDepth, mDiameter);
    return filer.status();
}

void VyrRbkSubFacePlanData::scaleBy(double factor)
{
    VyrRbkSubFaceAreaData::scaleBy(factor);
    for (double* length : {&mWidth, &mDepth, &mDiameter})
        *length *= factor;
}

void VyrRbkSubFacePlanData::calculateFromMembers(bool skipCircle)
{
    const auto faces = placed(mTouchingFaces);
    const VyrGeoFace3d first = faces.empty() ? VyrGeoFace3d() : faces.front();
    setMeasuredArea(isOpen(first) ? 0 : areaOf(faces));

    mDiameter = skipCircle ? 0 : diameterOf(first);
    // Needs mDiameter to be set already: above kMeasureTolerance it leaves width and depth at
    // zero, else the extents of the first face supply them.
    const KxGeVector2d size = mDiameter > kMeasureTolerance ? KxGeVector2d{} : first.mProfile.getExtents().size();
    mWidth = size.x;
    mDepth = size.y;
}
