// setup/FrmSetupInstall.cpp: the Next click on the ready page: the destination question, the group
// table and the walk that copies each payload file with both progress bars.
#include "setup/FrmSetup.h"

#include "common/LineFile.h"
#include "common/WinPath.h"
#include "common/package/ProgramDescription.h"
#include "setup/ExitCode.h"
#include "setup/Extraction.h"
#include "setup/FrmWarningAdult.h"
#include "setup/InstalledProgram.h"
#include "setup/MaintenanceData.h"
#include "ui/Host.h"

namespace setup {

namespace {

constexpr int kTextPanelHeight = 1935;

void SetWidth(ui::Control& control, int width) {
    const ui::Rect& bounds = control.Bounds();
    control.SetBounds({bounds.left, bounds.top, width, bounds.height});
}

} // namespace

void FrmSetup::Install() {
    picSType.SetVisible(false);
    picInst.SetBounds(
        {picInst.Bounds().left, picInst.Bounds().top, picInst.Bounds().width, kTextPanelHeight});
    cmdCopyFiles.SetEnabled(false);
    ShowFolders(false);
    state.InstallRoot = state.DPath;
    auto current = platform_.fs.CurrentDirectory();
    state.CurInst = current.ok() ? current.value() : state.InitDir;
    ConfirmDestination();
    const InstalledProgram earlier = FindInstalledProgram(platform_.fs, state.ProgN);
    const bool isUpgrade = earlier.IsFound() && IsSameFolder(earlier.folder, state.InstallRoot);
    if (earlier.IsFound() && !isUpgrade)
        RemoveEarlierInstallation(earlier);
    platform::MakePath(platform_.fs, state.DPath);
    WriteMaintenanceFolder(platform_.fs, {state.ProgN, state.CurInst, state.InstallRoot,
                                          state.NoUnpak == kTrue, state.UseBitmap == kTrue});
    // Recorded before the copy, so that a cancelled upgrade leaves nothing unrecorded either.
    if (isUpgrade)
        KeepEarlierRecord(platform_.fs, platform_.shell, MaintenanceFolder(state.ProgN), earlier,
                          state.InstallRoot);
    (void)platform_.fs.SetCurrentDirectory(state.CurInst);
    auto bytes = platform_.fs.ReadAll(common::winpath::Join(state.CurInst, "files.lst"));
    if (!bytes.ok()) {
        ShowInstallError(InstallError::FileNotFound, 0);
        return;
    }
    const common::package::FileList list = common::package::ReadFileList(bytes.value());
    state.MaxFiles = static_cast<int>(list.lines.size());
    const SetupType type = ChosenSetupType();
    if (type != SetupType::Custom)
        state.groups = BuildGroupTable(list);
    ShowCopyingPage();
    RunWalk(PlanWalk(list, state.groups, type, state.InstallRoot));
    if (state.cancelCopy) {
        // The exit question came during a copy whose open source file the window's close could not
        // delete; now that the copy has stopped, the temporary folder can go.
        if (state.Rarr == kTrue)
            RemoveTempFolder(platform_.fs, state.TMP);
        return;
    }
    if (common::package::IsSafeProgramName(state.ProgN))
        RecordPresentFiles(platform_.fs, MaintenanceFolder(state.ProgN), state.InstallRoot);
    FinishInstallation();
}

void FrmSetup::ShowInstallError(InstallError error, unsigned number) {
    FrmWarningAdult dialog(GetHost(), platform_.processes, *texts_);
    dialog.lblWarn.SetText(InstallErrorMessage(*texts_, error, number));
    log_.Line("installation error: " + dialog.lblWarn.Text());
    log_.Line("Setup ended with exit code " + std::to_string(exitcode::kRefused));
    log_.Close();
    dialog.ShowModal();
    // Closing the dialog ends Setup; an unattended run, which shows none, ends the same way.
    platform_.processes.ExitNow(exitcode::kRefused);
}

void FrmSetup::ConfirmDestination() {
    const bool exists = destinationExisted_.value_or(platform_.fs.DirectoryExists(state.DPath));
    const ui::Answer answer = GetHost().MessageBox(texts_->DestinationQuestion(state.DPath, exists),
                                                   ui::mb::kYesNo | ui::mb::kQuestion, texts_->windowCaption);
    if (answer != ui::Answer::Yes) {
        log_.Line("destination refused by the user");
        EndBeforeInstalling();
    }
    log_.Line("installing into " + state.DPath);
}

void FrmSetup::RemoveEarlierInstallation(const InstalledProgram& earlier) {
    for (;;) {
        const std::vector<std::string> left = RemoveInstallation(platform_.fs, platform_.shell, earlier);
        if (left.empty())
            return;
        // A silent run has nobody to close the programs that hold them: it ends instead of retrying.
        if (IsSilent()) {
            for (const std::string& file : left)
                log_.Line("in use, not removed: " + file);
            EndBeforeInstalling();
        }
        // Its record stays as it is until its files are gone, so nothing of it is left unrecorded.
        const ui::Answer answer =
            GetHost().MessageBox(texts_->EarlierFilesQuestion(earlier.folder, left),
                                 ui::mb::kRetryCancel | ui::mb::kExclamation, texts_->windowCaption);
        if (answer != ui::Answer::Retry)
            EndBeforeInstalling();
    }
}

void FrmSetup::EndBeforeInstalling() {
    // Setup ends at once, but the extracted payload must not stay behind in the temporary folder.
    if (state.Rarr == kTrue)
        RemoveTempFolder(platform_.fs, state.TMP);
    log_.Line("Setup ended with exit code " + std::to_string(exitcode::kRefused));
    log_.Close();
    platform_.processes.ExitNow(exitcode::kRefused);
}

void FrmSetup::ShowCopyingPage() {
    SetCaption(texts_->CopyingCaption(state.ProgN));
    for (ui::Control* progress :
         std::initializer_list<ui::Control*>{&picGlobalProgress, &picProgressFl, &lblFile, &lblPercentage})
        progress->SetVisible(true);
    SetWidth(picFileProgress, 0);
    SetWidth(shpFileProgr, 0);
    cmdBack.SetEnabled(false);
    cmdCopyFiles.SetEnabled(false);
    lblWelcome.SetText(texts_->copyingText);
    lblDataStatus.SetText(texts_->copyingHeader);
    timPercentage.SetEnabled(true);
    // /PROGRESS: the copying page alone, without buttons to press.
    if (IsSilent() && switches_.progress) {
        for (ui::Button* button : {&cmdBack, &cmdCopyFiles, &cmdCancel})
            button->SetVisible(false);
        Show();
    }
}

void FrmSetup::RunWalk(const WalkPlan& plan) {
    const std::string source = PayloadFolder();
    int linesRead = 0;
    for (const WalkStep& step : plan.steps) {
        GetHost().DoEvents();
        if (state.cancelCopy)
            return;
        ++linesRead;
        if (step.refusal != Refusal::None)
            failures_.push_back({step.refused, step.refusal == Refusal::UnsafeFolder
                                                   ? FailureCause::UnsafeFolder
                                                   : FailureCause::UnsafeName});
        if (step.special)
            lblFile.SetText(texts_->initializeGroups);
        SetGlobalProgress(linesRead);
        if (!step.folder.empty() && step.folder != state.DPath) {
            state.DPath = step.folder;
            platform::MakePath(platform_.fs, state.DPath);
        }
        if (!step.copies)
            continue;
        lblFile.SetText(texts_->CopyingFileText(state.DPath, step.name));
        fileBarOn_ = state.Rarr == kTrue;
        const std::string from = PayloadSource(source, step.payloadNumber);
        const std::string to = common::winpath::Join(state.DPath, step.name);
        const auto progress = [this](const platform::CopyProgress& done) { OnCopyProgress(done); };
        // The extracted payload is ours to move; a package folder's files are only ever copied.
        const common::Status copied =
            state.Rarr == kTrue
                ? platform::MoveOrCopy(platform_.fs, from, to, progress, state.cancelCopy)
                : platform::CopyWithProgress(platform_.fs, from, to, progress, state.cancelCopy);
        if (copied.ok())
            log_.Line("installed " + to);
        else if (!state.cancelCopy)
            RecordFailure(FailureOf(to, platform_.fs.FileExists(from), copied));
        // The next line begins by letting events through (after the last, the lines below); doing it here
        // as well was a second round trip to the window system for each file.
        fileBarOn_ = false;
    }
    GetHost().DoEvents();
    if (state.cancelCopy)
        return;
    OnTimPercentageTimer();
}

void FrmSetup::RecordFailure(InstallFailure failure) {
    log_.Line("not installed " + failure.file + ": " + std::string(ToString(failure.cause)) +
              (failure.osError != 0 ? " (os error " + std::to_string(failure.osError) + ")" : ""));
    failures_.push_back(std::move(failure));
}

std::string FrmSetup::PayloadFolder() const {
    return state.Rarr == kTrue ? state.TMP : state.CurInst;
}

void FrmSetup::SetGlobalProgress(int linesRead) {
    const int boxWidth = picGlobalProgress.Bounds().width;
    if (picFileProgress.Bounds().width >= boxWidth || state.MaxFiles <= 0)
        return;
    SetWidth(picFileProgress,
             static_cast<int>(static_cast<long long>(boxWidth) * linesRead / state.MaxFiles));
}

void FrmSetup::OnCopyProgress(const platform::CopyProgress& progress) {
    const int percent = progress.Percent();
    if (fileBarOn_ && percent % 10 == 0)
        SetWidth(shpFileProgr, picProgressFl.Bounds().width * percent / 100);
    GetHost().DoEvents();
}

void FrmSetup::OnTimPercentageTimer() {
    const int boxWidth = picGlobalProgress.Bounds().width;
    const int percent = boxWidth > 0 ? picFileProgress.Bounds().width * 100 / boxWidth : 0;
    const std::string text = texts_->PercentageText(percent);
    if (lblPercentage.Text() != text)
        lblPercentage.SetText(text);
}

} // namespace setup
