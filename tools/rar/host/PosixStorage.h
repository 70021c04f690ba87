// tools/rar/host/PosixStorage.h: the file system of the native rar and unrar: Linux paths, POSIX calls.
#pragma once

#include "tools/rar/Storage.h"

namespace rar::host {

// Storage over the host's POSIX calls: paths go to the system as given, with '/' as separator,
// errors carry errno, and files come back as objects that own and close their descriptors.
// CreateNew refuses existing names and final links.
class PosixStorage final : public Storage {
  public:
    common::Result<std::unique_ptr<InputFile>> OpenRead(std::string_view path) override;
    common::Result<std::unique_ptr<OutputFile>> CreateNew(std::string_view path) override;
    common::Result<FileStat> Stat(std::string_view path) override;
    common::Result<std::vector<std::string>> ListFiles(std::string_view folder) override;
    common::Status Replace(std::string_view from, std::string_view to) override;
    common::Status Remove(std::string_view path) override;
    common::Status CreateFolders(std::string_view path) override;
    bool IsSameFile(std::string_view first, std::string_view second) override;
    std::string Join(std::string_view folder, std::string_view name) const override;
    std::pair<std::string, std::string> Split(std::string_view path) const override;
};

} // namespace rar::host
