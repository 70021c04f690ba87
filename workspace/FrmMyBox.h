// workspace/FrmMyBox.h: the small text input dialog other windows ask with a prompt and an initial text.
#pragma once

#include "ui/Form.h"

#include <string>
#include <string_view>

namespace workspace {

class FrmMyBox : public ui::Form {
  public:
    explicit FrmMyBox(ui::Host& host);

    /// Shows the dialog modally; the typed text as it stands, or "-1" after Cancel or for an empty or
    /// blank entry. The dialog is unloaded after each use.
    std::string Ask(std::string_view prompt, std::string_view initial);

    ui::Label lblCaption{this, "lblCaption", {120, 120, 3720, 495}};
    ui::TextBox txtData{this, "txtData", {120, 660, 3720, 315}};
    ui::Button cmdOK{this, "cmdOK", {3960, 120, 1095, 375}, "&OK"};
    ui::Button cmdCancel{this, "cmdCancel", {3960, 600, 1095, 375}, "Отм&ена"};

  private:
    bool accepted_ = false;
};

} // namespace workspace
