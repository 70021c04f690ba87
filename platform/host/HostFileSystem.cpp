// platform/host/HostFileSystem.cpp: Windows path rules over POSIX calls.
#include "platform/host/HostFileSystem.h"

#include "common/WinPath.h"
#include "platform/host/HostError.h"
#include "platform/host/Wildcard.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::host {

namespace {

/// A file descriptor read or written in chunks.
class HostFileStream final : public FileStream {
  public:
    // Takes ownership of fd; path_ is the Windows path used only in messages.
    HostFileStream(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    // Closes only when Close has not already done so, because Close sets fd_ to -1.
    ~HostFileStream() override {
        if (fd_ >= 0)
            ::close(fd_);
    }
    HostFileStream(const HostFileStream&) = delete;
    HostFileStream& operator=(const HostFileStream&) = delete;

    // Retries on EINTR. A count of 0 means end of file, and a count below size is returned as it
    // is.
    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t count = ::read(fd_, buffer, size);
            if (count >= 0)
                return static_cast<std::size_t>(count);
            if (errno != EINTR)
                return ErrnoStatus(errno, "read", path_);
        }
    }

    // Partial writes continue from where the last one stopped, so either all size bytes are
    // written or an error is returned.
    common::Status Write(const void* data, std::size_t size) override {
        const char* bytes = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t count = ::write(fd_, bytes, size);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return ErrnoStatus(errno, "write", path_);
            bytes += count;
            size -= static_cast<std::size_t>(count);
        }
        return common::Status::Ok();
    }

    // copy_file_range lets the kernel copy (or share) the data; it refuses some pairs of file systems,
    // and older kernels lack it.
    common::Result<std::size_t> TransferFrom(FileStream& source, std::size_t size) override {
        // The kernel copy is tried only between two HostFileStreams; any other source uses the
        // base-class copy. With null offsets, copy_file_range uses and advances both files'
        // positions. It may copy fewer than size bytes, and it returns 0 at the end of the source.
        const auto* hostSource = dynamic_cast<const HostFileStream*>(&source);
        if (hostSource == nullptr)
            return FileStream::TransferFrom(source, size);
        for (;;) {
            const ssize_t count = ::copy_file_range(hostSource->fd_, nullptr, fd_, nullptr, size, 0);
            if (count >= 0)
                return static_cast<std::size_t>(count);
            if (errno == EINTR)
                continue;
            if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
                return FileStream::TransferFrom(source, size);
            return ErrnoStatus(errno, "copy", path_);
        }
    }

    // offset is an absolute position from the start of the file.
    common::Status Seek(std::uint64_t offset) override {
        if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
            return ErrnoStatus(errno, "seek", path_);
        return common::Status::Ok();
    }

    // Closing twice is harmless. fd_ is cleared before the result is checked, so the destructor
    // never retries a close that failed.
    common::Status Close() override {
        if (fd_ < 0)
            return common::Status::Ok();
        const int result = ::close(fd_);
        fd_ = -1;
        if (result != 0)
            return ErrnoStatus(errno, "close", path_);
        return common::Status::Ok();
    }

  private:
    int fd_;
    std::string path_; // the Windows path, for messages
};

} // namespace

static bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

static char UpperDrive(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// Only an ASCII letter followed by ':' counts as a drive. The rest of the path is not examined.
static bool HasDriveLetter(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// Rejects control characters below 0x20 and the characters that Windows forbids in names.
// Separators are already split out by the caller.
static bool IsValidComponent(std::string_view name) {
    for (unsigned char c : name) {
        if (c < 0x20)
            return false;
        if (std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    }
    return true;
}

static common::Status InvalidPath(std::string_view path, std::string_view why) {
    return common::Status::Error(common::ErrorCode::InvalidData,
                                 "path '" + std::string(path) + "': " + std::string(why));
}

// A cached folder index stays valid only while the folder's modification time is unchanged to the
// nanosecond.
static bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// stat follows links. false means the folder could not be examined, and modified is left as it
// was.
static bool ModificationTime(const std::string& folder, timespec& modified) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return false;
    modified = info.st_mtim;
    return true;
}

// Drive letters are upper-cased, so 'c' and 'C' share one key; if both are given, 'c' comes later
// in map order and its root wins. currentDirectory_ is set before FullPath runs because FullPath
// reads its drive letter. A current directory that fails to resolve falls back to C:\.
HostFileSystem::HostFileSystem(std::map<char, std::string> drives, std::string currentDirectory)
    : currentDirectory_("C:\\") {
    for (auto& [letter, root] : drives)
        drives_[UpperDrive(letter)] = std::move(root);
    auto full = FullPath(currentDirectory);
    currentDirectory_ = full.ok() ? full.value() : std::string("C:\\");
}

std::vector<std::string> HostFileSystem::Drives() {
    std::vector<std::string> drives;
    for (const auto& [letter, folder] : drives_)
        drives.push_back(std::string(1, letter) + ":");
    return drives;
}

bool HostFileSystem::IsMappedDrive(std::string_view path) const {
    return HasDriveLetter(path) && drives_.count(UpperDrive(path[0])) > 0;
}

// Converts a path to the form "X:\a\b" with an upper-case drive letter, resolved against the
// current directory. Doubled separators and "." are dropped, and ".." at the root stays at the
// root. For example, "c:/x/../y/" gives "C:\y". The drive is not required to be mapped.
common::Result<std::string> HostFileSystem::FullPath(std::string_view path) {
    std::string text(path);
    std::replace(text.begin(), text.end(), '/', '\\');
    if (text.empty())
        return InvalidPath(path, "empty");
    if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\')
        return common::Status::Error(common::ErrorCode::Unsupported,
                                     "path '" + std::string(path) + "': network paths are not mapped");

    // currentDirectory_ always holds a full path, so index 0 is its drive letter.
    const char currentDrive = currentDirectory_[0];
    char drive = currentDrive;
    std::string rest;
    if (HasDriveLetter(text)) {
        drive = UpperDrive(text[0]);
        rest = text.substr(2);
        // With a current directory of "C:\Work", "C:x" becomes "\Work\x" and "D:x" becomes "\\x".
        // The doubled separator is skipped as an empty component.
        if (rest.empty() || rest[0] != '\\') {
            // "C:x" is relative to the current directory when that is on the same drive.
            const std::string base = drive == currentDrive ? currentDirectory_.substr(2) : std::string("\\");
            rest = base + "\\" + rest;
        }
    } else if (text[0] == '\\') {
        rest = text;
    } else {
        rest = currentDirectory_.substr(2) + "\\" + text;
    }

    std::vector<std::string> components;
    std::size_t start = 0;
    // Running to start == size handles the component after the last backslash. A trailing
    // backslash yields an empty component, which is skipped.
    while (start <= rest.size()) {
        std::size_t end = rest.find('\\', start);
        if (end == std::string::npos)
            end = rest.size();
        const std::string component = rest.substr(start, end - start);
        start = end + 1;
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            if (!components.empty())
                components.pop_back();
            continue;
        }
        if (!IsValidComponent(component))
            return InvalidPath(path, "invalid name");
        components.push_back(component);
    }
    std::string full = std::string(1, drive) + ":\\";
    for (std::size_t i = 0; i < components.size(); ++i)
        full += (i == 0 ? "" : "\\") + components[i];
    return full;
}

// Gets the folder's modification time, then searches its cached index. A folder that cannot be
// stat'ed gives an empty result.
std::string HostFileSystem::FindEntryIgnoringCase(const std::string& folder, const std::string& name) {
    timespec modified{};
    if (!ModificationTime(folder, modified))
        return {};
    return FindEntryIgnoringCase(folder, name, modified);
}

// Returns the on-disk spelling of name, compared in upper case, or empty when there is none.
std::string HostFileSystem::FindEntryIgnoringCase(const std::string& folder, const std::string& name,
                                                  const timespec& modified) {
    FolderIndex& index = folderIndexes_[folder];
    // The index is rebuilt when the time differs or the name list is empty. A readable folder
    // always lists "." and "..", so an empty list marks an index that is new or whose opendir
    // failed. That failure is then retried on the next lookup instead of being trusted.
    if (!SameTime(index.modified, modified) || index.names.empty()) {
        index.names.clear();
        index.modified = modified;
        DIR* dir = ::opendir(folder.c_str());
        if (dir == nullptr)
            return {};
        while (const dirent* entry = ::readdir(dir))
            index.names.emplace(common::winpath::ToUpper(entry->d_name), entry->d_name);
        ::closedir(dir);
    }
    const auto found = index.names.find(common::winpath::ToUpper(name));
    return found == index.names.end() ? std::string() : found->second;
}

// Keeps an already built index in step with changes made through this object, then stores the
// folder's new modification time. Without that, the next lookup would rebuild the index. If the
// folder cannot be stat'ed, the index is dropped. For example, "/srv/c/Out/" becomes folder
// "/srv/c" and name "Out", the same key form that HostPath and ResolveEachComponent use.
void HostFileSystem::NoteChange(const std::string& changedPath, bool added) {
    std::string hostPath = changedPath;
    while (hostPath.size() > 1 && hostPath.back() == '/')
        hostPath.pop_back();
    const std::size_t slash = hostPath.find_last_of('/');
    if (slash == std::string::npos)
        return;
    const auto index = folderIndexes_.find(hostPath.substr(0, slash));
    if (index == folderIndexes_.end())
        return;
    const std::string name = hostPath.substr(slash + 1);
    const std::string key = common::winpath::ToUpper(name);
    if (added) {
        index->second.names.emplace(key, name);
    } else {
        // Another entry that differs only in case may stand under the same key; it stays.
        const auto entry = index->second.names.find(key);
        if (entry != index->second.names.end() && entry->second == name)
            index->second.names.erase(entry);
    }
    if (!ModificationTime(index->first, index->second.modified))
        folderIndexes_.erase(index);
}

// The upper-case drive from FullPath matches the map keys. For example, with C mapped to
// "/srv/c/", "c:/Data/file.TXT" gives "/srv/c/Data/file.TXT". If that does not exist but
// "/srv/c/Data" does, the name is matched ignoring case, such as "File.txt", or kept as spelt for
// a new entry.
common::Result<std::string> HostFileSystem::HostPath(std::string_view path) {
    auto full = FullPath(path);
    if (!full.ok())
        return full.status();
    const std::string& windowsPath = full.value();
    const auto drive = drives_.find(windowsPath[0]);
    if (drive == drives_.end())
        return common::Status::Error(common::ErrorCode::NotFound,
                                     "path '" + std::string(path) + "': drive not mapped", ENOENT);

    std::string host = drive->second;
    // Trailing slashes are trimmed from the root so that joining adds exactly one.
    while (host.size() > 1 && host.back() == '/')
        host.pop_back();
    std::string relative = windowsPath.substr(3);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    // Most paths are spelt as they lie on disk, or name a new entry of an existing folder: one or two
    // stats settle those, instead of one a component.
    std::string resolved = relative.empty() ? host : host + "/" + relative;
    struct stat info {};
    const std::size_t lastSlash = resolved.find_last_of('/');
    if (::lstat(resolved.c_str(), &info) != 0) {
        const std::string parent = resolved.substr(0, lastSlash);
        // The check lastSlash >= host.size() keeps the parent inside the mapped root. A parent
        // that is missing, or not a folder, sends the whole path to the component-by-component
        // walk.
        if (lastSlash >= host.size() && ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            const std::string name = resolved.substr(lastSlash + 1);
            const std::string match = FindEntryIgnoringCase(parent, name, info.st_mtim);
            resolved = parent + "/" + (match.empty() ? name : match);
        } else {
            resolved = ResolveEachComponent(host, windowsPath);
        }
    }
    // A trailing separator the caller gave is kept as '/', so POSIX calls then accept the path
    // only as a folder.
    if (IsSeparator(path.back()) && resolved.back() != '/')
        resolved += '/';
    return resolved;
}

// Walks the components after "X:\". Each one is tried as spelt, then by a case-insensitive match.
// Once one is not found, all later components are appended as spelt, with no further lookups.
std::string HostFileSystem::ResolveEachComponent(std::string host, const std::string& windowsPath) {
    bool parentExists = true;
    std::size_t start = 3;
    while (start < windowsPath.size()) {
        std::size_t end = windowsPath.find('\\', start);
        if (end == std::string::npos)
            end = windowsPath.size();
        std::string component = windowsPath.substr(start, end - start);
        start = end + 1;
        if (parentExists) {
            struct stat info {};
            if (::lstat((host + "/" + component).c_str(), &info) != 0) {
                const std::string match = FindEntryIgnoringCase(host, component);
                if (match.empty())
                    parentExists = false;
                else
                    component = match;
            }
        }
        host += "/" + component;
    }
    return host;
}

// The path must be a regular file, following links, that can also be opened for reading. An
// unreadable file counts as missing.
bool HostFileSystem::FileExists(std::string_view path) {
    auto host = HostPath(path);
    if (!host.ok())
        return false;
    struct stat info {};
    if (::stat(host.value().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const int fd = ::open(host.value().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool HostFileSystem::DirectoryExists(std::string_view path) {
    auto host = HostPath(path);
    if (!host.ok())
        return false;
    struct stat info {};
    return ::stat(host.value().c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder is refused with EISDIR, which maps to AccessDenied.
common::Result<std::uint64_t> HostFileSystem::FileSize(std::string_view path) {
    auto host = HostPath(path);
    if (!host.ok())
        return host.status();
    struct stat info {};
    if (::stat(host.value().c_str(), &info) != 0)
        return ErrnoStatus(errno, "size of", path);
    if (S_ISDIR(info.st_mode))
        return ErrnoStatus(EISDIR, "size of", path);
    return static_cast<std::uint64_t>(info.st_size);
}

// Uses the host's local time zone and whole seconds.
common::Result<LocalTime> HostFileSystem::LastWriteTime(std::string_view path) {
    auto host = HostPath(path);
    if (!host.ok())
        return host.status();
    struct stat info {};
    if (::stat(host.value().c_str(), &info) != 0)
        return ErrnoStatus(errno, "time of", path);
    struct tm parts {};
    localtime_r(&info.st_mtime, &parts);
    return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                     parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

// Opening read-only succeeds on a folder, hence the fstat check. An fstat failure is also reported
// as EISDIR.
common::Result<std::unique_ptr<FileStream>> HostFileSystem::OpenRead(std::string_view path) {
    auto host = HostPath(path);
    if (!host.ok())
        return host.status();
    const int fd = ::open(host.value().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ErrnoStatus(errno, "open", path);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return ErrnoStatus(EISDIR, "open", path);
    }
    return std::unique_ptr<FileStream>(std::make_unique<HostFileStream>(fd, std::string(path)));
}

// An existing file is truncated. Mode 0644 is further reduced by the process umask.
common::Result<std::unique_ptr<FileStream>> HostFileSystem::OpenWrite(std::string_view path) {
    auto host = HostPath(path);
    if (!host.ok())
        return host.status();
    const int fd = ::open(host.value().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return ErrnoStatus(errno, "create", path);
    NoteChange(host.value(), /*added=*/true);
    return std::unique_ptr<FileStream>(std::make_unique<HostFileStream>(fd, std::string(path)));
}

common::Status HostFileSystem::CreateDirectory(std::string_view path) {
    auto host = HostPath(path);
    if (!host.ok())
        return host.status();
    if (::mkdir(host.value().c_str(), 0755) != 0)
        return ErrnoStatus(errno, "create folder", path);
    NoteChange(host.value(), /*added=*/true);
    return common::Status::Ok();
}

// A failure to create is passed on only when no folder stands there afterwards, so an existing
// folder is accepted and given mode 0755.
common::Status HostFileSystem::CreateProtectedDirectory(std::string_view path) {
    common::Status created = CreateDirectory(path);
    if (!created.ok() && !DirectoryExists(path))
        return created;
    auto host = HostPath(path);
    if (!host.ok())
        return host.status();
    if (::chmod(host.value().c_str(), 0755) != 0)
        return ErrnoStatus(errno, "protect folder", path);
    return common::Status::Ok();
}

// rmdir refuses a folder that is not empty, which ErrnoStatus reports as "folder not empty".
common::Status HostFileSystem::RemoveDirectory(std::string_view path) {
    auto host = HostPath(path);
    if (!host.ok())
        return host.status();
    if (::rmdir(host.value().c_str()) != 0)
        return ErrnoStatus(errno, "remove folder", path);
    NoteChange(host.value(), /*added=*/false);
    return common::Status::Ok();
}

// The full path is stored now, so a later change of current directory does not change what gets
// removed. Nothing is checked to exist yet.
common::Status HostFileSystem::RemoveAtRestart(std::string_view path) {
    auto full = FullPath(path);
    if (!full.ok())
        return full.status();
    removalsAtRestart_.push_back(full.value());
    return common::Status::Ok();
}

// Errors are ignored and the list is cleared regardless, so a failed removal is not retried. A
// folder is removed only if it is empty.
void HostFileSystem::Restart() {
    for (const std::string& path : removalsAtRestart_) {
        if (DirectoryExists(path))
            (void)RemoveDirectory(path);
        else
            (void)RemoveFile(path);
    }
    removalsAtRestart_.clear();
}

common::Status HostFileSystem::RemoveFile(std::string_view path) {
    auto host = HostPath(path);
    if (!host.ok())
        return host.status();
    // Linux has no read-only attribute that stops a delete, so there is nothing to clear first.
    if (::unlink(host.value().c_str()) != 0)
        return ErrnoStatus(errno, "delete", path);
    NoteChange(host.value(), /*added=*/false);
    return common::Status::Ok();
}

// rename replaces an existing target. The context string closes and reopens the quotes, so the
// message reads "move 'a' to 'b'".
common::Status HostFileSystem::MoveFile(std::string_view from, std::string_view to) {
    auto hostFrom = HostPath(from);
    if (!hostFrom.ok())
        return hostFrom.status();
    auto hostTo = HostPath(to);
    if (!hostTo.ok())
        return hostTo.status();
    if (::rename(hostFrom.value().c_str(), hostTo.value().c_str()) != 0)
        return ErrnoStatus(errno, "move", std::string(from) + "' to '" + std::string(to));
    NoteChange(hostFrom.value(), /*added=*/false);
    NoteChange(hostTo.value(), /*added=*/true);
    return common::Status::Ok();
}

// Only the drive letters are compared, so two letters mapped to the same host file system still
// count as different volumes. RENAME_NOREPLACE makes an existing target fail with EEXIST
// (AlreadyExists), unlike MoveFile.
common::Status HostFileSystem::MoveWithinVolume(std::string_view from, std::string_view to) {
    const std::string context = std::string(from) + "' to '" + std::string(to);
    auto fullFrom = FullPath(from);
    auto fullTo = FullPath(to);
    if (!fullFrom.ok() || !fullTo.ok())
        return (fullFrom.ok() ? fullTo : fullFrom).status();
    if (!common::winpath::EqualsIgnoreCase(fullFrom.value().substr(0, 2), fullTo.value().substr(0, 2)))
        return common::Status::Error(common::ErrorCode::Unsupported,
                                     "move '" + context + "': another volume");
    auto hostFrom = HostPath(from);
    if (!hostFrom.ok())
        return hostFrom.status();
    auto hostTo = HostPath(to);
    if (!hostTo.ok())
        return hostTo.status();
    if (::renameat2(AT_FDCWD, hostFrom.value().c_str(), AT_FDCWD, hostTo.value().c_str(), RENAME_NOREPLACE) !=
        0)
        return ErrnoStatus(errno, "move", context);
    NoteChange(hostFrom.value(), /*added=*/false);
    NoteChange(hostTo.value(), /*added=*/true);
    return common::Status::Ok();
}

// Names are filtered by MatchesWildcard. stat follows links, and the lstat fallback keeps a
// dangling link in the list with the link's own data. If both fail, the entry keeps FileInfo's
// defaults.
common::Result<std::vector<FileInfo>> HostFileSystem::List(std::string_view folder,
                                                           std::string_view pattern) {
    auto host = HostPath(folder);
    if (!host.ok())
        return host.status();
    DIR* dir = ::opendir(host.value().c_str());
    if (dir == nullptr)
        return ErrnoStatus(errno, "list", folder);
    std::vector<FileInfo> entries;
    std::string base = host.value();
    if (base.back() != '/')
        base += '/';
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || !MatchesWildcard(name, pattern))
            continue;
        FileInfo item;
        item.name = std::string(name);
        struct stat info {};
        const std::string entryPath = base + item.name;
        if (::stat(entryPath.c_str(), &info) == 0 || ::lstat(entryPath.c_str(), &info) == 0) {
            item.isDirectory = S_ISDIR(info.st_mode);
            item.size = item.isDirectory ? 0 : static_cast<std::uint64_t>(info.st_size);
        }
        entries.push_back(std::move(item));
    }
    ::closedir(dir);
    // Windows lists NTFS folders in upper-case name order; readdir has none.
    std::sort(entries.begin(), entries.end(), [](const FileInfo& a, const FileInfo& b) {
        // Each comparison upper-cases both names, so names differing only in case sort next to
        // each other.
        return common::winpath::ToUpper(a.name) < common::winpath::ToUpper(b.name);
    });
    return entries;
}

// Trailing slashes are trimmed because lstat on "link/" would follow the link and never report it.
bool HostFileSystem::IsLink(std::string_view path) {
    auto host = HostPath(path);
    if (!host.ok())
        return false;
    std::string hostPath = host.value();
    while (hostPath.size() > 1 && hostPath.back() == '/')
        hostPath.pop_back();
    struct stat info {};
    return ::lstat(hostPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

common::Result<std::string> HostFileSystem::CurrentDirectory() {
    return currentDirectory_;
}

// A relative path is resolved against the old current directory before it is checked and stored.
common::Status HostFileSystem::SetCurrentDirectory(std::string_view path) {
    auto full = FullPath(path);
    if (!full.ok())
        return full.status();
    if (!DirectoryExists(full.value()))
        return ErrnoStatus(ENOENT, "change to folder", path);
    currentDirectory_ = full.value();
    return common::Status::Ok();
}

} // namespace platform::host
