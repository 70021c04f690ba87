// builder/settings/FrmBackground.h: the background window settings of the installer, the 21 values of
// the script's background that progn.des carries.
#pragma once

#include "script/editor/FrmMain.h"
#include "ui/Form.h"

namespace builder {

// Edits window_.Model().background through public controls placed by their member initialisers.
// ShowModel copies the model into the controls on each loading, and StoreModel copies them back on
// "&Сохранить", field by field.
class FrmBackground : public ui::Form {
  public:
    /// Edits the background of `window`'s script (borrowed).
    FrmBackground(ui::Host& host, script::FrmMain& window);

    /// Every loading shows the script as it stands; "&Сохранить" stores the values and closes the window,
    /// so the next showing loads it again. Closing regenerates the script text.
    void OnLoad() override;
    // Runs on every close, with or without saving, so the script is regenerated even when nothing
    // was stored.
    void OnUnload() override;

    ui::Label lblHeading{this,
                         "lblHeading",
                         {120, 120, 7000, 255},
                         "Это окно позволяет настроить фон главного окна установки"};
    // Shows and stores background.isShown.
    ui::CheckBox chkUse{this, "chkUse", {120, 480, 4000, 255}, "&Включить фон главного окна"};
    ui::Label lblBack{this, "lblBack", {120, 840, 1800, 255}, "Фон"};
    // Its list index is background.style; the constructor fills the three entries.
    ui::ComboBox cboBack{this, "cboBack", {2040, 840, 3000, 315}};
    ui::Label lblBackColor{this, "lblBackColor", {120, 1200, 1800, 255}, "Цвет фона"};
    // Disabled in the constructor, so only cmdBackColor's colour picker changes it.
    ui::TextBox txtBackColor{this, "txtBackColor", {2040, 1200, 2400, 315}};
    ui::Button cmdBackColor{this, "cmdBackColor", {4560, 1200, 480, 315}, "..."};
    ui::Label lblCaption{this, "lblCaption", {120, 1560, 1800, 255}, "Имя окна"};
    ui::TextBox txtCaption{this, "txtCaption", {2040, 1560, 3000, 315}};
    // The constructor moves the controls from lblText through cmdTopShadowColor into this frame.
    ui::Frame fraTop{this, "fraTop", {120, 1980, 7000, 2160}, "Надпись наверху"};
    ui::Label lblText{this, "lblText", {120, 300, 1700, 255}, "Текст"};
    ui::TextBox txtText{this, "txtText", {1920, 240, 3000, 315}};
    // Stores background.isShadowShown. It sits in the top frame beside the caption text.
    ui::CheckBox chkUseShadow{this, "chkUseShadow", {5040, 300, 1800, 255}, "Включить тень"};
    ui::Label lblTopFont{this, "lblTopFont", {120, 660, 1700, 255}, "Шрифт"};
    // Filled from the main window's font list at the first loading only. As a DropDownCombo it
    // also keeps a font name typed in, which is saved as it stands.
    ui::ComboBox cboTopFont{this, "cboTopFont", {1920, 600, 3000, 315}, ui::ComboBox::Style::DropDownCombo};
    ui::Label lblTopSize{this, "lblTopSize", {120, 1020, 1700, 255}, "Размер шрифта"};
    ui::ComboBox cboTopSize{this, "cboTopSize", {1920, 960, 1200, 315}, ui::ComboBox::Style::DropDownCombo};
    ui::CheckBox chkTopBold{this, "chkTopBold", {3240, 990, 480, 255}, "B"};
    ui::CheckBox chkTopItalic{this, "chkTopItalic", {3780, 990, 480, 255}, "I"};
    ui::CheckBox chkTopUnderline{this, "chkTopUnderline", {4320, 990, 480, 255}, "U"};
    ui::Label lblTopColor{this, "lblTopColor", {120, 1380, 1700, 255}, "Цвет"};
    ui::TextBox txtTopColor{this, "txtTopColor", {1920, 1320, 1800, 315}};
    ui::Button cmdTopColor{this, "cmdTopColor", {3780, 1320, 480, 315}, "..."};
    ui::Label lblTopShadowColor{this, "lblTopShadowColor", {120, 1740, 1700, 255}, "Цвет тени"};
    ui::TextBox txtTopShadowColor{this, "txtTopShadowColor", {1920, 1680, 1800, 315}};
    ui::Button cmdTopShadowColor{this, "cmdTopShadowColor", {3780, 1680, 480, 315}, "..."};
    // Receives the controls from lblBottomText through cmdBottomColor in the constructor.
    ui::Frame fraBottom{this, "fraBottom", {120, 4260, 7000, 1800}, "Надпись внизу"};
    ui::Label lblBottomText{this, "lblBottomText", {120, 300, 1700, 255}, "Текст"};
    ui::TextBox txtBottomText{this, "txtBottomText", {1920, 240, 3000, 315}};
    ui::Label lblBottomFont{this, "lblBottomFont", {120, 660, 1700, 255}, "Шрифт"};
    ui::ComboBox cboBottomFont{
        this, "cboBottomFont", {1920, 600, 3000, 315}, ui::ComboBox::Style::DropDownCombo};
    ui::Label lblBottomFontSize{this, "lblBottomFontSize", {120, 1020, 1700, 255}, "Размер шрифта"};
    ui::ComboBox cboBottomFontSize{
        this, "cboBottomFontSize", {1920, 960, 1200, 315}, ui::ComboBox::Style::DropDownCombo};
    ui::CheckBox chkBottomBold{this, "chkBottomBold", {3240, 990, 480, 255}, "B"};
    ui::CheckBox chkBottomItalic{this, "chkBottomItalic", {3780, 990, 480, 255}, "I"};
    ui::CheckBox chkBottomUnderline{this, "chkBottomUnderline", {4320, 990, 480, 255}, "U"};
    ui::Label lblBottomColor{this, "lblBottomColor", {120, 1380, 1700, 255}, "Цвет"};
    ui::TextBox txtBottomColor{this, "txtBottomColor", {1920, 1320, 1800, 315}};
    ui::Button cmdBottomColor{this, "cmdBottomColor", {3780, 1320, 480, 315}, "..."};
    // Receives the background picture label, path box and button in the constructor.
    ui::Frame fraOther{this, "fraOther", {120, 6180, 7000, 720}, "Остальное"};
    ui::Label lblBackgroundPicture{this, "lblBackgroundPicture", {120, 300, 1700, 255}, "Рисунок фона"};
    ui::TextBox txtBackgroundPicture{this, "txtBackgroundPicture", {1920, 240, 4320, 315}};
    ui::Button cmdBackgroundPicture{this, "cmdBackgroundPicture", {6300, 240, 480, 315}, "..."};
    // Stores the controls into the model and unloads the window.
    ui::Button cmdSave{this, "cmdSave", {5800, 7020, 1320, 375}, "&Сохранить"};

  private:
    void ShowModel();
    void StoreModel();
    void PickColour(ui::TextBox& field);
    void PickPicture();

    // Borrowed and must outlive the form. Its model is read at each loading and written on saving,
    // and it is asked to regenerate on each close.
    script::FrmMain& window_;
    // Set by the first OnLoad so that the font lists are filled only once.
    bool isFilled_ = false;
};

} // namespace builder
