// tools/uidriver/Menus.h: choosing a command of another process's menu bar by its caption path. Wine keeps
// menus inside their process, so our forms name their bar and its commands in window properties
// ("PakronaMenuBar", "PakronaMenu:" + path, see ui/win32/FormWindow.h).
#pragma once

#include <string_view>

#include <windows.h>

#include "tools/uidriver/ControlAccess.h"

namespace uidriver {

/// Chooses the command at `path` ("&Вид\&Настройки...") of the menu bar that the top-level window of
/// `window` shows; in an MDI frame that is the active document's bar while a document is active. A
/// document window named by its caption must be the one whose bar is shown.
Outcome ChooseMenuCommand(HWND window, std::wstring_view path);

} // namespace uidriver
