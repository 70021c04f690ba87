// script/model/FileListGroups.h: the program groups of a script's file list. The list's display texts are
// the lines of the package's files.lst, so they are classified by that file's rule (common/package).
#pragma once

#include "common/package/FileList.h"
#include "script/model/Script.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace script {

/// Line i of the result is entry i of the file list: a group keyword, a group value (the entry right
/// after a keyword) or a file, with the group it belongs to (-1 before the first group block). The
/// groups carry their name, path, description and always-install flag (a missing "ModifyFlag" pair
/// reads as 0).
common::package::FileList ClassifyFileList(const PairList& files);

/// True when entry i is a group line: a keyword, or the entry right after one. Never a file.
bool IsGroupLine(const common::package::FileList& list, std::size_t i);

/// Indices of the file entries of group `group` (-1: the files before the first group block), in order.
std::vector<std::size_t> GroupFiles(const common::package::FileList& list, int group);

/// Appends a group block at the end of the file list, every line with an empty partner: nine lines with
/// the "ModifyFlag" pair when `alwaysInstall` is given (the group dialog), seven without (the folder
/// import).
void AppendGroupBlock(PairList& files, std::string_view name, std::string_view path,
                      std::string_view description, std::optional<bool> alwaysInstall);

} // namespace script
