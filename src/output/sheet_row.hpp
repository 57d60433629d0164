#pragma once

#include "framework/array.hpp"
#include "output/columns_map.hpp"

#include <utility>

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
    /// A piece's tags; where a workbook's cell cannot hold them one by one, runs of them as ranges.
    void tags(Column column, const CsArray<std::uint32_t>& ids) const;

private:
    SheetRow(int row, bool border, bool bold) : mRow(row), mBorder(border), mBold(bold) {}

    int mRow;
    bool mBorder;
    bool mBold;
};

/// Notes a room, by its number and name, if a text written while this lives was too long for a workbook's cell.
class CutShortWatch {
public:
    using Room = std::pair<CString, CString>;

    explicit CutShortWatch(Room room);
    CutShortWatch(const CutShortWatch&) = delete;
    CutShortWatch& operator=(const CutShortWatch&) = delete;
    ~CutShortWatch();

    /// Each room once, in the order noted, since `forget`.
    [[nodiscard]] static const CsArray<Room>& noted() { return sNoted; }
    static void forget() { sNoted.clear(); }

private:
    Room mRoom;
    int mCutBefore;

    static inline CsArray<Room> sNoted;
};

/// Outlines the rows from `firstRow` to the one before `endRow`, if there are any.
void drawFrame(VyrOutExcelColumn left, VyrOutExcelColumn right, int firstRow, int endRow);

/// The title of a block of totals: that of a zone group, by its number, or that of a whole sheet.
[[nodiscard]] CString groupTotalsTitle(const CString& number);
[[nodiscard]] CString sheetTotalsTitle();
