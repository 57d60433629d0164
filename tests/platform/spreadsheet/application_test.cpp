/*
 * Drives the spreadsheet server through Dispatch objects, as an automation client would, and
 * checks what comes of it. Most cases put values, formats or sheets in through the fixture, then
 * save the newest workbook to a scratch folder, commit the batch and compare what a reader finds
 * in the file. A few look straight into the application's model or at a bare Sheet instead. The
 * server can be found just while an Application lives, so the fixture's application has to exist
 * before its first Dispatch is fetched.
 */
#include "spreadsheet/application.hpp"

#include "spreadsheet/workbook_file.hpp"
#include "tests/platform/commit_all.hpp"
#include "tests/platform/scratch_folder.hpp"
#include "tests/support/saved_report.hpp"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <random>

namespace {

using namespace spreadsheet;
using automation::Dispatch;
using automation::Omitted;
using testing::ElementsAre;
using testing::HasSubstr;

// The prefixes s and x are bound to made-up namespaces, yet the tests below expect attributes such
// as s:Name to be read. The reader therefore must not depend on what the prefixes stand for.
CString templateWith(const CString& body)
{
    return R"(<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:s="urn:x" xmlns:x="urn:y">)" + body +
           "</Workbook>";
}

// Members are made in the order of their declaration and destroyed in reverse: the application
// registers the server before `workbooks` asks for it, and the Dispatch objects go before the
// application does.
class Spreadsheet : public testing::Test {
protected:
    // Until this or open() has run, `sheets` is an empty Dispatch, and every use of it throws.
    void addBlank() { sheets = workbooks.call(kAdd).object().get(kSheets).object(); }
    // When the server refuses the content, the exception leaves before the assignment, so `sheets`
    // keeps its former value.
    void open(const CString& content)
    {
        sheets = workbooks.call(kOpen, {folder.write("form.xlt", content)}).object().get(kSheets).object();
    }

    // The key is a position counted from 1 or a sheet's name. It is looked up anew at each call,
    // so after a move sheet() means whichever sheet is first by then.
    Dispatch sheet(const automation::Variant& key = 1) const { return sheets.get(kItem, {key}).object(); }
    Dispatch cells(const char* first, const char* last = nullptr) const
    {
        return sheet().get(kRange, {first, last ? last : first}).object();
    }

    // Takes the workbook opened last and writes over the book.xlsx of an earlier call. The checks
    // are EXPECT because ASSERT cannot be used in a function that returns a value.
    std::vector<test::SavedSheet> saved() const
    {
        ReplacementBatch outputs;
        EXPECT_EQ(saveWorkbook(*application.workbooks().back(), folder / "book.xlsx", outputs), ErrorStatus::ok);
        EXPECT_EQ(commitAll(outputs), ErrorStatus::ok);
        return test::readWorkbook(folder / "book.xlsx");
    }

    ScratchFolder folder;
    Application application;
    Dispatch workbooks = automation::startServer(kProgramId).get(kWorkbooks).object();
    Dispatch sheets;
};

TEST(SpreadsheetServer, IsFoundOnlyWhileItIsRegistered)
{
    EXPECT_FALSE(automation::startServer("Excel.Application"));
    {
        const Application application;
        // An application that lives is registered but does not count as running until a client has
        // started it.
        EXPECT_FALSE(automation::runningServer("Excel.Application"));
        const Dispatch started = automation::startServer("Excel.Application");
        EXPECT_EQ(automation::runningServer("Excel.Application"), started);
        EXPECT_THROW(started.call(kVersion), automation::Error) << "a property is no method";
    }
    EXPECT_FALSE(automation::runningServer("Excel.Application"));
    EXPECT_THROW(Dispatch().get(kVersion), automation::Error);
}

// The member numbers stand here as bare values, unlike in the other tests, so a constant that was
// changed by mistake along with the server would still be noticed here.
TEST_F(Spreadsheet, AnswersThePublishedNumbers)
{
    const Dispatch program = automation::runningServer(kProgramId);
    program.put(0x22E, true);
    program.put(0x4BA, true);
    EXPECT_TRUE(application.isWithUser());

    const Dispatch list = program.get(0x23C).object().call(0xB5).object().get(0x1E5).object();
    EXPECT_EQ(list.get(0x76).number(), 1);
    const Dispatch range = list.get(0xAA, {1}).object().get(0xC5, {"B2"}).object();
    range.put(0x56C, 2.5);
    range.put(0xC1, "0.0");
    // Clients pass integers of different widths, so a 16-bit and a 32-bit argument must both be
    // understood in one call.
    range.call(0x42B, {std::int16_t{1}, 2, -4105});
    range.get(0x92).object().put(0x60, std::int16_t{1});
    EXPECT_EQ(range.get(0x06).number(), 2.5);

    // The borders are spelled with one letter for each side that has a line. Bold was put as the
    // 16-bit number 1 and must still arrive as true.
    const test::SavedCell cell = saved()[0]["B2"];
    EXPECT_EQ(std::tie(cell.text, cell.numberFormat, cell.borders, cell.bold), std::tuple("2.5", "0.0", "LRTB", true));
}

TEST_F(Spreadsheet, TextBecomesANumberUnlessTheCellHoldsTextAndNeverAFormula)
{
    struct Case {
        const char *typed, *format, *stored;
        bool isNumber;
    };
    addBlank();
    for (const auto& [typed, format, stored, isNumber] : {Case{"-7.50", "", "-7.5", true},
                                                          {"007", "", "7", true},
                                                          {"007", "@", "007", false},
                                                          {"=1+1", "", "=1+1", false},
                                                          {"1, 2", "", "1, 2", false},
                                                          {"nan", "", "nan", false},
                                                          {"Küche <&>", "@", "Küche <&>", false}}) {
        // The format goes in first because it decides how the next value is taken: "007" becomes 7
        // under "" but stays "007" under "@". Putting "" also clears the "@" that an earlier case
        // left in the same cell.
        cells("A1").put(kNumberFormat, format);
        cells("A1").put(kValue2, typed);
        const test::SavedCell cell = saved()[0]["A1"];
        EXPECT_EQ(std::tie(cell.text, cell.isNumber, cell.isFormula), std::tuple(stored, isNumber, false)) << typed;
    }
}

TEST_F(Spreadsheet, EveryTextReadsBackAsItWasEvenWhereTheFileCannotHoldItAsItIs)
{
    using namespace std::string_literals;
    // The file spells a character that XML cannot hold as _xHHHH_, so text that already looks like
    // that needs its underscore spelled too: left alone, "a_x0041_b" would read back as "aAb". A
    // bare \r would come back from an XML parser as \n. The s suffix keeps the text behind the
    // NUL, where a plain literal would end.
    const CStringArray texts{"a\uFFFEb\uFFFFc", "a_x0041_b",  "_x005F_x0041_",     "_x00e9__X0041_", "_x41_",
                             "a\x01b\rc\td\ne", "nul\0byte"s, "\U0001F600_xD83D_", "\uFFFD_"};
    addBlank();
    for (std::size_t row = 0; row < texts.size(); ++row)
        cells(fmt::format("A{}", row + 1).c_str()).put(kValue2, texts[row]);
    const test::SavedSheet sheet = saved().at(0);
    for (std::size_t row = 0; row < texts.size(); ++row)
        EXPECT_EQ(sheet[fmt::format("A{}", row + 1)].text, texts[row]) << row + 1;
}

TEST_F(Spreadsheet, ACellHoldsNoLongerTextThanAFileCan)
{
    // The limit counts UTF-16 units, of which the emoji takes two: limit - 2 + 2 just fits,
    // although in UTF-8 it is limit + 2 bytes.
    const CString longest = CString(kCellTextLimit - 2, 'a') + "\U0001F600";
    addBlank();
    cells("A1").put(kValue2, longest);
    // Both are one unit too long. The second has exactly as many characters as the limit, so
    // counting characters would wrongly let it in.
    for (const CString& longer : {longest + "a", CString(kCellTextLimit - 1, 'a') + "\U0001F600"}) {
        EXPECT_THROW(cells("A2").put(kValue2, longer), automation::Error);
        EXPECT_THROW(cells("A2").put(kValue, longer), automation::Error);
    }
    EXPECT_EQ(saved().at(0)["A1"].text, longest);
}

TEST_F(Spreadsheet, SavesALocalisedNumberFormatWithAPoint)
{
    addBlank();
    // A lone comma or Arabic separator before the decimals becomes a point, while the comma in
    // "#,##0" groups thousands and has to stay.
    for (const auto& [given, stored] :
         {std::pair{"0,00", "0.00"}, {"0٫000", "0.000"}, {"0", "0"}, {"#,##0", "#,##0"}, {"0.00%", "0.00%"}}) {
        cells("A1").put(kNumberFormat, given);
        EXPECT_EQ(application.workbooks()[0]->sheets()[0]->at({}).format.numberFormat.spelling(), stored);
    }
}

TEST(SpreadsheetSheet, OverlappingOutlinesDrawEveryEdgeAndNoOther)
{
    std::mt19937 random(7);
    // Sixty rows by three columns are few enough for twelve areas to overlap and share edges
    // often.
    const auto anywhere = [&] { return Position{static_cast<int>(random() % 60), static_cast<int>(random() % 3)}; };
    for (int round = 0; round < 50; ++round) {
        Sheet sheet;
        std::map<std::pair<int, int>, std::array<Line, 4>> expected;
        for (int i = 0; i < 12; ++i) {
            const Area area = Area::between(anywhere(), anywhere());
            sheet.outline(area);
            area.forEach([&](Position at) {
                // Indexed by Side, so the order must be left, top, right, bottom. In an area of
                // one cell all four are true.
                const std::array isEdge{at.column == area.first.column, at.row == area.first.row,
                                        at.column == area.last.column, at.row == area.last.row};
                for (const Side side : {kLeft, kTop, kRight, kBottom})
                    if (isEdge[side])
                        expected[{at.row, at.column}][side] = Line::thin;
            });
        }
        // Cells that no outline touched are compared as well: the map's operator[] makes them an
        // entry without lines. A failed ASSERT leaves just the lambda, not the loop over the
        // rounds.
        Area{{0, 0}, {59, 2}}.forEach([&](Position at) {
            ASSERT_EQ(sheet.at(at).format.borders, (expected[{at.row, at.column}]));
        });
    }
}

TEST_F(Spreadsheet, RefusesBadNamesAddressesAndTheLastSheetsDeletion)
{
    addBlank();
    const Dispatch second = sheets.call(kAdd).object();
    // "sheet1" clashes with the first sheet's "Sheet1" because case does not count, and 32
    // characters are one more than a sheet name may have.
    for (const CString& name : CStringArray{"", "sheet1", "a/b", "[a]", "'a", CString(32, 'x')})
        EXPECT_THROW(second.put(kName, name), automation::Error) << name;
    // The long column name must not overflow while it is turned into a number, and row 9999999
    // lies below the last row, 1048576.
    for (const char* address : {"", "A0", "7", "A", "A1x", "ZZZZZZZZZ1", "A9999999"})
        EXPECT_THROW(cells(address), automation::Error) << address;

    second.call(kActivate);
    second.call(kDelete);
    // The client still holds the deleted sheet's Dispatch, which must answer with an error and not
    // reach into a sheet that is gone.
    EXPECT_THROW(second.get(kRange, {"A1"}), automation::Error);
    EXPECT_THROW(sheet().call(kDelete), automation::Error);
    EXPECT_THAT(test::namesOf(saved()), ElementsAre("Sheet1"));
}

TEST_F(Spreadsheet, CopiesAndMovesSheets)
{
    addBlank();
    cells("A1").put(kValue, "first");
    // The arguments are the sheet to go before and the sheet to go after. Both copies are put
    // right after Sheet1, which gives Sheet1, (3), (2).
    sheet().call(kCopy, {Omitted{}, sheet()});
    sheet().call(kCopy, {Omitted{}, sheet()});
    cells("A1").put(kValue, "changed");
    // Sheet1 goes behind the third sheet, giving (3), (2), Sheet1; then (2) goes before the first,
    // giving (2), (3), Sheet1.
    sheet().call(kMove, {Omitted{}, sheet(3)});
    sheet("Sheet1 (2)").call(kMove, {sheet()});

    const auto book = saved();
    EXPECT_THAT(test::namesOf(book), ElementsAre("Sheet1 (2)", "Sheet1 (3)", "Sheet1"));
    EXPECT_EQ(book[0]["A1"].text, "first");
    EXPECT_EQ(book[2]["A1"].text, "changed");
}

TEST_F(Spreadsheet, CarriesATemplatesLookIntoTheFile)
{
    open(templateWith(R"(
        <Styles>
          <Style s:ID="Default"><Font s:FontName="Arial"/></Style>
          <Style s:ID="right"><Alignment s:Horizontal="Right" s:Vertical="Top"/></Style>
          <Style s:ID="head" s:Parent="right"><Font s:Bold="1"/><Interior s:Color="#102030"/>
            <Borders><Border s:Position="Bottom" s:LineStyle="Continuous" s:Weight="2"/></Borders></Style>
        </Styles>
        <Worksheet s:Name="Form"><Table>
            <Column s:Index="2" s:Span="1" s:Width="90" s:StyleID="right"/>
            <Row s:Index="2" s:Height="30">
              <Cell s:MergeAcross="1" s:StyleID="head"><Data s:Type="String">0<B>07</B></Data></Cell>
              <Cell><Data s:Type="Number">12.5</Data></Cell>
            </Row></Table>
          <WorksheetOptions><PageSetup><Layout x:Orientation="Landscape"/></PageSetup><FitToPage/>
            <Print><FitHeight>0</FitHeight></Print><FreezePanes/><SplitHorizontal>2</SplitHorizontal>
          </WorksheetOptions></Worksheet>)"));
    // Column A has the default width of 48. Index 2 with Span 1 covers B and C, 90 each. Row 1 has
    // the default height of 15.
    EXPECT_EQ(cells("A1", "C2").get(kWidth).number(), 48 + 90 + 90);
    EXPECT_EQ(cells("A1", "C2").get(kHeight).number(), 15 + 30);
    cells("C9").put(kValue2, "later");

    const test::SavedSheet form = saved().at(0);
    const test::SavedCell head = form["A2"];
    // The look comes from three styles: the font name from Default, the alignment from the parent
    // "right", and the rest from "head". The text joins the pieces around the inner B element and
    // stays text because its type is String.
    EXPECT_EQ(std::tie(head.text, head.fontName, head.bold, head.fill, head.borders, head.alignment),
              std::tuple("007", "Arial", true, "FF102030", "B", "right/top"));
    EXPECT_TRUE(form["C2"].isNumber);
    EXPECT_EQ(form["C9"].alignment, "right/top") << "a new cell looks like its column";
    for (const char* setting : {R"(<mergeCell ref="A2:B2"/>)", R"(ht="30")", R"(min="3" max="3" width="17.14)",
                                R"(ySplit="2")", R"(orientation="landscape")", R"(fitToHeight="0")"})
        EXPECT_THAT(form.xml, HasSubstr(setting));
}

TEST_F(Spreadsheet, RefusesWhatIsNoTemplate)
{
    const auto withRows = [](const char* rows) {
        return templateWith(fmt::format(R"(<Worksheet s:Name="a"><Table>{}</Table></Worksheet>)", rows));
    };
    // The last two guard against large numbers: a span of 2147483647 overflows an int once a row
    // is added, and the merged area would cover over 14 billion cells although neither side alone
    // exceeds a sheet.
    for (const CString& content : {CString("PK\3\4"), templateWith(""), templateWith("<Worksheet/>"),
                                   withRows(R"(<Row s:Index="-3"/>)"), withRows(R"(<Row s:Span="2147483647"/>)"),
                                   withRows(R"(<Row><Cell s:MergeAcross="16000" s:MergeDown="900000"/></Row>)")})
        EXPECT_THROW(open(content), automation::Error) << content;
    EXPECT_TRUE(application.workbooks().empty());
}

TEST_F(Spreadsheet, AFailedSaveLeavesTheOldFileWhole)
{
    addBlank();
    saved();
    const auto before = readFile(folder / "book.xlsx");

    // A cell holds it, but spelled for the file it runs beyond what the file's cell holds.
    cells("A1").put(kValue, CString(5'000, '\x01'));
    ReplacementBatch outputs;
    // Spelled as _x0001_, each character takes seven, so 5'000 become 35'000, more than the 32'767
    // that a cell in the file may hold.
    EXPECT_EQ(saveWorkbook(*application.workbooks()[0], folder / "book.xlsx", outputs), ErrorStatus::fileError);
    EXPECT_EQ(saveWorkbook(*application.workbooks()[0], folder / "nowhere/book.xlsx", outputs), ErrorStatus::fileError);
    EXPECT_EQ(readFile(folder / "book.xlsx"), before);
    // The batch is still alive here, so a temporary file that a failed save had left waiting would
    // show up in the list.
    EXPECT_THAT(folder.fileNames(), ElementsAre("book.xlsx"));
}

} // namespace
