// setup/DialogFont.h: the package's dialog font (progn.des line 2), given to every Setup dialog.
#pragma once

#include "ui/Form.h"

#include <string_view>

namespace setup {

/// Every control with a font takes the face `fontName` and the Cyrillic character set, keeping its size
/// and style; the link to the maker's web page `lblDEV` keeps its own. Nothing when the face is empty.
void ApplyDialogFont(ui::Form& form, std::string_view fontName);

} // namespace setup
