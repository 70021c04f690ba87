// script/editor/FileListTab.h: the commands of the document window's tab " Список файлов": adding files,
// a folder or a program group, renaming, deleting, clearing and saving the list.
#pragma once

#include "platform/Platform.h"

namespace script {

class FrmMain;

class FileListTab {
  public:
    /// Connects the tab's buttons and list events of `window`; both references are borrowed and outlive
    /// the tab (the window owns it).
    FileListTab(FrmMain& window, platform::Platform& platform);

    void AddGroup();

  private:
    FrmMain& window_;
    platform::Platform& platform_;
};

} // namespace script
