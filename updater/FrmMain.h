// updater/FrmMain.h: Pakrona Nuvator's one-page wizard: it compares the update server's date stamp with
// the local copy, downloads update.exe, checks its signature and starts it.
#pragma once

#include "platform/CodeSignature.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "ui/Form.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace updater {

/// Fixed when the program is built: the server as "http[s]://host[:port]" and the publisher whose
/// signature update.exe must carry (its certificate's common name).
struct UpdateSettings {
    std::string server;
    std::string publisher;
};

class FrmMain : public ui::Form {
  public:
    /// Every service is borrowed and must outlive the form.
    FrmMain(ui::Host& host, platform::Platform& platform, platform::Http& http,
            platform::CodeSignature& signature, UpdateSettings settings);

    ui::Picture imgSide{this, "imgSide", {0, 0, 2475, 4080}, /*isImage=*/true};
    ui::Picture picPage{this, "picPage", {2475, 0, 4995, 4080}};
    ui::Label lblCaption{this, "lblCaption", {165, 240, 4140, 495}};
    ui::Picture imgWelcome{this, "imgWelcome", {4380, 240, 480, 480}, /*isImage=*/true};
    ui::Label lblWhatToUpdate{this, "lblWhatToUpdate", {165, 840, 4695, 3135}};
    ui::Picture picStatusPanel{this, "picStatusPanel", {165, 1080, 4695, 1095}};
    ui::Picture imgStatus{this, "imgStatus", {120, 120, 480, 480}, /*isImage=*/true};
    ui::Label lblStatus{this, "lblStatus", {720, 120, 3855, 255}};
    ui::Label lblCurrentAction{this, "lblCurrentAction", {720, 480, 3855, 495}};
    ui::Picture linGrey{this, "linGrey", {0, 4095, 7470, 15}};
    ui::Picture linWhite{this, "linWhite", {0, 4110, 7470, 15}};
    ui::Button cmdBack{this, "cmdBack", {3780, 4260, 1095, 375}};
    ui::Button cmdNext{this, "cmdNext", {4920, 4260, 1095, 375}};
    ui::Button cmdCancel{this, "cmdCancel", {6240, 4260, 1095, 375}};

    bool OnQueryUnload() override;

  private:
    void OnCmdNextClick();
    void OnCmdCancelClick();
    void ShowSearchPage();
    void RunUpdate();
    void ShowState(std::string_view status, std::string_view action);
    void ShowFinishedPage();
    /// The progress routine of a download: the action line with the bytes so far, and pending input.
    bool ShowProgress(std::string_view action, std::uint64_t received, std::optional<std::uint64_t> total);
    std::string Url(std::string_view path) const;
    std::string ProgramPath();
    /// Shows the box; the window closes when the run returns, which ends the program.
    void EndWith(std::string_view text, int style);
    void DownloadFailed();

    platform::Platform& platform_;
    platform::Http& http_;
    platform::CodeSignature& signature_;
    UpdateSettings settings_;
    bool busy_ = false;
    bool cancelled_ = false;
    bool ended_ = false; // the run ended with a box: the window closes
    bool failureReported_ = false;
};

} // namespace updater
