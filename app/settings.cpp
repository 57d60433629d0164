#include "app/settings.hpp"

#include "calculation/material_manager.hpp"
#include "host/runtime/application.hpp"
#include "model/styles/dictionaries.hpp"
#include "model/styles/material_assignment_data.hpp"

namespace app {
namespace {

/// The material manager assigns styles only to the spaces of the working drawing.
class WorkingOn {
public:
    explicit WorkingOn(KxDbDatabase* database) { hostApplication().setWorkingDatabase(database); }
    ~WorkingOn() { hostApplication().setWorkingDatabase(mPrevious); }
    WorkingOn(const WorkingOn&) = delete;
    WorkingOn& operator=(const WorkingOn&) = delete;

private:
    KxDbDatabase* mPrevious = workingDatabase();
};

void define(const RoomBookSettings::MaterialStyle& style)
{
    VyrDbRbkMaterialManager& manager = VyrDbRbkMaterialManager::instance();
    manager.setWorkingSurfaceMaterialStyle(
        VyrDictRbkSurfaceMaterialStyle(workingDatabase()).getOrAddRecord(style.name));

    VyrRbkSurfaceMaterialStyleData& data = manager.getWorkingSurfaceMaterialStyleData();
    data.mName = style.name;
    data.mDescription = style.description;
    data.mSurfaceMaterials = {};
    for (const auto& [kind, ids] : style.materials)
        if (auto* materials = data.materialsOf(static_cast<eSurfaceType>(kind)))
            *materials = {eMaterialType::fromStyle, ids};
    require(manager.saveWorkingSurfaceMaterialStyle(), "storing a material style");
}

void assign(const std::map<KxDbObjectId, CString>& styleOfSpace)
{
    VyrDbRbkMaterialManager& manager = VyrDbRbkMaterialManager::instance();
    VyrRbkMaterialAssignmentData table;
    manager.getMaterialAssignmentData(table);

    // A space that has no style and gets none is left untouched.
    table.mRows.removeIf([&](const auto& row) {
        return row.materialType == eMaterialType::fromElements && !styleOfSpace.contains(row.id.hostId());
    });
    for (auto& row : table.mRows) {
        const auto picked = styleOfSpace.find(row.id.hostId());
        row.materialType = picked == styleOfSpace.end() ? eMaterialType::fromElements : eMaterialType::fromStyle;
        row.styleName = picked == styleOfSpace.end() ? kVyrStandardStyleName : picked->second;
    }
    require(manager.applyMaterialAssignmentData(table), "assigning the material styles");
}

} // namespace

void applyMaterialStyles(const Drawing& drawing)
{
    const Command command(eCommand::surfaceMaterial);
    for (const DrawingFile& file : drawing.files()) {
        const WorkingOn working(file.database);
        for (const RoomBookSettings::MaterialStyle& style : file.roomBook.materialStyles)
            define(style);
        assign(file.roomBook.materialStyleOfSpace);
    }
}

void applySettings(const RoomBookSettings& settings, VyrRbkCalculationStyleData& style)
{
    const VyrRbkCalculationStyleData byDefault;
    style.mSurfaceTypes = static_cast<std::uint16_t>(settings.surfaces.value_or(kAllSurfaces));
    style.mCollectMaterial =
        settings.collectAllMaterials.value_or(false) ? eCollectMaterial::all : eCollectMaterial::finishes;
    style.mQuantityIds = settings.quantityTags.value_or(byDefault.mQuantityIds);
    style.mFinishSymbolTypes = static_cast<std::uint16_t>(settings.finishTags.value_or(0));
    style.mFinishSymbols = style.mFinishSymbolTypes != 0;
    style.mTemplate = settings.templateName.value_or(byDefault.mTemplate);
}

RoomBook calculate(const Drawing& drawing, CsProgressSink* progress)
{
    applyMaterialStyles(drawing);
    Calculation calculation(progress);
    applySettings(drawing.mainFile().roomBook, calculation.style());
    calculation.run();
    return calculation.finish();
}

} // namespace app
