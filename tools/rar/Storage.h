// tools/rar/Storage.h: the file system as the archiver and the extractor use it, in the path syntax of
// the system they run on (Linux paths natively, Windows paths in the Windows programs).
#pragma once

#include "common/Status.h"
#include "tools/rar/Streams.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rar {

struct FileStat {
    bool isFolder = false;
    std::uint64_t size = 0;
    std::optional<std::uint64_t> modificationTime; // FILETIME
};

class Storage {
  public:
    virtual ~Storage() = default;

    virtual common::Result<std::unique_ptr<InputFile>> OpenRead(std::string_view path) = 0;
    /// Creates a file that must not exist yet (AlreadyExists otherwise); a link in its place is never
    /// followed.
    virtual common::Result<std::unique_ptr<OutputFile>> CreateNew(std::string_view path) = 0;
    virtual common::Result<FileStat> Stat(std::string_view path) = 0;
    /// The names of the files (not folders) in a folder; "" is the current folder.
    virtual common::Result<std::vector<std::string>> ListFiles(std::string_view folder) = 0;
    /// Renames `from` to `to`, replacing a file of that name (even a read-only one) in one step.
    virtual common::Status Replace(std::string_view from, std::string_view to) = 0;
    virtual common::Status Remove(std::string_view path) = 0;
    /// Creates the folder and any missing parents.
    virtual common::Status CreateFolders(std::string_view path) = 0;
    /// True when both paths name one existing file.
    virtual bool IsSameFile(std::string_view first, std::string_view second) = 0;

    /// The path of `name` in `folder` ("" is the current folder).
    virtual std::string Join(std::string_view folder, std::string_view name) const = 0;
    /// The folder ("" when the path has none) and the last component.
    virtual std::pair<std::string, std::string> Split(std::string_view path) const = 0;
};

} // namespace rar
