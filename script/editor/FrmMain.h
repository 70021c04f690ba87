// script/editor/FrmMain.h: the document window, as far as it owns its script: the fields and the file list
// that edit the model, the script text and its regeneration, Open, Save and the temporary script file.
#pragma once

#include "common/Status.h"
#include "platform/Platform.h"
#include "script/model/Script.h"
#include "ui/Form.h"

#include <functional>
#include <optional>
#include <string_view>

namespace script {

class FrmMain : public ui::Form {
  public:
    /// `platform` is borrowed and outlives the window. The frame gives the window its numbered caption.
    FrmMain(ui::Host& host, platform::Platform& platform);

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

    void OnLoad() override;

    // Tab " Окно установки".
    ui::Label lblProgName{this, "lblProgName", {120, 120, 4200, 255}, "Название &программы:"};
    ui::TextBox txtProgName{this, "txtProgName", {120, 390, 4200, 315}};
    ui::Label lblFonts{this, "lblFonts", {4560, 120, 3000, 255}, "&Шрифт по умолчанию:"};
    ui::ComboBox cboFonts{this, "cboFonts", {4560, 390, 3000, 315}, ui::ComboBox::Style::DropDownCombo};
    // Tab " Доп. настройки".
    ui::Frame fraOptions{this, "fraOptions", {120, 840, 5400, 1500}, "Специальные опции"};
    ui::CheckBox chkDontUseUninstall{
        this, "chkDontUseUninstall", {120, 240, 5100, 255}, "Не использовать утилиту деинсталляции"};
    ui::CheckBox chkAutoReg{
        this, "chkAutoReg", {120, 540, 5100, 255}, "Добавлять программу в список программ Windows"};
    ui::CheckBox chkArchiveEm{this,
                              "chkArchiveEm",
                              {120, 840, 5100, 255},
                              "&Архивировать файлы для увеличения дискового пространства"};
    ui::CheckBox chkNoMt{
        this, "chkNoMt", {120, 1140, 5100, 255}, "Не отображать окно выбора действия настройки"};
    ui::Frame fraOther{this, "fraOther", {5640, 840, 3720, 1500}, "Остальные"};
    ui::Label lblFolder{this, "lblFolder", {120, 240, 3480, 255}, "Папка по умолчанию:"};
    ui::TextBox txtFolder{this, "txtFolder", {120, 510, 3480, 315}};
    ui::CheckBox chkNoFChange{this, "chkNoFChange", {120, 960, 3480, 255}, "Не изменять"};
    // Tab " Список файлов": the display texts, and the hidden partner list in step with them.
    ui::ListBox lstFiles{this, "lstFiles", {120, 2460, 4500, 2400}};
    ui::ListBox List1{this, "List1", {4620, 2460, 60, 2400}};
    // Tab " Скрипт".
    ui::TextBox txtScript{this, "txtScript", {4800, 2460, 4560, 2400}, /*multiLine=*/true};
    ui::Button cmdLoadScript{this, "cmdLoadScript", {4800, 4980, 2220, 375}, "Загр&узить скрипт..."};
    ui::Button cmdSaveScript{this, "cmdSaveScript", {7140, 4980, 2220, 375}, "Сохранить скрипт к&ак..."};
    ui::Menu mnuFile{this, "mnuFile", "&Файл"};
    ui::Menu mnuFileBuild{this, "mnuFileBuild", "Создать &дистрибутив", &mnuFile, "F5"};
    ui::Menu mnuFileOpen{this, "mnuFileOpen", "&Открыть...", &mnuFile, "Ctrl+O"};
    ui::Menu mnuFileSave{this, "mnuFileSave", "&Сохранить...", &mnuFile, "Ctrl+S"};
    // Build page. The build itself lives in the builder, which connects these commands; the editor
    // only owns the controls and the output folder field.
    ui::Label lblNSOutput{this,
                          "lblNSOutput",
                          {120, 5460, 9240, 255},
                          "Папка вывода дистрибутива (оставьте поле пустым для вывода в стандартную папку):"};
    ui::TextBox txtNSOutput{this, "txtNSOutput", {120, 5730, 8700, 315}};
    ui::Button cmdBrowseForOutputFolder{this, "cmdBrowseForOutputFolder", {8880, 5730, 480, 315}, "..."};
    ui::Label lblCompileState{
        this, "lblCompileState", {120, 6120, 4500, 255}, "Статус: Компиляция не начата"};
    ui::ProgressBar proPro{this, "proPro", {120, 6420, 9240, 255}};
    ui::Label lblFileCopyPCNT{
        this, "lblFileCopyPCNT", {120, 6720, 4500, 255}, "Процент копирования файла: 0%"};
    ui::Button cmdBuild{this, "cmdBuild", {120, 7080, 2220, 375}, "Создать &дистрибутив"};
    ui::Button cmdCancel{this, "cmdCancel", {2460, 7080, 2220, 375}, "Отм&енить"};
    ui::Button cmdView{this, "cmdView", {4800, 7080, 2220, 375}, "Просмотр &результатов"};
    ui::Button cmdExit{this, "cmdExit", {7140, 7080, 2220, 375}, "З&акрыть"};
    /// Set by the builder: the Click of cmdBuild (and of mnuFileBuild), of cmdCancel and of cmdView.
    std::function<void()> onBuild;
    std::function<void()> onCancelBuild;
    std::function<void()> onViewResults;

    /// The deferred regeneration: one-shot, disarmed at its first tick.
    ui::Timer Timer1{this, "Timer1", 1};

  private:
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

    platform::Platform& platform_;
    Script script_;
};

} // namespace script
