#pragma once

#include "system/status.hpp"
#include "system/string.hpp"

#include <optional>
#include <string_view>

namespace PlandraApp {

/// When the host loads a module by itself; the values are bits.
enum class LoadReasons { never = 0, drawingNeedsIt = 1, onRequest = 8 };

[[nodiscard]] constexpr LoadReasons operator|(LoadReasons a, LoadReasons b)
{
    return static_cast<LoadReasons>(static_cast<int>(a) | static_cast<int>(b));
}

} // namespace PlandraApp

/// A module's loader entry in the registry.
struct PlandraAppInfo {
    CString appName;
    CString moduleName; ///< the file of its library
    CString description;
    PlandraApp::LoadReasons loadReasons = PlandraApp::LoadReasons::never;

    /// `missing` without an application name.
    ErrorStatus writeToRegistry() const;
    [[nodiscard]] static std::optional<PlandraAppInfo> readFromRegistry(std::string_view name);
};
