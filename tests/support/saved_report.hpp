#pragma once

#include "system/string.hpp"

#include <map>
#include <vector>

/// Reads reports back from their files, with none of the code that wrote them.
namespace test {

/// Rows of texts, each as long as the sheet is wide.
using Table = std::vector<std::vector<CString>>;

/// Rows have 16 fields at least.
[[nodiscard]] Table readCsv(const CString& path, char separator = ',');

struct SavedCell {
    CString text; ///< a number as the file spells it
    bool isNumber = false;
    bool isFormula = false;
    CString numberFormat; ///< empty for the general one
    CString fontName;
    CString fill;      ///< "FFRRGGBB"
    CString alignment; ///< "horizontal/vertical"
    CString borders;   ///< of "LRTB", those that are drawn
    bool bold = false;
    bool italic = false;
};

struct SavedSheet {
    CString name;
    std::map<CString, SavedCell> cells; ///< by address
    Table table;
    CString xml;

    /// A blank cell where the file has none.
    [[nodiscard]] SavedCell operator[](const CString& address) const;
};

/// The sheets of an .xlsx file in their order; throws when it is none.
[[nodiscard]] std::vector<SavedSheet> readWorkbook(const CString& path);

[[nodiscard]] CStringArray namesOf(const std::vector<SavedSheet>& sheets);

} // namespace test
