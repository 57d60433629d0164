#include "host/runtime/app_info.hpp"

#include "host/runtime/application.hpp"
#include "system/registry.hpp"

namespace {

constexpr std::string_view kModuleValue = "Module";
constexpr std::string_view kDescriptionValue = "Description";
constexpr std::string_view kLoadReasonsValue = "LoadReasons";

CString keyOf(std::string_view appName)
{
    return hostApplication().productKey() + "\\Modules\\" + CString(appName);
}

} // namespace

ErrorStatus PlandraAppInfo::writeToRegistry() const
{
    if (appName.empty())
        return ErrorStatus::missing;

    Registry& registry = Registry::currentUser();
    const CString key = keyOf(appName);
    registry.writeText(key, kModuleValue, moduleName);
    registry.writeText(key, kDescriptionValue, description);
    registry.writeInteger(key, kLoadReasonsValue, static_cast<int>(loadReasons));
    return ErrorStatus::ok;
}

std::optional<PlandraAppInfo> PlandraAppInfo::readFromRegistry(std::string_view name)
{
    const Registry& registry = Registry::currentUser();
    const CString key = keyOf(name);
    const auto reasons = registry.readInteger(key, kLoadReasonsValue);
    if (!reasons)
        return std::nullopt;
    return PlandraAppInfo{CString(name), registry.readText(key, kModuleValue).value_or(""),
                          registry.readText(key, kDescriptionValue).value_or(""),
                          static_cast<PlandraApp::LoadReasons>(*reasons)};
}
