// common/Utf16.cpp: UTF-8 / UTF-16 conversion with replacement of ill-formed input.
#include "common/Utf16.h"

namespace common::utf16 {

namespace {

// Trail bytes have the form 10xxxxxx, which the mask of the top two bits tests.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Code points above U+FFFF become a pair: for U+1F600, 0x1F600 - 0x10000 = 0xF600 gives high
// 0xD800 + 0x3D = 0xD83D and low 0xDC00 + 0x200 = 0xDE00.
void AppendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

} // namespace

char32_t NextCodePoint(std::string_view utf8, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    ++pos;
    if (lead < 0x80)
        return lead;

    // The lead byte fixes the length and the allowed range of the second byte; the narrowed ranges
    // exclude overlong forms, surrogates and values above U+10FFFF.
    int trailCount = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailCount = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailCount = 2;
        value = lead & 0x0F;
        // E0 with a second byte below A0 would be an overlong form, and ED with one above 9F would
        // encode a surrogate.
        if (lead == 0xE0)
            secondLow = 0xA0;
        else if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailCount = 3;
        value = lead & 0x07;
        // F0 below 90 would be overlong, and F4 above 8F would exceed U+10FFFF.
        if (lead == 0xF0)
            secondLow = 0x90;
        else if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        // C0, C1 (which start only overlong two-byte forms), F5 to FF and stray trail bytes start
        // no sequence, and only that one byte is consumed.
        return kReplacement;
    }

    for (int i = 0; i < trailCount; ++i) {
        if (pos >= utf8.size())
            return kReplacement;
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        // A failing byte is not consumed, so it starts the next decode: E0 80 80 yields three
        // U+FFFD, while a truncated E2 82 at the end consumes both bytes and yields one.
        const bool fits = i == 0 ? (byte >= secondLow && byte <= secondHigh) : IsContinuation(byte);
        if (!fits)
            return kReplacement;
        // Each trail byte adds six bits: D0 B0 gives (0x10 << 6) | 0x30 = 0x430.
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    // This is checked before the length branches, because a surrogate would otherwise be written
    // in the three-byte form.
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        codePoint = kReplacement;
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::u16string FromUtf8(std::string_view utf8) {
    std::u16string out;
    // Code units never outnumber input bytes: a four-byte sequence yields two units, and every
    // replacement consumes at least one byte.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size())
        AppendUtf16(out, NextCodePoint(utf8, pos));
    return out;
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    // NextCodePoint always advances at least one byte, so the loop ends and each ill-formed
    // subpart counts once.
    for (std::size_t pos = 0; pos < utf8.size(); ++count)
        (void)NextCodePoint(utf8, pos);
    return count;
}

std::string_view FirstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t taken = 0; taken < count && pos < utf8.size(); ++taken)
        (void)NextCodePoint(utf8, pos);
    // `pos` only stops where NextCodePoint stopped, so the cut falls between sequences.
    return utf8.substr(0, pos);
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // D83D DE00 combine to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            // A lone surrogate is turned into U+FFFD by AppendUtf8.
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string ToUtf8FromLittleEndianBytes(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(low | (high << 8)));
    }
    std::string out = ToUtf8(units);
    // The loop pairs bytes only while i + 1 < size, so an odd last byte is left over: 41 00 42
    // gives "A" and then one U+FFFD.
    if (bytes.size() % 2 != 0)
        AppendUtf8(out, kReplacement);
    return out;
}

std::string ToLittleEndianBytes(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        out.push_back(static_cast<char>(unit & 0xFF));
        // The low byte comes first and the high byte second, so U+0430 becomes 30 04.
        out.push_back(static_cast<char>(unit >> 8));
    }
    return out;
}

} // namespace common::utf16
