#pragma once

#include "spreadsheet/sheet.hpp"

namespace spreadsheet {

/// The object through which a caller reads, fills and formats an area of a sheet.
[[nodiscard]] automation::Dispatch rangeObject(std::shared_ptr<Sheet> sheet, const Area& area);

} // namespace spreadsheet
