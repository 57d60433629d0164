/*
 * Fills the CSV writer by row and column or through the Put functions of CsExcelManager, writes it
 * into a scratch folder and compares the text read back. The writer is one shared object, so its
 * mode, path, name and cells are set up before a test and reset by the base fixture.
 */
#include "tests/src/output/output_fixture.hpp"

#include <fmt/core.h>

namespace {

class CsvWriter : public OutputTest {
protected:
    CsvWriter()
    {
        csv.isCSVOutput() = true;
        csv.setExtension(".csv");
        csv.setOutputPath(folder / "report_");
        csv.setOutputFilename("Walls", false);
        // The figure formats outlive a test; setting them anew here picks up the decimal point
        // that the base fixture has just put in the registry.
        CsExcelManager::setDwgPrecision();
    }

    CString written()
    {
        EXPECT_EQ(csv.writeToFile(), ErrorStatus::ok);
        return readFile(folder / "report_Walls.csv").value();
    }
};

TEST_F(CsvWriter, PutsEachRowOnItsLineAndASeparatorAfterEachField)
{
    EXPECT_EQ(written(), "");
    csv.insertStr(4, 1, "c");
    csv.insertStr(2, 2, "replaced");
    csv.insertStr(2, 2, "b");
    csv.insertStr(2, 0, "a");
    // Rows count from 1 and columns from 0. Rows 1 and 3 have no cells and become bare line ends,
    // and in row 2 the later "b" replaces the earlier text.
    EXPECT_EQ(written(), "\r\na,,b,\r\n\r\n,c,\r\n");
}

TEST_F(CsvWriter, IsEmptyWithNothingButTheStamp)
{
    csv.insertStr(11, 2, "stamp");
    EXPECT_TRUE(csv.isEmpty());
    csv.insertStr(12, 0, "title");
    EXPECT_FALSE(csv.isEmpty());
}

TEST_F(CsvWriter, NoTextOrFigureBreaksItsRow)
{
    Registry::currentUser().writeText(kLocaleKey, "sDecimal", ",");
    CsExcelManager::setDwgPrecision();
    CsExcelManager::setColumnShift(3);
    CsExcelManager::PutTextInCell("A", 1, "Door 3'0\", \"left\"", false);
    CsExcelManager::PutCellValue("B", 1, "two\nlines", false);
    CsExcelManager::PutCellDouble("C", 1, 7.5, false, false, false);
    CsExcelManager::PutCellLength("D", 1, 0, false, false, false, "plain");
    CsExcelManager::PutCellArea("E", 1, 0, false, false, false, "a, b");
    CsExcelManager::PutCellVolume("F", 1, 1.234, false, false, false);
    // The shift of 3 does not move "A" in CSV output. 7.5 becomes 7,50, and as that comma would
    // split the field, it is quoted.
    EXPECT_EQ(written(), "\"Door 3'0\"\", \"\"left\"\"\",\"two\nlines\",\"7,50\",plain,\"a, b\",\"1,23\",\r\n");
}

TEST_F(CsvWriter, ATextThatASpreadsheetWouldCalculateIsMarkedAsTextButNoNumberOrSign)
{
    // Both text functions quote their field. A leading =, +, -, @ or tab brings an apostrophe
    // unless the text is a number, as -1,5 is, or signs alone, as --- is; a lone = still gets it.
    const std::pair<const char*, const char*> kFields[]{
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+SUM(A1:A9)", "\"'+SUM(A1:A9)\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"-2+3", "\"'-2+3\""},
        {"\t=1+1", "\"'\t=1+1\""},
        {"=", "\"'=\""},
        {"-1.01", "\"-1.01\""},
        {"+3", "\"+3\""},
        {"-1,5", "\"-1,5\""},
        {"-", "\"-\""},
        {"+", "\"+\""},
        {"---", "\"---\""},
        {"a=b", "\"a=b\""},
    };
    for (const auto& [text, field] : kFields) {
        csv.close();
        CsExcelManager::PutTextInCell("A", 1, text, false);
        CsExcelManager::PutCellValue("B", 1, text, false);
        CsExcelManager::PutCellDouble("C", 1, -2.5, false, false, false);
        EXPECT_EQ(written(), fmt::format("{0},{0},-2.50,\r\n", field)) << text;
    }
}

TEST_F(CsvWriter, AddsTheExtensionOnlyOnce)
{
    for (const auto& [name, full] : {std::pair{"a", "a.csv"}, {"all.CSV", "all.CSV"}, {"all.txt", "all.txt.csv"}}) {
        csv.setOutputFilename(name, true);
        EXPECT_EQ(csv.getFileName(), full);
    }
}

TEST_F(CsvWriter, ReportsWhatItCannotDo)
{
    EXPECT_EQ(csv.insertStr(0, 0, "x"), ErrorStatus::outsideTable);
    EXPECT_EQ(csv.insertStr(1, -1, "x"), ErrorStatus::outsideTable);

    csv.insertStr(1, 0, "x");
    // /dev/full can be opened but takes no byte, so this failure comes only when the cell is
    // written out; the other name fails because its folder does not exist.
    std::filesystem::create_symlink("/dev/full", folder / "report_Full.csv");
    for (const char* name : {"Full", "nowhere/Walls"}) {
        csv.setOutputFilename(name, false);
        EXPECT_EQ(csv.writeToFile(), ErrorStatus::fileError) << name;
    }
    EXPECT_TRUE(csv.writtenFiles().empty());

    csv.isCSVOutput() = false;
    EXPECT_EQ(csv.insertStr(1, 0, "x"), ErrorStatus::nothingToDo);
    EXPECT_EQ(csv.writeToFile(), ErrorStatus::nothingToDo);
}

} // namespace
