// common/LeadingNumber.h: how texts read from package and script files are taken as numbers.
#pragma once

#include <string_view>

namespace common {

/// Leading blanks (spaces and tabs) are skipped; an optional minus sign, the digits and an optional
/// decimal part after a point form the number; the rest is ignored. "+5", "-", "e3" and "" read 0;
/// ".5" reads 0.5, "5." reads 5, "1e3" reads 1. A number beyond the double range reads as the largest
/// finite double of its sign.
double LeadingNumber(std::string_view text);

/// The same number rounded to the nearest whole number, halves away from zero ("2.5" -> 3, "-2.5" -> -3),
/// clamped to the long long range. Computed from the digits, so long whole numbers stay exact.
long long LeadingWholeNumber(std::string_view text);

} // namespace common
