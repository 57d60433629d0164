/*
 * Puts single values into the current sheet: the column map gives a column its letter, and
 * `CsExcelManager` writes the cell. Its running count of shortened texts links `tags` with
 * `CutShortWatch`.
 */
#include "output/sheet_row.hpp"

#include "framework/room_book_utils.hpp"
#include "framework/texts.hpp"
#include "output/excel_manager.hpp"

namespace {

constexpr TextId kTotal{6002};

} // namespace

void SheetRow::text(Column column, const CString& text) const
{
    CsExcelManager::PutTextInCell(VyrOutExcelColumnsMap::getExcelColumn(column), mRow, text, mBorder, mBold, false);
}

void SheetRow::figure(Column column, Measure measure, double value) const
{
    const CString letter = VyrOutExcelColumnsMap::getExcelColumn(column);
    value += 0.0; // a deduction of nothing is no "-0.00"
    switch (measure) {
    case Measure::area: return CsExcelManager::PutCellArea(letter, mRow, value, mBorder, mBold, false);
    case Measure::length: return CsExcelManager::PutCellLength(letter, mRow, value, mBorder, mBold, false);
    // Counts are meant to be whole numbers; a fraction would be dropped, 2.9 being written as 2.
    case Measure::count:
        return CsExcelManager::PutCellValue(letter, mRow, std::to_string(static_cast<std::int64_t>(value)), mBorder,
                                            mBold);
    }
}

void SheetRow::tags(Column column, const CsArray<std::uint32_t>& ids) const
{
    const CString each = VyrDbRbkUtils::quantityIdsToString(ids);
    if (CsExcelManager::holdsWhole(each))
        return text(column, each);
    // The ranges no longer show the tags one by one, so they are noted as a cut even if they fit.
    CsExcelManager::noteCutShort();
    text(column, VyrDbRbkUtils::quantityIdRangesToString(ids));
}

CutShortWatch::CutShortWatch(Room room) : mRoom(std::move(room)), mCutBefore(CsExcelManager::textsCutShort()) {}

CutShortWatch::~CutShortWatch()
{
    // Comparing with the count at the start makes the watch react just to texts cut during its own
    // life.
    if (CsExcelManager::textsCutShort() > mCutBefore)
        sNoted.appendUnique(mRoom);
}

void drawFrame(VyrOutExcelColumn left, VyrOutExcelColumn right, int firstRow, int endRow)
{
    // `endRow` is the row after the block: 14 and 17 frame rows 14 to 16.
    if (firstRow < endRow)
        CsExcelManager::DrawBorderRange(VyrOutExcelColumnsMap::getExcelColumn(left), firstRow,
                                        VyrOutExcelColumnsMap::getExcelColumn(right), endRow - 1);
}

CString groupTotalsTitle(const CString& number)
{
    return number + " " + sheetTotalsTitle();
}

CString sheetTotalsTitle()
{
    return text(kTotal);
}
