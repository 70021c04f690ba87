// setup/FrmSetupMaintenance.cpp: the wizard's loading in maintenance mode: the maintenance dialog, the
// uninstaller start and the repair's way back to the package folder.
#include "setup/FrmSetup.h"

#include "common/LineFile.h"
#include "common/WinPath.h"
#include "setup/DialogFont.h"
#include "setup/ExitCode.h"
#include "setup/FrmActions.h"
#include "ui/Host.h"

namespace setup {

namespace {

// A folder line holding a control character is no folder: the system would see it cut at a NUL.
std::string FolderLine(platform::FileSystem& fs, std::string_view name) {
    auto bytes = fs.ReadAll(name);
    if (!bytes.ok())
        return {};
    const std::vector<std::string> lines = common::linefile::ReadLines(bytes.value());
    if (lines.empty() || common::winpath::HasControlCharacter(lines.front()))
        return {};
    return lines.front();
}

} // namespace

bool FrmSetup::RunMaintenance(bool removeAtOnce, std::string_view dataFolder) {
    const MaintenanceData data = ReadMaintenanceData(platform_.fs);
    // The language is the installed package's, not that of the folder Setup was started in.
    texts_ = &TextsFor(data.language);
    state.DaDat = data.language == Language::English ? 1 : 0;
    if (data.corrupt) {
        GetHost().MessageBox(texts_->corruptData, ui::mb::kOkOnly | ui::mb::kInformation,
                             texts_->corruptTitle);
        // A silent removal that could not begin left everything in place.
        EndWith(IsSilent() ? exitcode::kIncomplete : exitcode::kInstalled);
        return false;
    }
    MaintenanceAction action = MaintenanceAction::Remove;
    if (!removeAtOnce) {
        FrmActions dialog(GetHost(), platform_, *texts_, dataFolder, data.programName);
        ApplyDialogFont(dialog, data.dialogFont);
        dialog.ShowModal();
        action = dialog.Action();
    }
    switch (action) {
    case MaintenanceAction::Remove:
        if (IsSilent()) {
            RemoveUnattended(data.programName);
            return false;
        }
        (void)RunUninstaller(platform_, GetHost(), data.programName);
        EndWhileLoading();
        return false;
    case MaintenanceAction::Cancel:
        EndWhileLoading();
        return false;
    case MaintenanceAction::Repair:
        break;
    }
    return FindRepairPackage();
}

void FrmSetup::RemoveUnattended(std::string_view programName) {
    log_.Line("removing " + std::string(programName) + " with its uninstaller");
    // The uninstaller adds its own lines to the same log, which it opens after Setup has let it go.
    const std::string logFile = log_.IsOpen() ? switches_.logFile : std::string();
    log_.Close();
    std::string arguments = "/S";
    if (!logFile.empty())
        arguments += " \"/LOG=" + logFile + "\"";
    const std::optional<int> exitCode = RunUninstaller(platform_, GetHost(), programName, arguments);
    if (!logFile.empty())
        (void)log_.Open(platform_.fs, platform_.clock, logFile, platform::LogStart::Append);
    if (!exitCode)
        log_.Line("the uninstaller could not be started");
    EndWith(exitCode.value_or(exitcode::kIncomplete));
}

bool FrmSetup::FindRepairPackage() {
    const std::string packageFolder = FolderLine(platform_.fs, "c.dat");
    // Without the package folder the loading goes on here and stops at the missing payload.
    if (packageFolder.empty())
        return true;
    state.repairRoot = FolderLine(platform_.fs, "p.dat");
    if (!common::winpath::IsAbsoluteFolder(state.repairRoot))
        state.repairRoot.clear();
    while (!platform_.fs.SetCurrentDirectory(packageFolder).ok()) {
        const ui::Answer answer =
            GetHost().MessageBox(texts_->RepairDiskQuestion(packageFolder),
                                 ui::mb::kAbortRetryIgnore | ui::mb::kCritical, texts_->repairDiskTitle);
        if (answer != ui::Answer::Retry) {
            EndWhileLoading();
            return false;
        }
    }
    state.ACT = kTrue;
    return true;
}

} // namespace setup
