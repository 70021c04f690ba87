// script/editor/FileListTab.cpp: the file list tab's commands.
#include "script/editor/FileListTab.h"

#include "common/LeadingNumber.h"
#include "common/package/FileList.h"
#include "common/package/PackageFolder.h"
#include "platform/AppSettings.h"
#include "platform/FileTransfer.h"
#include "script/editor/FolderScan.h"
#include "script/editor/FrmAddFolder.h"
#include "script/editor/FrmAddGroup.h"
#include "script/editor/FrmMain.h"
#include "script/editor/FrmScanning.h"
#include "script/editor/ScriptFileMessages.h"
#include "script/model/FileListEdits.h"
#include "ui/Host.h"

#include <string>

namespace script {

namespace {

// The question shown before deletion while the setting DELETEFILEENTRYQUESTION is 1.
constexpr std::string_view kDeleteQuestion =
    "Вы действительно хотите удалить этот файл из списка?\r\n\r\n"
    "ВНИМАНИЕ: Несмотря на то, что файл на диске не удаляется, результат этого действия нельзя отменить!";

} // namespace

// Every handler captures `this`. Multi-select lets DeleteSelected remove several entries in one
// go.
FileListTab::FileListTab(FrmMain& window, platform::Platform& platform)
    : window_(window), platform_(platform) {
    window_.lstFiles.multiSelect = true;
    window_.cmdAdd.onClick = [this] { AddFiles(); };
    window_.cmdAddFolder.onClick = [this] { AddFolder(); };
    window_.cmdAddGroup.onClick = [this] { AddGroup(); };
    window_.cmdRenameFiles.onClick = [this] { RenameFocused(); };
    window_.lstFiles.onDblClick = [this] { RenameFocused(); };
    window_.cmdDelete.onClick = [this] { DeleteSelected(); };
    // The Delete key acts on key-up, running the same path as the delete button.
    window_.lstFiles.onKeyUp = [this](int key) {
        if (key == ui::key::kDelete)
            DeleteSelected();
    };
    window_.cmdReset.onClick = [this] { Clear(); };
    window_.cmdSave.onClick = [this] { SaveList(); };
}

// A focus of -1 (none) means the end of the list. Example: focus 2 and a run of 3 entries insert
// at 2, and the list is refilled with focus 5, which is the entry that was at 2. Without a focus
// the refill gets -1.
void FileListTab::InsertAtFocus(PairList run) {
    const int focus = window_.lstFiles.ListIndex();
    PairList& files = window_.Model().files;
    const std::size_t at = focus >= 0 ? static_cast<std::size_t>(focus) : files.Size();
    // The length is read before `run` is moved away.
    const int length = static_cast<int>(run.display.size());
    InsertEntries(files, at, std::move(run));
    window_.RefillFileList(focus >= 0 ? focus + length : -1);
}

void FileListTab::AddFiles() {
    ui::FileDialogOptions options;
    options.title = "Выбор файлов для добавки в список";
    options.filter = "Все файлы(*.*)|*.*";
    const std::optional<ui::FileSelection> chosen = window_.GetHost().OpenFilesDialog(options);
    // A cancelled file dialog changes nothing and skips Regenerate.
    if (!chosen)
        return;
    InsertAtFocus(ChosenFileEntries(chosen->folder, chosen->names));
    window_.Regenerate();
}

void FileListTab::AddFolder() {
    // The tabs stay off until the import is done: the scanning window lets input through, and the list
    // must not change beneath it. Closing the window stops the scan and adds nothing.
    window_.SetTabsEnabled(false);
    // The flag is reset before BeginWork installs the callback that sets it, so a stop from an
    // earlier import does not end this one.
    stopImport_ = false;
    window_.BeginWork([this] { stopImport_ = true; });
    FrmAddFolder dialog(window_.GetHost());
    const std::optional<FolderChoice> choice = dialog.Ask();
    // Short-circuit: a cancelled dialog runs no import. The dialog is unloaded only afterwards,
    // because Ask leaves it loaded.
    const bool imported = choice && ImportFolder(*choice);
    dialog.Unload();
    window_.SetTabsEnabled(true);
    if (imported)
        window_.Regenerate();
    window_.EndWork();
}

bool FileListTab::ImportFolder(const FolderChoice& choice) {
    FrmScanning scanning(window_.GetHost());
    scanning.Show();
    // Each folder is shown in the scanning window, and the walk ends as soon as the stop flag is
    // set.
    const std::vector<std::string> items = CollectFolderItems(platform_.fs, choice.folder, choice.mode,
                                                              [this, &scanning](const std::string& folder) {
                                                                  scanning.ShowProgress(folder);
                                                                  return !stopImport_;
                                                              });
    // A stopped scan inserts nothing, even if it had already collected items.
    if (stopImport_) {
        scanning.Unload();
        return false;
    }
    // An empty result gets a warning and inserts nothing.
    if (items.empty()) {
        window_.GetHost().MessageBox("Никаких файлов не найдено!", ui::mb::kExclamation, "Pakrona 4.0");
        scanning.Unload();
        return false;
    }
    // The progress text counts down the entries still to be added.
    PairList run = ImportEntries(items, [&scanning](std::size_t remaining) {
        scanning.ShowProgress("Добавление файлов в список... (осталось " + std::to_string(remaining) + ")");
    });
    // The stop flag is checked again, because the window can also be closed while entries are
    // being built.
    if (stopImport_) {
        scanning.Unload();
        return false;
    }
    InsertAtFocus(std::move(run));
    scanning.Unload();
    return true;
}

void FileListTab::AddGroup() {
    FrmAddGroup dialog(window_.GetHost());
    // The list is refilled only when a group was added, but the script is regenerated either way.
    if (dialog.AddToFileList(window_.Model().files))
        window_.RefillFileList(window_.lstFiles.ListIndex());
    window_.Regenerate();
}

void FileListTab::RenameFocused() {
    std::vector<std::string>& display = window_.Model().files.display;
    const int focus = window_.lstFiles.ListIndex();
    // Without a focused entry that CanRename accepts, or without an askText callback, nothing
    // happens.
    if (!CanRename(display, focus) || !window_.askText)
        return;
    const auto index = static_cast<std::size_t>(focus);
    const std::string answer = window_.askText("Введите новое название файла", display[index]);
    // The new name is kept only when LeadingNumber does not return -1; otherwise the old name
    // stays.
    if (common::LeadingNumber(answer) != -1) {
        display[index] = answer;
        window_.lstFiles.SetItemText(focus, answer);
    }
    window_.SetFocus();
    window_.Regenerate();
}

void FileListTab::DeleteSelected() {
    const int focus = window_.lstFiles.ListIndex();
    // An empty list or no focused entry means there is nothing to delete.
    if (window_.Model().files.Size() == 0 || focus < 0)
        return;
    platform::AppSettings settings(platform_.registry, "Pakronix");
    // A missing setting counts as 1, so the question is asked by default. Any answer other than
    // Yes keeps the list as it is.
    if (settings.GetNumber("MSGBOXPARAMS", "DELETEFILEENTRYQUESTION", 1) == 1 &&
        window_.GetHost().MessageBox(kDeleteQuestion, ui::mb::kQuestion | ui::mb::kYesNo, {}) !=
            ui::Answer::Yes)
        return;
    // Removes the selected entries (or the current one) and refills the list with no focus.
    RemoveEntries(window_.Model().files, window_.lstFiles.SelectedOrCurrent());
    window_.RefillFileList(-1);
    window_.Regenerate();
}

void FileListTab::Clear() {
    window_.ClearList(ListId::Files);
    window_.Regenerate();
}

void FileListTab::SaveList() {
    // The package folder comes from the output text and the program name. MakePath creates it
    // before files.lst is written.
    const std::string folder =
        common::package::PackageFolder(window_.txtNSOutput.Text(), window_.Model().programName);
    platform::MakePath(platform_.fs, folder);
    const std::string path = common::package::PackageFilePath(folder, "files.lst");
    const common::Status saved =
        platform_.fs.WriteAll(path, common::package::WriteFileList(window_.Model().files.display));
    // Success is silent; only a failed write is reported, together with the path.
    if (!saved.ok()) {
        window_.GetHost().MessageBox("Список файлов не сохранен в " + path + ".\r\n\r\n" +
                                         SaveFailureText(saved),
                                     ui::mb::kCritical, kSaveFailureTitle);
    }
}

} // namespace script
