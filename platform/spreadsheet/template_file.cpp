/*
 * Builds a workbook from a spreadsheet stored as a single XML document. Prefixes are removed
 * first, so that all later look-ups can use plain names; then the styles are read, and each
 * worksheet gets a reader of its own. A cell takes the format of the nearest element that names a
 * known style: itself, its row, its column, the table, or else the default. Elements and
 * attributes that are absent leave the value that was there before, while misplaced rows, columns
 * or cells and oversized sheets end the reading with an exception.
 */
#include "spreadsheet/template_file.hpp"

#include "system/files.hpp"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace spreadsheet {
namespace {

using Node = pugi::xml_node;

/// A few bytes of a template can ask for any number of cells.
constexpr std::int64_t kMostCells = 1'000'000;

/// Every program that writes the format chooses its own name-space prefixes.
struct PrefixRemover : pugi::xml_tree_walker {
    bool for_each(Node& node) override
    {
        strip(node);
        for (auto attribute : node.attributes())
            strip(attribute);
        return true;
    }

    static void strip(auto named)
    {
        // Copied, because setting the new name may overwrite the storage that the old one is read
        // from.
        const CString name = named.name();
        // "ss:Index" becomes "Index". Name-space declarations keep their names, or "xmlns:ss"
        // would turn into an attribute "ss".
        if (const auto colon = name.find(':'); colon != CString::npos && !name.starts_with("xmlns"))
            named.set_name(name.c_str() + colon + 1);
    }
};

// Leaves the value alone when the attribute is missing, which is how a style inherits from its
// parent. Numbers that are negative or not finite are passed over too.
template <class Value>
void take(Value& value, pugi::xml_attribute attribute)
{
    if (!attribute)
        return;
    if constexpr (std::is_same_v<Value, bool>)
        value = attribute.as_bool();
    else if constexpr (std::is_same_v<Value, Name>)
        value = Name(attribute.value());
    else if (const float number = attribute.as_float(); std::isfinite(number) && number >= 0)
        value = number;
}

void takeColour(Colour& colour, pugi::xml_attribute attribute)
{
    constexpr int kHexadecimal = 16;
    // A colour has exactly seven characters, the first of which is skipped: "#FF8000" gives
    // 0xFF8000. Words such as "Automatic" have another length and leave the colour as it was.
    if (const std::string_view text = attribute.value(); text.size() == sizeof "#RRGGBB" - 1)
        std::from_chars(text.data() + 1, text.data() + text.size(), colour, kHexadecimal);
}

template <class Value>
std::optional<Value> choice(pugi::xml_attribute attribute, const std::map<std::string_view, Value>& choices)
{
    const auto found = choices.find(attribute.value());
    return found == choices.end() ? std::nullopt : std::optional(found->second);
}

void takeAlignment(Alignment& alignment, pugi::xml_attribute attribute)
{
    static const std::map<std::string_view, Alignment> kAlignments{
        {"Automatic", kAlignGeneral}, {"Left", kAlignLeft}, {"Center", kAlignCentre},
        {"Right", kAlignRight},       {"Top", kAlignTop},   {"Bottom", kAlignBottom}};
    // A word that is not in the table keeps the inherited alignment.
    alignment = choice(attribute, kAlignments).value_or(alignment);
}

void takeBorder(Format& format, Node border)
{
    static const std::map<std::string_view, Side> kSides{
        {"Left", kLeft}, {"Top", kTop}, {"Right", kRight}, {"Bottom", kBottom}};
    constexpr std::array kByWeight{Line::hair, Line::thin, Line::medium, Line::thick};

    // Borders at other positions, such as diagonals, are left out.
    const auto side = choice(border.attribute("Position"), kSides);
    if (!side)
        return;
    const bool drawn = std::string_view(border.attribute("LineStyle").as_string("None")) != "None";
    // A border without a line is stored as well, so that a style can take away one that its parent
    // draws. Weights beyond the table are pulled to its ends: 2 is medium, and 5 is thick like 3.
    format.borders[*side] = drawn ? kByWeight[std::clamp(border.attribute("Weight").as_int(), 0, 3)] : Line::none;
    // The four sides share one colour, so the last border that gives one decides.
    takeColour(format.borderColour, border.attribute("Color"));
}

// Starts from the inherited format and overwrites what the style mentions. A missing child gives
// an empty node whose attributes are missing too, so nothing has to be checked on the way.
Format readFormat(Node style, Format format)
{
    const Node font = style.child("Font");
    take(format.fontName, font.attribute("FontName"));
    take(format.fontSize, font.attribute("Size"));
    take(format.bold, font.attribute("Bold"));
    take(format.italic, font.attribute("Italic"));
    takeColour(format.fontColour, font.attribute("Color"));
    takeColour(format.fill, style.child("Interior").attribute("Color"));
    take(format.numberFormat, style.child("NumberFormat").attribute("Format"));

    const Node alignment = style.child("Alignment");
    takeAlignment(format.horizontal, alignment.attribute("Horizontal"));
    takeAlignment(format.vertical, alignment.attribute("Vertical"));
    format.indent = static_cast<std::uint8_t>(alignment.attribute("Indent").as_uint(format.indent));
    take(format.wraps, alignment.attribute("WrapText"));

    for (const Node border : style.child("Borders").children("Border"))
        takeBorder(format, border);
    return format;
}

class Styles {
public:
    explicit Styles(Node styles)
    {
        // Read ahead of the others, wherever it stands, because styles without a known parent
        // build on it.
        mDefault = readFormat(styles.find_child_by_attribute("Style", "ID", "Default"), {});
        // A parent is found if it stands before its child in the document; otherwise the child
        // builds on the default.
        for (const Node style : styles.children("Style"))
            mFormats[style.attribute("ID").value()] = readFormat(style, named(style.attribute("Parent"), mDefault));
    }

    [[nodiscard]] const Format& byDefault() const { return mDefault; }
    // A style that is found replaces the other format as a whole; the two are not mixed.
    [[nodiscard]] Format of(Node element, const Format& otherwise) const
    {
        return named(element.attribute("StyleID"), otherwise);
    }

private:
    [[nodiscard]] Format named(pugi::xml_attribute id, const Format& otherwise) const
    {
        return choice(id, mFormats).value_or(otherwise);
    }

    Format mDefault;
    // The keys point into the parsed document, which has to outlive this object.
    std::map<std::string_view, Format> mFormats;
};

/// The rows or columns that an element covers. It follows the one before it, unless it gives its index.
struct Span {
    int first = 0;
    // One before the first index, so that the first element without an index of its own lands at
    // 0.
    int last = -1;

    [[nodiscard]] Span next(Node element, const char* extent, int limit) const
    {
        // Indices in the document count from 1, so the one after last is last + 2 there. After
        // last = 4 an element without an index starts at 5; one with index 8 and an extent of 2
        // covers 7 to 9. The sums are made in 64 bits, so that large attributes cannot overflow
        // them.
        const std::int64_t start = std::int64_t{element.attribute("Index").as_int(last + 2)} - 1;
        const std::int64_t end = start + element.attribute(extent).as_int();
        // Refuses elements that go back over earlier ones, negative extents, and anything beyond
        // the sheet.
        if (start <= last || end < start || end >= limit)
            throw automation::Error(fmt::format("a {} is out of place", element.name()));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
};

/// All the text below an element, without the mark-up of its runs.
CString textOf(Node node)
{
    CString text = node.value();
    // The pieces are joined in the order of the document, so a text whose middle is bold comes out
    // whole.
    for (const Node child : node.children())
        text += child.type() == pugi::node_element ? child.text().get() : child.value();
    return text;
}

// Good for one worksheet: `read` moves the sheet out, and the counters are not reset.
class SheetReader {
public:
    explicit SheetReader(const Styles& styles) : mStyles(styles) {}

    Sheet read(Node worksheet)
    {
        const Node table = worksheet.child("Table");
        mSheet.name = worksheet.attribute("Name").value();
        mSheet.defaultFormat = mStyles.of(table, mStyles.byDefault());
        // Columns come before rows, because new cells take their format from the columns and the
        // size check counts them.
        readColumns(table);
        readRows(table);
        readOptions(worksheet.child("WorksheetOptions"));
        readRepeatedRows(worksheet.child("Names").find_child_by_attribute("NamedRange", "Name", "Print_Titles"));
        return std::move(mSheet);
    }

private:
    void readColumns(Node table)
    {
        Span span;
        for (const Node element : table.children("Column")) {
            span = span.next(element, "Span", kColumnLimit);
            Column column{.format = mStyles.of(element, mSheet.defaultFormat)};
            take(column.width, element.attribute("Width"));
            // The span counts the further columns: index 3 with a span of 2 sets the columns 2, 3
            // and 4, counted from 0.
            for (int index = span.first; index <= span.last; ++index)
                mSheet.columns[index] = column;
        }
    }

    void readRows(Node table)
    {
        Span span;
        for (const Node row : table.children("Row")) {
            span = span.next(row, "Span", kRowLimit);
            // The height is tested before the map is touched, since the look-up would otherwise
            // enter a height of 0 for rows that should have the default.
            for (int index = span.first; row.attribute("Height") && index <= span.last; ++index)
                take(mSheet.rowHeights[index], row.attribute("Height"));

            Span across;
            for (const Node cell : row.children("Cell")) {
                // The merged columns count as covered, so the next cell without an index starts
                // behind them.
                across = across.next(cell, "MergeAcross", kColumnLimit);
                // A merge that reaches below the sheet is cut off at its last row.
                const int below = std::clamp(cell.attribute("MergeDown").as_int(), 0, kRowLimit - 1 - span.first);
                readCell(cell, {{span.first, across.first}, {span.first + below, across.last}},
                         mStyles.of(row, mSheet.formatOfColumn(across.first)));
            }
        }
    }

    void readCell(Node element, const Area& area, const Format& inherited)
    {
        // Estimates the cells from above, as the greatest width so far times the rows that hold
        // cells. Columns count towards the width because each new row reserves room for them.
        mWidth = std::max({mWidth, std::int64_t{area.last.column} + 1, std::ssize(mSheet.columns)});
        // A row counts once, at its first cell, and the rows that a merge reaches below it are
        // added each time.
        mFilledRows += area.first.row > mLastRow ? 1 : 0;
        mFilledRows += area.last.row - area.first.row;
        mLastRow = area.first.row;
        // Checked before any cell of the area is made. A cell in the eleventh column merged down
        // over 99,999 further rows comes to 11 * 100,000 = 1,100,000 and is refused.
        if (mWidth * mFilledRows > kMostCells)
            throw automation::Error("a sheet is too large");

        // The format has to be in place before the value, because `enter` keeps a text as it is in
        // a cell with the text format.
        const Format format = mStyles.of(element, inherited);
        area.forEach([&](Position position) { mSheet.at(position).format = format; });
        if (area.first != area.last)
            mSheet.merge(area);

        const Node data = element.child("Data");
        // Data marked as a number is parsed, and stays a text if that fails. Other data is stored
        // as it stands, so a text "007" keeps its zeros.
        if (std::string_view(data.attribute("Type").value()) == "Number")
            mSheet.at(area.first).enter(textOf(data));
        else if (data.first_child())
            mSheet.at(area.first).value = textOf(data);
    }

    void readOptions(Node options)
    {
        Presentation& shown = mSheet.presentation;
        // A split counts as frozen rows only if the panes are marked as frozen.
        if (options.child("FreezePanes"))
            shown.frozenRows = std::clamp(options.child("SplitHorizontal").text().as_int(), 0, kRowLimit - 1);
        shown.showsGrid = !options.child("DoNotDisplayGridlines");

        const Node page = options.child("PageSetup");
        shown.landscape = std::string_view(page.child("Layout").attribute("Orientation").value()) == "Landscape";
        shown.footer = page.child("Footer").attribute("Data").value();
        // The names stand in the order of `Side`, by which the margins are indexed.
        for (std::size_t side = 0; const char* name : {"Left", "Top", "Right", "Bottom"})
            take(shown.margins[side++], page.child("PageMargins").attribute(name));

        const Node print = options.child("Print");
        shown.paperSize = print.child("PaperSizeIndex").text().as_int();
        // Without this mark the number of pages across stays unset; with it, a missing count means
        // one page.
        if (options.child("FitToPage")) {
            shown.pagesWide = print.child("FitWidth").text().as_int(1);
            shown.pagesTall = print.child("FitHeight").text().as_int(1);
        }
    }

    /// The range reads like "=Walls!R12:R13", or "=Walls!R12" for one row.
    void readRepeatedRows(Node range)
    {
        const CString reference = range.attribute("RefersTo").value();
        int first = 0;
        int last = 0;
        // Reads behind the last exclamation mark, or from the start if there is none. Seven digits
        // at most keep the numbers within an int. "=Walls!R12:R13" gives the rows 11 and 12,
        // counted from 0; a reference to columns matches nothing.
        const int found = std::sscanf(reference.c_str() + (reference.rfind('!') + 1), "R%7d:R%7d", &first, &last);
        // With a single row last is still 0, and the maximum makes it equal to first.
        if (found >= 1 && first >= 1)
            mSheet.presentation.repeatedRows = {first - 1, std::max(first, last) - 1};
    }

    const Styles& mStyles;
    Sheet mSheet;
    std::int64_t mWidth = 0;
    std::int64_t mFilledRows = 0;
    // Below the first row, so that row 0 is counted when its first cell comes.
    int mLastRow = -1;
};

} // namespace

Workbook readTemplate(const CString& path)
{
    pugi::xml_document document;
    if (const auto parsed = document.load_file(nativePath(path).c_str()); !parsed)
        throw automation::Error(fmt::format("{}: {} at byte {}", path, parsed.description(), parsed.offset));
    PrefixRemover remover;
    // Has to run before the first look-up by name, and before the styles keep pointers to
    // attribute values.
    document.traverse(remover);

    const Node root = document.child("Workbook");
    const Styles styles(root.child("Styles"));
    Workbook workbook;
    workbook.templatePath = path;
    // Each sheet goes to the end, which keeps the order of the document.
    for (const Node worksheet : root.children("Worksheet"))
        workbook.insert(SheetReader(styles).read(worksheet), workbook.sheets().size());
    // A document without the expected root ends here too, since its missing node has no
    // worksheets.
    if (workbook.sheets().empty())
        throw automation::Error(fmt::format("{}: there is no worksheet", path));
    return workbook;
}

} // namespace spreadsheet
