#include "host/runtime/dynamic_linker.hpp"

#include "host/runtime/service.hpp"
#include "system/files.hpp"
#include "system/library.hpp"

/// The address of a module's record is its packet.
struct KxRxDynamicLinker::Module {
    CString file;
    SharedLibrary library{file};
    KxRx::EntryPoint* entryPoint = library.function<KxRx::EntryPoint>("kxrxEntryPoint");
    bool mayBeUnloaded = false;

    bool fitsHost() const
    {
        auto* apiVersion = library.function<int()>("kxrxGetApiVersion");
        return entryPoint && apiVersion && apiVersion() == KxRx::kApiVersion;
    }

    bool accepts(KxRx::Message message) { return entryPoint(message, this) == KxRx::ReturnCode::ok; }
};

namespace {

CString fileOf(std::string_view nameOrPath)
{
    const bool isName = folderOf(nameOrPath).empty();
    return absolutePath(isName ? combinePath(installationFolder(), "lib" + CString(nameOrPath) + ".so") : nameOrPath);
}

} // namespace

KxRxDynamicLinker::KxRxDynamicLinker() = default;
KxRxDynamicLinker::~KxRxDynamicLinker() = default;

KxRxDynamicLinker& KxRxDynamicLinker::instance()
{
    static KxRxDynamicLinker linker;
    return linker;
}

ErrorStatus KxRxDynamicLinker::loadModule(std::string_view nameOrPath)
{
    if (isLoaded(nameOrPath))
        return ErrorStatus::ok;

    auto loaded = std::make_unique<Module>(fileOf(nameOrPath));
    if (!loaded->library)
        return ErrorStatus::fileError;
    if (!loaded->fitsHost())
        return ErrorStatus::unsuitable;

    Module& module = *mModules.emplace_back(std::move(loaded));
    if (module.accepts(KxRx::Message::initApp))
        return ErrorStatus::ok;
    forget(module);
    return ErrorStatus::declined;
}

ErrorStatus KxRxDynamicLinker::unloadModule(std::string_view nameOrPath)
{
    Module* module = find(nameOrPath);
    if (!module)
        return ErrorStatus::notFound;
    if (!module->mayBeUnloaded || !module->accepts(KxRx::Message::exitApp))
        return ErrorStatus::declined;
    forget(*module);
    return ErrorStatus::ok;
}

bool KxRxDynamicLinker::isLoaded(std::string_view nameOrPath) const
{
    return find(nameOrPath) != nullptr;
}

KxRx::ReturnCode KxRxDynamicLinker::broadcast(KxRx::Message message)
{
    bool allAccepted = true;
    for (std::size_t i = 0; i < mModules.size(); ++i) // a module may load others meanwhile
        allAccepted &= mModules[i]->accepts(message);
    return allAccepted ? KxRx::ReturnCode::ok : KxRx::ReturnCode::error;
}

void KxRxDynamicLinker::allowUnloading(const void* packet)
{
    for (const auto& module : mModules)
        if (module.get() == packet)
            module->mayBeUnloaded = true;
}

ErrorStatus KxRxDynamicLinker::registerService(const CString& name, KxRxService& service)
{
    return KxRxServiceDictionary::instance().add(name, service);
}

KxRxDynamicLinker::Module* KxRxDynamicLinker::find(std::string_view nameOrPath) const
{
    const auto found = std::ranges::find(mModules, fileOf(nameOrPath), &Module::file);
    return found == mModules.end() ? nullptr : found->get();
}

void KxRxDynamicLinker::forget(const Module& module)
{
    std::erase_if(mModules, [&](const auto& other) { return other.get() == &module; });
}
