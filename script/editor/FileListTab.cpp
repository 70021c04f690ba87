// script/editor/FileListTab.cpp: the file list tab's commands.
#include "script/editor/FileListTab.h"

#include "script/editor/FrmAddGroup.h"
#include "script/editor/FrmMain.h"

namespace script {

FileListTab::FileListTab(FrmMain& window, platform::Platform& platform)
    : window_(window), platform_(platform) {
    window_.cmdAddGroup.onClick = [this] { AddGroup(); };
}

void FileListTab::AddGroup() {
    FrmAddGroup dialog(window_.GetHost());
    if (dialog.AddToFileList(window_.Model().files))
        window_.RefillFileList(window_.lstFiles.ListIndex());
    window_.Regenerate();
}

} // namespace script
