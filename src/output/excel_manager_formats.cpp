/*
 * Prepares how a report shows its figures: number formats and unit suffixes from the working
 * drawing, the decimal separator from the registry. The cell writers read the results from the
 * class's static fields, so setDwgPrecision has to run again whenever the drawing or the kind of
 * output changes.
 */
#include "output/excel_manager.hpp"

#include "family/base/drawing_settings.hpp"
#include "host/runtime/application.hpp"
#include "output/csv_manager.hpp"
#include "spreadsheet/protocol.hpp"
#include "system/registry.hpp"
#include "system/text.hpp"

#include <fmt/core.h>

namespace {

constexpr int kDefaultPrecision = 2;

CString numberFormat(int decimals)
{
    // For 2 decimals the pattern is "%.2f". CSV output keeps it for printing; a workbook gets zero
    // printed with it, "0.00", which serves as its number format.
    const CString pattern = fmt::format("%.{}f", decimals);
    return CsCSVManager::instance().isCSVOutput() ? pattern : formatPattern(pattern, 0.0);
}

/// The separator that the user chose in the application; empty where it follows the system.
CString applicationsDecimalSeparator(const CString& version)
{
    const Registry& registry = Registry::currentUser();
    const CString key = R"(Software\Microsoft\Office\)" + version + R"(\Excel\Options)";
    if (registry.readInteger(key, "UseSystemSeparators").value_or(0) != 0)
        return {};
    return registry.readText(key, "DecimalSeparator").value_or("");
}

CString systemsDecimalSeparator()
{
    return Registry::currentUser().readText(R"(Control Panel\International)", "sDecimal").value_or("");
}

/// One character stands between a figure and its unit.
CString withoutUnit(CString display, const CString& unit)
{
    // With the unit "m2", "12.50 m2" loses three characters and leaves "12.50". The min keeps a
    // display that is nothing but the unit from going below length 0.
    if (!unit.empty() && display.ends_with(unit))
        display.resize(display.size() - std::min(display.size(), unit.size() + 1));
    return display;
}

} // namespace

ErrorStatus CsExcelManager::setDwgPrecision()
{
    const auto settings = VyrDrawingSettings::openCurrent(workingDatabase());
    dLengthDecimals = settings ? settings->linearPrecision() : kDefaultPrecision;
    szFmtLength = numberFormat(dLengthDecimals);
    szFmtArea = numberFormat(settings ? settings->areaPrecision() : kDefaultPrecision);
    szFmtVolume = numberFormat(settings ? settings->volumePrecision() : kDefaultPrecision);
    szAreaSuffix = settings ? settings->areaSuffix() : CString();
    szVolumeSuffix = settings ? settings->volumeSuffix() : CString();
    // Comes last, since it edits the formats just built.
    setDecimalSeparator();
    return ErrorStatus::ok;
}

CString CsExcelManager::getAreaDisplay(double area)
{
    return withoutUnit(vyrFormatArea(area, workingDatabase()), szAreaSuffix);
}

CString CsExcelManager::getVolumeDisplay(double volume)
{
    return withoutUnit(vyrFormatVolume(volume, workingDatabase()), szVolumeSuffix);
}

void CsExcelManager::setDecimalSeparator()
{
    szCSVDecimalDel = ".";
    CString separator;
    // In CSV output the application is not asked, so the system's separator is used.
    attempt([&] { separator = applicationsDecimalSeparator(pApplication.get(spreadsheet::kVersion).text()); });
    if (separator.empty())
        separator = systemsDecimalSeparator();
    if (separator.empty())
        return;

    // A printf pattern must keep its point, so CSV output stores the separator apart and putFigure
    // applies it after printing. A workbook's "0.00" becomes "0,00" directly.
    if (CsCSVManager::instance().isCSVOutput())
        szCSVDecimalDel = separator;
    else
        for (CString* format : {&szFmtLength, &szFmtArea, &szFmtVolume})
            *format = replaceAll(*format, ".", separator);
}
