/*
 * Keeps the cells of a sheet in rows that grow on demand, with its outlines and merged areas
 * beside them. Writers go through `at`, which creates missing cells with the format of their
 * column, so column formats have to be set before the cells are. A reference from `at` holds until
 * a later call makes the rows or cells grow. Reading a value creates nothing.
 */
#include "spreadsheet/sheet.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace spreadsheet {
namespace {

constexpr int kLetterCount = 26;

// The number has to take up the whole text: "12 kg", " 12" and "+12" give nothing, and neither
// does a number out of range.
template <class Number>
std::optional<Number> wholeTextAs(std::string_view text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

} // namespace

Position Position::parse(std::string_view address)
{
    int column = 0;
    std::string_view rest = address;
    // Letters are digits from 1 to 26: "AB" is 1 * 26 + 2 = 28, which is index 27. Stopping once
    // the limit is passed keeps a long run of letters from overflowing; the check below then
    // refuses it.
    for (; !rest.empty() && rest.front() >= 'A' && rest.front() <= 'Z' && column <= kColumnLimit; rest.remove_prefix(1))
        column = column * kLetterCount + (rest.front() - 'A' + 1);

    // A row that is missing or unreadable becomes 0, which the check refuses.
    const int row = wholeTextAs<int>(rest).value_or(0);
    if (column < 1 || column > kColumnLimit || row < 1 || row > kRowLimit)
        throw automation::Error("there is no cell " + CString(address));
    return {row - 1, column - 1};
}

Area Area::between(Position a, Position b)
{
    return {{std::min(a.row, b.row), std::min(a.column, b.column)},
            {std::max(a.row, b.row), std::max(a.column, b.column)}};
}

bool Area::overlaps(const Area& other) const
{
    // Both corners belong to an area, so areas that share one cell overlap, and areas that merely
    // lie side by side do not.
    return first.row <= other.last.row && other.first.row <= last.row && first.column <= other.last.column &&
           other.first.column <= last.column;
}

void Cell::enter(const CString& text)
{
    static const Name kText(kTextFormat);
    const auto number = format.numberFormat == kText ? std::nullopt : wholeTextAs<double>(text);
    // The parser also accepts words such as "inf" and "nan"; these stay texts.
    if (number && std::isfinite(*number))
        value = *number;
    else if (text.empty())
        value = {};
    else
        value = text;
}

Cell& Sheet::at(Position position)
{
    if (position.row >= std::ssize(mRows))
        mRows.resize(position.row + 1);
    auto& cells = mRows[position.row];
    if (cells.empty())
        cells.reserve(columns.size());
    // The gap up to the column is filled too: a row of two cells asked for index 4 gets cells 2, 3
    // and 4.
    while (position.column >= std::ssize(cells))
        cells.push_back({{}, formatOfColumn(static_cast<int>(cells.size()))});
    return cells[position.column];
}

Cell::Value Sheet::valueAt(Position position) const
{
    // The row is checked first, because the second test already reads from it.
    if (position.row >= std::ssize(mRows) || position.column >= std::ssize(mRows[position.row]))
        return {};
    return mRows[position.row][position.column].value;
}

const Format& Sheet::formatOfColumn(int column) const
{
    const auto found = columns.find(column);
    return found == columns.end() ? defaultFormat : found->second.format;
}

double Sheet::widthOf(const Area& area) const
{
    double width = 0;
    for (int column = area.first.column; column <= area.last.column; ++column)
        width += columns.contains(column) ? columns.at(column).width : Column::kDefaultWidth;
    return width;
}

double Sheet::heightOf(const Area& area) const
{
    double height = 0;
    for (int row = area.first.row; row <= area.last.row; ++row)
        height += rowHeights.contains(row) ? rowHeights.at(row) : kDefaultRowHeight;
    return height;
}

void Sheet::outline(const Area& area)
{
    for (int column = area.first.column; column <= area.last.column; ++column) {
        at({area.first.row, column}).format.borders[kTop] = Line::thin;
        at({area.last.row, column}).format.borders[kBottom] = Line::thin;
    }
    drawUpright(area.first.column, kLeft, area.first.row, area.last.row);
    drawUpright(area.last.column, kRight, area.first.row, area.last.row);
}

void Sheet::drawUpright(int column, Side side, int firstRow, int lastRow)
{
    const auto draw = [&](int from, int to) {
        for (int row = from; row <= to; ++row)
            at({row, column}).format.borders[side] = Line::thin;
    };
    // A single cell is drawn at once, without consulting or adding to the runs.
    if (firstRow == lastRow)
        return draw(firstRow, lastRow);

    // The runs that the new one overlaps are swallowed by it, and only the gaps between them are drawn.
    Runs& runs = mDrawnUprights[{column, side}];
    // Runs of one column and side do not overlap. The search finds the first that starts below
    // firstRow, so the one before it may still reach into the new run.
    auto run = runs.upper_bound(firstRow);
    if (run != runs.begin() && std::prev(run)->second >= firstRow)
        --run;
    int next = firstRow;
    // With runs 2 to 4 and 8 to 9, a new run from 3 to 10 draws rows 5 to 7 and then row 10, and a
    // single run from 2 to 10 is left.
    for (; run != runs.end() && run->first <= lastRow; run = runs.erase(run)) {
        draw(next, run->first - 1);
        next = run->second + 1;
        firstRow = std::min(firstRow, run->first);
    }
    draw(next, lastRow);
    // The last run swallowed may end below the new one; next - 1 is its last row.
    runs.emplace(firstRow, std::max(lastRow, next - 1));
}

void Sheet::merge(Area area)
{
    const auto overlapping = [&] {
        return std::ranges::find_if(mMerges, [&](const Area& other) { return area.overlaps(other); });
    };
    // Growing the area can make it touch further merges, so the search starts over until none
    // overlaps. Merging B1:C2 where A1:B1 is joined gives A1:C2.
    for (auto other = overlapping(); other != mMerges.end(); other = overlapping()) {
        area = {Area::between(area.first, other->first).first, Area::between(area.last, other->last).last};
        mMerges.erase(other);
    }
    if (area.first == area.last)
        return;

    mMerges.push_back(area);
    // The value that survives is that of the grown area's first cell, which may lie outside the
    // area asked for. Formats are kept.
    area.forEach([&](Position position) {
        if (position != area.first)
            at(position).value = {};
    });
}

} // namespace spreadsheet
