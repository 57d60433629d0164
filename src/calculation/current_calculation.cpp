/*
 * Ties common queries to the building scope and the working database.
 */
#include "calculation/current_calculation.hpp"

#include "framework/cache_manager.hpp"
#include "host/runtime/application.hpp"

CsArray<VyrDbObjectId> drawnObjects(const KxRxClass* objectClass)
{
    return CsDbCacheManager::instance().getObjectsOfType(objectClass, kBuildingScope);
}

// In a drawing in millimetres, 0.5 becomes 500.
double inDrawingUnits(double metres)
{
    return metres * CsDbUtils::getLinearScale(VyrUnit::BuiltinUnits::metre, workingDatabase());
}
