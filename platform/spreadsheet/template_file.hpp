#pragma once

#include "spreadsheet/workbook.hpp"

namespace spreadsheet {

/// Makes a workbook from a file in the XML Spreadsheet 2003 format; throws `automation::Error` when it is none.
[[nodiscard]] Workbook readTemplate(const CString& path);

} // namespace spreadsheet
