// setup/FrmSetup.cpp: loading of the wizard window: language, command line, the package's required
// files and markers, the package description and the proposed destination.
#include "setup/FrmSetup.h"

#include "common/BuiltInPictures.h"
#include "common/LeadingNumber.h"
#include "common/LineFile.h"
#include "common/WinPath.h"
#include "common/package/CodePage.h"
#include "common/package/Markers.h"
#include "common/package/ProgramDescription.h"
#include "setup/DialogFont.h"
#include "setup/ExitCode.h"
#include "setup/Extraction.h"
#include "setup/FrmInstall.h"
#include "setup/FrmPrepare.h"
#include "setup/StartUp.h"
#include "ui/Host.h"
#include "ui/QuietHost.h"

#include <vector>

namespace setup {

namespace {

// A line the file lacks reads as empty. For example, a progn.des of 24 lines yields an empty line
// at index 24.
std::string LineOrEmpty(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() ? lines[index] : std::string();
}

} // namespace

FrmSetup::FrmSetup(ui::Host& host, platform::Platform& platform)
    : ui::Form(host, "frmSetup", {0, 0, 7470, 5250}, "Установка"), platform_(platform),
      texts_(&TextsFor(Language::Russian)) {
    border = ui::BorderStyle::Fixed;
    controlBox = false;
    startPosition = ui::StartPosition::CenterScreen;
    isWizardDialog = true;

    imgSetup.stretch = true;
    imgSetup.SetBuiltInPicture(common::pictures::kWizard);
    ui::Font header = lblDataStatus.GetFont();
    header.bold = true;
    lblDataStatus.SetFont(header);
    lblWelcome.SetText(texts_->PreparingText());
    // These controls are placed inside panels and frames, so their bounds above are relative to
    // their container, such as lblWelcome at 0,0 of picInst.
    for (ui::Control* inPanel : std::initializer_list<ui::Control*>{&lblWelcome, &fraFolders, &lblFile,
                                                                    &optRestart, &optNotToRestart})
        inPanel->SetContainer(&picInst);
    for (ui::Control* inFrame : std::initializer_list<ui::Control*>{&lblFolders, &lblInst, &cmdBrowse})
        inFrame->SetContainer(&fraFolders);
    for (ui::Control* inPanel : std::initializer_list<ui::Control*>{&lblRecommendations, &lblSetupType,
                                                                    &optTypical, &optAll, &optCustom})
        inPanel->SetContainer(&picSType);
    picFileProgress.SetContainer(&picGlobalProgress);
    shpFileProgr.SetContainer(&picProgressFl);
    for (ui::Control* bar : {&picFileProgress, &shpFileProgr})
        bar->SetBackColor(ui::SystemColor(13)); // highlight
    timPercentage.SetEnabled(false);
    // These controls belong to later pages and stay hidden until those pages show them.
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{
             &fraFolders, &lblFile, &optRestart, &optNotToRestart, &picSType, &lblPercentage,
             &picGlobalProgress, &picProgressFl, &chkViewFolder})
        hidden->SetVisible(false);
    optAll.SetValue(1);
    chkViewFolder.SetValue(1);
    cmdBack.SetEnabled(false);
    cmdCopyFiles.isDefault = true;

    cmdCancel.onClick = [this] {
        // Once GOT or GOT1 is true, Cancel ends through EndSetup without asking; before that it
        // asks the exit question.
        if (state.GOT == kTrue || state.GOT1 == kTrue)
            EndSetup(/*isRestarting=*/false);
        else
            ConfirmExit();
    };
    cmdCopyFiles.onClick = [this] { OnNext(); };
    cmdBack.onClick = [this] { OnBack(); };
    cmdBrowse.onClick = [this] { OnBrowse(); };
    timPercentage.onTimer = [this] { OnTimPercentageTimer(); };
    timCap.onTimer = [this] { OnTimCapTimer(); };
    lblDEV.onMouseUp = [this] { OnLblDEVMouseUp(); };
}

void FrmSetup::OnLoad() {
    SetFocus();
    state.windowsVersion = platform_.env.WindowsVersion();
    state.ProgN.clear();
    state.Lin.clear();
    state.LiLi.clear();
    state.DPath.clear();
    state.NoUnpak = kFalse;

    // Language comes first so that every later message, including the missing-file box, uses the
    // package's texts. Each step that returns false has already ended Setup, which is why loading
    // simply stops.
    if (!ReadLanguageAndCommandLine())
        return;
    if (!RequirePackageFiles())
        return;
    ApplyFirstTexts();
    if (!ReadPackageDescription())
        return;
    ReadUninstallerMarker();
    // A repair of an archived package needs the extracted payload as much as the first installation.
    if (state.ACT == kFalse || state.Rarr == kTrue) {
        if (!RunPrepare())
            return;
    }
    // The background window is shown only for a first installation.
    if (state.ACT == kFalse)
        ShowBackground();
    ShowCustomWarning(WarningMoment::BeforeWizard);
    FillWelcomePage();
    ProposeDestination();
    SetCaption(texts_->welcomeCaption);
    timCap.SetEnabled(true);
    // The unattended run starts after the welcome page and proposed destination are filled, so it
    // starts from the same defaults the wizard shows.
    if (IsSilent())
        RunUnattended();
}

bool FrmSetup::ReadLanguageAndCommandLine() {
    const std::string codePage = platform_.fs.ReadAllOrEmpty("codepage.dat");
    state.LNCp = LineOrEmpty(common::linefile::ReadLines(codePage), 0);
    const Language language = common::package::ReadCodePageForSetup(codePage);
    // DaDat is 1 for English and 0 for any other language.
    state.DaDat = language == Language::English ? 1 : 0;
    texts_ = &TextsFor(language);

    // With ACT set, the command line is not parsed and no run log is started.
    if (state.ACT == kTrue)
        return true;
    const CommandLine commandLine = ParseCommandLine(platform_.env.CommandLine());
    switches_ = commandLine.switches;
    if (!StartRunLog())
        return false;
    switch (commandLine.mode) {
    case RunMode::Install:
        return true;
    case RunMode::BadMaintainSwitch:
        // A maintenance switch that is not understood ends Setup through the missing-file box with
        // an empty file name.
        FatalMissingFile("");
        return false;
    case RunMode::Maintain:
    case RunMode::MaintainRemove:
        Hide();
        if (!platform_.fs.SetCurrentDirectory(commandLine.maintenanceFolder).ok()) {
            FatalMissingFile("files.lst");
            return false;
        }
        // The data files are looked for in the maintenance folder, which has just become current.
        for (std::string_view required : {"files.lst", "progn.des"}) {
            if (!platform_.fs.FileExists(required)) {
                FatalMissingFile(required);
                return false;
            }
        }
        // A silent maintenance run has no dialog to ask in: it removes.
        return RunMaintenance(commandLine.mode == RunMode::MaintainRemove || IsSilent(),
                              commandLine.maintenanceFolder);
    }
    // Reached only for a mode value that none of the cases names.
    return false;
}

bool FrmSetup::StartRunLog() {
    // Without its log file the run goes on: the exit code still tells how it ended.
    if (!switches_.logFile.empty())
        (void)log_.Open(platform_.fs, platform_.clock, switches_.logFile, platform::LogStart::Fresh);
    log_.Line("Setup started; command line: " + platform_.env.CommandLine());
    if (switches_.error.empty())
        return true;
    log_.Line("switch not understood: " + switches_.error);
    GetHost().MessageBox(texts_->BadSwitchMessage(switches_.error), ui::mb::kOkOnly | ui::mb::kExclamation,
                         texts_->windowCaption);
    // An unknown switch ends the run with the refusal exit code after its message.
    EndWith(exitcode::kRefused);
    return false;
}

void FrmSetup::EndWith(int exitCode) {
    // The exit line is written and the log closed before the window unloads and the host quits
    // with the code.
    log_.Line("Setup ended with exit code " + std::to_string(exitCode));
    log_.Close();
    Unload();
    GetHost().Quit(exitCode);
}

void FrmSetup::LogAnswer(std::string_view title, std::string_view text, ui::Answer answer) {
    log_.Line(ui::DescribeAnswer(title, text, answer));
}

bool FrmSetup::RequirePackageFiles() {
    for (std::string_view required : {"files.lst", "progn.des"}) {
        if (!platform_.fs.FileExists(required)) {
            FatalMissingFile(required);
            return false;
        }
    }
    // A setup.bmp in the package folder replaces the built-in picture, loaded by its full path
    // under InitDir.
    state.UseBitmap = platform_.fs.FileExists("setup.bmp") ? kTrue : kFalse;
    state.InitDir = platform_.fs.CurrentDirectory().ok() ? platform_.fs.CurrentDirectory().value() : "";
    if (state.UseBitmap == kTrue)
        imgSetup.SetPicturePath(common::winpath::Join(state.InitDir, "setup.bmp"));

    state.NoMaint = platform_.fs.FileExists("maint.ini") ? kTrue : kFalse;
    // An archived payload needs all three files; without any one of them, the package must carry
    // setup1.00 instead.
    const bool hasArchive = platform_.fs.FileExists("archi.ini") && platform_.fs.FileExists("UnRAR.exe") &&
                            platform_.fs.FileExists("setup.rar");
    state.Rarr = hasArchive ? kTrue : kFalse;
    if (state.Rarr == kFalse && !platform_.fs.FileExists("setup1.00")) {
        FatalMissingFile("setup1.00");
        return false;
    }
    return true;
}

void FrmSetup::ApplyFirstTexts() {
    SetCaption(texts_->windowCaption);
    lblDataStatus.SetText(texts_->welcomeCaption);
    // The Russian texts are already the controls' defaults, so only another language rewrites
    // them.
    if (texts_->language == Language::Russian)
        return;
    chkViewFolder.SetText(texts_->viewFolderCheck);
    optTypical.SetText(texts_->typicalOption);
    lblWelcome.SetText(texts_->PreparingText());
}

bool FrmSetup::ReadPackageDescription() {
    const std::string bytes = platform_.fs.ReadAllOrEmpty("progn.des");
    if (common::package::IsDamaged(common::package::ReadProgramDescription(bytes))) {
        FatalMissingFile("progn.des");
        return false;
    }
    const std::vector<std::string> lines = common::linefile::ReadLines(bytes);
    state.Lin = LineOrEmpty(lines, 0);
    state.ProgN = state.Lin;
    dialogFont_ = LineOrEmpty(lines, 1);
    ApplyDialogFont(*this, dialogFont_);
    state.FLD = LineOrEmpty(lines, 23);
    state.FLD2 = LineOrEmpty(lines, 24);
    if (!state.FLD2.empty())
        cmdBrowse.SetEnabled(!IsFolderFixed());
    return true;
}

bool FrmSetup::IsFolderFixed() const {
    // The builder writes the flag as a number (" 1 "): its value counts, not its text.
    return !state.FLD2.empty() && common::LeadingNumber(state.FLD2) == 1;
}

void FrmSetup::ReadUninstallerMarker() {
    const std::string bytes = platform_.fs.ReadAllOrEmpty("unpak.dat");
    state.LiLi = LineOrEmpty(common::linefile::ReadLines(bytes), 0);
    // LiLi keeps unpak.dat's first line, and NoUnpak records whether the file marks a package
    // without an uninstaller.
    state.NoUnpak = common::package::ReadNoUninstallerMarker(bytes) ? kTrue : kFalse;
}

bool FrmSetup::RunPrepare() {
    FrmPrepare prepare(GetHost(), platform_, state, *texts_);
    // An unattended run extracts without showing the preparing window.
    if (IsSilent())
        prepare.ExtractWithoutWindow();
    else
        prepare.ShowModal();
    if (prepare.Cancelled()) {
        log_.Line("cancelled while the payload was extracted");
        EndWith(exitcode::kRefused);
        return false;
    }
    if (prepare.Failure() == ExtractionFailure::None) {
        // The extraction folder is logged only for an archived payload.
        if (state.Rarr == kTrue)
            log_.Line("payload extracted into " + state.TMP);
        return true;
    }
    const std::string message =
        ExtractionFailedMessage(texts_->language, prepare.Failure(), prepare.ExtractorExitCode(), state.TMP);
    log_.Line("payload not extracted");
    GetHost().MessageBox(message, ui::mb::kOkOnly | ui::mb::kCritical, texts_->fatalTitle);
    // Nothing was copied: the package is damaged, which refuses the run.
    EndWith(exitcode::kRefused);
    return false;
}

void FrmSetup::EndWhileLoading() {
    // Unloaded now, the window is never shown on its way out.
    EndWith(exitcode::kInstalled);
}

void FrmSetup::ShowBackground() {
    background_ = std::make_unique<FrmInstall>(GetHost(), platform_, *this);
    // When the package has no usable background, the window object is still kept but never shown.
    if (!background_->LoadFromPackage())
        return;
    background_->Show();
    // Focus goes back to the wizard so the background window does not stay in front.
    SetFocus();
}

void FrmSetup::ShowCustomWarning(WarningMoment moment) {
    const std::string bytes = platform_.fs.ReadAllOrEmpty("warnings.ini");
    // WarningToShow receives warningBefore_ as it stood before this call. The before-wizard call
    // then records the file's showBefore flag for any later moment.
    const auto warning = WarningToShow(bytes, moment, warningBefore_, state.windowsVersion);
    if (moment == WarningMoment::BeforeWizard) {
        const auto file = common::package::ReadWarnings(bytes);
        warningBefore_ = file && file->showBefore;
    }
    if (!warning)
        return;
    // Only the buttons, icon and default-button parts of the style: the other flags of the system's
    // message box (service notification, another desktop) are not for a package to choose.
    constexpr long long kBoxStyleBits = 0xFFF;
    // Any style outside 0 through 0xFFF is replaced by 0, whether it is negative or has higher
    // bits such as 0x1030.
    const long long style = warning->style >= 0 && warning->style <= kBoxStyleBits ? warning->style : 0;
    GetHost().MessageBox(warning->text, static_cast<int>(style), warning->title);
}

void FrmSetup::FillWelcomePage() {
    lblWelcome.SetText(texts_->WelcomeText(state.ProgN));
    if (texts_->language == Language::Russian)
        return;
    cmdBrowse.SetText(texts_->browse);
    cmdBack.SetText(texts_->welcomeBack);
    cmdCancel.SetText(texts_->cancel);
    cmdCopyFiles.SetText(texts_->welcomeNext);
    lblFolders.SetText(texts_->foldersTitle);
}

void FrmSetup::ProposeDestination() {
    state.PFils = platform_.env.Get("PROGRAMFILES");
    const std::string destination =
        DefaultDestination(state.FLD, state.ProgN, state.PFils, platform_.env.Get("WINDIR"));
    // The order of choices is: the repair root, then the installed version's folder unless the
    // package fixes its folder, then the default. When all are empty, DPath stays as OnLoad
    // cleared it and the label is unchanged.
    const InstalledProgram installed = FindInstalledProgram(platform_.fs, state.ProgN);
    // A repair goes where the first installation went, and Browse cannot change it; a next version goes
    // there too, unless its package fixes its folder.
    if (state.ACT == kTrue && !state.repairRoot.empty()) {
        state.DPath = state.repairRoot;
        lblInst.SetText(state.repairRoot);
    } else if (installed.IsFound() && !IsFolderFixed()) {
        state.DPath = installed.folder;
        lblInst.SetText(installed.folder);
    } else if (!destination.empty()) {
        state.DPath = destination;
        lblInst.SetText(destination);
    }
    // The label's top is recomputed from its new text and its current top.
    lblInst.SetTop(FolderLabelTop(lblInst.Text(), lblInst.Bounds().top));
}

void FrmSetup::FatalMissingFile(std::string_view fileName) {
    log_.Line("package file missing or damaged: " + std::string(fileName));
    GetHost().MessageBox(texts_->FatalMissingFileMessage(fileName), ui::mb::kOkOnly | ui::mb::kExclamation,
                         texts_->fatalTitle);
    log_.Line("Setup ended with exit code " + std::to_string(exitcode::kRefused));
    log_.Close();
    // The process ends at once without the Unload and Quit of EndWith, so the exit line and
    // closing of the log are done here.
    platform_.processes.ExitNow(exitcode::kRefused);
}

void FrmSetup::ConfirmExit() {
    const ui::Answer answer =
        GetHost().MessageBox(texts_->exitQuestion, ui::mb::kYesNo | ui::mb::kExclamation, texts_->exitTitle);
    if (answer != ui::Answer::Yes)
        return;
    // cancelCopy is set before Setup ends, so a copy that checks it can stop.
    state.cancelCopy = true;
    log_.Line("cancelled by the user");
    EndWith(exitcode::kRefused);
}

void FrmSetup::OnUnload() {
    timPercentage.SetEnabled(false);
    timCap.SetEnabled(false);
    // The temporary extraction folder exists only for an archived payload, so only then is it
    // removed.
    if (state.Rarr == kTrue)
        RemoveTempFolder(platform_.fs, state.TMP);
}

void FrmSetup::OnTimCapTimer() {
    const std::string& header = lblDataStatus.Text();
    if (header == "Копирование файлов" || header == "Copying files")
        return;
    // Outside copying, the header follows the window caption. While either language's copying
    // header is shown, it is left alone.
    if (header != Caption())
        lblDataStatus.SetText(Caption());
}

void FrmSetup::OnLblDEVMouseUp() {
    (void)platform_.shell.Open(common::kMakerWebPage);
}

} // namespace setup
