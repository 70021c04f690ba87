// setup/InstalledProgram.cpp: finding the installed version of a program, and keeping or removing what
// it installed.
#include "setup/InstalledProgram.h"

#include "common/LineFile.h"
#include "common/WinPath.h"
#include "common/package/FileList.h"
#include "common/package/ProgramDescription.h"
#include "common/package/ShellIni.h"
#include "common/package/SystemLists.h"
#include "setup/MaintenanceData.h"
#include "setup/MaintenanceRecord.h"

namespace setup {

namespace {

// A file with no group path lies directly in the install folder; otherwise it lies in the group's
// folder under it.
std::string PathOf(std::string_view installFolder, const RecordedFile& file) {
    const std::string folder = file.groupPath.empty()
                                   ? std::string(installFolder)
                                   : common::package::GroupFolder(installFolder, file.groupPath);
    return common::winpath::Join(folder, file.name);
}

// The link as the uninstaller finds it; empty when the place has no folder.
std::string LinkPath(platform::Shell& shell, const common::package::Shortcut& shortcut) {
    // The place's special folder, then the optional sub-folder, then the name with ".lnk".
    std::string folder = shell.SpecialFolder(LinkPlaceFolder(shortcut.place));
    if (folder.empty())
        return {};
    if (!shortcut.subFolder.empty())
        folder = common::winpath::Join(folder, shortcut.subFolder);
    return common::winpath::Join(folder, shortcut.name + ".lnk");
}

// Only lines marked safe and carrying a name are acted on. Every link is removed before any
// sub-folder, so a sub-folder holding several links is emptied first. A sub-folder can be listed
// more than once. All results are ignored.
void RemoveLinks(platform::FileSystem& fs, platform::Shell& shell, std::string_view shellIni) {
    std::vector<std::string> subFolders;
    for (const common::package::ShortcutLine& line : common::package::ReadShortcutList(shellIni)) {
        const std::string link = line.isSafe && !line.fields.name.empty() ? LinkPath(shell, line.fields) : "";
        if (link.empty())
            continue;
        (void)fs.RemoveFile(link);
        if (!line.fields.subFolder.empty())
            subFolders.push_back(common::winpath::ParentFolder(link));
    }
    for (const std::string& folder : subFolders)
        (void)fs.RemoveDirectory(folder);
}

// A file that is already gone counts as removed, so it is not reported as left over.
bool Removed(platform::FileSystem& fs, const std::string& path) {
    const common::Status status = fs.RemoveFile(path);
    return status.ok() || status.code() == common::ErrorCode::NotFound;
}

} // namespace

// Returns an empty record (IsFound false) when the name is not safe, files.lst cannot be read, or
// p.dat is empty. It does the same when p.dat's first line is not an absolute folder or holds a
// control character. A missing shell.ini only gives empty shortcuts.
InstalledProgram FindInstalledProgram(platform::FileSystem& fs, std::string_view programName) {
    if (!common::package::IsSafeProgramName(programName))
        return {};
    const std::string data = MaintenanceFolder(programName);
    auto fileList = fs.ReadAll(common::winpath::Join(data, "files.lst"));
    const std::vector<std::string> folderLines =
        common::linefile::ReadLines(fs.ReadAllOrEmpty(common::winpath::Join(data, "p.dat")));
    if (!fileList.ok() || folderLines.empty() || !common::winpath::IsAbsoluteFolder(folderLines.front()) ||
        common::winpath::HasControlCharacter(folderLines.front()))
        return {};
    return {folderLines.front(), fileList.value(),
            fs.ReadAllOrEmpty(common::winpath::Join(data, "shell.ini"))};
}

bool IsSameFolder(std::string_view a, std::string_view b) {
    return common::winpath::EqualsIgnoreCase(common::winpath::WithoutTrailingBackslash(a),
                                             common::winpath::WithoutTrailingBackslash(b));
}

// Files go first, then the recorded group folders, then the install folder, so each folder is
// tried only after what it held. Links and their sub-folders come last. Only files that failed to
// go are returned.
std::vector<std::string> RemoveInstallation(platform::FileSystem& fs, platform::Shell& shell,
                                            const InstalledProgram& installed) {
    std::vector<std::string> left;
    for (const RecordedFile& file : RecordedFiles(installed.fileList)) {
        const std::string path = PathOf(installed.folder, file);
        if (!Removed(fs, path))
            left.push_back(path);
    }
    for (const std::string& folder : RecordedFolders(installed.fileList))
        (void)fs.RemoveDirectory(common::package::GroupFolder(installed.folder, folder));
    // A drive root stays; "D:" alone would name the drive's current folder.
    if (!common::winpath::IsDriveRoot(installed.folder))
        (void)fs.RemoveDirectory(installed.folder);
    RemoveLinks(fs, shell, installed.shortcuts);
    return left;
}

// Nothing is done when files.lst cannot be read. The file is rewritten only when the kept list
// differs.
void RecordPresentFiles(platform::FileSystem& fs, std::string_view maintenanceFolder,
                        std::string_view installRoot) {
    const std::string fileListPath = common::winpath::Join(maintenanceFolder, "files.lst");
    auto record = fs.ReadAll(fileListPath);
    if (!record.ok())
        return;
    // A file in use that cannot be opened is there all the same; its size asks only for its folder entry.
    const std::string files = KeepPresentFiles(record.value(), [&](const RecordedFile& file) {
        return fs.FileSize(PathOf(installRoot, file)).ok();
    });
    if (files != record.value())
        (void)fs.WriteAll(fileListPath, files);
}

// files.lst and shell.ini are merged separately. An earlier entry stays when its file still exists
// under installRoot, or its link still exists. Each file is written only when the merge changed
// it.
void KeepEarlierRecord(platform::FileSystem& fs, platform::Shell& shell, std::string_view maintenanceFolder,
                       const InstalledProgram& earlier, std::string_view installRoot) {
    const std::string fileListPath = common::winpath::Join(maintenanceFolder, "files.lst");
    const std::string packageFiles = fs.ReadAllOrEmpty(fileListPath);
    const std::string files = MergeFileList(earlier.fileList, packageFiles, [&](const RecordedFile& file) {
        return fs.FileExists(PathOf(installRoot, file));
    });
    if (files != packageFiles)
        (void)fs.WriteAll(fileListPath, files);

    const std::string shellIniPath = common::winpath::Join(maintenanceFolder, "shell.ini");
    const std::string packageLinks = fs.ReadAllOrEmpty(shellIniPath);
    const std::string links =
        MergeShortcutList(earlier.shortcuts, packageLinks, [&](const common::package::Shortcut& shortcut) {
            const std::string link = LinkPath(shell, shortcut);
            return !link.empty() && fs.FileExists(link);
        });
    if (links != packageLinks)
        (void)fs.WriteAll(shellIniPath, links);
}

// An earlier entry is kept when the name exists in either system folder. Whenever something was
// copied the list is written, even if unchanged.
void RecordSystemFiles(platform::FileSystem& fs, std::string_view systemFolder,
                       std::string_view system32Folder, std::string_view programName,
                       const std::vector<std::string>& copied) {
    // A name that is not a plain file name would put the list elsewhere.
    if (copied.empty() || !common::package::IsSafeProgramName(programName))
        return;
    const std::string listPath =
        common::winpath::Join(systemFolder, common::package::SystemFilesRecordName(programName));
    const std::vector<std::string> names =
        MergeSystemList(fs.ReadAllOrEmpty(listPath), copied, [&](std::string_view name) {
            return fs.FileExists(common::winpath::Join(systemFolder, name)) ||
                   fs.FileExists(common::winpath::Join(system32Folder, name));
        });
    (void)fs.WriteAll(listPath, common::package::WriteSystemList(names));
}

} // namespace setup
