// setup/DialogFont.cpp: the dialog font of a package on one window.
#include "setup/DialogFont.h"

#include "ui/Controls.h"

namespace setup {

namespace {

constexpr int kCyrillicCharset = 204;

} // namespace

void ApplyDialogFont(ui::Form& form, std::string_view fontName) {
    if (fontName.empty())
        return;
    for (ui::Control* control : form.Controls()) {
        if (control->Name() == "lblDEV" || !control->HasFont())
            continue;
        ui::Font font = control->GetFont();
        font.name = std::string(fontName);
        font.charset = kCyrillicCharset;
        control->SetFont(font);
    }
}

} // namespace setup
