// setup/MaintenanceRecord.cpp: merging the records of a program's installations.
#include "setup/MaintenanceRecord.h"

#include "common/LineFile.h"
#include "common/WinPath.h"
#include "common/package/FileList.h"
#include "common/package/SystemLists.h"

#include <algorithm>

namespace setup {

namespace {

using common::package::FileList;
using common::package::FileListLine;
using common::package::NameCheck;

// A group path may begin or end with a separator and use either one.
std::string RelativeFolder(std::string_view groupPath) {
    // Copies the path, turns every slash into a backslash and trims backslashes only at the two
    // ends; inner doubled separators stay. For example "/a/b\" gives "a\b", and an empty path or
    // one made only of separators gives "".
    std::string folder(groupPath);
    std::replace(folder.begin(), folder.end(), '/', '\\');
    const std::size_t first = folder.find_first_not_of('\\');
    if (first == std::string::npos)
        return {};
    // find_last_not_of cannot fail here because a non-separator exists. For "\a\b\" first is 1 and
    // last is 3, so the length is 3 and the result is "a\b".
    return folder.substr(first, folder.find_last_not_of('\\') - first + 1);
}

// Windows compares folder and file names without letter case.
std::string FolderKey(std::string_view groupPath) {
    // Two spellings of one folder get one key: "\Data" and "data/" both give "data".
    return common::winpath::ToLower(RelativeFolder(groupPath));
}

// Adds the key to the sorted keys; false when it is there already. A sorted vector keeps Setup.exe small.
bool AddKey(std::vector<std::string>& keys, std::string key) {
    // Binary search keeps the vector sorted, and each insert shifts the later keys. Callers use
    // the false result both to drop duplicates and to let the first holder of a key win.
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    if (at != keys.end() && *at == key)
        return false;
    keys.insert(at, std::move(key));
    return true;
}

// A file of the installation folder itself has an empty folder key, so its key starts with the
// backslash ("\readme.txt"), while a group file's key starts with the group's folder
// ("docs\readme.txt").
std::string FileKey(const RecordedFile& file) {
    return FolderKey(file.groupPath) + '\\' + common::winpath::ToLower(file.name);
}

// A negative group means the installation folder itself, which needs no path check; otherwise the
// group's path check must also be Valid. line.group is taken to index list.groups.
bool IsInstalledLine(const FileList& list, const FileListLine& line) {
    if (line.kind != common::package::LineKind::File || line.name != NameCheck::Valid)
        return false;
    return line.group < 0 || list.groups[static_cast<std::size_t>(line.group)].pathCheck == NameCheck::Valid;
}

// The group path is kept as written, untrimmed, and the file name is the raw line text.
RecordedFile FileOf(const FileList& list, const FileListLine& line) {
    return {line.group < 0 ? std::string() : list.groups[static_cast<std::size_t>(line.group)].path,
            line.text};
}

// Place codes other than D, S and A all map to "Programs" and so share keys. For example place
// "D", sub-folder "\Tools\" and name "App" give "Desktop\tools\app".
std::string ShortcutKey(const common::package::Shortcut& shortcut) {
    return std::string(LinkPlaceFolder(shortcut.place)) + '\\' + FolderKey(shortcut.subFolder) + '\\' +
           common::winpath::ToLower(shortcut.name);
}

bool IsRemovableLink(const common::package::ShortcutLine& line) {
    return line.isSafe && !line.fields.name.empty();
}

} // namespace

// Keeps the list's order and does not drop duplicate lines.
std::vector<RecordedFile> RecordedFiles(std::string_view fileList) {
    const FileList list = common::package::ReadFileList(fileList);
    std::vector<RecordedFile> files;
    for (const FileListLine& line : list.lines) {
        if (IsInstalledLine(list, line))
            files.push_back(FileOf(list, line));
    }
    return files;
}

// Walks each valid group's folder upward, one level at a time, into `levels`, then reorders those
// levels by depth. "\a\b" adds "a\b" (depth 1) and then "a" (depth 0). A later "a\c" adds "a\c"
// and stops at "a", which is already seen.
std::vector<std::string> RecordedFolders(std::string_view fileList) {
    const FileList list = common::package::ReadFileList(fileList);
    std::vector<std::string> seen;
    std::vector<std::string> levels;
    std::size_t deepest = 0;
    for (const common::package::ProgramGroup& group : list.groups) {
        if (group.pathCheck != NameCheck::Valid)
            continue;
        std::string folder = RelativeFolder(group.path);
        // The walk stops at the first level already seen, because every level above it was added
        // when that level was.
        while (!folder.empty() && AddKey(seen, common::winpath::ToLower(folder))) {
            levels.push_back(folder);
            deepest = std::max<std::size_t>(deepest, std::count(folder.begin(), folder.end(), '\\'));
            const std::size_t last = folder.find_last_of('\\');
            // Drops the last segment; once no backslash is left, the folder becomes empty and the
            // loop ends.
            folder.resize(last == std::string::npos ? 0 : last);
        }
    }
    std::vector<std::string> folders;
    // Counts down from the deepest level to depth 0 inclusive; the post-decrement test reaches 0
    // without unsigned wrap-around. Within one depth, the order of discovery is kept.
    for (std::size_t depth = deepest + 1; depth-- > 0;) {
        for (const std::string& folder : levels) {
            if (static_cast<std::size_t>(std::count(folder.begin(), folder.end(), '\\')) == depth)
                folders.push_back(folder);
        }
    }
    return folders;
}

// The package's installed files are keyed first, so an earlier file the package also lists is
// never kept twice.
std::string MergeFileList(std::string_view earlier, std::string_view packageList,
                          const FileStillThere& stillThere) {
    const FileList package = common::package::ReadFileList(packageList);
    std::vector<std::string> recorded;
    for (const FileListLine& line : package.lines) {
        if (IsInstalledLine(package, line))
            AddKey(recorded, FileKey(FileOf(package, line)));
    }
    const FileList before = common::package::ReadFileList(earlier);
    std::vector<std::string> front;
    std::vector<std::vector<std::string>> groupFiles(before.groups.size());
    bool keepsAny = false;
    for (const FileListLine& line : before.lines) {
        if (!IsInstalledLine(before, line))
            continue;
        const RecordedFile file = FileOf(before, line);
        // AddKey fails for a file the package lists or an earlier duplicate. Because of
        // short-circuit evaluation, stillThere is asked only about files that are new to the
        // merge.
        if (!AddKey(recorded, FileKey(file)) || !stillThere(file))
            continue;
        keepsAny = true;
        (line.group < 0 ? front : groupFiles[static_cast<std::size_t>(line.group)]).push_back(line.text);
    }
    // When nothing earlier is kept, the package text is returned byte for byte rather than
    // rewritten through WriteLines.
    if (!keepsAny)
        return std::string(packageList);

    // The output order is: kept files of the installation folder itself, then every package line
    // as read, then one rebuilt block per earlier group that kept files.
    std::vector<std::string> lines = std::move(front);
    for (const FileListLine& line : package.lines)
        lines.push_back(line.text);
    for (std::size_t g = 0; g < before.groups.size(); ++g) {
        // An earlier group whose files were all dropped leaves no block behind.
        if (groupFiles[g].empty())
            continue;
        const common::package::ProgramGroup& group = before.groups[g];
        // Always with its ModifyFlag pair: after an empty description the first file would read as its value.
        for (std::string& line :
             common::package::GroupBlockLines(group.name, group.path, group.description, group.alwaysInstall))
            lines.push_back(std::move(line));
        lines.insert(lines.end(), groupFiles[g].begin(), groupFiles[g].end());
    }
    return common::linefile::WriteLines(lines);
}

// A line that is not a file line, or is a file line with empty text, always stays. A file line
// with a refused name or group path is dropped without asking stillThere.
std::string KeepPresentFiles(std::string_view fileList, const FileStillThere& stillThere) {
    const FileList list = common::package::ReadFileList(fileList);
    std::vector<std::string> kept;
    for (const FileListLine& line : list.lines) {
        const bool isFile = line.kind == common::package::LineKind::File && !line.text.empty();
        if (!isFile || (IsInstalledLine(list, line) && stillThere(FileOf(list, line))))
            kept.push_back(line.text);
    }
    return common::linefile::WriteLines(kept);
}

// Earlier lines are kept in their original text and appended after the package's lines. Each kept
// line must be removable, must have a link key the package and earlier lines lack, and must be
// reported still there.
std::string MergeShortcutList(std::string_view earlier, std::string_view packageList,
                              const LinkStillThere& stillThere) {
    std::vector<std::string> made;
    for (const common::package::ShortcutLine& line : common::package::ReadShortcutList(packageList)) {
        if (IsRemovableLink(line))
            AddKey(made, ShortcutKey(line.fields));
    }
    std::vector<std::string> kept;
    for (const std::string& text : common::linefile::ReadLines(earlier)) {
        const common::package::ShortcutLine line = common::package::ParseShortcutLine(text);
        if (IsRemovableLink(line) && AddKey(made, ShortcutKey(line.fields)) && stillThere(line.fields))
            kept.push_back(text);
    }
    // With nothing kept, the package text is returned unchanged; otherwise it is re-split and
    // joined again by WriteLines.
    if (kept.empty())
        return std::string(packageList);
    std::vector<std::string> lines = common::linefile::ReadLines(packageList);
    lines.insert(lines.end(), kept.begin(), kept.end());
    return common::linefile::WriteLines(lines);
}

// The copied names are deduplicated without letter case, keeping the first spelling. An earlier
// entry's key is added before stillThere is asked, so a repeated earlier name is checked only
// once, even if that one check fails.
std::vector<std::string> MergeSystemList(std::string_view earlier, const std::vector<std::string>& copied,
                                         const SystemFileStillThere& stillThere) {
    std::vector<std::string> listed;
    std::vector<std::string> names;
    for (const std::string& name : copied) {
        if (AddKey(listed, common::winpath::ToLower(name)))
            names.push_back(name);
    }
    for (const common::package::SystemListEntry& entry :
         common::package::ReadSystemList(earlier, common::package::SystemList::SystemFiles)) {
        if (entry.check == NameCheck::Valid && AddKey(listed, common::winpath::ToLower(entry.name)) &&
            stillThere(entry.name))
            names.push_back(entry.name);
    }
    return names;
}

// The comparison is exact and case-sensitive, so "d" gives Programs.
std::string_view LinkPlaceFolder(std::string_view placeCode) {
    if (placeCode == "D")
        return "Desktop";
    if (placeCode == "S")
        return "StartMenu";
    if (placeCode == "A")
        return "Startup";
    return "Programs";
}

} // namespace setup
