// workspace/FrmInstallBrowser.h: the distribution browser: the packages under C:\ with the sizes of
// their engines and archive, and the properties of the selected one.
#pragma once

#include "platform/Platform.h"
#include "ui/Form.h"

#include <functional>
#include <string_view>

namespace workspace {

class FrmInstallBrowser : public ui::Form {
  public:
    static constexpr std::string_view kNoStats = "Размер архива:\r\nРазмер Setup:\r\nРазмер Uninstall:";

    /// `platform` is borrowed and outlives the window.
    FrmInstallBrowser(ui::Host& host, platform::Platform& platform);

    /// Lists the packages anew.
    void OnLoad() override;
    /// Enter: the properties, as the list's double click (the list is the window's only input).
    bool OnKeyDown(int key) override;
    /// The properties of the selected package in their own window; nothing without a selection.
    void CallViewProperties();
    /// "Вызвать справку" and the properties window's "&Справка": set by the frame.
    std::function<void()> onHelp;

    ui::Picture imgBrowser{this, "imgBrowser", {240, 240, 480, 480}, /*isImage=*/true};
    ui::Label lblPropertiesHeading{
        this, "lblPropertiesHeading", {240, 900, 2760, 255}, "Свойства дистрибутива"};
    ui::Label lblSelected{this, "lblSelected", {240, 1260, 2640, 255}, "(Ничего не выбрано)"};
    ui::Label lblStats{this, "lblStats", {240, 1560, 2640, 1020}, kNoStats};
    ui::Label lblTasksHeading{this, "lblTasksHeading", {240, 2760, 2760, 255}, "Задачи для дистрибутивов"};
    ui::Label lblView{this, "lblView", {240, 3120, 2640, 255}, "Просмотреть свойства"};
    ui::Label lblHelp{this, "lblHelp", {240, 3420, 2640, 255}, "Вызвать справку"};
    ui::Label lblCloseTheWindow{this, "lblCloseTheWindow", {240, 3720, 2640, 255}, "Закрыть это окно"};
    ui::ListView lvwInstallations{this, "lvwInstallations", {3060, 240, 6240, 4620}};

  private:
    void OnSelectionChanged();

    platform::Platform& platform_;
};

} // namespace workspace
