#pragma once

#include "system/string.hpp"

#include <string_view>

/// A module's share of the user's current profile: values in named sections, kept in the registry.
class VyrAppProfile {
public:
    VyrAppProfile(std::string_view registryName, std::string_view application);

    [[nodiscard]] int readInteger(std::string_view section, std::string_view name, int fallback) const;
    [[nodiscard]] CString readText(std::string_view section, std::string_view name, std::string_view fallback) const;
    void writeInteger(std::string_view section, std::string_view name, int number) const;
    void writeText(std::string_view section, std::string_view name, std::string_view text) const;

private:
    [[nodiscard]] CString keyOf(std::string_view section) const;

    CString mPath;
};
