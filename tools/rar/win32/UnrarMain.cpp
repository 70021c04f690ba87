// tools/rar/win32/UnrarMain.cpp: UnRAR.exe, the extractor Setup starts to unpack a package's payload.
#include "tools/rar/win32/WindowsMain.h"

int wmain(int, wchar_t**) {
    return rar::win32::RunWindowsTool(rar::Program::Unrar);
}
