// builder/settings/FrmDialog.cpp: the custom dialog window.
#include "builder/settings/FrmDialog.h"

#include "common/package/DialogList.h"
#include "ui/Host.h"

#include <string>

namespace builder {

// lstRealFiles is hidden and holds the full path for each display name in lstFiles, item for item
// at the same index.
FrmDialog::FrmDialog(ui::Host& host, script::FrmMain& window)
    : ui::Form(host, "frmDialog", {0, 0, 6360, 3360}, "Настройка диалогов"), window_(window) {
    border = ui::BorderStyle::FixedDialog;
    startPosition = ui::StartPosition::CenterOwner;
    lstRealFiles.SetVisible(false);
    cmdAdd.toolTip = "Добавить";
    cmdUp.toolTip = "Переместить выше";
    cmdDown.toolTip = "Переместить ниже";
    cmdAdd.onClick = [this] { OnCmdAddClick(); };
    cmdDelete.onClick = [this] { OnCmdDeleteClick(); };
    cmdUp.onClick = [this] { Move(-1); };
    cmdDown.onClick = [this] { Move(1); };
    cmdSave.onClick = [this] { Unload(); };
}

// Both lists are rebuilt from the model at each loading, so they start in step.
void FrmDialog::OnLoad() {
    lstFiles.Clear();
    lstRealFiles.Clear();
    const script::PairList& dialogs = window_.Model().customDialogs;
    for (std::size_t i = 0; i < dialogs.Size(); ++i) {
        lstFiles.AddItem(dialogs.DisplayAt(i));
        lstRealFiles.AddItem(dialogs.PartnerAt(i));
    }
}

void FrmDialog::OnUnload() {
    window_.Regenerate();
}

void FrmDialog::OnCmdAddClick() {
    ui::FileDialogOptions options;
    options.filter = "Pakrona Dialog File (*.pkd)|*.pkd";
    const std::optional<std::string> path = GetHost().OpenFileDialog(options);
    if (!path)
        return;
    // The limit is checked after a file has been picked. At kMaxDialogs entries the pick is
    // dropped with a message.
    if (lstFiles.Count() >= static_cast<int>(common::package::kMaxDialogs)) {
        GetHost().MessageBox("Pakrona может обрабатывать только 5 нестандартных диалогов",
                             ui::mb::kExclamation, {});
        return;
    }
    // Only the part after the last slash or backslash is shown: "C:\Dlg\a.pkd" shows "a.pkd", and
    // the full path goes to the hidden list.
    const std::size_t slash = path->find_last_of("\\/");
    lstFiles.AddItem(slash == std::string::npos ? *path : path->substr(slash + 1));
    lstRealFiles.AddItem(*path);
    // Each change is stored into the model at once; "&Сохранить" only closes the window.
    Store();
}

void FrmDialog::OnCmdDeleteClick() {
    const int index = lstFiles.ListIndex();
    // With no selection, nothing happens.
    if (index < 0 || index >= lstFiles.Count())
        return;
    lstFiles.RemoveItem(index);
    if (index < lstRealFiles.Count())
        lstRealFiles.RemoveItem(index);
    Store();
}

void FrmDialog::Move(int offset) {
    const int index = lstFiles.ListIndex();
    const int other = index + offset;
    // Swaps the selected item with its neighbour in both lists, and the selection follows it. From
    // index 2, an offset of -1 swaps items 2 and 1 and selects 1. At the first or last item the
    // move does nothing.
    if (index < 0 || other < 0 || other >= lstFiles.Count() || other >= lstRealFiles.Count())
        return;
    for (ui::ListBox* list : {&lstFiles, &lstRealFiles}) {
        const std::string moving = list->ItemText(index);
        list->SetItemText(index, list->ItemText(other));
        list->SetItemText(other, moving);
    }
    lstFiles.SetListIndex(other);
    Store();
}

// Rebuilds the model's list from scratch out of the two lists. A display name with no path beside
// it gets an empty path.
void FrmDialog::Store() {
    script::PairList& dialogs = window_.Model().customDialogs;
    dialogs.Clear();
    for (int i = 0; i < lstFiles.Count(); ++i) {
        dialogs.display.push_back(lstFiles.ItemText(i));
        dialogs.partner.push_back(i < lstRealFiles.Count() ? lstRealFiles.ItemText(i) : std::string());
    }
}

} // namespace builder
