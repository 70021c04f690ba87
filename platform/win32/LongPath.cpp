// platform/win32/LongPath.cpp: GetFullPathNameW first, since a "\\?\" path is passed on unnormalised.
#include "platform/win32/LongPath.h"

#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"

namespace platform::win32 {

// CreateDirectoryW's limit (MAX_PATH less room for an 8.3 name) is the lowest of the API.
static constexpr std::size_t kPlainPathLimit = 248;

bool HoldsNul(std::string_view path) {
    return path.find('\0') != std::string_view::npos;
}

std::wstring FullPath(std::string_view path) {
    const std::wstring wide = Wide(path);
    if (wide.empty() || wide.rfind(L"\\\\?\\", 0) == 0)
        return wide;
    DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    std::wstring full;
    while (size > full.size()) {
        full.resize(size);
        size = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
        if (size == 0)
            return wide; // let the call itself report the bad path
    }
    full.resize(size);
    return full;
}

std::wstring ApiPath(std::string_view path) {
    std::wstring full = FullPath(path);
    if (full.size() < kPlainPathLimit || full.rfind(L"\\\\?\\", 0) == 0)
        return full;
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

} // namespace platform::win32
