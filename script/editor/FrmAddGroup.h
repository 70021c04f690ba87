// script/editor/FrmAddGroup.h: the group dialog "Добавить программную группу": a name, an install path that
// follows the name, a description and the always-install flag. The document window adds the group at the
// end of its file list; the script wizard adds it to its own two group lists.
#pragma once

#include "script/model/Script.h"
#include "ui/Form.h"

namespace script {

/// The script wizard's group lists (borrowed): nine lines a group in `blocks`, "name (path)" in `groups`.
struct WizardGroupLists {
    ui::ListControl& blocks;
    ui::ListControl& groups;
};

class FrmAddGroup : public ui::Form {
  public:
    explicit FrmAddGroup(ui::Host& host);

    /// Shows the dialog for the document window (CallFromWizard cleared). OK refuses a name that some
    /// display text of `files` begins with, letter case aside, and keeps the dialog open; otherwise it
    /// appends the nine group lines, each with an empty partner. True when a group was added.
    bool AddToFileList(PairList& files);
    /// Shows the dialog for the script wizard (CallFromWizard set): OK appends the nine group lines to
    /// `lists.blocks` and "name (path)" to `lists.groups`, with no test of the name. True when added.
    bool AddToWizard(WizardGroupLists lists);

    /// Set while the script wizard uses the dialog.
    bool CallFromWizard = false;

    ui::Label lblHeading{
        this, "lblHeading", {120, 120, 4500, 255}, "Введите параметры группы и щелкните ОК."};
    ui::Label lblGroupName{this, "lblGroupName", {120, 480, 4500, 255}, "&Название группы:"};
    ui::TextBox txtGroupName{this, "txtGroupName", {120, 750, 4500, 315}};
    ui::Label lblPath{this, "lblPath", {120, 1170, 4500, 255}, "&Путь для установки:"};
    ui::TextBox txtPath{this, "txtPath", {120, 1440, 4500, 315}};
    ui::Label lblDesc{this, "lblDesc", {120, 1860, 4500, 255}, "&Описание программной группы:"};
    ui::TextBox txtDesc{this, "txtDesc", {120, 2130, 4500, 315}};
    ui::CheckBox chkAlwaysInstall{this, "chkAlwaysInstall", {120, 2550, 4500, 255}, "Всегда устанавливать"};
    ui::Button cmdOK{this, "cmdOK", {4800, 480, 1215, 375}, "&OK"};
    ui::Button cmdCancel{this, "cmdCancel", {4800, 960, 1215, 375}, "Отм&ена"};

  private:
    bool ShowWithInitialValues();
    void OnCmdOKClick();
    std::vector<std::string> BlockLines() const;

    PairList* files_ = nullptr;               // borrowed for one showing in the document window
    WizardGroupLists* wizardLists_ = nullptr; // borrowed for one showing in the wizard
    bool added_ = false;
};

} // namespace script
