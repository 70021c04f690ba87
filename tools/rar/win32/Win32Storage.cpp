// tools/rar/win32/Win32Storage.cpp: CreateFileW (CREATE_NEW for our temporary files), ReadFile/WriteFile
// in chunks, a finished file renamed through its handle (MoveFileExW where that fails), FindFirstFileExW
// to list a folder.
#include "tools/rar/win32/Win32Storage.h"

#include "common/WinPath.h"
#include "platform/win32/LongPath.h"
#include "platform/win32/RenameOpenFile.h"
#include "platform/win32/Scoped.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Error.h"

#include <algorithm>

namespace rar::win32 {

using platform::win32::ApiPath;
using platform::win32::LastErrorStatus;
using platform::win32::ScopedHandle;

// ReadFile and WriteFile take a 32-bit count, so each call asks for at most 2^30 bytes; a larger
// size cast straight to DWORD would wrap, for example 4 GiB to 0.
static constexpr std::size_t kMaxIo = std::size_t{1} << 30;

// Joins the two 32-bit halves Windows returns into one value: high 1 and low 5 give 4294967301.
static std::uint64_t Combine(DWORD high, DWORD low) {
    return std::uint64_t{high} << 32 | low;
}

namespace {

// Owns the handle for its whole life; the path is kept only for error messages.
class Win32InputFile final : public InputFile {
  public:
    Win32InputFile(ScopedHandle handle, std::string path)
        : handle_(std::move(handle)), path_(std::move(path)) {}

    // May return fewer bytes than asked; a synchronous ReadFile at the end of the file succeeds
    // with got 0, which is returned as 0.
    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        DWORD got = 0;
        if (!::ReadFile(handle_.Get(), buffer, static_cast<DWORD>(std::min(size, kMaxIo)), &got, nullptr))
            return LastErrorStatus("read", path_);
        return static_cast<std::size_t>(got);
    }

    // Always measured from the start of the file.
    common::Status Seek(std::uint64_t offset) override {
        LARGE_INTEGER to{};
        to.QuadPart = static_cast<LONGLONG>(offset);
        if (!::SetFilePointerEx(handle_.Get(), to, nullptr, FILE_BEGIN))
            return LastErrorStatus("seek", path_);
        return common::Status::Ok();
    }

    common::Result<std::uint64_t> Size() override {
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(handle_.Get(), &size))
            return LastErrorStatus("size of", path_);
        return static_cast<std::uint64_t>(size.QuadPart);
    }

  private:
    ScopedHandle handle_;
    std::string path_;
};

class Win32OutputFile final : public OutputFile {
  public:
    Win32OutputFile(ScopedHandle handle, std::string path)
        : handle_(std::move(handle)), path_(std::move(path)) {}

    // WriteFile may write less than asked, so the loop goes on from the first byte not yet
    // written; 3 GiB takes three calls of 1 GiB. A call that writes nothing is an error, since the
    // loop would otherwise never end.
    common::Status Write(const void* data, std::size_t size) override {
        const auto* bytes = static_cast<const char*>(data);
        while (size > 0) {
            DWORD written = 0;
            if (!::WriteFile(handle_.Get(), bytes, static_cast<DWORD>(std::min(size, kMaxIo)), &written,
                             nullptr))
                return LastErrorStatus("write", path_);
            if (written == 0)
                return common::Status::Error(common::ErrorCode::Io, "write '" + path_ + "': nothing written");
            bytes += written;
            size -= written;
        }
        return common::Status::Ok();
    }

    common::Status Seek(std::uint64_t offset) override {
        LARGE_INTEGER to{};
        to.QuadPart = static_cast<LONGLONG>(offset);
        if (!::SetFilePointerEx(handle_.Get(), to, nullptr, FILE_BEGIN))
            return LastErrorStatus("seek", path_);
        return common::Status::Ok();
    }

    // Cuts the file at the current position, so a caller seeks to the wanted length first.
    common::Status Truncate() override {
        if (!::SetEndOfFile(handle_.Get()))
            return LastErrorStatus("truncate", path_);
        return common::Status::Ok();
    }

    // fileTime is a 64-bit FILETIME count split into its low and high halves; the null pointers
    // leave the creation and access times unchanged.
    common::Status SetModificationTime(std::uint64_t fileTime) override {
        FILETIME time{static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)};
        if (!::SetFileTime(handle_.Get(), nullptr, nullptr, &time))
            return LastErrorStatus("set the time of", path_);
        return common::Status::Ok();
    }

    // Renames through the open handle, replacing an existing target; this needs the DELETE access
    // CreateNew asks for. Errors name the target path.
    common::Status Rename(std::string_view path) override {
        if (!platform::win32::RenameOpenFile(handle_.Get(), path, /*replace=*/true))
            return LastErrorStatus("rename to", path);
        return common::Status::Ok();
    }

    // Closing is reported, so a failure at close reaches the caller instead of being lost in the
    // destructor.
    common::Status Close() override {
        if (!handle_.Close())
            return LastErrorStatus("close", path_);
        return common::Status::Ok();
    }

  private:
    ScopedHandle handle_;
    std::string path_;
};

} // namespace

common::Result<std::unique_ptr<InputFile>> Win32Storage::OpenRead(std::string_view path) {
    // Shared for deletion so that a new archive can be renamed over the one being read.
    ScopedHandle handle(::CreateFileW(ApiPath(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!handle.IsValid())
        return LastErrorStatus("open", path);
    return std::unique_ptr<InputFile>(std::make_unique<Win32InputFile>(std::move(handle), std::string(path)));
}

// CREATE_NEW fails when the path already exists, so no existing file is overwritten here; share
// mode 0 keeps others from opening the file while it is written.
common::Result<std::unique_ptr<OutputFile>> Win32Storage::CreateNew(std::string_view path) {
    // DELETE too, so that the finished file can be renamed through this handle.
    ScopedHandle handle(::CreateFileW(ApiPath(path).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.IsValid())
        return LastErrorStatus("create", path);
    return std::unique_ptr<OutputFile>(
        std::make_unique<Win32OutputFile>(std::move(handle), std::string(path)));
}

// One call gives the folder flag, the 64-bit size and the last write time as a raw FILETIME count.
common::Result<FileStat> Win32Storage::Stat(std::string_view path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(ApiPath(path).c_str(), GetFileExInfoStandard, &data))
        return LastErrorStatus("find", path);
    FileStat stat;
    stat.isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    stat.size = Combine(data.nFileSizeHigh, data.nFileSizeLow);
    stat.modificationTime = Combine(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
    return stat;
}

common::Result<std::vector<std::string>> Win32Storage::ListFiles(std::string_view folder) {
    WIN32_FIND_DATAW data{};
    // Join of an empty folder gives "*", which lists the current folder.
    const std::string pattern = Join(folder, "*");
    platform::win32::ScopedFind find(::FindFirstFileExW(ApiPath(pattern).c_str(), FindExInfoBasic, &data,
                                                        FindExSearchNameMatch, nullptr,
                                                        FIND_FIRST_EX_LARGE_FETCH));
    std::vector<std::string> files;
    // ERROR_FILE_NOT_FOUND means nothing matched, which is an empty list; any other error, such as
    // a missing folder, fails.
    if (!find.IsValid()) {
        if (::GetLastError() == ERROR_FILE_NOT_FOUND)
            return files;
        return LastErrorStatus("list", folder.empty() ? "." : folder);
    }
    do {
        // Folders are skipped, and "." and ".." with them, since they carry the folder attribute;
        // names come in the order the system returns them, unsorted.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            files.push_back(platform::win32::Narrow(data.cFileName));
    } while (::FindNextFileW(find.Get(), &data));
    // The loop ends on any FindNextFileW failure; only ERROR_NO_MORE_FILES means the list is
    // complete.
    if (::GetLastError() != ERROR_NO_MORE_FILES)
        return LastErrorStatus("list", folder.empty() ? "." : folder);
    return files;
}

// Clears the read-only attribute so that a file can be replaced or deleted, as -y promises.
static bool ClearReadOnly(const std::wstring& path) {
    // Returns true only when the attribute was set and has just been cleared; a file that was not
    // read-only gives false, so callers skip their retry and report the first error.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
           ::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

// One retry at most: after access is denied the read-only attribute of the target is cleared and
// the move tried again. A failure reports the code of the first attempt.
common::Status Win32Storage::Replace(std::string_view from, std::string_view to) {
    const std::wstring source = ApiPath(from);
    const std::wstring target = ApiPath(to);
    if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
        return common::Status::Ok();
    const DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED && ClearReadOnly(target) &&
        ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
        return common::Status::Ok();
    return platform::win32::Win32Status(error, "rename to", to);
}

// The same retry as Replace, for deletion of a read-only file.
common::Status Win32Storage::Remove(std::string_view path) {
    const std::wstring target = ApiPath(path);
    if (::DeleteFileW(target.c_str()))
        return common::Status::Ok();
    const DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED && ClearReadOnly(target) && ::DeleteFileW(target.c_str()))
        return common::Status::Ok();
    return platform::win32::Win32Status(error, "delete", path);
}

common::Status Win32Storage::CreateFolders(std::string_view path) {
    // Made absolute first, so MakePathFolders works on a full path and a relative one depends on
    // the current folder only here.
    const std::string full = platform::win32::Narrow(platform::win32::FullPath(path));
    for (const std::string& folder : common::winpath::MakePathFolders(full)) {
        const std::wstring wide = ApiPath(folder);
        if (::CreateDirectoryW(wide.c_str(), nullptr))
            continue;
        const DWORD error = ::GetLastError();
        // Read after the error has been saved, because GetFileAttributesW may change the last
        // error.
        const DWORD attributes = ::GetFileAttributesW(wide.c_str());
        // An existing folder is fine; an existing file of that name fails with the creation's
        // error.
        if (error == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        return platform::win32::Win32Status(error, "create the folder", folder);
    }
    return common::Status::Ok();
}

// Access 0 with every share mode opens a file others hold open; FILE_FLAG_BACKUP_SEMANTICS lets
// folders be opened too.
static bool FileIdentity(std::string_view path, BY_HANDLE_FILE_INFORMATION& info) {
    ScopedHandle handle(::CreateFileW(ApiPath(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return handle.IsValid() && ::GetFileInformationByHandle(handle.Get(), &info);
}

bool Win32Storage::IsSameFile(std::string_view first, std::string_view second) {
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    // Equal when volume serial and 64-bit file index match, so two spellings of one path, or two
    // links to one file, compare equal; a path that cannot be opened compares unequal.
    return FileIdentity(first, a) && FileIdentity(second, b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

// "C:" and "x" give "C:x", "C:\" and "x" give "C:\x", "dir" and "x" give "dir\x"; an empty folder
// gives the name alone.
std::string Win32Storage::Join(std::string_view folder, std::string_view name) const {
    if (folder.empty())
        return std::string(name);
    const char last = folder.back();
    if (last == '\\' || last == '/' || (folder.size() == 2 && last == ':'))
        return std::string(folder) + std::string(name);
    return std::string(folder) + "\\" + std::string(name);
}

// The inverse of Join: "a\b\c" gives "a\b" and "c", "C:\x" gives "C:\" and "x", "\x" gives "\" and
// "x", and "name" gives "" and "name". Joining the two parts again gives back the same path.
std::pair<std::string, std::string> Win32Storage::Split(std::string_view path) const {
    const std::size_t separator = path.find_last_of("\\/");
    if (separator == std::string_view::npos) {
        // "C:name" is a name in the current folder of drive C:.
        if (path.size() >= 2 && path[1] == ':')
            return {std::string(path.substr(0, 2)), std::string(path.substr(2))};
        return {"", std::string(path)};
    }
    // The separator of a root ("C:\", "\") belongs to the folder.
    const bool isRoot = separator == 0 || (separator == 2 && path[1] == ':');
    return {std::string(path.substr(0, isRoot ? separator + 1 : separator)),
            std::string(path.substr(separator + 1))};
}

} // namespace rar::win32
