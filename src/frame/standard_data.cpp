/*
 * Reads and writes the id of the default standard in the configuration file. Both directions load
 * the file and step to the room book's module first, and a failure returns at once, before the
 * object is changed or the file saved.
 */
#include "frame/standard_data.hpp"

#include "frame/standard_manager.hpp"
#include "framework/xml_filler.hpp"

namespace {

constexpr int kRoomBookModule = 1;
constexpr const char* kDefaultStandard = "DefaultStandard";

ErrorStatus goToModule(VyrDbXmlSettingsFiller& file)
{
    const auto status = file.loadSettings();
    return failed(status) ? status : file.pushXPath(VyrDbXmlSettingsFiller::moduleStep(kRoomBookModule));
}

} // namespace

ErrorStatus VyrDbRbkStandardData::xmlInFields()
{
    VyrDbXmlSettingsFiller file(VyrDbXmlSettingsFiller::kConfigFile);
    if (const auto status = goToModule(file); failed(status))
        return status;
    std::int16_t id = 0;
    if (const auto status = file.readInt16(kDefaultStandard, id); failed(status))
        return status;

    // Set before the lookup, so that the id survives if no such standard is registered. Otherwise
    // the whole entry is copied, activation functions included.
    mId = id;
    if (const auto* registered = VyrDbRbkStandardManager::findStandard(id))
        *this = *registered;
    return ErrorStatus::ok;
}

ErrorStatus VyrDbRbkStandardData::xmlOutFields() const
{
    VyrDbXmlSettingsFiller file(VyrDbXmlSettingsFiller::kConfigFile);
    if (const auto status = goToModule(file); failed(status))
        return status;
    const auto status = file.writeInt16(kDefaultStandard, mId);
    return failed(status) ? status : file.saveSettings();
}
