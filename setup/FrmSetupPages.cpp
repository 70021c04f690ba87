// setup/FrmSetupPages.cpp: the wizard's pages as panel states, and the moves of Next and Back between
// them; the last Next installs.
#include "setup/Destination.h"
#include "setup/DialogFont.h"
#include "setup/ExitCode.h"
#include "setup/FrmSelectComponents.h"
#include "setup/FrmSelectDir.h"
#include "setup/FrmSetup.h"
#include "setup/StartUp.h"
#include "ui/Host.h"

namespace setup {

// Derives the page from state flags and the caption rather than from a stored page, so the order
// of the tests matters. GOT stays true after ShowRestartPage sets GOT1, so Restart is tested
// first. A visible folder frame with bSType kTrue is Destination. A hidden frame with bSType kTrue
// is SetupType. Welcome holds only while the caption is not readyCaption and bEndFlag is kFalse.
FrmSetup::WizardPage FrmSetup::CurrentPage() const {
    if (state.GOT1 == kTrue)
        return WizardPage::Restart;
    if (state.GOT == kTrue)
        return WizardPage::Finish;
    if (fraFolders.Visible())
        return state.bSType == kTrue ? WizardPage::Destination : WizardPage::Ready;
    if (state.bSType == kTrue)
        return WizardPage::SetupType;
    if (Caption() != texts_->readyCaption && state.bEndFlag == kFalse)
        return WizardPage::Welcome;
    return WizardPage::Ready;
}

void FrmSetup::OnNext() {
    const WizardPage page = CurrentPage();
    if (page == WizardPage::Restart) {
        // Cleared so that CurrentPage no longer reports the finish page.
        state.GOT = kFalse;
        RestartAndEnd();
        return;
    }
    if (page == WizardPage::Finish) {
        ShowRestartPage();
        // /NORESTART: the restart is never asked for, and the exit code tells that one is needed.
        if (switches_.noRestart)
            EndSetup(/*isRestarting=*/false);
        return;
    }
    (void)platform_.fs.SetCurrentDirectory(state.InitDir);
    // Every remaining page runs with the current directory back at InitDir, so files.lst is read
    // by bare name from there.
    switch (page) {
    case WizardPage::Welcome:
        ShowDestinationPage();
        break;
    case WizardPage::Destination:
        LeaveDestinationPage();
        break;
    case WizardPage::SetupType:
        LeaveSetupTypePage();
        break;
    // Ready, and any page not listed, installs.
    default:
        Install();
        break;
    }
}

// Welcome, Finish and Restart ignore Back.
void FrmSetup::OnBack() {
    switch (CurrentPage()) {
    case WizardPage::Destination:
        ShowWelcomePage();
        break;
    case WizardPage::SetupType:
        ShowDestinationPage();
        break;
    case WizardPage::Ready:
        // StrFound records whether files.lst had groups; without them the setup type page was
        // skipped, so Back returns to the destination.
        if (state.StrFound == kTrue)
            ShowSetupTypePage();
        else
            ShowDestinationPage();
        break;
    default:
        break;
    }
}

void FrmSetup::LeaveDestinationPage() {
    // The package's default folder may be refused too; the page stays until the folder is acceptable.
    const DestinationProblem problem = CheckDestination(state.DPath, platform_.env);
    if (problem != DestinationProblem::None) {
        GetHost().MessageBox(DestinationRefusal(*texts_, problem, platform_.env),
                             ui::mb::kOkOnly | ui::mb::kExclamation, texts_->windowCaption);
        return;
    }
    ShowFolders(false);
    auto list = platform_.fs.ReadAll("files.lst");
    // An unreadable files.lst counts as having no groups, so the setup type page is skipped.
    const bool hasGroup = list.ok() && !common::package::ReadFileList(list.value()).groups.empty();
    state.StrFound = hasGroup ? kTrue : kFalse;
    if (hasGroup)
        ShowSetupTypePage();
    else
        LeaveSetupTypePage();
}

// Browsing is refused while ACT is kTrue, which the repair path sets once it reaches the package
// folder.
void FrmSetup::OnBrowse() {
    if (state.ACT == kTrue) {
        GetHost().MessageBox(texts_->reinstallBrowse, ui::mb::kCritical, texts_->fatalTitle);
        return;
    }
    FrmSelectDir dialog(GetHost(), platform_, *texts_, state.DPath);
    ApplyDialogFont(dialog, dialogFont_);
    dialog.ShowModal();
    if (dialog.Chosen()) {
        state.DPath = *dialog.Chosen();
        lblInst.SetText(FolderLabelText(state.DPath));
    }
    // The label's top is recomputed from its current text even when the dialog chose nothing.
    lblInst.SetTop(FolderLabelTop(lblInst.Text(), lblInst.Bounds().top));
}

void FrmSetup::ShowFolders(bool shown) {
    fraFolders.SetVisible(shown);
    // The destination text runs down to the folder frame: at 150 % it needs two lines more than the
    // other pages' texts, whose label must stay clear of the copying page's controls.
    constexpr int kPageTextHeight = 1935;
    ui::Rect text = lblWelcome.Bounds();
    // Worked example: with fraFolders at top 3000, the text gets height 2940; with the frame
    // hidden it gets 1935.
    text.height = shown ? fraFolders.Bounds().top - 60 : kPageTextHeight;
    lblWelcome.SetBounds(text);
}

void FrmSetup::ShowWelcomePage() {
    lblWelcome.SetText(texts_->WelcomeText(state.ProgN));
    state.bSType = kFalse;
    cmdBack.SetEnabled(false);
    ShowFolders(false);
    SetCaption(texts_->welcomeCaption);
}

void FrmSetup::ShowDestinationPage() {
    picSType.SetVisible(false);
    picInst.SetVisible(true);
    ShowFolders(true);
    state.bSType = kTrue;
    cmdBack.SetEnabled(true);
    // The option and Back texts are replaced only for English.
    if (texts_->language == Language::English) {
        optTypical.SetText(texts_->typicalOption);
        optAll.SetText(texts_->fullOption);
        optCustom.SetText(texts_->customOption);
        lblSetupType.SetText(texts_->setupTypeTitle);
        cmdBack.SetText(texts_->back);
    }
    lblWelcome.SetText(texts_->destinationText);
    cmdCopyFiles.SetText(texts_->next);
    SetCaption(texts_->destinationCaption);
}

void FrmSetup::ShowSetupTypePage() {
    ShowFolders(false);
    picInst.SetVisible(false);
    picSType.SetVisible(true);
    state.bSType = kTrue;
    SetCaption(texts_->setupTypeCaption);
    lblRecommendations.SetText(texts_->setupTypeText);
}

// Only Custom rebuilds the group table, from empty text when files.lst is unreadable. The window
// is hidden while the components dialog is up. If its exit question sets cancelCopy, this returns
// with the window still hidden and no ready page.
void FrmSetup::LeaveSetupTypePage() {
    if (ChosenSetupType() == SetupType::Custom) {
        auto list = platform_.fs.ReadAll("files.lst");
        state.groups = BuildGroupTable(common::package::ReadFileList(list.ok() ? list.value() : ""));
        if (state.groups.hasGroupFolder) {
            Hide();
            FrmSelectComponents components(GetHost(), *texts_, state.groups, [this] {
                ConfirmExit();
                return state.cancelCopy;
            });
            components.imgSetup.SetPicturePath(imgSetup.PicturePath());
            ApplyDialogFont(components, dialogFont_);
            components.ShowModal();
            if (state.cancelCopy)
                return;
            Show();
        }
    }
    ShowReadyPage();
}

// bSType kFalse together with readyCaption makes CurrentPage return Ready.
void FrmSetup::ShowReadyPage() {
    picSType.SetVisible(false);
    picInst.SetVisible(true);
    state.bSType = kFalse;
    SetCaption(texts_->readyCaption);
    lblWelcome.SetText(texts_->readyText);
}

// Typical is tested first, then Custom; with neither checked the result is Full.
SetupType FrmSetup::ChosenSetupType() const {
    if (optTypical.Value() == 1)
        return SetupType::Typical;
    if (optCustom.Value() == 1)
        return SetupType::Custom;
    return SetupType::Full;
}

// Opens the install root in the file explorer if the view-folder box is ticked. Restart is then
// preselected, and GOT1 is set last so that the next Next ends Setup.
void FrmSetup::ShowRestartPage() {
    if (chkViewFolder.Value() == 1) {
        const platform::SystemTools tools = platform::SystemToolPaths(platform_.env);
        (void)platform_.processes.Start(tools.explorer, "\"" + state.InstallRoot + "\"", "",
                                        platform::WindowMode::Normal);
    }
    chkViewFolder.SetVisible(false);
    optRestart.SetVisible(true);
    optNotToRestart.SetVisible(true);
    optRestart.SetValue(1);
    optRestart.SetFocus();
    SetCaption(texts_->finishCaption);
    lblDataStatus.SetText(texts_->finishCaption);
    lblWelcome.SetText(texts_->restartText);
    optRestart.SetText(texts_->restartOption);
    optNotToRestart.SetText(texts_->noRestartOption);
    if (texts_->language == Language::English) {
        cmdCopyFiles.SetText(texts_->finish);
        cmdCancel.SetText(texts_->cancel);
        cmdBack.SetText(texts_->back);
    }
    state.GOT1 = kTrue;
}

void FrmSetup::RestartAndEnd() {
    const bool isRestarting = optRestart.Value() == 1;
    // Asks the shell to restart, then also starts shutdown -r -t 0; the results of both are
    // ignored.
    if (isRestarting) {
        log_.Line("restart requested");
        (void)platform_.shell.RestartComputer();
        (void)platform_.processes.Start(platform::SystemToolPaths(platform_.env).shutdown, "-r -t 0", "",
                                        platform::WindowMode::Minimized);
    }
    EndSetup(isRestarting);
}

// Failures take precedence and give kIncomplete. kRestartNeeded is given only when a system file
// or font was installed and no restart was chosen. Otherwise the code is kInstalled.
void FrmSetup::EndSetup(bool isRestarting) {
    if (!failures_.empty())
        EndWith(exitcode::kIncomplete);
    else if (isRestartNeeded_ && !isRestarting)
        EndWith(exitcode::kRestartNeeded);
    else
        EndWith(exitcode::kInstalled);
}

} // namespace setup
