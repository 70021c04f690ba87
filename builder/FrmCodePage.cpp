// builder/FrmCodePage.cpp: the language window.
#include "builder/FrmCodePage.h"

namespace builder {

namespace {

// These are the list indexes of the two items, in the order the constructor adds them.
constexpr int kRussian = 0;
constexpr int kEnglish = 1;

} // namespace

FrmCodePage::FrmCodePage(ui::Host& host)
    : ui::Form(host, "frmCodePage", {0, 0, 4620, 1800}, "Выбор языка установки") {
    border = ui::BorderStyle::FixedDialog;
    startPosition = ui::StartPosition::CenterOwner;
    cboLangCode.AddItem("Русский (Россия)");
    cboLangCode.AddItem("Английский (США)");
    cmdYes.isDefault = true;
    cmdNo.isCancel = true;
    cmdYes.onClick = [this] { Hide(); };
    // No, like Esc, returns to Russian before hiding, so Choice then reports Russian.
    cmdNo.onClick = [this] {
        cboLangCode.SetListIndex(kRussian);
        Hide();
    };
    // This only resets the selection; the window stays open.
    cmdDefault.onClick = [this] { cboLangCode.SetListIndex(kRussian); };
}

common::package::Language FrmCodePage::Choice() const {
    // Any index other than English gives Russian, including -1 when nothing is selected.
    return cboLangCode.ListIndex() == kEnglish ? common::package::Language::English
                                               : common::package::Language::Russian;
}

void FrmCodePage::OnLoad() {
    cboLangCode.SetListIndex(kRussian);
}

bool FrmCodePage::OnQueryUnload() {
    // The close box gives Russian.
    cboLangCode.SetListIndex(kRussian);
    // Returning true lets the close go ahead, with Russian already selected.
    return true;
}

} // namespace builder
