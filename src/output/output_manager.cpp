#include "output/output_manager.hpp"

#include "framework/application.hpp"
#include "framework/drawing_utils.hpp"
#include "model/styles/calculation_style_data.hpp"
#include "output/csv_manager.hpp"
#include "output/excel_manager.hpp"
#include "output/placeholder_map.hpp"
#include "output/report_sheets.hpp"
#include "output/sheet_row.hpp"
#include "system/file_dialog.hpp"
#include "system/files.hpp"
#include "system/text.hpp"

namespace {

using Answer = CsDbDwgManager::Answer;
using Box = CsDbDwgManager::Box;

constexpr TextId kCsvFilter{2531};
constexpr TextId kOverwriteQuestion{2532};
constexpr TextId kCsvCaption{2533};
constexpr TextId kNoApplication{2534};
constexpr TextId kSpreadsheetCaption{2535};
constexpr TextId kNoTemplate{2536};
constexpr TextId kNoTemplateCaption{2537};
constexpr TextId kCannotWrite{2538};
constexpr TextId kSheetNotNamed{2539};
constexpr TextId kSheetNotRemoved{2540};
constexpr TextId kRoomTextCutShort{2541};
constexpr TextId kTextCutShort{2542};

/// How much of a room's number and name a message shows.
constexpr std::size_t kNameInMessage = 40;

/// With nobody to show it to, a box counts as closed without an answer.
Answer showMessage(const CString& message, TextId caption, Box box)
{
    CsDbDwgManager* userInterface = VyrCsDbApp::getDwgManager();
    return userInterface ? userInterface->messageBox(message, text(caption), box) : Answer::cancel;
}

/// Left as it stands, such a worksheet would pass for one of this report, or a namesake of another run's for this
/// report's own. So the report stops at it, and says which.
ErrorStatus failedSheet(TextId pattern, const CString& name)
{
    showMessage(formatPattern(text(pattern), name), kSpreadsheetCaption, Box::error);
    return ErrorStatus::notCreated;
}

/// The placeholder's worksheet becomes the current one; false when there is none and none can be added.
bool selectPlaceholder(const ReportSheet& sheet)
{
    return CsCSVManager::instance().isCSVOutput() ||
           CsExcelManager::selectWorksheet(kPlaceholderMark + CString(sheet.nameKey), true);
}

bool nameCurrentWorksheet(const CString& name)
{
    return CsCSVManager::instance().isCSVOutput() || CsExcelManager::renameCurrentWorksheet(name);
}

/// The placeholder's worksheet goes, whatever else bears its name.
ErrorStatus dropWorksheet(const CString& name)
{
    if (CsCSVManager::instance().isCSVOutput() || CsExcelManager::deleteCurrentWorksheet(false))
        return ErrorStatus::ok;
    return failedSheet(kSheetNotRemoved, name);
}

/// Names each room of which a text was cut short to fit a workbook's cell. One cut short outside every room, as a
/// zone's name, is told of without a name.
void tellOfTextsCutShort(bool anyCut)
{
    for (const auto& [number, name] : CutShortWatch::noted())
        showMessage(
            formatPattern(text(kRoomTextCutShort), cutShort(number, kNameInMessage), cutShort(name, kNameInMessage)),
            kSpreadsheetCaption, Box::information);
    if (anyCut && CutShortWatch::noted().empty())
        showMessage(text(kTextCutShort), kSpreadsheetCaption, Box::information);
}

CString aboutCurrentFile(TextId pattern)
{
    return formatPattern(text(pattern), CsCSVManager::instance().getFileName());
}

/// Turns the CSV writer on while it lives, and off again, emptied, however its scope is left: a look for rows that
/// throws must not send every later cell operation of the process to the writer.
class RowsForNobody {
public:
    RowsForNobody() : mWasCsvOutput(std::exchange(writer().isCSVOutput(), true)) { writer().clearFiler(); }
    RowsForNobody(const RowsForNobody&) = delete;
    RowsForNobody& operator=(const RowsForNobody&) = delete;
    ~RowsForNobody()
    {
        writer().clearFiler();
        writer().isCSVOutput() = mWasCsvOutput;
    }

private:
    static CsCSVManager& writer() { return CsCSVManager::instance(); }

    bool mWasCsvOutput;
};

std::optional<CString> askForCsvFile(const VyrRbkCalculationStyleData& style)
{
    const CString proposedName = stemOf(VyrCsDbApp::getCurDwgPathAndName()) + "_" + style.mName;
    return FileSaveDialog{text(kCsvExtension), proposedName, text(kCsvFilter)}.show();
}

} // namespace

void VyrOutRoomOutputManager::initData()
{
    sFormatLength = sFormatArea = "0.00";
    if (formatNumberLength)
        *formatNumberLength = sFormatLength;
    if (formatNumberArea)
        *formatNumberArea = sFormatArea;
}

CString VyrOutRoomOutputManager::getOutputFullPath()
{
    return CsDbUtils::getPlaTemplatePath() + R"(\Ruzerido Templates\International\)";
}

ErrorStatus VyrOutRoomOutputManager::startOutput(const CString& templatePath, const Tree& tree,
                                                 const VyrRbkCalculationStyleData& style)
{
    CsCSVManager& csv = CsCSVManager::instance();
    if (style.mExportType != eExportType::csv) {
        csv.isCSVOutput() = false;
        return doRoomQntOutput(templatePath, tree, style);
    }

    while (const auto chosen = askForCsvFile(style)) {
        csv.setOutputPath(chosen->substr(0, chosen->rfind('.')) + "_");
        csv.setExtension(text(kCsvExtension));
        csv.isCSVOutput() = true;

        const ErrorStatus status = doRoomQntOutput(templatePath, tree, style);
        if (status == ErrorStatus::fileError)
            showMessage(aboutCurrentFile(kCannotWrite) + ": " + lastFileFailure(), kCsvCaption, Box::warning);
        else if (status != ErrorStatus::refusedByUser)
            return status == ErrorStatus::unanswered ? ErrorStatus::ok : status;
    }
    return ErrorStatus::ok;
}

ErrorStatus VyrOutRoomOutputManager::doRoomQntOutput(const CString& templatePath, const Tree& tree,
                                                     const VyrRbkCalculationStyleData& style)
{
    if (!CsCSVManager::instance().isCSVOutput() && !openTemplate(templatePath, true))
        return ErrorStatus::templateUnreadable;

    CsExcelManager::setDwgPrecision();
    CutShortWatch::forget();
    const int cutBefore = CsExcelManager::textsCutShort();
    for (const ReportSheet& sheet : kReportSheets)
        if (const ErrorStatus status = writeSheet(sheet, tree, style); failed(status))
            return status;
    CsExcelManager::stopExcel();
    tellOfTextsCutShort(CsExcelManager::textsCutShort() > cutBefore);
    return ErrorStatus::ok;
}

bool VyrOutRoomOutputManager::openTemplate(const CString& path, bool addBlankWorkbook)
{
    const ErrorStatus status = CsExcelManager::startExcel(path, addBlankWorkbook);
    if (status == ErrorStatus::nothingToDo)
        showMessage(text(kNoApplication), kSpreadsheetCaption, Box::error);
    else if (failed(status))
        showMessage(text(kNoTemplate), kNoTemplateCaption, Box::error);
    return succeeded(status);
}

bool VyrOutRoomOutputManager::openTemplate(const CString& path)
{
    return openTemplate(path, false);
}

ErrorStatus VyrOutRoomOutputManager::checkFilename()
{
    if (!fileExists(CsCSVManager::instance().getFileName()))
        return ErrorStatus::ok;
    switch (showMessage(aboutCurrentFile(kOverwriteQuestion), kCsvCaption, Box::question)) {
    case Answer::yes: return ErrorStatus::ok;
    case Answer::no: return ErrorStatus::refusedByUser;
    default: return ErrorStatus::unanswered;
    }
}

/// Only a failure that ends the whole report is returned; a sheet with nothing to list is just left out.
ErrorStatus VyrOutRoomOutputManager::writeSheet(const ReportSheet& sheet, const Tree& tree,
                                                const VyrRbkCalculationStyleData& style)
{
    const CString name = VyrOutTemplatePlaceholderMap::getLocalizedString(sheet.nameKey);
    if (!selectPlaceholder(sheet))
        return failedSheet(kSheetNotNamed, name);
    if (sheet.kind != eSurfaceType::none && !hasBit(style.mSurfaceTypes, sheet.kind))
        return dropWorksheet(name);
    // A template that holds a worksheet of that name already gives no answer as to whose figures it holds, so it is
    // neither filled nor deleted on a guess; it stops the report only where the report has such a sheet to write.
    if (!nameCurrentWorksheet(name))
        return listsAnything(sheet, tree, style) ? failedSheet(kSheetNotNamed, name) : dropWorksheet(name);

    CsCSVManager& csv = CsCSVManager::instance();
    csv.clearFiler();
    csv.setOutputFilename(text(sheet.fileNamePart), false);
    if (const ErrorStatus status = csv.isCSVOutput() ? checkFilename() : ErrorStatus::ok; failed(status))
        return status;

    if (succeeded(writeRows(sheet, tree, style))) {
        replaceTextsInCurrentWorksheet();
        CsExcelManager::setCurrentCell("A", 1);
    } else if (const ErrorStatus status = dropWorksheet(name); failed(status)) {
        return status;
    }

    if (!csv.isCSVOutput() || csv.isEmpty())
        return ErrorStatus::ok;
    exportColumnsToCSV(sheet.number);
    const ErrorStatus status = csv.writeToFile();
    return failed(status) ? status : csv.close();
}

/// The rows go to the CSV writer, where they touch no worksheet, and are thrown away.
bool VyrOutRoomOutputManager::listsAnything(const ReportSheet& sheet, const Tree& tree,
                                            const VyrRbkCalculationStyleData& style)
{
    const RowsForNobody rows;
    return succeeded(writeRows(sheet, tree, style));
}

ErrorStatus VyrOutRoomOutputManager::writeRows(const ReportSheet& sheet, const Tree& tree,
                                               const VyrRbkCalculationStyleData& style)
{
    const int firstRow = writeCalculationStamp(style);
    switch (sheet.kind) {
    case eSurfaceType::side: return doWallSurfaces(tree, firstRow);
    case eSurfaceType::floor: return doFloorSurfaces(tree, firstRow);
    case eSurfaceType::ceiling: return doSlabSurfaces(tree, firstRow);
    case eSurfaceType::circumference: return doRoomCircumference(tree, firstRow);
    case eSurfaceType::furnishing: return doFurnishingObjects(tree, firstRow);
    default: return doAllRoomQnt(tree, style, firstRow);
    }
}
