// builder/settings/FrmDialog.h: the custom dialog window: up to five dialog files of the script, their
// names shown and their full paths kept in a hidden list beside them.
#pragma once

#include "script/editor/FrmMain.h"
#include "ui/Form.h"

namespace builder {

class FrmDialog : public ui::Form {
  public:
    /// Edits the custom dialog list of `window`'s script (borrowed).
    FrmDialog(ui::Host& host, script::FrmMain& window);

    /// Every loading shows the script's list as it stands; "&Сохранить" closes the window, so the next
    /// showing loads it again. Closing regenerates the script text.
    void OnLoad() override;
    void OnUnload() override;

    ui::Label lblHeading{this,
                         "lblHeading",
                         {120, 120, 6000, 255},
                         "Это окно позволит добавить до 5 нестандартных диалогов в Вашу инсталляцию."};
    ui::ListBox lstFiles{this, "lstFiles", {120, 480, 4800, 1800}};
    ui::ListBox lstRealFiles{this, "lstRealFiles", {4980, 480, 60, 1800}};
    ui::Button cmdAdd{this, "cmdAdd", {5160, 480, 960, 375}, "+"};
    ui::Button cmdDelete{this, "cmdDelete", {5160, 960, 960, 375}, "Удалить"};
    ui::Button cmdUp{this, "cmdUp", {5160, 1440, 960, 375}, "^"};
    ui::Button cmdDown{this, "cmdDown", {5160, 1920, 960, 375}, "v"};
    ui::Button cmdSave{this, "cmdSave", {4800, 2520, 1320, 375}, "&Сохранить"};

  private:
    void OnCmdAddClick();
    void OnCmdDeleteClick();
    void Move(int offset);
    /// Puts the two lists into the script.
    void Store();

    script::FrmMain& window_;
};

} // namespace builder
