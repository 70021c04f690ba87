// script/editor/FrmAddFolder.cpp: the folder import's dialog.
#include "script/editor/FrmAddFolder.h"

#include "ui/Host.h"

namespace script {

// Cancel unloads the form, so ShowModal ends with choice_ still empty.
FrmAddFolder::FrmAddFolder(ui::Host& host)
    : ui::Form(host, "frmAddFolder", {0, 0, 5760, 2400}, "Добавление папки") {
    border = ui::BorderStyle::FixedDialog;
    showInTaskbar = false;
    startPosition = ui::StartPosition::CenterOwner;
    cmdOK.isDefault = true;
    cmdCancel.isCancel = true;
    cmdOK.onClick = [this] { OnCmdOKClick(); };
    cmdCancel.onClick = [this] { Unload(); };
}

std::optional<FolderChoice> FrmAddFolder::Ask() {
    // The reset keeps a second Ask from returning the previous choice, and each showing starts on
    // the first option.
    choice_.reset();
    optJustAddFiles.SetValue(1);
    ShowModal();
    return choice_;
}

ImportMode FrmAddFolder::SelectedMode() const {
    // Groups wins over Recursive; with neither set the mode is JustAddFiles.
    if (optAddGroups.Value() == 1)
        return ImportMode::Groups;
    return optAddRecursive.Value() == 1 ? ImportMode::Recursive : ImportMode::JustAddFiles;
}

void FrmAddFolder::OnCmdOKClick() {
    std::optional<std::string> folder = GetHost().BrowseForFolder("Выберите папку.");
    // A cancelled picker keeps the dialog open. A chosen folder hides the form instead of
    // unloading it, so the caller unloads it after the import.
    if (!folder)
        return;
    choice_ = FolderChoice{std::move(*folder), SelectedMode()};
    Hide();
}

} // namespace script
