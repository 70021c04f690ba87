// platform/win32/Wide.h: UTF-8 to UTF-16 and back, for the line that calls a W function.
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

/// The text as wchar_t UTF-16 (invalid UTF-8 becomes U+FFFD).
std::wstring Wide(std::string_view utf8);
/// UTF-16 from the API as UTF-8.
std::string Narrow(std::wstring_view text);

} // namespace platform::win32
