// platform/win32/StdHandles.h: writing bytes and text to the standard handles of a console program.
#pragma once

#include <string_view>

namespace platform::win32 {

/// Writes all of `bytes` to the handle (a pipe, file or console), in pieces the API takes; stops at
/// the first failure, since there is nowhere left to report it. A missing handle takes nothing.
void WriteAllBytes(void* handle, std::string_view bytes);

/// The same, for standard output (`isError` false) or standard error.
void WriteStd(bool isError, std::string_view bytes);

/// Writes UTF-8 text: to a console as UTF-16, which it shows alike under every code page (its bytes would
/// be read in the console's OEM code page); to a pipe or file as the UTF-8 bytes.
void WriteText(void* handle, std::string_view utf8);

/// The same, for standard output (`isError` false) or standard error.
void WriteStdText(bool isError, std::string_view utf8);

} // namespace platform::win32
