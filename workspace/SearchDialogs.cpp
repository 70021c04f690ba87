// workspace/SearchDialogs.cpp: the find and replace dialogs of the frame.
#include "workspace/SearchDialogs.h"

#include <utility>

namespace workspace {

SearchDialogs::SearchDialogs(ui::Host& host, platform::Environment& env,
                             std::function<script::FrmMain*()> activeDocument)
    : frmSearch(host, env), frmReplace(host, env) {
    frmSearch.activeDocument = activeDocument;
    frmReplace.activeDocument = std::move(activeDocument);
}

// The dialogs are shown, never loaded anew, so their texts and check boxes last for the run.
void SearchDialogs::Connect(script::FrmMain& window) {
    script::ScriptTextTab& tab = window.scriptText;
    tab.onShowFind = [this] { frmSearch.Show(); };
    tab.onShowReplace = [this] { frmReplace.Show(); };
    tab.matchCase = [this] { return frmSearch.chkMatchCase.Value() == 1; };
}

void MakeSearchDialog(ui::Form& dialog, ui::TextBox& txtToFind, ui::Button& cmdFind, ui::Button& cmdCancel) {
    dialog.border = ui::BorderStyle::FixedDialog;
    dialog.controlBox = false;
    dialog.showInTaskbar = false;
    dialog.startPosition = ui::StartPosition::CenterOwner;
    cmdFind.isDefault = true;
    cmdFind.SetEnabled(false);
    cmdCancel.isCancel = true;
    cmdCancel.onClick = [&dialog] { dialog.Hide(); };
    txtToFind.onChange = [&txtToFind, &cmdFind] { cmdFind.SetEnabled(!txtToFind.Text().empty()); };
}

} // namespace workspace
