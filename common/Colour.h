// common/Colour.h: colour values of the installation window settings, 0x00BBGGRR numbers kept as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common::colour {

/// Reads "&H" + hexadecimal digits + an optional "&" (case-insensitive, e.g. "&H00808000&", "&h0&"), or
/// decimal digits ("8421376"). Blanks around the text are allowed. Anything else, and a value that does not
/// fit in 32 bits, gives nullopt.
std::optional<std::uint32_t> Parse(std::string_view text);

/// "&H" + upper-case hexadecimal digits without leading zeros + "&": 0 -> "&H0&", 0xFFFFFF -> "&HFFFFFF&".
std::string FormatHex(std::uint32_t colour);

} // namespace common::colour
