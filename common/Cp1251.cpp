// common/Cp1251.cpp: the Windows-1251 table and the conversions through it.
#include "common/Cp1251.h"

#include "common/Utf16.h"

#include <array>
#include <cstddef>

namespace common::cp1251 {

namespace {

// Bytes 0x80-0xBF; 0xC0-0xFF are U+0410-U+044F in order. 0x98 is unassigned in the code page and keeps
// its own value so that every byte string round-trips.
constexpr std::array<char16_t, 64> kHighTable = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
};

constexpr char32_t kFirstLetter = 0x0410;
constexpr unsigned char kFirstLetterByte = 0xC0;
constexpr char32_t kLetterCount = 64;

char32_t ByteToCodePoint(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    if (byte >= kFirstLetterByte)
        return kFirstLetter + (byte - kFirstLetterByte);
    return kHighTable[byte - 0x80];
}

// Returns '?' for a character outside the code page (including U+FFFD, which stands for invalid input).
char CodePointToByte(char32_t codePoint) {
    if (codePoint < 0x80)
        return static_cast<char>(codePoint);
    if (codePoint >= kFirstLetter && codePoint < kFirstLetter + kLetterCount)
        return static_cast<char>(kFirstLetterByte + (codePoint - kFirstLetter));
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == codePoint)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

std::string ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes)
        utf16::AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(byte)));
    return out;
}

std::string FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size())
        out.push_back(CodePointToByte(utf16::NextCodePoint(utf8, pos)));
    return out;
}

} // namespace common::cp1251
