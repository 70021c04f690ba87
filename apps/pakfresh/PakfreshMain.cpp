// apps/pakfresh/PakfreshMain.cpp: Pakfresh.exe: harden the process, wire the Win32 platform, WinHTTP and
// the system's signature check, and show the updater's wizard; the program ends when it closes.
#include "UpdateSettings.h"
#include "platform/win32/Harden.h"
#include "platform/win32/Win32CodeSignature.h"
#include "platform/win32/Win32Http.h"
#include "platform/win32/Win32Platform.h"
#include "ui/win32/Win32Host.h"
#include "updater/FrmMain.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::HardenProcess();

    platform::win32::Win32Platform win32;
    platform::win32::Win32Http http;
    platform::win32::Win32CodeSignature signature;

    // The host initialises the common controls before any window.
    ui::win32::Win32Host host;
    updater::FrmMain window(host, win32.Services(), http, signature,
                            {std::string(updater::kUpdateServer), std::string(updater::kUpdatePublisher)});
    window.Show();
    return host.Run();
}
