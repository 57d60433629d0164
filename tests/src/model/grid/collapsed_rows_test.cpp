/*
 * Builds one grid of eight rows and folds and unfolds it step by step, comparing the full list of
 * rows that show after each change. That list is read by position and mapped back row by row, so
 * both directions are tested.
 */
#include "model/grid/collapsed_rows.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

using Row = VyrRbkCollapsedRowsData::Row;

/// The rows that show, found by position; the other two views of the grid must agree.
std::vector<Row> visibleRows(const VyrRbkCollapsedRowsData& grid)
{
    std::vector<Row> rows;
    for (Row position = 0; position < grid.getRowCount(); ++position) {
        rows.push_back(grid.getAllExpandedRow(position));
        EXPECT_EQ(grid.getRowPos(rows.back()), position);
        EXPECT_FALSE(grid.isRowCollapsed(rows.back()));
    }
    return rows;
}

TEST(CollapsedRows, ACollapsedCategoryShowsOnlyItsFixedRow)
{
    VyrRbkCollapsedRowsData grid;
    grid.setRowCount(8);
    for (const Row row : {1, 3, 6})
        grid.setRowFixed(row);
    grid.collapseRange(2);
    EXPECT_THAT(visibleRows(grid), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));

    grid.collapseRange(3);
    // Fixing 3 a second time must not unfold 4 and 5.
    grid.setRowFixed(3);
    EXPECT_THAT(visibleRows(grid), ElementsAre(0, 1, 2, 3, 6, 7));
    EXPECT_TRUE(grid.isRowCollapsed(5));

    grid.toggleRange(1);
    grid.toggleRange(6);
    EXPECT_THAT(visibleRows(grid), ElementsAre(0, 1, 3, 6));

    grid.toggleRange(1);
    grid.expandRange(3);
    // Row 8 lies past the eight rows set at first, yet it shows once fixed, while 7 stays folded
    // under 6.
    grid.setRowFixed(8);
    EXPECT_THAT(visibleRows(grid), ElementsAre(0, 1, 2, 3, 4, 5, 6, 8));
}

} // namespace
