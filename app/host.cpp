/*
 * Ties the lifetime of the settings, the module and an open drawing together. A `Document` is
 * first read as a `Drawing`, then gets its stored objects back, and only then is announced to the
 * modules. Saving asks the modules first and then hands the design's text to the store.
 */
#include "app/host.hpp"

#include "app/drawing/store/json_text.hpp"
#include "framework/texts.hpp"
#include "host/runtime/application.hpp"

#include <fmt/core.h>

#include <filesystem>

namespace app {
namespace {

DrawingError errorIn(const CString& path, std::string_view reason)
{
    return DrawingError(fmt::format("{}: {}", path, reason));
}

ReadDrawing asRead(const DrawingFile& file, CString path = {})
{
    return {file.database, std::move(path), {file.elementIds.begin(), file.elementIds.end()}};
}

// The store must be made before it restores, as it takes whatever the database holds at its
// creation for the design.
ObjectStore restored(const DrawingFile& file, const KxArray<ReadDrawing>& drawings)
try {
    ObjectStore store(drawings);
    store.restore(splitDrawingFile(file.text).objects);
    return store;
} catch (const StoreError& error) {
    throw errorIn(file.path, error.what());
}

/// Referenced files bring their own objects, which for the main one are part of the design. They go by their paths
/// from it, which hold wherever the program is started.
ObjectStore restored(const Drawing& drawing)
{
    // Both paths are made absolute, since no relative path can be formed between an absolute and a
    // relative one. From /a/b, the file /a/lib/floor.json becomes ../lib/floor.json.
    const std::filesystem::path folder = folderOf(absolutePath(drawing.mainFile().path));
    KxArray<ReadDrawing> drawings{asRead(drawing.mainFile())};
    for (const DrawingFile& file : drawing.files()) {
        // The comparison is by address, so it relies on `mainFile()` being an element of
        // `files()`.
        if (&file == &drawing.mainFile())
            continue;
        // The store is dropped, but the objects stay in the file's database, where the names for
        // the main drawing can then find them.
        restored(file, {asRead(file)});
        drawings.push_back(asRead(file, std::filesystem::path(absolutePath(file.path)).lexically_relative(folder)));
    }
    return restored(drawing.mainFile(), drawings);
}

} // namespace

Host::Host()
{
    if (CString why; failed(hostApplication().loadUserSettings(why)))
        mWarnings.push_back(fmt::format("{}: warning: the settings cannot be read ({}); the file is left as it is, and "
                                        "nothing of this run is kept in it",
                                        hostApplication().userSettingsFile(), why));
    if (const auto status = KxRxDynamicLinker::instance().loadModule(kModuleName); failed(status))
        throw std::runtime_error(
            fmt::format("the module {} does not load (status {})", kModuleName, static_cast<int>(status)));
}

Host::~Host()
{
    // The reverse of the constructor's order: settings that change while the module unloads are
    // still saved.
    KxRxDynamicLinker::instance().unloadModule(kModuleName);
    hostApplication().saveUserSettings();
}

Document::Document(const Host& /*host*/, const CString& path, const FileSource& source)
    : Drawing(path, source), mStore(restored(*this))
{
    if (!tellModules(KxRx::Message::initDwg))
        throw errorIn(path, "a module could not open the drawing");
}

Document::~Document()
{
    // Telling the modules makes this drawing the working one, so the one before is noted first and
    // put back afterwards.
    KxDbDatabase* working = workingDatabase();
    static_cast<void>(tellModules(KxRx::Message::exitDwg));
    hostApplication().setWorkingDatabase(working);
}

void Document::save(const CString& path, ReplacementBatch& outputs) const
{
    // Modules may still change their objects in answer to this, so it has to come before the store
    // files them.
    if (!tellModules(KxRx::Message::saveDwg))
        throw errorIn(path, "a module could not prepare the drawing for saving");
    try {
        mStore.save(splitDrawingFile(mainFile().text).design, path, outputs);
    } catch (const StoreError& error) {
        throw errorIn(path, error.what());
    }
}

bool Document::tellModules(KxRx::Message message) const
{
    hostApplication().setWorkingDatabase(&database());
    return KxRxDynamicLinker::instance().broadcast(message) == KxRx::ReturnCode::ok;
}

} // namespace app
