#pragma once

#include "system/status.hpp"
#include "system/string.hpp"

#include <memory>
#include <string_view>

class KxRxService;

namespace KxRx {

/// What the host tells its modules. The messages about a drawing mean the working database.
enum class Message { initApp, exitApp, initDwg, exitDwg, saveDwg };

enum class ReturnCode { ok, error };

/// What a module's `int kxrxGetApiVersion()` must answer to be loaded.
inline constexpr int kApiVersion = 80;

/// The type of a module's `kxrxEntryPoint`. The packet stands for the module when it talks to the dynamic linker.
using EntryPoint = ReturnCode(Message message, void* packet);

} // namespace KxRx

/// Loads modules and sends them the host's messages.
class KxRxDynamicLinker {
public:
    static KxRxDynamicLinker& instance();

    /// Loads "lib<name>.so" of the installation, or the file at a path, and sends it `initApp`. `fileError` when it is
    /// no library, `unsuitable` when it is no module of this host, `declined` when it refuses to start.
    /// Loading a module again does nothing.
    ErrorStatus loadModule(std::string_view nameOrPath);

    /// Sends `exitApp` and lets the library go; `declined` for a module that has not allowed that.
    ErrorStatus unloadModule(std::string_view nameOrPath);

    [[nodiscard]] bool isLoaded(std::string_view nameOrPath) const;

    /// Tells all modules, in the order of their loading; an error when any of them answers one.
    KxRx::ReturnCode broadcast(KxRx::Message message);

    /// A module hands its packet back to say that it may be unloaded.
    void allowUnloading(const void* packet);

    ErrorStatus registerService(const CString& name, KxRxService& service);

private:
    struct Module;

    KxRxDynamicLinker();
    ~KxRxDynamicLinker();
    [[nodiscard]] Module* find(std::string_view nameOrPath) const;
    void forget(const Module& module);

    std::vector<std::unique_ptr<Module>> mModules;
};
