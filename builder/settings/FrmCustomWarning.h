// builder/settings/FrmCustomWarning.h: the custom warning window: one warning box for the whole run of
// the tool, written into warnings.ini by its Save and by every later build.
#pragma once

#include "builder/FrmCompile.h"
#include "common/package/Warnings.h"
#include "platform/FileSystem.h"
#include "ui/Form.h"

#include <functional>
#include <string>
#include <string_view>

namespace builder {

class FrmCustomWarning : public ui::Form {
  public:
    /// Both are borrowed.
    FrmCustomWarning(ui::Host& host, platform::FileSystem& fs, FrmCompile& compile);

    /// The warning as the controls hold it.
    common::package::CustomWarning Warning() const;
    /// "&Сохранить" for a package folder: writes warnings.ini there (nothing without a folder), sets
    /// HIDDEN_Flag, hides the window and adds the message line.
    void SaveTo(std::string_view packageFolder);
    bool IsSaved() const { return HIDDEN_Flag; }

    /// The package folder of the active document window (the output folder rule), asked by "&Сохранить";
    /// without it, or when it gives an empty text, no warnings.ini is written.
    std::function<std::string()> packageFolder;
    /// Runs after each save: the frame hands the warning to every build.
    std::function<void(const common::package::CustomWarning&)> onSaved;

    void OnLoad() override;

    ui::Label lblHeading{this,
                         "lblHeading",
                         {120, 120, 6000, 255},
                         "Это окно позволяет задать параметры заказного предупреждения"};
    ui::Label lblName{this, "lblName", {120, 480, 2000, 255}, "&Название окна:"};
    ui::TextBox txtName{this, "txtName", {2160, 480, 3960, 315}};
    ui::Label lblType{this, "lblType", {120, 900, 2000, 255}, "&Тип окна:"};
    ui::ComboBox cboType{this, "cboType", {2160, 900, 3960, 315}};
    ui::Label lblText{this, "lblText", {120, 1320, 2000, 255}, "&Текст в окне:"};
    ui::TextBox txtText{this, "txtText", {2160, 1320, 3960, 1215}, /*multiLine=*/true};
    ui::Label lblButtons{this, "lblButtons", {120, 2640, 2000, 255}, "&Кнопки:"};
    ui::ComboBox cboButtons{this, "cboButtons", {2160, 2640, 3960, 315}};
    ui::Label lblVersion{this, "lblVersion", {120, 3060, 4000, 255}, "Показывать только при версии Windows:"};
    ui::TextBox txtVersion{this, "txtVersion", {4200, 3060, 1920, 315}};
    ui::CheckBox chkBefore{this, "chkBefore", {120, 3480, 6000, 255}, "Показать окно до установки программы"};
    ui::Button cmdSave{this, "cmdSave", {4800, 3900, 1320, 375}, "&Сохранить"};

    bool HIDDEN_Flag = false;

  private:
    platform::FileSystem& fs_;
    FrmCompile& compile_;
};

} // namespace builder
