// setup/InstalledProgram.h: an installed version of the program being installed, found by its
// maintenance data. An installation into its folder keeps its record; one into another folder first
// removes it, as its own removal would but without its questions.
#pragma once

#include "platform/FileSystem.h"
#include "platform/Shell.h"

#include <string>
#include <string_view>
#include <vector>

namespace setup {

struct InstalledProgram {
    std::string folder;    // first line of p.dat; empty when no version is installed
    std::string fileList;  // the record's files.lst
    std::string shortcuts; // the record's shell.ini
    bool IsFound() const { return !folder.empty(); }
};

/// The installed version: C:\pk_data\<name>\ holding files.lst and a p.dat that names a full folder.
InstalledProgram FindInstalledProgram(platform::FileSystem& fs, std::string_view programName);

/// Both name one folder, letter case and a trailing backslash aside.
bool IsSameFolder(std::string_view a, std::string_view b);

/// Removes the installation's recorded files and its links, then the folders and link sub-folders they
/// leave empty, its folder too unless it is a drive root. Returns the files that stay (absent ones aside).
std::vector<std::string> RemoveInstallation(platform::FileSystem& fs, platform::Shell& shell,
                                            const InstalledProgram& installed);

/// Merges the earlier record into the maintenance folder's files.lst and shell.ini, which already hold the
/// new package's: what the earlier installation into `installRoot` left and the package lacks stays
/// recorded.
void KeepEarlierRecord(platform::FileSystem& fs, platform::Shell& shell, std::string_view maintenanceFolder,
                       const InstalledProgram& earlier, std::string_view installRoot);

/// Rewrites the maintenance folder's files.lst once the payload is in place (KeepPresentFiles), the files
/// looked for in `installRoot`.
void RecordPresentFiles(platform::FileSystem& fs, std::string_view maintenanceFolder,
                        std::string_view installRoot);

/// The program's shared-file list <system folder>\<name>_sys.lst after the system files were copied: those
/// copied and every earlier entry still in one of the system folders. Nothing is written when none was
/// copied, so an earlier list stays as it is.
void RecordSystemFiles(platform::FileSystem& fs, std::string_view systemFolder,
                       std::string_view system32Folder, std::string_view programName,
                       const std::vector<std::string>& copied);

} // namespace setup
