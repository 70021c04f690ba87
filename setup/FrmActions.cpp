// setup/FrmActions.cpp: the maintenance folder's data, the maintenance dialog and the uninstaller start.
#include "setup/FrmActions.h"

#include "common/BuiltInPictures.h"
#include "common/LineFile.h"
#include "common/WinPath.h"
#include "common/package/CodePage.h"
#include "common/package/ProgramDescription.h"
#include "setup/MaintenanceData.h"

namespace setup {

// Every file is read by its bare name, so the results depend on the current folder being the
// maintenance folder.
MaintenanceData ReadMaintenanceData(platform::FileSystem& fs) {
    MaintenanceData data;
    const std::string codePage = fs.ReadAllOrEmpty("codepage.dat");
    // A missing file reads as Russian, as in the package.
    data.language = common::package::ReadCodePageForSetup(codePage);
    const std::vector<std::string> description = common::linefile::ReadLines(fs.ReadAllOrEmpty("progn.des"));
    // On any of these early returns corrupt keeps its default true and programName stays empty,
    // while language has already been read.
    if (description.empty() || description[0].empty() || fs.ReadAllOrEmpty("files.lst").empty())
        return data;
    data.programName = description[0];
    data.dialogFont = description.size() > 1 ? description[1] : std::string();
    // Past the emptiness checks, the data counts as corrupt only when the first line of progn.des
    // is not accepted as a program name.
    data.corrupt = !common::package::IsSafeProgramName(data.programName);
    return data;
}

std::optional<int> RunUninstaller(platform::Platform& platform, ui::Host& host, std::string_view programName,
                                  std::string_view arguments) {
    // A failed change of folder is ignored: the uninstaller's full path and its working folder are
    // still passed explicitly.
    const std::string folder = MaintenanceFolder(programName);
    (void)platform.fs.SetCurrentDirectory(folder);
    // A silent removal shows no window of its own either.
    const platform::WindowMode mode =
        arguments.empty() ? platform::WindowMode::Normal : platform::WindowMode::Hidden;
    auto uninstaller = platform.processes.StartThroughShell(common::winpath::Join(folder, "unpak.exe"),
                                                            arguments, folder, mode);
    if (!uninstaller.ok())
        return std::nullopt;
    // Each poll waits up to 50 ms for the process before the loop hands control back to the host's
    // event processing.
    constexpr int kPollWaitMs = 50;
    std::optional<int> exitCode;
    // The loop ends when PollFor yields an exit code, and that code becomes the result; meanwhile
    // DoEvents keeps Setup's windows responsive.
    while (!(exitCode = uninstaller.value()->PollFor(kPollWaitMs)))
        host.DoEvents();
    return exitCode;
}

FrmActions::FrmActions(ui::Host& host, platform::Platform& platform, const SetupTexts& texts,
                       std::string_view dataFolder, std::string_view programName)
    : ui::Form(host, "frmActions", {0, 0, 7470, 5250}), platform_(platform) {
    border = ui::BorderStyle::FixedDialog;
    controlBox = false;
    showInTaskbar = false;
    startPosition = ui::StartPosition::CenterScreen;
    imgSetup.stretch = true;
    // The built-in wizard picture is set first and is replaced only when setup.bmp exists in
    // dataFolder.
    imgSetup.SetBuiltInPicture(common::pictures::kWizard);
    const std::string bitmap = common::winpath::Join(dataFolder, "setup.bmp");
    if (platform.fs.FileExists(bitmap))
        imgSetup.SetPicturePath(bitmap);
    ui::Font header = lblSetUP.GetFont();
    header.bold = true;
    lblSetUP.SetFont(header);
    SetCaption(std::string(programName) + std::string(texts.maintenanceCaption));
    lblSetUP.SetText(texts.maintenanceHeader);
    lblSelectDo.SetText(texts.maintenancePrompt);
    cmdRepair2.SetText(texts.repairOption);
    lblDes1_0.SetText(texts.repairDescription);
    cmdDel2.SetText(texts.removeOption);
    lblDes1_1.SetText(texts.removeDescription);
    cmdNext.SetText(texts.maintenanceNext);
    cmdExit.SetText(texts.maintenanceExit);
    // Outside English, cmdBack keeps the Russian caption given in its declaration.
    if (texts.language == Language::English)
        cmdBack.SetText(texts.back);
    // Repair starts out chosen, so pressing Next without a change picks Repair.
    cmdRepair2.SetValue(1);
    cmdBack.SetEnabled(false);
    cmdNext.isDefault = true;
    cmdNext.onClick = [this] {
        // Only cmdDel2's value is tested: any state other than 1 counts as Repair.
        Choose(cmdDel2.Value() == 1 ? MaintenanceAction::Remove : MaintenanceAction::Repair);
    };
    cmdExit.onClick = [this] { Choose(MaintenanceAction::Cancel); };
    // A click on the label opens the maker's page; a failure to open it is ignored.
    lblDEV.onMouseUp = [this] { (void)platform_.shell.Open(common::kMakerWebPage); };
}

void FrmActions::Choose(MaintenanceAction action) {
    // action_ is stored before Unload, so Action() reports the choice after the dialog closes;
    // closing it any other way leaves the initial Cancel.
    action_ = action;
    Unload();
}

} // namespace setup
