// workspace/FrmNewDistributionUnit.cpp: the new-script dialog.
#include "workspace/FrmNewDistributionUnit.h"

#include "workspace/Pictures.h"

#include <string>

namespace workspace {

FrmNewDistributionUnit::FrmNewDistributionUnit(ui::Host& host)
    : ui::Form(host, "frmNewDistributionUnit", {0, 0, 4485, 2565}, "Создание скрипта") {
    border = ui::BorderStyle::FixedDialog;
    // With no control box, the buttons, with Escape via Cancel, are the way out.
    controlBox = false;
    showInTaskbar = false;
    startPosition = ui::StartPosition::CenterOwner;
    imgNormal.SetBuiltInPicture(pictures::kNew);
    imgWizard.SetBuiltInPicture(pictures::kNewWizard);
    imgExisting.SetBuiltInPicture(pictures::kNewExisting);
    cmdOK.isDefault = true;
    cmdCancel.isCancel = true;
    cmdOK.onClick = [this] { OnCmdOKClick(); };
    cmdCancel.onClick = [this] { Unload(); };
}

void FrmNewDistributionUnit::OnLoad() {
    // Each load starts with the plain empty-script option chosen.
    optNormal.SetValue(1);
}

void FrmNewDistributionUnit::OnCmdOKClick() {
    // Without loadNewDoc set, OK only closes the dialog.
    if (loadNewDoc) {
        // Every choice first opens a new numbered document window; for the plain option nothing
        // more happens.
        script::FrmMain& document = loadNewDoc();
        if (optExisting.Value() == 1) {
            // The chosen file's path is not the new window's caption: it stays the numbered one.
            const std::string caption = document.Caption();
            // The dialog hides before the file is chosen or the wizard opens, so it does not stay
            // over them.
            Hide();
            document.LoadScript();
            document.SetCaption(caption);
        } else if (optWizard.Value() == 1) {
            Hide();
            // Without showWizard set, the new empty window simply remains.
            if (showWizard)
                showWizard(document);
        }
    }
    // The dialog is unloaded on every path, after the script or wizard step has returned.
    Unload();
}

} // namespace workspace
