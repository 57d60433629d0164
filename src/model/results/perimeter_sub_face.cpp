/*
 * Keeps one length for a run of outline, files it after the base class's fields and adds it into
 * totals. calculateFromMembers takes the length from the first touching face, group then adds
 * equal runs to it, and calculate passes the sum on to a total of the same kind.
 */
#include "model/results/perimeter_sub_face.hpp"

#include "host/database/dwg_filer.hpp"
#include "model/results/measuring.hpp"

using Perimeter = VyrRbkSubFaceCircumferenceData;

Perimeter::VyrRbkSubFaceCircumferenceData() : VyrRbkSubFaceData(eSurfaceType::circumference) {}

bool Perimeter::operator==(const Perimeter& other) const
{
    return VyrRbkSubFaceData::operator==(other) && areEqualMeasures(mLength, other.mLength);
}

std::unique_ptr<VyrRbkSubFaceData> Perimeter::clone() const
{
    return std::make_unique<Perimeter>(*this);
}

ErrorStatus Perimeter::dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner)
{
    VyrRbkSubFaceData::dwgInFields(filer, owner);
    mLength = filer.readDouble();
    return filer.status();
}

ErrorStatus Perimeter::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const
{
    VyrRbkSubFaceData::dwgOutFields(filer, owner);
    filer.writeDouble(mLength);
    return filer.status();
}

void Perimeter::scaleBy(double factor)
{
    VyrRbkSubFaceData::scaleBy(factor);
    mLength *= factor;
}

void Perimeter::calculateFromMembers(bool)
{
    mLength = mTouchingFaces.empty() ? 0 : mTouchingFaces.front().mProfile.length();
}

bool Perimeter::group(const VyrRbkSubFaceData& other)
{
    const auto* run = sameKind<const Perimeter>(other);
    // mLength covers the merged runs, so their average is compared: with 6.0 for 3 runs, a further
    // run of 2.0 fits and one of 6.0 does not. A mismatch returns before the base class's group is
    // called.
    if (!run || !areEqualMeasures(mLength / mCount, run->mLength) || !VyrRbkSubFaceData::group(other))
        return false;
    mLength += run->mLength;
    return true;
}

void Perimeter::totalize(const ConstSubFaceList& members)
{
    mLength = 0;
    VyrRbkSubFaceData::totalize(members);
}

void Perimeter::calculate(VyrRbkSubFaceData& total) const
{
    if (auto* sum = sameKind<Perimeter>(total)) {
        // No factor mCount here, since mLength already holds all merged runs.
        sum->mLength += withSign(mLength);
        VyrRbkSubFaceData::calculate(total);
    }
}
