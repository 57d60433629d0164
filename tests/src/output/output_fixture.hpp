/*
 * Gives each output test a drawing, a scratch folder, a spreadsheet application and prepared
 * answers to dialogs. The fixture registers itself as drawing manager and as presenter of the save
 * dialog, so message boxes and proposed names end up in its lists. The registry, the CSV writer
 * and CsExcelManager outlive a test, which is why the destructor sets them back.
 */
#pragma once

#include "framework/application.hpp"
#include "output/csv_manager.hpp"
#include "output/excel_manager.hpp"
#include "output/output_manager.hpp"
#include "spreadsheet/application.hpp"
#include "spreadsheet/workbook_file.hpp"
#include "system/file_dialog.hpp"
#include "system/registry.hpp"
#include "tests/platform/commit_all.hpp"
#include "tests/platform/scratch_folder.hpp"
#include "tests/support/plan.hpp"
#include "tests/support/saved_report.hpp"

#include <gmock/gmock.h>

#include <deque>

/// A drawing, a spreadsheet application, and a user who gives the answers that a test lines up.
class OutputTest : public testing::Test, private CsDbDwgManager {
protected:
    using CsDbDwgManager::Answer;
    using CsDbDwgManager::Box;

    static constexpr const char* kLocaleKey = R"(Control Panel\International)";

    OutputTest()
    {
        Registry::currentUser().writeText(kLocaleKey, "sDecimal", ".");
        VyrCsDbApp::setDwgManager(this);
        FileSaveDialog::setPresenter([this](const FileSaveDialog& dialog) {
            proposedNames.push_back(dialog.proposedName);
            return next(chosenFiles);
        });
    }

    // This body runs before the members are destroyed, so the spreadsheet is disconnected while
    // the application can still exist.
    ~OutputTest() override
    {
        FileSaveDialog::setPresenter({});
        VyrCsDbApp::setDwgManager(nullptr);
        Registry::currentUser() = mRegistry;
        CsExcelManager::stopExcel();
        CsExcelManager::setColumnShift(0);
        csv.isCSVOutput() = false;
        csv.close();
    }

    // Saves the workbook opened last; commitAll() must put the batched file in place before it can
    // be read. The application must not have been reset.
    [[nodiscard]] std::vector<test::SavedSheet> savedWorkbook() const
    {
        ReplacementBatch outputs;
        EXPECT_EQ(saveWorkbook(*application->workbooks().back(), folder / "book.xlsx", outputs), ErrorStatus::ok);
        EXPECT_EQ(commitAll(outputs), ErrorStatus::ok);
        return test::readWorkbook(folder / "book.xlsx");
    }

    TestDrawing drawing{Plan().set(R"({"precision": {"length": 2, "area": 2}})")};
    ScratchFolder folder;
    std::optional<spreadsheet::Application> application{std::in_place};
    CsCSVManager& csv = writerOfNeutralLocale();

    std::deque<CString> chosenFiles; ///< after the last one the dialog is cancelled
    std::deque<Answer> answers;      ///< to the questions
    CStringArray proposedNames;
    std::vector<std::pair<Box, CString>> boxes;

private:
    // LC_ALL is set before instance() is called, so a writer created by that call starts under the
    // neutral locale.
    static CsCSVManager& writerOfNeutralLocale()
    {
        setenv("LC_ALL", "C.UTF-8", 1);
        return CsCSVManager::instance();
    }

    template <class T>
    static std::optional<T> next(std::deque<T>& queue)
    {
        if (queue.empty())
            return std::nullopt;
        const T first = queue.front();
        queue.pop_front();
        return first;
    }

    // The second dot shows that only the last extension is cut off for the proposed file name.
    CString getCurrentDwgPathName() override { return R"(D:\plans\house.final.dwg)"; }
    std::optional<resbuf> getSystemVariable(const CString&) override { return std::nullopt; }
    // Records questions too. A question without a prepared answer counts as cancelled.
    Answer messageBox(const CString& text, const CString&, Box box) override
    {
        boxes.emplace_back(box, text);
        return box == Box::question ? next(answers).value_or(Answer::cancel) : Answer::ok;
    }

    // Copied before the constructor body writes the decimal point, so the destructor can restore
    // the earlier state.
    Registry mRegistry = Registry::currentUser();
};
