#pragma once

/// What the algorithms keep asking the calculation manager.

#include "calculation/calculation_manager.hpp"
#include "framework/drawing_utils.hpp"

inline CsArray<VyrRbkRoomQuantityData>& calculatedRooms()
{
    return VyrDbRbkCalculationManager::instance().getCalculatedData().mRoomQuantityData;
}

inline const VyrRbkCalculationStyleData& workingStyle()
{
    return VyrDbRbkCalculationManager::instance().getWorkingCalculationStyleData();
}

/// What is added by hand to a room without a working result would be kept nowhere, so the blank result that stands in
/// for such a room is to stay blank.
inline bool hasWorkingResult(const VyrDbObjectId& spaceId)
{
    return VyrDbRbkCalculationManager::instance().findWorkingRoomQuantityDataFor(spaceId) != nullptr;
}

inline CsDbCacheDataRoom& cacheOf(const VyrRbkRoomQuantityData& room)
{
    return VyrDbRbkCalculationManager::instance().getRoomCache(room.mSpaceId);
}

/// Whether the working style's renovation filter leaves the object out.
inline bool isFilteredOut(const VyrDbObjectId& id)
{
    return CsDbUtils::filterObjectByRenovationAssignment(id,
                                                         CsDbUtils::droppedCategory(workingStyle().mRenovationFilter));
}

/// The objects of exactly this class in the model space of the working drawing and of the drawings it refers to.
CsArray<VyrDbObjectId> drawnObjects(const KxRxClass* objectClass);

/// A length in metres, in the unit of the working drawing.
double inDrawingUnits(double metres);
