// setup/GroupTable.cpp: the group table built from the classified file list.
#include "setup/GroupTable.h"

namespace setup {

using common::package::Keyword;
using common::package::LineKind;

// A negative index (a line before any group) maps to row 0, which is the main group row when the
// list does not begin with a group. With no main row, for example, groupIndex 2 is row 2; with a
// main row it is row 3. An index past the table gives false.
bool GroupTable::IsSelected(int groupIndex) const {
    const int row = groupIndex < 0 ? 0 : RowOfGroup(groupIndex);
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return false;
    return rows[static_cast<std::size_t>(row)].selected;
}

// The main row is added only when the list does not begin with a group, which shifts every group
// one row down, as RowOfGroup expects. Group rows start selected. hasGroupFolder turns on at any
// value line that follows the Path keyword.
GroupTable BuildGroupTable(const common::package::FileList& list) {
    GroupTable table;
    table.beginsWithGroup = list.BeginsWithGroup();
    if (!table.beginsWithGroup) {
        GroupRow main;
        main.alwaysInstall = 1;
        main.isMainGroup = true;
        table.rows.push_back(main);
    }
    for (const common::package::ProgramGroup& group : list.groups) {
        table.rows.push_back({.selected = true,
                              .name = group.name,
                              .folder = group.path,
                              .description = group.description,
                              .alwaysInstall = group.alwaysInstall ? 1 : 0});
    }
    for (const common::package::FileListLine& line : list.lines) {
        if (line.kind == LineKind::Value && line.after == Keyword::Path)
            table.hasGroupFolder = true;
    }
    return table;
}

} // namespace setup
