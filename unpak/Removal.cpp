// unpak/Removal.cpp: the four removal steps. The records that let a removal be started again (p.dat,
// c.dat, the maintenance Setup.exe and the Uninstall key) go only after the program files are gone, so an
// interrupted removal leaves the program listed and removable; the rows still show the registry first.
#include "unpak/Removal.h"

#include "common/LineFile.h"
#include "common/Utf16.h"
#include "common/WinPath.h"
#include "common/package/ProgramDescription.h"
#include "common/package/ShellIni.h"
#include "common/package/SystemLists.h"
#include "unpak/RemovalPlan.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace unpak {

namespace {

constexpr int kNo = 7;

std::string ShellFolderValue(std::string_view place) {
    if (place == "D")
        return "Desktop";
    if (place == "S")
        return "Start Menu";
    if (place == "A")
        return "Startup";
    return "Programs";
}

// The shell folder's string value; empty when it is missing or not a string. Read here rather than
// through Registry::GetString, whose file would bring the registry script reader and writer, and with
// them a printf formatter, into the uninstaller.
std::string ShellFolder(platform::Registry& registry, const std::string& valueName) {
    const std::optional<platform::RegistryValue> value =
        registry.GetValue(Removal::kShellFoldersKey, valueName);
    if (!value || value->type != static_cast<std::uint32_t>(platform::RegistryValueType::String))
        return std::string();
    std::string text = common::utf16::ToUtf8FromLittleEndianBytes(value->data);
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

} // namespace

Removal::Removal(platform::Platform& platform, const UnpakTexts& texts, RemovalLog& log, RemovalView& view,
                 RemovalSettings settings, int& errorCount)
    : platform_(platform), texts_(texts), log_(log), view_(view), settings_(std::move(settings)),
      errorCount_(errorCount) {}

RemovalOutcome Removal::Run() {
    auto workingList = platform_.fs.ReadAll("files.lst");
    if (!workingList.ok())
        return RemovalOutcome::ListMissing;
    const int total = static_cast<int>(common::linefile::ReadLines(workingList.value()).size());
    for (int i = 0; i < total; ++i)
        view_.DoEvents();

    view_.ShowProgressPage();
    view_.SetOverallBar(1, 0);
    view_.MarkRow(0, RowMark::Hidden, RowMark::Check);
    view_.SetOverallBar(2, 0);

    view_.ShowProcess(texts_.registryProcess);
    DeleteMaintenanceFiles({"setup.bmp"});
    view_.MarkRow(1, RowMark::Arrow, RowMark::Hidden);

    const RemovalOutcome files = RemoveProgramFiles(total);
    if (files != RemovalOutcome::Completed)
        return files;
    RemoveMaintenanceRecords();
    view_.MarkRow(1, RowMark::Hidden, RowMark::Check);
    view_.MarkRow(2, RowMark::Arrow, RowMark::Hidden);
    log_.Write(texts_.sharedFilesLog);

    RemoveSharedFiles();
    // A drive root stays; "D:" alone would name the drive's current folder.
    if (!common::winpath::IsDriveRoot(settings_.installFolder))
        (void)platform_.fs.RemoveDirectory(settings_.installFolder);
    view_.MarkRow(2, RowMark::Hidden, RowMark::Check);
    view_.SetOverallBar(4, 100);
    view_.MarkRow(3, RowMark::Arrow, RowMark::Hidden);
    log_.Write(texts_.uninstallFilesLog);

    RemoveShortcuts();
    RemoveMaintenanceFolder();
    view_.MarkRow(3, RowMark::Hidden, RowMark::Check);
    view_.SetOverallBar(5, 50);
    return RemovalOutcome::Completed;
}

RemovalOutcome Removal::RemoveProgramFiles(int totalLines) {
    auto list = platform_.fs.ReadAll(common::winpath::Join(settings_.maintenanceFolder, "files.lst"));
    if (!list.ok())
        return RemovalOutcome::ListMissing;
    const std::vector<std::string> lines = common::linefile::ReadLines(list.value());
    const RemovalPlan plan = PlanFileRemoval(lines, settings_.firstFolder, settings_.installFolder);

    for (const PlannedLine& line : plan.lines) {
        view_.DoEvents();
        view_.SetOverallBar(3, 0);
        view_.ShowProcess(texts_.filesProcess);
        switch (line.action) {
        case LineAction::Skip:
            continue;
        case LineAction::Group:
        case LineAction::KeepUninstaller:
            break;
        case LineAction::FileOutside:
        case LineAction::GroupOutside:
            log_.Write(texts_.OutsideLog(line.text));
            ++errorCount_;
            break;
        case LineAction::Delete:
            DeleteProgramFile(line.path, line.text);
            view_.ShowFile(line.text);
            break;
        }
        view_.AdvanceFileBar(line.processed, totalLines);
        if (line.action == LineAction::Delete || line.action == LineAction::KeepUninstaller)
            log_.Write(texts_.DeletingFileLog(line.text));
    }
    for (const std::string& folder : plan.folders)
        (void)platform_.fs.RemoveDirectory(folder);
    return RemovalOutcome::Completed;
}

void Removal::DeleteProgramFile(const std::string& path, std::string_view line) {
    // Whatever stops one file (a folder of that name, a file in use, no right to it) is logged and
    // counted, and the removal goes on: ending here would leave a program that can never be removed.
    const common::Status removed = platform_.fs.RemoveFile(path);
    switch (removed.code()) {
    case common::ErrorCode::Ok:
        return;
    case common::ErrorCode::NotFound:
        log_.Write(texts_.FileNotFoundLog(line));
        break;
    case common::ErrorCode::AccessDenied:
        log_.Write(texts_.NoPermissionLog(line));
        break;
    case common::ErrorCode::Io:
        log_.Write(texts_.accessErrorLog);
        break;
    default:
        log_.Write(texts_.UnknownErrorLog(removed.osError()));
        break;
    }
    ++errorCount_;
}

void Removal::RemoveMaintenanceRecords() {
    DeleteMaintenanceFiles({"p.dat", "c.dat", "Setup.exe"});
    // Setup named the key by the raw name before it named everything by the trimmed one.
    for (const std::string& name :
         {common::package::ProgramFolderName(settings_.programName), settings_.programName})
        (void)platform_.registry.DeleteKey(std::string(kUninstallKey) + name);
}

void Removal::RemoveSharedFiles() {
    const std::string system = common::winpath::Join(settings_.windowsFolder, "SYSTEM");
    std::string listPath =
        common::winpath::Join(system, common::package::SystemFilesRecordName(settings_.programName));
    // An earlier Setup named the list by the raw name.
    if (!platform_.fs.FileExists(listPath))
        listPath = common::winpath::Join(system, settings_.programName + "_sys.lst");
    if (!platform_.fs.FileExists(listPath))
        return;
    auto bytes = platform_.fs.ReadAll(listPath);
    const std::vector<std::string> names =
        common::linefile::ReadLines(bytes.ok() ? bytes.value() : std::string());
    std::string listText;
    for (const std::string& name : names)
        listText += name + "\r\n";
    if (view_.AskSharedFiles(texts_.SharedFilesText(listText)) == kNo || names.empty())
        return;

    (void)platform_.fs.RemoveFile(listPath);
    const std::string system32 = common::winpath::Join(settings_.windowsFolder, "SYSTEM32");
    for (const std::string& name : names) {
        if (!name.empty() && !common::winpath::IsPlainFileName(name)) {
            log_.Write(texts_.OutsideLog(name));
            ++errorCount_;
        } else if (!name.empty()) {
            UnregisterAndDelete(common::winpath::Join(system, name));
            UnregisterAndDelete(common::winpath::Join(system32, name));
        }
        view_.DoEvents();
    }
}

void Removal::UnregisterAndDelete(const std::string& path) {
    if (!platform_.fs.FileExists(path))
        return;
    // Unregistering needs the file, so it runs, and is waited for, before the file goes.
    auto regsvr32 = platform_.processes.Start(platform::SystemToolPaths(platform_.env).regsvr32,
                                              "/u /s \"" + path + "\"", "", platform::WindowMode::Normal);
    if (regsvr32.ok() && !WaitProcessingInput(*regsvr32.value())) {
        (void)regsvr32.value()->Terminate();
        log_.Write(texts_.UnregisterTimeoutLog(path, kUnregisterSeconds));
        ++errorCount_;
    }
    (void)platform_.fs.RemoveFile(path);
}

bool Removal::WaitProcessingInput(platform::RunningProcess& process) {
    const std::uint64_t deadline = platform_.clock.TickMilliseconds() + kUnregisterSeconds * 1000ULL;
    for (;;) {
        if (process.PollFor(kPollMilliseconds))
            return true;
        view_.DoEvents();
        if (platform_.clock.TickMilliseconds() >= deadline)
            return false;
    }
}

void Removal::RemoveShortcuts() {
    auto bytes = platform_.fs.ReadAll("shell.ini");
    std::vector<std::string> subFolders;
    if (bytes.ok()) {
        for (const common::package::ShortcutLine& line : common::package::ReadShortcutList(bytes.value())) {
            if (!line.isSafe)
                continue;
            const std::string folder = ShellFolder(platform_.registry, ShellFolderValue(line.fields.place));
            if (folder.empty())
                continue;
            std::string linkFolder = folder;
            if (!line.fields.subFolder.empty()) {
                linkFolder = common::winpath::Join(folder, line.fields.subFolder);
                subFolders.push_back(linkFolder);
            }
            (void)platform_.fs.RemoveFile(common::winpath::Join(linkFolder, line.fields.name + ".lnk"));
        }
    }
    for (const std::string& folder : subFolders)
        (void)platform_.fs.RemoveDirectory(folder);
}

void Removal::RemoveMaintenanceFolder() {
    DeleteMaintenanceFiles(
        {"codepage.dat", "progn.des", "files.lst", "shell.ini", "regdta.reg", "unpak.exe"});
    // This running uninstaller, and a Setup.exe still waiting for it, cannot go now: the system deletes
    // them when it next starts, and then the folders if nothing else is left in them.
    bool isPending = false;
    for (std::string_view running : {"unpak.exe", "Setup.exe"}) {
        const std::string path = common::winpath::Join(settings_.maintenanceFolder, running);
        if (platform_.fs.FileExists(path))
            isPending = platform_.fs.RemoveAtRestart(path).ok() || isPending;
    }
    for (const std::string& folder :
         {settings_.maintenanceFolder, common::winpath::ParentFolder(settings_.maintenanceFolder)}) {
        if (!platform_.fs.RemoveDirectory(folder).ok() && isPending)
            (void)platform_.fs.RemoveAtRestart(folder);
    }
}

void Removal::DeleteMaintenanceFiles(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        (void)platform_.fs.RemoveFile(common::winpath::Join(settings_.maintenanceFolder, name));
}

} // namespace unpak
