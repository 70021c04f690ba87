// apps/pakstudio/PakstudioMain.cpp: Pakstudio.exe: harden the process, wire the Win32 platform and
// windows, and load the frame, which does the whole start-up and shows what it decides.
#include "platform/win32/Harden.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32CodeSigner.h"
#include "platform/win32/Win32Http.h"
#include "platform/win32/Win32Platform.h"
#include "ui/win32/Win32Host.h"
#include "workspace/FrmAllCommands.h"
#include "workspace/ProgramInfo.h"

#include <windows.h>

#include <string>

namespace {

// Returns the full path of the running program, growing the buffer until the path fits, or an
// empty string when the system call fails.
std::string ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // The call fills the whole buffer and returns its size when the path is cut short, so only
        // a length below the size proves the path is complete. For a 300-character path, 260 is
        // not below 260, so the buffer doubles to 520, and then 300 fits and is kept.
        if (length < path.size()) {
            path.resize(length);
            return platform::win32::Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    platform::win32::HardenProcess();

    platform::win32::Win32Platform win32;
    platform::Platform& platform = win32.Services();

    ui::win32::Win32Host host;
    host.SetTitle(workspace::kAppTitle);
    const std::string path = ProgramPath();
    // The instance handle is passed on as a plain integer, together with the thread that runs the
    // windows.
    workspace::ProgramInfo program{path, reinterpret_cast<std::uintptr_t>(instance), GetCurrentThreadId()};
    platform::win32::Win32Http http;
    // The signer borrows the file system and the HTTP client. Both are declared before the frame,
    // so they are destroyed after it.
    platform::win32::Win32CodeSigner signer(platform.fs, http);
    workspace::FrmAllCommands frame(host, platform, std::move(program));
    // The signer is handed over before Load runs.
    frame.SetCodeSigner(signer);
    frame.Load();
    return host.Run();
}
