// setup/FrmSelectComponents.cpp: filling the component list from the group table and keeping the
// table's selected flags in step with the ticks.
#include "setup/FrmSelectComponents.h"

#include "common/BuiltInPictures.h"

#include <string>
#include <vector>

namespace setup {

FrmSelectComponents::FrmSelectComponents(ui::Host& host, const SetupTexts& texts, GroupTable& table,
                                         std::function<bool()> confirmExit)
    : ui::Form(host, "frmSelectComponents", {0, 0, 7470, 5250}), texts_(texts), table_(table),
      confirmExit_(std::move(confirmExit)) {
    // confirmExit is asked on Cancel and alone decides whether the form unloads.
    border = ui::BorderStyle::Fixed;
    controlBox = false;
    startPosition = ui::StartPosition::CenterScreen;
    isWizardDialog = true;
    imgSetup.stretch = true;
    imgSetup.SetBuiltInPicture(common::pictures::kWizard);
    for (ui::Picture* icon : {&imgInformation, &imgWarn})
        icon->stretch = true;
    imgInformation.SetBuiltInPicture(common::pictures::kInformation);
    imgWarn.SetBuiltInPicture(common::pictures::kWarning);
    lblPathToSetUp.SetContainer(&frmInstallPath);
    lstComponents.checkBoxes = true;
    ui::Font header = lblCS.GetFont();
    header.bold = true;
    lblCS.SetFont(header);
    imgInformation.toolTip = std::string(texts.optionalTip);
    imgWarn.toolTip = std::string(texts.requiredTip);
    imgWarn.SetVisible(false);
    cmdBack.SetEnabled(false);
    cmdSetIt.isDefault = true;

    lstComponents.onClick = [this] { OnCurrentChanged(); };
    lstComponents.onDblClick = [this] { OnCurrentChanged(); };
    lstComponents.onItemCheck = [this](int index) { OnItemCheck(index); };
    // Next only hides the form, so it stays loaded and the ticks last written into the table are
    // kept.
    cmdSetIt.onClick = [this] { Hide(); };
    cmdCancel.onClick = [this] {
        if (confirmExit_())
            Unload();
    };
}

void FrmSelectComponents::OnLoad() {
    SetCaption(texts_.componentsCaption);
    lblCS.SetText(texts_.componentsCaption);
    lblNoComponents.SetText(texts_.componentsPrompt);
    frmInstallPath.SetText(texts_.componentPathTitle);
    lblDesCap.SetText(texts_.descriptionTitle);
    cmdSetIt.SetText(texts_.next);
    cmdBack.SetText(texts_.componentsBack);
    cmdCancel.SetText(texts_.componentsCancel);
    // Every load refills the list, which resets all selections.
    FillList();
}

void FrmSelectComponents::FillList() {
    // One bulk update: a list refilled for each added group took minutes for a few thousand groups.
    std::vector<ui::ListItem> items;
    items.reserve(table_.rows.size());
    for (GroupRow& group : table_.rows) {
        // Every row is reset to selected, and items are built in table order so that a list index
        // is also a row index.
        group.selected = true;
        items.push_back({group.isMainGroup ? std::string(texts_.mainGroupName) : group.name, false, true});
    }
    lstComponents.SetItems(std::move(items));
    // Makes sure that some item is current, so that OnCurrentChanged has a row to show.
    if (lstComponents.ListIndex() < 0)
        lstComponents.SetListIndex(0);
}

void FrmSelectComponents::OnCurrentChanged() {
    const int index = lstComponents.ListIndex();
    if (index < 0 || index >= static_cast<int>(table_.rows.size()))
        return;
    GroupRow& row = table_.rows[static_cast<std::size_t>(index)];
    // An empty folder is shown as "\".
    lblPathToSetUp.SetText(row.folder.empty() ? std::string("\\") : row.folder);
    lblDesc.SetText(row.isMainGroup ? std::string(texts_.mainGroupDescription) : row.description);
    // A row with alwaysInstall equal to 1 shows the warning icon and is never deselected from this
    // handler.
    const bool required = row.alwaysInstall == 1;
    imgWarn.SetVisible(required);
    imgInformation.SetVisible(!required);
    // Clicks on optional rows copy the item's tick into the row's selected flag.
    if (!required)
        row.selected = lstComponents.Checked(index);
}

void FrmSelectComponents::OnItemCheck(int index) {
    if (index < 0 || index >= static_cast<int>(table_.rows.size()))
        return;
    GroupRow& row = table_.rows[static_cast<std::size_t>(index)];
    // An attempt to untick a required row is undone by ticking it again, and the flag is then read
    // back from the list.
    if (row.alwaysInstall == 1 && !lstComponents.Checked(index))
        lstComponents.SetChecked(index, true);
    row.selected = lstComponents.Checked(index);
}

} // namespace setup
