// tools/rar/tests/win32/RawStart.cpp: rawstart PROGRAM FILE starts PROGRAM with the contents of FILE
// (UTF-8) as its whole command line, as Pakstudio and Setup do, so that the first word stands in the
// program-name slot; it waits and returns the program's exit code (or 100 when it cannot start it).
#include "platform/win32/Scoped.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"

#include <string>

static constexpr int kCannotStart = 100;

static bool ReadWholeFile(const wchar_t* path, std::string& bytes) {
    platform::win32::ScopedHandle file(
        ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid())
        return false;
    char chunk[4096];
    DWORD got = 0;
    while (::ReadFile(file.Get(), chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    return true;
}

int wmain(int argc, wchar_t** argv) {
    std::string commandLine;
    if (argc != 3 || !ReadWholeFile(argv[2], commandLine))
        return kCannotStart;
    while (!commandLine.empty() && (commandLine.back() == '\n' || commandLine.back() == '\r'))
        commandLine.pop_back();
    std::wstring line = platform::win32::Wide(commandLine);

    // The start-up of Setup and Pakstudio: no window, placed off screen, minimised without activation; the
    // standard handles are passed on so that the test sees the messages.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USEPOSITION | STARTF_USESIZE | STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.dwX = static_cast<DWORD>(-50000);
    startup.dwY = static_cast<DWORD>(-50000);
    startup.wShowWindow = SW_SHOWMINNOACTIVE;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(argv[1], line.data(), nullptr, nullptr, TRUE,
                          CREATE_NO_WINDOW | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process))
        return kCannotStart;
    platform::win32::ScopedHandle processHandle(process.hProcess);
    platform::win32::ScopedHandle threadHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = kCannotStart;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    return static_cast<int>(exitCode);
}
