/*
 * Reads saved reports back into tables of text, so that tests can check what was written. A CSV
 * file goes through a small state machine. A workbook is opened as a zip archive of XML parts: its
 * styles become a list of blank cells and its shared texts a list of strings, and each cell of a
 * sheet then starts as a copy of the blank for its style and gets its content. Missing or
 * malformed input mostly ends in an exception.
 */
#include "tests/support/saved_report.hpp"

#include "system/files.hpp"
#include "system/text.hpp"

#include <fmt/format.h>
#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

namespace test {
namespace {

// Rows are padded to this many columns, A to P, so a test can look at a column that the report
// left empty.
constexpr std::size_t kLeastWidth = 16;

/// The parser used here lets these pass.
bool isNoXmlCharacter(char16_t unit)
{
    return (unit < 0x20 && unit != '\t' && unit != '\n' && unit != '\r') || unit == 0xFFFE || unit == 0xFFFF;
}

// Opens the archive for reading and owns the handle; `zip_discard` releases it without writing
// anything back.
class Archive {
public:
    explicit Archive(const CString& path) : mZip(zip_open(path.c_str(), ZIP_RDONLY, nullptr), zip_discard)
    {
        if (!mZip)
            throw std::runtime_error(path + " is no archive");
    }

    /// Empty for a part that is not there.
    [[nodiscard]] CString text(const CString& part) const
    {
        zip_stat_t entry{};
        if (zip_stat(mZip.get(), part.c_str(), 0, &entry) != 0)
            return {};
        CString content(entry.size, '\0');
        zip_file_t* file = zip_fopen(mZip.get(), part.c_str(), 0);
        zip_fread(file, content.data(), content.size());
        zip_fclose(file);
        return content;
    }

    /// Throws for a part that is there but is no XML, as an office suite refuses such a file.
    [[nodiscard]] pugi::xml_document xml(const CString& part) const
    {
        pugi::xml_document document;
        const CString content = text(part);
        // Without the whitespace flag the parser would drop a text of nothing but spaces, and such
        // a cell would look empty.
        const auto parsed = document.load_buffer(
            content.data(), content.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
        // A part that is not there arrives as empty content and gives an empty document, so a
        // workbook without shared texts can still be read.
        if (!content.empty() && !parsed)
            throw std::runtime_error(part + " does not parse: " + parsed.description());
        const std::u16string units = toUtf16(content);
        if (const auto found = std::ranges::find_if(units, isNoXmlCharacter); found != units.end())
            throw std::runtime_error(fmt::format("{} holds U+{:04X}, which XML does not allow", part, int{*found}));
        return document;
    }

private:
    std::unique_ptr<zip_t, void (*)(zip_t*)> mZip;
};

// Counts from 0, and a missing attribute counts as 0. The list has to have an entry at that index.
pugi::xml_node nth(pugi::xml_node list, pugi::xml_attribute index)
{
    return *std::next(list.begin(), index.as_int());
}

/// For each style, an empty cell that has it.
std::vector<SavedCell> blankCells(pugi::xml_node styles)
{
    std::vector<SavedCell> blanks;
    for (const pugi::xml_node style : styles.child("cellXfs")) {
        SavedCell& cell = blanks.emplace_back();
        const CString number = style.attribute("numFmtId").value();
        const std::map<CString, CString> builtIn{{"0", ""}, {"1", "0"}, {"2", "0.00"}, {"49", "@"}};
        const auto custom = styles.child("numFmts").find_child_by_attribute("numFmtId", number.c_str());
        // A format defined in the workbook comes first; otherwise the number has to be one of the
        // four listed, such as "2" for "0.00", or `at` throws.
        cell.numberFormat = custom ? custom.attribute("formatCode").value() : builtIn.at(number);

        const pugi::xml_node font = nth(styles.child("fonts"), style.attribute("fontId"));
        cell.fontName = font.child("name").attribute("val").value();
        cell.bold = font.child("b");
        cell.italic = font.child("i");
        const pugi::xml_node fill = nth(styles.child("fills"), style.attribute("fillId"));
        cell.fill = fill.child("patternFill").child("fgColor").attribute("rgb").value();
        const pugi::xml_node alignment = style.child("alignment");
        cell.alignment =
            CString(alignment.attribute("horizontal").value()) + "/" + alignment.attribute("vertical").value();

        const pugi::xml_node border = nth(styles.child("borders"), style.attribute("borderId"));
        // The letters come in the order L, R, T, B, so a cell with lines at the bottom and left
        // has "LB".
        for (const auto& [side, letter] : {std::pair{"left", 'L'}, {"right", 'R'}, {"top", 'T'}, {"bottom", 'B'}})
            if (border.child(side).attribute("style"))
                cell.borders += letter;
    }
    return blanks;
}

/// A cell's text spells a character as "_x", four hexadecimal digits and "_"; so "_x005F_" is an underscore.
CString unescaped(const CString& spelled)
{
    const std::u16string units = toUtf16(spelled);
    const auto isHex = [](char16_t unit) { return unit < 0x80 && std::isxdigit(unit); };
    std::u16string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::u16string_view rest = std::u16string_view(units).substr(i);
        // An escape takes seven units, "_x", four digits and "_"; the 6 added below and the step
        // of the loop pass over them. What was decoded is not read again: "_x005F_x000A_" gives
        // the plain text "_x000A_" and not a line break.
        if (rest.size() >= 7 && rest.starts_with(u"_x") && std::all_of(&rest[2], &rest[6], isHex) && rest[6] == u'_') {
            text += static_cast<char16_t>(std::stoul(fromUtf16(rest.substr(2, 4)), nullptr, 16));
            i += 6;
        } else {
            text += units[i];
        }
    }
    return fromUtf16(text);
}

void enter(Table& table, const CString& address, const CString& text)
{
    const std::size_t digits = address.find_first_of("123456789");
    const std::size_t row = std::stoul(address.substr(digits));
    // The table only grows, so cells may come in any order of rows.
    table.resize(std::max(table.size(), row), std::vector<CString>(kLeastWidth));
    // "B12" goes to row index 11 and column index 1. A cell beyond column P, such as "Q3" or
    // "AA3", still makes its row but is left out of the table.
    if (const std::size_t column = address.front() - 'A'; digits == 1 && column < kLeastWidth)
        table[row - 1][column] = text;
}

} // namespace

Table readCsv(const CString& path, char separator)
{
    const CString content = readFile(path).value();
    Table table;
    std::vector<CString> row(1);
    bool inQuotes = false;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char character = content[i];
        // Inside quotes a doubled quote stands for one, so this test has to come before the one
        // that ends the quoted part: "say ""x""" reads as say "x".
        if (character == '"' && inQuotes && content[i + 1] == '"') {
            row.back() += content[++i];
        } else if (character == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && character == separator) {
            row.emplace_back();
        } else if (!inQuotes && character == '\n') {
            row.resize(std::max(row.size(), kLeastWidth));
            table.push_back(row);
            row = {""};
        } else if (inQuotes || character != '\r') {
            // Outside quotes the carriage return is dropped, so both kinds of line end read alike;
            // inside quotes it is kept, as are separators and line breaks.
            row.back() += character;
        }
    }
    return table;
}

SavedCell SavedSheet::operator[](const CString& address) const
{
    return cells.contains(address) ? cells.at(address) : SavedCell{};
}

std::vector<SavedSheet> readWorkbook(const CString& path)
{
    const Archive archive(path);
    const auto blanks = blankCells(archive.xml("xl/styles.xml").child("styleSheet"));
    CStringArray sharedTexts;
    // The document is held by the loop because its nodes are mere handles into it and would dangle
    // without it.
    for (const auto shared = archive.xml("xl/sharedStrings.xml"); const pugi::xml_node item : shared.child("sst"))
        sharedTexts.emplace_back(unescaped(item.child_value("t")));

    std::vector<SavedSheet> sheets;
    for (const auto book = archive.xml("xl/workbook.xml"); const auto entry : book.child("workbook").child("sheets")) {
        // The part is found by the position of the sheet in the workbook: the first entry reads
        // sheet1.xml, whatever its name.
        const CString part = "xl/worksheets/sheet" + std::to_string(sheets.size() + 1) + ".xml";
        SavedSheet& sheet =
            sheets.emplace_back(SavedSheet{.name = entry.attribute("name").value(), .xml = archive.text(part)});
        for (const auto document = archive.xml(part); const auto& found : document.select_nodes("//c")) {
            const pugi::xml_node element = found.node();
            const CString type = element.attribute("t").value();
            SavedCell cell = blanks.at(element.attribute("s").as_uint());
            cell.isNumber = type.empty() && element.child("v");
            cell.isFormula = element.child("f");
            // For type "s" the value is an index into the shared texts, which are already
            // unescaped; an inline text is unescaped here, and anything else is taken as it is
            // written.
            cell.text = type == "s"           ? sharedTexts[element.child("v").text().as_uint()]
                        : type == "inlineStr" ? unescaped(element.child("is").child_value("t"))
                                              : element.child_value("v");
            enter(sheet.table, element.attribute("r").value(), cell.text);
            sheet.cells[element.attribute("r").value()] = cell;
        }
    }
    return sheets;
}

CStringArray namesOf(const std::vector<SavedSheet>& sheets)
{
    CStringArray names;
    for (const SavedSheet& sheet : sheets)
        names.push_back(sheet.name);
    return names;
}

} // namespace test
