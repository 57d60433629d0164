/*
 * Counts the furniture of a room by style and type. Pieces that agree in style and texts can be
 * merged, and totals are kept under a name built from style and type. The style id may be null
 * after reading, so the methods that need it restore it from the furniture object first; it is
 * mutable because two of them are const.
 */
#include "model/results/furnishing_sub_face.hpp"

#include "frame/standard_manager.hpp"
#include "framework/drawing_utils.hpp"
#include "framework/room_book_utils.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/database/opened.hpp"
#include "host/entities/block_reference.hpp"

using Furniture = VyrRbkSubFaceFurnishingData;

namespace {

/// "Style: type", with a star for an array of blocks.
VyrRmCString kindNameOf(const Furniture& furniture)
{
    // A style "Chair" with the type "Oak" gives "Chair: Oak", and "Chair: Oak*" for an array.
    VyrRmCString name = VyrDbRbkUtils::objectToStyleName(furniture.mStyleId, false);
    if (!furniture.mTypeName.empty())
        name += ": " + furniture.mTypeName;
    if (furniture.mObjectId.isKindOf(KxDbMInsertBlock::desc()))
        name += '*';
    return name;
}

} // namespace

Furniture::VyrRbkSubFaceFurnishingData() : VyrRbkSubFaceData(eSurfaceType::furnishing) {}

std::unique_ptr<VyrRbkSubFaceData> Furniture::clone() const
{
    return std::make_unique<Furniture>(*this);
}

ErrorStatus Furniture::dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner)
{
    VyrRbkSubFaceData::dwgInFields(filer, owner);
    filer.read(mStyleId, mTypeName, mStyleDescription, mNotes);
    restoreStyleId();
    return filer.status();
}

ErrorStatus Furniture::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const
{
    VyrRbkSubFaceData::dwgOutFields(filer, owner);
    // Without an owner there is no drawing to compare with, so the id is written as it is.
    const bool isForeign = owner && mStyleId.database() != owner->database();
    filer.write(isForeign ? KxDbObjectId() : mStyleId, mTypeName, mStyleDescription, mNotes);
    return filer.status();
}

bool Furniture::group(const VyrRbkSubFaceData& other)
{
    const auto* piece = sameKind<const Furniture>(other);
    return piece && mStyleId == piece->mStyleId && mTypeName == piece->mTypeName &&
           mStyleDescription == piece->mStyleDescription && mNotes == piece->mNotes && VyrRbkSubFaceData::group(other);
}

void Furniture::totalize(const ConstSubFaceList& members)
{
    // The count is itself the sum here, so it must be zero before the members add theirs.
    mCount = 0;
    VyrRbkSubFaceData::totalize(members);
}

void Furniture::calculate(VyrRbkSubFaceData& total) const
{
    if (total.mSurfaceType != mSurfaceType)
        return;
    if (!mIgnore)
        total.mCount += mCount;
    restoreStyleId();
    VyrRbkSubFaceData::calculate(total);
}

void Furniture::getTotalPerMaterial(eFinishSymbolType, TotalsPerMaterial& totals) const
{
    if (mIgnore)
        return;
    // The style has to be restored before the name is built, or the same furniture could end up
    // under another key.
    restoreStyleId();
    const VyrRmCString name = kindNameOf(*this);
    if (const auto found = totals.find(name); found != totals.end()) {
        calculate(*found->second);
        return;
    }

    auto total = VyrDbRbkStandardManager::instance().createSubFaceData(mSurfaceType, eLevelType::materialTotal);
    // The first piece of a kind is copied whole, its count included, so it must not be added
    // again. Counts of 4 and then 2 give a total of 4, then 6.
    if (auto* copy = dynamic_cast<Furniture*>(total.get())) {
        *copy = *this;
        totals.emplace(name, std::move(total));
    }
}

void Furniture::restoreStyleId() const
{
    // If the object cannot be opened the id stays null, and the next call tries again.
    if (mStyleId.isNull())
        if (const auto object = openForRead<KxDbEntity>(mObjectId.hostId()))
            mStyleId = CsDbUtils::getStyleId(object.get());
}
