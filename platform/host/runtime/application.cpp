#include "host/runtime/application.hpp"

#include "system/files.hpp"
#include "system/library.hpp"
#include "system/registry.hpp"
#include "system/text.hpp"

#include <cstdlib>

namespace {

constexpr const char* kProfileName = "Default";
constexpr std::string_view kRegistryFile = "registry.xml";

CString environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

KxHostApplication& hostApplication()
{
    static KxHostApplication application;
    return application;
}

KxHostApplication::KxHostApplication()
{
    Registry::currentUser().setDefault(productKey() + "\\Profiles\\" + kProfileName + "\\General", "TemplatePath",
                                       combinePath(installationFolder(), "Templates"));
}

CString KxHostApplication::productKey() const
{
    return "Software\\Plandra";
}

CString KxHostApplication::userRootFolder() const
{
    const CString configured = environment("XDG_CONFIG_HOME");
    return combinePath(configured.empty() ? combinePath(environment("HOME"), ".config") : configured, "plandra");
}

ErrorStatus KxHostApplication::loadUserSettings(CString& why)
{
    const CString file = userSettingsFile();
    const ErrorStatus status = fileExists(file) ? Registry::currentUser().load(file, why) : ErrorStatus::ok;
    mKeepsUserSettingsFile = failed(status);
    return status;
}

ErrorStatus KxHostApplication::saveUserSettings() const
{
    if (mKeepsUserSettingsFile)
        return ErrorStatus::declined;
    if (const ErrorStatus status = createFolders(userRootFolder()); failed(status))
        return status;
    return Registry::currentUser().save(userSettingsFile());
}

CString KxHostApplication::userSettingsFile() const
{
    return combinePath(userRootFolder(), kRegistryFile);
}

std::optional<resbuf> KxHostApplication::systemVariable(std::string_view name) const
{
    if (equalsNoCase(name, "CPROFILE"))
        return resbuf{GroupCode::kText, CString(kProfileName)};
    return std::nullopt;
}
