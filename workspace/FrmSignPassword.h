// workspace/FrmSignPassword.h: the password box a build that signs asks the certificate's password in.
#pragma once

#include "ui/Form.h"

#include <optional>
#include <string>
#include <string_view>

namespace workspace {

class FrmSignPassword : public ui::Form {
  public:
    explicit FrmSignPassword(ui::Host& host);

    /// Shows the box modally for the certificate file `certificate`; the typed password, or none after
    /// Cancel. The box keeps nothing of it afterwards.
    std::optional<std::string> Ask(std::string_view certificate);

    ui::Label lblPrompt{this, "lblPrompt", {120, 120, 5400, 495}};
    ui::TextBox txtPassword{this, "txtPassword", {120, 720, 5400, 315}};
    ui::Button cmdOK{this, "cmdOK", {3120, 1200, 1095, 375}, "&OK"};
    ui::Button cmdCancel{this, "cmdCancel", {4425, 1200, 1095, 375}, "Отм&ена"};

  private:
    bool accepted_ = false;
};

} // namespace workspace
