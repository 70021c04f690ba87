// apps/unpak/UnpakMain.cpp: Unpak.exe: harden the process, wire the Win32 platform and windows, and show
// the uninstaller's main window, which reads everything it needs from its working folder while it loads.
#include "platform/win32/Harden.h"
#include "platform/win32/Win32Platform.h"
#include "ui/win32/Win32Host.h"
#include "unpak/FrmUnpak.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::HardenProcess();

    platform::win32::Win32Platform win32;
    platform::Platform& platform = win32.Services();

    // The host initialises the common controls (the extended classes among them) before any window.
    ui::win32::Win32Host host;
    unpak::FrmUnpak window(host, platform);
    window.Show();
    return host.Run();
}
