// builder/settings/FrmCustomWarning.cpp: the custom warning window.
#include "builder/settings/FrmCustomWarning.h"

#include "common/package/PackageFolder.h"

namespace builder {

namespace {

// Index of "Только OK", the fourth of the four button entries. It is used on every loading and
// whenever no buttons entry is chosen.
constexpr int kOkOnlyIndex = 3;

// Cuts spaces and tabs from both ends; a text of only blanks gives an empty string. For example, "
// XP\t" becomes "XP".
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

FrmCustomWarning::FrmCustomWarning(ui::Host& host, platform::FileSystem& fs, FrmCompile& compile)
    : ui::Form(host, "frmCustomWarning", {0, 0, 6360, 4800}, "Заказное предупреждение"), fs_(fs),
      compile_(compile) {
    border = ui::BorderStyle::FixedDialog;
    startPosition = ui::StartPosition::CenterOwner;
    for (const char* type : {"Информация", "Предупреждение", "Ошибка", "Вопрос"})
        cboType.AddItem(type);
    for (const char* buttons : {"OK, Отмена", "Да, Нет", "Повтор, Стоп, Пропустить", "Только OK"})
        cboButtons.AddItem(buttons);
    txtName.SetText("Стандартное предупреждение");
    txtText.SetText("Текст диалогового окна\r\n");
    // The folder is asked for at the moment of the click. With no callback set, an empty folder is
    // passed and no file is written.
    cmdSave.onClick = [this] { SaveTo(packageFolder ? packageFolder() : std::string()); };
}

// Each loading resets the type and buttons and clears the saved flag, but keeps the name, text and
// version typed before.
void FrmCustomWarning::OnLoad() {
    cboButtons.SetListIndex(kOkOnlyIndex);
    cboType.SetListIndex(0);
    HIDDEN_Flag = false;
}

common::package::CustomWarning FrmCustomWarning::Warning() const {
    common::package::CustomWarning warning;
    warning.title = txtName.Text();
    // With no choice made, the type falls back to index 0 and the buttons to OK only. Each index
    // picks from its list in the same order as the combo entries.
    const int type = cboType.ListIndex() >= 0 ? cboType.ListIndex() : 0;
    const int buttons = cboButtons.ListIndex() >= 0 ? cboButtons.ListIndex() : kOkOnlyIndex;
    warning.icon = common::package::kWarningIconList[static_cast<std::size_t>(type)];
    warning.buttons = common::package::kWarningButtonsList[static_cast<std::size_t>(buttons)];
    warning.text = txtText.Text();
    warning.version = Trimmed(txtVersion.Text());
    warning.showBefore = chkBefore.Value() == 1;
    return warning;
}

void FrmCustomWarning::SaveTo(std::string_view packageFolder) {
    std::string folder(packageFolder);
    // One trailing backslash is dropped, so "C:\Pkg\" becomes "C:\Pkg".
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    // Without a folder the path would name the root of the current drive. A warning that is not written
    // is passed over; the flag still makes every build write it.
    if (!folder.empty()) {
        (void)fs_.CreateDirectory(folder);
        (void)fs_.WriteAll(common::package::PackageFilePath(folder, common::package::kWarningFile),
                           common::package::WriteWarnings(Warning()));
    }
    // The flag is set even when no folder was given and nothing was written.
    HIDDEN_Flag = true;
    Hide();
    compile_.Show();
    compile_.AddLine("IMessage: Добавлено заказное предупреждение!");
    // Warning() is read again after hiding; the controls still hold the same values.
    if (onSaved)
        onSaved(Warning());
}

} // namespace builder
