// platform/win32/tests/TestMain.cpp: entry of the Win32 platform tests. Started with a helper switch,
// the same program is the child that the process tests run.
#include "platform/win32/Harden.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Environment.h"
#include "platform/win32/Win32FileSystem.h"

#include <gtest/gtest.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    platform::win32::HardenProcess();
    // --write-command-line <file> ...: writes our command line after the program name into <file>.
    if (argc >= 3 && std::wcscmp(argv[1], L"--write-command-line") == 0) {
        platform::win32::Win32Environment env;
        platform::win32::Win32FileSystem fs;
        return fs.WriteAll(platform::win32::Narrow(argv[2]), env.CommandLine()).ok() ? 0 : 1;
    }
    // --block: never ends by itself, for the terminate test.
    if (argc >= 2 && std::wcscmp(argv[1], L"--block") == 0) {
        ::WaitForSingleObject(::GetCurrentProcess(), INFINITE);
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
