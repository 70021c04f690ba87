// builder/settings/FrmShortCutSettings.cpp: the shortcut window.
#include "builder/settings/FrmShortCutSettings.h"

#include "common/package/PackageFolder.h"
#include "common/package/ShellIni.h"

#include <array>
#include <string>

namespace builder {

namespace {

// The first field of each shortcut line. Position k goes with the k-th destination added to
// cboShortcutDest in the constructor, so both lists must keep the same order and the same four
// entries.
constexpr std::array<const char*, 4> kPlaceLetters = {"D", "P", "S", "A"};

} // namespace

// The combo items are added in a fixed order because OnCmdAddClick turns list indices into line
// fields: the destination index selects a letter from kPlaceLetters, and the window type index is
// written as a number.
FrmShortCutSettings::FrmShortCutSettings(ui::Host& host, platform::FileSystem& fs, script::FrmMain& window)
    : ui::Form(host, "frmShortCutSettings", {0, 0, 7440, 6720}, "Настройки ярлыков"), fs_(fs),
      window_(window) {
    border = ui::BorderStyle::FixedDialog;
    startPosition = ui::StartPosition::CenterOwner;
    for (const char* place : {"Рабочий стол", "Пуск>Программы", "Пуск", "Автозагрузка"})
        cboShortcutDest.AddItem(place);
    // The chosen index (0, 1 or 2) is written as the ninth field of a shortcut line.
    for (const char* type : {"Обычное", "Свернуть", "На весь экран"})
        cboWindowType.AddItem(type);
    txtSubFolder.SetText("Папка");
    txtName.SetText("Ярлык");
    cmdAdd.toolTip = "Добавить ярлык";
    cmdDelete.toolTip = "Удалить ярлык";
    // The handlers capture this; the buttons are members of the form, so they cannot outlive it.
    cmdAdd.onClick = [this] { OnCmdAddClick(); };
    cmdDelete.onClick = [this] { OnCmdDeleteClick(); };
    cmdSave.onClick = [this] { OnCmdSaveClick(); };
}

// The list is rebuilt from the model on every load, so list item i and model.shortcuts[i] start
// out as the same line, which OnCmdDeleteClick depends on.
void FrmShortCutSettings::OnLoad() {
    cboShortcutDest.SetListIndex(0);
    cboWindowType.SetListIndex(0);
    lstShortcuts.Clear();
    for (const std::string& line : window_.Model().shortcuts)
        lstShortcuts.AddItem(line);
}

// Rebuilds the script text from the model, so the shortcut lines added or removed here show up in
// the script.
void FrmShortCutSettings::OnUnload() {
    window_.Regenerate();
}

void FrmShortCutSettings::OnCmdAddClick() {
    // An empty field is given a single blank so that none of the ten comma-separated fields is
    // empty. The blank also stays in the text box.
    for (ui::TextBox* field : {&txtSubFolder, &txtName, &txtObjectName, &txtPath, &txtHotKey, &txtIcon,
                               &txtWorkingDirectory, &txtDescription})
        if (field->Text().empty())
            field->SetText(" ");
    // With no selection ListIndex is -1, and the first entry is used instead, so kPlaceLetters is
    // never indexed with -1.
    const int place = cboShortcutDest.ListIndex() >= 0 ? cboShortcutDest.ListIndex() : 0;
    const int type = cboWindowType.ListIndex() >= 0 ? cboWindowType.ListIndex() : 0;
    // Example: destination index 1, the default folder and name, type 0, and every other box empty
    // give "P,Папка,Ярлык, , , , , ,0, ".
    const std::string line = std::string(kPlaceLetters[static_cast<std::size_t>(place)]) + "," +
                             txtSubFolder.Text() + "," + txtName.Text() + "," + txtObjectName.Text() + "," +
                             txtPath.Text() + "," + txtHotKey.Text() + "," + txtIcon.Text() + "," +
                             txtWorkingDirectory.Text() + "," + std::to_string(type) + "," +
                             txtDescription.Text();
    // The list and the model are appended together, which keeps their indices in step.
    lstShortcuts.AddItem(line);
    window_.Model().shortcuts.push_back(line);
}

void FrmShortCutSettings::OnCmdDeleteClick() {
    const int index = lstShortcuts.ListIndex();
    // Returns when nothing is selected (-1) or the index is past the end.
    if (index < 0 || index >= lstShortcuts.Count())
        return;
    lstShortcuts.RemoveItem(index);
    auto& shortcuts = window_.Model().shortcuts;
    // The model is bounds-checked on its own, so a model shorter than the list is never erased
    // past its end.
    if (static_cast<std::size_t>(index) < shortcuts.size())
        shortcuts.erase(shortcuts.begin() + index);
}

void FrmShortCutSettings::OnCmdSaveClick() {
    // The target folder is derived from the script's program name.
    const std::string folder = common::package::DefaultPackageFolder(window_.Model().programName);
    if (fs_.DirectoryExists(folder)) {
        std::vector<std::string> lines;
        // The saved lines come from the list box, not from the model. The two hold the same lines
        // while every change goes through this window.
        for (int i = 0; i < lstShortcuts.Count(); ++i)
            lines.push_back(lstShortcuts.ItemText(i));
        // A failed write is passed over: the lines stay in the script.
        (void)fs_.WriteAll(common::package::PackageFilePath(folder, common::package::kShortcutListFile),
                           common::package::WriteShortcutList(lines));
    }
    // The window closes whether or not the folder exists. Unloading runs OnUnload, which
    // regenerates the script.
    Unload();
}

} // namespace builder
