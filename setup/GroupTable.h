// setup/GroupTable.h: the table of program groups that the component dialog shows and the file walk
// consults: one row per group, with the main group in front when the list does not begin with one.
#pragma once

#include "common/package/FileList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace setup {

struct GroupRow {
    bool selected = true;
    std::string name; // empty for the main group
    std::string folder;
    std::string description;
    std::int32_t alwaysInstall = 0; // 1: always installed
    bool isMainGroup = false;
};

struct GroupTable {
    bool beginsWithGroup = false; // the list begins with "[Group]": no main group row
    bool hasGroupFolder = false;  // at least one "Path" value line
    std::vector<GroupRow> rows;

    /// The row of the file list's group `groupIndex` (0 for the first "[Group]").
    int RowOfGroup(int groupIndex) const { return beginsWithGroup ? groupIndex : groupIndex + 1; }
    /// The row of a file list line's group; -1 (before any group) is the main group row.
    bool IsSelected(int groupIndex) const;
};

/// Every group of the list, all selected; the main group row is always-install.
GroupTable BuildGroupTable(const common::package::FileList& list);

} // namespace setup
