// tools/rar/win32/RarMain.cpp: Rar.exe, the archiver Pakstudio starts to pack a package's payload.
#include "tools/rar/win32/WindowsMain.h"

int wmain(int, wchar_t**) {
    return rar::win32::RunWindowsTool(rar::Program::Rar);
}
