// tools/rar/host/PosixStorage.cpp: file descriptors with O_CLOEXEC; new files with O_EXCL | O_NOFOLLOW so
// that a planted link is never written through; times converted between timespec and FILETIME.
#include "tools/rar/host/PosixStorage.h"

#include "platform/host/HostError.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace rar::host {

// Implements Storage with POSIX calls. OpenRead and CreateNew wrap descriptors in PosixInputFile
// and PosixOutputFile, which own them through Descriptor. The other methods are single system
// calls whose errno becomes a Status naming the operation and path. Times cross the Storage
// interface as FILETIME, 100-nanosecond ticks since 1601, and are converted here. The constant is
// 369 years of which 89 are leap years: (369 * 365 + 89) * 86400.
static constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;

// Seconds before 1601 cannot be held unsigned, so they map to 0. Example: the Unix epoch {0, 0}
// gives 11644473600 * 10^7, and {1, 500} adds 10^7 ticks plus 500 / 100 = 5.
static std::uint64_t ToFileTime(const timespec& time) {
    if (time.tv_sec < -kSecondsFrom1601To1970)
        return 0;
    return static_cast<std::uint64_t>(time.tv_sec + kSecondsFrom1601To1970) * 10000000u +
           static_cast<std::uint64_t>(time.tv_nsec) / 100;
}

// Inverse of ToFileTime: 116444736000000005 divides into 11644473600 seconds with remainder 5,
// giving tv_sec 0 and tv_nsec 500; times before 1970 give a negative tv_sec.
static timespec FromFileTime(std::uint64_t fileTime) {
    timespec time{};
    time.tv_sec = static_cast<time_t>(fileTime / 10000000u) - kSecondsFrom1601To1970;
    time.tv_nsec = static_cast<long>(fileTime % 10000000u) * 100;
    return time;
}

// errno must be read right after the failing call, before anything else can change it.
static common::Status LastError(std::string_view operation, std::string_view path) {
    return platform::host::ErrnoStatus(errno, operation, path);
}

namespace {

// Owns one descriptor, where a negative value means none; being non-copyable keeps two owners from
// closing the same number.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    /// Closes now; the error of close() is reported.
    bool Close() {
        // The field is cleared before close(), so the destructor never closes this number again,
        // even when close() fails.
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

  private:
    int fd_;
};

class PosixInputFile final : public InputFile {
  public:
    PosixInputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        for (;;) {
            // A short count is returned as it is, and zero means end of file; only EINTR is
            // retried.
            const ssize_t got = ::read(fd_.Get(), buffer, size);
            if (got >= 0)
                return static_cast<std::size_t>(got);
            if (errno != EINTR)
                return LastError("read", path_);
        }
    }

    common::Status Seek(std::uint64_t offset) override {
        if (::lseek(fd_.Get(), static_cast<off_t>(offset), SEEK_SET) < 0)
            return LastError("seek", path_);
        return common::Status::Ok();
    }

    common::Result<std::uint64_t> Size() override {
        struct stat info {};
        if (::fstat(fd_.Get(), &info) != 0)
            return LastError("stat", path_);
        return static_cast<std::uint64_t>(info.st_size);
    }

  private:
    Descriptor fd_;
    std::string path_;
};

class PosixOutputFile final : public OutputFile {
  public:
    PosixOutputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

    common::Status Write(const void* data, std::size_t size) override {
        const auto* bytes = static_cast<const char*>(data);
        while (size > 0) {
            // write may take fewer bytes than asked, so the pointer and count advance by what was
            // actually taken.
            const ssize_t written = ::write(fd_.Get(), bytes, size);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return LastError("write", path_);
            }
            bytes += written;
            size -= static_cast<std::size_t>(written);
        }
        return common::Status::Ok();
    }

    common::Status Seek(std::uint64_t offset) override {
        if (::lseek(fd_.Get(), static_cast<off_t>(offset), SEEK_SET) < 0)
            return LastError("seek", path_);
        return common::Status::Ok();
    }

    common::Status Truncate() override {
        // Cuts the file at the current position, so the caller must first seek or write up to the
        // wanted end.
        const off_t end = ::lseek(fd_.Get(), 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(fd_.Get(), end) != 0)
            return LastError("truncate", path_);
        return common::Status::Ok();
    }

    common::Status SetModificationTime(std::uint64_t fileTime) override {
        // futimens takes the access time first and the modification time second; UTIME_NOW sets
        // the access time to now and ignores its tv_sec.
        const timespec times[2] = {{0, UTIME_NOW}, FromFileTime(fileTime)};
        if (::futimens(fd_.Get(), times) != 0)
            return LastError("set the time of", path_);
        return common::Status::Ok();
    }

    common::Status Close() override {
        // An explicit close lets the caller see a late write error that the destructor would drop.
        if (!fd_.Close())
            return LastError("close", path_);
        return common::Status::Ok();
    }

  private:
    Descriptor fd_;
    std::string path_;
};

} // namespace

common::Result<std::unique_ptr<InputFile>> PosixStorage::OpenRead(std::string_view path) {
    const std::string name(path);
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return LastError("open", path);
    // Wrapped at once, so the descriptor is closed on the stat and directory failures below.
    auto file = std::make_unique<PosixInputFile>(fd, name);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return LastError("stat", path);
    // open with O_RDONLY succeeds on a directory, so it is refused here with EISDIR instead of
    // failing at the first read.
    if (S_ISDIR(info.st_mode))
        return platform::host::ErrnoStatus(EISDIR, "open", path);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return std::unique_ptr<InputFile>(std::move(file));
}

common::Result<std::unique_ptr<OutputFile>> PosixStorage::CreateNew(std::string_view path) {
    const std::string name(path);
    // O_EXCL fails with EEXIST on any existing name, a dangling link included, and O_NOFOLLOW
    // refuses a final link; the umask narrows 0666.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return LastError("create", path);
    return std::unique_ptr<OutputFile>(std::make_unique<PosixOutputFile>(fd, name));
}

common::Result<FileStat> PosixStorage::Stat(std::string_view path) {
    struct stat info {};
    // stat follows links, so a link reports its target's type, size and time.
    if (::stat(std::string(path).c_str(), &info) != 0)
        return LastError("stat", path);
    FileStat stat;
    stat.isFolder = S_ISDIR(info.st_mode);
    stat.size = static_cast<std::uint64_t>(info.st_size);
    stat.modificationTime = ToFileTime(info.st_mtim);
    return stat;
}

common::Result<std::vector<std::string>> PosixStorage::ListFiles(std::string_view folder) {
    // An empty folder means the current directory for opendir, while Join keeps the bare child
    // name, which resolves to the same place.
    const std::string name = folder.empty() ? "." : std::string(folder);
    DIR* dir = ::opendir(name.c_str());
    if (dir == nullptr)
        return LastError("list", name);
    std::vector<std::string> files;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string child = entry->d_name;
        if (child == "." || child == "..")
            continue;
        struct stat info {};
        // Only regular files are listed, judged after following links; folders, other types and
        // entries whose stat fails are skipped, in readdir's order.
        if (::stat(Join(folder, child).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            files.push_back(child);
    }
    ::closedir(dir);
    return files;
}

common::Status PosixStorage::Replace(std::string_view from, std::string_view to) {
    // rename replaces an existing target in one step, but only within one file system.
    if (::rename(std::string(from).c_str(), std::string(to).c_str()) != 0)
        return LastError("rename to", to);
    return common::Status::Ok();
}

common::Status PosixStorage::Remove(std::string_view path) {
    if (::unlink(std::string(path).c_str()) != 0)
        return LastError("delete", path);
    return common::Status::Ok();
}

common::Status PosixStorage::CreateFolders(std::string_view path) {
    std::error_code error;
    // Existing folders are no error, and the error_code overload reports failures without
    // throwing.
    std::filesystem::create_directories(std::filesystem::path(std::string(path)), error);
    if (error)
        return platform::host::ErrnoStatus(error.value(), "create the folder", path);
    return common::Status::Ok();
}

bool PosixStorage::IsSameFile(std::string_view first, std::string_view second) {
    struct stat a {};
    struct stat b {};
    // Device and inode identify one file under different paths or links; a failing stat on either
    // side gives false.
    return ::stat(std::string(first).c_str(), &a) == 0 && ::stat(std::string(second).c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string PosixStorage::Join(std::string_view folder, std::string_view name) const {
    if (folder.empty())
        return std::string(name);
    std::string path(folder);
    // The separator is added only when missing: Join("a/", "b") and Join("a", "b") both give
    // "a/b".
    if (path.back() != '/')
        path += '/';
    return path + std::string(name);
}

std::pair<std::string, std::string> PosixStorage::Split(std::string_view path) const {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {"", std::string(path)};
    // A slash at index 0 keeps "/" as the folder. Split("/x") gives {"/", "x"}, Split("a/b/c")
    // gives {"a/b", "c"} and Split("c") gives {"", "c"}.
    return {std::string(path.substr(0, slash == 0 ? 1 : slash)), std::string(path.substr(slash + 1))};
}

} // namespace rar::host
