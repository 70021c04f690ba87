// workspace/FrmNewDistributionUnit.h: the new-script dialog: an empty script, the script wizard or a
// copy of an existing script file, each in a new document window.
#pragma once

#include "script/editor/FrmMain.h"
#include "ui/Form.h"

#include <functional>

namespace workspace {

class FrmNewDistributionUnit : public ui::Form {
  public:
    explicit FrmNewDistributionUnit(ui::Host& host);

    /// Set by the frame: a new document window (LoadNewDoc), and the script wizard shown modally over it.
    std::function<script::FrmMain&()> loadNewDoc;
    std::function<void(script::FrmMain&)> showWizard;

    /// Each showing starts with "Создать обычный скрипт" chosen.
    void OnLoad() override;

    ui::Label lblHeading{this, "lblHeading", {120, 120, 4200, 255}, "Выберите необходимый пункт:"};
    ui::Picture imgNormal{this, "imgNormal", {240, 480, 240, 240}, /*isImage=*/true};
    ui::OptionButton optNormal{this, "optNormal", {600, 480, 3720, 255}, "Создать обычный скрипт"};
    ui::Picture imgWizard{this, "imgWizard", {240, 840, 240, 240}, /*isImage=*/true};
    ui::OptionButton optWizard{this, "optWizard", {600, 840, 3720, 255}, "Создать скрипт в режиме мастера"};
    ui::Picture imgExisting{this, "imgExisting", {240, 1200, 240, 240}, /*isImage=*/true};
    ui::OptionButton optExisting{
        this, "optExisting", {600, 1200, 3720, 255}, "Создать скрипт на базе существующего"};
    ui::Button cmdOK{this, "cmdOK", {1920, 1680, 1095, 375}, "&OK"};
    ui::Button cmdCancel{this, "cmdCancel", {3120, 1680, 1095, 375}, "Отм&ена"};

  private:
    void OnCmdOKClick();
};

} // namespace workspace
