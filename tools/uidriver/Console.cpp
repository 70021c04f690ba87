// tools/uidriver/Console.cpp: output to the standard handles as UTF-8 bytes.
#include "tools/uidriver/Console.h"

#include <string>

#include <windows.h>

namespace uidriver {
namespace {

void WriteAll(DWORD which, std::string_view bytes) {
    HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return;
    }
    // A real console decodes the bytes by its output code page.
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        SetConsoleOutputCP(CP_UTF8);
    }
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written == 0) {
            return;
        }
        bytes.remove_prefix(written);
    }
}

} // namespace

void PrintLine(std::string_view utf8) {
    std::string line(utf8);
    line += '\n';
    WriteAll(STD_OUTPUT_HANDLE, line);
}

void PrintError(std::string_view utf8) {
    PrintErrorLine("uidriver: " + std::string(utf8));
}

void PrintErrorLine(std::string_view utf8) {
    std::string line(utf8);
    line += '\n';
    WriteAll(STD_ERROR_HANDLE, line);
}

} // namespace uidriver
