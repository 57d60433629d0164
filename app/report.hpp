#pragma once

#include "model/results/room_tree.hpp"
#include "model/styles/calculation_style_data.hpp"

/// Reports on a style's rooms. Files that exist are overwritten; a report that cannot be written throws
/// `std::runtime_error` with one line that names the file.
namespace app {

/// The zone groups of all levels and drawings below one node, and last one group of the rooms outside every zone.
/// It points into the style.
[[nodiscard]] VyrRbkRoomQuantityTree roomTreeOf(const VyrRbkCalculationStyleData& style);

struct WrittenReport {
    CStringArray files;
    CStringArray warnings;
};

/// The name of every file that a CSV report may consist of: "house.csv" gives "house_Walls.csv" and so on.
[[nodiscard]] CStringArray csvFilesFor(const CString& path);

WrittenReport writeCsvReport(const VyrRbkCalculationStyleData& style, const CString& path);
WrittenReport writeWorkbookReport(const VyrRbkCalculationStyleData& style, const CString& path);

} // namespace app
