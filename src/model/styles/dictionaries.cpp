/*
 * Ties each of the two style dictionaries to a fixed name and to the class of the records it
 * holds, both handed to the base class.
 */
#include "model/styles/dictionaries.hpp"

#include "model/styles/calculation_style.hpp"
#include "model/styles/surface_material_style.hpp"

KX_DEFINE_CLASS(VyrDictRbkCalculationStyle);
KX_DEFINE_CLASS(VyrDictRbkSurfaceMaterialStyle);

VyrDictRbkCalculationStyle::VyrDictRbkCalculationStyle(KxDbDatabase* drawing)
    : VyrDict("VYR_ROOMBOOK_CALCULATION_STYLES", VyrDbRbkCalculationStyle::desc(), true, drawing)
{
}

VyrDictRbkSurfaceMaterialStyle::VyrDictRbkSurfaceMaterialStyle(KxDbDatabase* drawing)
    : VyrDict("VYR_ROOMBOOK_SURFACEMATERIAL_STYLES", VyrDbRbkSurfaceMaterialStyle::desc(), true, drawing)
{
}

CString VyrDictRbkSurfaceMaterialStyle::nameOrStandard(KxDbObjectId styleId) const
{
    // An id for which no record name is found gives the standard name, so callers need no check.
    return getRecordName(styleId).value_or(kVyrStandardStyleName);
}
