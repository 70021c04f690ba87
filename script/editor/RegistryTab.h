// script/editor/RegistryTab.h: the tab " Реестр системы" of the document window: the fields that add a
// registry value of one of three data types, and the registry tree of the values added since the window
// opened, from which a value is deleted again.
#pragma once

namespace platform {
struct Platform;
}

namespace script {

class FrmMain;

/// Places the tab's controls on its page, gives the tree its root, fills the data types with REG_SZ
/// chosen and connects "&Добавить" and "&Удалить". `platform` is borrowed and outlives the window.
void ConnectRegistryTab(FrmMain& window, platform::Platform& platform);

} // namespace script
