// tools/pakscript/win32/WindowsMain.cpp: pakscript.exe: UTF-16 arguments to UTF-8, the file read through
// the W API, the output written as raw bytes (wprintf would mangle Windows-1251 and UTF-8 alike), the
// messages as text that a console shows alike under every code page.
#include "platform/win32/Harden.h"
#include "platform/win32/StdHandles.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32FileSystem.h"
#include "tools/pakscript/PakScript.h"

#include <windows.h>

#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    platform::win32::HardenProcess();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(platform::win32::Narrow(argv[i]));
    platform::win32::Win32FileSystem fs;
    const pakscript::Outcome outcome =
        pakscript::Run(args, [&fs](std::string_view path) { return fs.ReadAll(path); });
    platform::win32::WriteStd(false, outcome.out);
    platform::win32::WriteStdText(true, outcome.err);
    return outcome.exitCode;
}
