/*
 * Puts texts and figures into the cells of the current worksheet, or into the CSV writer while CSV
 * output is on. The writers of values test for CSV first and end in insertField, which ignores the
 * column shift; otherwise they go through attempt to range, which builds the shifted addresses. A
 * refusal by the application does not reach their caller. Lengths, areas and volumes rest on what
 * setDwgPrecision stores, so it has to run first, with the kind of output already chosen.
 */
#include "output/excel_manager.hpp"

#include "output/csv_manager.hpp"
#include "spreadsheet/protocol.hpp"
#include "system/text.hpp"

#include <algorithm>
#include <limits>

using automation::Dispatch;
using namespace spreadsheet;

namespace {

constexpr int kLetterCount = 26;
constexpr std::int16_t kOn = 1;

// Reads the first letter alone, a capital, and counts from 'A': "C" gives 2. Columns past Z are
// reached by the column shift or by the index overload of adr.
int indexOf(const CString& column)
{
    return column.at(0) - 'A';
}

bool isCsvOutput()
{
    return CsCSVManager::instance().isCSVOutput();
}

void insertField(const CString& column, int row, const CString& field)
{
    CsCSVManager::instance().insertStr(row, indexOf(column), field);
}

void drawBorder(const Dispatch& range)
{
    range.call(kBorderAround, {kContinuousLine, kThinWeight, kAutomaticColour});
}

} // namespace

/// Only ever switches on, so that the look which a template gives a cell stays.
struct CsExcelManager::Look {
    bool border = false;
    bool bold = false;
    bool italic = false;

    void applyTo(const Dispatch& range) const
    {
        if (border)
            drawBorder(range);
        if (bold)
            range.get(kFont).object().put(kBold, kOn);
        if (italic)
            range.get(kFont).object().put(kItalic, kOn);
    }
};

CString CsExcelManager::adr(int columnIndex, int row)
{
    CString letters;
    // Letters come out last first, in a count without a zero digit, hence the - 1. Index 27 gives
    // 'B', then 27 / 26 - 1 = 0 gives 'A', so "AB"; index 25 gives 'Z', then -1 ends the loop. A
    // negative shift counts as 0.
    for (int rest = columnIndex + std::max(dColShift, 0); rest >= 0; rest = rest / kLetterCount - 1)
        letters.insert(letters.begin(), static_cast<char>('A' + rest % kLetterCount));
    return letters + std::to_string(row);
}

CString CsExcelManager::adr(const CString& column, int row)
{
    return adr(indexOf(column), row);
}

void CsExcelManager::PutCellValue(const CString& column, int row, const CString& text, bool border, bool bold,
                                  bool italic, const Variant& numberFormat)
{
    if (isCsvOutput())
        return insertField(column, row, CsCSVManager::quoted(text));
    putValue(column, row, fitted(text), numberFormat, {border, bold, italic});
}

void CsExcelManager::PutTextInCell(const CString& column, int row, const CString& text, bool border)
{
    if (isCsvOutput())
        return insertField(column, row, CsCSVManager::quoted(text));
    attempt([&] {
        const Dispatch cell = range(column, row, column, row);
        // Set before the value, or a text such as "007" would be entered as the number 7.
        cell.put(kNumberFormat, kTextFormat);
        cell.put(kValue, fitted(text));
        Look{border}.applyTo(cell);
    });
}

void CsExcelManager::PutTextInCell(const CString& column, int row, const CString& text, bool border, bool bold,
                                   bool italic)
{
    PutRangeValue(column, row, column, row, text, border, false, bold, italic);
}

void CsExcelManager::PutCellDouble(const CString& column, int row, double value, bool border, bool bold, bool italic)
{
    constexpr int kDecimals = 2;
    // A CSV file gets two decimals whatever the drawing says; a workbook gets the unrounded value
    // and shows it by the area format.
    putFigure(column, row, formatPattern("%.2f", roundedForPrint(value, kDecimals)), value, szFmtArea,
              {border, bold, italic});
}

void CsExcelManager::PutCellLength(const CString& column, int row, double value, bool border, bool bold, bool italic,
                                   const CString& text)
{
    if (!text.empty())
        return putInPlaceOfFigure(column, row, text, {border, bold, italic});
    // The length format is a printf pattern only in CSV output. In a workbook it reads like "0.00"
    // and formats nothing here, so the display stays empty and the number itself is sent.
    const CString display = isCsvOutput() ? formatPattern(szFmtLength, roundedForPrint(value, dLengthDecimals)) : "";
    putFigure(column, row, display, withoutNoise(value, dLengthDecimals), szFmtLength, {border, bold, italic});
}

void CsExcelManager::PutCellArea(const CString& column, int row, double value, bool border, bool bold, bool italic,
                                 const CString& text)
{
    if (!text.empty())
        return putInPlaceOfFigure(column, row, text, {border, bold, italic});
    const CString display = getAreaDisplay(value);
    // Unlike a length, an area goes to the workbook as its display text too, so the cell holds the
    // figure as the drawing shows it, not the full value.
    putFigure(column, row, display, display, szFmtArea, {border, bold, italic});
}

void CsExcelManager::PutCellVolume(const CString& column, int row, double value, bool border, bool bold, bool italic)
{
    const CString display = getVolumeDisplay(value);
    putFigure(column, row, display, display, szFmtVolume, {border, bold, italic});
}

CsExcelManager::Variant CsExcelManager::GetCellValue(const CString& column, int row)
{
    try {
        return range(column, row, column, row).get(kValue);
    } catch (const automation::Error&) {
        return {};
    }
}

void CsExcelManager::PutRangeValue(const CString& column1, int row1, const CString& column2, int row2,
                                   const CString& text, bool border, bool merge, bool bold, bool italic,
                                   const Variant& numberFormat)
{
    if (isCsvOutput())
        return insertField(column1, row1, CsCSVManager::quoted(text));
    attempt([&] {
        const Dispatch cells = range(column1, row1, column2, row2);
        // Merging first leaves one cell to write to. Written first, the text would stand in every
        // cell of the range, and the merge would have to discard all but one.
        if (merge)
            cells.call(kMerge);
        // The format goes first: it decides how the text is read.
        cells.put(kNumberFormat, numberFormat.isEmpty() ? kTextFormat : numberFormat);
        cells.put(kValue2, fitted(text));
        Look{border, bold, italic}.applyTo(cells);
    });
}

void CsExcelManager::MergeRange(const CString& column1, int row1, const CString& column2, int row2)
{
    attempt([&] { range(column1, row1, column2, row2).call(kMerge); });
}

void CsExcelManager::DrawBorderRange(const CString& column1, int row1, const CString& column2, int row2)
{
    attempt([&] { drawBorder(range(column1, row1, column2, row2)); });
}

void CsExcelManager::DrawBorderRange(const CString& column, int row)
{
    DrawBorderRange(column, row, column, row);
}

void CsExcelManager::FillBorderRange(const CString& column, int firstRow, int endRow)
{
    // Goes cell by cell, because a border around the whole range would frame only its outside.
    // From 3 to 6 it draws at rows 3, 4 and 5; an endRow not above firstRow draws nothing.
    for (int row = firstRow; row < endRow; ++row)
        DrawBorderRange(column, row);
}

void CsExcelManager::SetRangeAlignments(const CString& column1, int row1, const CString& column2, int row2,
                                        const Variant& vertical, const Variant& horizontal)
{
    attempt([&] {
        const Dispatch cells = range(column1, row1, column2, row2);
        cells.put(kVerticalAlignment, vertical);
        cells.put(kHorizontalAlignment, horizontal);
    });
}

void CsExcelManager::SetRangeSize(const CString& column1, int row1, const CString& column2, int row2, double,
                                  double height)
{
    const auto heightDownTo = [&](int row) { return range(column1, row1, column2, row).get(kHeight).number(); };
    attempt([&] {
        if (!(height > heightDownTo(row2)))
            return;
        const Dispatch lastRow = range(column1, row2, column2, row2);
        // The rows above keep their heights and the last takes up the rest: three rows of 15,
        // asked for 60, leave 60 - 30 = 30 for the third. A single row stays as it is from 32767
        // up, to keep the conversion within 16 bits.
        if (row1 < row2)
            lastRow.put(kRowHeight, height - heightDownTo(row2 - 1));
        else if (height < std::numeric_limits<std::int16_t>::max())
            lastRow.put(kRowHeight, static_cast<std::int16_t>(height));
    });
}

void CsExcelManager::GetRangeSize(const CString& column1, int row1, const CString& column2, int row2, double& width,
                                  double& height)
{
    // Both results keep what the caller put in them when the application refuses or is not asked,
    // so they need a starting value.
    attempt([&] {
        const Dispatch cells = range(column1, row1, column2, row2);
        width = cells.get(kWidth).number();
        height = cells.get(kHeight).number();
    });
}

Dispatch CsExcelManager::range(const CString& column1, int row1, const CString& column2, int row2)
{
    return pWorksheet.get(kRange, {adr(column1, row1), adr(column2, row2)}).object();
}

void CsExcelManager::putValue(const CString& column, int row, const Variant& value, const Variant& numberFormat,
                              Look look)
{
    attempt([&] {
        const Dispatch cell = range(column, row, column, row);
        // Goes in before the number format, so a text is read by the format that the cell already
        // has. An empty number format leaves that one in place.
        cell.put(kValue2, value);
        if (!numberFormat.isEmpty())
            cell.put(kNumberFormat, numberFormat);
        look.applyTo(cell);
    });
}

void CsExcelManager::putFigure(const CString& column, int row, const CString& display, const Variant& value,
                               const CString& numberFormat, Look look)
{
    // Every point in the display gives way to the separator: "1.50" becomes "1,50" where that is a
    // comma.
    if (isCsvOutput())
        return insertField(column, row, CsCSVManager::instance().field(replaceAll(display, ".", szCSVDecimalDel)));
    putValue(column, row, value, numberFormat, look);
}

void CsExcelManager::putInPlaceOfFigure(const CString& column, int row, const CString& text, Look look)
{
    if (isCsvOutput())
        return insertField(column, row, CsCSVManager::instance().field(text));
    putValue(column, row, fitted(text), {}, look);
}

bool CsExcelManager::holdsWhole(const CString& text)
{
    return isCsvOutput() || fitsUtf16Units(text, kCellTextLimit);
}

CString CsExcelManager::fitted(const CString& text)
{
    if (holdsWhole(text))
        return text;
    // Counts writes, not distinct texts: one long text put into two cells adds 2. The report
    // compares the counter before and after its sheets.
    noteCutShort();
    return cutShort(text, kCellTextLimit);
}
