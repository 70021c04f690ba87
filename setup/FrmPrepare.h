// setup/FrmPrepare.h: the small window shown before the wizard; in archive mode it runs the extractor
// that unpacks setup.rar into the temporary extraction folder.
#pragma once

#include "platform/Platform.h"
#include "setup/InstallFailures.h"
#include "setup/InstallState.h"
#include "setup/SetupTexts.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <memory>

namespace setup {

class FrmPrepare : public ui::Form {
  public:
    FrmPrepare(ui::Host& host, platform::Platform& platform, InstallState& state, const SetupTexts& texts);

    ui::Picture imgPrepare{this, "imgPrepare", {120, 120, 480, 480}, /*isImage=*/true};
    ui::Label lblSetup{this, "lblSetup", {720, 180, 4200, 450}};
    ui::Button cmdCancel{this, "cmdCancel", {5040, 180, 1215, 375}};
    ui::Button cmdStart{this, "cmdStart", {120, 1500, 1215, 375}, "&Начать"};
    ui::Button cmdTerm{this, "cmdTerm", {1440, 1500, 1815, 375}, "&Снять процесс"};
    ui::Timer timX{this, "timX", 1500};

    /// True when the user left Setup from this window: the wizard must end too.
    bool Cancelled() const { return cancelled_; }
    /// Why setup.rar was not extracted (None when it was, or without archive mode); with ExitCode, the
    /// extractor's exit code.
    ExtractionFailure Failure() const { return failure_; }
    int ExtractorExitCode() const { return exitCode_; }

    /// The extraction of an unattended run: at once, without the window.
    void ExtractWithoutWindow();

    void OnLoad() override;

  private:
    void OnStart();
    void OnCancel();
    void Extract();

    platform::Platform& platform_;
    InstallState& state_;
    const SetupTexts& texts_;
    std::unique_ptr<platform::RunningProcess> extractor_;
    bool cancelled_ = false;
    ExtractionFailure failure_ = ExtractionFailure::None;
    int exitCode_ = 0;
};

} // namespace setup
