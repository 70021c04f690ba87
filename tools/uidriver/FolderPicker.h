// tools/uidriver/FolderPicker.h: the system's folder picker that our programs open: a folder chosen in it
// as a user would.
#pragma once

#include <string>

#include <windows.h>

namespace uidriver {

/// The visible folder picker that shows `title` above its tree, or nullptr.
HWND FindFolderPicker(const std::wstring& title);

/// Selects `folder` in the picker and presses OK. False when the picker refused the folder.
bool PickFolder(HWND picker, const std::wstring& folder);

} // namespace uidriver
