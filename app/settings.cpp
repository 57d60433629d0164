/*
 * Brings the settings of the drawing files into the model and runs the calculation with them. For
 * each file, its material styles are stored first and then assigned to spaces by name, with that
 * file's database as the working one. The calculation starts after that, with the main file's
 * settings alone deciding its style.
 */
#include "app/settings.hpp"

#include "calculation/material_manager.hpp"
#include "family/spaces/space.hpp"
#include "host/runtime/application.hpp"
#include "model/results/extended_data_space.hpp"
#include "model/styles/dictionaries.hpp"
#include "model/styles/material_assignment_data.hpp"

namespace app {
namespace {

/// The material manager looks the styles that it assigns up in the working drawing.
class WorkingOn {
public:
    // `mPrevious` is initialized before this body runs, so it still gets the database that was
    // working until now.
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
    // Chooses the record that the data below belongs to, so it has to come before the data is
    // fetched. A style that exists under the name is reused.
    manager.setWorkingSurfaceMaterialStyle(
        VyrDictRbkSurfaceMaterialStyle(workingDatabase()).getOrAddRecord(style.name));

    VyrRbkSurfaceMaterialStyleData& data = manager.getWorkingSurfaceMaterialStyleData();
    data.mName = style.name;
    data.mDescription = style.description;
    // Emptied first, so that a reused style does not keep materials for surfaces that the settings
    // no longer mention.
    data.mSurfaceMaterials = {};
    // A kind of surface for which the style has no list is passed over.
    for (const auto& [kind, ids] : style.materials)
        if (auto* materials = data.materialsOf(static_cast<eSurfaceType>(kind)))
            *materials = {eMaterialType::fromStyle, ids};
    require(manager.saveWorkingSurfaceMaterialStyle(), "storing a material style");
}

// False also for elements that are not spaces, for which the opening gives null.
bool isSpaceWithStyle(KxDbObjectId element)
{
    const auto space = openForRead<VyrDbSpace>(element);
    return space &&
           VyrDbRbkStandardManager::instance().getSpaceDataEx(*space).mMaterialType == eMaterialType::fromStyle;
}

/// A space that has no style and picks none is left untouched.
void assignStyles(const DrawingFile& file)
{
    VyrRbkMaterialAssignmentData table;
    for (const auto& [space, styleName] : file.roomBook.materialStyleOfSpace)
        table.mRows.push_back({.id = space, .materialType = eMaterialType::fromStyle, .styleName = styleName});
    // A space may still hold a style that the settings no longer pick for it. It goes back to the
    // materials of its elements.
    for (const auto& [name, element] : file.elementIds)
        if (!file.roomBook.materialStyleOfSpace.contains(element) && isSpaceWithStyle(element))
            table.mRows.push_back({.id = element, .materialType = eMaterialType::fromElements});
    require(VyrDbRbkMaterialManager::instance().applyMaterialAssignmentData(table), "assigning the material styles");
}

} // namespace

void applyMaterialStyles(const Drawing& drawing)
{
    const Command command(eCommand::surfaceMaterial);
    for (const DrawingFile& file : drawing.files()) {
        // Set anew for each file, and put back at the end of each turn, also when something
        // throws.
        const WorkingOn working(file.database);
        for (const RoomBookSettings::MaterialStyle& style : file.roomBook.materialStyles)
            define(style);
        assignStyles(file);
    }
}

// A setting that is absent does not leave the style as it was: it gets the default, so values from
// an earlier run do not linger.
void applySettings(const RoomBookSettings& settings, VyrRbkCalculationStyleData& style)
{
    const VyrRbkCalculationStyleData byDefault;
    style.mSurfaceTypes = static_cast<std::uint16_t>(settings.surfaces.value_or(kAllSurfaces));
    style.mCollectMaterial =
        settings.collectAllMaterials.value_or(false) ? eCollectMaterial::all : eCollectMaterial::finishes;
    style.mQuantityIds = settings.quantityTags.value_or(byDefault.mQuantityIds);
    // Without finish tags the types are 0, and the next line then switches the symbols off.
    style.mFinishSymbolTypes = static_cast<std::uint16_t>(settings.finishTags.value_or(0));
    style.mFinishSymbols = style.mFinishSymbolTypes != 0;
    style.mTemplate = settings.templateName.value_or(byDefault.mTemplate);
}

// `progress` may be null, as it is for a quiet run.
RoomBook calculate(const Drawing& drawing, CsProgressSink* progress)
{
    applyMaterialStyles(drawing);
    Calculation calculation(progress);
    applySettings(drawing.mainFile().roomBook, calculation.style());
    calculation.run();
    return calculation.finish();
}

} // namespace app
