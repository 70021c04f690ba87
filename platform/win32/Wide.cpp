// platform/win32/Wide.cpp: wchar_t is 16 bits on Windows, so the common UTF-16 codec serves directly.
#include "platform/win32/Wide.h"

#include "common/Utf16.h"

namespace platform::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wchar_t is UTF-16");

std::wstring Wide(std::string_view utf8) {
    const std::u16string text = common::utf16::FromUtf8(utf8);
    return std::wstring(text.begin(), text.end());
}

std::string Narrow(std::wstring_view text) {
    return common::utf16::ToUtf8(std::u16string(text.begin(), text.end()));
}

} // namespace platform::win32
