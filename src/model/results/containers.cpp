/*
 * Creates, sums and compares the totals of groups, faces and surfaces. sumUp derives a total from
 * parts that exist, while newTotalFor starts one for an object that has none.
 */
#include "model/results/containers.hpp"

#include "calculation/material_manager.hpp"
#include "frame/standard_manager.hpp"
#include "framework/drawing_utils.hpp"
#include "framework/room_book_utils.hpp"
#include "host/database/opened.hpp"
#include "host/entities/entity.hpp"

bool sumUp(Total& total, eLevelType level, const ConstSubFaceList& summands, bool full)
{
    if (summands.empty())
        return false;
    // Only a missing total is cloned; an existing one is kept and, with full, summed anew.
    if (!total)
        total = summands.front()->cloneForTotal(level);
    if (!total || !full)
        return false;
    total->totalize(summands);
    return true;
}

bool areEqualTotals(const Total& a, const Total& b)
{
    return a && b ? *a == *b : !a && !b;
}

void takeMaterials(VyrRbkSubFaceData& total, const VyrRbkSubFaceData& main)
{
    total.mMaterialIds = main.mMaterialIds;
    total.mSecondMaterialIds = main.mSecondMaterialIds;
    // The old mark is cleared first, so that a total does not stay marked as edited when the main
    // piece is not.
    total.resetModified(VyrRbkSubFaceData::eSubSurfaceMaterials);
    total.setIsModified(main.mModifications & VyrRbkSubFaceData::eSubSurfaceMaterials);
}

Total newTotalFor(const VyrDbObjectId& objectId, eSurfaceType type, eLevelType level, eCalculationType calculationType,
                  const VyrDbObjectId& roomId, const VyrRbkRoomQuantityData& room)
{
    auto total = VyrDbRbkStandardManager::instance().createSubFaceData(type, level);
    if (!total)
        return nullptr;
    total->mRoomId = roomId;
    total->mObjectId = objectId;
    total->mCalculationType = calculationType;
    total->mSign = eOperator::add;
    // If the object cannot be opened, the total is still returned, with its style name left as
    // created.
    if (const auto object = openForRead<KxDbEntity>(objectId.hostId()))
        total->mStyleName = VyrDbRbkUtils::objectToStyleName(CsDbUtils::getStyleId(object.get()), false);
    VyrDbRbkMaterialManager::instance().getMaterialsFor(total.get(), room);
    return total;
}
