// script/model/FileListEdits.h: the rules of the file list tab's commands that need no window: the entries
// of chosen files, the group name test, the rename rule and the entries of a folder import.
#pragma once

#include "script/model/Script.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace script {

/// The entries of files chosen together in one folder, in the order given: display text the name,
/// partner the folder, "\" and the name; a drive root of three characters ("C:\") gets no second "\".
PairList ChosenFileEntries(std::string_view folder, const std::vector<std::string>& names);

/// True when some display text begins with `name`, letter case aside (Cyrillic too, as file names are
/// compared). An empty name is taken whenever the list holds an entry.
bool GroupNameTaken(const std::vector<std::string>& display, std::string_view name);

/// True when entry `index` may be renamed: it exists, its text is neither empty nor a group keyword, and
/// the entry before it is no group keyword (which would make it a group's name, path, description or flag).
bool CanRename(const std::vector<std::string>& display, int index);

/// The entries of a folder import's items: an item after a "Path" item is a group path and goes in as it
/// is; every other item shows the text after its last "\", with the item as partner when it has a "\"
/// (a file) and an empty partner when not (a group keyword, name or description). `progress` hears the
/// number of items still to convert at the first item and then at every ProgressStep-th one.
PairList ImportEntries(const std::vector<std::string>& items,
                       const std::function<void(std::size_t remaining)>& progress = {});

/// How often the folder import refreshes its progress text, by the number of items to insert: every 10th
/// item up to 100 items, every 25th up to 1000, every 50th beyond.
std::size_t ProgressStep(std::size_t itemCount);

/// Inserts a run of entries before entry `at` (clamped to the list), in order.
void InsertEntries(PairList& files, std::size_t at, PairList run);

/// Removes the entries at these indices (any order; bad ones ignored) with their partners.
void RemoveEntries(PairList& files, const std::vector<int>& indices);

} // namespace script
