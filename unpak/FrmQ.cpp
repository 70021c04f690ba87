// unpak/FrmQ.cpp: the question-and-report box; every call of QBox makes a fresh one, so each starts in
// the design-time state.
#include "unpak/FrmQ.h"

#include "common/BuiltInPictures.h"
#include "ui/Host.h"

namespace unpak {

namespace {

constexpr int kCyrillicCharset = 204;

} // namespace

FrmQ::FrmQ(ui::Host& host, const UnpakTexts& texts, std::string_view fontName,
           std::function<void(const std::string& text)> onSave)
    : ui::Form(host, "frmQ", {0, 0, 5610, 3810}), onSave_(std::move(onSave)) {
    border = ui::BorderStyle::FixedDialog;
    controlBox = false;
    showInTaskbar = false;
    startPosition = ui::StartPosition::CenterOwner;

    Image1.SetBuiltInPicture(common::pictures::kQuestion);
    Image2.SetBuiltInPicture(common::pictures::kReport);
    ui::Font title{"Tahoma", 8.25, true};
    lblQ.SetFont(title);
    txtText.readOnly = true;
    // Yes and Save the report share a place; only the one of the mode is shown, so neither can cover the
    // other.
    cmdSave.SetVisible(false);
    cmdOK.SetVisible(false);
    cmdYes.isDefault = true;
    cmdNo.isCancel = true;
    if (texts.language == Language::English) {
        cmdYes.SetText(texts.yesButton);
        cmdNo.SetText(texts.noButton);
        cmdOK.SetText(texts.closeButton);
        cmdSave.SetText(texts.saveButton);
    }
    if (!fontName.empty()) {
        for (ui::Control* control : Controls()) {
            if (!control->HasFont())
                continue;
            ui::Font font = control->GetFont();
            font.name = std::string(fontName);
            font.charset = kCyrillicCharset;
            control->SetFont(font);
        }
    }

    cmdYes.onClick = [this] { Answer(kYes); };
    cmdNo.onClick = [this] { Answer(kNo); };
    cmdOK.onClick = [this] { Answer(kClose); };
    cmdSave.onClick = [this] {
        if (onSave_)
            onSave_(txtText.Text());
    };
}

void FrmQ::Prepare(std::string_view title, std::string_view text, QMode mode) {
    SetCaption(title);
    lblQ.SetText(title);
    txtText.SetText(text);
    if (mode == QMode::Question)
        return;
    cmdYes.SetVisible(false);
    cmdNo.SetVisible(false);
    cmdSave.SetVisible(true);
    cmdOK.SetVisible(true);
    // Enter closes a report; a file is saved only by its own button.
    cmdYes.isDefault = false;
    cmdOK.isDefault = true;
    cmdOK.isCancel = true;
    if (mode == QMode::Report)
        Image1.SetVisible(false);
}

void FrmQ::Answer(int answer) {
    q = answer;
    Hide();
}

} // namespace unpak
