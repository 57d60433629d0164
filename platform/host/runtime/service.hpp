#pragma once

#include "host/runtime/rx_object.hpp"
#include "system/status.hpp"

#include <functional>

/// Stands for a module in the service dictionary, so that others can say that they depend on it.
class KxRxService : public KxRxObject {
    KX_DECLARE_CLASS(KxRxService, KxRxObject);

    void addDependency() { ++mDependencies; }
    void removeDependency();
    [[nodiscard]] int dependencyCount() const { return mDependencies; }
    [[nodiscard]] bool isUnloadable() const { return mDependencies == 0; }

private:
    int mDependencies = 0;
};

/// The services by their names. A module owns its service and removes it before it goes.
class KxRxServiceDictionary {
public:
    static KxRxServiceDictionary& instance();

    /// Null for an unknown name.
    [[nodiscard]] KxRxService* at(std::string_view name) const;
    ErrorStatus add(const CString& name, KxRxService& service);
    void remove(const CString& name);

private:
    std::map<CString, KxRxService*, std::less<>> mServices;
};
