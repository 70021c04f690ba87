// platform/win32/StdHandles.cpp: WriteFile in a loop.
#include "platform/win32/StdHandles.h"

#include "platform/win32/Win32Api.h"

#include <algorithm>

namespace platform::win32 {

void WriteAllBytes(void* handle, std::string_view bytes) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0)
            return;
        bytes.remove_prefix(written);
    }
}

void WriteStd(bool isError, std::string_view bytes) {
    WriteAllBytes(::GetStdHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE), bytes);
}

} // namespace platform::win32
