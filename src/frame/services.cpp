/*
 * Keeps one counted service object for the library. The first registration creates it and makes it
 * and the per-drawing data class known to the host; later ones only add a dependency. The last
 * release undoes this and sets a flag that bars any further registration.
 */
#include "frame/services.hpp"

#include "frame/module.hpp"

KX_DEFINE_CLASS(VyrDatabaseDataVyrDbRoomBook, KxRxClassInfo{.proxyFlags = 80});
KX_DEFINE_CLASS(VyrDbRoomBookServices);

namespace {

std::unique_ptr<VyrDbRoomBookServices> services;
bool servicesReleased = false;

} // namespace

ErrorStatus registerRoomBookServices()
{
    if (servicesReleased)
        return ErrorStatus::unavailable;
    if (!services) {
        services = std::make_unique<VyrDbRoomBookServices>();
        VyrDatabaseData::registerClass(VyrDbAppRoomBook::getApp()->databaseDataKey(),
                                       *VyrDatabaseDataVyrDbRoomBook::desc());
        KxRxDynamicLinker::instance().registerService(VyrDbRoomBookServices::className(), *services);
    }
    services->addDependency();
    return ErrorStatus::ok;
}

void releaseRoomBookServices()
{
    if (!services)
        return;
    services->removeDependency();
    if (!services->isUnloadable())
        return;
    // Withdrawn before the object is destroyed, because the host was given a reference to it, not
    // a copy.
    KxRxServiceDictionary::instance().remove(VyrDbRoomBookServices::className());
    VyrDatabaseData::unregisterClass(VyrDbAppRoomBook::getApp()->databaseDataKey());
    services.reset();
    servicesReleased = true;
}
