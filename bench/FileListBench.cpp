// bench/FileListBench.cpp: file_list_bench.exe SCRIPT: under Wine (or Windows), a real document window
// reads SCRIPT and one file is added before the entry in the middle of its file list, as the tab's add
// command does; prints the milliseconds the two lists took to take it and then the one regeneration.
// Not a test; bench/pakstudio_bench.sh runs it.
#include "platform/win32/Win32Platform.h"
#include "script/editor/FrmMain.h"
#include "ui/win32/Win32Host.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

double Milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string Narrow(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? static_cast<size_t>(size - 1) : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: file_list_bench SCRIPT\n");
        return 2;
    }
    platform::win32::Win32Platform win32;
    ui::win32::Win32Host host;
    script::FrmMain window(host, win32.Services());
    window.Show();
    if (!window.LoadIt(Narrow(argv[1])).ok()) {
        std::fprintf(stderr, "file_list_bench: cannot read the script\n");
        return 1;
    }
    host.DoEvents();
    const int entries = window.lstFiles.Count();
    window.lstFiles.SetListIndex(entries / 2);
    window.List1.SetListIndex(entries / 2);
    const double lists = Milliseconds([&] {
        window.AddToListItem("new.dll");
        window.AddToListItem2("C:\\new.dll");
    });
    const double regeneration = Milliseconds([&] { window.Regenerate(); });
    const bool inStep = window.lstFiles.Count() == entries + 1 && window.lstFiles.ItemText(entries / 2) == "new.dll";
    std::printf("%d list lines: one file added in the middle: lists %.1f ms, regeneration %.1f ms%s\n", entries,
                lists, regeneration, inStep ? "" : " (NOT IN STEP)");
    std::fflush(stdout);
    window.Unload();
    return inStep ? 0 : 1;
}
