// setup/FrmConfig.cpp: the configuration notice.
#include "setup/FrmConfig.h"

#include "common/BuiltInPictures.h"

namespace setup {

FrmConfig::FrmConfig(ui::Host& host, const ui::Form& wizard, const SetupTexts& texts, std::string_view text)
    : ui::Form(host, "frmConfig", {0, 0, 6795, 720}), wizard_(wizard) {
    border = ui::BorderStyle::Fixed;
    controlBox = false;
    SetPointer(ui::MousePointer::Hourglass);
    imgConfig.SetBuiltInPicture(common::pictures::kConfig);
    ui::Font font = lblLabel.GetFont();
    font.bold = true;
    lblLabel.SetFont(font);
    lblLabel.SetText(text.empty() ? texts.configNotice : text);
    // The timer stays off until OnActivate, so the two seconds count from the moment the notice is
    // shown.
    timTime.SetEnabled(false);
    timTime.onTimer = [this] {
        // Disabling the timer first makes the notice close only once.
        timTime.SetEnabled(false);
        Unload();
    };
}

void FrmConfig::OnActivate() {
    const ui::Rect& wizard = wizard_.Bounds();
    const int height = Bounds().height;
    // The notice sits 300 in from the wizard's left edge and 500 narrower. For example, a wizard
    // at left 1000, top 2000, 7500 wide and 5000 high, with a notice 720 high, gives left 1300,
    // top 2000 + 2500 − 720 + 150 = 3930, and width 7000.
    SetBounds({wizard.left + 300, wizard.top + wizard.height / 2 - height + 150, wizard.width - 500, height});
    timTime.SetEnabled(true);
}

} // namespace setup
