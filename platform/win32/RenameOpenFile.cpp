// platform/win32/RenameOpenFile.cpp: FileRenameInfo, which takes the new name in the NT form as it stands.
#include "platform/win32/RenameOpenFile.h"

#include "platform/win32/LongPath.h"
#include "platform/win32/Win32Api.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace platform::win32 {

static std::wstring NtPath(std::string_view path) {
    const std::wstring full = FullPath(path);
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\??\\UNC\\" + full.substr(2);
    return L"\\??\\" + full;
}

bool RenameOpenFile(void* file, std::string_view target, bool replace) {
    const std::wstring name = NtPath(target);
    const std::size_t bytes = offsetof(FILE_RENAME_INFO, FileName) + (name.size() + 1) * sizeof(wchar_t);
    // A wide string as the buffer: suitably aligned, and no other container to carry in the engines.
    std::wstring buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = replace ? TRUE : FALSE;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), info->FileName);
    return ::SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(bytes)) != FALSE;
}

} // namespace platform::win32
