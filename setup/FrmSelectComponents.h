// setup/FrmSelectComponents.h: the component dialog of a Custom setup: one ticked entry per row of
// the group table; always-installed rows cannot be unticked.
#pragma once

#include "setup/GroupTable.h"
#include "setup/SetupTexts.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <functional>

namespace setup {

class FrmSelectComponents : public ui::Form {
  public:
    /// `confirmExit` asks the exit question and returns true when Setup is ending.
    FrmSelectComponents(ui::Host& host, const SetupTexts& texts, GroupTable& table,
                        std::function<bool()> confirmExit);

    ui::Picture imgSetup{this, "imgSetup", {0, 0, 2475, 4515}, /*isImage=*/true};
    ui::Label lblCS{this, "lblCS", {2640, 120, 4620, 315}};
    ui::Label lblNoComponents{this, "lblNoComponents", {2640, 480, 4620, 435}};
    ui::ListBox lstComponents{this, "lstComponents", {2640, 960, 4620, 1500}};
    ui::Frame frmInstallPath{this, "frmInstallPath", {2640, 2520, 4620, 600}};
    ui::Label lblPathToSetUp{this, "lblPathToSetUp", {120, 240, 4380, 255}};
    ui::Label lblDesCap{this, "lblDesCap", {2640, 3180, 1500, 255}};
    ui::Label lblDesc{this, "lblDesc", {2640, 3480, 4140, 600}};
    ui::Picture imgInformation{this, "imgInformation", {6840, 3480, 360, 360}, /*isImage=*/true};
    ui::Picture imgWarn{this, "imgWarn", {6840, 3480, 360, 360}, /*isImage=*/true};
    ui::Button cmdBack{this, "cmdBack", {3780, 4200, 1095, 375}};
    ui::Button cmdSetIt{this, "cmdSetIt", {4920, 4200, 1095, 375}};
    ui::Button cmdCancel{this, "cmdCancel", {6240, 4200, 1095, 375}};

    void OnLoad() override;

  private:
    void FillList();
    void OnCurrentChanged();
    void OnItemCheck(int index);

    const SetupTexts& texts_;
    GroupTable& table_;
    std::function<bool()> confirmExit_;
};

} // namespace setup
