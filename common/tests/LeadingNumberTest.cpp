// common/tests/LeadingNumberTest.cpp: the leading-number rule, as a double and as a rounded whole number.
#include "common/LeadingNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using common::LeadingNumber;
using common::LeadingWholeNumber;

constexpr long long kMax = std::numeric_limits<long long>::max();
constexpr long long kMin = std::numeric_limits<long long>::min();

TEST(LeadingNumberTest, Table) {
    const struct {
        std::string text;
        double number;
        long long whole;
    } cases[] = {
        {"", 0, 0},
        {"0", 0, 0},
        {"1", 1, 1},
        {"42", 42, 42},
        {"-1", -1, -1},
        {"007", 7, 7},
        {"  12", 12, 12},
        {"\t 12", 12, 12},
        {"12abc", 12, 12},
        {"12 34", 12, 12},
        {"3.25", 3.25, 3},
        {"3.5", 3.5, 4},
        {"2.5", 2.5, 3}, // halves away from zero
        {"-2.5", -2.5, -3},
        {"-2.49", -2.49, -2},
        {"0.5", 0.5, 1},
        {"2.4999999", 2.4999999, 2},
        {".5", 0.5, 1},
        {"-.5", -0.5, -1},
        {"5.", 5, 5},
        {"5.x", 5, 5},
        {"1.2.3", 1.2, 1},
        {"1,5", 1, 1}, // only the point is a decimal point
        {"1e3", 1, 1}, // no exponent
        {"1E3", 1, 1},
        {"0x1F", 0, 0},
        {"+5", 0, 0}, // only a minus sign is a sign
        {"-", 0, 0},
        {"-x", 0, 0},
        {".", 0, 0},
        {"-.", 0, 0},
        {"--1", 0, 0},
        {"- 1", 0, 0},
        {"abc", 0, 0},
        {"e3", 0, 0},
        {"\r\n1", 0, 0}, // only spaces and tabs are skipped
        {"-0", 0, 0},
        {"9007199254740993", 9007199254740992.0, 9007199254740993}, // the whole number stays exact
        {"9223372036854775807", 9223372036854775807.0, kMax},
        {"9223372036854775806.5", 9223372036854775806.5, kMax},
        {"9223372036854775808", 9223372036854775808.0, kMax},
        {"-9223372036854775808", -9223372036854775808.0, kMin},
        {"-9223372036854775807.6", -9223372036854775807.6, kMin},
        {"-9223372036854775809", -9223372036854775809.0, kMin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeadingNumber(c.text), c.number) << testing::PrintToString(c.text);
        EXPECT_EQ(LeadingWholeNumber(c.text), c.whole) << testing::PrintToString(c.text);
    }
}

TEST(LeadingNumberTest, MinusZeroIsPlainZero) {
    EXPECT_FALSE(std::signbit(LeadingNumber("-0")));
    EXPECT_FALSE(std::signbit(LeadingNumber("-0.000")));
}

TEST(LeadingNumberTest, HugeDigitStringsClamp) {
    const std::string huge(5000, '9');
    EXPECT_EQ(LeadingNumber(huge), std::numeric_limits<double>::max());
    EXPECT_EQ(LeadingNumber("-" + huge + ".5"), -std::numeric_limits<double>::max());
    EXPECT_EQ(LeadingWholeNumber(huge), kMax);
    EXPECT_EQ(LeadingWholeNumber("-" + huge), kMin);
    // Many leading zeros do not make a number large.
    const std::string zeros(5000, '0');
    EXPECT_EQ(LeadingNumber(zeros + "12"), 12);
    EXPECT_EQ(LeadingWholeNumber(zeros + "12.5"), 13);
    // Long fractions are fine and round by their first digit.
    EXPECT_DOUBLE_EQ(LeadingNumber("0." + huge), 1.0);
    EXPECT_EQ(LeadingWholeNumber("1." + huge), 2);
    EXPECT_EQ(LeadingNumber("0." + zeros), 0.0);
}

} // namespace
