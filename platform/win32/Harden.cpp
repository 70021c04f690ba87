// platform/win32/Harden.cpp: SetDefaultDllDirectories and SetDllDirectoryW.
#include "platform/win32/Harden.h"

#include "platform/win32/Win32Api.h"

namespace platform::win32 {

void HardenProcess() {
    ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    ::SetDllDirectoryW(L"");
}

} // namespace platform::win32
