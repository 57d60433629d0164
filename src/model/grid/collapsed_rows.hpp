#pragma once

#include <cstdint>
#include <map>

/// Remembers which categories of a grid are collapsed, and converts between the rows of the fully expanded grid and
/// the positions among the visible ones. A category is a fixed row, which always shows, and the rows up to the next.
class VyrRbkCollapsedRowsData {
public:
    using Row = std::int64_t;

    void setRowCount(Row count) { mRowCount = count; }
    /// Starts an expanded category at the row, unless one starts there already; the grid grows to hold it.
    void setRowFixed(Row row);

    void collapseRange(Row row) { setCollapsed(row, true); }
    void expandRange(Row row) { setCollapsed(row, false); }
    void toggleRange(Row row) { setCollapsed(row, !isCategoryCollapsed(row)); }

    [[nodiscard]] bool isFixed(Row row) const { return mFixedRows.contains(row); }
    [[nodiscard]] bool isCategoryCollapsed(Row row) const;
    [[nodiscard]] bool isRowCollapsed(Row row) const;

    /// The visible position of a row of the expanded grid.
    [[nodiscard]] Row getRowPos(Row row) const;
    /// The number of visible rows.
    [[nodiscard]] Row getRowCount() const { return getRowPos(mRowCount); }
    /// The row of the expanded grid that shows at a visible position.
    [[nodiscard]] Row getAllExpandedRow(Row position) const;

private:
    void setCollapsed(Row row, bool collapsed);
    [[nodiscard]] Row rowsHiddenBy(Row fixedRow) const;

    std::map<Row, bool> mFixedRows; ///< true for a collapsed category
    Row mRowCount = 0;
};
