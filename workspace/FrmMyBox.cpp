// workspace/FrmMyBox.cpp: the text input dialog.
#include "workspace/FrmMyBox.h"

#include "workspace/ProgramInfo.h"

namespace workspace {

FrmMyBox::FrmMyBox(ui::Host& host) : ui::Form(host, "frmMyBox", {0, 0, 5205, 1545}, kAppTitle) {
    border = ui::BorderStyle::FixedDialog;
    showInTaskbar = false;
    startPosition = ui::StartPosition::CenterOwner;
    cmdOK.isDefault = true;
    cmdCancel.isCancel = true;
    // OK records acceptance before unloading. Cancel leaves accepted_ false, so Ask reports "-1".
    cmdOK.onClick = [this] {
        accepted_ = true;
        Unload();
    };
    cmdCancel.onClick = [this] { Unload(); };
}

std::string FrmMyBox::Ask(std::string_view prompt, std::string_view initial) {
    // Reset on every call, so an OK from an earlier use does not carry over.
    accepted_ = false;
    lblCaption.SetText(prompt);
    txtData.SetText(initial);
    ShowModal();
    Unload();
    const std::string& typed = txtData.Text();
    // find_first_not_of(' ') finds nothing for "" or "   ", and both give "-1". An entry like "
    // a" is returned with its spaces intact.
    if (!accepted_ || typed.find_first_not_of(' ') == std::string::npos)
        return "-1";
    return typed;
}

} // namespace workspace
