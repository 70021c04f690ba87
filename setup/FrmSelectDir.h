// setup/FrmSelectDir.h: the folder dialog behind the wizard's Browse button: a path box, the folders
// of the current folder and the drives.
#pragma once

#include "platform/Platform.h"
#include "setup/SetupTexts.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <optional>
#include <string>

namespace setup {

class FrmSelectDir : public ui::Form {
  public:
    FrmSelectDir(ui::Host& host, platform::Platform& platform, const SetupTexts& texts,
                 std::string destination);

    ui::Label lblFolders{this, "lblFolders", {120, 120, 3900, 255}};
    ui::Label lblP{this, "lblP", {120, 480, 3900, 255}};
    ui::TextBox txtPath{this, "txtPath", {120, 720, 3900, 315}};
    ui::Label lblF{this, "lblF", {120, 1140, 3900, 255}};
    ui::ListBox dirFolders{this, "dirFolders", {120, 1380, 3900, 1695}};
    ui::Label lblD{this, "lblD", {120, 3120, 2400, 255}};
    ui::ComboBox drvDisks{this, "drvDisks", {120, 3360, 2400, 315}};
    ui::Button cmdOK{this, "cmdOK", {2640, 3360, 1335, 375}, "&OK"};
    ui::Button cmdCancel{this, "cmdCancel", {2640, 3780, 1335, 375}};

    /// The chosen folder after OK; empty after Cancel.
    const std::optional<std::string>& Chosen() const { return chosen_; }

    void OnLoad() override;

  private:
    void ShowFolder(const std::string& folder);
    void OnFolderClick();
    void OnFolderDoubleClick();
    void OnDriveChange();
    /// Selects the drive of `folder` in the drive list.
    void SelectDriveOf(std::string_view folder);
    void OnOK();
    std::string EntryPath(int index) const;

    platform::FileSystem& fs_;
    platform::Environment& env_;
    const SetupTexts& texts_;
    std::string destination_;
    std::string folder_; // the folder whose subfolders the list shows
    std::optional<std::string> chosen_;
};

/// The folder label's text: the folder when shorter than 48 characters, else its first 45 and "...".
std::string FolderLabelText(std::string_view folder);

/// What OK makes of the typed path: a drive root of three characters or fewer keeps its first two.
std::string ChosenFolder(std::string_view typed);

} // namespace setup
