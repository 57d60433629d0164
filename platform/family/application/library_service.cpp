#include "family/application/library_service.hpp"

#include "host/runtime/dynamic_linker.hpp"

VyrLibraryService& VyrLibraryService::base()
{
    static VyrLibraryService service("VyrBaseServices");
    return service;
}

VyrLibraryService& VyrLibraryService::architecture()
{
    static VyrLibraryService service("VyrArchBaseServices");
    return service;
}

VyrLibraryService& VyrLibraryService::queries()
{
    static VyrLibraryService service("VyrQueryServices");
    return service;
}

ErrorStatus VyrLibraryService::acquire()
{
    const auto status =
        isRegistered() ? ErrorStatus::ok : KxRxDynamicLinker::instance().registerService(mName, mService);
    if (succeeded(status))
        mService.addDependency();
    return status;
}

void VyrLibraryService::release()
{
    if (!isRegistered())
        return;
    mService.removeDependency();
    if (!isRegistered())
        KxRxServiceDictionary::instance().remove(mName);
}
