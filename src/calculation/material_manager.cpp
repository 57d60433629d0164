/*
 * Keeps an editable copy of one surface material style, and moves the assignment of styles to
 * spaces between the drawing and a table. The copy is loaded when a new id is set, edited through
 * its reference and written back on saving. The table methods do not touch that copy: they work on
 * the dictionary and the spaces of the working database, and a space that does not open does not
 * stop the others.
 */
#include "calculation/material_manager.hpp"

#include "calculation/current_calculation.hpp"
#include "calculation/space_rows.hpp"
#include "calculation/working_style.hpp"
#include "family/spaces/space.hpp"
#include "frame/standard_manager.hpp"
#include "host/runtime/application.hpp"
#include "model/results/extended_data_space.hpp"
#include "model/styles/dictionaries.hpp"
#include "model/styles/material_assignment_data.hpp"
#include "model/styles/surface_material_style.hpp"

ErrorStatus VyrDbRbkMaterialManager::finishSurfaceMaterialCommand()
{
    mWorkingStyleId = {};
    mWorkingStyleData = {};
    return ErrorStatus::ok;
}

void VyrDbRbkMaterialManager::setWorkingSurfaceMaterialStyle(KxDbObjectId styleId)
{
    // The exchange stores the new id and returns the old one. Where they are equal, loading again
    // would overwrite unsaved edits.
    if (std::exchange(mWorkingStyleId, styleId) == styleId)
        return;
    if (const auto style = openForRead<VyrDbRbkSurfaceMaterialStyle>(styleId))
        mWorkingStyleData = style->getStyleData();
}

void VyrDbRbkMaterialManager::setWorkingSurfaceMaterialStyle(const VyrRmCString& name, KxDbDatabase* database)
{
    setWorkingSurfaceMaterialStyle(styleNamedOrStandard(VyrDictRbkSurfaceMaterialStyle(database), name));
}

ErrorStatus VyrDbRbkMaterialManager::saveWorkingSurfaceMaterialStyle()
{
    const auto style = openUnderName<VyrDbRbkSurfaceMaterialStyle, VyrDictRbkSurfaceMaterialStyle>(
        mWorkingStyleId, mWorkingStyleData.mName);
    if (!style)
        return style.status();
    style->setStyleData(mWorkingStyleData);
    // The description is set by its own call, whose status becomes the result of the save.
    return style->setDescription(mWorkingStyleData.mDescription);
}

ErrorStatus VyrDbRbkMaterialManager::getMaterialAssignmentData(VyrRbkMaterialAssignmentData& table)
{
    table.mStyleNames.clear();
    const VyrDictRbkSurfaceMaterialStyle styles(workingDatabase());
    if (!styles.openDictionary())
        return ErrorStatus::notApplicable;
    for (const KxDbObjectId id : styles.getRecordList())
        table.mStyleNames.push_back(id.key());

    table.mRows.clear();
    RowDescriber describer;
    auto status = ErrorStatus::ok;
    for (const VyrDbObjectId& id : drawnObjects(VyrDbSpace::desc())) {
        // The style names listed above belong to the working database, so spaces of another one
        // get no row.
        if (id.database() != workingDatabase())
            continue;
        const auto space = openForRead<VyrDbSpace>(id);
        status = space.status();
        if (!space)
            continue;
        const auto row = describer.describe(id, *space);
        table.mRows.push_back({id, row.mNumber, row.mName, row.mLevel, row.mMaterialType, row.mMaterial});
    }
    return status;
}

ErrorStatus VyrDbRbkMaterialManager::applyMaterialAssignmentData(const VyrRbkMaterialAssignmentData& table)
{
    const VyrDictRbkSurfaceMaterialStyle styles(workingDatabase());
    if (!styles.openDictionary())
        return ErrorStatus::notApplicable;

    auto status = ErrorStatus::ok;
    for (const auto& row : table.mRows) {
        const auto space = openForWrite<VyrDbSpace>(row.id);
        if (!space) {
            // The last failure is what the caller gets: if rows 2 and 5 of 6 do not open, the
            // other four are written and the status is that of row 5.
            status = space.status();
            continue;
        }
        VyrRbkExtendedDataSpace record;
        record.mMaterialType = row.materialType;
        // The row's style name counts only for fromStyle; with another material type the standard
        // style is stored, whatever name the row holds.
        record.mSurfaceMaterialStyleId = styleNamedOrStandard(
            styles, row.materialType == eMaterialType::fromStyle ? row.styleName : kVyrStandardStyleName);
        VyrDbRbkStandardManager::instance().setSpaceDataEx(*space, record);
    }
    return status;
}
