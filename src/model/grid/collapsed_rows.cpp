/*
 * Keeps the collapsed state of each category under its fixed row in an ordered map, from which the
 * number of hidden rows, and so both conversions, are worked out on every call.
 */
#include "model/grid/collapsed_rows.hpp"

#include <algorithm>
#include <iterator>

using Row = VyrRbkCollapsedRowsData::Row;

void VyrRbkCollapsedRowsData::setRowFixed(Row row)
{
    mRowCount = std::max(mRowCount, row + 1);
    // Does nothing for a row that is fixed already, so a collapsed category stays collapsed.
    mFixedRows.try_emplace(row, false);
}

bool VyrRbkCollapsedRowsData::isCategoryCollapsed(Row row) const
{
    return isFixed(row) && mFixedRows.at(row);
}

bool VyrRbkCollapsedRowsData::isRowCollapsed(Row row) const
{
    // The entry before the first fixed row at or after this one is the category that holds the
    // row.
    const auto next = mFixedRows.lower_bound(row);
    return !isFixed(row) && next != mFixedRows.begin() && std::prev(next)->second;
}

Row VyrRbkCollapsedRowsData::getRowPos(Row row) const
{
    Row position = row;
    for (const auto& [fixedRow, collapsed] : mFixedRows)
        if (collapsed && fixedRow < row)
            position -= rowsHiddenBy(fixedRow);
    return position;
}

Row VyrRbkCollapsedRowsData::getAllExpandedRow(Row position) const
{
    Row row = position;
    // Needs ascending order, as each comparison uses the row moved so far. With 8 rows, categories
    // at 0 and 4 and the first collapsed, position 1 becomes 1 + 3 = 4.
    for (const auto& [fixedRow, collapsed] : mFixedRows)
        if (collapsed && fixedRow < row)
            row += rowsHiddenBy(fixedRow);
    return row;
}

void VyrRbkCollapsedRowsData::setCollapsed(Row row, bool collapsed)
{
    if (isFixed(row))
        mFixedRows[row] = collapsed;
}

Row VyrRbkCollapsedRowsData::rowsHiddenBy(Row fixedRow) const
{
    const auto next = mFixedRows.upper_bound(fixedRow);
    return (next == mFixedRows.end() ? mRowCount : next->first) - fixedRow - 1;
}
