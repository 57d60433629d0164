#pragma once

#include "system/string.hpp"

#include <memory>
#include <string_view>

/// Names a loaded library by the address of anything in it, such as one of its variables.
using ModuleHandle = const void*;

/// The file of a loaded library; empty when the address lies in none.
[[nodiscard]] CString moduleFileName(ModuleHandle module);

/// The folder of the platform's libraries, which also holds the resources.
[[nodiscard]] const CString& installationFolder();

/// Keeps a shared library loaded.
class SharedLibrary {
public:
    explicit SharedLibrary(std::string_view path);

    explicit operator bool() const { return mHandle != nullptr; }

    /// An exported C function, or null.
    template <class Function>
    [[nodiscard]] Function* function(const char* name) const
    {
        return reinterpret_cast<Function*>(symbol(name));
    }

private:
    [[nodiscard]] void* symbol(const char* name) const;

    std::unique_ptr<void, int (*)(void*)> mHandle;
};
