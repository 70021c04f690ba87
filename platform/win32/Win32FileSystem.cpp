// platform/win32/Win32FileSystem.cpp: files and folders with CreateFileW, FindFirstFileW and friends.
#include "platform/win32/Win32FileSystem.h"

#include "common/WinPath.h"
#include "platform/win32/LongPath.h"
#include "platform/win32/RenameOpenFile.h"
#include "platform/win32/Scoped.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Error.h"

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <utility>

namespace platform::win32 {

namespace {

/// An open file handle read or written in chunks.
class Win32FileStream final : public FileStream {
  public:
    // Takes ownership of the open handle, which is closed with the stream. The path is only used
    // in error messages.
    Win32FileStream(ScopedHandle handle, std::string path)
        : handle_(std::move(handle)), path_(std::move(path)) {}

    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        // ReadFile takes a DWORD count, so one call asks for at most 1 GiB (1 << 30). A 3 GiB
        // request returns at most 1 GiB, and callers must loop. A result of 0 means the end of the
        // file.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(handle_.Get(), buffer, wanted, &got, nullptr))
            return LastErrorStatus("read", path_);
        return static_cast<std::size_t>(got);
    }

    common::Status Write(const void* data, std::size_t size) override {
        const char* bytes = static_cast<const char*>(data);
        // Unlike Read, Write loops until every byte is written, in chunks of at most 1 GiB. It
        // moves forward by the count WriteFile reports, so a partial write continues where it
        // stopped.
        while (size > 0) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
            DWORD written = 0;
            if (!::WriteFile(handle_.Get(), bytes, chunk, &written, nullptr))
                return LastErrorStatus("write", path_);
            bytes += written;
            size -= written;
        }
        return common::Status::Ok();
    }

    // The offset is absolute, from the start of the file.
    common::Status Seek(std::uint64_t offset) override {
        LARGE_INTEGER to;
        to.QuadPart = static_cast<LONGLONG>(offset);
        if (!::SetFilePointerEx(handle_.Get(), to, nullptr, FILE_BEGIN))
            return LastErrorStatus("seek", path_);
        return common::Status::Ok();
    }

    common::Status Close() override {
        if (!handle_.Close())
            return LastErrorStatus("close", path_);
        return common::Status::Ok();
    }

  private:
    ScopedHandle handle_;
    std::string path_; // for messages
};

} // namespace

// Paths that HoldsNul flags are refused before any Win32 call. ERROR_INVALID_NAME is what
// CodeForError sorts as InvalidData.
static common::Status NulRefused(std::string_view operation, std::string_view path) {
    return Win32Status(ERROR_INVALID_NAME, operation, path);
}

// A refused path gives INVALID_FILE_ATTRIBUTES, so DirectoryExists and IsLink treat it as absent.
static DWORD AttributesOf(std::string_view path) {
    if (HoldsNul(path))
        return INVALID_FILE_ATTRIBUTES;
    return ::GetFileAttributesW(ApiPath(path).c_str());
}

// Works by opening for reading rather than by reading attributes. CreateFileW without
// FILE_FLAG_BACKUP_SEMANTICS cannot open a folder, so a folder gives false. So does a file this
// process may not read. All share modes are allowed so that another program's open handle does not
// hide the file. The handle closes when `file` leaves scope.
bool Win32FileSystem::FileExists(std::string_view path) {
    if (HoldsNul(path))
        return false;
    ScopedHandle file(::CreateFileW(ApiPath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.IsValid();
}

bool Win32FileSystem::DirectoryExists(std::string_view path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The size is joined from two 32-bit halves: high 1 and low 5 give 4294967301. A folder has no
// file size, so it is refused as access denied.
common::Result<std::uint64_t> Win32FileSystem::FileSize(std::string_view path) {
    if (HoldsNul(path))
        return NulRefused("size of", path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(ApiPath(path).c_str(), GetFileExInfoStandard, &data))
        return LastErrorStatus("size of", path);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return Win32Status(ERROR_ACCESS_DENIED, "size of", path);
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

common::Result<LocalTime> Win32FileSystem::LastWriteTime(std::string_view path) {
    if (HoldsNul(path))
        return NulRefused("time of", path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(ApiPath(path).c_str(), GetFileExInfoStandard, &data))
        return LastErrorStatus("time of", path);
    FILETIME local{};
    SYSTEMTIME t{};
    // The UTC write time is moved to local time before it is split into fields. Milliseconds are
    // dropped.
    if (!::FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !::FileTimeToSystemTime(&local, &t))
        return LastErrorStatus("time of", path);
    return LocalTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

common::Result<std::unique_ptr<FileStream>> Win32FileSystem::OpenRead(std::string_view path) {
    if (HoldsNul(path))
        return NulRefused("open", path);
    // Only FILE_SHARE_READ is given, so while the stream is open, others may read the file but not
    // write, rename or delete it.
    ScopedHandle file(::CreateFileW(ApiPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsValid())
        return LastErrorStatus("open", path);
    return std::unique_ptr<FileStream>(std::make_unique<Win32FileStream>(std::move(file), std::string(path)));
}

common::Result<std::unique_ptr<FileStream>> Win32FileSystem::OpenWrite(std::string_view path) {
    if (HoldsNul(path))
        return NulRefused("create", path);
    // CREATE_ALWAYS makes the file or truncates an existing one to zero bytes. Readers may share
    // it while it is written.
    ScopedHandle file(::CreateFileW(ApiPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return LastErrorStatus("create", path);
    return std::unique_ptr<FileStream>(std::make_unique<Win32FileStream>(std::move(file), std::string(path)));
}

common::Status Win32FileSystem::CreateDirectory(std::string_view path) {
    if (HoldsNul(path))
        return NulRefused("create folder", path);
    if (!::CreateDirectoryW(ApiPath(path).c_str(), nullptr))
        return LastErrorStatus("create folder", path);
    return common::Status::Ok();
}

common::Status Win32FileSystem::CreateProtectedDirectory(std::string_view path) {
    // Administrators and SYSTEM: full control; users: read and execute; the owner gets no more than
    // that from being the owner. Inherited by what the folder holds, not taken from its parent.
    constexpr wchar_t kProtection[] =
        L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;GRGX;;;BU)(A;OICI;GRGX;;;OW)";
    // Owns the descriptor that the conversion allocates. It lives to the end of the function
    // because `descriptor` and `dacl` both point into it.
    ScopedLocalMemory memory;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(kProtection, SDDL_REVISION_1, memory.Put(),
                                                                nullptr))
        return LastErrorStatus("make the protection of folder", path);
    const PSECURITY_DESCRIPTOR descriptor = memory.Get();
    const std::wstring apiPath = ApiPath(path);
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
    if (::CreateDirectoryW(apiPath.c_str(), &attributes))
        return common::Status::Ok();
    // Only an existing folder goes on to be protected. Any other failure, such as a missing
    // parent, ends here.
    if (::GetLastError() != ERROR_ALREADY_EXISTS)
        return LastErrorStatus("create folder", path);
    // Someone may have made the folder first: it gets the same protection.
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    // `dacl` points inside `descriptor`; nothing is copied.
    if (!::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted))
        return LastErrorStatus("read the protection of folder", path);
    std::wstring name = apiPath;
    // PROTECTED_DACL_SECURITY_INFORMATION replaces the existing folder's DACL and blocks what its
    // parent would pass on. The folder then ends up as if this call had made it.
    // SetNamedSecurityInfoW takes a non-const name, hence the copy in `name`.
    const DWORD error = ::SetNamedSecurityInfoW(
        name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
        nullptr, dacl, nullptr);
    if (error != ERROR_SUCCESS)
        return Win32Status(error, "protect folder", path);
    return common::Status::Ok();
}

std::vector<std::string> Win32FileSystem::Drives() {
    // Bit 0 stands for A:, bit 1 for B: and so on. A mask of 0b1100 gives "C:" and "D:". A zero
    // mask, as on failure, gives an empty list.
    const DWORD mask = ::GetLogicalDrives();
    std::vector<std::string> drives;
    for (int letter = 0; letter < 26; ++letter) {
        if (mask & (1u << letter))
            drives.push_back(std::string(1, static_cast<char>('A' + letter)) + ":");
    }
    return drives;
}

common::Status Win32FileSystem::RemoveDirectory(std::string_view path) {
    if (HoldsNul(path))
        return NulRefused("remove folder", path);
    if (!::RemoveDirectoryW(ApiPath(path).c_str()))
        return LastErrorStatus("remove folder", path);
    return common::Status::Ok();
}

common::Status Win32FileSystem::RemoveFile(std::string_view path) {
    if (HoldsNul(path))
        return NulRefused("delete", path);
    const std::wstring apiPath = ApiPath(path);
    // DeleteFileW refuses a read-only file, so that flag is cleared first. If no attribute is
    // left, FILE_ATTRIBUTE_NORMAL takes the place of the empty set. The result of
    // SetFileAttributesW is not checked; DeleteFileW reports any failure.
    const DWORD attributes = ::GetFileAttributesW(apiPath.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        const DWORD writable = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
        ::SetFileAttributesW(apiPath.c_str(), writable == 0 ? FILE_ATTRIBUTE_NORMAL : writable);
    }
    if (!::DeleteFileW(apiPath.c_str()))
        return LastErrorStatus("delete", path);
    return common::Status::Ok();
}

common::Status Win32FileSystem::MoveFile(std::string_view from, std::string_view to) {
    // The object text "from' to 'to" fits inside the quotes of the message, so it reads "move 'a'
    // to 'b': ...".
    if (HoldsNul(from) || HoldsNul(to))
        return NulRefused("move", std::string(from) + "' to '" + std::string(to));
    // MOVEFILE_REPLACE_EXISTING overwrites an existing target.
    if (!::MoveFileExW(ApiPath(from).c_str(), ApiPath(to).c_str(), MOVEFILE_REPLACE_EXISTING))
        return LastErrorStatus("move", std::string(from) + "' to '" + std::string(to));
    return common::Status::Ok();
}

DWORD Win32FileSystem::InheritSecurity(HANDLE file, std::string_view path) {
    const std::string folder = common::winpath::ParentFolder(path);
    // Fast path: a file moved into the same folder as the last one gets the cached descriptor's
    // DACL straight through its handle.
    if (!inheritedSecurity_.empty() && folder == inheritedFolder_)
        return ::SetKernelObjectSecurity(file, DACL_SECURITY_INFORMATION, inheritedSecurity_.data())
                   ? ERROR_SUCCESS
                   : ::GetLastError();
    // An empty DACL that is not protected leaves the file the ACEs its folder passes on, as a file made
    // there gets; the outcome then serves the folder's next files as it stands.
    ACL empty{};
    // The ACL is initialized with no entries and its own size, so it holds no ACEs.
    if (!::InitializeAcl(&empty, sizeof empty, ACL_REVISION))
        return ::GetLastError();
    std::wstring name = ApiPath(path);
    DWORD error = ::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                                          DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION,
                                          nullptr, nullptr, &empty, nullptr);
    if (error != ERROR_SUCCESS)
        return error;
    ScopedLocalMemory descriptor;
    // If the result cannot be read back, the call still succeeds, since the file already has its
    // security. Only the cache is left as it was.
    if (::GetSecurityInfo(file, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr, nullptr,
                          descriptor.Put()) != ERROR_SUCCESS)
        return ERROR_SUCCESS;
    // GetSecurityInfo returns a self-relative descriptor, so its bytes can be stored and used
    // later without the original allocation.
    inheritedSecurity_.assign(static_cast<const char*>(descriptor.Get()),
                              ::GetSecurityDescriptorLength(descriptor.Get()));
    inheritedFolder_ = folder;
    return ERROR_SUCCESS;
}

common::Status Win32FileSystem::MoveWithinVolume(std::string_view from, std::string_view to) {
    const std::string context = std::string(from) + "' to '" + std::string(to);
    if (HoldsNul(from) || HoldsNul(to))
        return NulRefused("move", context);
    // The link itself, as MoveFileExW moves it.
    ScopedHandle file(::CreateFileW(ApiPath(from).c_str(), DELETE | READ_CONTROL | WRITE_DAC,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.IsValid())
        return LastErrorStatus("move", context);
    // Renamed through its handle, which serves the security too: another volume fails here.
    if (!RenameOpenFile(file.Get(), to, /*replace=*/false))
        return LastErrorStatus("move", context);
    // Moved, it would keep the security of the folder it came from (a temporary folder only its user may
    // read).
    const DWORD error = InheritSecurity(file.Get(), to);
    if (error == ERROR_SUCCESS)
        return common::Status::Ok();
    // Tries to put the file back under its old name, so that a failed move leaves it where it was.
    // The error returned is the security failure, not the result of this rename.
    RenameOpenFile(file.Get(), from, /*replace=*/false);
    return Win32Status(error, "inherit the security of", to);
}

common::Status Win32FileSystem::RemoveAtRestart(std::string_view path) {
    if (HoldsNul(path))
        return NulRefused("delete at restart", path);
    // With no target and MOVEFILE_DELAY_UNTIL_REBOOT, the file is only scheduled for deletion at
    // the next restart and stays until then.
    if (!::MoveFileExW(ApiPath(path).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
        return LastErrorStatus("delete at restart", path);
    return common::Status::Ok();
}

common::Result<std::vector<FileInfo>> Win32FileSystem::List(std::string_view folder,
                                                            std::string_view pattern) {
    if (HoldsNul(folder) || HoldsNul(pattern))
        return NulRefused("list", folder);
    WIN32_FIND_DATAW data{};
    // The pattern is joined to the folder, so folder "C:\x" with pattern "*.txt" searches
    // "C:\x\*.txt".
    ScopedFind find(::FindFirstFileW(ApiPath(common::winpath::Join(folder, pattern)).c_str(), &data));
    std::vector<FileInfo> entries;
    if (!find.IsValid()) {
        const DWORD error = ::GetLastError();
        // No match in an existing folder is an empty list, as on the host.
        if (error == ERROR_FILE_NOT_FOUND && DirectoryExists(folder))
            return entries;
        // When the folder itself is missing, "file not found" is reported as "path not found", so
        // the error number tells a missing folder from an empty match.
        return Win32Status(error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error, "list", folder);
    }
    do {
        const std::wstring_view name = data.cFileName;
        // `continue` in a do-while jumps to the condition, so FindNextFileW still moves on past
        // "." and "..".
        if (name == L"." || name == L"..")
            continue;
        FileInfo entry;
        entry.name = Narrow(name);
        entry.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Folders are listed with size 0.
        entry.size = entry.isDirectory
                         ? 0
                         : (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        entries.push_back(std::move(entry));
    } while (::FindNextFileW(find.Get(), &data));
    // FindNextFileW ends the loop by failing. Only ERROR_NO_MORE_FILES is the normal end; any
    // other error means the list is incomplete.
    if (::GetLastError() != ERROR_NO_MORE_FILES)
        return LastErrorStatus("list", folder);
    return entries;
}

bool Win32FileSystem::IsLink(std::string_view path) {
    const DWORD attributes = AttributesOf(path);
    // True for any reparse point, including those that are not links.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

common::Result<std::string> Win32FileSystem::CurrentDirectory() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        // GetCurrentDirectoryW returns the length without the NUL when the path fits, or the size
        // needed with the NUL when it does not. For a 300-character path, the first call into 260
        // gives 301 and the buffer grows to 301. The second call gives 300 < 301, and the buffer
        // is cut to 300.
        const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            return LastErrorStatus("get current folder", "");
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(length);
    }
    // Removes the long-path prefix: "\\?\UNC\srv\share" becomes "\\srv\share" (8 characters
    // dropped), and "\\?\C:\x" becomes "C:\x" (4 dropped).
    if (buffer.rfind(L"\\\\?\\UNC\\", 0) == 0)
        return "\\\\" + Narrow(std::wstring_view(buffer).substr(8));
    if (buffer.rfind(L"\\\\?\\", 0) == 0)
        return Narrow(std::wstring_view(buffer).substr(4));
    return Narrow(buffer);
}

common::Status Win32FileSystem::SetCurrentDirectory(std::string_view path) {
    if (HoldsNul(path))
        return NulRefused("change to folder", path);
    // SetCurrentDirectoryW takes no "\\?\" prefix.
    if (!::SetCurrentDirectoryW(FullPath(path).c_str()))
        return LastErrorStatus("change to folder", path);
    return common::Status::Ok();
}

} // namespace platform::win32
