// common/tests/Utf16Test.cpp: UTF-8 / UTF-16 conversion, ill-formed input on both sides, and the
// little-endian byte form used for registry data.
#include "common/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace common::utf16;

TEST(Utf16Test, RoundTripsValidText) {
    const std::string texts[] = {
        "",
        "Setup.exe",
        "Установка программ",
        "C:\\Program Files\\Pakrona 4.0",
        "€ ™ № « »",
        "中文",
        "a😀b",
        std::string("nul\0inside", 10),
        "\xF4\x8F\xBF\xBF", // U+10FFFF, the last code point
        "\xEF\xBF\xBF",     // U+FFFF
    };
    for (const std::string& text : texts)
        EXPECT_EQ(ToUtf8(FromUtf8(text)), text) << text;
}

TEST(Utf16Test, FromUtf8CodeUnits) {
    EXPECT_EQ(FromUtf8("A"), u"A");
    EXPECT_EQ(FromUtf8("Ж"), std::u16string(1, 0x0416));
    EXPECT_EQ(FromUtf8("€"), std::u16string(1, 0x20AC));
    EXPECT_EQ(FromUtf8("😀"), (std::u16string{0xD83D, 0xDE00}));
    EXPECT_EQ(FromUtf8("\xF4\x8F\xBF\xBF"), (std::u16string{0xDBFF, 0xDFFF}));
}

TEST(Utf16Test, InvalidUtf8BecomesReplacementCharacters) {
    const struct {
        std::string utf8;
        std::u16string expected;
    } cases[] = {
        {"\xFF", u"\uFFFD"},           {"a\x80z", u"a\uFFFDz"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"}, {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xE4\xB8", u"\uFFFD"},       {"\xE4\xB8z", u"\uFFFDz"},
        {"\xF0\x9F\x98", u"\uFFFD"},   {"\xF5\x80", u"\uFFFD\uFFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromUtf8(c.utf8), c.expected);
}

TEST(Utf16Test, UnpairedSurrogatesBecomeReplacementCharacters) {
    const struct {
        std::u16string text;
        std::string expected;
    } cases[] = {
        {{0xD83D}, "\xEF\xBF\xBD"},                                 // high at the end
        {{0xDE00}, "\xEF\xBF\xBD"},                                 // low alone
        {{0xD83D, u'x'}, "\xEF\xBF\xBDx"},                          // high followed by a non-surrogate
        {{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},             // reversed pair
        {{0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"}, // second high pairs with the low
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToUtf8(c.text), c.expected);
}

TEST(Utf16Test, LittleEndianBytes) {
    EXPECT_EQ(ToLittleEndianBytes(u"A\u0416"), std::string("A\0\x16\x04", 4));
    EXPECT_EQ(ToUtf8FromLittleEndianBytes(std::string("A\0\x16\x04", 4)), "AЖ");
    EXPECT_EQ(ToLittleEndianBytes(u""), "");
    EXPECT_EQ(ToUtf8FromLittleEndianBytes(""), "");
    // A registry string keeps its terminator; stripping it is the caller's choice.
    EXPECT_EQ(ToUtf8FromLittleEndianBytes(std::string("a\0\0\0", 4)), std::string("a\0", 2));
    // An odd last byte cannot be a code unit.
    EXPECT_EQ(ToUtf8FromLittleEndianBytes(std::string("a\0b", 3)), "a\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8FromLittleEndianBytes(std::string("\x3D\xD8\x00\xDE", 4)), "😀");
}

TEST(Utf16Test, LittleEndianRoundTrip) {
    const std::string text = "Пакет: C:\\pk_data\\Мой 😀";
    EXPECT_EQ(ToUtf8FromLittleEndianBytes(ToLittleEndianBytes(FromUtf8(text))), text);
}

TEST(Utf16Test, NextCodePointAdvancesPastEachSequence) {
    const std::string text = "aЖ€😀\xFF";
    std::size_t pos = 0;
    EXPECT_EQ(NextCodePoint(text, pos), U'a');
    EXPECT_EQ(pos, 1u);
    EXPECT_EQ(NextCodePoint(text, pos), U'Ж');
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(NextCodePoint(text, pos), U'€');
    EXPECT_EQ(pos, 6u);
    EXPECT_EQ(NextCodePoint(text, pos), U'😀');
    EXPECT_EQ(pos, 10u);
    EXPECT_EQ(NextCodePoint(text, pos), kReplacement);
    EXPECT_EQ(pos, 11u);
}

TEST(Utf16Test, AppendUtf8ReplacesValuesThatAreNotCharacters) {
    std::string out;
    AppendUtf8(out, 0xD800);
    AppendUtf8(out, 0x110000);
    AppendUtf8(out, 0x7F);
    AppendUtf8(out, 0x80);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD\x7F\xC2\x80");
}

TEST(Utf16Test, EveryTwoByteUnitConvertsWithoutCrash) {
    // Every code unit, each lone surrogate included, comes back as itself or as U+FFFD. A blank after each
    // unit keeps neighbouring surrogates from pairing.
    std::u16string units;
    for (int u = 0; u < 0x10000; ++u) {
        units.push_back(static_cast<char16_t>(u));
        units.push_back(u' ');
    }
    const std::u16string back = FromUtf8(ToUtf8(units));
    ASSERT_EQ(back.size(), units.size());
    for (int u = 0; u < 0x10000; ++u) {
        const bool isSurrogate = u >= 0xD800 && u <= 0xDFFF;
        EXPECT_EQ(back[2 * u], isSurrogate ? 0xFFFD : u) << "unit " << u;
    }
}

} // namespace
