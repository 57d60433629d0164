/*
 * Turns an opened space or zone into a row for the selection lists, with the number from the
 * active standard's data and the name from the object itself. The texts for levels and drawings go
 * through two maps that the describer keeps between calls, so one describer can serve a whole
 * list.
 */
#include "calculation/space_rows.hpp"

#include "family/application/extension_data.hpp"
#include "family/spaces/zone.hpp"
#include "frame/standard_manager.hpp"
#include "model/results/extended_data_space.hpp"
#include "model/styles/dictionaries.hpp"

RowDescriber::Row RowDescriber::describe(const VyrDbObjectId& id, const VyrDbSpace& space)
{
    const auto& standard = VyrDbRbkStandardManager::instance();
    const VyrRbkExtendedDataSpace record = standard.getSpaceDataEx(space);
    Row row = rowOf(id, standard.getSpaceData(space).mNumber, space.getName());
    row.mMaterialType = record.mMaterialType;
    // The name is looked up in the database that the id belongs to.
    row.mMaterial = VyrDictRbkSurfaceMaterialStyle(id.database()).nameOrStandard(record.mSurfaceMaterialStyleId);
    return row;
}

RowDescriber::Row RowDescriber::describe(const VyrDbObjectId& id, const VyrDbZone& zone)
{
    return rowOf(id, VyrDbRbkStandardManager::instance().getZoneData(zone).mNumber, zone.getName());
}

RowDescriber::Row RowDescriber::rowOf(const VyrDbObjectId& id, const CString& number, const CString& name)
{
    return {.mNumber = number.empty() ? kVyrNoneText : number,
            .mName = name,
            .mLevel = CsDbUtils::getLevelToMap(id, mLevels),
            .mDrawing = CsDbUtils::getXRefToMap(id, mReferences),
            .mId = id};
}
