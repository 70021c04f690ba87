// tools/uidriver/SystemDialogs.cpp: the file-open dialog and the folder picker.
#include "tools/uidriver/SystemDialogs.h"

#include "tools/uidriver/Deadline.h"
#include "tools/uidriver/RemoteBuffer.h"
#include "tools/uidriver/WindowFinder.h"

#include <shlobj.h>

namespace uidriver {
namespace {

constexpr wchar_t kDialogClass[] = L"#32770";
constexpr int kFileNameCombo = 0x47C; // cmb13 of the explorer-style dialog
constexpr int kFileNameEdit = 0x480;  // edt1
// The time OpenFilesIn allows the dialog, once a folder is confirmed, to show that it has moved
// there.
constexpr double kStepSeconds = 5.0;

// Searches depth first in child order: a child's own descendants are searched before its next
// sibling, and the first window of the class wins.
HWND FirstDescendantOfClass(HWND parent, const wchar_t* className) {
    for (HWND child = FindWindowExW(parent, nullptr, nullptr, nullptr); child != nullptr;
         child = FindWindowExW(parent, child, nullptr, nullptr)) {
        if (WindowClass(child) == className) {
            return child;
        }
        if (HWND inner = FirstDescendantOfClass(child, className)) {
            return inner;
        }
    }
    return nullptr;
}

// Uses the combo itself if it is an edit, else the first edit inside it, else the separate edt1
// control; gives nullptr when the dialog has neither.
HWND FileNameBox(HWND dialog) {
    if (HWND combo = GetDlgItem(dialog, kFileNameCombo)) {
        if (WindowClass(combo) == L"Edit") {
            return combo;
        }
        if (HWND edit = FirstDescendantOfClass(combo, L"Edit")) {
            return edit;
        }
    }
    return GetDlgItem(dialog, kFileNameEdit);
}

// Posted as the OK button's own click notification, so this returns before the dialog acts on it.
void PressOk(HWND dialog) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// Static texts of the dialog: the folder picker shows its caller's title in one of them.
bool ShowsText(HWND dialog, const std::wstring& text) {
    // Only direct Static children are compared, and a text must match in full.
    for (HWND child = FindWindowExW(dialog, nullptr, L"Static", nullptr); child != nullptr;
         child = FindWindowExW(dialog, child, L"Static", nullptr)) {
        if (WindowText(child) == text) {
            return true;
        }
    }
    return false;
}

} // namespace

HWND FindFileDialog(const std::wstring& title) {
    for (const TopWindow& window : ListTopWindows()) {
        // Requiring a file name box keeps other #32770 dialogs that share the title from matching.
        if (window.isVisible && window.className == kDialogClass && window.title == title &&
            FileNameBox(window.hwnd) != nullptr) {
            return window.hwnd;
        }
    }
    return nullptr;
}

bool OpenFilesIn(HWND dialog, const std::wstring& folder, const std::vector<std::wstring>& names) {
    HWND box = FileNameBox(dialog);
    if (box == nullptr) {
        return false;
    }
    // A folder typed in and confirmed opens that folder; the dialog then empties its name box.
    if (!SendTo(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()))) {
        return false;
    }
    PressOk(dialog);
    // An empty name box is the sign that the folder was entered; if the dialog closed or the box
    // stayed filled for 5 seconds, no names are typed.
    if (!PollUntil(Deadline(kStepSeconds), [&] { return IsWindow(dialog) && WindowText(box).empty(); })) {
        return false;
    }
    std::wstring typed;
    for (const std::wstring& name : names) {
        // One name goes in bare; several are each quoted with a trailing space, so {a.txt, b.txt}
        // becomes "a.txt" "b.txt" with a space at the end.
        typed += names.size() == 1 ? name : L"\"" + name + L"\" ";
    }
    if (!SendTo(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()))) {
        return false;
    }
    // True means only that OK was posted; this does not wait to see whether the dialog accepted
    // the names.
    PressOk(dialog);
    return true;
}

HWND FindFolderPicker(const std::wstring& title) {
    for (const TopWindow& window : ListTopWindows()) {
        if (window.isVisible && window.className == kDialogClass && ShowsText(window.hwnd, title) &&
            FirstDescendantOfClass(window.hwnd, WC_TREEVIEWW) != nullptr) {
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
    LRESULT selected = 0;
    // With wParam TRUE, lParam is read as a path string rather than an item ID list.
    if (!SendTo(picker, BFFM_SETSELECTIONW, TRUE, remote.At(0), &selected)) {
        return false;
    }
    PressOk(picker);
    return true;
}

} // namespace uidriver
