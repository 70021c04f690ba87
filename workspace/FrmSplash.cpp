// workspace/FrmSplash.cpp: the splash and about window.
#include "workspace/FrmSplash.h"

#include "MakerWebPage.h"
#include "platform/AppSettings.h"
#include "workspace/Pictures.h"
#include "workspace/ProgramInfo.h"

#include <initializer_list>
#include <string>

namespace workspace {

FrmSplash::FrmSplash(ui::Host& host, platform::Platform& platform)
    : ui::Form(host, "frmSplash", {0, 0, 8820, 4485}, "О программе"), platform_(platform) {
    // A borderless window with no control box, centred on the screen and kept out of the taskbar.
    border = ui::BorderStyle::None;
    controlBox = false;
    startPosition = ui::StartPosition::CenterScreen;
    showInTaskbar = false;
    picBack.SetBuiltInPicture(pictures::kSplash);
    // Moves these controls onto picBack, so they draw over the splash picture.
    for (ui::Control* on : std::initializer_list<ui::Control*>{&lblPK, &lblVersion, &lblWin, &lblDesc,
                                                               &imgNorvik, &lblNorvik, &cmdTech})
        on->SetContainer(&picBack);
    for (ui::Label* label : {&lblPK, &lblVersion, &lblWin, &lblDesc, &lblNorvik})
        label->transparent = true;
    ui::Font title = lblPK.GetFont();
    title.name = "Verdana";
    title.size = 12;
    title.bold = true;
    lblPK.SetFont(title);
    lblVersion.SetText("Версия программы " + std::to_string(kVersionMajor) + "." +
                       std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision));
    lblWin.SetText("Версия Windows " + platform_.env.WindowsVersion());
    lblNorvik.SetText(common::kMakerWebPage);
    imgNorvik.SetBuiltInPicture(pictures::kGlobe);
    cmdTech.SetVisible(false);

    // The background, the three top labels and the globe hide the window only in about mode.
    // lblDesc and lblNorvik get no such handler, and lblNorvik opens the web page instead.
    picBack.onClick = [this] { HideIfAbout(); };
    for (ui::Label* label : {&lblPK, &lblVersion, &lblWin})
        label->onClick = [this] { HideIfAbout(); };
    imgNorvik.onClick = [this] { HideIfAbout(); };
    // The maker's web page opens through the shell only in about mode, and the result of the open
    // is ignored.
    lblNorvik.onMouseUp = [this] {
        if (aboutMode_)
            (void)platform_.shell.Open(common::kMakerWebPage);
    };
    cmdTech.onClick = [this] {
        if (onTechInfo)
            onTechInfo();
    };
}

void FrmSplash::ShowSplash() {
    aboutMode_ = false;
    // The hourglass stays until the window is hidden or ShowAbout resets the pointer.
    SetPointer(ui::MousePointer::Hourglass);
    cmdTech.SetVisible(false);
    Show();
}

void FrmSplash::ShowAbout() {
    aboutMode_ = true;
    SetPointer(ui::MousePointer::Default);
    cmdTech.SetVisible(true);
    ShowModal();
}

// Only the splash showing checks the setting: about mode always stays visible.
void FrmSplash::OnActivate() {
    if (aboutMode_)
        return;
    platform::AppSettings settings(platform_.registry, "Pakronix");
    // This is the value the options dialog's chkShowSplash writes. A missing value counts as 1, so
    // the splash stays shown.
    if (settings.GetNumber("000003", "000001", 1) == 0)
        Hide();
}

// Returns true in both modes, so every key is taken here.
bool FrmSplash::OnKeyDown(int /*key*/) {
    HideIfAbout();
    return true;
}

void FrmSplash::HideIfAbout() {
    if (aboutMode_)
        Hide();
}

} // namespace workspace
