// builder/FrmArchiving.cpp: the archiving window.
#include "builder/FrmArchiving.h"

#include "ArchivePassword.h"
#include "ui/Host.h"

#include <utility>

namespace builder {

namespace {

// A console archiver never waits for input; the wait returns at once for it.
constexpr int kInputIdleWaitMs = 60 * 60 * 1000;
// Between two looks at the window's input, wait this long for the archiver instead of spinning.
constexpr int kPollWaitMs = 10;

} // namespace

// With folder C:\Pkg and password pw, the result is: -y -m5 -s -hppw a "C:\Pkg\setup.rar"
// "C:\Pkg\setup*.00". The password is joined straight onto -hp.
std::string ArchiverArguments(std::string_view packageFolder, std::string_view password) {
    std::string folder(packageFolder);
    // Solid: the payload's files are alike (programs, texts), and each may copy from those before it.
    std::string arguments = "-y -m5 -s -hp";
    arguments += password;
    arguments += " a \"" + folder + "\\setup.rar\" \"" + folder + "\\setup*.00\"";
    return arguments;
}

FrmArchiving::FrmArchiving(ui::Host& host, platform::Platform& platform, std::string packageFolder,
                           std::string toolFolder)
    : ui::Form(host, "frmArchiving", {0, 0, 5760, 2220}, "Процесс архивации"), platform_(platform),
      packageFolder_(std::move(packageFolder)), toolFolder_(std::move(toolFolder)) {
    // With no control box, cmdTERM is the way out. It answers both Enter and Esc. The hidden
    // cmdSTART only serves as a flag: it stays enabled until the archiver has been started once.
    border = ui::BorderStyle::FixedDialog;
    controlBox = false;
    startPosition = ui::StartPosition::CenterOwner;
    lblD.SetFont({.name = "MS Sans Serif", .size = 8.25, .bold = true});
    cmdTERM.isDefault = true;
    cmdTERM.isCancel = true;
    cmdSTART.SetVisible(false);
    timXX.SetEnabled(false);
    // The timer stays off until OnLoad, so the start comes 1500 ms after the window loads.
    timXX.onTimer = [this] { OnTimXXTimer(); };
    cmdTERM.onClick = [this] { OnCmdTERMClick(); };
}

void FrmArchiving::OnLoad() {
    SetFocus();
    timXX.SetEnabled(true);
}

void FrmArchiving::OnTimXXTimer() {
    // A later tick, or one that arrives while the wait loop is pumping events, finds cmdSTART
    // disabled and does nothing. This keeps a second archiver from starting.
    if (!cmdSTART.Enabled())
        return;
    timXX.SetEnabled(false);
    StartAndWait();
}

void FrmArchiving::StartAndWait() {
    std::string folder = packageFolder_;
    // One trailing backslash is dropped so that the arguments do not end up with a doubled
    // separator before setup.rar.
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    (void)platform_.fs.CreateDirectory(folder);
    auto started = platform_.processes.Start(toolFolder_ + "\\Rar.exe",
                                             ArchiverArguments(folder, common::kArchivePassword), "",
                                             platform::WindowMode::Hidden);
    // Disabled before the result is checked, so a failed start is not tried again.
    cmdSTART.SetEnabled(false);
    if (!started.ok()) {
        result_ = ArchivingResult::NotStarted;
        Unload();
        return;
    }
    process_ = std::move(started).value();
    process_->WaitForInputIdle(kInputIdleWaitMs);
    // Polls every 10 ms and pumps the window's events in between, so a click on cmdTERM can run.
    // That handler kills the process, resets process_ and marks Cancelled, and the loop then
    // returns without touching process_ again.
    for (;;) {
        if (const std::optional<int> code = process_->PollFor(kPollWaitMs)) {
            exitCode_ = code;
            result_ = *code == 0 ? ArchivingResult::Done : ArchivingResult::Failed;
            break;
        }
        GetHost().DoEvents();
        if (result_ == ArchivingResult::Cancelled)
            return;
    }
    process_.reset();
    Unload();
}

void FrmArchiving::OnCmdTERMClick() {
    if (process_) {
        (void)process_->Terminate();
        (void)process_->Wait();
        process_.reset();
    }
    result_ = ArchivingResult::Cancelled;
    Unload();
}

} // namespace builder
