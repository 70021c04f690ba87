// tools/uidriver/SystemDialogs.h: the system's own dialogs that our programs open: the file-open dialog
// (one or several files) and the folder picker, worked as a user types into them.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace uidriver {

/// The visible file dialog titled `title`, or nullptr.
HWND FindFileDialog(const std::wstring& title);

/// Goes to `folder` in the file dialog, then opens `names` there (several names are quoted, as the
/// dialog takes a multiple selection typed in). False when the dialog has no file name box.
bool OpenFilesIn(HWND dialog, const std::wstring& folder, const std::vector<std::wstring>& names);

/// The visible folder picker that shows `title` above its tree, or nullptr.
HWND FindFolderPicker(const std::wstring& title);

/// Selects `folder` in the picker and presses OK. False when the picker refused the folder.
bool PickFolder(HWND picker, const std::wstring& folder);

} // namespace uidriver
