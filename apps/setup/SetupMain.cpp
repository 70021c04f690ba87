// apps/setup/SetupMain.cpp: Setup.exe: harden the process, wire the Win32 platform and windows,
// and show the wizard, which does all the rest while it loads. A silent run (/S) gets a host that shows
// no window (but the copying page with /PROGRESS) and answers every question with its default.
#include "platform/win32/Harden.h"
#include "platform/win32/Win32Platform.h"
#include "setup/FrmSetup.h"
#include "setup/StartUp.h"
#include "ui/QuietHost.h"
#include "ui/win32/Win32Host.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::HardenProcess();
    // A drive without a medium is the folder dialog's to report, never the system's "no disk" box.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    platform::win32::Win32Platform win32;
    platform::Platform& platform = win32.Services();

    ui::win32::Win32Host windows;
    const common::Switches switches = setup::ParseCommandLine(platform.env.CommandLine()).switches;
    std::vector<std::string> shown;
    if (switches.progress)
        shown.emplace_back("frmSetup");
    ui::QuietHost quiet(windows, std::move(shown));
    ui::Host& host = switches.silent ? static_cast<ui::Host&>(quiet) : windows;

    setup::FrmSetup wizard(host, platform);
    if (!switches.silent) {
        wizard.Show();
        return host.Run();
    }
    quiet.SetListener([&wizard](std::string_view title, std::string_view text, ui::Answer answer) {
        wizard.LogAnswer(title, text, answer);
    });
    wizard.Load();
    return host.Run();
}
