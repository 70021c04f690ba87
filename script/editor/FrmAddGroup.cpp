// script/editor/FrmAddGroup.cpp: the group dialog.
#include "script/editor/FrmAddGroup.h"

#include "common/package/FileList.h"
#include "script/model/FileListEdits.h"
#include "script/model/FileListGroups.h"
#include "ui/Host.h"

#include <string>

namespace script {

FrmAddGroup::FrmAddGroup(ui::Host& host)
    : ui::Form(host, "frmAddGroup", {0, 0, 6255, 3360}, "Добавить программную группу") {
    border = ui::BorderStyle::FixedDialog;
    showInTaskbar = false;
    startPosition = ui::StartPosition::CenterOwner;
    cmdOK.isDefault = true;
    cmdCancel.isCancel = true;
    // The path follows the name: typing "Игры" sets the path to "\Игры".
    txtGroupName.onChange = [this] { txtPath.SetText("\\" + txtGroupName.Text()); };
    cmdOK.onClick = [this] { OnCmdOKClick(); };
    cmdCancel.onClick = [this] { Unload(); };
}

bool FrmAddGroup::AddToFileList(PairList& files) {
    // files_ points to the caller's list only for this one showing.
    CallFromWizard = false;
    files_ = &files;
    const bool added = ShowWithInitialValues();
    files_ = nullptr;
    return added;
}

bool FrmAddGroup::AddToWizard(WizardGroupLists lists) {
    CallFromWizard = true;
    // `lists` is a by-value parameter, so its address is valid only during this call; wizardLists_
    // is cleared before returning.
    wizardLists_ = &lists;
    const bool added = ShowWithInitialValues();
    wizardLists_ = nullptr;
    CallFromWizard = false;
    return added;
}

bool FrmAddGroup::ShowWithInitialValues() {
    added_ = false;
    txtGroupName.SetText("Группа1");
    txtPath.SetText("\\Группа1");
    txtDesc.SetText("Программная группа 1");
    chkAlwaysInstall.SetValue(0);
    ShowModal();
    // ShowModal returns when OK or Cancel unloads the form; added_ then tells which of them ended
    // it.
    Unload();
    return added_;
}

std::vector<std::string> FrmAddGroup::BlockLines() const {
    return common::package::GroupBlockLines(txtGroupName.Text(), txtPath.Text(), txtDesc.Text(),
                                            chkAlwaysInstall.Value() == 1);
}

void FrmAddGroup::OnCmdOKClick() {
    // The wizard path appends with no duplicate test.
    if (CallFromWizard && wizardLists_ != nullptr) {
        for (const std::string& line : BlockLines())
            wizardLists_->blocks.AddItem(line);
        wizardLists_->groups.AddItem(txtGroupName.Text() + " (" + txtPath.Text() + ")");
    } else if (files_ != nullptr) {
        // A taken name shows a warning and returns with the dialog still open and added_ still
        // false.
        if (GroupNameTaken(files_->display, txtGroupName.Text())) {
            GetHost().MessageBox("Группа с таким именем уже существует!", ui::mb::kExclamation, {});
            return;
        }
        AppendGroupBlock(*files_, txtGroupName.Text(), txtPath.Text(), txtDesc.Text(),
                         chkAlwaysInstall.Value() == 1);
    }
    // added_ is set before Unload ends the modal showing.
    added_ = true;
    Unload();
}

} // namespace script
