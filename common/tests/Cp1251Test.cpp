// common/tests/Cp1251Test.cpp: the Windows-1251 codec: full byte round trip, the table, and what cannot be
// encoded.
#include "common/Cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using common::cp1251::FromUtf8;
using common::cp1251::ToUtf8;

TEST(Cp1251Test, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = ToUtf8(all);
    EXPECT_EQ(FromUtf8(utf8), all);
    // No byte may turn into "?" on the way back, and no two bytes may share a character.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(FromUtf8(ToUtf8(one)), one) << "byte " << b;
    }
}

struct ByteCase {
    unsigned char byte;
    std::string utf8;
};

TEST(Cp1251Test, KnownBytes) {
    const ByteCase cases[] = {
        {0x00, std::string(1, '\0')},
        {'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "Ђ"},
        {0x88, "€"},
        {0x98, "\xC2\x98"}, // unassigned, kept as U+0098
        {0x99, "™"},
        {0xA0, "\xC2\xA0"},
        {0xA8, "Ё"},
        {0xB8, "ё"},
        {0xB9, "№"},
        {0xC0, "А"},
        {0xDF, "Я"},
        {0xE0, "а"},
        {0xFF, "я"},
        {0xA5, "Ґ"},
        {0xB4, "ґ"},
        {0x96, "–"},
        {0x97, "—"},
        {0xAB, "«"},
        {0xBB, "»"},
    };
    for (const ByteCase& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(ToUtf8(byte), c.utf8) << "byte " << int(c.byte);
        EXPECT_EQ(FromUtf8(c.utf8), byte) << "byte " << int(c.byte);
    }
}

TEST(Cp1251Test, CyrillicTextRoundTrips) {
    const std::string text = "Установка программ";
    const std::string bytes = FromUtf8(text);
    EXPECT_EQ(bytes, "\xD3\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE0 \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC");
    EXPECT_EQ(ToUtf8(bytes), text);
}

TEST(Cp1251Test, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"中", "?"},
        {"a😀b", "a?b"},        // four-byte sequence, one character
        {"é", "?"},            // Latin-1 letter not in 1251
        {"\xEF\xBF\xBD", "?"}, // U+FFFD itself
        {"\xC2\x81", "?"},     // U+0081: only U+0098 keeps a C1 control
        {"Ж中ж", "\xC6?\xE6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromUtf8(c.utf8), c.bytes) << c.utf8;
}

TEST(Cp1251Test, InvalidUtf8BecomesQuestionMarks) {
    const struct {
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"\xFF", "?"},
        {"a\x80z", "a?z"},            // stray continuation byte
        {"\xD0", "?"},                // truncated at the end
        {"\xD0z", "?z"},              // lead byte without its continuation
        {"\xC0\xAF", "??"},           // overlong "/": both bytes are invalid on their own
        {"\xE0\x80\xAF", "???"},      // overlong three-byte form
        {"\xED\xA0\x80", "???"},      // encoded surrogate
        {"\xF4\x90\x80\x80", "????"}, // above U+10FFFF
        {"\xE4\xB8", "?"},            // truncated three-byte sequence: one maximal subpart
        {"\xF0\x9F\x98", "?"},        // truncated four-byte sequence
        {"\xF0\x9F\x98Я", "?\xDF"},   // truncated sequence followed by a valid letter
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromUtf8(c.utf8), c.bytes);
}

TEST(Cp1251Test, EmptyText) {
    EXPECT_EQ(ToUtf8(""), "");
    EXPECT_EQ(FromUtf8(""), "");
}

} // namespace
