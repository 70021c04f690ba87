// workspace/FrmSearch.h: the modeless find dialog: selects the first occurrence of a text in the script
// text of the frame's active document window, and gives find next its text and case option.
#pragma once

#include "platform/Environment.h"
#include "script/editor/FrmMain.h"
#include "ui/Form.h"

#include <functional>

namespace workspace {

class FrmSearch : public ui::Form {
  public:
    /// `env` is borrowed and outlives the dialog.
    FrmSearch(ui::Host& host, platform::Environment& env);

    /// Set by the frame: its active document window at the moment of the click, or none.
    std::function<script::FrmMain*()> activeDocument;

    ui::Label lblFind{this, "lblFind", {90, 60, 420, 225}, "Что:"};
    ui::TextBox txtToFind{this, "txtToFind", {540, 15, 2700, 270}};
    ui::CheckBox chkMatchCase{this, "chkMatchCase", {540, 330, 2700, 195}, "С учетом регистра"};
    ui::Button cmdFind{this, "cmdFind", {3360, 15, 1260, 270}, "&Найти"};
    ui::Button cmdCancel{this, "cmdCancel", {3360, 315, 1260, 270}, "Отм&ена"};

  private:
    void OnCmdFindClick();

    platform::Environment& env_;
};

} // namespace workspace
