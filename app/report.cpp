/*
 * Runs the exporter for a workbook or a set of CSV files and puts the results into the caller's
 * batch. Both kinds go through `runExport`, which hands over a copy of the style with a tree of
 * its rooms and turns complaints from dialogs into exceptions. The exporter and the CSV writer are
 * single shared instances, so the batch is attached to the writer just for the length of one
 * report.
 */
#include "app/report.hpp"

#include "app/dialogs.hpp"
#include "output/csv_manager.hpp"
#include "output/output_manager.hpp"
#include "output/report_sheets.hpp"
#include "spreadsheet/application.hpp"
#include "spreadsheet/workbook_file.hpp"
#include "system/files.hpp"

#include <fmt/core.h>

#include <stdexcept>

namespace app {
namespace {

using Tree = VyrRbkRoomQuantityTree;

/// What the name of each file of a CSV report starts with.
CString csvBase(const CString& path)
{
    return path.substr(0, path.size() - extensionOf(path).size());
}

/// The CSV writer's files wait in the batch while it lives.
class CsvOutputsIn {
public:
    // The destructor takes the pointer out again, also after an exception, so that the shared
    // writer does not keep one to a batch that is gone.
    explicit CsvOutputsIn(ReplacementBatch& outputs) { CsCSVManager::instance().setOutputs(&outputs); }
    ~CsvOutputsIn() { CsCSVManager::instance().setOutputs(nullptr); }
    CsvOutputsIn(const CsvOutputsIn&) = delete;
    CsvOutputsIn& operator=(const CsvOutputsIn&) = delete;
};

struct Export {
    CString templatePath;
    CStringArray notices;
};

/// The style is a copy, so that the kind of this export is stored nowhere.
Export runExport(VyrRbkCalculationStyleData style, eExportType kind, const CString& path)
{
    // Has to exist before the export starts, as the complaints and notices of the export are read
    // from it afterwards.
    const Dialogs dialogs(csvBase(path) + text(kCsvExtension));
    VyrOutRoomOutputManager& output = VyrOutRoomOutputManager::instance();
    const CString templatePath = nativePath(output.getOutputFullPath() + style.mTemplate);
    style.mExportType = kind;

    const ErrorStatus status = output.startOutput(templatePath, roomTreeOf(style), style);
    if (failed(status))
        throw std::runtime_error(fmt::format("{}: {}", path, dialogs.complaint().value_or("the export failed")));
    // A complaint fails the export even if the status is good.
    if (dialogs.complaint())
        throw std::runtime_error(*dialogs.complaint());
    return {templatePath, dialogs.notices()};
}

} // namespace

Tree roomTreeOf(const VyrRbkCalculationStyleData& style)
{
    // Rooms that are not selected stay out of the tree, and thus out of the report.
    Tree byLevel;
    for (const VyrRbkRoomQuantityData& room : style.mRoomQuantityData)
        if (room.mSelected)
            Tree::addRoomDataToTree(byLevel, style.mSelection, room);

    // Several groups without number and name would have subtotals that no reader could tell apart.
    Tree building;
    Tree unzoned;
    building.mNodeType = Tree::NodeType::drawing;
    unzoned.mNodeType = Tree::NodeType::zone;
    // Takes the zones out of their levels and drawings. Two levels that each have a zone 1 and
    // some rooms without a zone give three groups: zone 1 twice, and one with the loose rooms of
    // both.
    for (Tree& level : byLevel.mChildren) {
        for (Tree& drawing : level.mChildren) {
            for (Tree& zone : drawing.mChildren) {
                if (zone.mNumberText.empty() && zone.mNameText.empty())
                    unzoned.mRooms.appendAll(std::move(zone.mRooms));
                else
                    building.mChildren.push_back(std::move(zone));
            }
        }
    }
    // Added after the loop, so that this group comes last, and left out when it would be empty.
    if (!unzoned.mRooms.empty())
        building.mChildren.push_back(std::move(unzoned));
    for (Tree& group : building.mChildren)
        group.mParent = &building;
    return building;
}

CStringArray csvFilesFor(const CString& path)
{
    CStringArray files;
    for (const ReportSheet& sheet : kReportSheets)
        files.push_back(csvBase(path) + "_" + text(sheet.fileNamePart) + text(kCsvExtension));
    return files;
}

WrittenReport writeCsvReport(const VyrRbkCalculationStyleData& style, const CString& path, ReplacementBatch& outputs)
{
    const CsvOutputsIn batch(outputs);
    runExport(style, eExportType::csv, path);

    WrittenReport report{CsCSVManager::instance().writtenFiles()};
    // Sheets of this run are still waiting in the batch but are listed in `report.files`. A file
    // that exists without being listed is therefore an old one; it is reported, not deleted.
    for (const CString& file : csvFilesFor(path))
        if (fileExists(file) && !report.files.contains(file))
            report.warnings.push_back(file + " is left over from an earlier report; this one has no such sheet");
    return report;
}

WrittenReport writeWorkbookReport(const VyrRbkCalculationStyleData& style, const CString& path,
                                  ReplacementBatch& outputs)
{
    // Must be there before the export, whose workbook is then taken as the last one in it.
    const spreadsheet::Application application;
    const auto [templatePath, notices] = runExport(style, eExportType::workbook, path);
    const spreadsheet::Workbook& workbook = *application.workbooks().back();
    if (failed(spreadsheet::saveWorkbook(workbook, path, outputs)))
        throw std::runtime_error(fmt::format("{}: cannot be written: {}", path, lastFileFailure()));

    WrittenReport report{{path}, notices};
    // A workbook without a template path was made without the template. The report is still
    // written, with a warning.
    if (workbook.templatePath.empty())
        report.warnings.push_back(
            fmt::format("the template {} cannot be opened, so {} has no headings", templatePath, path));
    return report;
}

} // namespace app
