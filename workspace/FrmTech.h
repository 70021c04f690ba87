// workspace/FrmTech.h: the technical information window: a report on the running system and the tool,
// to read, save as a log file or copy to the clipboard.
#pragma once

#include "platform/Platform.h"
#include "ui/Form.h"
#include "workspace/ProgramInfo.h"

#include <string>

namespace workspace {

/// The report, line by line as the window shows it: CR LF between lines, none after the last.
std::string TechReport(platform::Platform& platform, const ProgramInfo& program);

class FrmTech : public ui::Form {
  public:
    /// Both are borrowed and outlive the window.
    FrmTech(ui::Host& host, platform::Platform& platform, const ProgramInfo& program);

    /// Builds the report anew.
    void OnLoad() override;
    /// Enter closes the window wherever the focus is, the report box included (which would take it).
    bool OnKeyDown(int key) override;
    /// "&Сохранить": the report and one CR LF, in Windows-1251, to a chosen .log file.
    void SaveReport();

    ui::Picture imgHeader{this, "imgHeader", {120, 120, 480, 480}, /*isImage=*/true};
    ui::Label lblHeader{this,
                        "lblHeader",
                        {720, 180, 5160, 420},
                        "Здесь вы можете получить необходимую техническую информацию."};
    ui::Picture linTop{this, "linTop", {0, 720, 6150, 30}};
    ui::Label lblExplain{this, "lblExplain", {120, 840, 5820, 1440}};
    ui::TextBox txtTechInfo{this, "txtTechInfo", {120, 2340, 5820, 2100}, /*multiLine=*/true};
    ui::Picture linBottom{this, "linBottom", {0, 4530, 6150, 30}};
    ui::Button cmdSave{this, "cmdSave", {120, 4650, 1860, 375}, "&Сохранить"};
    ui::Button cmdCopy{this, "cmdCopy", {2100, 4650, 1860, 375}, "&Копировать"};
    ui::Button cmdClose{this, "cmdClose", {4080, 4650, 1860, 375}, "&Закрыть"};

  private:
    platform::Platform& platform_;
    const ProgramInfo& program_;
};

} // namespace workspace
