// unpak/FrmUnpak.cpp: the main window's start-up, its pages and buttons; the removal itself is
// unpak::Removal, which reports its progress back through RemovalView.
#include "unpak/FrmUnpak.h"

#include "common/BuiltInPictures.h"
#include "common/Cp1251.h"
#include "common/LineFile.h"
#include "common/WinPath.h"
#include "common/package/CodePage.h"
#include "common/package/ProgramDescription.h"
#include "ui/Host.h"
#include "ui/QuietHost.h"
#include "unpak/Report.h"

#include <initializer_list>
#include <vector>

namespace unpak {

namespace {

constexpr int kCyrillicCharset = 204;
constexpr int kSymbolCharset = 2;
// Colours are written in the Windows 0xBBGGRR order, which is why 0xFF0000 below is blue and
// 0xC0E0FF a light orange.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLogoColour = 0xC0E0FF; // light orange
constexpr std::uint32_t kLinkColour = 0xFF0000; // blue
constexpr std::uint32_t kHighlight = ui::SystemColor(13);
constexpr std::uint32_t kShadow = ui::SystemColor(16);
constexpr std::string_view kCheckMark = "\u00FC"; // Wingdings 252
constexpr std::string_view kArrow = "\u00E8";     // Wingdings 232
// Once the file bar is wider than its box less this margin, AdvanceFileBar stops moving it.
constexpr int kFileBarMargin = 70;

// A line missing from the file reads as empty, so a one-line progn.des gives an empty aar and the
// design-time fonts stay.
std::string LineOrEmpty(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() ? lines[index] : std::string();
}

} // namespace

// Builds the design-time layout. The texts start as Russian, the language of the design-time
// captions, until ApplyLanguage reads codepage.dat in OnLoad.
FrmUnpak::FrmUnpak(ui::Host& host, platform::Platform& platform)
    : ui::Form(host, "frmUnpak", {0, 0, 7470, 5250}), platform_(platform),
      texts_(&TextsFor(Language::Russian)) {
    border = ui::BorderStyle::Fixed;
    controlBox = false;
    startPosition = ui::StartPosition::CenterScreen;

    imgInst.stretch = true;
    imgInst.SetBuiltInPicture(common::pictures::kWizard);
    Shape1.SetBackColor(kWhite);
    // These controls sit inside the white Shape1 panel, so their bounds are relative to it.
    for (ui::Control* onPage :
         std::initializer_list<ui::Control*>{&lblDS, &Label1, &fraPro, &proGlobalProcess, &fraFiles})
        onPage->SetContainer(&Shape1);
    lblProcess.SetContainer(&fraPro);
    // Each of the four rows has an arrow label (lblChangesY), a check label (lblChangesX) and its
    // text. Both marks start hidden, and MarkRow shows at most one of each per row.
    for (int row = 0; row < 4; ++row) {
        for (ui::Label* label : {&lblChangesY[row], &lblChangesX[row], &lblChanges[row]}) {
            label->SetContainer(&fraPro);
            label->SetBackColor(kWhite);
        }
        ui::Font arrow{"Wingdings", 11.25};
        arrow.charset = kSymbolCharset;
        lblChangesY[row].SetFont(arrow);
        lblChangesY[row].SetText(kArrow);
        lblChangesY[row].SetVisible(false);
        ui::Font check{"Wingdings", 14.25};
        check.charset = kSymbolCharset;
        lblChangesX[row].SetFont(check);
        lblChangesX[row].SetText(kCheckMark);
        lblChangesX[row].SetVisible(false);
    }
    // The bars are nested: proProcess inside proGlobalProcess and proFileProgress inside
    // proFilesProgress. Their design width is 0, and only SetOverallBar and AdvanceFileBar widen
    // them.
    proProcess.SetContainer(&proGlobalProcess);
    lblFile.SetContainer(&fraFiles);
    proFilesProgress.SetContainer(&fraFiles);
    proFileProgress.SetContainer(&proFilesProgress);
    for (ui::Picture* box : {&proGlobalProcess, &proFilesProgress}) {
        box->hasBorder = true;
        box->SetBackColor(kWhite);
    }
    proProcess.SetBackColor(kHighlight);
    proFileProgress.SetBackColor(kHighlight);
    for (ui::Control* white :
         std::initializer_list<ui::Control*>{&lblDS, &Label1, &fraPro, &lblProcess, &fraFiles, &lblFile})
        white->SetBackColor(kWhite);
    // The progress page stays hidden behind the welcome text until ShowProgressPage.
    for (ui::Control* hidden :
         std::initializer_list<ui::Control*>{&fraPro, &lblProcess, &proGlobalProcess, &fraFiles})
        hidden->SetVisible(false);
    ui::Font title{"Tahoma", 9.75, true};
    lblDS.SetFont(title);
    picLogo.SetBackColor(kLogoColour);
    lblDEV.SetContainer(&picLogo);
    imgL.SetContainer(&picLogo);
    imgL.SetBuiltInPicture(common::pictures::kLogo);
    lblDEV.SetBackColor(kLogoColour);
    lblDEV.SetForeColor(kLinkColour);
    ui::Font link = lblDEV.GetFont();
    link.underline = true;
    lblDEV.SetFont(link);
    linGrey.SetBackColor(kShadow);
    linWhite.SetBackColor(kWhite);
    cmdBack.SetEnabled(false);
    cmdCopyFiles.isDefault = true;

    // The same Next button starts the removal and, once ShowFinishPage has set rea, ends the
    // program.
    cmdCopyFiles.onClick = [this] { OnNextClick(); };
    cmdCancel.onClick = [this] { OnCancelClick(); };
}

void FrmUnpak::OnLoad() {
    // The switches come first so that /LOG= can record the whole start-up, including a switch that
    // was not understood.
    switches_ = common::ParseSwitches(platform_.env.CommandLine(), common::SwitchSet::Uninstaller);
    // A log that cannot be opened does not stop the start-up.
    if (!switches_.logFile.empty())
        (void)runLog_.Open(platform_.fs, platform_.clock, switches_.logFile, platform::LogStart::Append);
    runLog_.Line("uninstaller started; command line: " + platform_.env.CommandLine());
    if (!switches_.error.empty()) {
        runLog_.Line("switch not understood: " + switches_.error);
        EndNow(kFailedExit);
        return;
    }
    // An unreadable switch always ends with kFailedExit. Other start-up failures end with
    // kIncompleteExit under /S: for example, a missing progn.des gives 2 with /S and 1 without it.
    const int failedExit = switches_.silent ? kIncompleteExit : kFailedExit;
    if (!ReadProgramName()) {
        runLog_.Line("the maintenance data is missing or damaged");
        EndNow(failedExit);
        return;
    }
    // The font and the texts come after ReadProgramName because they need aar and ProgN.
    ApplyDialogFont();
    ApplyLanguage();
    if (!ShowBanner())
        EndNow(failedExit);
    if (switches_.silent)
        RemoveSilently();
}

// Runs the same engine as RunRemoval, with this form as its view. The engine's log lines are
// copied into the run log after the log is closed, and a missing list counts as one more error.
void FrmUnpak::RemoveSilently() {
    InProcess = true;
    ec = 0;
    std::string firstFolder;
    if (!ReadInstallFolder(firstFolder)) {
        runLog_.Line("the installation folder is not recorded (p.dat)");
        EndNow(kIncompleteExit);
        return;
    }
    runLog_.Line("removing " + ProgN + " from " + firstFolder);
    // The log is created only after p.dat has given a usable folder.
    log_.Create(platform_.fs, RemovalLog::PathFor(WindowsFolder(), ProgN));
    RemovalSettings settings{ProgN, MaintenanceFolder(), firstFolder, OldPath, WindowsFolder()};
    Removal removal(platform_, *texts_, log_, *this, std::move(settings), ec);
    const RemovalOutcome outcome = removal.Run();
    log_.Close();
    for (const std::string& line : log_.Lines())
        runLog_.Line(line);
    if (outcome == RemovalOutcome::ListMissing) {
        runLog_.Line(texts_->listErrorLog);
        ++ec;
    }
    runLog_.Line(ec == 0 ? "everything listed was removed"
                         : std::to_string(ec) + " errors: something stayed");
    EndNow(ec == 0 ? kRemovedExit : kIncompleteExit);
}

void FrmUnpak::LogAnswer(std::string_view title, std::string_view text, ui::Answer answer) {
    runLog_.Line(ui::DescribeAnswer(title, text, answer));
}

bool FrmUnpak::ReadProgramName() {
    auto bytes = platform_.fs.ReadAll("progn.des");
    if (!bytes.ok())
        return false;
    const std::vector<std::string> lines = common::linefile::ReadLines(bytes.value());
    ProgN = LineOrEmpty(lines, 0);
    aar = LineOrEmpty(lines, 1);
    // The name becomes a folder, a registry key and a log name: it must not lead anywhere else.
    if (!common::package::IsSafeProgramName(ProgN))
        return false;
    // The maintenance list must also exist under the program's folder in kDataRoot; without it the
    // data counts as damaged.
    return platform_.fs.FileExists(common::winpath::Join(MaintenanceFolder(), "files.lst"));
}

void FrmUnpak::ApplyDialogFont() {
    if (aar.empty())
        return;
    for (ui::Control* control : Controls()) {
        // lblDEV keeps its underlined link font, and the row marks keep Wingdings, whose symbols
        // would change under a text font.
        if (!control->HasFont() || control == &lblDEV || control->Name().starts_with("lblChangesX") ||
            control->Name().starts_with("lblChangesY"))
            continue;
        ui::Font font = control->GetFont();
        font.name = aar;
        font.charset = kCyrillicCharset;
        control->SetFont(font);
    }
}

void FrmUnpak::ApplyLanguage() {
    auto codePage = platform_.fs.ReadAll("codepage.dat");
    const Language language =
        common::package::ReadCodePageForUninstaller(codePage.ok() ? codePage.value() : std::string());
    // DaDat is 1 for English and 0 otherwise.
    DaDat = language == Language::English ? 1 : 0;
    texts_ = &TextsFor(language);
    // Only English replaces the fixed captions, since the design-time ones are already Russian.
    // The caption and welcome text are always set because they contain ProgN.
    if (language == Language::English) {
        lblDS.SetText(texts_->welcomeTitle);
        fraPro.SetText(texts_->progressFrame);
        fraFiles.SetText(texts_->filesFrame);
        for (int row = 0; row < 4; ++row)
            lblChanges[row].SetText(texts_->rows[row]);
    }
    SetCaption(texts_->WindowCaption(ProgN));
    Label1.SetText(texts_->WelcomeText(ProgN));
}

bool FrmUnpak::ShowBanner() {
    // Without setup.bmp the built-in wizard picture stays. A setup.bmp that cannot be read or does
    // not start with the bitmap signature "BM" fails the start-up.
    UseBitmap = platform_.fs.FileExists("setup.bmp");
    if (!UseBitmap)
        return true;
    auto bytes = platform_.fs.ReadAll("setup.bmp");
    if (!bytes.ok() || !bytes.value().starts_with("BM"))
        return false;
    auto folder = platform_.fs.CurrentDirectory();
    // If the current folder cannot be read, the picture path falls back to the bare file name.
    imgInst.SetPicturePath(common::winpath::Join(folder.ok() ? folder.value() : std::string(), "setup.bmp"));
    return true;
}

void FrmUnpak::OnNextClick() {
    if (rea) {
        Unload();
        GetHost().Quit(kUserExit);
        return;
    }
    InProcess = true;
    cmdCopyFiles.SetEnabled(false);
    ec = 0;
    lblDS.SetText(texts_->removalTitle);

    std::string firstFolder;
    // A missing or unusable p.dat ends the program before any question is asked.
    if (!ReadInstallFolder(firstFolder)) {
        EndNow(kFailedExit);
        return;
    }
    log_.Create(platform_.fs, RemovalLog::PathFor(WindowsFolder(), ProgN));

    // The window is minimized while the confirmation is shown, then restored and focused.
    SetState(ui::WindowState::Minimized);
    const ui::Answer answer = GetHost().MessageBox(texts_->ConfirmQuestion(ProgN),
                                                   ui::mb::kYesNo | ui::mb::kQuestion, texts_->confirmTitle);
    SetState(ui::WindowState::Normal);
    SetFocus();
    // Re keeps the raw answer value of the last Yes/No box.
    Re = static_cast<int>(answer);
    if (answer != ui::Answer::Yes) {
        EndNow(kUserExit);
        return;
    }
    RunRemoval(firstFolder);
}

bool FrmUnpak::ReadInstallFolder(std::string& firstFolder) {
    const std::string path = common::winpath::Join(MaintenanceFolder(), "p.dat");
    auto bytes = platform_.fs.ReadAll(path);
    if (!bytes.ok()) {
        // Only a missing file is made; one that exists but cannot be read keeps its folder.
        if (bytes.status().code() == common::ErrorCode::NotFound)
            (void)platform_.fs.WriteAll(path, "");
        return false;
    }
    firstFolder = LineOrEmpty(common::linefile::ReadLines(bytes.value()), 0);
    // An empty or relative folder would turn every file line into a path somewhere else, and one with a
    // control character would reach the system cut at its NUL.
    if (!common::winpath::IsAbsoluteFolder(firstFolder) || common::winpath::HasControlCharacter(firstFolder))
        return false;
    // A drive root keeps only its drive: "D:\" becomes "D:", while "D:\Prog" stays as it is.
    OldPath = firstFolder.size() == 3 ? firstFolder.substr(0, 2) : firstFolder;
    return true;
}

// The engine updates this page through the RemovalView overrides and adds its errors to ec.
void FrmUnpak::RunRemoval(const std::string& firstFolder) {
    RemovalSettings settings{ProgN, MaintenanceFolder(), firstFolder, OldPath, WindowsFolder()};
    Removal removal(platform_, *texts_, log_, *this, std::move(settings), ec);
    switch (removal.Run()) {
    // A missing list ends with kFailedExit without a report.
    case RemovalOutcome::ListMissing:
        GetHost().MessageBox(texts_->listErrorText, ui::mb::kOkOnly | ui::mb::kCritical,
                             texts_->listErrorTitle);
        log_.Write(texts_->listErrorLog);
        ++ec;
        EndNow(kFailedExit);
        return;
    case RemovalOutcome::Completed:
        break;
    }
    InProcess = false;
    // With errors, the overall bar is hidden before the error report.
    if (ec > 0)
        proGlobalProcess.SetVisible(false);
    ShowReport();
}

void FrmUnpak::ShowReport() {
    const std::string start = platform_.clock.DateTimeText(platform_.clock.Now());
    log_.Close();
    auto bytes = platform_.fs.ReadAll(log_.Path());
    // The log counts as kept only if RemovalLog kept it and it can still be read after closing.
    const bool isLogKept = log_.IsKept() && bytes.ok();
    // Without the log file the report is made from the lines kept in memory, and says so.
    std::string text =
        ec > 0 ? texts_->ErrorReport(ec, OldPath, log_.Path())
               : FullLogReport(start, isLogKept ? common::linefile::ReadLines(bytes.value()) : log_.Lines(),
                               platform_.clock.DateTimeText(platform_.clock.Now()));
    if (!isLogKept)
        text += "\r\n\r\n" + texts_->LogLostNote(log_.Path());
    QBox(texts_->reportTitle, text, QMode::Report);
    ShowFinishPage();
}

void FrmUnpak::ShowFinishPage() {
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{&fraPro, &proGlobalProcess, &fraFiles})
        hidden->SetVisible(false);
    // From now on, Next quits with kUserExit; Cancel is disabled.
    rea = true;
    cmdCopyFiles.SetEnabled(true);
    cmdCancel.SetEnabled(false);
    Label1.SetVisible(true);
    lblDS.SetText(texts_->finishTitle);
    Label1.SetText(texts_->FinishText(ProgN));
    cmdCopyFiles.SetText(texts_->finishButton);
}

// Clicks can reach here while the removal runs, because the engine calls DoEvents. Confirming
// counts as one error; during a removal, the cancel report is shown first, and either way the
// program ends with kUserExit.
void FrmUnpak::OnCancelClick() {
    const ui::Answer answer =
        GetHost().MessageBox(texts_->cancelQuestion, ui::mb::kYesNo | ui::mb::kQuestion, texts_->cancelTitle);
    Re = static_cast<int>(answer);
    if (answer != ui::Answer::Yes)
        return;
    ++ec;
    if (InProcess)
        QBox(texts_->cancelTitle, texts_->CancelReport(ec), QMode::ReportQuestion);
    EndNow(kUserExit);
}

// Each call makes a fresh FrmQ in its design-time state, with the dialog font aar and Save wired
// to SaveReport. The answer is read before Unload; it stays 0 if the box is closed without a
// button.
int FrmUnpak::QBox(std::string_view title, std::string_view text, QMode mode) {
    if (text.empty())
        return 0;
    FrmQ box(GetHost(), *texts_, aar, [this](const std::string& report) { SaveReport(report); });
    box.Prepare(title, text, mode);
    box.ShowModal();
    const int answer = box.q;
    box.Unload();
    return answer;
}

void FrmUnpak::SaveReport(const std::string& text) {
    // Without TEMP nothing is saved and nothing is said.
    const std::string temp = platform_.env.Get("TEMP");
    if (temp.empty())
        return;
    const std::string name = ReportFileName(temp, platform_.clock.Now(), ProgN);
    // The report is written in cp1251 with a closing CRLF. A failed write is silent, and only
    // success shows a message.
    if (!platform_.fs.WriteAll(name, common::cp1251::FromUtf8(text) + "\r\n").ok())
        return;
    GetHost().MessageBox(texts_->SavedText(name), ui::mb::kOkOnly | ui::mb::kInformation, texts_->savedTitle);
}

std::string FrmUnpak::WindowsFolder() {
    // WINDIR wins when set; otherwise the platform's Windows folder is used.
    const std::string windir = platform_.env.Get("WINDIR");
    return windir.empty() ? platform_.env.WindowsFolder() : windir;
}

std::string FrmUnpak::MaintenanceFolder() const {
    // For example, kDataRoot joined with the folder name that ProgramFolderName makes from ProgN.
    return common::winpath::Join(kDataRoot, common::package::ProgramFolderName(ProgN));
}

// Both logs are closed before the exit so that what was written stays.
void FrmUnpak::EndNow(int exitCode) {
    log_.Close();
    runLog_.Line("uninstaller ended with exit code " + std::to_string(exitCode));
    runLog_.Close();
    platform_.processes.ExitNow(exitCode);
}

void FrmUnpak::ShowProgressPage() {
    Label1.SetVisible(false);
    for (ui::Control* shown :
         std::initializer_list<ui::Control*>{&fraFiles, &fraPro, &lblProcess, &proGlobalProcess})
        shown->SetVisible(true);
    for (ui::Label& row : lblChanges)
        row.SetVisible(true);
}

void FrmUnpak::ShowProcess(std::string_view text) {
    lblProcess.SetText(text);
}

void FrmUnpak::ShowFile(std::string_view name) {
    lblFile.SetText(name);
}

void FrmUnpak::MarkRow(int row, RowMark arrow, RowMark check) {
    lblChangesY[row].SetVisible(arrow == RowMark::Arrow);
    lblChangesX[row].SetVisible(check == RowMark::Check);
}

void FrmUnpak::SetOverallBar(int fifths, int minus) {
    // Each fifth is a fifth of the box width. With a box of 4515, (4, 100) gives 4 × 903 − 100 =
    // 3512 and (5, 50) gives 4465. A negative result becomes 0.
    const int width = fifths * (proGlobalProcess.Bounds().width / 5) - minus;
    ui::Rect bar = proProcess.Bounds();
    bar.width = width < 0 ? 0 : width;
    proProcess.SetBounds(bar);
}

void FrmUnpak::AdvanceFileBar(int processed, int total) {
    const int box = proFilesProgress.Bounds().width;
    ui::Rect bar = proFileProgress.Bounds();
    // A total of 0 or less is ignored, so there is no division by zero. With a box of 4515, the
    // bar stops growing once it is wider than 4445.
    if (total <= 0 || bar.width > box - kFileBarMargin)
        return;
    // The product is taken in 64 bits so that large counts cannot overflow. For example, 10 of 40
    // lines gives 4515 × 10 / 40 = 1128.
    bar.width = static_cast<int>(static_cast<long long>(box) * processed / total);
    proFileProgress.SetBounds(bar);
}

void FrmUnpak::DoEvents() {
    GetHost().DoEvents();
}

int FrmUnpak::AskSharedFiles(std::string_view text) {
    // Other programs may use the shared files: a silent removal keeps them, as No does.
    if (switches_.silent) {
        runLog_.Line("shared system files kept (the default answer of a silent removal)");
        // kNo matches the value that Removal compares with, so the listed shared files stay.
        return FrmQ::kNo;
    }
    // Any answer but kNo, 0 included, lets Removal delete the listed files.
    return QBox(texts_->sharedFilesTitle, text, QMode::Question);
}

} // namespace unpak
