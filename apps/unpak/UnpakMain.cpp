// apps/unpak/UnpakMain.cpp: Unpak.exe: harden the process, wire the Win32 platform and windows, and show
// the uninstaller's main window, which reads everything it needs from its working folder while it loads.
// A silent removal (/S) gets a host that shows no window and answers every question with its default.
#include "common/Switches.h"
#include "platform/win32/Harden.h"
#include "platform/win32/Win32Platform.h"
#include "ui/QuietHost.h"
#include "ui/win32/Win32Host.h"
#include "unpak/FrmUnpak.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::HardenProcess();

    platform::win32::Win32Platform win32;
    platform::Platform& platform = win32.Services();

    // The host initialises the common controls (the extended classes among them) before any window.
    ui::win32::Win32Host windows;
    const bool isSilent =
        common::ParseSwitches(platform.env.CommandLine(), common::SwitchSet::Uninstaller).silent;
    ui::QuietHost quiet(windows, {});
    ui::Host& host = isSilent ? static_cast<ui::Host&>(quiet) : windows;
    unpak::FrmUnpak window(host, platform);
    if (!isSilent) {
        window.Show();
        return host.Run();
    }
    quiet.SetListener([&window](std::string_view title, std::string_view text, ui::Answer answer) {
        window.LogAnswer(title, text, answer);
    });
    window.Load();
    return host.Run();
}
