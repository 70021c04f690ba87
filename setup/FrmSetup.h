// setup/FrmSetup.h: the Setup.exe wizard window; it reads the package while it loads and owns the
// install state that the other Setup windows share.
#pragma once

#include "common/Switches.h"
#include "platform/FileTransfer.h"
#include "platform/Platform.h"
#include "platform/RunLog.h"
#include "setup/CustomWarning.h"
#include "setup/FileWalk.h"
#include "setup/FrmConfig.h"
#include "setup/FrmInstall.h"
#include "setup/FrmWarningAdult.h"
#include "setup/InstallFailures.h"
#include "setup/InstallState.h"
#include "setup/InstalledProgram.h"
#include "setup/SetupTexts.h"
#include "ui/Form.h"
#include "ui/Host.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace setup {

class FrmSetup : public ui::Form {
  public:
    FrmSetup(ui::Host& host, platform::Platform& platform);

    InstallState state;
    const SetupTexts& Texts() const { return *texts_; }

    ui::Picture imgSetup{this, "imgSetup", {0, 0, 2475, 4515}, /*isImage=*/true};
    ui::Label lblDataStatus{this, "lblDataStatus", {2640, 120, 4620, 315}, "Добро пожаловать"};
    ui::Picture picInst{this, "picInst", {2640, 480, 4620, 3540}};
    ui::Label lblWelcome{this, "lblWelcome", {0, 0, 4620, 1935}};
    ui::Frame fraFolders{this, "fraFolders", {0, 2400, 4620, 1140}};
    ui::Label lblFolders{this, "lblFolders", {120, 0, 2500, 255}, "Папка установки"};
    ui::Label lblInst{this, "lblInst", {120, 405, 3200, 600}};
    ui::Button cmdBrowse{this, "cmdBrowse", {3420, 600, 1095, 375}, "О&бзор..."};
    ui::Label lblFile{this, "lblFile", {0, 1980, 4620, 900}};
    ui::OptionButton optRestart{this, "optRestart", {120, 2100, 4400, 300}, "Перезагрузить компьютер."};
    ui::OptionButton optNotToRestart{
        this, "optNotToRestart", {120, 2460, 4400, 300}, "Перезагрузить компьютер позже."};
    ui::Picture picSType{this, "picSType", {2640, 480, 4620, 3540}};
    ui::Label lblRecommendations{this, "lblRecommendations", {0, 0, 4620, 2220}};
    ui::Label lblSetupType{this, "lblSetupType", {0, 2250, 4620, 255}, "Тип установки"};
    ui::OptionButton optTypical{this, "optTypical", {240, 2520, 4200, 300}, "&Стандартный"};
    ui::OptionButton optAll{this, "optAll", {240, 2850, 4200, 300}, "&Полный"};
    ui::OptionButton optCustom{this, "optCustom", {240, 3180, 4200, 300}, "&Выборочный"};
    ui::Label lblPercentage{this, "lblPercentage", {2640, 2940, 4620, 255}};
    ui::Picture picGlobalProgress{this, "picGlobalProgress", {2640, 3240, 4620, 270}};
    ui::Picture picFileProgress{this, "picFileProgress", {0, 0, 0, 270}};
    ui::Picture picProgressFl{this, "picProgressFl", {2640, 3600, 4620, 270}};
    ui::Picture shpFileProgr{this, "shpFileProgr", {0, 0, 0, 270}};
    ui::CheckBox chkViewFolder{this, "chkViewFolder", {2640, 3720, 4620, 300}, "Открыть &папку с программой"};
    ui::Button cmdBack{this, "cmdBack", {3780, 4200, 1095, 375}, "< &Назад"};
    ui::Button cmdCopyFiles{this, "cmdCopyFiles", {4920, 4200, 1095, 375}, "&Далее >"};
    ui::Button cmdCancel{this, "cmdCancel", {6240, 4200, 1095, 375}, "Отм&ена"};
    ui::Label lblDEV{this, "lblDEV", {120, 4530, 2300, 255}, common::kMakerWebHost};
    ui::Timer timCap{this, "timCap", 100};
    ui::Timer timPercentage{this, "timPercentage", 5};

    /// Shows the unrecoverable-error box naming a package file and ends Setup at once.
    void FatalMissingFile(std::string_view fileName);
    /// The exit question; Yes ends Setup.
    void ConfirmExit();

    void OnLoad() override;
    void OnUnload() override;

    /// A message box of an unattended run and the default answer it was given, for the log.
    void LogAnswer(std::string_view title, std::string_view text, ui::Answer answer);

    /// The per-file bar's part of a copy's progress: redrawn at multiples of 10 % only.
    void OnCopyProgress(const platform::CopyProgress& progress);

  private:
    bool ReadLanguageAndCommandLine();
    /// Maintenance mode in the data folder (the current folder); true when a repair goes on loading.
    bool RunMaintenance(bool removeAtOnce, std::string_view dataFolder);
    /// Makes the repair's package folder current; false when Setup ends.
    bool FindRepairPackage();
    bool RequirePackageFiles();
    void ApplyFirstTexts();
    /// False when a damaged progn.des has ended Setup.
    bool ReadPackageDescription();
    void ReadUninstallerMarker();
    /// The installed version's folder when there is one, else the package's default folder.
    void ProposeDestination();
    /// progn.des line 25 fixes the destination folder.
    bool IsFolderFixed() const;
    void OnTimCapTimer();
    void OnLblDEVMouseUp();
    bool RunPrepare();
    /// Ends Setup from inside its loading: a removal, a cancel, a package that cannot be reached.
    void EndWhileLoading();
    /// The background window, when the package has one; never in re-install mode.
    void ShowBackground();
    void FillWelcomePage();
    void ShowCustomWarning(WarningMoment moment);
    bool IsSilent() const { return switches_.silent; }
    /// Opens the log of /LOG= and refuses a command line with a switch it does not know.
    bool StartRunLog();
    /// Ends Setup with an exit code and its log line.
    void EndWith(int exitCode);
    /// Logs why an unattended run installs nothing and ends it.
    void Refuse(std::string_view reason);

    // Unattended runs (FrmSetupSilent.cpp).
    /// Answers every page as its defaults and the switches say, installs and ends.
    void RunUnattended();
    /// The destination of /D=, or the proposed one; false when it is refused.
    bool ChooseUnattendedDestination();
    /// The setup type and, for Custom, the groups of /COMPONENTS=; false for a name no group has.
    bool ChooseUnattendedComponents();
    /// Removes the installed program with the uninstaller, without a window, and ends with its exit code.
    void RemoveUnattended(std::string_view programName);

    // Wizard pages (FrmSetupPages.cpp).
    enum class WizardPage { Welcome, Destination, SetupType, Ready, Finish, Restart };
    /// The page shown, told from the panels and flags as the page state encodes it.
    WizardPage CurrentPage() const;
    void OnNext();
    void LeaveDestinationPage();
    void OnBrowse();
    void OnBack();
    void ShowFolders(bool shown);
    void ShowWelcomePage();
    void ShowDestinationPage();
    void ShowSetupTypePage();
    void ShowReadyPage();
    void LeaveSetupTypePage();
    /// The steps after the walk, in their order, up to the finish page.
    void FinishInstallation();
    void SetFinishTexts();
    void InstallSystemFiles();
    /// Copies one system file into both system folders; true when both copies were made.
    bool CopySystemFile(const std::string& payload, const std::string (&targets)[2]);
    void InstallFonts();
    void CompleteFinishPage();
    void ShowConfigNotice(std::string_view text);
    /// WINDIR, or the system's Windows folder when it is not set.
    std::string WindowsFolderForSystemFiles() const;
    void ShowRestartPage();
    void RestartAndEnd();
    /// Ends after the installation: its exit code tells failures, or a restart still needed.
    void EndSetup(bool isRestarting);
    SetupType ChosenSetupType() const;

    // File installation (FrmSetupInstall.cpp).
    void Install();
    /// The destination question; No ends Setup.
    void ConfirmDestination();
    /// Removes the installed version from its other folder; files that stay ask to retry, and Cancel
    /// ends Setup.
    void RemoveEarlierInstallation(const InstalledProgram& earlier);
    /// Ends Setup before anything is installed.
    void EndBeforeInstalling();
    /// The error dialog; closing it ends Setup.
    void ShowInstallError(InstallError error, unsigned number);
    void ShowCopyingPage();
    void RunWalk(const WalkPlan& plan);
    void SetGlobalProgress(int linesRead);
    void OnTimPercentageTimer();
    std::string PayloadFolder() const;
    /// A file not installed, kept for the finish page and the exit code and written to the log.
    void RecordFailure(InstallFailure failure);

    platform::Platform& platform_;
    const SetupTexts* texts_;
    std::unique_ptr<FrmInstall> background_;
    std::unique_ptr<FrmConfig> notice_;
    bool fileBarOn_ = false;
    std::string dialogFont_;     // progn.des line 2: the face of every Setup dialog
    bool warningBefore_ = false; // warnings.ini is meant for the start: never shown after the install
    common::Switches switches_;
    platform::RunLog log_;
    /// System files or fonts were placed: the system takes them up after a restart.
    bool isRestartNeeded_ = false;
    /// An unattended run makes the destination before the question that tells whether it existed.
    std::optional<bool> destinationExisted_;
    /// Payload, system and font files that could not be installed; the finish page and the exit code
    /// tell them.
    std::vector<InstallFailure> failures_;
};

} // namespace setup
