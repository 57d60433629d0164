#pragma once

#include "system/automation.hpp"
#include "system/status.hpp"

/// Drives the spreadsheet application: its workbook, the current worksheet and that sheet's cells.
///
/// While the CSV writer is switched on, cells go there and everything else does nothing, so that one set of sheet
/// writers serves both kinds of report. A call that the application refuses shows only in the result.
/// A column is given by its letter, a row and a worksheet by their number from 1.
class CsExcelManager {
public:
    using Variant = automation::Variant;

    static constexpr std::int64_t kCountInCsvOutput = -1;
    static constexpr std::int64_t kCountUnknown = -2;

    CsExcelManager() = delete;

    /// Attaches to the application or starts it, and makes a workbook from the template.
    static ErrorStatus startExcel(const CString& templatePath, bool addBlankWorkbook = false);
    /// Lets go of the application, which stays with the user, its workbook open.
    static bool stopExcel();

    static bool selectWorksheet(const CString& name, bool addIfMissing);
    static bool selectWorksheet(int index);
    /// An existing worksheet of that name is taken; with `onlyActivate` even the column shift stays as it is.
    static bool addWorksheet(const CString& name, bool onlyActivate);
    /// A `numbered` copy whose name is taken continues the series "name", "name (2)", ... and stands at its end.
    static bool copyWorksheet(const CString& source, const CString& newName, bool activate, bool numbered);
    static bool renameCurrentWorksheet(const CString& name);
    /// `alerts` says whether the application may ask the user first.
    static bool deleteCurrentWorksheet(bool alerts);
    static bool deleteWorksheet(int index, bool alerts);
    static bool deleteWorksheet(const CString& name, bool alerts);
    [[nodiscard]] static std::int64_t getWorksheetCount();
    [[nodiscard]] static CString getCurWorksheetName();
    [[nodiscard]] static CString getWorksheetName(int index);

    /// Searches A1 to Z99, column by column; gives the column's number from 1.
    static bool findString(const CString& text, int& row, int& column);
    static void setCurrentCell(const CString& column, int row);

    /// The address of a cell, moved by the column shift. The index counts from 0.
    [[nodiscard]] static CString adr(int columnIndex, int row);
    [[nodiscard]] static CString adr(const CString& column, int row);
    static void setColumnShift(int shift) { dColShift = shift; }

    /// Enters the text as if it were typed: it may become a number. Never use it for a text from the drawing.
    static void PutCellValue(const CString& column, int row, const CString& text, bool border, bool bold = false,
                             bool italic = false, const Variant& numberFormat = {});
    /// The text stays a text, whatever it looks like.
    static void PutTextInCell(const CString& column, int row, const CString& text, bool border);
    static void PutTextInCell(const CString& column, int row, const CString& text, bool border, bool bold, bool italic);
    static void PutCellDouble(const CString& column, int row, double value, bool border, bool bold, bool italic);
    /// A text that is not empty is written in place of the figure.
    static void PutCellLength(const CString& column, int row, double value, bool border, bool bold, bool italic,
                              const CString& text = {});
    static void PutCellArea(const CString& column, int row, double value, bool border, bool bold, bool italic,
                            const CString& text = {});
    static void PutCellVolume(const CString& column, int row, double value, bool border, bool bold, bool italic);
    /// Empty for a cell that cannot be read.
    [[nodiscard]] static Variant GetCellValue(const CString& column, int row);

    /// Without a number format the range holds text.
    static void PutRangeValue(const CString& column1, int row1, const CString& column2, int row2, const CString& text,
                              bool border = false, bool merge = false, bool bold = false, bool italic = false,
                              const Variant& numberFormat = {});
    static void MergeRange(const CString& column1, int row1, const CString& column2, int row2);
    static void DrawBorderRange(const CString& column1, int row1, const CString& column2, int row2);
    static void DrawBorderRange(const CString& column, int row);
    /// A border around each cell from the first row to the one before `endRow`.
    static void FillBorderRange(const CString& column, int firstRow, int endRow);
    static void SetRangeAlignments(const CString& column1, int row1, const CString& column2, int row2,
                                   const Variant& vertical, const Variant& horizontal);
    /// Makes the range at least that high, by its last row. Its width stays.
    static void SetRangeSize(const CString& column1, int row1, const CString& column2, int row2, double width,
                             double height);
    static void GetRangeSize(const CString& column1, int row1, const CString& column2, int row2, double& width,
                             double& height);

    /// Whether a cell of the current report holds the text whole; a workbook's cell holds only so many characters.
    [[nodiscard]] static bool holdsWhole(const CString& text);
    /// How many texts were too long for a workbook's cell, so far. Each is cut short to fit, and ends in "…", unless
    /// its writer gives a shorter form of it.
    [[nodiscard]] static int textsCutShort() { return nTextsCutShort; }
    static void noteCutShort() { ++nTextsCutShort; }

    /// Takes a report's number formats from the drawing, and their decimal separator from the user's settings.
    static ErrorStatus setDwgPrecision();
    /// As the drawing shows the figure, without its unit.
    [[nodiscard]] static CString getAreaDisplay(double area);
    [[nodiscard]] static CString getVolumeDisplay(double volume);

    /// How many columns to the right of its letter a cell of the workbook lies.
    static inline int dColShift = 0;
    /// The decimals of `szFmtLength`.
    static inline int dLengthDecimals = 2;

    // Patterns for printf in CSV output, number formats otherwise.
    static inline CString szFmtLength;
    static inline CString szFmtArea;
    static inline CString szFmtVolume;

    static inline CString szCSVDecimalDel;
    static inline CString szAreaSuffix;
    static inline CString szVolumeSuffix;

protected:
    static void cleanVariables();

private:
    struct Look;

    /// False when the application refused, or was not asked because the report is a CSV report.
    static bool attempt(const std::function<void()>& calls);

    static automation::Dispatch worksheets();
    /// Empty when there is none of that name or number.
    static automation::Dispatch findWorksheet(const Variant& key);
    static automation::Dispatch worksheetAfter(const automation::Dispatch& worksheet);
    static CString nameOf(const automation::Dispatch& worksheet);
    static void makeCurrent(automation::Dispatch worksheet);
    static bool remove(const automation::Dispatch& worksheet, bool alerts);
    /// Moves the copy to the end of the series and gives the name that is next in it.
    static CString joinSeries(const automation::Dispatch& copy, const CString& name);

    static automation::Dispatch range(const CString& column1, int row1, const CString& column2, int row2);
    static void putValue(const CString& column, int row, const Variant& value, const Variant& numberFormat, Look look);
    /// `display` is the figure for a CSV file, `value` that for a workbook.
    static void putFigure(const CString& column, int row, const CString& display, const Variant& value,
                          const CString& numberFormat, Look look);
    static void putInPlaceOfFigure(const CString& column, int row, const CString& text, Look look);
    /// The text that a workbook's cell gets.
    static CString fitted(const CString& text);
    static void setDecimalSeparator();

    static inline automation::Dispatch pApplication;
    static inline automation::Dispatch pWorkbook;
    static inline automation::Dispatch pWorksheet;
    static inline int nTextsCutShort = 0;
};
