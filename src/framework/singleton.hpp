#pragma once

#include <memory>

/// Owns a process-wide object until the module's statics are destroyed.
template <class T>
using CsAutoPtr = std::unique_ptr<T>;

/// Base of a service that exists once, from its first use on.
template <class Service>
class CsSingleton {
public:
    static Service& instance()
    {
        if (!m_pInstance)
            m_pInstance = std::make_unique<Service>();
        return *m_pInstance;
    }

    /// Null before the first use.
    static Service* existingInstance() { return m_pInstance.get(); }

protected:
    static inline CsAutoPtr<Service> m_pInstance;
};

/// Base of a manager that a regional standard may replace by a subclass. Nobody holds on to one across anything that
/// can activate a standard.
template <class Manager>
class CsReplaceable : public CsSingleton<Manager> {
public:
    /// Deletes the present manager. After null the next use creates the base class.
    static void setInstance(std::unique_ptr<Manager> manager) { CsReplaceable::m_pInstance = std::move(manager); }
};
