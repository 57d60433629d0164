/*
 * Tests how standards are registered, activated and replaced, and what becomes of the records they
 * add to settings, styles and sub-faces. The fixture installs a regional standard beside the
 * built-in one without activating it. RegionalStandard::calls logs its activations and
 * deactivations, so a test can tell a real switch from a request that changed nothing. The
 * registry and the active standard are reached through static methods, while a drawing carries the
 * id of its own standard, which opening it makes active.
 */
#include "app/calculation.hpp"
#include "calculation/calculation_manager.hpp"
#include "calculation/material_manager.hpp"
#include "frame/standard_manager.hpp"
#include "framework/cache_manager.hpp"
#include "model/styles/calculation_style.hpp"
#include "model/styles/dictionaries.hpp"
#include "model/styles/surface_material_style.hpp"
#include "model/styles/variables.hpp"
#include "tests/support/module_test.hpp"
#include "tests/support/regional_standard.hpp"

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Manager = VyrDbRbkStandardManager;

constexpr std::int16_t kBuiltIn = 201;
// An id that no test registers; asking for it falls back to the built-in standard.
constexpr std::int16_t kUnknown = 999;

std::int16_t activeId()
{
    return Manager::getStandardActive().mId;
}

template <class Dictionary>
KxDbObjectId standardStyle(KxDbDatabase* drawing)
{
    return Dictionary(drawing).getRecordId(kVyrStandardStyleName);
}

class Standards : public ModuleTest {
protected:
    /// Gives the settings, both standard styles and a sub-face a regional record with that allowance.
    void storeAllowances(double value) const
    {
        // Takes the data by value, lets the active standard add its record and writes the
        // allowance into the last one. The regional standard must be active: otherwise that record
        // is not of its class and there is no allowance to write to.
        const auto completed = [&](auto data, auto update) {
            (Manager::instance().*update)(data);
            *RegionalStandard::allowanceOf(*data.mExtendedData.back()) = value;
            return data;
        };
        VyrDbVarsRoombook::get(OpenMode::write, true)
            ->setSettingsData(completed(Manager::getSettingsDataFromVars(true, nullptr), &Manager::updateSettingsData));
        materialStyle()->setStyleData(
            completed(VyrRbkSurfaceMaterialStyleData{}, &Manager::updateSurfaceMaterialStyleData));

        auto style = completed(VyrRbkCalculationStyleData{}, &Manager::updateCalculationStyleData);
        // One room quantity with one surface is enough to file a sub-face deep inside the style.
        // storedAllowances() reads it back by the same path, so the two must change together.
        auto& perimeter = style.mRoomQuantityData.emplace_back().mCircumferenceSurfaces.emplace_back();
        perimeter.mSurfaceType = eSurfaceType::circumference;
        // A sub-face created through the manager already has the active standard's record, so no
        // separate update is needed before indexing it.
        perimeter.mTotal = Manager::instance().createSubFaceData(perimeter.mSurfaceType, eLevelType::surfaceTotal);
        *RegionalStandard::allowanceOf(*perimeter.mTotal->mExtendedData[0]) = value;
        calculationStyle()->setStyleData(style);
    }

    /// Those four; -1 for a record that is not of the regional class.
    CsArray<double> storedAllowances() const
    {
        const auto valueIn = [](auto records) {
            const double* value = RegionalStandard::allowanceOf(*records[0]);
            return value ? *value : -1;
        };
        const auto style = calculationStyle()->getStyleData();
        // The order is settings, material style, calculation style, sub-face; the test of units
        // relies on it.
        return {valueIn(Manager::getSettingsDataFromVars(false, nullptr).mExtendedData),
                valueIn(materialStyle()->getStyleData().mExtendedData), valueIn(style.mExtendedData),
                valueIn(style.mRoomQuantityData[0].mCircumferenceSurfaces[0].mTotal->mExtendedData)};
    }

    Opened<VyrDbRbkCalculationStyle> calculationStyle() const
    {
        return {standardStyle<VyrDictRbkCalculationStyle>(database()), OpenMode::write};
    }

    Opened<VyrDbRbkSurfaceMaterialStyle> materialStyle() const
    {
        return {standardStyle<VyrDictRbkSurfaceMaterialStyle>(database()), OpenMode::write};
    }

    VyrDbRbkStandardData mRegional = RegionalStandard::install();
};

TEST_F(Standards, AreRegisteredOnceEach)
{
    // The id alone decides what a duplicate is; the new name does not help, and the registered one
    // stays.
    EXPECT_EQ(Manager::registerStandard({kBuiltIn, "Impostor"}), ErrorStatus::duplicate);
    EXPECT_EQ(Manager::unregisterStandard({kUnknown}), ErrorStatus::notFound);
    ASSERT_EQ(Manager::getStandards().size(), 2);
    EXPECT_EQ(Manager::getStandards()[0].mName, "International");
    EXPECT_EQ(Manager::getStandards()[1].mName, "Regional");
}

TEST_F(Standards, TakeTurnsWithTheirManagers)
{
    // Activates by id, and the name comes from the registry. The second request finds the standard
    // already active, so only one "activate" is logged.
    Manager::changeActiveStandard({RegionalStandard::kId, "only the id counts"});
    Manager::changeActiveStandard(mRegional);
    EXPECT_EQ(Manager::getStandardActive().mName, "Regional");
    EXPECT_TRUE(RegionalStandard::hasItsManagersInstalled());
    EXPECT_THAT(RegionalStandard::calls, ElementsAre("activate"));

    // An unknown id is not ignored: the regional standard is deactivated and the built-in one
    // takes over. Unregistering the active standard below ends the same way.
    Manager::changeActiveStandard(VyrDbRbkStandardData{kUnknown});
    EXPECT_EQ(activeId(), kBuiltIn);
    EXPECT_FALSE(RegionalStandard::hasItsManagersInstalled());

    Manager::changeActiveStandard(mRegional);
    EXPECT_EQ(Manager::unregisterStandard(Manager::getStandardActive()), ErrorStatus::ok);
    EXPECT_EQ(activeId(), kBuiltIn);
    EXPECT_FALSE(RegionalStandard::hasItsManagersInstalled());
    EXPECT_THAT(RegionalStandard::calls, ElementsAre("activate", "deactivate", "activate", "deactivate"));
}

TEST_F(Standards, AnActivationRenewsTheCalculationManagerAndSparesTheMaterialManager)
{
    // Fetches the instance on each call, so that it reads whichever manager is in place after an
    // activation.
    const auto workingName = [] {
        return VyrDbRbkCalculationManager::instance().getWorkingCalculationStyleData().mName;
    };
    VyrDbRbkCalculationManager::instance().getWorkingCalculationStyleData().mName = "In work";
    VyrDbRbkMaterialManager::instance().getWorkingSurfaceMaterialStyleData().mName = "In work";

    Manager::changeActiveStandard(VyrDbRbkStandardData{kBuiltIn});
    EXPECT_EQ(workingName(), "In work");
    // Unlike the request above, which names the active standard and does nothing, the fallback for
    // an unknown id activates the built-in standard anew. This resets the calculation manager's
    // working style, though the same standard was active before.
    Manager::changeActiveStandard(VyrDbRbkStandardData{kUnknown});
    EXPECT_EQ(workingName(), "Standard");
    EXPECT_EQ(VyrDbRbkMaterialManager::instance().getWorkingSurfaceMaterialStyleData().mName, "In work");
}

TEST_F(Standards, CommandsPrepareTheManagersAndTidyUp)
{
    open();
    Manager::instance().initCommand(eCommand{3});
    // existingInstance() may be null, which shows that this command prepared no material manager.
    EXPECT_EQ(VyrDbRbkMaterialManager::existingInstance(), nullptr);

    for (const auto command : {eCommand::surfaceMaterial, eCommand::calculation}) {
        Manager::instance().initCommand(command);
        EXPECT_EQ(CsDbCacheManager::instance().isActive(), command == eCommand::calculation);
        // The reference is kept across finishCommand(), so the name read at the end proves that
        // the working style was reset in place and the manager was not replaced.
        auto& working = VyrDbRbkMaterialManager::existingInstance()->getWorkingSurfaceMaterialStyleData();
        working.mName = "In work";

        Manager::instance().finishCommand(command);
        EXPECT_FALSE(CsDbCacheManager::instance().isActive());
        EXPECT_EQ(working.mName, "Standard");
    }
}

TEST_F(Standards, ANewDrawingTakesTheUsersDefaultAndKeepsIt)
{
    // Writes the regional standard as the user's default, which the next new drawing takes over.
    ASSERT_EQ(mRegional.xmlOutFields(), ErrorStatus::ok);
    open();
    EXPECT_EQ(activeId(), RegionalStandard::kId);

    // Variables are made in mid-calculation, when the managers must stay as they are.
    EXPECT_EQ(Manager::getSettingsDataFromVars(true, database()).mStandardData.mId, RegionalStandard::kId);
    EXPECT_THAT(RegionalStandard::calls, ElementsAre("activate"));

    // The default changes while the drawing is already regional. A new drawing then gets the
    // built-in standard, but the saved one comes back with its own.
    ASSERT_EQ(Manager::getStandardDataInternational().xmlOutFields(), ErrorStatus::ok);
    const auto regionalDrawing = savedText();
    open();
    EXPECT_EQ(activeId(), kBuiltIn);
    open(regionalDrawing);
    EXPECT_EQ(activeId(), RegionalStandard::kId);

    // Activating by hand leaves the drawing's own id regional. With true the drawing just handled
    // is not looked at again, so the built-in standard stays; with false its id is applied once
    // more.
    Manager::changeActiveStandard(VyrDbRbkStandardData{kBuiltIn});
    Manager::changeActiveStandard(true);
    EXPECT_EQ(activeId(), kBuiltIn) << "the same drawing is skipped on request";
    Manager::changeActiveStandard(false);
    EXPECT_EQ(activeId(), RegionalStandard::kId);
}

TEST_F(Standards, ADefaultThatIsNotRegisteredLeavesTheBuiltInOneActive)
{
    // The settings keep the id 999, so the choice is not lost, but carry the name of the standard
    // that stands in for it.
    ASSERT_EQ(VyrDbRbkStandardData{kUnknown}.xmlOutFields(), ErrorStatus::ok);
    open();
    const auto standard = Manager::getSettingsDataFromVars(false, database()).mStandardData;
    EXPECT_EQ(standard.mId, kUnknown);
    EXPECT_EQ(standard.mName, "International");
    EXPECT_EQ(activeId(), kBuiltIn);

    // A configuration without the expected entry must fail and leave the id already held
    // untouched.
    writeUserFile("VyrRoomBookConfig.xml", "<Configuration/>");
    EXPECT_EQ(mRegional.xmlInFields(), ErrorStatus::unreadableValue);
    EXPECT_EQ(mRegional.mId, RegionalStandard::kId);
}

TEST_F(Standards, CompleteDataWithTheirRecordsOnce)
{
    VyrRbkCalculationStyleData style;
    const auto piece = VyrRbkSubFaceData::create(eSurfaceType::floor, eLevelType::member);
    // Completes both objects and returns how many records each has. The counts go from 0 to 1 with
    // the regional standard and stay at 1 when repeated, so completing data twice adds no second
    // record.
    const auto complete = [&] {
        Manager::instance().updateCalculationStyleData(style);
        Manager::instance().updateSubFaceData(*piece);
        return CsArray<std::size_t>{style.mExtendedData.size(), piece->mExtendedData.size()};
    };
    EXPECT_THAT(complete(), Each(0));
    Manager::changeActiveStandard(mRegional);
    EXPECT_THAT(complete(), Each(1));
    EXPECT_THAT(complete(), Each(1));
}

TEST_F(Standards, TheirRecordsSurviveASessionWithoutThem)
{
    open();
    Manager::changeActiveStandard(mRegional);
    storeAllowances(7);
    reopen();
    EXPECT_THAT(storedAllowances(), Each(7));

    // Without the standard its records are still read, but not as its class, hence -1. They must
    // be written back unchanged, because the 7 has to reappear once the standard is installed
    // again.
    Manager::unregisterStandard(mRegional);
    reopen();
    EXPECT_EQ(activeId(), kBuiltIn);
    EXPECT_THAT(storedAllowances(), Each(-1));

    const auto savedWithout = savedText();
    RegionalStandard::install();
    open(savedWithout);
    EXPECT_THAT(storedAllowances(), Each(7));
    EXPECT_TRUE(RegionalStandard::hasItsManagersInstalled());
}

TEST_F(Standards, OneWithoutClassesOfItsOwnKeepsItsRecordsAsTheyWereFiled)
{
    open();
    Manager::changeActiveStandard(mRegional);
    storeAllowances(7);
    Manager::unregisterStandard(mRegional);
    // Has the regional id but the built-in activation, so the drawing finds its standard
    // registered and still gets no regional class. The records must pass through this session
    // unchanged too.
    const VyrDbRbkStandardData plain{.mId = RegionalStandard::kId, .mActivate = activateStandardInternational};
    Manager::registerStandard(plain);
    reopen();
    EXPECT_THAT(storedAllowances(), Each(-1));

    const auto savedPlain = savedText();
    Manager::unregisterStandard(plain);
    RegionalStandard::install();
    open(savedPlain);
    EXPECT_THAT(storedAllowances(), Each(7));
}

TEST_F(Standards, AWholeCalculationRunsUnderTheDrawingsStandard)
{
    // Makes the new drawing regional on opening. Neither the two calculations nor the reopening
    // between them may activate the standard again.
    ASSERT_EQ(mRegional.xmlOutFields(), ErrorStatus::ok);
    open(Plan().room());
    app::calculate();
    reopen();
    auto style = app::calculate().style;
    EXPECT_THAT(RegionalStandard::calls, ElementsAre("activate"));

    SubFaceList pieces;
    style.collectAllSubFaces(pieces);
    // Keeps the loop from passing merely because nothing was collected.
    ASSERT_FALSE(pieces.empty());
    for (VyrRbkSubFaceData* piece : pieces)
        EXPECT_NE(RegionalStandard::allowanceOf(*piece->mExtendedData[0]), nullptr) << piece->mName;
}

TEST_F(Standards, ReadingAnothersRecordsLeavesTheActiveOneActive)
{
    open();
    Manager::changeActiveStandard(mRegional);
    storeAllowances(7);
    // The drawing stays full of regional records while the built-in standard is active. Writing
    // them needs no switch; reading them activates the regional standard for a moment and then
    // restores the active one.
    Manager::changeActiveStandard(VyrDbRbkStandardData{kBuiltIn});

    for (const KxDbObjectId objectId :
         {calculationStyle().id(), materialStyle().id(), VyrDbVarsRoombook::get(OpenMode::read, false).id()}) {
        // Drops the calls logged by the setup and by the previous object.
        RegionalStandard::calls.clear();
        KxDbDwgFiler filer;
        openForRead(objectId)->dwgOutFields(filer);
        EXPECT_THAT(RegionalStandard::calls, IsEmpty());
        EXPECT_EQ(openForWrite(objectId)->dwgInFields(filer), ErrorStatus::ok);
        EXPECT_THAT(RegionalStandard::calls, ElementsAre("activate", "deactivate"));
        EXPECT_EQ(activeId(), kBuiltIn);
    }
}

TEST_F(Standards, TheirRecordsFollowAChangeOfUnit)
{
    open();
    Manager::changeActiveStandard(mRegional);
    storeAllowances(7);
    const VyrScaleInfo toCentimetres{VyrUnit::BuiltinUnits::metre, VyrUnit::BuiltinUnits::centimetre};
    VyrDbVarsRoombook::get(OpenMode::write, false)->scaleBy(toCentimetres);
    materialStyle()->scaleBy(toCentimetres);
    calculationStyle()->scaleBy(toCentimetres);
    // A factor this close to 1 must count as no change. Applied, it would add about 7e-7 to 700,
    // far more than DoubleEq tolerates.
    calculationStyle()->scaleBy(1 + 1e-9);

    const auto scaled = testing::DoubleEq(700);
    // 7 metres become 700 centimetres, except in the material style, whose record keeps its value.
    EXPECT_THAT(storedAllowances(), ElementsAre(scaled, 7, scaled, scaled));
}

} // namespace
