// workspace/FrmNewDistributionUnit.cpp: the new-script dialog.
#include "workspace/FrmNewDistributionUnit.h"

#include <string>

namespace workspace {

FrmNewDistributionUnit::FrmNewDistributionUnit(ui::Host& host)
    : ui::Form(host, "frmNewDistributionUnit", {0, 0, 4485, 2565}, "Создание скрипта") {
    border = ui::BorderStyle::FixedDialog;
    controlBox = false;
    showInTaskbar = false;
    startPosition = ui::StartPosition::CenterOwner;
    imgNormal.SetGradient({0x00FFFFFF, 0x00C0C0C0});
    imgWizard.SetGradient({0x00FFE0C0, 0x00A04000});
    imgExisting.SetGradient({0x00C0FFFF, 0x00008080});
    cmdOK.isDefault = true;
    cmdCancel.isCancel = true;
    cmdOK.onClick = [this] { OnCmdOKClick(); };
    cmdCancel.onClick = [this] { Unload(); };
}

void FrmNewDistributionUnit::OnLoad() {
    optNormal.SetValue(1);
}

void FrmNewDistributionUnit::OnCmdOKClick() {
    if (loadNewDoc) {
        script::FrmMain& document = loadNewDoc();
        if (optExisting.Value() == 1) {
            // The chosen file's path is not the new window's caption: it stays the numbered one.
            const std::string caption = document.Caption();
            Hide();
            document.LoadScript();
            document.SetCaption(caption);
        } else if (optWizard.Value() == 1) {
            Hide();
            if (showWizard)
                showWizard(document);
        }
    }
    Unload();
}

} // namespace workspace
