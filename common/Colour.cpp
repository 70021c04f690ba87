// common/Colour.cpp: reading both written forms of a colour and writing the hexadecimal one.
#include "common/Colour.h"

namespace common::colour {

namespace {

// Returns the digit's value, or -1 when the character is not a digit of the base. Non-digits start
// at 16, so they fail in both base 10 and base 16; 'A' fails in base 10.
int DigitValue(char c, int base) {
    int value = 16;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    return value < base ? value : -1;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Accumulates in 64 bits and checks after every digit, so the first digit that passes 32 bits
// fails. In hex, "FFFFFFFF" gives 0xFFFFFFFF and "100000000" gives nullopt; an empty string gives
// nullopt too.
std::optional<std::uint32_t> ParseDigits(std::string_view digits, int base) {
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::optional<std::uint32_t> Parse(std::string_view text) {
    text = TrimBlanks(text);
    // Only the trailing "&" is optional, so "&H&" leaves no digits and fails.
    if (text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
        std::string_view digits = text.substr(2);
        if (!digits.empty() && digits.back() == '&')
            digits.remove_suffix(1);
        return ParseDigits(digits, 16);
    }
    return ParseDigits(text, 10);
}

std::string FormatHex(std::uint32_t colour) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string digits;
    // The do-while writes one digit even for 0, and each digit goes to the front. For 0x1A0 the
    // text grows "0", "A0", "1A0".
    do {
        digits.insert(digits.begin(), kHexDigits[colour & 0xF]);
        colour >>= 4;
    } while (colour != 0);
    return "&H" + digits + "&";
}

} // namespace common::colour
