// script/editor/FrmScanning.h: the scanning window of the folder import: one line of progress text.
#pragma once

#include "ui/Form.h"

#include <string_view>

namespace script {

class FrmScanning : public ui::Form {
  public:
    explicit FrmScanning(ui::Host& host);

    /// Shows `text` as the progress line and lets the windows repaint and take input.
    void ShowProgress(std::string_view text);

    ui::Label lblHeading{this, "lblHeading", {120, 120, 5400, 255}, "Идет сканирование папки..."};
    ui::Label lblProgress{this, "lblProgress", {120, 480, 5400, 255}};
};

} // namespace script
