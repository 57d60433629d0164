/*
 * Pins down the text helpers: conversion between UTF-8 and UTF-16, comparison, splitting,
 * shortening, number reading, rounding and printf-like patterns. Malformed input is tested beside
 * good input, and the expectation is a defined result rather than an error. The tests share no
 * variables, so each can be changed alone.
 */
#include "system/text.hpp"

#include "system/resource_texts.hpp"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Text, SurvivesSixteenBitUnits)
{
    const CString text = "Küche \U0001F3E0";
    EXPECT_EQ(toUtf16(text), u"Küche \U0001F3E0");
    EXPECT_EQ(fromUtf16(toUtf16(text)), text);
}

TEST(Text, ReplacesWhatIsNotUnicode)
{
    // 0xFF can begin no UTF-8 sequence, and E2 82 is a three-byte sequence without its last byte,
    // which yields one replacement character, not two.
    EXPECT_EQ(toUtf16("a\xFF!\xE2\x82"), u"a\uFFFD!\uFFFD");
    EXPECT_EQ(fromUtf16(std::u16string{0xDC00, u'a', 0xD800}), "\uFFFDa\uFFFD");
}

TEST(Text, IgnoresCaseBeyondAscii)
{
    EXPECT_TRUE(equalsNoCase("KÜCHE", "küche"));
    EXPECT_FALSE(equalsNoCase("Kuche", "küche"));
    EXPECT_LT(compareNoCase("attic", "Bath"), 0);
}

TEST(Text, SplitsJoinsAndReplaces)
{
    EXPECT_EQ(split("a||b|", '|'), (CStringArray{"a", "", "b", ""}));
    EXPECT_TRUE(split("", '|').empty());
    EXPECT_EQ(join({"a", "", "b"}, "; "), "a; ; b");
    // Inserted text is not searched again, or a pattern found in its own replacement would never
    // be done.
    EXPECT_EQ(replaceAll("aXa", "a", "aa"), "aaXaa");
    EXPECT_EQ(replaceAll("ab", "", "x"), "ab");
    EXPECT_EQ(trimmed(" \"11\" ", " \""), "11");
}

TEST(Text, IsCutShortByItsSixteenBitUnitsAndNeverInsideACharacter)
{
    EXPECT_EQ(cutShort("Küche", 5), "Küche");
    EXPECT_EQ(cutShort("Küche", 4), "Küc…");
    // The ellipsis counts towards the limit and the house takes two units, so 4 leaves room only
    // for "ab" and the ellipsis, while 5 holds 2 + 2 + 1.
    EXPECT_EQ(cutShort("ab\U0001F3E0cd", 4), "ab…");
    EXPECT_EQ(cutShort("ab\U0001F3E0cd", 5), "ab\U0001F3E0…");
    EXPECT_EQ(cutShort("abc", 1), "…");
}

TEST(Text, ReadsNumbers)
{
    struct Case {
        const char* text;
        int integer;
        double real;
        bool isWhole;
    };
    // The leading reads take what they can and give 0 when nothing fits, so "-2e3" is -2 as an
    // integer but -2000 as a real. parseDouble wants the whole text to be a number, blanks around
    // it aside.
    for (const auto& [text, integer, real, isWhole] : {Case{"12abc", 12, 12, false},
                                                       {" +7.5 ", 7, 7.5, true},
                                                       {"-2e3", -2, -2000, true},
                                                       {"0,5", 0, 0, false},
                                                       {"", 0, 0, false},
                                                       {"nan", 0, 0, false},
                                                       {"+-1", 0, 0, false},
                                                       {"9999999999", INT32_MAX, 9999999999, true}}) {
        EXPECT_EQ(leadingInteger(text), integer) << text;
        EXPECT_EQ(leadingDouble(text), real) << text;
        EXPECT_EQ(parseDouble(text), isWhole ? std::optional(real) : std::nullopt) << text;
    }
}

TEST(Text, RoundsFiguresOnATieAwayFromZeroWhateverNoiseTheyCarry)
{
    struct Case {
        double value;
        int decimals;
        const char* printed;
    };
    // Far below the tolerance, which is 5e-7 for two decimals: 3.8349996 lies 4e-7 below the tie
    // and goes up, 3.834999 lies 1e-6 below it and goes down.
    const double noise = 4e-9;
    for (const auto& [value, decimals, printed] : {
             Case{3.835, 2, "3.84"}, // a little below the tie as a double
             {3.835 - noise, 2, "3.84"},
             {3.835 + noise, 2, "3.84"},
             {-3.835 + noise, 2, "-3.84"},
             {0.885 * std::cos(0.1) / std::cos(0.1), 2, "0.89"},
             {2.675, 2, "2.68"},
             {77.305 - noise, 2, "77.31"},
             {3.8349, 2, "3.83"},
             {3.8349996, 2, "3.84"}, // within half a ten-thousandth of the last decimal: noise
             {3.834999, 2, "3.83"},
             {2.5 - noise, 0, "3"},
             {-0.004, 2, "0.00"},
             {-0.0, 0, "0"},
         }) {
        EXPECT_EQ(fmt::format("{:.{}f}", roundedForPrint(value, decimals), decimals), printed) << value;
        EXPECT_EQ(fmt::format("{:.{}f}", roundedForPrint(withoutNoise(value, decimals), decimals), decimals), printed);
    }
    EXPECT_EQ(roundedForPrint(1e300, 2), 1e300);
    EXPECT_EQ(withoutNoise(0.1 + 0.2, 2), 0.3);
}

TEST(Text, FillsPatternsAsPrintfDoes)
{
    EXPECT_EQ(formatPattern("%s %03d: %.2lf%%", CString("Wall"), 7U, 1.256), "Wall 007: 1.26%");
    EXPECT_EQ(formatPattern("%-4s|%X|%.1f|%.3d|%ld", "ab", 255, 2, 5, -5'000'000'000), "ab  |FF|2.0|005|-5000000000");
}

TEST(Text, WithstandsPatternsThatDoNotFitTheirArguments)
{
    EXPECT_EQ(formatPattern("%s %d %d", 5, "five", 0.5), "5 five 0.5");
    // Placeholders without an argument, and %n, stay in the output as written.
    EXPECT_EQ(formatPattern("%d %s %n %", 1), "1 %s %n %");
    EXPECT_EQ(formatPattern("%999999999d %*d", 1), "%999999999d %*d");
    EXPECT_EQ(formatPattern("%+s %#05s %.d", "a", "b", 3), "a b 3");
}

TEST(ResourceTexts, AreReadLineByLine)
{
    // Only the first equals sign separates number and text, quotes keep outer blanks, and a
    // backslash with n becomes a line break.
    const ResourceTexts texts("# 1 = no\r\n2 = a = b\r\n\n3 = \" of \"\n4 = one\\ntwo");
    EXPECT_EQ(texts.text(1), "");
    EXPECT_EQ(texts.text(2), "a = b");
    EXPECT_EQ(texts.text(3), " of ");
    EXPECT_EQ(texts.text(4), "one\ntwo");
    EXPECT_EQ(resourceText("NoSuchModule", 2), "");
}

} // namespace
