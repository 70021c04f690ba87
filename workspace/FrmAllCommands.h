// workspace/FrmAllCommands.h: Pakstudio's frame: the start-up in its order, the start page, the toolbar
// and menus, the document windows it creates and counts, the command line, the layout and its
// persistence, running a built package and leaving the program.
#pragma once

#include "builder/FrmCompile.h"
#include "builder/PackageBuild.h"
#include "builder/settings/FrmCustomWarning.h"
#include "platform/AppSettings.h"
#include "platform/Platform.h"
#include "script/editor/FrmMain.h"
#include "ui/Form.h"
#include "ui/Host.h"
#include "workspace/FrmSplash.h"
#include "workspace/ProgramInfo.h"
#include "workspace/SearchDialogs.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace workspace {

class FrmInstallBrowser;
class FrmNewDistributionUnit;
class FrmWizard;

class FrmAllCommands : public ui::Form {
  public:
    /// `platform` is borrowed and outlives the frame.
    FrmAllCommands(ui::Host& host, platform::Platform& platform, ProgramInfo program);
    ~FrmAllCommands() override;

    /// The start-up action: 1 the start page, 2 the help, anything else an empty script.
    int LoadTemp = 1;
    /// Set while the program or a document window closes: the compile messages window then really closes.
    bool APPCOMPAT = false;

    /// A new document window "Скрипт" + the next number, shown; the start page hides.
    script::FrmMain& LoadNewDoc();
    /// The active document window, or none.
    script::FrmMain* ActiveDocument() const { return active_; }
    int OpenWindowCount() const { return openWindows_; }
    builder::FrmCompile& CompileWindow() { return frmCompile_; }
    FrmSplash& SplashWindow() { return frmSplash_; }
    SearchDialogs& Search() { return searchDialogs_; }
    /// The signer that builds use when the options ask for signing; borrowed, outlives the frame. Without
    /// one, builds do not sign.
    void SetCodeSigner(platform::CodeSigner& signer) { signer_ = &signer; }
    /// The build of a document window of this frame, or none.
    builder::PackageBuild* BuildOf(const script::FrmMain& window) const;

    /// Opens pakst.chm of the tool folder.
    void ShowHelp();
    void ShowAbout();
    /// The options dialog, modal.
    void ShowOptions();
    /// "Запустить установку": Setup.exe of the active window's package folder.
    void RunPackage();
    /// "В&ыход": closes every window without a question and ends the run.
    void LeaveProgram();
    /// Shows or hides the toolbar, with the check marks of "&Панель инструментов".
    void SetToolbarShown(bool shown);
    /// The script wizard, modal over `document`: "Отм&ена" discards it, "&Готово" keeps it for the next use.
    void ShowWizard(script::FrmMain& document);
    /// The distribution browser, listing the packages anew.
    void ShowBrowser(bool modal);
    /// The new-script dialog.
    void ShowNewScriptDialog(bool modal);

    void OnLoad() override;
    bool OnQueryUnload() override;
    void OnUnload() override;
    /// Log-off or shut-down: the place and the toolbar's state are saved as on closing.
    void OnEndSession() override;
    void OnResize() override;

    ui::Toolbar tbStandard{this, "tbStandard", {0, 0, 10185, 420}};
    /// The start page and what lies on it.
    ui::Picture picStart{this, "picStart", {0, 420, 10000, 5685}};
    ui::Picture picTitle{this, "picTitle", {0, 0, 10000, 360}};
    ui::Picture imgTitle{this, "imgTitle", {60, 60, 240, 240}, /*isImage=*/true};
    ui::Label lblTitle{this, "lblTitle", {420, 60, 8000, 255}, "Начальная страница Pakrona (RC1)"};
    ui::Label lblWelcome{this, "lblWelcome", {240, 540, 9650, 1500}};
    ui::Picture imgLink0{this, "imgLink(0)", {240, 2160, 240, 240}, true};
    ui::Label lblLink0{this, "lblLink(0)", {600, 2160, 5000, 255}, "Создать новый пустой скрипт"};
    ui::Picture imgLink1{this, "imgLink(1)", {240, 2580, 240, 240}, true};
    ui::Label lblLink1{this, "lblLink(1)", {600, 2580, 5000, 255}, "Создать скрипт в режиме мастера"};
    ui::Picture imgLink2{this, "imgLink(2)", {240, 3000, 240, 240}, true};
    ui::Label lblLink2{this, "lblLink(2)", {600, 3000, 5000, 255}, "Открыть созданный скрипт"};
    ui::Picture imgLink3{this, "imgLink(3)", {240, 3420, 240, 240}, true};
    ui::Label lblLink3{this, "lblLink(3)", {600, 3420, 5000, 255}, "Просмотреть созданные дистрибутивы"};
    ui::Picture imgLink4{this, "imgLink(4)", {240, 3840, 240, 240}, true};
    ui::Label lblLink4{this, "lblLink(4)", {600, 3840, 5000, 255}, "Просмотреть информацию о программе"};
    ui::Picture imgLink5{this, "imgLink(5)", {240, 4260, 240, 240}, true};
    ui::Label lblLink5{this, "lblLink(5)", {600, 4260, 5000, 255}, "Открыть справочную систему"};
    ui::Picture imgBig{this, "imgBig", {6000, 3000, 3000, 2205}, /*isImage=*/true};
    /// The screen font list: every installed screen font once.
    ui::ComboBox cboFonts{this, "cboFonts", {0, 0, 1200, 315}};

    ui::Menu mnuFile{this, "mnuFile", "&Файл"};
    ui::Menu mnuFileNew{this, "mnuFileNew", "&Создать", &mnuFile, "Ctrl+N"};
    ui::Menu mnuFileNewUnit{this, "mnuFileNewUnit", "Созд&ать...", &mnuFile};
    ui::Menu mnuFileOpen{this, "mnuFileOpen", "&Открыть...", &mnuFile, "Ctrl+O"};
    ui::Menu mnuFileExit{this, "mnuFileExit", "В&ыход", &mnuFile};
    ui::Menu mnuView{this, "mnuView", "&Вид"};
    ui::Menu mnuViewToolbar{this, "mnuViewToolbar", "&Панель инструментов", &mnuView};
    ui::Menu mnuViewOptions{this, "mnuViewOptions", "&Настройки...", &mnuView};
    ui::Menu mnuHelp{this, "mnuHelp", "&Справка"};
    ui::Menu mnuHelpContents{this, "mnuHelpContents", "&Вызов справки", &mnuHelp, "F1"};
    ui::Menu mnuHelpAbout{this, "mnuHelpAbout", "О &программе...", &mnuHelp};
    ui::Menu mnuHelpSite{this, "mnuHelpSite", "&Сайт разработчика...", &mnuHelp};

  private:
    /// The key a build signs with: the options' certificate and the password asked in the password box.
    common::Result<std::optional<platform::SigningKey>> AskSigningKey();
    struct Document;

    void MakeStartPage();
    void MakeToolbar();
    void ConnectMenus();
    void ConnectDocument(Document& document);
    void OnToolbarButton(const std::string& key);
    void OpenInNewDocument();
    void FillScreenFonts();
    void RestorePlace();
    void SavePlace();
    void HandleCommandLine(const std::string& commandLine);
    void ShowStartPage(bool shown);
    void Layout();
    void UpdateToolbar();
    void DocumentClosed(script::FrmMain& window);
    /// Leaves the program when leaving waited for work that has now ended everywhere.
    void LeaveAfterWork();
    void PlaceCompileWindow();
    void KeepToolFolderCurrent();
    void OpenSettingsWindow(ui::Form& window, script::FrmMain& document);
    std::string PackageFolderOf(const script::FrmMain& window) const;

    platform::Platform& platform_;
    ProgramInfo program_;
    std::string toolFolder_;
    platform::AppSettings settings_;
    FrmSplash frmSplash_;
    builder::FrmCompile frmCompile_;
    builder::FrmCustomWarning frmCustomWarning_;
    SearchDialogs searchDialogs_;
    std::optional<common::package::CustomWarning> customWarning_;
    platform::CodeSigner* signer_ = nullptr;
    std::optional<ui::FontChoice> lastFont_; // the options dialog's font choice of this run
    std::unique_ptr<FrmWizard> wizard_;
    std::unique_ptr<FrmInstallBrowser> browser_;
    std::unique_ptr<FrmNewDistributionUnit> newScriptDialog_;
    std::vector<std::unique_ptr<Document>> documents_;
    std::vector<std::unique_ptr<Document>> closed_; // freed once their own events have returned
    script::FrmMain* active_ = nullptr;
    int documentCounter_ = 0;
    int openWindows_ = 0;
    bool leaveAfterWork_ = false;
};

} // namespace workspace
