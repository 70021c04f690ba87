// script/editor/SystemListTabs.h: the tabs " Системные файлы" and " Установка шрифтов" of the document
// window: two pair lists of file name and full path, with add, delete, clear and save commands.
#pragma once

namespace platform {
struct Platform;
}

namespace script {

class FrmMain;

/// Places both tabs' controls on their pages and connects their commands. `platform` is borrowed and
/// outlives the window.
void ConnectSystemListTabs(FrmMain& window, platform::Platform& platform);

/// Refills both tabs' lists from the window's model, after the model's lists were replaced.
void ShowSystemLists(FrmMain& window);

} // namespace script
