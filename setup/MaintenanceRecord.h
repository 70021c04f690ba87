// setup/MaintenanceRecord.h: the maintenance record of a program merged across its versions: what an
// earlier installation into the same folder left, and the new package lacks, stays recorded, so that the
// removal takes it away too. Pure: the caller tells what is still on the disk.
#pragma once

#include "common/package/ShellIni.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

/// A program file a record names: its group's folder as the record writes it ("" for the installation
/// folder itself) and its name.
struct RecordedFile {
    std::string groupPath;
    std::string name;
};

/// The files of a file list that Setup installs: plain names in the installation folder itself or in a
/// group whose folder stays inside it.
std::vector<RecordedFile> RecordedFiles(std::string_view fileList);

/// Every level of the recorded groups' folders relative to the installation folder, deepest first, each
/// once ("\a\b" gives "a\b" and "a"): the order in which emptied folders can go.
std::vector<std::string> RecordedFolders(std::string_view fileList);

using FileStillThere = std::function<bool(const RecordedFile&)>;
using LinkStillThere = std::function<bool(const common::package::Shortcut&)>;
using SystemFileStillThere = std::function<bool(std::string_view name)>;

/// The file list after an installation of `packageList` into the folder of the `earlier` record: the
/// package's list, with every earlier file it lacks that is still there, files of the installation folder
/// itself in front, those of groups after it under their earlier group's block. Files the user added are in
/// neither and stay out. The package's list unchanged when nothing earlier is to be kept.
std::string MergeFileList(std::string_view earlier, std::string_view packageList,
                          const FileStillThere& stillThere);

/// The file list once the payload is in place: without the file lines whose file is not there (groups
/// left out, Typical skips, refused names, copies that failed and found nothing), so that the removal
/// looks only for what is installed and reports no error for the rest. Every other line stays.
std::string KeepPresentFiles(std::string_view fileList, const FileStillThere& stillThere);

/// shell.ini after the same installation: the package's lines, then every earlier line whose link (the
/// same place, sub-folder and name, as the uninstaller finds it) the package lacks and that is still there.
std::string MergeShortcutList(std::string_view earlier, std::string_view packageList,
                              const LinkStillThere& stillThere);

/// The shared-file list after the system files were copied: those copied, then every earlier entry not
/// among them that is still there; each name once, so that a file stays counted once for the program.
std::vector<std::string> MergeSystemList(std::string_view earlier, const std::vector<std::string>& copied,
                                         const SystemFileStillThere& stillThere);

/// The special folder, by the scripting shell's names, in which the uninstaller looks for a link of a
/// place code: "D" Desktop, "S" StartMenu, "A" Startup, every other code Programs.
std::string_view LinkPlaceFolder(std::string_view placeCode);

} // namespace setup
