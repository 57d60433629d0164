/*
 * Fills in the rows above the data. The stamp first looks for the start marker, which decides the
 * first data row and the column shift, and then writes what was calculated; placeholders are
 * swapped for localised texts in a pass of their own. A CSV file has no template, so its headings
 * are inserted at the same fixed rows. The shift in `CsExcelManager::dColShift` is shared state
 * that outlives a call.
 */
#include "output/output_manager.hpp"

#include "frame/standard_manager.hpp"
#include "framework/application.hpp"
#include "model/styles/calculation_style_data.hpp"
#include "output/csv_manager.hpp"
#include "output/excel_manager.hpp"
#include "output/headings.hpp"
#include "output/placeholder_map.hpp"
#include "output/report_sheets.hpp"
#include "system/text.hpp"

#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr TextId kSelectionCounts{6033};
constexpr const char* kStartMarker = "$_START";
constexpr const char* kStampColumn = "C";

CString describe(const VyrRbkSelectionData& selection)
{
    // Only ids that are in the selection itself count. With 5 ids selected, 3 of them in
    // `mSpaceIds` and 1 in `mZoneIds`, the pattern gets 3 and 1.
    const std::set<VyrDbObjectId> selected(selection.mSelectedIds.begin(), selection.mSelectedIds.end());
    const auto countIn = [&](const CsArray<VyrDbObjectId>& ids) {
        return std::ranges::count_if(ids, [&](const VyrDbObjectId& id) { return selected.contains(id); });
    };
    return formatPattern(text(kSelectionCounts), countIn(selection.mSpaceIds), countIn(selection.mZoneIds));
}

CString namesOfKinds(std::uint16_t surfaceBits)
{
    CStringArray names;
    for (const ReportSheet& sheet : kReportSheets)
        if (hasBit(surfaceBits, sheet.kind))
            names.push_back(text(sheet.nameInStamp));
    return join(names, ", ");
}

// Leaves a cell as it is if it holds no text, has no "$" in front or has an unknown key. The start
// marker is not among the standard keys, so "$_START" survives this pass.
void replacePlaceholder(const CString& column, int row)
{
    const auto value = CsExcelManager::GetCellValue(column, row);
    const CString* placeholder = value.as<CString>();
    if (!placeholder || !placeholder->starts_with(kPlaceholderMark))
        return;
    if (const CString replacement = VyrOutTemplatePlaceholderMap::getLocalizedString(placeholder->substr(1));
        !replacement.empty())
        CsExcelManager::PutCellValue(column, row, replacement, false);
}

struct CsvHead {
    Heading title;
    KxArray<Heading> columns; ///< after the room's number and name
};

std::optional<CsvHead> csvHeadOf(int sheetNumber)
{
    using enum Heading;
    // The position is the sheet's number less one, so this list must stay in the order of
    // `kReportSheets`: 3 gives `heads[2]`, the ceilings. Numbers 0 and 7 give nothing, and then no
    // heading is written.
    const KxArray<CsvHead> heads{
        {wallTitle,
         {element, surface, subArea, subAreaSurface, count, quantityId, roomId, wallFinish, sign, lengthOrWidth, height,
          area, reveals}},
        {floorTitle,
         {element, surface, subArea, subAreaSurface, quantityId, count, floorFinish, sign, area, threshold}},
        {ceilingTitle, {element, surface, subArea, subAreaSurface, quantityId, count, ceilingFinish, sign, area}},
        {perimeterTitle, {count, quantityId, element, material, sign, length}},
        {furnitureTitle, {element, description, count, quantityId, comments}},
        {totalsTitle,
         {wallTotals, area, floorTotals, area, thresholdTotals, area, ceilingTotals, area, perimeterTotals, length,
          furnitureTotals, count}},
    };
    if (sheetNumber < 1 || sheetNumber > std::ssize(heads))
        return std::nullopt;
    return heads[sheetNumber - 1];
}

} // namespace

bool VyrOutRoomOutputManager::getStartingPlaceholder(int& row, int& column)
{
    // The search has to run unshifted, since a shift left over from another sheet would falsify
    // the column.
    CsExcelManager::dColShift = 0;
    row = kFirstDataRow;
    column = 1;
    if (!CsExcelManager::findString(kStartMarker, row, column))
        return false;
    // The column becomes a single letter, 3 giving "C", so the marker has to stand between A and
    // Z.
    CsExcelManager::PutCellValue({static_cast<char>('A' + column - 1)}, row, " ", false);
    return true;
}

int VyrOutRoomOutputManager::writeCalculationStamp(const VyrRbkCalculationStyleData& style)
{
    int firstRow = 0;
    int firstColumn = 0;
    // The result can be ignored, as the usual start, row 14 and column 1, serves as well.
    getStartingPlaceholder(firstRow, firstColumn);
    // A marker in column 3 gives a shift of 2, the usual column 1 gives none. It stays in force
    // after this method returns.
    CsExcelManager::dColShift = firstColumn - 1;

    const auto stamp = [](int row, const CString& line) {
        CsExcelManager::PutTextInCell(kStampColumn, row, line, false);
    };
    stamp(kDrawingRow, VyrCsDbApp::getCurDwgPathAndName());
    stamp(kStyleRow, style.mName);
    stamp(kSelectionRow, describe(style.mSelection));
    stamp(kSurfaceKindsRow, namesOfKinds(style.mSurfaceTypes));
    stamp(kStandardRow, VyrDbRbkStandardManager::getStandardActive().mName);
    return firstRow;
}

void VyrOutRoomOutputManager::replaceTextsInCurrentWorksheet()
{
    if (CsCSVManager::instance().isCSVOutput())
        return;

    // Placeholders also stand left of the start cell.
    const int shift = std::exchange(CsExcelManager::dColShift, 0);
    for (int row = 1; row <= kFirstDataRow; ++row)
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            replacePlaceholder({letter}, row);
    CsExcelManager::dColShift = shift;
}

void VyrOutRoomOutputManager::exportColumnsToCSV(int sheetNumber)
{
    const auto head = csvHeadOf(sheetNumber);
    if (!head)
        return;

    CsCSVManager& csv = CsCSVManager::instance();
    const auto insert = [&](int row, int column, Heading heading) {
        csv.insertStr(row, column, csv.field(text(heading)));
    };
    insert(kArchitectRow, 0, Heading::architect);
    insert(kProjectRow, 0, Heading::project);
    insert(kDrawingRow, 0, Heading::drawing);
    insert(kStyleRow, 0, Heading::calculationStyle);
    insert(kSelectionRow, 0, Heading::selection);
    insert(kSurfaceKindsRow, 0, Heading::surfaceKinds);
    insert(kStandardRow, 0, Heading::standard);
    insert(kTitleRow, 0, head->title);

    // Columns count from 0 here, but rows from 1. The room's number and name take 0 and 1, so the
    // ceilings' `area`, the ninth of their own headings, lands in column 10.
    int column = 0;
    insert(kColumnTitlesRow, column++, Heading::roomNumber);
    insert(kColumnTitlesRow, column++, Heading::roomName);
    for (const Heading heading : head->columns)
        insert(kColumnTitlesRow, column++, heading);
}
