// setup/FrmSetupMaintenance.cpp: the wizard's loading in maintenance mode: the maintenance dialog, the
// uninstaller start and the repair's way back to the package folder.
#include "setup/FrmSetup.h"

#include "common/LineFile.h"
#include "common/WinPath.h"
#include "setup/DialogFont.h"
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
        EndWhileLoading();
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
        RunUninstaller(platform_, GetHost(), data.programName);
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
