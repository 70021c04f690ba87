// workspace/FrmSplash.h: the splash window at start-up, which is also the about window.
#pragma once

#include "platform/Platform.h"
#include "ui/Form.h"

#include <functional>

namespace workspace {

class FrmSplash : public ui::Form {
  public:
    /// `platform` is borrowed and outlives the window.
    FrmSplash(ui::Host& host, platform::Platform& platform);

    /// Splash mode: not modal, hourglass, clicks and keys do nothing. Hides at once when the setting
    /// "000003"/"000001" is 0.
    void ShowSplash();
    /// About mode: modal, the normal cursor, "Техническая информация" shown; a click or key hides it.
    void ShowAbout();
    bool InAboutMode() const { return aboutMode_; }

    /// "Техническая информация": the frame opens the technical information window.
    std::function<void()> onTechInfo;

    void OnActivate() override;
    /// Any key: hides the about window; does nothing in splash mode.
    bool OnKeyDown(int key) override;

    ui::Picture picBack{this, "picBack", {0, 0, 8820, 4485}};
    ui::Label lblPK{this, "lblPK", {360, 360, 6000, 360}, "Norvik Pakrona"};
    ui::Label lblVersion{this, "lblVersion", {360, 840, 6000, 255}};
    ui::Label lblWin{this, "lblWin", {360, 1140, 6000, 255}};
    ui::Label lblDesc{this,
                      "lblDesc",
                      {360, 1560, 7800, 900},
                      "Быстрая и удобная среда создания установочных пакетов различной сложности. Среди "
                      "ключевых возможностей - малый размер исполняемых модулей установки и удаления "
                      "приложений."};
    ui::Picture imgNorvik{this, "imgNorvik", {360, 3660, 240, 240}, /*isImage=*/true};
    ui::Label lblNorvik{this, "lblNorvik", {720, 3660, 4200, 255}};
    ui::Button cmdTech{this, "cmdTech", {5880, 3540, 2580, 420}, "Техническая информация"};

  private:
    void HideIfAbout();

    platform::Platform& platform_;
    bool aboutMode_ = false;
};

} // namespace workspace
