#pragma once

#include "spreadsheet/workbook.hpp"
#include "system/status.hpp"

namespace spreadsheet {

/// Saves as .xlsx; a failure leaves an older file whole. The same workbook always gives the same bytes.
ErrorStatus saveWorkbook(const Workbook& workbook, const CString& path);

} // namespace spreadsheet
