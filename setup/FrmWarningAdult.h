// setup/FrmWarningAdult.h: the fatal error dialog of the installation: the message, Copy and Close;
// closing it ends Setup.
#pragma once

#include "platform/Process.h"
#include "setup/SetupTexts.h"
#include "ui/Controls.h"
#include "ui/Form.h"

namespace setup {

/// The kinds of installation error the handler tells apart.
enum class InstallError { FileNotFound, FileExists, Other };

/// The dialog's message: the header, an empty line and the reason; `number` only counts for Other.
std::string InstallErrorMessage(const SetupTexts& texts, InstallError error, unsigned number);

class FrmWarningAdult : public ui::Form {
  public:
    FrmWarningAdult(ui::Host& host, platform::Processes& processes, const SetupTexts& texts);

    ui::Picture imgError{this, "imgError", {120, 120, 480, 480}, /*isImage=*/true};
    ui::Label lblWarn{this, "lblWarn", {720, 120, 5280, 855}};
    ui::Button cmdCopy{this, "cmdCopy", {3240, 1080, 1335, 375}};
    ui::Button cmdAccept{this, "cmdAccept", {4680, 1080, 1335, 375}};

  private:
    platform::Processes& processes_;
};

} // namespace setup
