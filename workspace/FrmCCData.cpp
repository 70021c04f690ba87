// workspace/FrmCCData.cpp: the properties window of the distribution browser.
#include "workspace/FrmCCData.h"

#include "ui/Host.h"

namespace workspace {

// Enter and Escape both close the window because cmdClose is both the default and the cancel
// button. Help calls whatever onHelp the owner set, and does nothing when it is unset.
FrmCCData::FrmCCData(ui::Host& host)
    : ui::Form(host, "frmCCData", {0, 0, 7065, 3090}, "Информация о дистрибутиве") {
    border = ui::BorderStyle::FixedDialog;
    showInTaskbar = false;
    startPosition = ui::StartPosition::CenterOwner;
    linTop.SetBackColor(ui::SystemColor(16));
    linBottom.SetBackColor(0x00FFFFFF);
    cmdClose.isDefault = true;
    cmdClose.isCancel = true;
    cmdHelp.onClick = [this] {
        if (onHelp)
            onHelp();
    };
    // Copy puts the label's whole text, as shown, on the clipboard.
    cmdCopy.onClick = [this] { GetHost().SetClipboardText(lblCCTextData.Text()); };
    cmdClose.onClick = [this] { Unload(); };
}

void FrmCCData::OnLoad() {
    // The lines are declared 6000 wide on a 7065-wide form, so here each keeps its place and
    // height and takes the form's width.
    for (ui::Picture* line : {&linTop, &linBottom}) {
        ui::Rect bounds = line->Bounds();
        bounds.width = Bounds().width;
        line->SetBounds(bounds);
    }
}

void FrmCCData::ShowText(std::string_view text) {
    lblCCTextData.SetText(text);
    ShowModal();
    // The window is unloaded once the modal loop returns, whichever button or key ended it.
    Unload();
}

} // namespace workspace
