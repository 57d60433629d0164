/*
 * Runs the life of a module's application object by turning the host's messages into virtual
 * calls. Starting makes the required modules available, opens the profile and then registers
 * services; stopping goes the reverse way. In between, data is attached to drawings and detached
 * from them under the application's name.
 */
#include "family/application/application.hpp"

#include "family/application/database_data.hpp"
#include "family/application/library_service.hpp"
#include "host/runtime/application.hpp"

#include <algorithm>
#include <array>

using KxRx::ReturnCode;

KX_DEFINE_CLASS(VyrAppDbx);

namespace {

/// The modules that this library stands for.
constexpr std::array<std::string_view, 5> kFamilyModules{"VyrBase80", "VyrBaseEx80", "VyrArchBase80", "VyrSchedule80",
                                                         "VyrSpaceExDb"};

bool provide(const CString& module)
{
    // The family's own modules count as present without being loaded; any other name goes to the
    // dynamic linker.
    return std::ranges::count(kFamilyModules, module) > 0 ||
           succeeded(KxRxDynamicLinker::instance().loadModule(module));
}

} // namespace

VyrAppDbx::VyrAppDbx(CString name, ModuleHandle module, CString resourceModule)
    : mName(std::move(name)), mModule(module), mResourceModule(std::move(resourceModule))
{
}

ReturnCode VyrAppDbx::entryPoint(KxRx::Message message, void* hostPacket)
{
    // Stored before the dispatch, so that the virtual calls can already use `packet()`.
    mPacket = hostPacket;
    try {
        return dispatch(message);
    } catch (...) {
        return ReturnCode::error;
    }
}

ReturnCode VyrAppDbx::dispatch(KxRx::Message message)
{
    switch (message) {
    case KxRx::Message::initApp: return start();
    case KxRx::Message::exitApp: return stop();
    case KxRx::Message::initDwg: return initDwg();
    case KxRx::Message::exitDwg: return exitDwg();
    case KxRx::Message::saveDwg: return saveDwg();
    }
    // Messages that are not handled above count as successful.
    return ReturnCode::ok;
}

ReturnCode VyrAppDbx::start()
{
    // If `initApp` fails, no services have been registered and `exitApp` alone cleans up. If the
    // registration fails, `stop` takes back both steps. The host gets an error in either case.
    if (initApp() != ReturnCode::ok)
        exitApp();
    else if (failed(registerServices()))
        stop();
    else
        return ReturnCode::ok;
    return ReturnCode::error;
}

ReturnCode VyrAppDbx::stop()
{
    // Services go first, while the profile still exists, since `exitApp` discards it.
    unRegisterServices();
    return exitApp();
}

ReturnCode VyrAppDbx::initApp()
{
    VyrRmCStringArray required;
    getRequiredModules(required);
    // Modules are tried in the order listed, up to the first that cannot be provided. The profile
    // is then not created.
    if (!std::ranges::all_of(required, provide))
        return ReturnCode::error;

    VyrRmCString registryName;
    // A starting value for the call below; only the name is used here.
    auto reasons = PlandraApp::LoadReasons::never;
    getRegistryInfo(registryName, reasons);
    mProfile.emplace(registryName, mName);
    return ReturnCode::ok;
}

ReturnCode VyrAppDbx::exitApp()
{
    mProfile.reset();
    return ReturnCode::ok;
}

ReturnCode VyrAppDbx::initDwg()
{
    // The key and the working database must be the same here as in `exitDwg`, or the data would
    // not be found for detaching.
    VyrDatabaseData::attach(databaseDataKey(), workingDatabase());
    return ReturnCode::ok;
}

ReturnCode VyrAppDbx::exitDwg()
{
    VyrDatabaseData::detach(databaseDataKey(), workingDatabase());
    return ReturnCode::ok;
}

ReturnCode VyrAppDbx::saveDwg()
{
    return ReturnCode::ok;
}

ErrorStatus VyrAppDbx::registerServices()
{
    // An override that does not call this one leaves the library service unacquired, and should
    // then not release it in `unRegisterServices` either.
    return VyrLibraryService::base().acquire();
}

void VyrAppDbx::unRegisterServices()
{
    VyrLibraryService::base().release();
}
