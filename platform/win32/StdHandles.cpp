// platform/win32/StdHandles.cpp: WriteFile in a loop; WriteConsoleW for text on a console.
#include "platform/win32/StdHandles.h"

#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"

#include <algorithm>

namespace platform::win32 {

// A null or INVALID_HANDLE_VALUE handle takes nothing, so callers may pass the result of
// GetStdHandle unchecked.
void WriteAllBytes(void* handle, std::string_view bytes) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    while (!bytes.empty()) {
        // Each WriteFile call gets at most 1 << 20 = 1,048,576 bytes, so 3 MiB goes out in three
        // calls, and the size always fits the DWORD the API takes.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        // A call that writes zero bytes ends the loop too, since repeating it could spin forever
        // without progress.
        if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0)
            return;
        // A partial write only drops what was written; the rest is offered again on the next turn.
        bytes.remove_prefix(written);
    }
}

void WriteStd(bool isError, std::string_view bytes) {
    WriteAllBytes(::GetStdHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE), bytes);
}

void WriteText(void* handle, std::string_view utf8) {
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console handle, so pipes, files and missing handles take
    // the byte path instead.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) {
        WriteAllBytes(handle, utf8);
        return;
    }
    const std::wstring text = Wide(utf8);
    std::wstring_view rest = text;
    while (!rest.empty()) {
        // WriteConsoleW gets at most 16,384 UTF-16 units a call, and `written` counts units, so
        // the view advances by exactly what was shown.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 14));
        DWORD written = 0;
        if (!::WriteConsoleW(handle, rest.data(), chunk, &written, nullptr) || written == 0)
            return;
        rest.remove_prefix(written);
    }
}

void WriteStdText(bool isError, std::string_view utf8) {
    WriteText(::GetStdHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE), utf8);
}

} // namespace platform::win32
