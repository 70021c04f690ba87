// workspace/FrmReplace.h: the modeless replace dialog: replaces the first occurrence of a text in the
// script text of the frame's active document window, one occurrence a command.
#pragma once

#include "platform/Environment.h"
#include "script/editor/FrmMain.h"
#include "ui/Form.h"

#include <functional>

namespace workspace {

class FrmReplace : public ui::Form {
  public:
    /// `env` is borrowed and outlives the dialog.
    FrmReplace(ui::Host& host, platform::Environment& env);

    /// Set by the frame: its active document window at the moment of the click, or none.
    std::function<script::FrmMain*()> activeDocument;

    ui::Label lblFind{this, "lblFind", {90, 60, 420, 225}, "Что:"};
    ui::TextBox txtToFind{this, "txtToFind", {540, 15, 2670, 270}};
    ui::Label lblRepl{this, "lblRepl", {90, 360, 420, 225}, "Чем:"};
    ui::TextBox txtToReplace{this, "txtToReplace", {540, 315, 2670, 270}};
    ui::CheckBox chkMatchCase{this, "chkMatchCase", {540, 615, 2670, 195}, "С учетом регистра"};
    ui::Button cmdFind{this, "cmdFind", {3330, 15, 1260, 270}, "&Найти"};
    ui::Button cmdCancel{this, "cmdCancel", {3330, 315, 1260, 270}, "Отм&ена"};

  private:
    void OnCmdFindClick();

    platform::Environment& env_;
};

} // namespace workspace
