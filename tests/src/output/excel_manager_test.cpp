/*
 * Exercises the static spreadsheet functions on a blank workbook in an application that the
 * fixture owns. The calls share a current worksheet, a column shift and the number formats, so the
 * result of one depends on those before it. Effects are read back through the getters or from a
 * copy that savedWorkbook() saves and parses.
 */
#include "tests/src/output/output_fixture.hpp"

#include "family/base/drawing_settings.hpp"

namespace {

using Excel = CsExcelManager;
using testing::ElementsAre;
using testing::HasSubstr;

class Workbook : public OutputTest {
protected:
    // The second argument accepts a blank workbook where the template does not exist; without it
    // the same path gives templateNotOpened.
    Workbook() { EXPECT_EQ(Excel::startExcel(folder / "missing.xlt", true), ErrorStatus::ok); }

    static CStringArray names()
    {
        CStringArray all;
        for (int index = 1; index <= Excel::getWorksheetCount(); ++index)
            all.push_back(Excel::getWorksheetName(index));
        return all;
    }

    // Renames the one sheet of the blank workbook, then asks for each name; the first exists by
    // then and is not added twice. The last name ends up current. ASSERT_TRUE needs a function
    // that returns nothing.
    static void nameSheets(const CStringArray& sheets)
    {
        Excel::renameCurrentWorksheet(sheets.front());
        for (const CString& name : sheets)
            ASSERT_TRUE(Excel::addWorksheet(name, false));
    }
};

TEST_F(Workbook, AttachesToTheRunningApplicationAndLeavesItWithTheUser)
{
    const auto running = automation::runningServer(spreadsheet::kProgramId);
    EXPECT_EQ(Excel::startExcel(folder / "missing.xlt"), ErrorStatus::templateNotOpened);
    EXPECT_EQ(automation::runningServer(spreadsheet::kProgramId), running);
    EXPECT_TRUE(application->isWithUser());
    EXPECT_EQ(application->workbooks().size(), 1U);

    application.reset();
    EXPECT_EQ(Excel::startExcel(folder / "missing.xlt", true), ErrorStatus::nothingToDo);
}

TEST_F(Workbook, DoesNothingInCsvOutputOrWithoutAConnection)
{
    const auto expectRefusals = [] {
        EXPECT_FALSE(Excel::selectWorksheet("New", true) || Excel::selectWorksheet(1) ||
                     Excel::copyWorksheet("Sheet1", "Copy", true, true) || Excel::renameCurrentWorksheet("Other") ||
                     Excel::deleteCurrentWorksheet(false) || Excel::deleteWorksheet(1, false));
        EXPECT_EQ(Excel::getCurWorksheetName() + Excel::getWorksheetName(1), "");
        Excel::PutTextInCell("A", 1, "lost", true);
    };
    // The only sheet of a workbook cannot be deleted anyway, so the refused deletions mean
    // something only with a second one.
    Excel::addWorksheet("Second", false);

    csv.isCSVOutput() = true;
    expectRefusals();
    // -1 tells of CSV output, -2 further down of a closed connection.
    EXPECT_EQ(Excel::getWorksheetCount(), -1);

    csv.isCSVOutput() = false;
    Excel::stopExcel();
    expectRefusals();
    EXPECT_EQ(Excel::getWorksheetCount(), -2);
    EXPECT_TRUE(Excel::GetCellValue("A", 1).isEmpty());

    const auto book = savedWorkbook();
    EXPECT_THAT(test::namesOf(book), ElementsAre("Sheet1", "Second"));
    EXPECT_TRUE(book[1].cells.empty());
}

TEST_F(Workbook, SelectsAddsAndDeletesWorksheets)
{
    nameSheets({"A", "B", "C"});
    Excel::setColumnShift(2);
    // Cut down to 16 bits, 65'537 would be 1, the index of an existing sheet.
    EXPECT_FALSE(Excel::selectWorksheet("D", false) || Excel::selectWorksheet(4) || Excel::selectWorksheet(65'537));
    EXPECT_EQ(Excel::getCurWorksheetName(), "C");
    EXPECT_TRUE(Excel::addWorksheet("A", true));
    // Asking for a sheet that exists keeps the shift, whereas after the creation of D it is 0.
    EXPECT_EQ(Excel::dColShift, 2);
    EXPECT_TRUE(Excel::selectWorksheet("D", true));
    EXPECT_EQ(Excel::dColShift, 0);

    // Once the current sheet is deleted, none is current. Of A, B and C, index 1 removes A and the
    // name removes C; B is refused as the last one left. The application's alerts must be on again
    // afterwards.
    EXPECT_TRUE(Excel::deleteCurrentWorksheet(false));
    EXPECT_EQ(Excel::getCurWorksheetName(), "");
    EXPECT_TRUE(Excel::deleteWorksheet(1, false) && Excel::deleteWorksheet("C", false));
    EXPECT_FALSE(Excel::deleteWorksheet("C", false) || Excel::deleteWorksheet("B", false));
    EXPECT_THAT(names(), ElementsAre("B"));
    EXPECT_TRUE(automation::runningServer(spreadsheet::kProgramId).get(spreadsheet::kDisplayAlerts).truth());
}

TEST_F(Workbook, ACopyJoinsItsSeriesAndLeavesOlderCopiesAlone)
{
    nameSheets({"Plan", "Plan (2)", "Room", "Room (2)", "End"});
    Excel::selectWorksheet("Plan", false);
    Excel::PutTextInCell("A", 1, "original", false);

    // Room and Room (2) are taken, so the copy becomes Room (3), stands behind them and is
    // current.
    EXPECT_TRUE(Excel::copyWorksheet("Plan", "Room", true, true));
    EXPECT_EQ(Excel::GetCellValue("A", 1).text(), "original");
    EXPECT_TRUE(Excel::copyWorksheet("End", "End", false, true));
    EXPECT_THAT(names(), ElementsAre("Plan", "Plan (2)", "Room", "Room (2)", "Room (3)", "End", "End (2)"));

    // Room is taken and no number may be added, so the call returns false. The copy is there all
    // the same, as Plan (3) right behind Plan, while End (2) stays current.
    EXPECT_FALSE(Excel::copyWorksheet("Plan", "Room", true, false));
    EXPECT_EQ(Excel::getWorksheetName(2), "Plan (3)");
    EXPECT_EQ(Excel::getCurWorksheetName(), "End (2)");
}

TEST_F(Workbook, AddressesFollowTheColumnShift)
{
    // With A as 0, X is 23 and 3 more make 26, which is AA; Z is 25 and 27 more make 52, which is
    // BA. A negative shift has no effect.
    for (const auto& [shift, column, address] :
         {std::tuple{0, "D", "D7"}, {3, "B", "E7"}, {3, "X", "AA7"}, {27, "Z", "BA7"}, {-2, "D", "D7"}}) {
        Excel::setColumnShift(shift);
        EXPECT_EQ(Excel::adr(column, 7), address);
    }
}

TEST_F(Workbook, SearchesColumnByColumnWithinItsBounds)
{
    int row = -1;
    int column = -1;
    Excel::PutTextInCell("A", 100, "mark", false);
    Excel::PutTextInCell("A", 1, "Mark", false);
    // Row 100 lies beyond the search and upper case does not match lower case. A miss leaves row
    // as it was.
    EXPECT_FALSE(Excel::findString("mark", row, column));
    EXPECT_EQ(row, -1);

    Excel::PutTextInCell("D", 1, "mark", false);
    Excel::PutTextInCell("B", 99, "mark", false);
    EXPECT_TRUE(Excel::findString("mark", row, column));
    // B99 is met before D1 because column B is searched down to its end first. Both results count
    // from 1.
    EXPECT_EQ(std::pair(row, column), std::pair(99, 2));
}

TEST_F(Workbook, FiguresArriveAsNumbersInTheDrawingsPrecision)
{
    VyrDrawingSettings::openCurrent(&drawing.database(), OpenMode::write)->setPrecisions({0, 2, 3});
    const CString options = R"(Software\Microsoft\Office\16.0\Excel\Options)";
    Registry::currentUser().writeText(options, "DecimalSeparator", ",");
    // With 1 the point of the system applies, with 0 the comma from the options of the
    // spreadsheet.
    for (const auto& [followsSystem, format] : {std::pair{1, "0.00"}, {0, "0,00"}}) {
        Registry::currentUser().writeInteger(options, "UseSystemSeparators", followsSystem);
        Excel::setDwgPrecision();
        EXPECT_EQ(Excel::szFmtArea, format);
    }

    Excel::PutCellLength("A", 1, 2.25, true, false, true);
    Excel::PutCellArea("B", 1, 7.504, false, true, false);
    Excel::PutCellVolume("C", 1, 1.23456, false, false, false);
    Excel::PutCellArea("D", 1, 7.5, false, false, false, "none");
    const test::SavedSheet sheet = savedWorkbook()[0];
    const auto cell = [&](const char* at) {
        return std::tuple(sheet[at].text, sheet[at].isNumber, sheet[at].numberFormat);
    };
    // The last pass left a comma in the formats, yet the file holds them with a point. The length
    // keeps its 2.25 under a format without decimals, whereas 7.504 and 1.23456 are rounded to 7.5
    // and 1.235.
    EXPECT_EQ(cell("A1"), std::tuple("2.25", true, "0"));
    EXPECT_EQ(cell("B1"), std::tuple("7.5", true, "0.00"));
    EXPECT_EQ(cell("C1"), std::tuple("1.235", true, "0.000"));
    EXPECT_EQ(cell("D1"), std::tuple("none", false, ""));
    EXPECT_TRUE(sheet["A1"].italic && !sheet["A1"].bold && sheet["B1"].bold);
    EXPECT_EQ(sheet["A1"].borders + "/" + sheet["B1"].borders, "LRTB/");
}

TEST_F(Workbook, MergesAlignsAndFramesRanges)
{
    Excel::PutRangeValue("A", 1, "B", 2, "007", true, true);
    Excel::SetRangeAlignments("A", 1, "B", 2, spreadsheet::kAlignTop, spreadsheet::kAlignCentre);
    Excel::MergeRange("C", 1, "D", 1);
    Excel::FillBorderRange("A", 14, 16);

    const test::SavedSheet sheet = savedWorkbook()[0];
    // The range is framed as a whole: A1 has just the left and top edge, B2 the right and bottom
    // one. "007" keeps its zeros, so it went in as text.
    EXPECT_EQ(std::tuple(sheet["A1"].text, sheet["A1"].alignment, sheet["A1"].borders, sheet["B2"].borders),
              std::tuple("007", "center/top", "LT", "RB"));
    EXPECT_THAT(sheet.xml, HasSubstr(R"(<mergeCell ref="A1:B2"/><mergeCell ref="C1:D1"/>)"));
    // The last row given to FillBorderRange() is not framed itself.
    EXPECT_EQ(sheet["A15"].borders + "/" + sheet["A16"].borders, "LRTB/");
}

TEST_F(Workbook, ARangeOnlyGrowsAndByItsLastRow)
{
    const auto heightOfRow = [](int row) {
        double width = 0;
        double height = 0;
        Excel::GetRangeSize("A", row, "B", row, width, height);
        return height;
    };
    // Three rows of 15 make 45, which is more than 40, so nothing changes. For 60.5 the last row
    // takes what the other two leave, 60.5 - 30 = 30.5.
    Excel::SetRangeSize("A", 3, "B", 5, 0, 40);
    EXPECT_EQ(heightOfRow(5), 15);
    Excel::SetRangeSize("A", 3, "B", 5, 0, 60.5);
    EXPECT_EQ(heightOfRow(5), 30.5);
    Excel::SetRangeSize("A", 7, "B", 7, 0, 20.9);
    EXPECT_EQ(heightOfRow(7), 20);
}

} // namespace
