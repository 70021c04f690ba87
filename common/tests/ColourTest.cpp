// common/tests/ColourTest.cpp: both written forms of a colour, the forms that are refused, and the hex text.
#include "common/Colour.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using common::colour::FormatHex;
using common::colour::Parse;

// Two forms are accepted. One is "&H" followed by hex digits in either case, with an optional
// closing "&". The other is plain decimal digits. Blanks and tabs around the text are removed, and
// any value up to 32 bits is accepted.
TEST(ColourTest, ParsesBothForms) {
    const struct {
        std::string text;
        std::uint32_t value;
    } cases[] = {
        {"&H00808000&", 0x808000},
        {"&HFFFFFF&", 0xFFFFFF},
        {"&H0&", 0},
        {"&H808000", 0x808000},
        {"&hff&", 0xFF},
        {"&HaBcDeF&", 0xABCDEF},
        {"&H80000005&", 0x80000005}, // system colour values fill 32 bits
        {"&HFFFFFFFF&", 0xFFFFFFFF},
        {"&H000000000000FF&", 0xFF}, // leading zeros do not count against the width
        {"8421376", 8421376},
        {"0", 0},
        {"16777215", 0xFFFFFF},
        {"4294967295", 0xFFFFFFFF},
        {"000255", 255},
        {" &HFF& ", 0xFF},
        {"\t123\t", 123},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.text), std::optional<std::uint32_t>(c.value)) << c.text;
}

// Everything else is refused: a blank inside the text, a sign, a decimal point, another prefix, a
// closing "&" without "&H", or a value above 0xFFFFFFFF in either form.
TEST(ColourTest, RefusesOtherForms) {
    const std::string cases[] = {
        "",
        " ",
        "&H",
        "&H&",
        "&&",
        "H00FF00",
        "&H0G&",
        "&HFF&&",
        "&H FF&",
        "&HFF& x",
        "&O17&",
        "#FFFFFF",
        "0xFF",
        "-1",
        "+1",
        "12.5",
        "12 34",
        "255&",
        "&H100000000&", // 33 bits
        "4294967296",
        "99999999999999999999999999",
    };
    for (const std::string& text : cases)
        EXPECT_EQ(Parse(text), std::nullopt) << text;
}

// Output is always "&H", then uppercase hex without leading zeros, then a closing "&". Zero is
// written as "&H0&".
TEST(ColourTest, FormatHex) {
    EXPECT_EQ(FormatHex(0), "&H0&");
    EXPECT_EQ(FormatHex(0xFFFFFF), "&HFFFFFF&");
    EXPECT_EQ(FormatHex(0x808000), "&H808000&");
    EXPECT_EQ(FormatHex(0xF), "&HF&");
    EXPECT_EQ(FormatHex(0x10), "&H10&");
    EXPECT_EQ(FormatHex(0xFFFFFFFF), "&HFFFFFFFF&");
}

// Both the hex text and the std::to_string decimal form must parse back to the same value,
// including full 32-bit values.
TEST(ColourTest, FormatThenParseRoundTrips) {
    for (const std::uint32_t value : {0u, 1u, 0xFFu, 0x808000u, 0xFFFFFFu, 0x80000005u, 0xFFFFFFFFu}) {
        EXPECT_EQ(Parse(FormatHex(value)), std::optional<std::uint32_t>(value));
        EXPECT_EQ(Parse(std::to_string(value)), std::optional<std::uint32_t>(value));
    }
}

} // namespace
