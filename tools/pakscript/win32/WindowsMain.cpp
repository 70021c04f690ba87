// tools/pakscript/win32/WindowsMain.cpp: pakscript.exe: UTF-16 arguments to UTF-8, the file read through
// the W API, and the output written as raw bytes (wprintf would mangle Windows-1251 and UTF-8 alike).
#include "platform/win32/Harden.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32FileSystem.h"
#include "tools/pakscript/PakScript.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void WriteBytes(DWORD handleId, const std::string& bytes) {
    HANDLE handle = GetStdHandle(handleId);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return;
        done += written;
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    platform::win32::HardenProcess();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(platform::win32::Narrow(argv[i]));
    platform::win32::Win32FileSystem fs;
    const pakscript::Outcome outcome =
        pakscript::Run(args, [&fs](std::string_view path) { return fs.ReadAll(path); });
    WriteBytes(STD_OUTPUT_HANDLE, outcome.out);
    WriteBytes(STD_ERROR_HANDLE, outcome.err);
    return outcome.exitCode;
}
