// platform/win32/LongPath.h: path strings for the W functions, so that paths longer than MAX_PATH work.
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

/// True when the path holds a NUL: the W functions would see it cut there and act on another file or
/// folder, so every call refuses such a path whole (ERROR_INVALID_NAME).
bool HoldsNul(std::string_view path);

/// The full UTF-16 path (relative paths completed from the current directory, "." and ".." resolved);
/// from 248 characters on it carries the "\\?\" (or "\\?\UNC\") prefix that lifts the MAX_PATH limit.
std::wstring ApiPath(std::string_view path);
/// The full UTF-16 path without any prefix, for calls that do not take one.
std::wstring FullPath(std::string_view path);

} // namespace platform::win32
