// updater/FrmMain.cpp: the wizard's page and the update run. The local date stamp is replaced only once
// update.exe has arrived whole, passed the signature check and started, so that a failed run is retried
// next time instead of claiming that the latest version is installed.
#include "updater/FrmMain.h"

#include "common/WinPath.h"
#include "ui/Host.h"
#include "updater/DateStamp.h"
#include "updater/Download.h"
#include "updater/ProgramVersion.h"
#include "updater/UpdaterTexts.h"

#include <initializer_list>
#include <utility>

namespace updater {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kShadow = ui::SystemColor(16);
constexpr ui::Picture::Gradient kSideGradient{0x8B4513, 0xE6C9A8}; // dark to light blue
constexpr ui::Picture::Gradient kIconGradient{0x2E8B57, 0x98FB98}; // green

std::string Kilobytes(std::uint64_t bytes) {
    return std::to_string((bytes + 1023) / 1024) + " КБ";
}

} // namespace

FrmMain::FrmMain(ui::Host& host, platform::Platform& platform, platform::Http& http,
                 platform::CodeSignature& signature, UpdateSettings settings)
    : ui::Form(host, "frmMain", {0, 0, 7470, 5250}), platform_(platform), http_(http), signature_(signature),
      settings_(std::move(settings)) {
    SetCaption(texts::kCaption);
    host.SetTitle(texts::kBoxTitle);
    border = ui::BorderStyle::Fixed;
    controlBox = false;
    startPosition = ui::StartPosition::CenterScreen;

    imgSide.SetGradient(kSideGradient);
    picPage.SetBackColor(kWhite);
    for (ui::Control* onPage :
         std::initializer_list<ui::Control*>{&lblCaption, &imgWelcome, &lblWhatToUpdate, &picStatusPanel}) {
        onPage->SetContainer(&picPage);
        onPage->SetBackColor(kWhite);
    }
    for (ui::Control* onPanel :
         std::initializer_list<ui::Control*>{&imgStatus, &lblStatus, &lblCurrentAction}) {
        onPanel->SetContainer(&picStatusPanel);
        onPanel->SetBackColor(kWhite);
    }
    imgWelcome.SetGradient(kIconGradient);
    imgStatus.SetGradient(kIconGradient);
    ui::Font heading{"Tahoma", 9.75, true};
    lblCaption.SetFont(heading);
    lblCaption.SetText(texts::kWelcomeHeading);
    lblWhatToUpdate.SetText(texts::kWelcomeText);
    ui::Font status = lblStatus.GetFont();
    status.bold = true;
    lblStatus.SetFont(status);
    picStatusPanel.SetVisible(false);
    linGrey.SetBackColor(kShadow);
    linWhite.SetBackColor(kWhite);

    cmdBack.SetText(texts::kBack);
    cmdBack.SetEnabled(false);
    cmdNext.SetText(texts::kNext);
    cmdNext.isDefault = true;
    cmdCancel.SetText(texts::kCancel);
    cmdNext.onClick = [this] { OnCmdNextClick(); };
    cmdCancel.onClick = [this] { OnCmdCancelClick(); };
}

void FrmMain::OnCmdNextClick() {
    ShowSearchPage();
    busy_ = true;
    RunUpdate();
    busy_ = false;
    if ((cancelled_ || ended_) && IsLoaded())
        Unload();
}

void FrmMain::OnCmdCancelClick() {
    if (busy_) {
        cancelled_ = true;
        return;
    }
    Unload();
}

// During a run the window closes only once the run has ended: it notices the flag at its next piece,
// removes what it wrote and starts nothing, as after "Отм&ена".
bool FrmMain::OnQueryUnload() {
    if (!busy_)
        return true;
    cancelled_ = true;
    return false;
}

void FrmMain::ShowSearchPage() {
    imgWelcome.SetVisible(false);
    lblWhatToUpdate.SetText("");
    // The emptied label would still paint over the status panel that takes its place.
    lblWhatToUpdate.SetVisible(false);
    lblCaption.SetText(texts::kSearchHeading);
    cmdNext.SetEnabled(false);
    picStatusPanel.SetVisible(true);
    ShowState(texts::kChecking, texts::kLoadingStamp);
}

void FrmMain::RunUpdate() {
    auto stampProgress = [this](std::uint64_t received, std::optional<std::uint64_t> total) {
        return ShowProgress(texts::kLoadingStamp, received, total);
    };
    auto fetched = download::FetchText(http_, Url(texts::kStampPath), download::kStampLimit, stampProgress);
    // An empty stamp stored after a good run would end every later run with "0x0000027".
    if (!fetched.ok() || datestamp::IsEmpty(fetched.value())) {
        DownloadFailed();
        return;
    }
    lblCurrentAction.SetText(texts::kVerifyingStamp);
    const std::string local = datestamp::FromFile(platform_.fs.ReadAllOrEmpty(texts::kStampFile));
    if (local.empty()) {
        EndWith(texts::kNoLocalStamp, ui::mb::kCritical);
        return;
    }
    if (datestamp::Equal(fetched.value(), local)) {
        EndWith(texts::kUpToDate, ui::mb::kCritical);
        return;
    }

    ShowState(texts::kSyncing, texts::kSyncingStamp);
    ShowState(texts::kReceiving, texts::kLoadingProgram);
    auto programProgress = [this](std::uint64_t received, std::optional<std::uint64_t> total) {
        return ShowProgress(texts::kLoadingProgram, received, total);
    };
    if (!download::FetchToFile(http_, platform_.fs, Url(texts::kProgramPath), texts::kProgramPartFile,
                               texts::kProgramFile, download::kProgramLimit, programProgress)
             .ok()) {
        DownloadFailed();
        return;
    }

    lblCurrentAction.SetText(texts::kSyncingProgram);
    const std::string program = ProgramPath();
    auto held = signature_.VerifyAndHold(program, settings_.publisher);
    if (!held.ok()) {
        (void)platform_.fs.RemoveFile(program);
        EndWith(texts::kNotAuthentic, ui::mb::kCritical);
        return;
    }
    // An older program of the same publisher would take the tool back to a version with known faults.
    if (IsRollback(ReadFileVersion(platform_.fs.ReadAllOrEmpty(program)),
                   ReadFileVersion(platform_.fs.ReadAllOrEmpty(texts::kInstalledProgramFile)))) {
        held.value().reset();
        (void)platform_.fs.RemoveFile(program);
        EndWith(texts::kOlderVersion, ui::mb::kCritical);
        return;
    }
    // Still held: the file that starts is the file that was checked.
    // Through the shell: an installer asks for administrator rights, and the system for the user's consent.
    auto started = platform_.processes.StartThroughShell(program, "", "", platform::WindowMode::Normal);
    held.value().reset();
    if (!started.ok()) {
        // A declined consent prompt is the user's cancel: the window closes, the update is offered again.
        if (started.status().code() == common::ErrorCode::Cancelled)
            cancelled_ = true;
        else
            DownloadFailed();
        return;
    }
    // A stamp that cannot be written only means that the next run offers the update again.
    (void)platform_.fs.WriteAll(texts::kStampFile, datestamp::ForFile(fetched.value()));
    ShowFinishedPage();
}

void FrmMain::ShowState(std::string_view status, std::string_view action) {
    lblStatus.SetText(status);
    lblCurrentAction.SetText(action);
}

void FrmMain::ShowFinishedPage() {
    lblCaption.SetText(texts::kFinishedHeading);
    ShowState(texts::kFinished, texts::kFinished);
    cmdCancel.SetText(texts::kDone);
}

bool FrmMain::ShowProgress(std::string_view action, std::uint64_t received,
                           std::optional<std::uint64_t> total) {
    std::string line = std::string(action) + " " + Kilobytes(received);
    if (total)
        line += " из " + Kilobytes(*total);
    lblCurrentAction.SetText(line);
    GetHost().DoEvents();
    return !cancelled_;
}

std::string FrmMain::Url(std::string_view path) const {
    return settings_.server + std::string(path);
}

std::string FrmMain::ProgramPath() {
    auto folder = platform_.fs.CurrentDirectory();
    return common::winpath::Join(folder.ok() ? folder.value() : std::string(), texts::kProgramFile);
}

void FrmMain::EndWith(std::string_view text, int style) {
    GetHost().MessageBox(text, style, texts::kBoxTitle);
    ended_ = true;
}

void FrmMain::DownloadFailed() {
    if (cancelled_)
        return;
    if (!failureReported_) {
        failureReported_ = true;
        GetHost().MessageBox(texts::kDownloadFailed, ui::mb::kInformation, texts::kBoxTitle);
    }
    ended_ = true;
}

} // namespace updater
