#include "host/database/xrecord.hpp"
#include "host/entities/curve.hpp"
#include "host/runtime/app_info.hpp"
#include "host/runtime/application.hpp"
#include "host/runtime/dynamic_linker.hpp"
#include "host/runtime/service.hpp"
#include "tests/platform/scratch_folder.hpp"

#include <gtest/gtest.h>

namespace {

TEST(RuntimeClasses, AreFoundAndMadeByName)
{
    const KxRxClass* line = KxRxClass::find("KxDbLine");
    ASSERT_EQ(line, KxDbLine::desc());
    const auto object = line->create();
    EXPECT_NE(KxDbCurve::cast(object.get()), nullptr);
    EXPECT_EQ(KxDbXrecord::cast(object.get()), nullptr);
    EXPECT_EQ(line->create<KxDbXrecord>(), nullptr);
    EXPECT_EQ(KxDbCurve::desc()->create(), nullptr);
}

TEST(RuntimeClasses, LastAsLongAsTheirDescriptorAndInheritExtensions)
{
    {
        KxRxClass base("Base", KxRxObject::desc());
        const KxRxClass derived("Derived", &base);
        KxRxService extension;
        base.addX(KxRxService::desc(), &extension);
        EXPECT_EQ(KxRxClass::find("Derived")->queryX(KxRxService::desc()), &extension);
        base.removeX(KxRxService::desc());
        EXPECT_EQ(derived.queryX(KxRxService::desc()), nullptr);
    }
    EXPECT_EQ(KxRxClass::find("Derived"), nullptr);
    EXPECT_DEATH(KxRxClass("KxDbLine", nullptr), "Class mismatch");
}

TEST(DynamicLinker, RefusesWhatIsNoModule)
{
    auto& linker = KxRxDynamicLinker::instance();
    EXPECT_EQ(linker.loadModule("NoSuchModule"), ErrorStatus::fileError);
    EXPECT_EQ(linker.loadModule("platform_system"), ErrorStatus::unsuitable);
    EXPECT_EQ(linker.unloadModule("platform_system"), ErrorStatus::notFound);
}

TEST(HostApplication, KeepsTheUsersSettingsBelowTheirFolder)
{
    const ScratchFolder folder;
    setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    const KxHostApplication& application = hostApplication();
    EXPECT_EQ(application.userRootFolder(), folder / "plandra");

    PlandraAppInfo info{"Sample", "libSample.so", "first", PlandraApp::LoadReasons::onRequest};
    info.writeToRegistry();
    ASSERT_EQ(application.saveUserSettings(), ErrorStatus::ok);
    info.moduleName = "libOther.so";
    info.writeToRegistry();
    ASSERT_EQ(application.loadUserSettings(), ErrorStatus::ok);
    EXPECT_EQ(PlandraAppInfo::readFromRegistry("Sample").value().moduleName, "libSample.so");
}

} // namespace
