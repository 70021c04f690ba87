// platform/win32/tests/regimport/RegImportCheck.cpp: regimport_check.exe, which imports a registry script
// into the real registry through Win32Registry, or exports a key with our writer, for the Wine test
// tests/wine/registry_import.sh to compare with what the system's own tools see.
#include "platform/RegistryScript.h"
#include "platform/win32/Harden.h"
#include "platform/win32/Registry_win32.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32FileSystem.h"

#include <cwchar>
#include <string>

namespace {

// Console output as UTF-8 bytes: wprintf to a pipe drops text under Wine.
void Print(const std::string& text) {
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
                nullptr);
}

int Import(const std::string& scriptPath) {
    platform::win32::Win32FileSystem fs;
    const common::Result<std::string> bytes = fs.ReadAll(scriptPath);
    if (!bytes.ok()) {
        Print("error: " + bytes.status().ToString() + "\r\n");
        return 2;
    }
    const platform::regscript::Script script = platform::regscript::Parse(bytes.value());
    Print("operations " + std::to_string(script.operations.size()) + ", skipped lines " +
          std::to_string(script.skippedLines) + "\r\n");
    platform::win32::Win32Registry registry;
    const common::Status status = registry.Import(bytes.value());
    if (!status.ok()) {
        Print("error: " + status.ToString() + "\r\n");
        return 1;
    }
    return 0;
}

int Export(const std::string& outputPath, const std::string& key) {
    platform::win32::Win32Registry registry;
    const common::Result<std::string> bytes = registry.Export(key);
    if (!bytes.ok()) {
        Print("error: " + bytes.status().ToString() + "\r\n");
        return 1;
    }
    platform::win32::Win32FileSystem fs;
    const common::Status written = fs.WriteAll(outputPath, bytes.value());
    if (!written.ok()) {
        Print("error: " + written.ToString() + "\r\n");
        return 2;
    }
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    platform::win32::HardenProcess();
    if (argc == 2)
        return Import(platform::win32::Narrow(argv[1]));
    if (argc == 4 && std::wcscmp(argv[1], L"--export") == 0)
        return Export(platform::win32::Narrow(argv[2]), platform::win32::Narrow(argv[3]));
    Print("usage: regimport_check <script.reg>\r\n"
          "       regimport_check --export <file.reg> <key>\r\n");
    return 2;
}
