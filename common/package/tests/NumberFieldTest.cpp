// common/package/tests/NumberFieldTest.cpp: the written form of numeric fields.
#include "common/package/NumberField.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// A number is written as its sign place, a blank for zero or positive and a minus otherwise, then
// its decimal digits and one trailing blank; both ends of the long long range are covered.
TEST(NumberFieldTest, SignPlaceDigitsAndOneBlank) {
    const struct {
        long long value;
        std::string text;
    } cases[] = {
        {0, " 0 "},
        {1, " 1 "},
        {36, " 36 "},
        {-1, "-1 "},
        {LLONG_MAX, " 9223372036854775807 "},
        {LLONG_MIN, "-9223372036854775808 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::package::FormatNumberField(c.value), c.text) << c.value;
}

} // namespace
