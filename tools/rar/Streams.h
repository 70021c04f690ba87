// tools/rar/Streams.h: the byte streams the archive code reads and writes, so that it stays the same on
// Linux and Windows and in tests.
#pragma once

#include "common/Status.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rar {

class InputStream {
  public:
    virtual ~InputStream() = default;
    /// Reads up to `size` bytes; 0 only at the end.
    virtual common::Result<std::size_t> Read(void* buffer, std::size_t size) = 0;
};

class InputFile : public InputStream {
  public:
    virtual common::Status Seek(std::uint64_t offset) = 0;
    virtual common::Result<std::uint64_t> Size() = 0;
};

class OutputFile {
  public:
    virtual ~OutputFile() = default;
    virtual common::Status Write(const void* data, std::size_t size) = 0;
    /// Moves to an absolute offset at or before the end, to fill in a header written ahead of its data.
    virtual common::Status Seek(std::uint64_t offset) = 0;
    /// Ends the file at the current offset, dropping what lay beyond it.
    virtual common::Status Truncate() = 0;
    /// Sets the modification time (FILETIME: 100 ns since 1601, UTC); call it after the last write.
    virtual common::Status SetModificationTime(std::uint64_t fileTime) = 0;
    /// Gives the still open file the name `path`, replacing a file of that name (not a read-only one);
    /// Unsupported where the system renames by name only, which the caller then does after Close.
    virtual common::Status Rename(std::string_view path) {
        (void)path;
        return common::Status::Error(common::ErrorCode::Unsupported, "no rename of an open file");
    }
    /// Flushes and closes; an error that only shows now is reported here.
    virtual common::Status Close() = 0;
};

} // namespace rar
