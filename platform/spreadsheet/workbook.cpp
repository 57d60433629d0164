/*
 * Keeps an ordered list of sheets and checks each name that is given through it. Inserting and
 * renaming run the same check before anything changes, and generated names are first tried against
 * the list. A sheet is recognised by its address, so moving, removing and activating need the
 * object that the list holds, not an equal copy.
 */
#include "spreadsheet/workbook.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

namespace spreadsheet {
namespace {

constexpr std::ptrdiff_t kLongestName = 31;

bool isValidName(std::string_view name)
{
    // Continuation bytes of UTF-8 are not counted, so the limit is in code points: "é" takes two
    // bytes and counts once.
    const auto startsCharacter = [](unsigned char byte) { return (byte & 0xC0) != 0x80; };
    return !name.empty() && std::ranges::count_if(name, startsCharacter) <= kLongestName &&
           name.find_first_of("[]:*?/\\") == std::string_view::npos && name.front() != '\'' && name.back() != '\'';
}

CString firstFreeName(const Workbook& workbook, int number, const auto& nameFor)
{
    // The lookup ignores case, so an existing "sheet1" makes "Sheet1" taken, and "Sheet2" is tried
    // next.
    while (workbook.find(nameFor(number)))
        ++number;
    return nameFor(number);
}

} // namespace

std::shared_ptr<Sheet> Workbook::find(std::string_view name) const
{
    // The parameter is unsigned because std::tolower() is undefined for most negative values.
    const auto folded = [](unsigned char letter) { return std::tolower(letter); };
    const auto found = std::ranges::find_if(
        mSheets, [&](const auto& sheet) { return std::ranges::equal(sheet->name, name, {}, folded, folded); });
    return found == mSheets.end() ? nullptr : *found;
}

std::size_t Workbook::indexOf(const Sheet& sheet) const
{
    const auto found = std::ranges::find_if(mSheets, [&](const auto& own) { return own.get() == &sheet; });
    if (found == mSheets.end())
        throw automation::Error(fmt::format("the sheet \"{}\" is not in the workbook", sheet.name));
    return found - mSheets.begin();
}

std::shared_ptr<Sheet> Workbook::insert(Sheet sheet, std::size_t index)
{
    // There is no bearer yet, so any namesake refuses the sheet. The index must be at most the
    // number of sheets; that number itself appends.
    checkName(sheet.name, nullptr);
    return *mSheets.insert(mSheets.begin() + static_cast<std::ptrdiff_t>(index),
                           std::make_shared<Sheet>(std::move(sheet)));
}

std::shared_ptr<Sheet> Workbook::insertBlank(std::size_t index)
{
    Sheet blank;
    blank.name = firstFreeName(*this, 1, [](int number) { return fmt::format("Sheet{}", number); });
    return insert(std::move(blank), index);
}

std::shared_ptr<Sheet> Workbook::insertCopy(const Sheet& source, std::size_t index)
{
    Sheet copy = source;
    copy.name = firstFreeName(*this, 2, [&](int number) { return fmt::format("{} ({})", source.name, number); });
    return insert(std::move(copy), index);
}

void Workbook::move(const Sheet& sheet, std::size_t index)
{
    const auto from = mSheets.begin() + static_cast<std::ptrdiff_t>(indexOf(sheet));
    const auto to = mSheets.begin() + static_cast<std::ptrdiff_t>(index);
    // The sheets in between shift by one place. Of A B C D, moving A to 2 gives B A C D, and
    // moving D to 1 gives A D B C.
    if (from < to)
        std::rotate(from, from + 1, to);
    else
        std::rotate(to, from, from + 1);
}

void Workbook::rename(Sheet& sheet, const CString& name)
{
    checkName(name, &sheet);
    sheet.name = name;
}

void Workbook::remove(const Sheet& sheet)
{
    const auto index = static_cast<std::ptrdiff_t>(indexOf(sheet));
    if (mSheets.size() == 1)
        throw automation::Error("a workbook keeps its last sheet");
    // Were the pointer kept, activeIndex() would throw, as indexOf() no longer finds the sheet.
    // Null falls back to the first one.
    if (mActive.get() == &sheet)
        mActive = nullptr;
    mSheets.erase(mSheets.begin() + index);
}

void Workbook::checkName(const CString& name, const Sheet* bearer) const
{
    if (!isValidName(name))
        throw automation::Error(fmt::format("\"{}\" is no name for a sheet", name));
    // A sheet does not clash with itself, so "data" can be renamed to "Data".
    if (const auto namesake = find(name); namesake && namesake.get() != bearer)
        throw automation::Error(fmt::format("there is a sheet \"{}\" already", name));
}

} // namespace spreadsheet
