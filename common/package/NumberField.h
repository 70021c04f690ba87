// common/package/NumberField.h: how the package files write a field that is a number: decimal digits
// with the sign place in front (a blank, or "-") and one blank after them, as in " 64 " or "-1 ".
#pragma once

#include <string>

namespace common::package {

std::string FormatNumberField(long long value);

} // namespace common::package
