#include "spreadsheet/format.hpp"

#include <algorithm>
#include <deque>

namespace spreadsheet {
namespace {

/// A workbook knows a handful of fonts and number formats.
std::deque<CString>& spellings()
{
    static std::deque<CString> known{""};
    return known;
}

} // namespace

Name::Name(std::string_view spelling)
{
    auto& known = spellings();
    mIndex = static_cast<std::uint32_t>(std::ranges::find(known, spelling) - known.begin());
    if (mIndex == known.size())
        known.emplace_back(spelling);
}

const CString& Name::spelling() const
{
    return spellings()[mIndex];
}

} // namespace spreadsheet
