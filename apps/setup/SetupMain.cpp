// apps/setup/SetupMain.cpp: Setup.exe: harden the process, wire the Win32 platform and windows,
// and show the wizard, which does all the rest while it loads.
#include "platform/win32/Harden.h"
#include "platform/win32/Win32Platform.h"
#include "setup/FrmSetup.h"
#include "ui/win32/Win32Host.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::HardenProcess();
    // A drive without a medium is the folder dialog's to report, never the system's "no disk" box.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    platform::win32::Win32Platform win32;
    platform::Platform& platform = win32.Services();

    ui::win32::Win32Host host;
    setup::FrmSetup wizard(host, platform);
    wizard.Show();
    return host.Run();
}
