// platform/FileSystem.h: the file system as our programs see it, in Windows path strings (UTF-8).
#pragma once

#include "common/Status.h"
#include "platform/Clock.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// An open file read or written in chunks; closed when destroyed.
class FileStream {
  public:
    virtual ~FileStream() = default;
    /// Reads up to `size` bytes; 0 at the end of the file.
    virtual common::Result<std::size_t> Read(void* buffer, std::size_t size) = 0;
    virtual common::Status Write(const void* data, std::size_t size) = 0;
    /// Moves up to `size` bytes from `source` into this file within the system, without passing them
    /// through our memory; 0 at the end of the source. ErrorCode::Unsupported when this pair of streams
    /// cannot, and the caller reads and writes instead.
    virtual common::Result<std::size_t> TransferFrom(FileStream& source, std::size_t size) {
        (void)source;
        (void)size;
        return common::Status::Error(common::ErrorCode::Unsupported, "no direct transfer");
    }
    /// Moves to an absolute offset, so that a header written ahead of its data can be filled in.
    virtual common::Status Seek(std::uint64_t offset) {
        (void)offset;
        return common::Status::Error(common::ErrorCode::Unsupported, "no seek");
    }
    /// Flushes and closes; a write error that shows only now is reported here.
    virtual common::Status Close() = 0;
};

struct FileInfo {
    std::string name; // bare name, no folder
    bool isDirectory = false;
    std::uint64_t size = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    virtual bool FileExists(std::string_view path) = 0; // a file that can be opened for reading
    virtual bool DirectoryExists(std::string_view path) = 0;
    virtual common::Result<std::uint64_t> FileSize(std::string_view path) = 0;
    /// When the file was last changed, in local time.
    virtual common::Result<LocalTime> LastWriteTime(std::string_view path) = 0;

    virtual common::Result<std::unique_ptr<FileStream>> OpenRead(std::string_view path) = 0;
    /// Creates or truncates the file.
    virtual common::Result<std::unique_ptr<FileStream>> OpenWrite(std::string_view path) = 0;

    virtual common::Status CreateDirectory(std::string_view path) = 0; // one level
    /// One level that only administrators and the system may change, while everyone else may read
    /// and run what it holds; a folder that exists already is given the same protection.
    virtual common::Status CreateProtectedDirectory(std::string_view path) = 0;
    virtual common::Status RemoveDirectory(std::string_view path) = 0; // empty folders only
    virtual common::Status RemoveFile(std::string_view path) = 0;      // clears read-only first
    /// Replaces an existing target.
    virtual common::Status MoveFile(std::string_view from, std::string_view to) = 0;
    /// Moves a file to a new name on its own volume without copying its bytes (an existing target stays:
    /// AlreadyExists), and gives it the security a file made in the target's folder gets, inherited from
    /// that folder, in place of what it brought from its own. Fails when the move would need a copy (another
    /// volume) or the security cannot be set; the file is then where it was.
    virtual common::Status MoveWithinVolume(std::string_view from, std::string_view to) = 0;
    /// Asks the system to delete a file, or a folder that is empty by then, when it next starts: the way
    /// a running program's own file goes. Needs administrator rights on Windows.
    virtual common::Status RemoveAtRestart(std::string_view path) = 0;
    /// Entries of a folder whose names match a wildcard such as "setup*.00" ("*" for all).
    virtual common::Result<std::vector<FileInfo>> List(std::string_view folder, std::string_view pattern) = 0;
    /// The drives of the system, "A:" to "Z:" in order, whether or not a medium is in them.
    virtual std::vector<std::string> Drives() = 0;
    /// True when the path is a symbolic link, junction or other reparse point.
    virtual bool IsLink(std::string_view path) = 0;

    virtual common::Result<std::string> CurrentDirectory() = 0;
    virtual common::Status SetCurrentDirectory(std::string_view path) = 0;

    /// Whole-file helpers for the small data files of a package.
    common::Result<std::string> ReadAll(std::string_view path);
    /// The file's bytes, or empty when it cannot be read: package readers treat a missing optional
    /// file and an unreadable one alike.
    std::string ReadAllOrEmpty(std::string_view path);
    common::Status WriteAll(std::string_view path, std::string_view bytes);
};

} // namespace platform
