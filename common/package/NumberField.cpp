// common/package/NumberField.cpp: the written form of numeric package fields.
#include "common/package/NumberField.h"

namespace common::package {

std::string FormatNumberField(long long value) {
    // Built from the unsigned magnitude, so that the smallest long long has one too.
    const bool isNegative = value < 0;
    const unsigned long long magnitude =
        isNegative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return (isNegative ? "-" : " ") + std::to_string(magnitude) + " ";
}

} // namespace common::package
