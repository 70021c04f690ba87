// workspace/FrmInstallBrowser.cpp: the distribution browser.
#include "workspace/FrmInstallBrowser.h"

#include "ui/Host.h"
#include "workspace/FrmCCData.h"
#include "workspace/PackageList.h"
#include "workspace/Pictures.h"

#include <initializer_list>
#include <vector>

namespace workspace {

namespace {

// The form and every label share this background so the labels blend into the panel.
constexpr std::uint32_t kLightBlue = 0x00FFF0E0;
// Sub-item columns: column 0 is the item text, the package name, matching the four headers set
// below.
constexpr int kSetupColumn = 1, kUninstallColumn = 2, kArchiveColumn = 3;

} // namespace

FrmInstallBrowser::FrmInstallBrowser(ui::Host& host, platform::Platform& platform)
    : ui::Form(host, "frmInstallBrowser", {0, 0, 9660, 5400}, "Дистрибутивы (C:\\)"), platform_(platform) {
    border = ui::BorderStyle::FixedDialog;
    startPosition = ui::StartPosition::CenterScreen;
    backColor = kLightBlue;
    imgBrowser.SetBuiltInPicture(pictures::kBrowser);
    // The heading and link fonts start as copies of the labels' own fonts, so only bold and
    // underline change.
    ui::Font heading = lblPropertiesHeading.GetFont();
    heading.bold = true;
    ui::Font link = lblView.GetFont();
    link.underline = true;
    for (ui::Label* label : {&lblPropertiesHeading, &lblTasksHeading})
        label->SetFont(heading);
    for (ui::Label* label : {&lblView, &lblHelp, &lblCloseTheWindow}) {
        label->SetFont(link);
        label->SetForeColor(0x00FF0000);
    }
    for (ui::Label* label : {&lblPropertiesHeading, &lblSelected, &lblStats, &lblTasksHeading, &lblView,
                             &lblHelp, &lblCloseTheWindow})
        label->SetBackColor(kLightBlue);
    lblSelected.toolTip = "Имя дистрибутива";
    lblStats.toolTip = "Размеры модулей (байт)";
    lblView.toolTip = "Просмотреть свойства дистрибутива";
    lblCloseTheWindow.toolTip = "Закрыть окно просмотра дистрибутивов";
    lvwInstallations.columns = {"Имя", "Setup, байт", "Uninstall, байт", "Архив, байт"};
    lvwInstallations.columnWidths = {1800, 1380, 1560, 1380};
    lvwInstallations.itemPicture = pictures::kPackage;

    // The links act on mouse-up. "View" and a double click both go through CallViewProperties,
    // which ignores an empty selection.
    lblView.onMouseUp = [this] { CallViewProperties(); };
    lblHelp.onMouseUp = [this] {
        if (onHelp)
            onHelp();
    };
    lblCloseTheWindow.onMouseUp = [this] { Unload(); };
    // The info panel is refreshed only on a click here, and again after each reload.
    lvwInstallations.onClick = [this] { OnSelectionChanged(); };
    lvwInstallations.onDblClick = [this] { CallViewProperties(); };
}

// Returning true marks Enter as handled; any other key returns false and passes on.
bool FrmInstallBrowser::OnKeyDown(int key) {
    if (key != ui::key::kEnter)
        return false;
    CallViewProperties();
    return true;
}

void FrmInstallBrowser::OnLoad() {
    // The list is cleared first, so loading the window again does not add the packages twice.
    lvwInstallations.Clear();
    for (const PackageEntry& package : ListPackages(platform_.fs)) {
        lvwInstallations.AddItem(package.name);
        // AddItem is taken to append, so the item just added is the last row.
        const int row = lvwInstallations.Count() - 1;
        lvwInstallations.SetSubItem(row, kSetupColumn, package.setupSize);
        lvwInstallations.SetSubItem(row, kUninstallColumn, package.uninstallSize);
        lvwInstallations.SetSubItem(row, kArchiveColumn, package.archiveSize);
    }
    // After refilling, the panel matches the current selection, or shows the empty texts when
    // there is none.
    OnSelectionChanged();
}

void FrmInstallBrowser::OnSelectionChanged() {
    const int row = lvwInstallations.ListIndex();
    // A negative ListIndex means no row is selected.
    if (row < 0) {
        lblSelected.SetText("(ничего не выбрано)");
        lblStats.SetText(kNoStats);
        return;
    }
    lblSelected.SetText(lvwInstallations.ItemText(row));
    // With sizes "1200", "300" and "150" this gives "Размер архива: 1200", a blank line, then
    // "Размер Setup: 300" and "Размер Uninstall: 150". kNoStats has the same labels without the
    // blank line.
    lblStats.SetText("Размер архива: " + lvwInstallations.SubItem(row, kArchiveColumn) +
                     "\r\n\r\nРазмер Setup: " + lvwInstallations.SubItem(row, kSetupColumn) +
                     "\r\nРазмер Uninstall: " + lvwInstallations.SubItem(row, kUninstallColumn));
}

void FrmInstallBrowser::CallViewProperties() {
    const int row = lvwInstallations.ListIndex();
    if (row < 0)
        return;
    // The properties window lives only for this call. It is given the same onHelp, so its Help
    // button behaves like the browser's.
    FrmCCData properties(GetHost());
    properties.onHelp = onHelp;
    properties.ShowText(PackagePropertiesText(platform_.fs, lvwInstallations.ItemText(row)));
}

} // namespace workspace
