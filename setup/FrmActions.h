// setup/FrmActions.h: maintenance mode: the data of C:\pk_data\<name>\, the maintenance dialog that
// offers Repair and Remove, and the start of the uninstaller.
#pragma once

#include "platform/Platform.h"
#include "setup/SetupTexts.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/Host.h"

#include <optional>
#include <string>
#include <string_view>

namespace setup {

/// What the maintenance folder (the current folder) tells.
struct MaintenanceData {
    std::string programName; // first line of progn.des
    std::string dialogFont;  // second line of progn.des
    Language language = Language::Russian;
    /// progn.des or files.lst empty, progn.des's first line empty, or a name that is not a plain file name.
    bool corrupt = true;
};

MaintenanceData ReadMaintenanceData(platform::FileSystem& fs);

/// Starts C:\pk_data\<name>\unpak.exe with `arguments` through the shell (it asks for administrator
/// rights) in that folder and returns once it has ended, processing `host`'s events meanwhile: the program
/// list that ran the uninstall command refreshes only after the removal. Its exit code; none when it could
/// not be started (a declined consent too).
std::optional<int> RunUninstaller(platform::Platform& platform, ui::Host& host, std::string_view programName,
                                  std::string_view arguments = {});

enum class MaintenanceAction { Cancel, Repair, Remove };

class FrmActions : public ui::Form {
  public:
    FrmActions(ui::Host& host, platform::Platform& platform, const SetupTexts& texts,
               std::string_view dataFolder, std::string_view programName);

    ui::Picture imgSetup{this, "imgSetup", {0, 0, 2475, 4515}, /*isImage=*/true};
    ui::Label lblSetUP{this, "lblSetUP", {2640, 120, 4620, 315}};
    ui::Label lblSelectDo{this, "lblSelectDo", {2640, 600, 4620, 255}};
    ui::OptionButton cmdRepair2{this, "cmdRepair2", {2760, 1080, 4400, 300}};
    ui::Label lblDes1_0{this, "lblDes1(0)", {3120, 1440, 4100, 255}};
    ui::OptionButton cmdDel2{this, "cmdDel2", {2760, 1920, 4400, 300}};
    ui::Label lblDes1_1{this, "lblDes1(1)", {3120, 2280, 4100, 255}};
    ui::Button cmdBack{this, "cmdBack", {3780, 4200, 1095, 375}, "< &Назад"};
    ui::Button cmdNext{this, "cmdNext", {4920, 4200, 1095, 375}};
    ui::Button cmdExit{this, "cmdExit", {6240, 4200, 1095, 375}};
    ui::Label lblDEV{this, "lblDEV", {120, 4530, 2300, 255}, common::kMakerWebHost};

    /// The user's choice once the dialog has closed; Cancel also when it was closed otherwise.
    MaintenanceAction Action() const { return action_; }

  private:
    void Choose(MaintenanceAction action);

    platform::Platform& platform_;
    MaintenanceAction action_ = MaintenanceAction::Cancel;
};

} // namespace setup
