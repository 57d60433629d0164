/*
 * Checks what the module registers with its host, what it keeps for an open drawing, and that
 * unloading removes it again. Most tests run inside the fixture with the module loaded. The unload
 * test cannot share that process, because the services refuse to be registered again afterwards,
 * so it does its whole cycle in a child process and reports by exit status.
 */
#include "frame/module.hpp"

#include "calculation/calculation_manager.hpp"
#include "calculation/material_manager.hpp"
#include "frame/services.hpp"
#include "frame/standard_manager.hpp"
#include "geometry/geometry_manager.hpp"
#include "model/styles/variables.hpp"
#include "output/output_manager.hpp"
#include "tags/tag_manager.hpp"
#include "tests/platform/scratch_folder.hpp"
#include "tests/support/module_test.hpp"

using testing::ElementsAre;

namespace {

using Module = ModuleTest;

KxRxService* service(std::string_view name = "VyrDbRoomBookServices")
{
    return KxRxServiceDictionary::instance().at(name);
}

// Adds one for each manager that has an instance. It asks for the existing instance, so that
// counting does not create what it counts.
template <class... Managers>
int existing()
{
    return ((Managers::existingInstance() != nullptr) + ...);
}

int existingManagers()
{
    return existing<VyrDbRbkStandardManager, VyrDbRbkCalculationManager, VyrDbRbkIDtagManager, VyrDbRbkMaterialManager,
                    VyrDbRbkGeometryManager, VyrOutRoomOutputManager>();
}

void loadUseAndUnload()
{
    // Declared outside the block so that the settings folder outlives the host that is pointed to
    // it. Inside the block the drawing is destroyed before its host.
    const ScratchFolder settings;
    setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
    {
        const app::Host host;
        const app::Document drawing(host, Plan::kPath, Plan().room().files());
        // One command, started and finished, is enough for all six managers to exist; the count
        // after the block shows that unloading removed them.
        VyrDbRbkStandardManager::instance().initCommand(eCommand::calculation);
        VyrDbRbkStandardManager::instance().finishCommand(eCommand::calculation);
        EXPECT_EQ(existingManagers(), 6);
    }
    EXPECT_EQ(existingManagers(), 0);
    // The application object can still be asked after the unload, but it no longer has a profile.
    EXPECT_EQ(VyrDbAppRoomBook::getApp()->profile(), nullptr);

    // The services are gone for good, and a start that fails leaves nothing behind.
    EXPECT_EQ(registerRoomBookServices(), ErrorStatus::unavailable);
    EXPECT_THROW(app::Host{}, std::runtime_error);
    EXPECT_EQ(existingManagers(), 0);
    for (const auto* name : {"VyrDbRoomBookServices", "VyrBaseServices", "VyrArchBaseServices", "VyrQueryServices"})
        EXPECT_EQ(service(name), nullptr) << name;
}

// In a process of its own, whose exit status also tells of leaks where a sanitizer looks for them.
TEST(ModuleDeathTest, UnloadsWithoutLeavingAnythingBehind)
{
    // In this style the child starts the test program afresh instead of continuing from a fork, so
    // it does not inherit a module that is already loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failed expectations in the child do not reach the parent by themselves. HasFailure() turns
    // them into exit status 1, which the parent then reports.
    EXPECT_EXIT((loadUseAndUnload(), std::exit(HasFailure())), testing::ExitedWithCode(0), "");
}

TEST_F(Module, MakesItselfKnownToTheHost)
{
    const auto entry = PlandraAppInfo::readFromRegistry("VyrRoomBookDb");
    ASSERT_TRUE(entry);
    EXPECT_EQ(fileNameOf(entry->moduleName), "libVyrRoomBookDb.so");
    EXPECT_EQ(static_cast<int>(entry->loadReasons), 9);
    EXPECT_EQ(VyrDbAppRoomBook::getApp()->getComponentName(), "Room Book");

    for (const auto& [name, parent] : {std::pair{"VyrDbAppRoomBook", "VyrAppDbx"},
                                       {"VyrDatabaseDataVyrDbRoomBook", "VyrDatabaseData"},
                                       {"VyrDbRoomBookServices", "KxRxService"},
                                       {"VyrDbRbkCalculationStyle", "VyrDbDictRecord"},
                                       {"VyrDbRbkSurfaceMaterialStyle", "VyrDbDictRecord"},
                                       {"VyrDictRbkCalculationStyle", "VyrDict"},
                                       {"VyrDictRbkSurfaceMaterialStyle", "VyrDict"},
                                       {"VyrDbVarsRoombook", "VyrDbVars"},
                                       {"VyrQuerySpaceExRbk", "VyrQuery"}}) {
        // A class that is not registered yields an empty parent name, so the expectation fails
        // with the name of the class and the loop goes on.
        const KxRxClass* found = KxRxClass::find(name);
        EXPECT_EQ(found ? found->parent()->name() : "", parent) << name;
    }
}

TEST_F(Module, KeepsItsServiceWhileAnotherDependsOnIt)
{
    // The loaded module holds one dependency and this call adds a second. The release takes back
    // just that one, which leaves the count at 1 and the service in place.
    ASSERT_EQ(registerRoomBookServices(), ErrorStatus::ok);
    EXPECT_EQ(service()->dependencyCount(), 2);
    releaseRoomBookServices();
    ASSERT_NE(service(), nullptr);
    EXPECT_EQ(service()->dependencyCount(), 1);
}

TEST_F(Module, HasDataForADrawingWhileItIsOpen)
{
    const CString& key = VyrDbAppRoomBook::getApp()->databaseDataKey();
    // The address is kept as a key for the lookup. After close() it must not be dereferenced here.
    const KxDbDatabase* opened = &open().database();
    EXPECT_NE(VyrDatabaseDataVyrDbRoomBook::cast(VyrDatabaseData::find(key, opened)), nullptr);
    close();
    EXPECT_EQ(VyrDatabaseData::find(key, opened), nullptr);
}

TEST_F(Module, StampsItsBuildOnceAndOnlyIntoVariablesThatExist)
{
    open();
    reopen();
    // Two openings have not created the variables: without the request to create them, the result
    // is still null.
    EXPECT_FALSE(VyrDbVarsRoombook::get(OpenMode::read, false));

    ASSERT_TRUE(VyrDbVarsRoombook::get(OpenMode::read, true));
    // Opening twice with the variables present must leave a single entry, as the same build is not
    // added again.
    reopen();
    reopen();
    EXPECT_THAT(VyrDbVarsRoombook::get(OpenMode::read, false)->getBuildHistory(), ElementsAre("158"));
}

} // namespace
