// platform/win32/RenameOpenFile.h: renaming a file through a handle that is open on it.
#pragma once

#include <string_view>

namespace platform::win32 {

/// Gives the open file (a handle with DELETE access) the name `target`, on its own volume, replacing a
/// file of that name only when `replace` is set; false with the error in GetLastError otherwise. One call
/// to the system where renaming by name opens the file again.
bool RenameOpenFile(void* file, std::string_view target, bool replace);

} // namespace platform::win32
