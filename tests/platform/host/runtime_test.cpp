/*
 * Exercises the class registry, the module loader and the user's settings file. The class tests
 * look up, create and extend classes by name. The settings tests point XDG_CONFIG_HOME at a
 * scratch folder before they ask the application for its paths, then save and load the registry
 * there. The registry and the application are shared by the whole process, so values written by
 * one test stay in memory for the next.
 */
#include "host/database/xrecord.hpp"
#include "host/entities/curve.hpp"
#include "host/runtime/app_info.hpp"
#include "host/runtime/application.hpp"
#include "host/runtime/dynamic_linker.hpp"
#include "host/runtime/service.hpp"
#include "system/registry.hpp"
#include "tests/platform/scratch_folder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

TEST(RuntimeClasses, AreFoundAndMadeByName)
{
    const KxRxClass* line = KxRxClass::find("KxDbLine");
    ASSERT_EQ(line, KxDbLine::desc());
    const auto object = line->create();
    EXPECT_NE(KxDbCurve::cast(object.get()), nullptr);
    EXPECT_EQ(KxDbXrecord::cast(object.get()), nullptr);
    // Asking for a type that the new object does not have gives null instead of a wrongly typed
    // pointer.
    EXPECT_EQ(line->create<KxDbXrecord>(), nullptr);
    EXPECT_EQ(KxDbCurve::desc()->create(), nullptr);
}

TEST(RuntimeClasses, LastAsLongAsTheirDescriptorAndInheritExtensions)
{
    {
        // The inner scope ends the life of both descriptors, derived before base, so that the
        // lookup after it can show that the name is gone.
        KxRxClass base("Base", KxRxObject::desc());
        const KxRxClass derived("Derived", &base);
        KxRxService extension;
        base.addX(KxRxService::desc(), &extension);
        // The extension was added to the base only; the derived class finds it through its parent,
        // and loses it as soon as the base does.
        EXPECT_EQ(KxRxClass::find("Derived")->queryX(KxRxService::desc()), &extension);
        base.removeX(KxRxService::desc());
        EXPECT_EQ(derived.queryX(KxRxService::desc()), nullptr);
    }
    EXPECT_EQ(KxRxClass::find("Derived"), nullptr);
    // A second class of a registered name ends the process. The death test runs this in a child
    // process, so the registry here stays as it was.
    EXPECT_DEATH(KxRxClass("KxDbLine", nullptr), "Class mismatch");
}

TEST(DynamicLinker, RefusesWhatIsNoModule)
{
    auto& linker = KxRxDynamicLinker::instance();
    EXPECT_EQ(linker.loadModule("NoSuchModule"), ErrorStatus::fileError);
    EXPECT_EQ(linker.loadModule("platform_system"), ErrorStatus::unsuitable);
    // The refused load must leave nothing behind that could be unloaded.
    EXPECT_EQ(linker.unloadModule("platform_system"), ErrorStatus::notFound);
}

TEST(HostApplication, KeepsTheUsersSettingsBelowTheirFolder)
{
    const ScratchFolder folder;
    setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    KxHostApplication& application = hostApplication();
    EXPECT_EQ(application.userRootFolder(), folder / "plandra");
    EXPECT_EQ(application.userSettingsFile(), folder / "plandra/registry.xml");

    PlandraAppInfo info{"Sample", "libSample.so", "first", PlandraApp::LoadReasons::onRequest};
    info.writeToRegistry();
    ASSERT_EQ(application.saveUserSettings(), ErrorStatus::ok);
    // The change is made in memory after saving, so finding libSample.so again proves that loading
    // replaces values already in the registry.
    info.moduleName = "libOther.so";
    info.writeToRegistry();
    CString why;
    ASSERT_EQ(application.loadUserSettings(why), ErrorStatus::ok);
    EXPECT_EQ(PlandraAppInfo::readFromRegistry("Sample").value().moduleName, "libSample.so");
}

TEST(HostApplication, LeavesSettingsThatItCannotReadAsTheyAreAndKeepsEveryValueOfOthers)
{
    const ScratchFolder folder;
    setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    KxHostApplication& application = hostApplication();
    const CString general = application.productKey() + R"(\Profiles\Default\General)";
    Registry::currentUser().writeText(general, "TemplatePath", "of this run");

    for (const auto& [content, reason] : {
             std::pair{"<Registry>\n<Value Path=\"a\" Text=\"b\"", "not well-formed in line 2: "},
             {"", "not well-formed in line 1: no document element found"},
             {"<Other><Value Path=\"a\" Text=\"b\"/></Other>", "it has no Registry element"},
         }) {
        const CString file = folder.write("plandra/registry.xml", content);
        CString why;
        EXPECT_EQ(application.loadUserSettings(why), ErrorStatus::fileError) << content;
        EXPECT_THAT(why, testing::StartsWith(reason));
        // After a failed load, saving is declined; otherwise the values in memory would overwrite
        // a file that the user may still repair. The file must keep its content to the byte.
        EXPECT_EQ(application.saveUserSettings(), ErrorStatus::declined);
        EXPECT_EQ(readFile(file), content);
    }

    // As a user writes it.
    folder.write("plandra/registry.xml", R"(<Registry>
        <Value Path="Software\Plandra\Profiles\Default\General\TemplatePath" Text="/home/me/Templates &amp; more"/>
        <Value Path="software/other/name" Text="&#10;  two&#9;lines "/></Registry>)");
    CString why;
    // A load that succeeds lifts the refusal, so the save after it goes through.
    ASSERT_EQ(application.loadUserSettings(why), ErrorStatus::ok) << why;
    ASSERT_EQ(application.saveUserSettings(), ErrorStatus::ok);
    Registry saved;
    // A separate registry reads the file, so the checks see what was saved and not what the
    // application holds in memory.
    ASSERT_EQ(saved.load(application.userSettingsFile(), why), ErrorStatus::ok) << why;
    EXPECT_EQ(saved.readText(general, "TemplatePath"), "/home/me/Templates & more");
    // The file spells this path in lower case with slashes, yet it is found with capitals and
    // backslashes. The line break, the tab and the outer spaces must survive loading and saving.
    EXPECT_EQ(saved.readText("Software\\Other", "Name"), "\n  two\tlines ");
}

} // namespace
