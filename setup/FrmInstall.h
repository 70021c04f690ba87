// setup/FrmInstall.h: the background window that covers the screen behind the wizard with a backdrop,
// the program's title and a second text, as progn.des describes them.
#pragma once

#include "common/package/ProgramDescription.h"
#include "platform/Platform.h"
#include "ui/Form.h"

namespace setup {

/// The backdrop picture to open for progn.des line 14: a plain file name in the package folder, or a
/// full path on a drive letter ("X:\..."). Empty for anything else: a "\\server\..." or device path
/// would make Setup reach another host as it starts, and a control character would cut the path.
std::string BackdropPicturePath(std::string_view picture, std::string_view packageFolder);

class FrmInstall : public ui::Form {
  public:
    /// `wizard` is borrowed: it receives the focus whenever this window gets it.
    FrmInstall(ui::Host& host, platform::Platform& platform, ui::Form& wizard);

    ui::Picture imgBackGround{this, "imgBackGround", {0, 0, 9600, 7200}, /*isImage=*/true};
    ui::Picture imgBackGround1{this, "imgBackGround1", {0, 0, 1200, 1200}, /*isImage=*/true};
    ui::Picture imgBack11{this, "imgBack11", {0, 0, 1200, 1200}, /*isImage=*/true};
    ui::Label lblPName1{this, "lblPName(1)", {170, 170, 9360, 1200}};
    ui::Label lblPName0{this, "lblPName(0)", {120, 120, 9480, 1200}};
    ui::Label lblPName2{this, "lblPName(2)", {4800, 6350, 4550, 600}};

    /// Loads the window from progn.des; false when the package has no background window (the window
    /// is then unloaded again).
    bool LoadFromPackage();

    void OnActivate() override;
    void OnResize() override;

  private:
    bool ApplyLook(const common::package::BackgroundLook& look);
    bool ApplyBackdrop(const common::package::BackgroundLook& look);

    platform::Platform& platform_;
    ui::Form& wizard_;
};

} // namespace setup
