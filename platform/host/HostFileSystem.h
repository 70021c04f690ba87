// platform/host/HostFileSystem.h: Windows paths on Linux. Drive letters map to host folders, names are
// matched ignoring case as Windows does, and relative paths resolve against this object's own current
// directory, never the process's, so that tests may run side by side.
#pragma once

#include "platform/FileSystem.h"

#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::host {

class HostFileSystem final : public FileSystem {
  public:
    /// `drives` maps drive letters (either case) to existing host folders, such as 'C' -> "/tmp/t/c";
    /// `currentDirectory` is a Windows path on one of them.
    explicit HostFileSystem(std::map<char, std::string> drives, std::string currentDirectory = "C:\\");

    bool FileExists(std::string_view path) override;
    bool DirectoryExists(std::string_view path) override;
    common::Result<std::uint64_t> FileSize(std::string_view path) override;
    common::Result<LocalTime> LastWriteTime(std::string_view path) override;
    common::Result<std::unique_ptr<FileStream>> OpenRead(std::string_view path) override;
    common::Result<std::unique_ptr<FileStream>> OpenWrite(std::string_view path) override;
    common::Status CreateDirectory(std::string_view path) override;
    /// On Linux: the folder is the owner's to change and the others' to read and enter (mode 0755).
    common::Status CreateProtectedDirectory(std::string_view path) override;
    common::Status RemoveDirectory(std::string_view path) override;
    common::Status RemoveFile(std::string_view path) override;
    common::Status MoveFile(std::string_view from, std::string_view to) override;
    /// Each drive letter is a volume of its own, as on Windows; Linux files carry no security to reset.
    common::Status MoveWithinVolume(std::string_view from, std::string_view to) override;
    /// Kept until Restart.
    common::Status RemoveAtRestart(std::string_view path) override;
    /// What the system does when it starts: the removals asked for, in order, each failure ignored (a
    /// folder that is not empty stays).
    void Restart();
    const std::vector<std::string>& RemovalsAtRestart() const { return removalsAtRestart_; }
    common::Result<std::vector<FileInfo>> List(std::string_view folder, std::string_view pattern) override;
    std::vector<std::string> Drives() override; // the mapped drive letters
    bool IsLink(std::string_view path) override;
    common::Result<std::string> CurrentDirectory() override;
    common::Status SetCurrentDirectory(std::string_view path) override;

    /// The absolute Windows path ("C:\A\b"): "/" read as "\", relative and drive-relative paths
    /// completed from the current directory, "." and ".." resolved. Fails for network paths and for
    /// names Windows refuses (<>:"|?* and control characters).
    common::Result<std::string> FullPath(std::string_view path);
    /// The host path of a Windows path. Each existing component is matched ignoring case (an exact
    /// match wins); components that do not exist yet are kept as written. A trailing "\" is kept as "/".
    common::Result<std::string> HostPath(std::string_view path);
    /// True when the drive letter of `path` ("X:...") is one of ours.
    bool IsMappedDrive(std::string_view path) const;

  private:
    /// The names of one host folder by their upper-case form, as of the folder's modification time.
    struct FolderIndex {
        timespec modified{};
        std::unordered_map<std::string, std::string> names;
    };
    /// The entry of host folder `folder` named `name` ignoring case; empty when there is none.
    std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name);
    // The same, for a folder whose modification time the caller has just read.
    std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name,
                                      const timespec& modified);
    // The host path of a full Windows path, matching each component's case against the folders.
    std::string ResolveEachComponent(std::string host, const std::string& windowsPath);
    /// Keeps the index of the folder of `hostPath` current after this object added or removed it, so
    /// that filling a large folder does not read the folder again for every new name.
    void NoteChange(const std::string& changedPath, bool added);

    std::map<char, std::string> drives_; // upper-case letter -> host folder
    std::string currentDirectory_;       // absolute Windows path
    std::unordered_map<std::string, FolderIndex> folderIndexes_;
    std::vector<std::string> removalsAtRestart_; // full Windows paths
};

} // namespace platform::host
