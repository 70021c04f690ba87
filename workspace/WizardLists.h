// workspace/WizardLists.h: the script wizard's working lists (groups as nine-line blocks, files as
// "#target name" entries with their paths) and the file list "&Готово" makes of them.
#pragma once

#include "script/model/Script.h"

#include <string>
#include <string_view>
#include <vector>

namespace workspace::wizard {

/// Lines of one group block: "[Group]", "Name", name, "Path", path, "Desc", description, "ModifyFlag", flag.
inline constexpr int kGroupBlockLines = 9;
/// The target number of the files that belong to no group.
inline constexpr int kMainTarget = 1;

/// The three groups a new wizard offers, as blocks and as group-list entries.
std::vector<std::string> InitialGroupBlocks();
std::vector<std::string> InitialGroupList();

/// "#" + target + " " + name.
std::string FileEntry(int target, std::string_view name);
/// An entry split at its first blank: the number after "#" (leading-number rule) and everything after.
struct FileTarget {
    int target = 0;
    std::string name;
};
FileTarget ParseFileEntry(std::string_view entry);

/// The entries after group `removed` (from 0) left the group list: its files go to the main group and
/// the files of the groups after it follow their group's new number, so no file changes its group or
/// falls out of the script.
std::vector<std::string> RenumberAfterGroupRemoved(const std::vector<std::string>& entries, int removed);

/// The document's file list: the main group's files, then each group's block followed by its files, all
/// in entry order. `groupCount` groups have their blocks at lines 9 * i of `groupBlocks`. A file whose
/// number names no group goes with the main group's files. Group lines have empty partners.
script::PairList FinishedFileList(const std::vector<std::string>& entries,
                                  const std::vector<std::string>& paths,
                                  const std::vector<std::string>& groupBlocks, int groupCount);

} // namespace workspace::wizard
