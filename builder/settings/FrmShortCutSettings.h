// builder/settings/FrmShortCutSettings.h: the shortcut window: the script's shortcut lines in the
// ten-field form of shell.ini, and their save into the default package folder.
#pragma once

#include "platform/FileSystem.h"
#include "script/editor/FrmMain.h"
#include "ui/Form.h"

namespace builder {

class FrmShortCutSettings : public ui::Form {
  public:
    /// Edits the shortcut list of `window`'s script; both are borrowed.
    FrmShortCutSettings(ui::Host& host, platform::FileSystem& fs, script::FrmMain& window);

    /// Every loading shows the script's list as it stands; "&Сохранить" closes the window, so the next
    /// showing loads it again. Closing regenerates the script text.
    void OnLoad() override;
    void OnUnload() override;

    ui::Label lblHeading{
        this, "lblHeading", {120, 120, 7000, 255}, "Это окно позволяет создать ярлыки для вашей установки."};
    ui::ListBox lstShortcuts{this, "lstShortcuts", {120, 480, 7000, 1500}};
    ui::Label lblShortcutDest{this, "lblShortcutDest", {120, 2100, 2200, 255}, "Папка &ярлыка:"};
    ui::ComboBox cboShortcutDest{this, "cboShortcutDest", {2400, 2100, 4720, 315}};
    ui::Label lblSubFolder{this, "lblSubFolder", {120, 2460, 2200, 255}, "&Подпапка ярлыка:"};
    ui::TextBox txtSubFolder{this, "txtSubFolder", {2400, 2460, 4720, 315}};
    ui::Label lblName{this, "lblName", {120, 2820, 2200, 255}, "&Имя ярлыка:"};
    ui::TextBox txtName{this, "txtName", {2400, 2820, 4720, 315}};
    ui::Label lblObjectName{this, "lblObjectName", {120, 3180, 2200, 255}, "Имя &объекта:"};
    ui::TextBox txtObjectName{this, "txtObjectName", {2400, 3180, 4720, 315}};
    ui::Label lblPath{this, "lblPath", {120, 3540, 2200, 255}, "&Место объекта:"};
    ui::TextBox txtPath{this, "txtPath", {2400, 3540, 4720, 315}};
    ui::Label lblHotKey{this, "lblHotKey", {120, 3900, 2200, 255}, "&Горячая клавиша:"};
    ui::TextBox txtHotKey{this, "txtHotKey", {2400, 3900, 4720, 315}};
    ui::Label lblIcon{this, "lblIcon", {120, 4260, 2200, 255}, "И&конка:"};
    ui::TextBox txtIcon{this, "txtIcon", {2400, 4260, 4720, 315}};
    ui::Label lblWorkingDirectory{this, "lblWorkingDirectory", {120, 4620, 2200, 255}, "&Рабочая папка:"};
    ui::TextBox txtWorkingDirectory{this, "txtWorkingDirectory", {2400, 4620, 4720, 315}};
    ui::Label lblWindowType{this, "lblWindowType", {120, 4980, 2200, 255}, "&Вид окна:"};
    ui::ComboBox cboWindowType{this, "cboWindowType", {2400, 4980, 4720, 315}};
    ui::Label lblDescription{this, "lblDescription", {120, 5340, 2200, 255}, "&Описание ярлыка:"};
    ui::TextBox txtDescription{this, "txtDescription", {2400, 5340, 4720, 315}};
    ui::Button cmdAdd{this, "cmdAdd", {120, 5820, 1320, 375}, "+"};
    ui::Button cmdDelete{this, "cmdDelete", {1560, 5820, 1320, 375}, "-"};
    ui::Button cmdSave{this, "cmdSave", {5800, 5820, 1320, 375}, "&Сохранить"};

  private:
    void OnCmdAddClick();
    void OnCmdDeleteClick();
    void OnCmdSaveClick();

    platform::FileSystem& fs_;
    script::FrmMain& window_;
};

} // namespace builder
