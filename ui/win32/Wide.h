// ui/win32/Wide.h: UTF-8 <-> UTF-16 at the W API calls of the Win32 host.
#pragma once

#include "common/Utf16.h"

#include <string>
#include <string_view>

namespace ui::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the Windows build has 16-bit wchar_t");

inline std::wstring Wide(std::string_view utf8) {
    const std::u16string text = common::utf16::FromUtf8(utf8);
    return std::wstring(text.begin(), text.end());
}

inline std::string Utf8(std::wstring_view text) {
    return common::utf16::ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

} // namespace ui::win32
