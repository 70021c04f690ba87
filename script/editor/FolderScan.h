// script/editor/FolderScan.h: what a folder import collects: the files of a folder, of its subfolders too,
// or of its subfolders with a group block before each.
#pragma once

#include "platform/FileSystem.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace script {

enum class ImportMode {
    JustAddFiles, // the files directly in the folder
    Recursive,    // the folder's files, then each subfolder's content, depth first
    Groups,       // as Recursive, with a seven-line group block before each subfolder's content
};

/// The items of the folder import, in the order the file system lists them: full paths of files, and in
/// the groups mode the lines of each subfolder's group block ("[Group]", "Name", name, "Path", "\Sub\Deep",
/// "Desc", name). Hidden, system and read-only files count. A folder that cannot be listed is skipped and
/// the scan goes on; folder links and junctions are not entered, so no link can lead the scan in circles.
/// `onFolder` hears each folder before it is read (for the scanning window); its false ends the scan
/// there, with what was collected so far.
std::vector<std::string> CollectFolderItems(platform::FileSystem& fs, std::string_view folder,
                                            ImportMode mode,
                                            const std::function<bool(const std::string&)>& onFolder);

} // namespace script
