// unpak/FrmUnpak.h: the uninstaller's main window: start-up checks, the welcome page, the confirmation,
// the progress page while the removal engine runs, the reports and the finish page.
#pragma once

#include "MakerWebPage.h"
#include "common/Switches.h"
#include "platform/Platform.h"
#include "platform/RunLog.h"
#include "ui/Form.h"
#include "ui/Host.h"
#include "unpak/FrmQ.h"
#include "unpak/Removal.h"
#include "unpak/RemovalLog.h"
#include "unpak/UnpakTexts.h"

#include <array>
#include <string>
#include <string_view>

namespace unpak {

class FrmUnpak : public ui::Form, private RemovalView {
  public:
    FrmUnpak(ui::Host& host, platform::Platform& platform);

    /// Exit codes of the program's own ends: a start-up or list failure, and the user's choices.
    static constexpr int kFailedExit = 1, kUserExit = 0;
    /// Exit codes of a silent removal (/S): everything listed removed, or something stayed.
    static constexpr int kRemovedExit = 0, kIncompleteExit = 2;
    /// Where every program's maintenance data lies.
    static constexpr std::string_view kDataRoot = "C:\\pk_data";

    std::string ProgN;
    std::string aar;
    int DaDat = 0;
    bool UseBitmap = false;
    std::string OldPath;
    bool InProcess = false;
    int Re = 0;
    int ec = 0;
    bool rea = false;

    const UnpakTexts& Texts() const { return *texts_; }
    const std::string& LogPath() const { return log_.Path(); }
    /// The question-and-report box; an empty text shows nothing and gives 0.
    int QBox(std::string_view title, std::string_view text, QMode mode = QMode::Question);

    ui::Picture imgInst{this, "imgInst", {0, 0, 2475, 4080}, /*isImage=*/true};
    ui::Picture Shape1{this, "Shape1", {2475, 0, 4995, 4080}};
    ui::Label lblDS{this, "lblDS", {165, 120, 4620, 315}, "Добро пожаловать"};
    ui::Label Label1{this, "Label1", {165, 600, 4815, 3135}};
    ui::Frame fraPro{this, "fraPro", {165, 480, 4620, 2100}, "Удаление продукта"};
    ui::Label lblProcess{this, "lblProcess", {120, 270, 4380, 255}};
    std::array<ui::Label, 4> lblChangesY{{{this, "lblChangesY(0)", {240, 630, 300, 300}},
                                          {this, "lblChangesY(1)", {240, 960, 300, 300}},
                                          {this, "lblChangesY(2)", {240, 1290, 300, 300}},
                                          {this, "lblChangesY(3)", {240, 1620, 300, 300}}}};
    std::array<ui::Label, 4> lblChangesX{{{this, "lblChangesX(0)", {240, 600, 300, 330}},
                                          {this, "lblChangesX(1)", {240, 930, 300, 330}},
                                          {this, "lblChangesX(2)", {240, 1260, 300, 330}},
                                          {this, "lblChangesX(3)", {240, 1590, 300, 330}}}};
    std::array<ui::Label, 4> lblChanges{{{this, "lblChanges(0)", {660, 660, 3800, 255}, "Реестр"},
                                         {this, "lblChanges(1)", {660, 990, 3800, 255}, "Файлы программы"},
                                         {this, "lblChanges(2)", {660, 1320, 3800, 255}, "Системные файлы"},
                                         {this, "lblChanges(3)", {660, 1650, 3800, 255}, "Ссылки"}}};
    ui::Picture proGlobalProcess{this, "proGlobalProcess", {218, 2640, 4515, 300}};
    ui::Picture proProcess{this, "proProcess", {0, 0, 0, 300}};
    ui::Frame fraFiles{this, "fraFiles", {165, 3000, 4620, 1020}, "Удаление файлов"};
    ui::Label lblFile{this, "lblFile", {120, 270, 4380, 255}};
    ui::Picture proFilesProgress{this, "proFilesProgress", {52, 600, 4515, 300}};
    ui::Picture proFileProgress{this, "proFileProgress", {0, 0, 0, 300}};
    ui::Picture picLogo{this, "picLogo", {0, 4080, 2475, 780}};
    ui::Picture imgL{this, "imgL", {120, 255, 240, 240}, /*isImage=*/true};
    ui::Label lblDEV{this, "lblDEV", {420, 240, 1935, 255}, common::kMakerWebHost};
    ui::Picture linGrey{this, "linGrey", {2475, 4095, 4995, 15}};
    ui::Picture linWhite{this, "linWhite", {2475, 4110, 4995, 15}};
    ui::Button cmdBack{this, "cmdBack", {3780, 4260, 1095, 375}, "&< Назад"};
    ui::Button cmdCopyFiles{this, "cmdCopyFiles", {4920, 4260, 1095, 375}, "&Далее >"};
    ui::Button cmdCancel{this, "cmdCancel", {6240, 4260, 1095, 375}, "Отм&ена"};

    void OnLoad() override;

    /// A message box of a silent removal and the default answer it was given, for the run log.
    void LogAnswer(std::string_view title, std::string_view text, ui::Answer answer);

  private:
    bool ReadProgramName();
    /// /S: the removal without a window or question; ends with its exit code.
    void RemoveSilently();
    void ApplyDialogFont();
    void ApplyLanguage();
    bool ShowBanner();
    void OnNextClick();
    bool ReadInstallFolder(std::string& firstFolder);
    void RunRemoval(const std::string& firstFolder);
    void ShowReport();
    void ShowFinishPage();
    void OnCancelClick();
    void SaveReport(const std::string& text);
    std::string WindowsFolder();
    std::string MaintenanceFolder() const;
    /// Ends the program at once; the log keeps what was written.
    void EndNow(int exitCode);

    // RemovalView
    void ShowProgressPage() override;
    void ShowProcess(std::string_view text) override;
    void ShowFile(std::string_view name) override;
    void MarkRow(int row, RowMark arrow, RowMark check) override;
    void SetOverallBar(int fifths, int minus) override;
    void AdvanceFileBar(int processed, int total) override;
    void DoEvents() override;
    int AskSharedFiles(std::string_view text) override;

    platform::Platform& platform_;
    const UnpakTexts* texts_;
    RemovalLog log_;
    common::Switches switches_;
    platform::RunLog runLog_; // /LOG=
};

} // namespace unpak
