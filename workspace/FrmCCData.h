// workspace/FrmCCData.h: the window with a package's properties text, to read or copy.
#pragma once

#include "ui/Form.h"

#include <functional>
#include <string_view>

namespace workspace {

class FrmCCData : public ui::Form {
  public:
    explicit FrmCCData(ui::Host& host);

    /// Shows `text` modally.
    void ShowText(std::string_view text);
    /// "&Справка": set by the frame, opens the help file.
    std::function<void()> onHelp;

    /// Stretches the separator lines to the window's width.
    void OnLoad() override;

    ui::Label lblCCTextData{this, "lblCCTextData", {240, 180, 6480, 1800}};
    ui::Picture linTop{this, "linTop", {0, 2100, 6000, 15}};
    ui::Picture linBottom{this, "linBottom", {0, 2115, 6000, 15}};
    ui::Button cmdHelp{this, "cmdHelp", {240, 2280, 1335, 375}, "&Справка"};
    ui::Button cmdCopy{this, "cmdCopy", {3900, 2280, 1335, 375}, "&Копировать"};
    ui::Button cmdClose{this, "cmdClose", {5370, 2280, 1335, 375}, "З&акрыть"};
};

} // namespace workspace
