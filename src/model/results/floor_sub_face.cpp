/*
 * Extends a floor piece with the area and the faces of its door thresholds. The area is measured
 * from the faces, and totals then add it up from piece to piece without holding the faces
 * themselves. Each override handles the threshold values beside a call to a base class, and the
 * order of the two matters where pieces are merged, summed or filed.
 */
#include "model/results/floor_sub_face.hpp"

#include "geometry/face_manager.hpp"
#include "model/results/filing.hpp"
#include "model/results/measuring.hpp"

VyrRbkSubFaceFloorData::VyrRbkSubFaceFloorData() : VyrRbkSubFacePlanData(eSurfaceType::floor) {}

bool VyrRbkSubFaceFloorData::operator==(const VyrRbkSubFaceFloorData& other) const
{
    return VyrRbkSubFacePlanData::operator==(other) && areEqualMeasures(mThresholdArea, other.mThresholdArea) &&
           mThresholdFaces == other.mThresholdFaces;
}

std::unique_ptr<VyrRbkSubFaceData> VyrRbkSubFaceFloorData::clone() const
{
    return std::make_unique<VyrRbkSubFaceFloorData>(*this);
}

std::unique_ptr<VyrRbkSubFaceData> VyrRbkSubFaceFloorData::cloneForTotal(eLevelType levelType) const
{
    auto total = VyrRbkSubFaceData::cloneForTotal(levelType);
    // A total keeps only the summed area. The cast requires the base to return an object of this
    // class.
    static_cast<VyrRbkSubFaceFloorData&>(*total).mThresholdFaces.clear();
    return total;
}

void VyrRbkSubFaceFloorData::clear()
{
    VyrRbkSubFaceData::clear();
    mThresholdFaces.clear();
}

ErrorStatus VyrRbkSubFaceFloorData::dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner)
{
    VyrRbkSubFacePlanData::dwgInFields(filer, owner);
    mThresholdArea = filer.readDouble();
    mThresholdFaces = readItems(filer, VyrGeoFace3d());
    return filer.status();
}

ErrorStatus VyrRbkSubFaceFloorData::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const
{
    VyrRbkSubFacePlanData::dwgOutFields(filer, owner);
    filer.writeDouble(mThresholdArea);
    writeItems(filer, mThresholdFaces);
    return filer.status();
}

void VyrRbkSubFaceFloorData::scaleBy(double factor)
{
    VyrRbkSubFacePlanData::scaleBy(factor);
    CsDbGeoFace3dManager::scaleTouchingProfile(mThresholdFaces, factor);
    // Areas grow with the square of the factor: with 0.001, an area of 1,500,000 becomes 1.5.
    mThresholdArea *= factor * factor;
}

void VyrRbkSubFaceFloorData::calculateFromMembers(bool skipCircle)
{
    VyrRbkSubFacePlanData::calculateFromMembers(skipCircle);
    mThresholdArea = areaOf(placed(mThresholdFaces));
}

bool VyrRbkSubFaceFloorData::group(const VyrRbkSubFaceData& other)
{
    const auto* piece = sameKind<const VyrRbkSubFaceFloorData>(other);
    // The faces are appended only once the base has agreed, so a refused merge leaves them alone.
    // The area stays that of one piece, because calculate multiplies it by the count.
    if (!piece || !areEqualMeasures(mThresholdArea, piece->mThresholdArea) || !VyrRbkSubFaceAreaData::group(other))
        return false;
    mThresholdFaces.appendAll(piece->mThresholdFaces);
    return true;
}

void VyrRbkSubFaceFloorData::totalize(const ConstSubFaceList& members)
{
    // The sum has to start at zero, since calculate only adds to what the total already holds.
    mThresholdArea = 0;
    VyrRbkSubFaceAreaData::totalize(members);
}

void VyrRbkSubFaceFloorData::calculate(VyrRbkSubFaceData& total) const
{
    // Ignored pieces and totals of another kind receive no threshold area. A piece that stands for
    // three with 0.25 each adds 0.75.
    if (auto* sum = sameKind<VyrRbkSubFaceFloorData>(total); sum && !mIgnore)
        sum->mThresholdArea += mCount * mThresholdArea;
    VyrRbkSubFaceAreaData::calculate(total);
}

void VyrRbkSubFaceFloorData::getTotalPerMaterial(eFinishSymbolType type, TotalsPerMaterial& totals) const
{
    // The size is tested without its sign, so a negative area takes part too. Other symbol types
    // pass whatever the threshold area is.
    if (type != eFinishSymbolType::threshold || std::abs(mThresholdArea) >= kLeastValue)
        VyrRbkSubFaceData::getTotalPerMaterial(type, totals);
}
