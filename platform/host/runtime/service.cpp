/*
 * Counts the dependencies on a service and finds services by name, through pointers that the
 * dictionary does not own.
 */
#include "host/runtime/service.hpp"

KX_DEFINE_CLASS(KxRxService);

void KxRxService::removeDependency()
{
    // A surplus call leaves the count at 0.
    if (mDependencies > 0)
        --mDependencies;
}

KxRxServiceDictionary& KxRxServiceDictionary::instance()
{
    static KxRxServiceDictionary dictionary;
    return dictionary;
}

KxRxService* KxRxServiceDictionary::at(std::string_view name) const
{
    const auto found = mServices.find(name);
    return found == mServices.end() ? nullptr : found->second;
}

ErrorStatus KxRxServiceDictionary::add(const CString& name, KxRxService& service)
{
    // An existing entry stays as it is, so the first service under a name wins.
    return mServices.emplace(name, &service).second ? ErrorStatus::ok : ErrorStatus::duplicate;
}

void KxRxServiceDictionary::remove(const CString& name)
{
    mServices.erase(name);
}
