/*
 * Tables of texts and results for two ways of reading a number. A count takes the number at the
 * start, ignores what follows and is 0 when there is none, while a rectangle item must be one
 * number from end to end. Both round a half to the even neighbour and give no value when the
 * rounded result does not fit.
 */
#include "base/number_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using assistant::readCount16;
using assistant::readCount32;
using assistant::readRectangleItem;

namespace {

// No expected value means that the reader must refuse the text. The 16-bit reader shares this
// type, its results being widened for the comparison.
struct Case {
    std::string_view text;
    std::optional<std::int32_t> expected;
};

}  // namespace

TEST(CountRule, TakesTheLeadingNumberRoundedHalfToEven) {
    // An exponent without digits is dropped, so "12E+" is 12, while "25e-1" is 2.5 and rounds to
    // 2. The limit applies after rounding: 2147483647.5 goes to the even 2147483648, which no
    // longer fits. The rows with very long digits or exponents need exact handling, since a double
    // would lose the last 1 of 2.5000000000000000000001 and round to 2.
    const Case cases[] = {
        {"12", 12},
        {"007", 7},
        {"999999999", 999999999},
        {"1000000000", 1000000000},
        {"12 apples", 12},
        {"", 0},
        {"apples", 0},
        {"-", 0},
        {"--5", 0},
        {"+7", 7},
        {"-7", -7},
        {"\n 1 2\t3\n4", 1234},  // blanks, tabs and line feeds are skipped even inside the digits
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"0.5", 0},
        {"2.51", 3},
        {"2.4999", 2},
        {"2.5000000000000000000001", 3},
        {".5e1", 5},
        {"1.2.3", 1},
        {"1e3", 1000},
        {"1D3", 1000},
        {"1E+2", 100},
        {"25e-1", 2},
        {"35d-1", 4},
        {"12e", 12},
        {"12eggs", 12},
        {"12E+", 12},
        {"0000000000000000000000001", 1},
        {"0e999999999999", 0},
        {"1e-999999999999", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648},
        {"2147483647.4", 2147483647},
        {"2147483647.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"1e10", std::nullopt},
        {"1e999999999999", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readCount32(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(CountRule, SixteenBitWidthHasItsOwnLimits) {
    // Rounding to even decides at the edges: 32767.5 becomes 32768 and is refused, but -32768.5
    // becomes -32768 and still fits.
    const Case cases[] = {
        {"32767", 32767},   {"32766.5", 32766},       {"32767.5", std::nullopt},
        {"32768", std::nullopt}, {"-32768", -32768},  {"-32768.5", -32768},
        {"-32769", std::nullopt}, {"3.2767e4", 32767}, {"70000", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto value = readCount16(c.text);
        EXPECT_EQ(value ? std::optional<std::int32_t>(*value) : std::nullopt, c.expected) << '"' << c.text << '"';
    }
}

TEST(ItemRule, ReadsOneWholeDecimalNumber) {
    // Blanks are allowed around the number but not inside it. Where a count makes do with what it
    // can read, an item is refused: "1.2.3" is 1 as a count and no value here, and an empty text
    // is 0 there and no value here. A point needs a digit on at least one side.
    const Case cases[] = {
        {"10", 10},
        {" 20 ", 20},
        {"  -5", -5},
        {"+5", 5},
        {"2.5", 2},
        {"3.5", 4},
        {"-3.5", -4},
        {".5", 0},
        {"5.", 5},
        {"1e2", 100},
        {"1.5E1", 15},
        {"25e-1", 2},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"--5", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readRectangleItem(c.text), c.expected) << '"' << c.text << '"';
    }
}
