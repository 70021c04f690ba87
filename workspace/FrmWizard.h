// workspace/FrmWizard.h: the script wizard: the program name, the program groups, the files of each group
// and three options in four steps, written into a new document window's script on "&Готово".
#pragma once

#include "platform/Platform.h"
#include "script/editor/FrmMain.h"
#include "ui/Form.h"

#include <string_view>

namespace workspace {

class FrmWizard : public ui::Form {
  public:
    /// `platform` is borrowed and outlives the wizard.
    FrmWizard(ui::Host& host, platform::Platform& platform);

    /// Shows the wizard modally for `document` (borrowed until it returns). After "&Готово" the wizard is
    /// only hidden and opens on its last page next time; Finished() tells which way it ended.
    void Run(script::FrmMain& document);
    /// True when the last Run ended with "&Готово"; false after "Отм&ена", which discards the wizard.
    bool Finished() const { return finished_; }

    /// The index of the page shown, from 0 (welcome) to 5 (finish), by the title label's text.
    int PageIndex() const;

    ui::Picture imgWizard{this, "imgWizard", {0, 0, 2475, 4515}, /*isImage=*/true};
    ui::Picture picArea{this, "picArea", {2475, 0, 4860, 4200}};
    // Step 1.
    ui::TextBox txtWndText{this, "txtWndText", {240, 2340, 4200, 315}};
    // Step 2.
    ui::ListBox lstGroups{this, "lstGroups", {240, 3120, 3120, 960}};
    ui::ListBox lstRealGroups{this, "lstRealGroups", {0, 0, 60, 60}};
    ui::Button cmdAddGroup{this, "cmdAddGroup", {3480, 3120, 1200, 375}, "&Добавить"};
    ui::Button cmdDeleteGroup{this, "cmdDeleteGroup", {3480, 3570, 1200, 375}, "&Удалить"};
    // Step 3.
    ui::ComboBox cboLST{this, "cboLST", {240, 1740, 4440, 315}};
    ui::ListBox lstFiles{this, "lstFiles", {240, 2130, 3120, 1200}};
    ui::ListBox lstFileNames{this, "lstFileNames", {0, 0, 60, 60}};
    ui::Button cmdAddFiles{this, "cmdAddFiles", {3480, 2130, 1200, 375}, "&Добавить"};
    ui::Button cmdDeleteFiles{this, "cmdDeleteFiles", {3480, 2580, 1200, 375}, "&Удалить"};
    // Step 4.
    ui::CheckBox chkARC{this, "chkARC", {240, 2220, 4560, 255}, "Архивировать файлы инсталляции"};
    ui::CheckBox chkADD{this, "chkADD", {240, 2520, 4560, 255}, "Добавлять в список Установки и удаления"};
    ui::CheckBox chkNOM{
        this, "chkNOM", {240, 2820, 4560, 420}, "Не показывать окно настройки (сразу удаление)"};
    // The page's title and text, made after the step's controls that lie in the text's gaps, so that
    // they stay beneath them (the first child made is the topmost). The text runs to the area's bottom
    // and the controls sit below the lines before their gap, as Wine's fonts wrap them.
    ui::Label lblCurrentStep{this, "lblCurrentStep", {240, 100, 4440, 300}};
    ui::Label lblStepText{this, "lblStepText", {240, 400, 4440, 3800}};
    // Below.
    ui::Picture linButtons{this, "linButtons", {2475, 4200, 4950, 30}}; // beside the picture column
    ui::Button cmdBack{this, "cmdBack", {3120, 4290, 1215, 375}, "&< Назад"};
    ui::Button cmdNext{this, "cmdNext", {4440, 4290, 1215, 375}, "&Далее >"};
    ui::Button cmdCancel{this, "cmdCancel", {5880, 4290, 1215, 375}, "Отм&ена"};

  private:
    void MakeLayout();
    void ShowInitialContent();
    void ConnectCommands();
    void ShowPage(int index);
    void OnCmdNextClick();
    void OnCmdBackClick();
    void OnCmdCancelClick();
    void OnCmdDeleteGroupClick();
    void OnCmdAddFilesClick();
    void OnCmdDeleteFilesClick();
    void RebuildTargets();
    void Finish();
    void WriteInto(script::FrmMain& document);

    platform::Platform& platform_;
    script::FrmMain* document_ = nullptr; // borrowed during Run
    bool finished_ = false;
};

} // namespace workspace
