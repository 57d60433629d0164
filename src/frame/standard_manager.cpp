/*
 * Keeps the list of regional standards and switches between them. A switch runs the old standard's
 * deactivation and then the new one's activation, which for the built-in standard also replaces
 * the manager instance itself. A drawing's settings come from its variables or, where it has none,
 * from the configuration file. The update methods fill gaps in data with what the factories of the
 * current instance create, so the right standard has to be active before they are called.
 */
#include "frame/standard_manager.hpp"

#include "calculation/calculation_manager.hpp"
#include "calculation/material_manager.hpp"
#include "frame/owned_records.hpp"
#include "framework/texts.hpp"
#include "host/runtime/application.hpp"
#include "model/styles/calculation_style_data.hpp"
#include "model/styles/variables.hpp"
#include "model/totals/all_room_totals.hpp"
#include "output/columns_map.hpp"
#include "output/output_manager.hpp"
#include "output/placeholder_map.hpp"
#include "tags/tag_manager.hpp"

namespace {

constexpr TextId kInternationalName{2061};
constexpr TextId kInternationalDescription{2062};

/// Moves the records of a fresh object into data that has none of the active standard.
template <class Data, class Create>
void completeRecords(Data& data, Create createFresh)
{
    // One record of the active standard is enough to leave the data as it is, so records already
    // stored are not overwritten.
    if (!recordsOfActiveStandard(data.mExtendedData).empty())
        return;
    // Appending keeps the records of other standards. The fresh object's remaining fields are lost
    // with it, and a factory that returns null leaves the data unchanged.
    if (const auto fresh = createFresh())
        data.mExtendedData.appendAll(std::move(fresh->mExtendedData));
}

} // namespace

CsArray<VyrDbRbkStandardData> VyrDbRbkStandardManager::mStandards;
// A copy, not a pointer into the list. Until the first activation it has the id 0 and no
// functions.
VyrDbRbkStandardData VyrDbRbkStandardManager::mStandardActive;
VyrDbRbkStandardData VyrDbRbkStandardManager::mStandardDataInternational;
const KxDbDatabase* VyrDbRbkStandardManager::mpStandardActiveDatabase = nullptr;

void activateStandardInternational()
{
    // A reference taken from `instance()` before this point must not be used after it.
    VyrDbRbkStandardManager::setInstance(std::make_unique<VyrDbRbkStandardManager>());
    VyrDbRbkCalculationManager::setInstance(std::make_unique<VyrDbRbkCalculationManager>());
    VyrDbRbkIDtagManager::setInstance(std::make_unique<VyrDbRbkIDtagManager>());
    VyrOutRoomOutputManager::setInstance(std::make_unique<VyrOutRoomOutputManager>());
    VyrOutExcelColumnsMap::replaceStandard();
    VyrOutTemplatePlaceholderMap::replaceStandard();
    VyrRbkAllRoomQntNodeFactory::replaceStandard();
}

void VyrDbRbkStandardManager::initApp()
{
    mStandardDataInternational = {VyrDbRbkStandardData::kInternationalId, text(kInternationalName),
                                  text(kInternationalDescription), activateStandardInternational, [] {}};
    // Only enters the standard in the list; activating it is left to the first change of standard.
    // A repeated call finds the id taken and adds nothing.
    registerStandard(mStandardDataInternational);
}

const VyrDbRbkStandardData* VyrDbRbkStandardManager::findStandard(std::int32_t id)
{
    return mStandards.findIf([id](const VyrDbRbkStandardData& standard) { return standard.mId == id; });
}

ErrorStatus VyrDbRbkStandardManager::registerStandard(const VyrDbRbkStandardData& standard)
{
    if (findStandard(standard.mId))
        return ErrorStatus::duplicate;
    mStandards.push_back(standard);
    return ErrorStatus::ok;
}

ErrorStatus VyrDbRbkStandardManager::unregisterStandard(const VyrDbRbkStandardData& standard)
{
    const auto id = standard.mId; // the argument may be the very entry that goes
    if (mStandards.removeIf([id](const VyrDbRbkStandardData& entry) { return entry.mId == id; }) == 0)
        return ErrorStatus::notFound;
    // The deactivation function is still called here, from the copy in `mStandardActive`, although
    // the list entry is gone. A module must therefore unregister its standard while its code is
    // still loaded.
    if (id == mStandardActive.mId)
        activate(mStandardDataInternational);
    return ErrorStatus::ok;
}

void VyrDbRbkStandardManager::changeActiveStandard(const VyrDbRbkStandardData& standard)
{
    // Asking for the standard that is already active keeps the managers and their working state.
    if (standard.mId == mStandardActive.mId)
        return;
    const auto* registered = findStandard(standard.mId);
    activate(registered ? *registered : mStandardDataInternational);
}

void VyrDbRbkStandardManager::changeActiveStandard(bool skipSameDatabase)
{
    KxDbDatabase* database = workingDatabase();
    if (skipSameDatabase && database == mpStandardActiveDatabase)
        return;
    mpStandardActiveDatabase = database;
    // The `false` keeps a mere lookup from adding variables to the drawing.
    changeActiveStandard(getSettingsDataFromVars(false, database).mStandardData);
}

// Takes its own copy, because the argument may come from the list of standards, which the
// functions called here could change.
void VyrDbRbkStandardManager::activate(VyrDbRbkStandardData standard)
{
    if (mStandardActive.mDeactivate)
        mStandardActive.mDeactivate();
    // Recorded between the two calls: the deactivation still sees the old standard as the active
    // one, and the activation already sees the new one.
    mStandardActive = std::move(standard);
    if (mStandardActive.mActivate)
        mStandardActive.mActivate();
}

VyrRbkSettingsData VyrDbRbkStandardManager::getSettingsDataFromVars(bool create, KxDbDatabase* database)
{
    if (const auto variables = VyrDbVarsRoombook::get(OpenMode::read, create, database))
        return variables->getSettingsData();

    // The order matters. The file yields the standard, activating it may replace the manager, and
    // only then is `instance()` asked to add records. If the file names 201 while another standard
    // is active, the records thus come from the manager of 201.
    VyrRbkSettingsData settings;
    settings.mStandardData.xmlInFields();
    changeActiveStandard(settings.mStandardData);
    instance().updateSettingsData(settings);
    return settings;
}

ErrorStatus VyrDbRbkStandardManager::initCommand(eCommand command)
{
    // `calculation` prepares all three managers, the material manager last, while
    // `surfaceMaterial` prepares that one alone. Another value does nothing and still returns
    // `ok`.
    if (command == eCommand::calculation) {
        VyrDbRbkCalculationManager::instance().initCalculationCommand();
        VyrDbRbkIDtagManager::instance().initCalculationCommand();
    }
    if (command == eCommand::calculation || command == eCommand::surfaceMaterial)
        VyrDbRbkMaterialManager::instance().initSurfaceMaterialCommand();
    return ErrorStatus::ok;
}

ErrorStatus VyrDbRbkStandardManager::finishCommand(eCommand command)
{
    // Has to match the cases of `initCommand`, so that each manager prepared there is finished
    // here. The managers are called in the same order as there, not in reverse.
    if (command == eCommand::calculation) {
        VyrDbRbkCalculationManager::instance().finishCalculationCommand();
        VyrDbRbkIDtagManager::instance().finishCalculationCommand();
    }
    if (command == eCommand::calculation || command == eCommand::surfaceMaterial)
        VyrDbRbkMaterialManager::instance().finishSurfaceMaterialCommand();
    return ErrorStatus::ok;
}

std::unique_ptr<VyrRbkSettingsData> VyrDbRbkStandardManager::createSettingsData()
{
    return std::make_unique<VyrRbkSettingsData>();
}

std::unique_ptr<VyrRbkSurfaceMaterialStyleData> VyrDbRbkStandardManager::createSurfaceMaterialStyleData()
{
    return std::make_unique<VyrRbkSurfaceMaterialStyleData>();
}

std::unique_ptr<VyrRbkCalculationStyleData> VyrDbRbkStandardManager::createCalculationStyleData()
{
    auto data = std::make_unique<VyrRbkCalculationStyleData>();
    // Asked of the calculation manager installed at this moment, so that new styles start with the
    // factor of the active standard.
    data->mTopCeilingFactor = VyrDbRbkCalculationManager::instance().getTopCeilingFactor();
    return data;
}

std::unique_ptr<VyrRbkSubFaceData> VyrDbRbkStandardManager::createSubFaceData(eSurfaceType surfaceType,
                                                                              eLevelType levelType)
{
    return VyrRbkSubFaceData::create(surfaceType, levelType);
}

std::unique_ptr<VyrCsExtendedData> VyrDbRbkStandardManager::createSettingsExtendedData()
{
    return std::make_unique<VyrCsExtendedData>();
}

std::unique_ptr<VyrCsExtendedData> VyrDbRbkStandardManager::createSurfaceMaterialStyleExtendedData()
{
    return std::make_unique<VyrCsExtendedData>();
}

std::unique_ptr<VyrCsExtendedData> VyrDbRbkStandardManager::createCalculationStyleExtendedData()
{
    return std::make_unique<VyrCsExtendedData>();
}

std::unique_ptr<VyrRbkExtendedDataFace> VyrDbRbkStandardManager::createSubFaceExtendedData()
{
    return std::make_unique<VyrRbkExtendedDataFace>();
}

void VyrDbRbkStandardManager::updateSettingsData(VyrRbkSettingsData& data)
{
    completeRecords(data, [&] {
        auto fresh = createSettingsData();
        if (fresh) {
            fresh->mStandardData = data.mStandardData;
            fresh->xmlInFields();
            // Copied by hand, because `completeRecords` takes over nothing but the records. This
            // happens only where a record of the active standard was lacking; settings that have
            // one keep their own sub-area values.
            data.mInterferenceSubAreas = fresh->mInterferenceSubAreas;
            data.mBodyModifierSubAreas = fresh->mBodyModifierSubAreas;
        }
        return fresh;
    });
}

void VyrDbRbkStandardManager::updateSurfaceMaterialStyleData(VyrRbkSurfaceMaterialStyleData& data)
{
    completeRecords(data, [&] { return createSurfaceMaterialStyleData(); });
}

void VyrDbRbkStandardManager::updateCalculationStyleData(VyrRbkCalculationStyleData& data)
{
    completeRecords(data, [&] { return createCalculationStyleData(); });
}

void VyrDbRbkStandardManager::updateSubFaceData(VyrRbkSubFaceData& data)
{
    // The fresh object is made for the same surface and level as the data, since the factory
    // chooses by them. Where it returns null for the surface type, the data stays as it is.
    completeRecords(data, [&] { return createSubFaceData(data.mSurfaceType, data.mLevelType); });
}
