/*
 * Gathers cells in a map sorted by row and column, and turns them into text only when the file is
 * written. Cells may therefore arrive in any order, but the CSV switch has to be on, or inserting
 * and writing do nothing. The file name is put together from path, name and extension each time it
 * is asked for. Writing leaves the cells in place, so `clearFiler` or `close` has to come before
 * the next sheet.
 */
#include "output/csv_manager.hpp"

#include "output/report_sheets.hpp"
#include "system/files.hpp"
#include "system/locale.hpp"
#include "system/text.hpp"

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kExtensionLength = 4;

/// What a spreadsheet that opens the file takes to begin a formula; some look past a leading tab or line break.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";
constexpr const char* kSigns = "+-";

/// Whether a spreadsheet would calculate the text rather than show it: a number or a sign it shows as it is.
bool readsAsFormula(const CString& text)
{
    // The test for emptiness comes first because `front` needs a character. Text made up of signs
    // alone, such as "-", is left as it is.
    if (text.empty() || kFormulaStarts.find(text.front()) == std::string_view::npos ||
        text.find_first_not_of(kSigns) == CString::npos)
        return false;
    // The second attempt accepts a decimal comma: "-5,2" is read as -5.2 and counts as a number,
    // while "-A1" fails both and counts as a formula.
    return !parseDouble(text) && !parseDouble(replaceAll(text, ",", "."));
}

CString usersSeparator()
{
    const LocaleSeparators separators = userSeparators();
    // Only a list separator of a single UTF-16 unit is taken over. Otherwise the choice avoids the
    // decimal sign: with a decimal comma, fields are parted by semicolons.
    if (toUtf16(separators.list).size() == 1)
        return separators.list;
    return separators.decimal == "," ? ";" : ",";
}

} // namespace

CsCSVManager::CsCSVManager() : mSeparator(usersSeparator()) {}

CString CsCSVManager::quoted(const CString& text)
{
    // The mark goes inside the quotes, so =A1 becomes "'=A1".
    const CString shown = readsAsFormula(text) ? kTextMark + text : text;
    return '"' + replaceAll(shown, "\"", "\"\"") + '"';
}

CString CsCSVManager::field(const CString& text) const
{
    const bool isPlain = text.find(mSeparator) == CString::npos && text.find_first_of("\"\r\n") == CString::npos;
    return isPlain ? text : quoted(text);
}

ErrorStatus CsCSVManager::insertStr(int row, int column, const CString& text)
{
    // The position is checked before the switch, so a wrong one is reported even when CSV output
    // is off. `contents` relies on rows from 1 and columns from 0.
    if (row < 1 || column < 0)
        return ErrorStatus::outsideTable;
    if (!mCSVOutput)
        return ErrorStatus::nothingToDo;
    mCells[row][column] = text;
    return ErrorStatus::ok;
}

ErrorStatus CsCSVManager::writeToFile()
{
    if (!mCSVOutput)
        return ErrorStatus::nothingToDo;

    const CString text = contents();
    if (failed(mOutputs ? mOutputs->replaceFile(getFileName(), text) : replaceFile(getFileName(), text)))
        return ErrorStatus::fileError;
    // A file written several times is listed once. With a batch, it is listed as soon as the batch
    // has accepted it.
    mWrittenFiles.appendUnique(getFileName());
    return ErrorStatus::ok;
}

ErrorStatus CsCSVManager::clearFiler()
{
    mCells.clear();
    return ErrorStatus::ok;
}

ErrorStatus CsCSVManager::close()
{
    return clearFiler();
}

ErrorStatus CsCSVManager::setOutputFilename(const CString& name, bool isComplete)
{
    // The parts are simply joined, so the path has to bring its own separator: "out/plan-" and
    // "walls" give "out/plan-walls".
    mFileName = isComplete ? name : mOutputPath + name;
    return ErrorStatus::ok;
}

ErrorStatus CsCSVManager::setOutputPath(const CString& path)
{
    mOutputPath = path;
    mWrittenFiles.clear();
    return ErrorStatus::ok;
}

CString CsCSVManager::getFileName() const
{
    // The minimum keeps the unsigned subtraction from wrapping round for names shorter than four
    // characters. With ".csv" as the extension, "walls.CSV" stays as it is and "walls" becomes
    // "walls.csv".
    const CString ending = mFileName.substr(mFileName.size() - std::min(mFileName.size(), kExtensionLength));
    return equalsNoCase(ending, mExtension) ? mFileName : mFileName + mExtension;
}

bool CsCSVManager::isEmpty() const
{
    return mCells.lower_bound(kTitleRow) == mCells.end();
}

void CsCSVManager::addEmptyCols(CString& line, int from, int to) const
{
    for (int column = from; column < to; ++column)
        line += mSeparator;
}

CString CsCSVManager::contents() const
{
    CString lines;
    int nextRow = 1;
    for (const auto& [row, cells] : mCells) {
        // Skipped rows become empty lines, which keeps the row numbers equal to the line numbers.
        for (; nextRow < row; ++nextRow)
            lines += kLineEnd;

        int nextColumn = 0;
        for (const auto& [column, cell] : cells) {
            // Skipped columns get bare separators: with ";", "a" in column 0 and "b" in column 2
            // give "a;;b;".
            addEmptyCols(lines, nextColumn, column);
            lines.append(cell).append(mSeparator);
            nextColumn = column + 1;
        }
        lines += kLineEnd;
        ++nextRow;
    }
    return lines;
}
