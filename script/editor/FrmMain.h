// script/editor/FrmMain.h: the document window, as far as it owns its script: the fields and the file list
// that edit the model, the script text and its regeneration, Open, Save and the temporary script file;
// its nine tabs, buttons and menus, whose commands beyond the script the frame connects.
#pragma once

#include "common/Status.h"
#include "platform/Platform.h"
#include "script/editor/ScriptTextTab.h"
#include "script/model/Script.h"
#include "ui/Form.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace script {

class FileListTab;

class FrmMain : public ui::Form {
  public:
    /// `platform` is borrowed and outlives the window. The frame gives the window its numbered caption.
    FrmMain(ui::Host& host, platform::Platform& platform);
    ~FrmMain() override;

    /// The script of this window. The background, custom dialog and shortcut windows change their parts
    /// directly and then call Regenerate; the fields change through their controls and the file list
    /// through the operations below, which keep the window's controls in step.
    const Script& Model() const { return script_; }
    Script& Model() { return script_; }

    // ---- Operations other windows call ----
    /// Inserts a display text into the file list before the entry that has the focus, or at the end when
    /// none has it. Always followed by AddToListItem2 with the partner text; the caller regenerates once
    /// when its whole command is done.
    void AddToListItem(std::string_view itemText);
    /// Inserts the partner text of the entry AddToListItem just inserted, at the partner list's focus.
    void AddToListItem2(std::string_view itemText);
    /// Appends a group block at the end of the file list (nine lines with the flag pair, seven without).
    void AppendGroupBlock(std::string_view name, std::string_view path, std::string_view description,
                          std::optional<bool> alwaysInstall);
    /// Empties one list.
    void ClearList(ListId list);
    /// Shows the model's file list anew after a command changed it, the entry `focus` (-1: none) having
    /// the focus.
    void RefillFileList(int focus);
    /// Rebuilds the script text from the model, replacing it (hand edits included).
    void Regenerate();
    /// Schedules one regeneration at the next tick of the one-shot timer; edits before the tick share it.
    void ArmRegeneration();
    /// Replaces the model by a script file's content and the script text by the lines read. A file that
    /// cannot be read changes nothing; the error (with the OS error number) goes to the caller.
    common::Status LoadIt(std::string_view scriptFileName);
    /// Open: asks for a script file and reads it; the caption becomes the chosen path.
    void LoadScript();
    /// Save: asks for a file name and writes the script text as it stands; the caption becomes the path.
    void SaveScript();
    /// Writes the script text to the temporary script file, replacing it.
    common::Status WriteTempScript();
    /// Reads the temporary script file with LoadIt.
    common::Status ReadTempScript();

    /// "Загрузить": the program name and default font from a program description file.
    void LoadDescription();
    /// "Сбросить": the program name "имя программы" and the default font "Tahoma".
    void ResetNameAndFont();
    /// "З&акрыть" and the quick menu's "В&ыход": closes after the question, when the answer is Yes.
    void CloseWithQuestion();

    /// Long work of this window that lets input through while it runs (a build, a folder import); `stop`
    /// asks it to end early. While work runs the window stays: closing it stops the work, and the window
    /// closes once the work has ended. Work begun inside another's input ends before it.
    void BeginWork(std::function<void()> stop);
    /// Ends the work begun last; a close asked for meanwhile happens now, when no work is left.
    void EndWork();
    bool IsWorking() const { return !workStops_.empty(); }
    /// Asks every running work of the window to stop.
    void StopWork();
    /// Set by the frame: runs after each work has ended (the window may have closed by then).
    std::function<void()> onWorkEnded;

    void OnLoad() override;
    bool OnQueryUnload() override;
    void OnUnload() override;
    void OnActivate() override;

    /// The tabs, in order; each tab's controls lie on its page, which shows while the tab is selected.
    static constexpr int kTabCount = 9;
    ui::TabStrip SSTab1{this, "SSTab1", {120, 60, 9360, 4800}};
    ui::Picture picPage0{this, "picPage(0)", kPageBounds};
    ui::Picture picPage1{this, "picPage(1)", kPageBounds};
    ui::Picture picPage2{this, "picPage(2)", kPageBounds};
    ui::Picture picPage3{this, "picPage(3)", kPageBounds};
    ui::Picture picPage4{this, "picPage(4)", kPageBounds};
    ui::Picture picPage5{this, "picPage(5)", kPageBounds};
    ui::Picture picPage6{this, "picPage(6)", kPageBounds};
    ui::Picture picPage7{this, "picPage(7)", kPageBounds};
    ui::Picture picPage8{this, "picPage(8)", kPageBounds};
    /// Shows the page of tab `index` and selects the tab.
    void ShowTab(int index);
    /// The tabs with every control on their pages, which a long command turns off while it runs.
    void SetTabsEnabled(bool enabled);

    // Tab " Окно установки".
    ui::Label lblProgName{this, "lblProgName", {120, 120, 4200, 255}, "Название &программы:"};
    ui::TextBox txtProgName{this, "txtProgName", {120, 390, 4200, 315}};
    ui::Label lblFonts{this, "lblFonts", {4560, 120, 3000, 255}, "&Шрифт по умолчанию:"};
    ui::ComboBox cboFonts{this, "cboFonts", {4560, 390, 3000, 315}, ui::ComboBox::Style::DropDownCombo};
    ui::Button cmdLoadDescription{this, "cmdLoadDescription", {7680, 390, 1440, 315}, "Загрузить"};
    ui::Button cmdResetNameAndFont{this, "cmdResetNameAndFont", {7680, 780, 1440, 315}, "Сбросить"};
    /// The sample of the installer's window.
    ui::Picture picSample{this, "picSample", {120, 900, 5400, 2400}};
    ui::Label lblSampleCaption{this, "lblSampleCaption", {0, 0, 5400, 300}};
    ui::Label lblSampleDialog{this, "lblSampleDialog", {240, 540, 4800, 315}, "Диалог"};
    ui::Label lblSampleText{this, "lblSampleText", {240, 960, 4800, 255}, "Это пример диалога."};
    ui::Button cmdDialogs{this, "cmdDialogs", {5760, 900, 1800, 375}, "Диалоги..."};
    ui::Button cmdBackground{this, "cmdBackground", {5760, 1380, 1800, 375}, "Фон окна..."};
    // Tab " Доп. настройки".
    ui::Frame fraOptions{this, "fraOptions", {120, 120, 5400, 1680}, "Специальные опции"};
    ui::CheckBox chkDontUseUninstall{
        this, "chkDontUseUninstall", {120, 240, 5100, 255}, "Не использовать утилиту деинсталляции"};
    ui::CheckBox chkAutoReg{
        this, "chkAutoReg", {120, 540, 5100, 255}, "Добавлять программу в список программ Windows"};
    ui::CheckBox chkArchiveEm{this,
                              "chkArchiveEm",
                              {120, 840, 5100, 420}, // two lines in Wine's fonts
                              "&Архивировать файлы для увеличения дискового пространства"};
    ui::CheckBox chkNoMt{
        this, "chkNoMt", {120, 1290, 5100, 255}, "Не отображать окно выбора действия настройки"};
    ui::Frame fraOther{this, "fraOther", {5640, 120, 3480, 1680}, "Остальные"};
    ui::Label lblFolder{this, "lblFolder", {120, 240, 3240, 255}, "Папка по умолчанию:"};
    ui::TextBox txtFolder{this, "txtFolder", {120, 510, 3240, 315}};
    ui::CheckBox chkNoFChange{this, "chkNoFChange", {120, 960, 3240, 255}, "Не изменять"};
    ui::Button cmdShortcuts{this, "cmdShortcuts", {120, 1920, 2220, 375}, "Опции ярлыков..."};
    // Tab " Список файлов": the display texts, and the hidden partner list in step with them; the
    // commands live in FileListTab.
    ui::ListBox lstFiles{this, "lstFiles", {120, 120, 6960, 3840}};
    ui::ListBox List1{this, "List1", {7080, 120, 60, 3840}};
    ui::Button cmdAdd{this, "cmdAdd", {7200, 120, 1920, 375}, "&Добавить файлы"};
    ui::Button cmdAddFolder{this, "cmdAddFolder", {7200, 540, 1920, 375}, "Добавить &папку"};
    ui::Button cmdAddGroup{this, "cmdAddGroup", {7200, 960, 1920, 375}, "&Добавить группу"};
    ui::Button cmdRenameFiles{this, "cmdRenameFiles", {7200, 1380, 1920, 375}, "Пере&именовать"};
    ui::Button cmdDelete{this, "cmdDelete", {7200, 1800, 1920, 375}, "&Удалить файлы"};
    ui::Button cmdReset{this, "cmdReset", {7200, 2220, 1920, 375}, "Очи&стить список"};
    ui::Button cmdSave{this, "cmdSave", {7200, 2640, 1920, 375}, "С&охранить список"};
    /// Set by the frame: the text input dialog, asked with a prompt and an initial text; "-1" after Cancel.
    std::function<std::string(std::string_view prompt, std::string_view initial)> askText;
    // Tab " Реестр системы" (RegistryTab connects it).
    ui::TreeView tvwList2{this, "tvwList2", {120, 120, 4440, 3840}};
    ui::Label lblKey{this, "lblKey", {4680, 120, 4440, 255}, "&Ключ:"};
    ui::TextBox txtKey{this, "txtKey", {4680, 390, 4440, 315}};
    ui::Label lblParameter{this, "lblParameter", {4680, 840, 4440, 255}, "&Параметр:"};
    ui::TextBox txtParameter{this, "txtParameter", {4680, 1110, 4440, 315}};
    ui::Label lblValue{this, "lblValue", {4680, 1560, 4440, 255}, "&Значение:"};
    ui::TextBox txtValue{this, "txtValue", {4680, 1830, 4440, 315}};
    ui::Label lblREGDATAType{this, "lblREGDATAType", {4680, 2280, 4440, 255}, "&Тип данных:"};
    ui::ComboBox cboREGDATAType{this, "cboREGDATAType", {4680, 2550, 4440, 315}};
    ui::Button cmdAddRegString{this, "cmdAddRegString", {4680, 3120, 2160, 375}, "&Добавить"};
    ui::Button cmdDeleteRegEntry{this, "cmdDeleteRegEntry", {6960, 3120, 2160, 375}, "&Удалить"};
    // Tabs " Системные файлы" and " Установка шрифтов" (SystemListTabs connects them): the file names,
    // and the hidden lists of their paths in step with them.
    ui::ListBox lstSystemFiles{this, "lstSystemFiles", {120, 120, 6960, 3840}};
    ui::ListBox lstSysPaths{this, "lstSysPaths", {7080, 120, 60, 3840}};
    ui::Button cmdAddSysFile{this, "cmdAddSysFile", {7200, 120, 1920, 375}, "&Добавить файлы"};
    ui::Button cmdDelSystemFile{this, "cmdDelSystemFile", {7200, 600, 1920, 375}, "&Удалить файлы"};
    ui::Button cmdSysReset{this, "cmdSysReset", {7200, 1080, 1920, 375}, "Очи&стить список"};
    ui::Button cmdSaveSys{this, "cmdSaveSys", {7200, 1560, 1920, 375}, "С&охранить список"};
    ui::ListBox lst13{this, "lst13", {120, 120, 6960, 3840}};
    ui::ListBox lstFontPaths{this, "lstFontPaths", {7080, 120, 60, 3840}};
    ui::Button cmdAdd13{this, "cmdAdd13", {7200, 120, 1920, 375}, "&Добавить шрифты"};
    ui::Button cmdDel13{this, "cmdDel13", {7200, 600, 1920, 375}, "&Удалить шрифты"};
    ui::Button cmdClear13{this, "cmdClear13", {7200, 1080, 1920, 375}, "Очи&стить список"};
    ui::Button cmdSave13{this, "cmdSave13", {7200, 1560, 1920, 375}, "С&охранить список"};
    // Tab " Скрипт". The buttons of the search and of Notepad carry their tooltips as captions.
    ui::TextBox txtScript{this, "txtScript", {120, 120, 9000, 3000}, /*multiLine=*/true};
    ui::Button cmdSearch{this, "cmdSearch", {120, 3180, 1440, 345}, "Найти"};
    ui::Button cmdFindNext{this, "cmdFindNext", {1620, 3180, 1440, 345}, "Найти далее"};
    ui::Button cmdReplace{this, "cmdReplace", {3120, 3180, 1800, 345}, "Найти и заменить"};
    ui::Button cmdEditText{this, "cmdEditText", {4980, 3180, 2220, 345}, "Открыть в \"Блокноте\""};
    ui::Button cmdLoadScript{this, "cmdLoadScript", {120, 3600, 2220, 375}, "Загр&узить скрипт..."};
    ui::Button cmdSaveScript{this, "cmdSaveScript", {2460, 3600, 2220, 375}, "Сохранить скрипт к&ак..."};
    ui::Button cmdUpdate{this, "cmdUpdate", {4800, 3600, 2220, 375}, "&Обновить скрипт"};
    /// The tab's commands and the search state of this window.
    ScriptTextTab scriptText;
    // Tab " Предупреждения".
    ui::Button cmdCustomWarning{
        this, "cmdCustomWarning", {120, 120, 3000, 375}, "&Заказное предупреждение..."};
    // Menus. The frame connects the entries that reach beyond this window's script: new windows, the
    // toolbar, options, help, about and the web site.
    ui::Menu mnuFile{this, "mnuFile", "&Файл"};
    ui::Menu mnuFileNew{this, "mnuFileNew", "Со&здать", &mnuFile, "Ctrl+N"};
    ui::Menu mnuFileNewUnit{this, "mnuFileNewUnit", "Созд&ать...", &mnuFile};
    ui::Menu mnuFileBuild{this, "mnuFileBuild", "Создать &дистрибутив", &mnuFile, "F5"};
    ui::Menu mnuFileBuildSingle{this, "mnuFileBuildSingle", "Создать у&становку в одном файле", &mnuFile,
                                "Ctrl+F5"};
    ui::Menu mnuFileOpen{this, "mnuFileOpen", "&Открыть...", &mnuFile, "Ctrl+O"};
    ui::Menu mnuFileSave{this, "mnuFileSave", "&Сохранить...", &mnuFile, "Ctrl+S"};
    ui::Menu mnuFileClose{this, "mnuFileClose", "З&акрыть", &mnuFile};
    ui::Menu mnuView{this, "mnuView", "&Вид"};
    ui::Menu mnuViewToolbar{this, "mnuViewToolbar", "&Панель инструментов", &mnuView};
    ui::Menu mnuViewOptions{this, "mnuViewOptions", "&Настройки...", &mnuView};
    ui::Menu mnuWindow{this, "mnuWindow", "&Окно"};
    ui::Menu mnuHelp{this, "mnuHelp", "&Справка"};
    ui::Menu mnuHelpContents{this, "mnuHelpContents", "&Вызов справки", &mnuHelp, "F1"};
    ui::Menu mnuHelpAbout{this, "mnuHelpAbout", "О &программе...", &mnuHelp};
    ui::Menu mnuHelpSite{this, "mnuHelpSite", "&Сайт разработчика...", &mnuHelp};
    /// The logo's quick menu (right click); hidden from the menu bar.
    ui::Menu mnuQuick{this, "mnuQuick", "Quick"};
    ui::Menu mnuQuickBuild{this, "mnuQuickBuild", "&Создать дистрибутив...", &mnuQuick};
    ui::Menu mnuQuickSep1{this, "mnuQuickSep1", "-", &mnuQuick};
    ui::Menu mnuQuickHelp{this, "mnuQuickHelp", "&Вызов справки", &mnuQuick};
    ui::Menu mnuQuickSite{this, "mnuQuickSite", "&Сайт разработчика...", &mnuQuick};
    ui::Menu mnuQuickSep2{this, "mnuQuickSep2", "-", &mnuQuick};
    ui::Menu mnuQuickExit{this, "mnuQuickExit", "В&ыход", &mnuQuick};
    // Build page. The build itself lives in the builder, which connects these commands; the editor
    // only owns the controls and the output folder field.
    ui::Label lblNSOutput{this,
                          "lblNSOutput",
                          {120, 120, 9000, 255},
                          "Папка вывода дистрибутива (оставьте поле пустым для вывода в стандартную папку):"};
    ui::TextBox txtNSOutput{this, "txtNSOutput", {120, 390, 8400, 315}};
    ui::Button cmdBrowseForOutputFolder{this, "cmdBrowseForOutputFolder", {8640, 390, 480, 315}, "..."};
    ui::Label lblCompileState{this, "lblCompileState", {120, 840, 8880, 255}, "Статус: Компиляция не начата"};
    ui::ProgressBar proPro{this, "proPro", {120, 1140, 8880, 255}};
    ui::Label lblFileCopyPCNT{
        this, "lblFileCopyPCNT", {120, 1440, 8880, 255}, "Процент копирования файла: 0%"};
    ui::Button cmdCancel{this, "cmdCancel", {120, 1860, 2220, 375}, "Отм&енить"};
    ui::Button cmdView{this, "cmdView", {2460, 1860, 2220, 375}, "Просмотр &результатов"};
    // Below the tabs.
    ui::Button cmdBuild{this, "cmdBuild", {120, 4980, 2220, 375}, "Создать &дистрибутив"};
    ui::Button cmdExit{this, "cmdExit", {2460, 4980, 2220, 375}, "З&акрыть"};
    ui::Label lblSite{this, "lblSite", {4800, 5040, 3600, 255}};
    ui::Picture imgLogo{this, "imgLogo", {8760, 4920, 720, 480}, /*isImage=*/true};
    /// Set by the builder: the Click of cmdBuild (and of mnuFileBuild), of cmdCancel and of cmdView.
    std::function<void()> onBuild;
    /// Set by the builder: the command beside Build that also writes the package in one file.
    std::function<void()> onBuildSingleFile;
    std::function<void()> onCancelBuild;
    std::function<void()> onViewResults;
    /// Set by the frame: runs when the window has closed, in whatever way, and when it becomes active.
    std::function<void()> onClosed;
    std::function<void()> onActivated;

    /// The deferred regeneration: one-shot, disarmed at its first tick.
    ui::Timer Timer1{this, "Timer1", 1};

  private:
    static constexpr ui::Rect kPageBounds{180, 720, 9240, 4080};
    std::vector<std::function<void()>> workStops_; // innermost last
    bool closeAfterWork_ = false;

    void PlaceOnPages();
    void MakeSample();
    void ConnectOwnCommands();
    ui::Picture* Page(int index);
    void ShowSample();
    void OnTxtProgNameChange();
    void OnCboFontsChange();
    void OnOptionClick();
    void OnTxtFolderChange();
    void OnChkNoFChangeClick();
    void OnLstFilesClick();
    void OnTimer1Timer();
    void OnCmdBrowseForOutputFolderClick();
    /// Brings lstFiles and List1 in step with the model's file list after it was replaced or appended to.
    void ShowFileList(bool replaced);
    /// The immediate regeneration, or the deferred one while a script file is being read.
    void RegenerateUnlessDeferred();

    platform::Platform& platform_;
    Script script_;
    std::unique_ptr<FileListTab> fileListTab_;
    bool deferRegeneration_ = false;
};

} // namespace script
