#pragma once

#include <concepts>
#include <memory>
#include <utility>

/// Owns a polymorphic object and copies it through its `clone()`, so that its holder stays a plain value.
template <class T>
class CloningPtr {
public:
    CloningPtr() = default;
    CloningPtr(std::nullptr_t) {}
    template <std::derived_from<T> U>
    CloningPtr(std::unique_ptr<U> object) : mObject(std::move(object))
    {
    }

    CloningPtr(const CloningPtr& other) : mObject(other ? static_cast<T*>(other->clone().release()) : nullptr) {}
    CloningPtr(CloningPtr&&) noexcept = default;
    CloningPtr& operator=(const CloningPtr& other) { return *this = CloningPtr(other); }
    CloningPtr& operator=(CloningPtr&&) noexcept = default;

    T* get() { return mObject.get(); }
    const T* get() const { return mObject.get(); }
    T* operator->() { return get(); }
    const T* operator->() const { return get(); }
    T& operator*() { return *mObject; }
    const T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }

    /// Identity, as for any pointer: a copy never equals its source.
    bool operator==(const CloningPtr&) const = default;

private:
    std::unique_ptr<T> mObject;
};
