/*
 * Gives each test its own settings folder and a module put back to its initial state, and holds
 * the one drawing that is open. All ways of opening end in openWith(), which closes the previous
 * drawing and serves the main file from memory and others through mFiles. Reopening passes the
 * drawing through a real save, so only what was written survives. The host is shared by all tests
 * and must exist before the first settings folder is set.
 */
#include "tests/support/module_test.hpp"

#include "app/drawing/store/json_text.hpp"
#include "calculation/calculation_manager.hpp"
#include "calculation/material_manager.hpp"
#include "family/base/drawing_settings.hpp"
#include "frame/standard_manager.hpp"
#include "framework/application.hpp"
#include "geometry/geometry_manager.hpp"
#include "host/runtime/application.hpp"
#include "system/registry.hpp"
#include "tags/tag_manager.hpp"
#include "tests/platform/commit_all.hpp"
#include "tests/platform/scratch_folder.hpp"

#include <fmt/core.h>

namespace {

// The variable belongs to the whole process, so the last folder set counts for everyone.
void useSettingsIn(const ScratchFolder& folder)
{
    setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
}

/// The module stays loaded from test to test, so each takes back what it has done to it.
void resetModule()
{
    using Standards = VyrDbRbkStandardManager;
    const auto builtIn = Standards::getStandardDataInternational();
    // Standards are taken off the end until the built-in one is last, so that one must be
    // registered for the loop to end.
    while (Standards::getStandards().back().mId != builtIn.mId)
        Standards::unregisterStandard(Standards::getStandards().back());
    // This works through the manager and so has to come before the managers are dropped.
    VyrDbRbkCalculationManager::instance().finishCalculationCommand();
    Standards::changeActiveStandard(builtIn);
    activateStandardInternational();

    // These read the configuration when they are made, which the next test may want to write first.
    VyrDbRbkCalculationManager::setInstance(nullptr);
    VyrDbRbkIDtagManager::setInstance(nullptr);
    VyrDbRbkMaterialManager::setInstance(nullptr);
    VyrDbRbkGeometryManager::setInstance(nullptr);
    VyrCsDbApp::setDwgManager(nullptr);
}

} // namespace

struct ModuleTest::Environment {
    ScratchFolder folder;
    // A copy of the user's registry from before the test, which the destructor writes back.
    Registry registry = Registry::currentUser();
};

const app::Host& ModuleTest::host()
{
    // The host reads and writes the user's settings, outside any test.
    static struct ProcessHost {
        // The host is optional so that its construction can wait until the settings point to this
        // folder; a plain member would be built before this body runs.
        ProcessHost()
        {
            useSettingsIn(folder);
            host.emplace();
        }
        // The variable still names the folder of the last test. Members are destroyed after this
        // body, host before folder, so the host ends with its own settings in place.
        ~ProcessHost() { useSettingsIn(folder); }

        ScratchFolder folder;
        std::optional<app::Host> host;
    } process;
    return *process.host;
}

ModuleTest::ModuleTest()
{
    host();
    mEnvironment = std::make_unique<Environment>();
    useSettingsIn(mEnvironment->folder);
    createFolders(combinePath(hostApplication().userRootFolder(), "Support"));
    resetModule();
}

ModuleTest::~ModuleTest()
{
    close();
    resetModule();
    Registry::currentUser() = mEnvironment->registry;
}

app::Document& ModuleTest::open(const Plan& plan, const Placement& placement)
{
    // Set before openWith(), which already asks for further files while it builds the document.
    mFiles = plan.files(placement);
    return openWith(plan.text(placement));
}

app::Document& ModuleTest::open(const std::string& text)
{
    mFiles = readFile;
    return openWith(text);
}

app::Document& ModuleTest::reopen()
{
    return openWith(savedText());
}

app::Document& ModuleTest::reopen(const Plan& edited, const Placement& placement)
{
    const auto saved = savedText();
    const auto objects = app::splitDrawingFile(saved).objects;
    const auto design = edited.text(placement);
    mFiles = edited.files(placement);
    // The last brace of the design is cut off and the saved objects are appended as one more
    // member: {"a": 1} becomes {"a": 1, "objects": ...}.
    return openWith(fmt::format(R"({}, "objects": {}}})", design.substr(0, design.rfind('}')), objects));
}

std::string ModuleTest::savedText()
{
    const auto path = scratchPath("saved.json");
    ReplacementBatch outputs;
    drawing().save(path, outputs);
    // Saving only fills the batch; the file can be read back once this has written it.
    EXPECT_EQ(commitAll(outputs), ErrorStatus::ok);
    return readFile(path).value();
}

void ModuleTest::close()
{
    if (!mDocument)
        return;
    // Objects left open are reported while the document still exists to list them, and a failure
    // here does not stop the clean-up.
    for (const app::DrawingFile& file : mDocument->files()) {
        for (const KxDbObjectId objectId : file.database->openObjectIds())
            ADD_FAILURE() << "a " << objectId.objectClass()->name() << " of " << file.path << " is still open";
    }
    mDocument.reset();
    vyrSetTolerancesFor(VyrUnit::BuiltinUnits::metre);
}

app::Document& ModuleTest::drawing() const
{
    if (!mDocument)
        throw std::logic_error("the test has opened no drawing");
    return *mDocument;
}

CString ModuleTest::scratchPath(std::string_view name) const
{
    return mEnvironment->folder / name;
}

void ModuleTest::writeUserFile(std::string_view name, std::string_view content) const
{
    const auto folder = combinePath(hostApplication().userRootFolder(), "Support");
    EXPECT_EQ(replaceFile(combinePath(folder, name), content), ErrorStatus::ok);
}

app::Document& ModuleTest::openWith(const std::string& text)
{
    // If the new document fails to load, none is left open and drawing() throws.
    close();
    const auto source = [&](std::string_view path) { return path == Plan::kPath ? text : mFiles(path); };
    mDocument = std::make_unique<app::Document>(host(), Plan::kPath, source);
    return *mDocument;
}
