// script/editor/FileListTab.h: the commands of the document window's tab " Список файлов": adding files,
// a folder or a program group, renaming, deleting, clearing and saving the list.
#pragma once

#include "platform/Platform.h"
#include "script/model/Script.h"

namespace script {

class FrmMain;
struct FolderChoice;

class FileListTab {
  public:
    /// Connects the tab's buttons and list events of `window`; both references are borrowed and outlive
    /// the tab (the window owns it).
    FileListTab(FrmMain& window, platform::Platform& platform);

    /// "&Добавить файлы": the chosen files go in before the focused entry (at the end without one).
    void AddFiles();
    /// "Добавить &папку": the folder import.
    void AddFolder();
    /// "&Добавить группу": the group dialog; its block goes at the end.
    void AddGroup();
    /// "Пере&именовать" and a double click: the name a file is installed under.
    void RenameFocused();
    /// "&Удалить файлы" and the Delete key: the selected entries, after the question if it is asked.
    void DeleteSelected();
    /// "Очи&стить список".
    void Clear();
    /// "С&охранить список": files.lst in the package folder.
    void SaveList();

  private:
    /// Puts `run` in before the focused entry, or at the end; the focus stays with its entry.
    void InsertAtFocus(PairList run);
    /// Scans the chosen folder and inserts what it found; false when it found nothing.
    bool ImportFolder(const FolderChoice& choice);

    FrmMain& window_;
    platform::Platform& platform_;
    bool stopImport_ = false; // the window closes: the running import ends and adds nothing
};

} // namespace script
