#pragma once

#include "model/results/room_tree.hpp"
#include "model/styles/calculation_style_data.hpp"
#include "system/files.hpp"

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

/// Each file waits in the batch, to be put in place with the run's other outputs.
WrittenReport writeCsvReport(const VyrRbkCalculationStyleData& style, const CString& path, ReplacementBatch& outputs);
WrittenReport writeWorkbookReport(const VyrRbkCalculationStyleData& style, const CString& path,
                                  ReplacementBatch& outputs);

} // namespace app
