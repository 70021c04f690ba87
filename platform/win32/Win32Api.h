// platform/win32/Win32Api.h: <windows.h> for our Win32 files, without the macros that would rename our
// own methods (CreateDirectory, MoveFile, ...) to their ...W forms. We always call the W functions by
// their full names.
#pragma once

#include <windows.h>

#undef CreateDirectory
#undef RemoveDirectory
#undef MoveFile
#undef SetCurrentDirectory
#undef GetCurrentDirectory
