// platform/win32/StdHandles.h: writing bytes to the standard handles of a console program.
#pragma once

#include <string_view>

namespace platform::win32 {

/// Writes all of `bytes` to the handle (a pipe, file or console), in pieces the API takes; stops at
/// the first failure, since there is nowhere left to report it. A missing handle takes nothing.
void WriteAllBytes(void* handle, std::string_view bytes);

/// The same, for standard output (`isError` false) or standard error.
void WriteStd(bool isError, std::string_view bytes);

} // namespace platform::win32
