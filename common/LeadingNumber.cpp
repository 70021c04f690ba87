// common/LeadingNumber.cpp: the leading-number rule, as a double and as a rounded whole number.
#include "common/LeadingNumber.h"

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <string>

namespace common {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The pieces of the leading number; `digits` is the whole text of the number without its sign.
struct NumberText {
    bool negative = false;
    std::string_view wholeDigits;
    std::string_view fractionDigits;
    std::string_view digits;
};

bool FindLeadingNumber(std::string_view text, NumberText& number) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    if (pos < text.size() && text[pos] == '-') {
        number.negative = true;
        ++pos;
    }
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    number.wholeDigits = text.substr(start, pos - start);
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fractionStart = ++pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
        number.fractionDigits = text.substr(fractionStart, pos - fractionStart);
    }
    number.digits = text.substr(start, pos - start);
    return !number.wholeDigits.empty() || !number.fractionDigits.empty();
}

} // namespace

double LeadingNumber(std::string_view text) {
    NumberText number;
    if (!FindLeadingNumber(text, number))
        return 0.0;
    // strtod rather than std::from_chars: the C++ library's double parser would add about 30 KB to
    // each engine. Our programs keep the C locale, whose decimal point is the point.
    const std::string digits(number.digits);
    double value = std::strtod(digits.c_str(), nullptr);
    if (value > std::numeric_limits<double>::max())
        value = std::numeric_limits<double>::max();
    // "-0" reads as plain 0.
    if (value == 0.0)
        return 0.0;
    return number.negative ? -value : value;
}

long long LeadingWholeNumber(std::string_view text) {
    NumberText number;
    if (!FindLeadingNumber(text, number))
        return 0;
    // The magnitude is gathered as unsigned so that the minimum long long, whose magnitude is one more than
    // the maximum, is still exact.
    const unsigned long long limit =
        number.negative ? static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1
                        : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    unsigned long long magnitude = 0;
    bool isClamped = false;
    for (const char digit : number.wholeDigits) {
        const unsigned value = static_cast<unsigned>(digit - '0');
        if (magnitude > (limit - value) / 10) {
            isClamped = true;
            break;
        }
        magnitude = magnitude * 10 + value;
    }
    if (isClamped)
        magnitude = limit;
    else if (!number.fractionDigits.empty() && number.fractionDigits.front() >= '5' && magnitude < limit)
        ++magnitude;
    if (!number.negative)
        return static_cast<long long>(magnitude);
    if (magnitude == limit)
        return std::numeric_limits<long long>::min();
    return -static_cast<long long>(magnitude);
}

} // namespace common
