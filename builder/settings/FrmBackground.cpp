// builder/settings/FrmBackground.cpp: the background window: the script's values shown at every loading
// and stored back by "&Сохранить".
#include "builder/settings/FrmBackground.h"

#include "common/Colour.h"
#include "ui/Host.h"

#include <initializer_list>
#include <string>

namespace builder {

namespace {

// Gives the check box value 1 or 0. StoreModel takes only 1 as true, so any other state a box may
// hold is saved as false.
int CheckValue(bool on) {
    return on ? 1 : 0;
}

} // namespace

// The top, bottom and other controls are declared with the form as parent and moved into their
// frames here. The order in which the combo entries are added fixes the indexes the model stores.
FrmBackground::FrmBackground(ui::Host& host, script::FrmMain& window)
    : ui::Form(host, "frmBackground", {0, 0, 7440, 7920}, "Настройки фона окна"), window_(window) {
    border = ui::BorderStyle::FixedDialog;
    startPosition = ui::StartPosition::CenterOwner;
    for (ui::Control* inTop : std::initializer_list<ui::Control*>{
             &lblText, &txtText, &chkUseShadow, &lblTopFont, &cboTopFont, &lblTopSize, &cboTopSize,
             &chkTopBold, &chkTopItalic, &chkTopUnderline, &lblTopColor, &txtTopColor, &cmdTopColor,
             &lblTopShadowColor, &txtTopShadowColor, &cmdTopShadowColor})
        inTop->SetContainer(&fraTop);
    for (ui::Control* inBottom : std::initializer_list<ui::Control*>{
             &lblBottomText, &txtBottomText, &lblBottomFont, &cboBottomFont, &lblBottomFontSize,
             &cboBottomFontSize, &chkBottomBold, &chkBottomItalic, &chkBottomUnderline, &lblBottomColor,
             &txtBottomColor, &cmdBottomColor})
        inBottom->SetContainer(&fraBottom);
    for (ui::Control* inOther : std::initializer_list<ui::Control*>{
             &lblBackgroundPicture, &txtBackgroundPicture, &cmdBackgroundPicture})
        inOther->SetContainer(&fraOther);
    // The entry order fixes background.style: index 0, 1 and 2 for these three styles as listed.
    for (const char* style : {"Синий градиент", "Оранжевый градиент", "Цвет по выбору"})
        cboBack.AddItem(style);
    // Sizes are offered as text and stored as text. The size boxes are DropDownCombo, so a size
    // typed in that is not on the list is kept as typed.
    for (const char* size : {"10", "12", "14", "16", "18", "20", "22", "24", "26", "28", "30"})
        cboTopSize.AddItem(size);
    for (const char* size : {"8", "10", "12", "14", "16", "18", "20", "22", "24", "36", "48", "72"})
        cboBottomFontSize.AddItem(size);
    // Colours are set only through their colour buttons.
    for (ui::TextBox* colour : {&txtBackColor, &txtTopColor, &txtTopShadowColor, &txtBottomColor})
        colour->SetEnabled(false);
    // Each colour button edits only its own disabled text box.
    cmdBackColor.onClick = [this] { PickColour(txtBackColor); };
    cmdTopColor.onClick = [this] { PickColour(txtTopColor); };
    cmdTopShadowColor.onClick = [this] { PickColour(txtTopShadowColor); };
    cmdBottomColor.onClick = [this] { PickColour(txtBottomColor); };
    cmdBackgroundPicture.onClick = [this] { PickPicture(); };
    // Storing must come before Unload, because closing regenerates the script text from the model.
    cmdSave.onClick = [this] {
        StoreModel();
        Unload();
    };
}

void FrmBackground::OnLoad() {
    // Fonts are copied from the main window's font box once for each form object. A later loading
    // keeps the lists it already has, so fonts added to the main window after the first loading do
    // not appear.
    if (!isFilled_) {
        isFilled_ = true;
        for (int i = 0; i < window_.cboFonts.Count(); ++i) {
            cboTopFont.AddItem(window_.cboFonts.ItemText(i));
            cboBottomFont.AddItem(window_.cboFonts.ItemText(i));
        }
    }
    // Every loading overwrites the controls from the model, so edits made in a showing that closed
    // without saving are gone.
    ShowModel();
}

void FrmBackground::OnUnload() {
    window_.Regenerate();
}

void FrmBackground::ShowModel() {
    const script::Background& b = window_.Model().background;
    chkUse.SetValue(CheckValue(b.isShown));
    // A style the box does not offer (-1: none chosen) shows no choice, so that saving keeps it.
    cboBack.SetListIndex(b.style >= 0 && b.style < cboBack.Count() ? b.style : -1);
    txtBackColor.SetText(b.backColour);
    txtCaption.SetText(b.caption);
    txtText.SetText(b.topText);
    cboTopFont.SetText(b.topFont);
    cboTopSize.SetText(b.topFontSize);
    chkTopBold.SetValue(CheckValue(b.topBold));
    chkTopItalic.SetValue(CheckValue(b.topItalic));
    chkTopUnderline.SetValue(CheckValue(b.topUnderline));
    txtTopColor.SetText(b.topColour);
    chkUseShadow.SetValue(CheckValue(b.isShadowShown));
    txtTopShadowColor.SetText(b.shadowColour);
    txtBottomText.SetText(b.bottomText);
    cboBottomFont.SetText(b.bottomFont);
    cboBottomFontSize.SetText(b.bottomFontSize);
    chkBottomBold.SetValue(CheckValue(b.bottomBold));
    chkBottomItalic.SetValue(CheckValue(b.bottomItalic));
    chkBottomUnderline.SetValue(CheckValue(b.bottomUnderline));
    txtBottomColor.SetText(b.bottomColour);
    txtBackgroundPicture.SetText(b.picture);
}

void FrmBackground::StoreModel() {
    script::Background& b = window_.Model().background;
    b.isShown = chkUse.Value() == 1;
    // When no style is chosen (-1), b.style is left as it was. For example, a style of 5 from the
    // script, beyond the three entries, shows no choice and is saved back as 5.
    if (cboBack.ListIndex() >= 0)
        b.style = cboBack.ListIndex();
    b.backColour = txtBackColor.Text();
    b.caption = txtCaption.Text();
    b.topText = txtText.Text();
    b.topFont = cboTopFont.Text();
    b.topFontSize = cboTopSize.Text();
    b.topBold = chkTopBold.Value() == 1;
    b.topItalic = chkTopItalic.Value() == 1;
    b.topUnderline = chkTopUnderline.Value() == 1;
    b.topColour = txtTopColor.Text();
    b.isShadowShown = chkUseShadow.Value() == 1;
    b.shadowColour = txtTopShadowColor.Text();
    b.bottomText = txtBottomText.Text();
    b.bottomFont = cboBottomFont.Text();
    b.bottomFontSize = cboBottomFontSize.Text();
    b.bottomBold = chkBottomBold.Value() == 1;
    b.bottomItalic = chkBottomItalic.Value() == 1;
    b.bottomUnderline = chkBottomUnderline.Value() == 1;
    b.bottomColour = txtBottomColor.Text();
    b.picture = txtBackgroundPicture.Text();
}

void FrmBackground::PickColour(ui::TextBox& field) {
    // A text that does not parse opens the picker at 0. The chosen colour is written back as a
    // decimal number, for example 255 becomes "255".
    const std::uint32_t initial = common::colour::Parse(field.Text()).value_or(0);
    if (const std::optional<std::uint32_t> chosen = GetHost().ChooseColor(initial))
        field.SetText(std::to_string(*chosen));
}

void FrmBackground::PickPicture() {
    ui::FileDialogOptions options;
    options.title = "Выберите изображение";
    options.filter = "Рисунки BMP (*.bmp)|*.bmp|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|GIF (*.gif)|*.gif";
    // Cancelling the dialog leaves the picture path as it was.
    if (const std::optional<std::string> path = GetHost().OpenFileDialog(options))
        txtBackgroundPicture.SetText(*path);
}

} // namespace builder
