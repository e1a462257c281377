/*
 * Checks the text that numbers and date serials turn into, mostly as tables of inputs with the
 * exact strings expected. The spreadsheet test chains two steps: spreadsheetSerialToOle shifts a
 * workbook serial to the day count that oleDate then formats. The tests share no state, and a
 * failing case does not stop the ones after it.
 */
#include "data/table/ValueText.h"

#include <gtest/gtest.h>

TEST(ValueText, GeneralNumberText)
{
    const struct {
        double value;
        // Counts significant digits: 12345678901 has 11, so at 10 digits it takes an exponent, and
        // its trailing zero is dropped. A whole number keeps its point.
        int digits;
        const char *text;
    } cases[] = {
        {3.0, 20, "3."},
        {2.5, 20, "2.5"},
        {0.1, 20, "0.10000000000000000555"},
        {12345.0, 20, "12345."},
        {-15.25, 20, "-15.25"},
        {0.0, 20, "0."},
        {9583638582.0, 20, "9583638582."},
        {1e20, 20, "1.e+020"},
        {0.01, 20, "1.0000000000000000208e-002"},
        {444.555f, 10, "444.5549927"},
        {0.5f, 10, "0.5"},
        {1234567890.0, 10, "1234567890."},
        {12345678901.0, 10, "1.23456789e+010"},
        {-0.05, 10, "-5.e-002"},
        {1995.5, 20, "1995.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValueText::generalNumber(c.value, c.digits), QString::fromLatin1(c.text)) << c.value;
}

TEST(ValueText, OleDates)
{
    const struct {
        double serial;
        const char *text;
    } cases[] = {
        {0.0, "1899-12-30 00:00:00"},
        {2.0, "1900-01-01 00:00:00"},
        {44361.53125, "2021-06-14 12:45:00"},
        {-1.1, "1899-12-29 02:24:00"}, // whole part the day, the fraction the time of day
        {-728.0, "1898-01-01 00:00:00"},
        {0.4583333333333333, "1899-12-30 11:00:00"},
        {1.99998, "1899-12-31 23:59:58"},
        {1.999999999, "1900-01-01 00:00:00"}, // rounded to the second
        {2958465.0, "9999-12-31 00:00:00"},
        {-657434.0, "0100-01-01 00:00:00"},
        {2958466.0, "Invalid DateTime"},
        {-657435.0, "Invalid DateTime"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValueText::oleDate(c.serial), QString::fromLatin1(c.text)) << c.serial;
    EXPECT_EQ(ValueText::oleDate(44361.5, QStringLiteral("%d.%m.%y %%")), QStringLiteral("14.06.21 %"));
}

TEST(ValueText, SpreadsheetSerials)
{
    // Day 1 of the 1900 system is OLE day 2, but from serial 61 both agree, because spreadsheets
    // count a 29 February 1900 that did not exist.
    EXPECT_EQ(ValueText::oleDate(ValueText::spreadsheetSerialToOle(1, false)), QStringLiteral("1900-01-01 00:00:00"));
    EXPECT_EQ(ValueText::oleDate(ValueText::spreadsheetSerialToOle(10.632060185185, false)),
              QStringLiteral("1900-01-10 15:10:10"));
    EXPECT_EQ(ValueText::oleDate(ValueText::spreadsheetSerialToOle(61, false)), QStringLiteral("1900-03-01 00:00:00"));
    // With true the count starts in 1904: 38517 + 1462 = 39979.
    EXPECT_EQ(ValueText::oleDate(ValueText::spreadsheetSerialToOle(38517, true)),
              QStringLiteral("2009-06-15 00:00:00"));
}
