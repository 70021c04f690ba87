// ui/win32/InputBoxForm.h: the text input box of the Win32 host, a form of ours shown modally.
#pragma once

#include "ui/Form.h"

#include <optional>
#include <string>

namespace ui::win32 {

class InputBoxForm : public Form {
  public:
    InputBoxForm(Host& host, std::string_view prompt, std::string_view title, std::string_view initial);
    /// Shows it modally; the typed text after OK, none after Cancel or closing.
    std::optional<std::string> Ask();

  private:
    Label lblPrompt{this, "lblPrompt", {120, 120, 4400, 1200}};
    Button cmdOk{this, "cmdOk", {4680, 120, 1200, 375}, "OK"};
    Button cmdCancel{this, "cmdCancel", {4680, 600, 1200, 375}, "Отмена"};
    TextBox txtAnswer{this, "txtAnswer", {120, 1440, 5760, 315}};
    std::optional<std::string> answer_;
};

} // namespace ui::win32
