// platform/win32/Win32FileSystem.h: the file system through the Win32 W functions, long paths included.
#pragma once

#include "platform/FileSystem.h"

#include <string>

namespace platform::win32 {

class Win32FileSystem final : public FileSystem {
  public:
    bool FileExists(std::string_view path) override;
    bool DirectoryExists(std::string_view path) override;
    common::Result<std::uint64_t> FileSize(std::string_view path) override;
    common::Result<LocalTime> LastWriteTime(std::string_view path) override;
    common::Result<std::unique_ptr<FileStream>> OpenRead(std::string_view path) override;
    common::Result<std::unique_ptr<FileStream>> OpenWrite(std::string_view path) override;
    common::Status CreateDirectory(std::string_view path) override;
    common::Status CreateProtectedDirectory(std::string_view path) override;
    common::Status RemoveDirectory(std::string_view path) override;
    common::Status RemoveFile(std::string_view path) override;
    common::Status MoveFile(std::string_view from, std::string_view to) override;
    common::Status MoveWithinVolume(std::string_view from, std::string_view to) override;
    common::Status RemoveAtRestart(std::string_view path) override;
    common::Result<std::vector<FileInfo>> List(std::string_view folder, std::string_view pattern) override;
    std::vector<std::string> Drives() override;
    bool IsLink(std::string_view path) override;
    common::Result<std::string> CurrentDirectory() override;
    common::Status SetCurrentDirectory(std::string_view path) override;

  private:
    /// Gives the open file at `path` the security its folder passes on; a Win32 error code.
    unsigned long InheritSecurity(void* file, std::string_view path);

    // What the last folder passed on to a moved file: its next files get the same descriptor at once
    // instead of the folder's inheritance being worked out again for each.
    std::string inheritedFolder_;
    std::string inheritedSecurity_; // a self-relative security descriptor
};

} // namespace platform::win32
