// tools/pakbuild/win32/WindowsMain.cpp: pakbuild.exe: the tool folder is the program's own folder, the
// messages go to standard output as UTF-8 bytes, or as UTF-16 text to a console.
#include "platform/win32/Harden.h"
#include "platform/win32/StdHandles.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32CodeSigner.h"
#include "platform/win32/Win32Http.h"
#include "platform/win32/Win32Platform.h"
#include "tools/pakbuild/PakBuild.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

/// The archiver writes its own progress lines to the standard output it finds; they must not mix with
/// the messages, so the messages keep the real handle and the process's standard output becomes NUL.
HANDLE TakeStandardOutput() {
    HANDLE messages = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE null = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (null != INVALID_HANDLE_VALUE)
        SetStdHandle(STD_OUTPUT_HANDLE, null);
    return messages;
}

std::string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L'\\');
    return platform::win32::Narrow(slash == std::wstring::npos ? path : path.substr(0, slash));
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    platform::win32::HardenProcess();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(platform::win32::Narrow(argv[i]));
    const common::Result<pakbuild::Options> parsed = pakbuild::ParseArguments(args);
    if (!parsed.ok()) {
        platform::win32::WriteStdText(true, "pakbuild: " + parsed.status().message() + "\n" +
                                                std::string(pakbuild::kUsage));
        return pakbuild::kExitUsage;
    }
    if (!parsed.value().drives.empty()) {
        platform::win32::WriteStdText(true, "pakbuild: --drive is for the Linux build only\n");
        return pakbuild::kExitUsage;
    }
    platform::win32::Win32Platform win32;
    platform::Platform& platform = win32.Services();
    platform::win32::Win32Http http;
    platform::win32::Win32CodeSigner signer(platform.fs, http);
    const std::string toolFolder = parsed.value().toolDir.value_or(ProgramFolder());
    HANDLE messages = TakeStandardOutput();
    return pakbuild::Build(
        parsed.value(), toolFolder, platform, signer,
        [messages](const std::string& line) { platform::win32::WriteText(messages, line + "\n"); },
        [](const std::string& text) { platform::win32::WriteStdText(true, text); });
}
