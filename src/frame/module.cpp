/*
 * Ties the room book to the host. The host's messages come in through an exported function and go
 * to one static application object, whose overrides handle start-up, drawings and exit. Start-up
 * registers the built-in standard, and each drawing then activates the standard that its variables
 * name. Exit first cuts the links into the managers, then drops them, and leaves the base class
 * until last. The services are acquired step by step and given back in the opposite order.
 */
#include "frame/module.hpp"

#include "calculation/calculation_manager.hpp"
#include "calculation/material_manager.hpp"
#include "family/annotation/mv_block_reference.hpp"
#include "family/application/library_service.hpp"
#include "frame/services.hpp"
#include "frame/space_query.hpp"
#include "frame/standard_manager.hpp"
#include "framework/application.hpp"
#include "framework/texts.hpp"
#include "geometry/geometry_manager.hpp"
#include "host/database/document_lock.hpp"
#include "host/runtime/application.hpp"
#include "model/styles/variables.hpp"
#include "model/totals/all_room_totals.hpp"
#include "output/columns_map.hpp"
#include "output/output_manager.hpp"
#include "output/placeholder_map.hpp"
#include "tags/tag_manager.hpp"

using KxRx::ReturnCode;
using PlandraApp::LoadReasons;

KX_DEFINE_CLASS(VyrDbAppRoomBook);

namespace {

constexpr TextId kComponentName{5035};

VyrDbAppRoomBook application(kModuleName, VyrCsDbApp::moduleHandle(), kModuleName);

void deleteManagers()
{
    VyrDbRbkStandardManager::setInstance(nullptr);
    VyrDbRbkCalculationManager::setInstance(nullptr);
    VyrDbRbkIDtagManager::setInstance(nullptr);
    VyrDbRbkMaterialManager::setInstance(nullptr);
    VyrDbRbkGeometryManager::setInstance(nullptr);
    VyrOutRoomOutputManager::setInstance(nullptr);
}

void stampBuild(KxDbDatabase& database)
{
    // Held until the function returns, so that it covers both opening the variables for write and
    // stamping them.
    const KxAxDocLock lock(&database);
    try {
        // The `false` forbids creating the variables, so a drawing that has none does not gain any
        // by being saved.
        if (const auto variables = VyrDbVarsRoombook::get(OpenMode::write, false, &database))
            variables->setBuild();
    } catch (...) {
        // A drawing without its stamp is better than one that cannot be saved.
    }
}

} // namespace

ReturnCode kxrxEntryPoint(KxRx::Message message, void* packet)
{
    return application.entryPoint(message, packet);
}

int kxrxGetApiVersion()
{
    return KxRx::kApiVersion;
}

VyrDbAppRoomBook* VyrDbAppRoomBook::getApp()
{
    return &application;
}

ReturnCode VyrDbAppRoomBook::initApp()
{
    KxRxDynamicLinker::instance().allowUnloading(packet());
    VyrCsDbApp::registerAppLoader(moduleHandle(), name(), LoadReasons::drawingNeedsIt);
    // The result is only kept for the caller: the steps below run whatever it is.
    const auto result = VyrAppDbx::initApp();
    VyrDbRbkStandardManager::instance().initApp();
    VyrDbMvBlockRef::addSpecialityCallback(VyrDbRbkIDtagManager::parseMvBlockSpeicality);
    return result;
}

ReturnCode VyrDbAppRoomBook::exitApp()
{
    // Must be the same function that `initApp` added. It goes while the managers still exist, so
    // that the callback cannot run once they are dropped.
    VyrDbMvBlockRef::removeSpecialityCallback(VyrDbRbkIDtagManager::parseMvBlockSpeicality);
    deleteManagers();
    // A regional standard's classes must not outlive its library.
    VyrOutExcelColumnsMap::replaceStandard();
    VyrOutTemplatePlaceholderMap::replaceStandard();
    VyrRbkAllRoomQntNodeFactory::replaceStandard();
    return VyrAppDbx::exitApp();
}

ReturnCode VyrDbAppRoomBook::initDwg()
{
    // With `false` the standard is looked up even if the database has the same address as the last
    // one, since a new drawing may lie where a closed one was.
    VyrDbRbkStandardManager::changeActiveStandard(false);
    return VyrAppDbx::initDwg();
}

ReturnCode VyrDbAppRoomBook::saveDwg()
{
    if (KxDbDatabase* database = workingDatabase())
        stampBuild(*database);
    return VyrAppDbx::saveDwg();
}

void VyrDbAppRoomBook::getRegistryInfo(VyrRmCString& registryName, LoadReasons& reasons) const
{
    registryName = "Ruzerido";
    reasons = LoadReasons::drawingNeedsIt | LoadReasons::onRequest;
}

void VyrDbAppRoomBook::getRequiredModules(VyrRmCStringArray& modules) const
{
    modules.appendAll({"VyrBase80", "VyrBaseEx80", "VyrArchBase80", "VyrSchedule80", "VyrSpaceExDb"});
}

VyrRmCString VyrDbAppRoomBook::getComponentName() const
{
    return text(kComponentName);
}

ErrorStatus VyrDbAppRoomBook::registerServices()
{
    auto status = VyrAppDbx::registerServices();
    // Each step runs only if the one before it succeeded, so the status returned is that of the
    // first failure.
    if (succeeded(status))
        status = VyrLibraryService::architecture().acquire();
    if (succeeded(status))
        status = VyrLibraryService::queries().acquire();
    if (succeeded(status))
        status = registerRoomBookServices();
    auto* queries = VyrQueryManager::current();
    // Without a query manager the query class is left out, and the registration still counts as a
    // success.
    return succeeded(status) && queries ? queries->addQueryClass(*VyrQuerySpaceExRbk::desc()) : status;
}

void VyrDbAppRoomBook::unRegisterServices()
{
    // The reverse of `registerServices`: what was added last goes first, and the base class's own
    // services go last.
    if (auto* queries = VyrQueryManager::current())
        queries->removeQueryClass(*VyrQuerySpaceExRbk::desc());
    releaseRoomBookServices();
    VyrLibraryService::queries().release();
    VyrLibraryService::architecture().release();
    VyrAppDbx::unRegisterServices();
}
