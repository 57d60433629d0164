#include "family/application/profile.hpp"

#include "host/runtime/application.hpp"
#include "system/registry.hpp"

#include <fmt/core.h>

VyrAppProfile::VyrAppProfile(std::string_view registryName, std::string_view application)
    : mPath(fmt::format("{}\\{}", registryName, application))
{
}

int VyrAppProfile::readInteger(std::string_view section, std::string_view name, int fallback) const
{
    return Registry::currentUser().readInteger(keyOf(section), name).value_or(fallback);
}

CString VyrAppProfile::readText(std::string_view section, std::string_view name, std::string_view fallback) const
{
    return Registry::currentUser().readText(keyOf(section), name).value_or(CString(fallback));
}

void VyrAppProfile::writeInteger(std::string_view section, std::string_view name, int number) const
{
    Registry::currentUser().writeInteger(keyOf(section), name, number);
}

void VyrAppProfile::writeText(std::string_view section, std::string_view name, std::string_view text) const
{
    Registry::currentUser().writeText(keyOf(section), name, text);
}

CString VyrAppProfile::keyOf(std::string_view section) const
{
    const auto& host = hostApplication();
    const auto profileName = host.systemVariable("CPROFILE").value_or(resbuf{}).as<CString>();
    return fmt::format("{}\\Profiles\\{}\\{}\\{}", host.productKey(), profileName, mPath, section);
}
