/*
 * Moves a space's material source and material style between typed fields and the first chain of
 * its record. Reading and writing both refuse a record whose type id has been changed from the one
 * set on construction. Defaults are exchanged through the standard manager.
 */
#include "model/results/extended_data_space.hpp"

#include "frame/standard_manager.hpp"

VyrRbkExtendedDataSpace::VyrRbkExtendedDataSpace()
{
    mTypeId = kTypeId;
}

ErrorStatus VyrRbkExtendedDataSpace::readDataFromBuffer()
{
    if (mTypeId != kTypeId)
        return ErrorStatus::notApplicable;
    if (mChains.empty() || mChains.front().empty())
        return ErrorStatus::missingInput;

    const ResbufChain& chain = mChains.front();
    // A first item with another code leaves the material type as it was, whereas a missing or
    // differently coded second item resets the style to null.
    if (chain[0].code == GroupCode::kInt16)
        mMaterialType = static_cast<eMaterialType>(chain[0].as<std::int16_t>());
    const bool hasStyle = chain.size() > 1 && chain[1].code == GroupCode::kSoftPointer;
    mSurfaceMaterialStyleId = hasStyle ? chain[1].as<KxDbObjectId>() : KxDbObjectId();
    return ErrorStatus::ok;
}

ErrorStatus VyrRbkExtendedDataSpace::writeDataToBuffer()
{
    if (mTypeId != kTypeId)
        return ErrorStatus::notApplicable;
    if (mChains.empty())
        mChains.emplace_back();
    mChains.front() = {{GroupCode::kInt16, static_cast<std::int16_t>(mMaterialType)},
                       {GroupCode::kSoftPointer, mSurfaceMaterialStyleId}};
    return ErrorStatus::ok;
}

std::unique_ptr<VyrCsExtendedData> VyrRbkExtendedDataSpace::clone() const
{
    return std::make_unique<VyrRbkExtendedDataSpace>(*this);
}

void VyrRbkExtendedDataSpace::getDefaults()
{
    VyrDbRbkStandardManager::instance().getDefaultsSpaceEx(*this);
}

void VyrRbkExtendedDataSpace::saveToDefaults()
{
    VyrDbRbkStandardManager::instance().saveToDefaultsSpaceEx(*this);
}
