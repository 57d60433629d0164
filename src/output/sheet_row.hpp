#pragma once

#include "output/columns_map.hpp"

enum class Measure { area, length, count };

/// Writes the cells of one row of the current sheet, all in one look.
class SheetRow {
public:
    using Column = VyrOutExcelColumn;

    [[nodiscard]] static SheetRow plain(int row) { return {row, false, false}; }
    [[nodiscard]] static SheetRow bordered(int row) { return {row, true, false}; }
    [[nodiscard]] static SheetRow bold(int row) { return {row, false, true}; }

    /// It stays a text even if it looks like a number or a formula, as names from a drawing may.
    void text(Column column, const CString& text) const;
    void figure(Column column, Measure measure, double value) const;

private:
    SheetRow(int row, bool border, bool bold) : mRow(row), mBorder(border), mBold(bold) {}

    int mRow;
    bool mBorder;
    bool mBold;
};

/// Outlines the rows from `firstRow` to the one before `endRow`, if there are any.
void drawFrame(VyrOutExcelColumn left, VyrOutExcelColumn right, int firstRow, int endRow);

/// The title of a block of totals: that of a zone group, by its number, or that of a whole sheet.
[[nodiscard]] CString groupTotalsTitle(const CString& number);
[[nodiscard]] CString sheetTotalsTitle();
