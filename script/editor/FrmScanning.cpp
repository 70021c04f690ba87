// script/editor/FrmScanning.cpp: the scanning window.
#include "script/editor/FrmScanning.h"

#include "ui/Host.h"

namespace script {

// The dialog has a fixed border, no control box and no taskbar entry, and it opens centred over
// its owner.
FrmScanning::FrmScanning(ui::Host& host)
    : ui::Form(host, "frmScanning", {0, 0, 5760, 1260}, "Сканирование папки...") {
    border = ui::BorderStyle::FixedDialog;
    controlBox = false;
    showInTaskbar = false;
    startPosition = ui::StartPosition::CenterOwner;
    lblProgress.wordWrap = false;
}

void FrmScanning::ShowProgress(std::string_view text) {
    lblProgress.SetText(text);
    // Handles pending messages so that the new text is painted before the caller's work goes on;
    // input to other windows is handled here as well.
    GetHost().DoEvents();
}

} // namespace script
