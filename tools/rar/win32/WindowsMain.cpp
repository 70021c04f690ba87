// tools/rar/win32/WindowsMain.cpp: the command line comes from GetCommandLineW and is split the way the C
// run-time does it, by the same code the native tests check; messages go out as UTF-8 (or UTF-16 to a
// real console, which would otherwise show them in its own code page).
#include "tools/rar/win32/WindowsMain.h"

#include "platform/CommandLine.h"
#include "platform/win32/Harden.h"
#include "platform/win32/StdHandles.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"
#include "tools/rar/Tool.h"
#include "tools/rar/win32/Win32Storage.h"

#include <atomic>

namespace rar::win32 {

static std::atomic<bool> gCancelled{false};

static BOOL WINAPI OnConsoleControl(DWORD) {
    gCancelled.store(true);
    return TRUE;
}

static void WriteLine(DWORD which, std::string_view line) {
    platform::win32::WriteText(::GetStdHandle(which), std::string(line) + "\r\n");
}

namespace {

class Win32Console final : public Console {
  public:
    void Print(std::string_view line) override { WriteLine(STD_OUTPUT_HANDLE, line); }
    void PrintError(std::string_view line) override { WriteLine(STD_ERROR_HANDLE, line); }
};

} // namespace

int RunWindowsTool(Program program) {
    platform::win32::HardenProcess();
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    const std::string commandLine = platform::win32::Narrow(::GetCommandLineW());
    const std::vector<std::string> words =
        platform::commandline::SplitArguments(platform::commandline::AfterProgramName(commandLine));
    Win32Storage storage;
    Win32Console console;
    Environment environment{storage, console, gCancelled};
    return static_cast<int>(RunTool(program, words, environment));
}

} // namespace rar::win32
