// builder/settings/FrmBackground.h: the background window settings of the installer, the 21 values of
// the script's background that progn.des carries.
#pragma once

#include "script/editor/FrmMain.h"
#include "ui/Form.h"

namespace builder {

class FrmBackground : public ui::Form {
  public:
    /// Edits the background of `window`'s script (borrowed).
    FrmBackground(ui::Host& host, script::FrmMain& window);

    void OnLoad() override;

    ui::Label lblHeading{this,
                         "lblHeading",
                         {120, 120, 7000, 255},
                         "Это окно позволяет настроить фон главного окна установки"};
    ui::CheckBox chkUse{this, "chkUse", {120, 480, 4000, 255}, "&Включить фон главного окна"};
    ui::Label lblBack{this, "lblBack", {120, 840, 1800, 255}, "Фон"};
    ui::ComboBox cboBack{this, "cboBack", {2040, 840, 3000, 315}};
    ui::Label lblBackColor{this, "lblBackColor", {120, 1200, 1800, 255}, "Цвет фона"};
    ui::TextBox txtBackColor{this, "txtBackColor", {2040, 1200, 2400, 315}};
    ui::Button cmdBackColor{this, "cmdBackColor", {4560, 1200, 480, 315}, "..."};
    ui::Label lblCaption{this, "lblCaption", {120, 1560, 1800, 255}, "Имя окна"};
    ui::TextBox txtCaption{this, "txtCaption", {2040, 1560, 3000, 315}};
    ui::Frame fraTop{this, "fraTop", {120, 1980, 7000, 1800}, "Надпись наверху"};
    ui::TextBox txtText{this, "txtText", {1920, 240, 3000, 315}};
    ui::ComboBox cboTopFont{this, "cboTopFont", {1920, 600, 3000, 315}, ui::ComboBox::Style::DropDownCombo};
    ui::ComboBox cboTopSize{this, "cboTopSize", {1920, 960, 1200, 315}, ui::ComboBox::Style::DropDownCombo};
    ui::CheckBox chkTopBold{this, "chkTopBold", {3240, 960, 480, 255}, "B"};
    ui::CheckBox chkTopItalic{this, "chkTopItalic", {3780, 960, 480, 255}, "I"};
    ui::CheckBox chkTopUnderline{this, "chkTopUnderline", {4320, 960, 480, 255}, "U"};
    ui::TextBox txtTopColor{this, "txtTopColor", {1920, 1320, 1800, 315}};
    ui::Button cmdTopColor{this, "cmdTopColor", {3780, 1320, 480, 315}, "..."};
    ui::CheckBox chkUseShadow{this, "chkUseShadow", {4440, 240, 2400, 255}, "Включить тень"};
    ui::TextBox txtTopShadowColor{this, "txtTopShadowColor", {4440, 600, 1800, 315}};
    ui::Button cmdTopShadowColor{this, "cmdTopShadowColor", {6300, 600, 480, 315}, "..."};
    ui::Frame fraBottom{this, "fraBottom", {120, 3900, 7000, 1440}, "Надпись внизу"};
    ui::TextBox txtBottomText{this, "txtBottomText", {1920, 240, 3000, 315}};
    ui::ComboBox cboBottomFont{
        this, "cboBottomFont", {1920, 600, 3000, 315}, ui::ComboBox::Style::DropDownCombo};
    ui::ComboBox cboBottomFontSize{
        this, "cboBottomFontSize", {1920, 960, 1200, 315}, ui::ComboBox::Style::DropDownCombo};
    ui::CheckBox chkBottomBold{this, "chkBottomBold", {3240, 960, 480, 255}, "B"};
    ui::CheckBox chkBottomItalic{this, "chkBottomItalic", {3780, 960, 480, 255}, "I"};
    ui::CheckBox chkBottomUnderline{this, "chkBottomUnderline", {4320, 960, 480, 255}, "U"};
    ui::TextBox txtBottomColor{this, "txtBottomColor", {5040, 600, 1200, 315}};
    ui::Button cmdBottomColor{this, "cmdBottomColor", {6300, 600, 480, 315}, "..."};
    ui::Frame fraOther{this, "fraOther", {120, 5460, 7000, 720}, "Остальное"};
    ui::TextBox txtBackgroundPicture{this, "txtBackgroundPicture", {1920, 240, 4320, 315}};
    ui::Button cmdBackgroundPicture{this, "cmdBackgroundPicture", {6300, 240, 480, 315}, "..."};
    ui::Button cmdSave{this, "cmdSave", {5800, 6300, 1320, 375}, "&Сохранить"};

  private:
    void ShowModel();
    void StoreModel();
    void PickColour(ui::TextBox& field);
    void PickPicture();

    script::FrmMain& window_;
    bool isFilled_ = false;
};

} // namespace builder
