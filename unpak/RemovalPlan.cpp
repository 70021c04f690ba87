// unpak/RemovalPlan.cpp: the file-list walk of the uninstaller.
#include "unpak/RemovalPlan.h"

#include "common/WinPath.h"
#include "common/package/FileList.h"
#include "common/package/NameCheck.h"

namespace unpak {

namespace {

using common::package::Keyword;

// The list line is lowered before this comparison, so "UNPAK.EXE" or "Unpak.exe" match as well.
constexpr std::string_view kUninstallerName = "unpak.exe";

} // namespace

std::vector<std::string> GroupFolderEntries(std::string_view groupFolder) {
    std::vector<std::string> entries{std::string(groupFolder)};
    // The levels are the same whether the path begins with its backslash or not.
    const std::size_t start = groupFolder.starts_with('\\') ? 1 : 0;
    // With no backslash after the optional leading one, the folder is a single level and is listed
    // once, not twice.
    if (groupFolder.find('\\', start) == std::string_view::npos)
        return entries;
    // Scanning from `start` skips a leading backslash, so "\A\B" yields the prefix "\A" rather
    // than an empty one.
    for (std::size_t i = start; i < groupFolder.size(); ++i) {
        if (groupFolder[i] == '\\')
            entries.emplace_back(groupFolder.substr(0, i));
    }
    entries.emplace_back(groupFolder);
    return entries;
}

RemovalPlan PlanFileRemoval(const std::vector<std::string>& lines, std::string_view firstFolder,
                            std::string_view installFolder) {
    RemovalPlan plan;
    // Index 0 is an empty placeholder. The reverse walk at the end stops before it, so it never
    // becomes a folder path.
    std::vector<std::string> folderList{std::string()};
    // File lines before the first Path value are joined to the first folder as read, not to the
    // drive-root form.
    std::string currentFolder(firstFolder);
    bool currentOutside = false;
    Keyword previous = Keyword::None;
    int processed = 0;

    for (const std::string& line : lines) {
        PlannedLine planned;
        planned.text = line;
        if (line.empty()) {
            plan.lines.push_back(std::move(planned));
            continue;
        }
        const Keyword keyword = common::package::KeywordOf(line);
        if (keyword != Keyword::None) {
            planned.action = LineAction::Group;
        } else if (previous != Keyword::None) {
            planned.action = LineAction::Group;
            if (previous == Keyword::Path) {
                if (common::package::CheckGroupPath(line) == common::package::NameCheck::Invalid) {
                    // An invalid Path value puts every following file line outside until a valid
                    // Path value comes, rather than falling back to the earlier folder.
                    planned.action = LineAction::GroupOutside;
                    currentOutside = true;
                } else {
                    for (std::string& entry : GroupFolderEntries(line))
                        folderList.push_back(std::move(entry));
                    currentFolder = common::package::GroupFolder(installFolder, line);
                    currentOutside = false;
                }
            }
        } else if (common::winpath::ToLower(line) == kUninstallerName) {
            planned.action = LineAction::KeepUninstaller;
        } else if (currentOutside ||
                   common::package::CheckFileName(line) != common::package::NameCheck::Valid) {
            planned.action = LineAction::FileOutside;
        } else {
            planned.action = LineAction::Delete;
            planned.path = common::winpath::Join(currentFolder, line);
        }
        // Value and file lines set `previous` back to None, so only the line directly after a
        // keyword is taken as its value.
        previous = keyword;
        // Empty lines leave through the `continue` above, so they keep processed 0 and do not
        // advance the count.
        planned.processed = ++processed;
        plan.lines.push_back(std::move(planned));
    }

    // The entries are tried from last to first, which puts deeper folders before their parents.
    // For [placeholder, A\B, A, A\B] the order is A\B, A, A\B, so A gets a second chance once A\B
    // is gone.
    for (std::size_t i = folderList.size(); i-- > 1;)
        plan.folders.push_back(common::package::GroupFolder(installFolder, folderList[i]));
    return plan;
}

} // namespace unpak
