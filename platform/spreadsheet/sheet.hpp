#pragma once

#include "spreadsheet/format.hpp"

#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace spreadsheet {

inline constexpr int kRowLimit = 1'048'576;
inline constexpr int kColumnLimit = 16'384;

/// The place of a cell, counted from 0.
struct Position {
    int row = 0;
    int column = 0;

    /// Reads an address such as "AB12"; throws for anything else.
    [[nodiscard]] static Position parse(std::string_view address);
    bool operator==(const Position&) const = default;
};

/// A rectangle of cells, both corners included.
struct Area {
    Position first;
    Position last;

    [[nodiscard]] static Area between(Position a, Position b);
    [[nodiscard]] bool overlaps(const Area& other) const;

    template <class Visit>
    void forEach(Visit visit) const
    {
        for (int row = first.row; row <= last.row; ++row)
            for (int column = first.column; column <= last.column; ++column)
                visit(Position{row, column});
    }
};

struct Cell {
    /// There are no formulas.
    using Value = std::variant<std::monostate, double, CString>;

    Value value;
    Format format;

    /// Takes a text as if it were typed: one that reads as a number becomes that, unless this is a text cell.
    void enter(const CString& text);
};

struct Column {
    static constexpr double kDefaultWidth = 48;

    double width = kDefaultWidth; ///< in points
    Format format;                ///< what a new cell starts with
};

/// How a sheet is shown and printed.
struct Presentation {
    int frozenRows = 0;
    bool showsGrid = true;
    bool landscape = false;
    int paperSize = 0; ///< by the numbers that workbook files use; 0 is the printer's own
    std::optional<int> pagesWide;
    int pagesTall = 0;                                   ///< 0: as many as it takes
    std::optional<std::pair<int, int>> repeatedRows;     ///< the first and last row printed on every page
    std::array<double, 4> margins{0.7, 0.75, 0.7, 0.75}; ///< in inches, by `Side`
    CString footer;
};

class Sheet {
public:
    static constexpr double kDefaultRowHeight = 15;

    CString name;
    Format defaultFormat;
    std::map<int, Column> columns;
    std::map<int, double> rowHeights; ///< in points
    Presentation presentation;
    Area selection;

    /// The cell, which comes into being if need be.
    [[nodiscard]] Cell& at(Position position);
    [[nodiscard]] Cell::Value valueAt(Position position) const;
    [[nodiscard]] const std::vector<std::vector<Cell>>& rows() const { return mRows; }

    /// What a cell of the column looks like until it is given a look of its own.
    [[nodiscard]] const Format& formatOfColumn(int column) const;

    /// In points.
    [[nodiscard]] double widthOf(const Area& area) const;
    [[nodiscard]] double heightOf(const Area& area) const;

    /// Draws a thin line around the area. Stretches that an earlier outline drew cost nothing.
    void outline(const Area& area);

    /// Joins the cells, together with all joined cells that they overlap; only the first one keeps its value.
    void merge(Area area);
    [[nodiscard]] const std::vector<Area>& merges() const { return mMerges; }

private:
    void drawUpright(int column, Side side, int firstRow, int lastRow);

    /// From the first row of a run to its last.
    using Runs = std::map<int, int>;

    std::vector<std::vector<Cell>> mRows;
    std::vector<Area> mMerges;
    std::map<std::pair<int, Side>, Runs> mDrawnUprights;
};

} // namespace spreadsheet
