#include "model/styles/settings_data.hpp"

#include "framework/room_book_utils.hpp"
#include "framework/xml_filler.hpp"
#include "model/grid/grid_support.hpp"

#include <array>

namespace {

using File = VyrDbXmlSettingsFiller;

constexpr int kSubAreasItem = 503;
constexpr int kInterferenceProperty = 3001;
constexpr int kBodyModifierProperty = 3002;

constexpr std::array<TextId, N_S_ROWS> kTitles{{{2100}, {2101}, {2102}}};

/// Walks through the settings' part of the standards file, in either direction. The records take over at the last
/// property.
template <class Transfer>
ErrorStatus walkDefaults(File& file, VyrRbkSettingsData& settings, Transfer transferSwitch,
                         ErrorStatus (VyrCsExtendedData::*transferRecord)(VyrDbXmlFiller&))
{
    if (failed(file.loadSettings()) || failed(file.pushXPath(File::itemListStep(settings.mStandardData.mId))) ||
        failed(file.pushXPath(File::itemStep(kSubAreasItem))) ||
        failed(file.pushXPath(File::propertyStep(kInterferenceProperty))))
        return file.filerStatus();
    transferSwitch(settings.mInterferenceSubAreas);

    file.popXPath();
    if (failed(file.pushXPath(File::propertyStep(kBodyModifierProperty))))
        return file.filerStatus();
    transferSwitch(settings.mBodyModifierSubAreas);

    for (auto& record : settings.mExtendedData) {
        if (const auto status = (*record.*transferRecord)(file); failed(status))
            return status;
    }
    return ErrorStatus::ok;
}

bool* switchOfRow(VyrRbkSettingsData& settings, int row)
{
    switch (row) {
    case R_S_INTERFSA: return &settings.mInterferenceSubAreas;
    case R_S_BODYMODSA: return &settings.mBodyModifierSubAreas;
    default: return nullptr;
    }
}

} // namespace

VyrRbkSettingsData::VyrRbkSettingsData() : mStandardData(VyrDbRbkStandardManager::getStandardDataInternational()) {}

bool VyrRbkSettingsData::operator==(const VyrRbkSettingsData& other) const
{
    return mStandardData.mId == other.mStandardData.mId && mInterferenceSubAreas == other.mInterferenceSubAreas &&
           mBodyModifierSubAreas == other.mBodyModifierSubAreas && mExtendedData == other.mExtendedData;
}

ErrorStatus VyrRbkSettingsData::dwgInFields(KxDbDwgFiler& filer, const KxDbObject* /*owner*/)
{
    clear();
    const ActiveStandardKeeper keeper;
    mStandardData.mId = static_cast<std::int16_t>(filer.readUInt16());
    filer.read(mStandardData.mName, mStandardData.mDescription, mInterferenceSubAreas, mBodyModifierSubAreas);
    readRecords(filer, mExtendedData, &VyrDbRbkStandardManager::createSettingsExtendedData);
    return filer.status();
}

ErrorStatus VyrRbkSettingsData::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* /*owner*/) const
{
    filer.writeUInt16(static_cast<std::uint16_t>(mStandardData.mId));
    filer.write(mStandardData.mName, mStandardData.mDescription, mInterferenceSubAreas, mBodyModifierSubAreas);
    writeRecords(filer, mExtendedData);
    return filer.status();
}

void VyrRbkSettingsData::scaleBy(double factor)
{
    for (auto& record : mExtendedData)
        record->scaleBy(factor);
}

ErrorStatus VyrRbkSettingsData::xmlInFields()
try {
    File file(File::kStandardsFile);
    const auto read = [&](bool& value) { file.readBool(File::kValue, value); };
    return walkDefaults(file, *this, read, &VyrCsExtendedData::xmlInFields);
} catch (...) {
    return ErrorStatus::unreadableValue;
}

ErrorStatus VyrRbkSettingsData::xmlOutFields()
try {
    File file(File::kStandardsFile);
    const auto write = [&](bool value) { file.writeBool(File::kValue, value); };
    const auto status = walkDefaults(file, *this, write, &VyrCsExtendedData::xmlOutFields);
    return failed(status) ? status : file.saveSettings();
} catch (...) {
    return ErrorStatus::fileError;
}

void VyrRbkSettingsData::getFixedRows(CsArray<int>& rows)
{
    rows.push_back(R_S_SUBAREAS);
    StandardRows(mExtendedData).getFixedRows(rows);
}

void VyrRbkSettingsData::displayData(CsArray<CsCellData>& cells, int row, int column)
{
    if (row < 0)
        return;
    if (row >= N_S_ROWS) {
        VyrCsDataUIContext context(VyrCsDataUIContext::eContextType::display);
        context.mRow = row;
        context.mColumn = column;
        return StandardRows(mExtendedData).displayData(cells, &context);
    }

    auto& cell = cells.emplace_back(propertyCell(row, column, kTitles[row]));
    if (row == R_S_SUBAREAS)
        markAsCategory(cell);
    else if (column != kTitleColumn)
        showChoice(cell, VyrDbRbkUtils::yesNoBooleanToString(*switchOfRow(*this, row)));
}

void VyrRbkSettingsData::saveData(const CsCellData& cell)
{
    if (bool* value = switchOfRow(*this, cell.mId.mRow))
        *value = VyrDbRbkUtils::yesNoStringToBoolean(cell.mItem.mText);
    VyrCsDataUIContext context(VyrCsDataUIContext::eContextType::save);
    StandardRows(mExtendedData).saveData(cell, &context);
}

std::uint32_t VyrRbkSettingsData::getDataType(int row)
{
    return row >= 0 && row < N_S_ROWS ? CellBits::kText : StandardRows(mExtendedData).getDataType(row);
}

void VyrRbkSettingsData::getComboBoxItems(int row, CStringArray& items)
{
    if (switchOfRow(*this, row))
        items.appendAll({VyrDbRbkUtils::yesNoBooleanToString(true), VyrDbRbkUtils::yesNoBooleanToString(false)});
    StandardRows(mExtendedData).getComboBoxItems(row, items);
}

int VyrRbkSettingsData::callButtonDialog(int /*row*/) const
{
    return kNoButton;
}
