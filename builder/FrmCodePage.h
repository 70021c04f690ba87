// builder/FrmCodePage.h: the language window the build shows before each build: Russian or English
// texts for Setup and the uninstaller.
#pragma once

#include "common/package/CodePage.h"
#include "ui/Form.h"

namespace builder {

class FrmCodePage : public ui::Form {
  public:
    explicit FrmCodePage(ui::Host& host);

    /// The selected language; Russian unless "Английский (США)" is selected.
    common::package::Language Choice() const;

    void OnLoad() override;
    bool OnQueryUnload() override;

    ui::Label lblHeading{this, "lblHeading", {120, 120, 4200, 255}, "Выберите язык программы установки:"};
    ui::ComboBox cboLangCode{this, "cboLangCode", {120, 420, 4200, 315}};
    ui::Button cmdYes{this, "cmdYes", {120, 900, 1300, 375}, "Да"};
    ui::Button cmdNo{this, "cmdNo", {1520, 900, 1300, 375}, "Нет"};
    ui::Button cmdDefault{this, "cmdDefault", {2920, 900, 1400, 375}, "По &умолчанию"};
};

} // namespace builder
