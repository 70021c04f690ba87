// apps/setup/SetupMain.cpp: Setup.exe: harden the process, wire the Win32 platform and windows,
// and show the wizard, which does all the rest while it loads.
#include "platform/win32/Harden.h"
#include "platform/win32/Registry_win32.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32Environment.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Processes.h"
#include "platform/win32/Win32Shell.h"
#include "setup/FrmSetup.h"
#include "ui/win32/Win32Host.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::HardenProcess();

    platform::win32::Win32FileSystem fs;
    platform::win32::Win32Environment env;
    platform::win32::Win32Processes processes;
    platform::win32::Win32Registry registry;
    platform::win32::Win32Shell shell(env, processes);
    platform::win32::Win32Clock clock;
    platform::Platform platform{fs, env, processes, registry, shell, clock};

    ui::win32::Win32Host host;
    setup::FrmSetup wizard(host, platform);
    wizard.Show();
    return host.Run();
}
