// script/editor/FrmAddFolder.h: the dialog "Добавление папки": the folder import's mode, then the folder.
#pragma once

#include "script/editor/FolderScan.h"
#include "ui/Form.h"

#include <optional>
#include <string>

namespace script {

struct FolderChoice {
    std::string folder;
    ImportMode mode = ImportMode::JustAddFiles;
};

class FrmAddFolder : public ui::Form {
  public:
    explicit FrmAddFolder(ui::Host& host);

    /// Shows the dialog modally. "&OK" asks for the folder; a cancelled folder picker keeps the dialog
    /// open. A chosen folder hides the dialog, which stays loaded until the caller unloads it after the
    /// import. None when the user cancels the dialog.
    std::optional<FolderChoice> Ask();

    ui::Label lblHeading{this, "lblHeading", {120, 120, 5400, 255}, "Выберите действие инсталлятора."};
    ui::OptionButton optJustAddFiles{
        this, "optJustAddFiles", {240, 480, 5280, 255}, "Просто добавить файлы из папки"};
    ui::OptionButton optAddRecursive{
        this, "optAddRecursive", {240, 780, 5280, 255}, "Добавить файлы из папки и ее подпапок"};
    ui::OptionButton optAddGroups{this,
                                  "optAddGroups",
                                  {240, 1080, 5280, 255},
                                  "Добавить файлы из папки и ее подпапок и создать группы"};
    ui::Button cmdOK{this, "cmdOK", {2940, 1500, 1215, 375}, "&OK"};
    ui::Button cmdCancel{this, "cmdCancel", {4305, 1500, 1215, 375}, "Отм&ена"};

  private:
    void OnCmdOKClick();
    ImportMode SelectedMode() const;

    std::optional<FolderChoice> choice_;
};

} // namespace script
