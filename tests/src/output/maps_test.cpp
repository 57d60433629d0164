/*
 * Checks two tables that the report looks things up in, column letters by key and texts by
 * placeholder name. Each sits behind one replaceable shared instance, so a test that installs its
 * own must put the standard one back for the tests that follow.
 */
#include "output/columns_map.hpp"
#include "output/placeholder_map.hpp"

#include <gtest/gtest.h>

namespace {

struct RegionalColumns : VyrOutExcelColumnsMap {
    RegionalColumns() { addValue(VyrOutExcelColumn::wallArea, "C"); }
    static void install() { setInstance(std::make_unique<RegionalColumns>()); }
};

struct RegionalPlaceholders : VyrOutTemplatePlaceholderMap {
    RegionalPlaceholders() { addValue("Excel_Sheet_Totals", 7010); }
    static void install() { setInstance(std::make_unique<RegionalPlaceholders>()); }
};

TEST(ColumnsMap, LettersEachSheetFromItsLeftEdgeToItsRight)
{
    CString letters;
    // Keys 0 to 78 have a column; -1 and 79 give Z. Each line of letters below is one sheet with
    // its first and last letter doubled: the first sheet uses keys 0 to 16 for A to O.
    for (int key = -1; key <= 79; ++key)
        letters += VyrOutExcelColumnsMap::getExcelColumn(VyrOutExcelColumn{key});
    EXPECT_EQ(letters, "Z"
                       "AABCDEFGHIJKLMNOO"
                       "AABCDEFGHIJKLL"
                       "AABCDEFGHIJKK"
                       "AABCDEFGHH"
                       "AABCDEFGG"
                       "AABCDEFGHIJKLMNN"
                       "Z");
}

TEST(PlaceholderMap, KnowsOnlyExactKeys)
{
    for (const char* key : {"", "$Excel_Sheet_Totals", "EXCEL_SHEET_TOTALS"})
        EXPECT_EQ(VyrOutTemplatePlaceholderMap::getLocalizedString(key), "") << key;
}

TEST(Maps, ARegionalVocabularyLastsUntilTheStandardOneReturns)
{
    const auto sample = [] {
        return VyrOutExcelColumnsMap::getExcelColumn(VyrOutExcelColumn::wallArea) + " " +
               VyrOutTemplatePlaceholderMap::getLocalizedString("Excel_Sheet_Totals");
    };
    RegionalColumns::install();
    RegionalPlaceholders::install();
    // The regional tables change one entry each: the wall area stands in C instead of N, and text
    // 7010 is "Walls".
    EXPECT_EQ(sample(), "C Walls");

    VyrOutExcelColumnsMap::replaceStandard();
    VyrOutTemplatePlaceholderMap::replaceStandard();
    EXPECT_EQ(sample(), "N Totals");
}

} // namespace
