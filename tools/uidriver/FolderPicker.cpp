// tools/uidriver/FolderPicker.cpp: the folder picker.
#include "tools/uidriver/FolderPicker.h"

#include "tools/uidriver/RemoteBuffer.h"
#include "tools/uidriver/WindowFinder.h"

#include <shlobj.h>

namespace uidriver {
namespace {

constexpr wchar_t kDialogClass[] = L"#32770";

bool HasDescendantOfClass(HWND parent, const wchar_t* className) {
    for (HWND child = FindWindowExW(parent, nullptr, nullptr, nullptr); child != nullptr;
         child = FindWindowExW(parent, child, nullptr, nullptr)) {
        if (WindowClass(child) == className || HasDescendantOfClass(child, className)) {
            return true;
        }
    }
    return false;
}

// Static texts of the dialog: the picker shows its caller's title in one of them.
bool ShowsText(HWND dialog, const std::wstring& text) {
    for (HWND child = FindWindowExW(dialog, nullptr, L"Static", nullptr); child != nullptr;
         child = FindWindowExW(dialog, child, L"Static", nullptr)) {
        if (WindowText(child) == text) {
            return true;
        }
    }
    return false;
}

} // namespace

HWND FindFolderPicker(const std::wstring& title) {
    for (const TopWindow& window : ListTopWindows()) {
        if (window.isVisible && window.className == kDialogClass && ShowsText(window.hwnd, title) &&
            HasDescendantOfClass(window.hwnd, WC_TREEVIEWW)) {
            return window.hwnd;
        }
    }
    return nullptr;
}

bool PickFolder(HWND picker, const std::wstring& folder) {
    // The path goes by pointer, so it must lie in the picker's own process.
    const size_t bytes = (folder.size() + 1) * sizeof(wchar_t);
    RemoteBuffer remote(picker, bytes);
    if (!remote.IsValid() || !remote.Write(0, folder.c_str(), bytes)) {
        return false;
    }
    if (!SendTo(picker, BFFM_SETSELECTIONW, TRUE, remote.At(0))) {
        return false;
    }
    PostMessageW(picker, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(picker, IDOK)));
    return true;
}

} // namespace uidriver
