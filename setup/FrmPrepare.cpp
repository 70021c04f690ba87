// setup/FrmPrepare.cpp: the extraction window: a timer presses Start, which runs the extractor and
// waits for it while the window stays responsive.
#include "setup/FrmPrepare.h"

#include "ArchivePassword.h"
#include "common/BuiltInPictures.h"
#include "setup/Extraction.h"
#include "ui/Host.h"

#include <optional>

namespace setup {

// Between two looks at the window's input, wait this long for the extractor instead of spinning.
constexpr int kPollWaitMs = 10;

FrmPrepare::FrmPrepare(ui::Host& host, platform::Platform& platform, InstallState& state,
                       const SetupTexts& texts)
    : ui::Form(host, "frmPrepare", {0, 0, 6570, 1320}, "Pakrona Wizard"), platform_(platform), state_(state),
      texts_(texts) {
    border = ui::BorderStyle::Fixed;
    controlBox = false;
    startPosition = ui::StartPosition::CenterScreen;
    SetPointer(ui::MousePointer::ArrowHourglass);
    imgPrepare.SetBuiltInPicture(common::pictures::kConfig);
    ui::Font font = lblSetup.GetFont();
    font.name = "Verdana";
    font.size = 9;
    font.bold = true;
    lblSetup.SetFont(font);
    cmdCancel.isDefault = true;
    cmdCancel.isCancel = true;
    // The timer stays off until OnLoad, so the extraction starts 1500 ms after the window is
    // loaded.
    timX.SetEnabled(false);

    // The timer is disabled before pressing Start so that the extraction runs only once; the press
    // goes through cmdStart's handler, that is OnStart.
    timX.onTimer = [this] {
        timX.SetEnabled(false);
        cmdStart.onClick();
    };
    cmdStart.onClick = [this] { OnStart(); };
    // Does nothing while no extractor is running.
    cmdTerm.onClick = [this] {
        if (extractor_)
            (void)extractor_->Terminate();
    };
    cmdCancel.onClick = [this] { OnCancel(); };
}

void FrmPrepare::OnLoad() {
    SetFocus();
    lblSetup.SetText(texts_.prepareText);
    cmdCancel.SetText(texts_.prepareCancel);
    timX.SetEnabled(true);
}

void FrmPrepare::OnStart() {
    // Start is disabled so that a second press cannot begin a second extraction. Without archive
    // mode the window just unloads; after a cancel OnCancel has already unloaded it.
    cmdStart.SetEnabled(false);
    if (state_.Rarr == kTrue)
        Extract();
    if (!cancelled_)
        Unload();
}

void FrmPrepare::ExtractWithoutWindow() {
    if (state_.Rarr == kTrue)
        Extract();
}

void FrmPrepare::Extract() {
    // OnCancel derives the same folder from the same variables, so the folder it removes is this
    // one.
    const std::string folder = TempFolderFor(platform_.env.Get("TEMP"), platform_.env.Get("TMP"));
    auto packageFolder = platform_.fs.CurrentDirectory();
    // When the current folder cannot be read, the package folder falls back to InitDir.
    const std::string package = packageFolder.ok() ? packageFolder.value() : state_.InitDir;
    if (PrepareTempFolder(platform_.fs, folder)) {
        auto started = platform_.processes.Start(
            ExtractorPath(package), ExtractorArguments(common::kArchivePassword, package, folder), package,
            platform::WindowMode::Hidden);
        if (started.ok()) {
            extractor_ = std::move(started).value();
            extractor_->WaitForInputIdle(-1);
            std::optional<int> ended;
            // The loop ends when the extractor exits, or when OnCancel, run from within DoEvents,
            // has set cancelled_.
            while (!(ended = extractor_->PollFor(kPollWaitMs)) && !cancelled_)
                GetHost().DoEvents();
            // The handle is released right away, so cmdTerm and OnCancel find no extractor
            // afterwards.
            extractor_.reset();
            // A damaged, truncated or foreign archive leaves payload files missing or cut short.
            exitCode_ = ended.value_or(0);
            if (exitCode_ != 0)
                failure_ = ExtractionFailure::ExitCode;
        } else {
            failure_ = ExtractionFailure::NotStarted;
        }
    } else {
        failure_ = ExtractionFailure::NoTempFolder;
    }
    // After a cancel, TMP is left unset and the window is not hidden: OnCancel has already removed
    // the folder and unloaded.
    if (cancelled_)
        return;
    Hide();
    // TMP is set even when extraction failed; Failure() tells the caller whether the folder holds
    // anything.
    state_.TMP = folder;
}

void FrmPrepare::OnCancel() {
    const ui::Answer answer =
        GetHost().MessageBox(texts_.exitQuestion, ui::mb::kYesNo | ui::mb::kExclamation, texts_.exitTitle);
    // Any answer other than Yes keeps the window and the extraction going.
    if (answer != ui::Answer::Yes)
        return;
    state_.cancelCopy = true;
    cancelled_ = true;
    // The extractor is terminated and waited for, so that it has ended before its folder is
    // removed.
    if (extractor_) {
        (void)extractor_->Terminate();
        (void)extractor_->Wait();
    }
    if (state_.Rarr == kTrue)
        RemoveTempFolder(platform_.fs, TempFolderFor(platform_.env.Get("TEMP"), platform_.env.Get("TMP")));
    Unload();
}

} // namespace setup
