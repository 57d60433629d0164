/*
 * Drives the spreadsheet application through automation calls. `startExcel` comes first: it sets
 * the application, the workbook and the current worksheet, which the other methods then share.
 * Most requests go through `attempt`, which makes no call while CSV output is on and turns an
 * automation error into false. Methods that select, add or copy a worksheet make it the current
 * one, on which renaming, deleting and naming then work.
 */
#include "output/excel_manager.hpp"

#include "output/csv_manager.hpp"
#include "spreadsheet/protocol.hpp"

#include <fmt/core.h>

#include <utility>

using automation::Dispatch;
using automation::Omitted;
using namespace spreadsheet;

namespace {

constexpr int kLastSearchedRow = 99;

bool isAccepted(const std::function<void()>& calls)
{
    // Only automation errors are caught; any other exception passes through. Calls made before the
    // refused one keep their effect.
    try {
        calls();
        return true;
    } catch (const automation::Error&) {
        return false;
    }
}

/// A number too large for the protocol names no worksheet, rather than some other one.
automation::Variant byIndex(int index)
{
    // A plain cast would wrap: 70000 would become 4464 and might hit a real worksheet. Worksheets
    // count from 1, so 0 finds none.
    return static_cast<std::int16_t>(std::in_range<std::int16_t>(index) ? index : 0);
}

} // namespace

ErrorStatus CsExcelManager::startExcel(const CString& templatePath, bool addBlankWorkbook)
{
    // Old references go first, so that a failed start does not leave the previous workbook in use.
    cleanVariables();
    // An application that is already running is preferred; a new one is started only if there is
    // none.
    Dispatch application = automation::runningServer(kProgramId);
    if (!application)
        application = automation::startServer(kProgramId);

    Dispatch workbooks;
    // These calls also serve as the test whether there is an application that responds.
    // `pApplication` is set only once they have succeeded.
    const bool answers = isAccepted([&] {
        application.put(kVisible, true);
        application.put(kUserControl, true);
        workbooks = application.get(kWorkbooks).object();
    });
    if (!answers)
        return ErrorStatus::nothingToDo;
    pApplication = application;

    // The blank workbook is only a fallback. Without it, a refused template ends the start; with
    // it, `notCreated` means that both ways failed.
    if (!isAccepted([&] { pWorkbook = workbooks.call(kOpen, {templatePath}).object(); })) {
        if (!addBlankWorkbook)
            return ErrorStatus::templateNotOpened;
        if (!isAccepted([&] { pWorkbook = workbooks.call(kAdd).object(); }))
            return ErrorStatus::notCreated;
    }

    pWorksheet = findWorksheet(1);
    // A refused activation is let pass; the result depends only on whether the first worksheet was
    // found.
    isAccepted([] { pWorksheet.call(kActivate); });
    return pWorksheet ? ErrorStatus::ok : ErrorStatus::templateNotOpened;
}

bool CsExcelManager::stopExcel()
{
    // This only lets go of the references. The application is not told to quit, and the workbook
    // is neither saved nor closed here.
    cleanVariables();
    return true;
}

void CsExcelManager::cleanVariables()
{
    pWorksheet = {};
    pWorkbook = {};
    pApplication = {};
}

bool CsExcelManager::selectWorksheet(const CString& name, bool addIfMissing)
{
    if (addIfMissing && !findWorksheet(name))
        return addWorksheet(name, false);
    return attempt([&] { makeCurrent(worksheets().get(kItem, {name}).object()); });
}

bool CsExcelManager::selectWorksheet(int index)
{
    return attempt([&] { makeCurrent(worksheets().get(kItem, {byIndex(index)}).object()); });
}

bool CsExcelManager::addWorksheet(const CString& name, bool onlyActivate)
{
    return attempt([&] {
        Dispatch worksheet = findWorksheet(name);
        // With `onlyActivate`, an existing worksheet keeps the current column shift. Every other
        // path goes through `makeCurrent`, which resets it.
        if (worksheet && onlyActivate) {
            pWorksheet = worksheet;
            pWorksheet.call(kActivate);
            return;
        }
        // The arguments go by position: before, after, count and type. The first two are left out,
        // so the application chooses the place.
        if (!worksheet)
            worksheet = worksheets().call(kAdd, {Omitted{}, Omitted{}, std::int16_t{1}, kWorksheetType}).object();
        worksheet.put(kName, name);
        makeCurrent(worksheet);
    });
}

bool CsExcelManager::copyWorksheet(const CString& source, const CString& newName, bool activate, bool numbered)
{
    return attempt([&] {
        const Dispatch original = worksheets().get(kItem, {source}).object();
        // With "before" omitted and the original as "after", the copy lands directly behind the
        // original, which is where `worksheetAfter` looks for it.
        original.call(kCopy, {Omitted{}, original});

        // The copy is told by its place: the name that the application gives it depends on those that are taken.
        const Dispatch copy = worksheetAfter(original);
        copy.put(kName, numbered ? joinSeries(copy, newName) : newName);
        if (activate)
            copy.call(kActivate);
        // Later calls work on the copy even if it was not activated here.
        pWorksheet = copy;
        dColShift = 0;
    });
}

bool CsExcelManager::renameCurrentWorksheet(const CString& name)
{
    return attempt([&] { pWorksheet.put(kName, name); });
}

bool CsExcelManager::deleteCurrentWorksheet(bool alerts)
{
    const bool deleted = remove(pWorksheet, alerts);
    // The reference would point to a deleted worksheet, so another has to be selected before
    // further work. After a refused deletion it stays.
    if (deleted)
        pWorksheet = {};
    return deleted;
}

bool CsExcelManager::deleteWorksheet(int index, bool alerts)
{
    return remove(findWorksheet(byIndex(index)), alerts);
}

bool CsExcelManager::deleteWorksheet(const CString& name, bool alerts)
{
    return remove(findWorksheet(name), alerts);
}

std::int64_t CsExcelManager::getWorksheetCount()
{
    // The value set here is what the caller gets if the request below is not made or fails.
    std::int64_t count = CsCSVManager::instance().isCSVOutput() ? kCountInCsvOutput : kCountUnknown;
    attempt([&] { count = static_cast<std::int64_t>(worksheets().get(kCount).number()); });
    return count;
}

CString CsExcelManager::getCurWorksheetName()
{
    return nameOf(pWorksheet);
}

CString CsExcelManager::getWorksheetName(int index)
{
    return nameOf(findWorksheet(byIndex(index)));
}

bool CsExcelManager::findString(const CString& text, int& row, int& column)
{
    if (CsCSVManager::instance().isCSVOutput())
        return false;
    // The search goes down each column before it moves to the next: A1 to A99, then B1. The first
    // match wins, and a miss reads all 2,574 cells. Columns are returned from 1, so a match in C
    // gives 3; without a match, `row` and `column` stay untouched.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        for (int searched = 1; searched <= kLastSearchedRow; ++searched) {
            if (GetCellValue({letter}, searched) == Variant(text)) {
                row = searched;
                column = letter - 'A' + 1;
                return true;
            }
        }
    }
    return false;
}

void CsExcelManager::setCurrentCell(const CString& column, int row)
{
    attempt([&] { range(column, row, column, row).call(kSelect); });
}

bool CsExcelManager::attempt(const std::function<void()>& calls)
{
    // The switch is tested first, so in CSV output the calls are not even started.
    return !CsCSVManager::instance().isCSVOutput() && isAccepted(calls);
}

Dispatch CsExcelManager::worksheets()
{
    return pWorkbook.get(kSheets).object();
}

Dispatch CsExcelManager::findWorksheet(const Variant& key)
{
    Dispatch found;
    // A missing worksheet is an ordinary answer here: the error is swallowed and the result stays
    // empty, which callers test for.
    isAccepted([&] { found = worksheets().get(kItem, {key}).object(); });
    return found;
}

Dispatch CsExcelManager::worksheetAfter(const Dispatch& worksheet)
{
    // Worksheets are compared by name, which is unique within a workbook. The given one must
    // belong to this workbook: if it is third, the loop stops at 3 and the fourth is returned.
    const Variant name = worksheet.get(kName);
    int index = 1;
    while (findWorksheet(byIndex(index)).get(kName) != name)
        ++index;
    return findWorksheet(byIndex(index + 1));
}

CString CsExcelManager::nameOf(const Dispatch& worksheet)
{
    CString name;
    attempt([&] { name = worksheet.get(kName).text(); });
    return name;
}

void CsExcelManager::makeCurrent(Dispatch worksheet)
{
    pWorksheet = std::move(worksheet);
    pWorksheet.call(kActivate);
    dColShift = 0;
}

bool CsExcelManager::remove(const Dispatch& worksheet, bool alerts)
{
    bool deleted = false;
    const bool answered = attempt([&] {
        // The alert setting belongs to the whole application, so the user's value is kept and put
        // back afterwards.
        const Variant usersAlerts = pApplication.get(kDisplayAlerts);
        pApplication.put(kDisplayAlerts, alerts);
        // The inner catch lets the next line restore the setting even when the deletion is
        // refused. That is why `deleted` is kept apart from `answered`.
        deleted = isAccepted([&] { worksheet.call(kDelete); });
        pApplication.put(kDisplayAlerts, usersAlerts);
    });
    return answered && deleted;
}

CString CsExcelManager::joinSeries(const Dispatch& copy, const CString& name)
{
    const CString ownName = copy.get(kName).text();
    CString candidate = name;
    Dispatch last;
    // The search ends at the first free name, or at the copy's own name, which would otherwise be
    // found as taken. If "Walls" and "Walls (2)" exist, the result is "Walls (3)" and `last` is
    // "Walls (2)".
    for (int number = 2; candidate != ownName && findWorksheet(candidate); ++number) {
        last = findWorksheet(candidate);
        candidate = fmt::format("{} ({})", name, number);
    }
    // The copy moves behind the last member of its series. If the plain name was free, there is no
    // such member and it stays in place; a refused move does not stop the renaming.
    if (last)
        isAccepted([&] { copy.call(kMove, {Omitted{}, last}); });
    return candidate;
}
