// workspace/FrmSignPassword.cpp: the certificate password box.
#include "workspace/FrmSignPassword.h"

namespace workspace {

FrmSignPassword::FrmSignPassword(ui::Host& host)
    : ui::Form(host, "frmSignPassword", {0, 0, 5760, 2100}, "Подпись дистрибутива") {
    border = ui::BorderStyle::FixedDialog;
    showInTaskbar = false;
    startPosition = ui::StartPosition::CenterOwner;
    txtPassword.password = true;
    cmdOK.isDefault = true;
    cmdCancel.isCancel = true;
    // accepted_ is set before the unload, so Ask can tell OK apart from Cancel or any other way of
    // closing.
    cmdOK.onClick = [this] {
        accepted_ = true;
        Unload();
    };
    cmdCancel.onClick = [this] { Unload(); };
}

std::optional<std::string> FrmSignPassword::Ask(std::string_view certificate) {
    // Reset on each call, so an earlier OK cannot carry over into this one.
    accepted_ = false;
    lblPrompt.SetText("Введите пароль сертификата " + std::string(certificate) + ":");
    txtPassword.SetText("");
    ShowModal();
    Unload();
    std::optional<std::string> password;
    if (accepted_)
        password = txtPassword.Text();
    // The box is cleared once the text has been read, so the form keeps no copy of the password.
    txtPassword.SetText("");
    return password;
}

} // namespace workspace
