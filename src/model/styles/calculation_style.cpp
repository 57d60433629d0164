/*
 * Wraps the calculation settings and results as a drawing object. It supplies the defaults, and
 * opens the way to changes through `assertWriteEnabled` before it touches the data.
 */
#include "model/styles/calculation_style.hpp"

#include "calculation/calculation_manager.hpp"
#include "model/styles/dictionaries.hpp"

#include <cmath>

KX_DEFINE_CLASS(VyrDbRbkCalculationStyle, persistentClassInfo());

namespace {

constexpr double kSmallestScaleChange = 1e-8;

} // namespace

VyrDbRbkCalculationStyle::VyrDbRbkCalculationStyle()
{
    mData.mTopCeilingFactor = VyrDbRbkCalculationManager::instance().getTopCeilingFactor();
}

void VyrDbRbkCalculationStyle::setToStandard(KxDbDatabase* drawing)
{
    assertWriteEnabled();
    VyrDbDictRecord::setToStandard(drawing);
    // Bits are only ever added, so kinds that were selected before stay selected.
    for (const auto type : kSurfaceTypes)
        mData.mSurfaceTypes |= bitOf(type);
    for (const auto type : {eFinishSymbolType::side, eFinishSymbolType::floor, eFinishSymbolType::ceiling})
        mData.mFinishSymbolTypes |= bitOf(type);

    // If the material styles are not available in this drawing, the id is left null.
    const VyrDictRbkSurfaceMaterialStyle materialStyles(drawing);
    mData.mSurfaceMaterialStyleId =
        materialStyles.isAvailable() ? materialStyles.getRecordId(kVyrStandardStyleName) : KxDbObjectId{};
}

void VyrDbRbkCalculationStyle::getReferencedObjects(VyrObjReferenceMap& references) const
{
    VyrDbDictRecord::getReferencedObjects(references);
    mData.getReferencedObjects(references);
}

ErrorStatus VyrDbRbkCalculationStyle::scaleBy(double factor)
{
    // A factor of 1.000000001 differs from 1 by 1e-9 and is ignored, so the object need not be
    // writable for a scaling that changes nothing.
    if (std::abs(factor - 1) > kSmallestScaleChange) {
        assertWriteEnabled();
        mData.scaleBy(factor);
    }
    return ErrorStatus::ok;
}
