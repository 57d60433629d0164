/*
 * Files a single sub-face and turns a null one into a failed filer status, so that an incomplete
 * record does not pass unnoticed.
 */
#include "model/results/filing.hpp"

void writeSubFace(KxDbDwgFiler& filer, const CloningPtr<VyrRbkSubFaceData>& subFace, const KxDbObject* owner)
{
    if (subFace)
        subFace->dwgOutFields(filer, owner);
    else
        filer.fail(ErrorStatus::missingInput);
}

CloningPtr<VyrRbkSubFaceData> readSubFace(KxDbDwgFiler& filer, eSurfaceType type, eLevelType level,
                                          const KxDbObject* owner)
{
    // The record does not choose the class: the caller's surface kind and level do.
    auto subFace = VyrRbkSubFaceData::create(type, level);
    if (subFace)
        subFace->dwgInFields(filer, owner);
    else
        filer.fail(ErrorStatus::notApplicable);
    return subFace;
}
