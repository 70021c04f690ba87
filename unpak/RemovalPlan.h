// unpak/RemovalPlan.h: the uninstaller's walk over files.lst, decided as data before anything is removed:
// what each line does, which file it deletes, and which group folders are tried afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unpak {

enum class LineAction {
    Skip,            // an empty line: not counted, and it does not become the previous line
    Group,           // a keyword or a keyword's value
    Delete,          // a file line: delete `path`
    KeepUninstaller, // "unpak.exe" in any case: logged as deleted but kept, it is running
    FileOutside,     // a file line that would lead outside the installation folder: never deleted
    GroupOutside,    // a "Path" value that would lead outside the installation folder: never used
};

struct PlannedLine {
    std::string text;
    LineAction action = LineAction::Skip;
    std::string path;  // Delete: the full path of the file
    int processed = 0; // lines handled so far, this one included (the file bar's P); 0 for Skip
};

struct RemovalPlan {
    std::vector<PlannedLine> lines; // one per line of the list, in order
    /// Full paths of the group folders, in the order they are tried (only empty ones go).
    std::vector<std::string> folders;
};

/// Plans the program-files step. `firstFolder` is the first line of p.dat as read, the folder of the file
/// lines before the first "Path" value; `installFolder` is the same folder as the groups are joined to
/// (a drive root without its backslash). An empty line is skipped without becoming the previous line, so
/// the next non-empty line is classified against the keyword before it.
RemovalPlan PlanFileRemoval(const std::vector<std::string>& lines, std::string_view firstFolder,
                            std::string_view installFolder);

/// The entries a group folder adds to the folder-removal list: the folder, then for each backslash after
/// a leading one the part before it, then the folder again ("\A\B\C" gives \A\B\C, \A, \A\B, \A\B\C;
/// "A\B" gives A\B, A, A\B; "\A" gives only \A).
std::vector<std::string> GroupFolderEntries(std::string_view groupFolder);

} // namespace unpak
