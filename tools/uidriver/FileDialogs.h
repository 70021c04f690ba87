// tools/uidriver/FileDialogs.h: the system's open and save dialogs: typing into their file name box and
// pressing their OK button, as a user picks a file, a folder to go into, or several quoted names.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

namespace uidriver {

/// The file name box of an open or save dialog (the edit control, or the edit inside the name combo box).
HWND FileNameBox(HWND dialog);

/// Types `text` into the dialog's file name box and presses OK; returns once the dialog closed, took the
/// text, or moved into a folder. False with `why` when the dialog answered with a message box.
bool EnterFileName(HWND dialog, std::wstring_view text, double seconds, std::string& why);

} // namespace uidriver
