// setup/FrmConfig.h: the small notice laid over the wizard while fonts are installed and at the end of
// an installation; it closes itself when its timer fires.
#pragma once

#include "setup/SetupTexts.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <string_view>

namespace setup {

class FrmConfig : public ui::Form {
  public:
    /// `text` empty: the default configuration text. `wizard` is the window the notice covers.
    FrmConfig(ui::Host& host, const ui::Form& wizard, const SetupTexts& texts, std::string_view text);

    ui::Picture imgConfig{this, "imgConfig", {120, 120, 480, 480}, /*isImage=*/true};
    ui::Label lblLabel{this, "lblLabel", {720, 240, 5900, 255}};
    ui::Timer timTime{this, "timTime", 2000};

    void OnActivate() override;

  private:
    const ui::Form& wizard_;
};

} // namespace setup
