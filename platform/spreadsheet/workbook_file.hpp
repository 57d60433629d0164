#pragma once

#include "spreadsheet/workbook.hpp"
#include "system/files.hpp"
#include "system/status.hpp"

namespace spreadsheet {

/// Saves as .xlsx, to be put in place with the rest of the batch; a failure leaves an older file whole. The same
/// workbook always gives the same bytes.
ErrorStatus saveWorkbook(const Workbook& workbook, const CString& path, ReplacementBatch& outputs);

} // namespace spreadsheet
