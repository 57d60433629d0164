/*
 * Turns a workbook into an .xlsx file with libxlsxwriter, then reads the result back with libzip.
 * FileWriter walks the sheets, hands their sizes, merges, cells and presentation to the library,
 * and gathers the results of the checked calls in one flag. The library writes the archive when
 * the workbook is closed, so the test for complete parts has to come after that. Both steps work
 * on the temporary path that the batch hands out, with standard error silenced, and the callback
 * reports success just when both succeed.
 */
#include "spreadsheet/workbook_file.hpp"

#include "system/files.hpp"

#include <fmt/format.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <ctime>

namespace spreadsheet {
namespace {

// An inch has 96 pixels and 72 points, so a column 54 points wide becomes 72 pixels.
constexpr double kPixelsPerPoint = 96.0 / 72;

/// 1980-01-01, the date that the archive gives all its parts.
constexpr std::time_t kCreationTime = 315'532'800;

/// U+FFFE and U+FFFF, in UTF-8.
constexpr std::string_view kNonCharacters[]{"\uFFFE", "\uFFFF"};

/// Whether the text begins with "_x", four hexadecimal digits and "_", as a file spells a character.
bool startsWithSpelling(std::string_view text)
{
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // The size test comes first to keep index 6 within the text. The range stops before that
    // index, so the digits tested are those at 2 to 5.
    return text.size() >= 7 && text.starts_with("_x") && std::all_of(&text[2], &text[6], isHex) && text[6] == '_';
}

/// A cell's text as the file spells it. XML holds no control character but tab and line feed (a carriage return
/// would come back as a line feed), nor U+FFFE or U+FFFF; the file spells each of those as "_x", its number in four
/// hexadecimal digits and "_". The underscore of a text that reads as such a spelling is spelled so too.
std::string spelledForFile(std::string_view text)
{
    const auto spell = [](unsigned code) { return fmt::format("_x{:04X}_", code); };
    std::string spelled;
    // The text "_x0041_" becomes "_x005F_x0041_": its first underscore is replaced, and the loop
    // copies the rest from "x" on. A zero byte becomes "_x0000_", so it does not cut the text
    // short when the caller passes it on by c_str().
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::string_view rest = text.substr(at);
        // Where char is signed, the bytes of a multibyte character are negative and would pass for
        // control characters in the comparison with 0x20.
        const auto first = static_cast<unsigned char>(rest.front());
        if (rest.starts_with(kNonCharacters[0]) || rest.starts_with(kNonCharacters[1])) {
            spelled += spell(rest.starts_with(kNonCharacters[0]) ? 0xFFFE : 0xFFFF);
            // Both characters take three bytes. Two are skipped here and the third by the loop's
            // own increment.
            at += kNonCharacters[0].size() - 1;
        } else if (first < 0x20 && first != '\t' && first != '\n') {
            spelled += spell(first);
        } else if (startsWithSpelling(rest)) {
            spelled += spell('_');
        } else {
            spelled += rest.front();
        }
    }
    return spelled;
}

/// The library takes a colour of 0 for none, and has a code of its own for black.
lxw_color_t libraryColour(Colour colour)
{
    return colour == 0 ? lxw_color_t{LXW_COLOR_BLACK} : static_cast<lxw_color_t>(colour);
}

void setAlignment(lxw_format* target, const Format& format)
{
    // An alignment that is missing from its map leaves the library's default in place. The centre
    // is in both maps, as it can be asked for in either direction.
    static const std::map<Alignment, std::uint8_t> kAcross{
        {kAlignLeft, LXW_ALIGN_LEFT}, {kAlignCentre, LXW_ALIGN_CENTER}, {kAlignRight, LXW_ALIGN_RIGHT}};
    static const std::map<Alignment, std::uint8_t> kDown{{kAlignTop, LXW_ALIGN_VERTICAL_TOP},
                                                         {kAlignCentre, LXW_ALIGN_VERTICAL_CENTER}};
    if (kAcross.contains(format.horizontal))
        format_set_align(target, kAcross.at(format.horizontal));
    if (kDown.contains(format.vertical))
        format_set_align(target, kDown.at(format.vertical));
    if (format.wraps)
        format_set_text_wrap(target);
    format_set_indent(target, format.indent);
}

void setFont(lxw_format* target, const Format& format)
{
    if (!format.fontName.spelling().empty())
        format_set_font_name(target, format.fontName.spelling().c_str());
    format_set_font_size(target, format.fontSize);
    if (format.fontColour != kNoColour)
        format_set_font_color(target, libraryColour(format.fontColour));
    if (format.bold)
        format_set_bold(target);
    if (format.italic)
        format_set_italic(target);
}

void setBorders(lxw_format* target, const Format& format)
{
    // The number of a line is its index here, so the order must follow the numbering of the lines:
    // 2 gives the thin one. A number above 4 makes at() throw.
    constexpr std::array kByLine{LXW_BORDER_NONE, LXW_BORDER_HAIR, LXW_BORDER_THIN, LXW_BORDER_MEDIUM,
                                 LXW_BORDER_THICK};
    const auto line = [&](Side side) { return kByLine.at(static_cast<std::size_t>(format.borders[side])); };
    format_set_left(target, line(kLeft));
    format_set_top(target, line(kTop));
    format_set_right(target, line(kRight));
    format_set_bottom(target, line(kBottom));
    // One colour serves all four sides.
    if (format.borderColour != kNoColour)
        format_set_border_color(target, libraryColour(format.borderColour));
}

void setPresentation(lxw_worksheet* target, const Presentation& shown)
{
    // The library wants the first row that scrolls, so 1 keeps just the top row in view.
    if (shown.frozenRows > 0)
        worksheet_freeze_panes(target, shown.frozenRows, 0);
    if (!shown.showsGrid)
        worksheet_gridlines(target, LXW_HIDE_ALL_GRIDLINES);
    if (shown.landscape)
        worksheet_set_landscape(target);
    // To the library, a height of 0 pages means as many as the rows need.
    if (shown.pagesWide)
        worksheet_fit_to_pages(target, *shown.pagesWide, shown.pagesTall);
    if (shown.repeatedRows)
        worksheet_repeat_rows(target, shown.repeatedRows->first, shown.repeatedRows->second);
    if (!shown.footer.empty())
        worksheet_set_footer(target, shown.footer.c_str());
    worksheet_set_paper(target, shown.paperSize);
    // The library takes left, right, top and bottom, in that order.
    worksheet_set_margins(target, shown.margins[kLeft], shown.margins[kRight], shown.margins[kTop],
                          shown.margins[kBottom]);
}

/// Notes whether anything was lost on the way, since the library reports that call by call.
class FileWriter {
public:
    static bool write(const Workbook& workbook, const CString& path)
    {
        FileWriter writer(workbook_new(path.c_str()));
        if (!writer.mFile)
            return false;

        lxw_doc_properties properties{};
        // If this stayed zero, the library would put in the current time, and two saves of the
        // same workbook would differ.
        properties.created = kCreationTime;
        writer.check(workbook_set_properties(writer.mFile.get(), &properties));
        for (const auto& sheet : workbook.sheets())
            writer.add(*sheet, sheet == workbook.sheets()[workbook.activeIndex()]);
        // Closing writes the file and frees the workbook even when it fails, hence release().
        // After an earlier failure the closing is skipped, so no archive is written and the
        // deleter frees the workbook instead.
        return writer.mIsWhole && workbook_close(writer.mFile.release()) == LXW_NO_ERROR;
    }

private:
    explicit FileWriter(lxw_workbook* file) : mFile(file, lxw_workbook_free) {}

    // A failure sticks, whatever succeeds later. The walk goes on after it, and write() looks at
    // the flag at the end.
    void check(lxw_error result) { mIsWhole &= result == LXW_NO_ERROR; }

    void add(const Sheet& sheet, bool isActive)
    {
        lxw_worksheet* target = workbook_add_worksheet(mFile.get(), sheet.name.c_str());
        // A name that the library refuses gives null. The sheet is then left out and the whole
        // save fails.
        if (!target)
            return check(LXW_ERROR_PARAMETER_VALIDATION);

        // The column's format also shows in cells that are not written, which add() relies on when
        // it leaves out blank ones.
        for (const auto& [index, column] : sheet.columns)
            check(worksheet_set_column_pixels(target, index, index, std::lround(column.width * kPixelsPerPoint),
                                              formatFor(column.format)));
        for (const auto& [row, height] : sheet.rowHeights)
            check(worksheet_set_row(target, row, height, nullptr));
        // The range is merged with an empty text and no format. What it shows comes from the cells
        // written next, so this has to stay ahead of them.
        for (const auto& [first, last] : sheet.merges())
            check(worksheet_merge_range(target, first.row, first.column, last.row, last.column, "", nullptr));
        // Each row is walked to its own length, so rows need not be equally long.
        for (int row = 0; row < std::ssize(sheet.rows()); ++row)
            for (int column = 0; column < std::ssize(sheet.rows()[row]); ++column)
                add(target, sheet, {row, column});

        setPresentation(target, sheet.presentation);
        const auto& [first, last] = sheet.selection;
        worksheet_set_selection(target, first.row, first.column, last.row, last.column);
        if (isActive)
            worksheet_activate(target);
    }

    void add(lxw_worksheet* target, const Sheet& sheet, Position at)
    {
        const Cell& cell = sheet.rows()[at.row][at.column];
        // A blank cell is written just when its format differs from its column's, since its fill
        // or borders would be lost otherwise. A thousand blank cells in their column's format add
        // nothing to the file.
        if (const auto* text = std::get_if<CString>(&cell.value))
            check(worksheet_write_string(target, at.row, at.column, spelledForFile(*text).c_str(),
                                         formatFor(cell.format)));
        else if (const auto* number = std::get_if<double>(&cell.value))
            check(worksheet_write_number(target, at.row, at.column, *number, formatFor(cell.format)));
        else if (cell.format != sheet.formatOfColumn(at.column))
            check(worksheet_write_blank(target, at.row, at.column, formatFor(cell.format)));
    }

    lxw_format* formatFor(const Format& format)
    {
        // A new key starts with a null pointer, and the reference lets the code below fill that
        // entry. Equal formats thus share one library format, which belongs to the workbook and
        // goes with it.
        lxw_format*& target = mFormats[format];
        if (target)
            return target;

        target = workbook_add_format(mFile.get());
        setFont(target, format);
        setAlignment(target, format);
        setBorders(target, format);
        // No pattern is set, and the library then makes the fill solid.
        if (format.fill != kNoColour)
            format_set_bg_color(target, libraryColour(format.fill));
        if (!format.numberFormat.spelling().empty())
            format_set_num_format(target, format.numberFormat.spelling().c_str());
        return target;
    }

    std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)> mFile;
    std::map<Format, lxw_format*> mFormats;
    bool mIsWhole = true;
};

/// The library complains on the console besides returning its errors.
class SilencedConsole {
public:
    // The redirection holds for the whole process, so what other threads print to standard error
    // in the meantime is dropped too. The duplicate kept here is the way back to the console.
    SilencedConsole() : mConsole(dup(STDERR_FILENO))
    {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDERR_FILENO);
        // Standard error refers to the null device by itself after dup2(), so this descriptor is
        // no longer needed.
        close(nowhere);
    }
    // A copy would restore and close the same descriptor a second time.
    SilencedConsole(const SilencedConsole&) = delete;
    SilencedConsole& operator=(const SilencedConsole&) = delete;
    ~SilencedConsole()
    {
        dup2(mConsole, STDERR_FILENO);
        close(mConsole);
    }

private:
    int mConsole;
};

/// Whether an XML part ends by closing the element that it begins with, after its declaration.
bool isComplete(zip_t* archive, zip_uint64_t index)
{
    // A part that cannot be opened gives null. The loop is then skipped, the head stays empty and
    // the part counts as incomplete.
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> part(zip_fopen_index(archive, index, 0), zip_fclose);
    std::string head, tail;
    std::array<char, 1 << 14> chunk{};
    for (zip_int64_t size = 0; part && (size = zip_fread(part.get(), chunk.data(), chunk.size())) > 0;) {
        // Up to one chunk of earlier text stays in front of the new one, so a closing tag split
        // between two reads is still found. After reads of 16384, 16384 and 5 bytes, the tail
        // holds the last 16389.
        tail.erase(0, tail.size() - std::min(tail.size(), chunk.size())).append(chunk.data(), size);
        if (head.empty())
            head = tail;
    }
    // The search starts at 1 to pass over the opening bracket of the declaration. The name ends at
    // a space or a closing bracket, so a root "sst" with attributes gives "sst". An empty part has
    // no root and fails.
    const std::size_t root = head.find('<', 1);
    if (root == std::string::npos)
        return false;
    const std::string name = head.substr(root + 1, head.find_first_of(" >", root) - root - 1);
    return tail.find("</" + name + ">") != std::string::npos;
}

/// The library builds each part in a temporary file, and does not notice when that one is cut short by a full disk.
bool hasCompleteParts(const CString& path)
{
    // The archive is just read, so it is discarded, which closes it without writing.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY, nullptr),
                                                                 zip_discard);
    if (!archive)
        return false;
    // Each entry is held to the XML test, whatever its kind. Binary parts such as pictures would
    // need a test of their own.
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index)
        if (!isComplete(archive.get(), index))
            return false;
    return true;
}

} // namespace

ErrorStatus saveWorkbook(const Workbook& workbook, const CString& path, ReplacementBatch& outputs)
{
    return outputs.replaceFileWith(path, [&](const CString& temporary) {
        // The guard lives until both steps are done. The parts are not looked at when the writing
        // has failed.
        const SilencedConsole silenced;
        return FileWriter::write(workbook, temporary) && hasCompleteParts(temporary);
    });
}

} // namespace spreadsheet
