// tools/uidriver/FileDialogs.cpp: typing into the system's file dialogs.
#include "tools/uidriver/FileDialogs.h"

#include "tools/uidriver/Deadline.h"
#include "tools/uidriver/MessageBoxes.h"
#include "tools/uidriver/WindowFinder.h"

#include <algorithm>

namespace uidriver {
namespace {

constexpr int kFileNameEdit = 0x480;  // edt1
constexpr int kFileNameCombo = 0x47C; // cmb13
constexpr double kSettleSeconds = 1.5;

} // namespace

HWND FileNameBox(HWND dialog) {
    if (HWND edit = GetDlgItem(dialog, kFileNameEdit)) {
        return edit;
    }
    HWND combo = GetDlgItem(dialog, kFileNameCombo);
    if (combo == nullptr) {
        return nullptr;
    }
    // A ComboBoxEx holds a combo box that holds the edit; a plain combo box holds the edit itself.
    HWND inner = FindWindowExW(combo, nullptr, L"ComboBox", nullptr);
    HWND edit = FindWindowExW(inner != nullptr ? inner : combo, nullptr, L"Edit", nullptr);
    return edit != nullptr ? edit : combo;
}

bool EnterFileName(HWND dialog, std::wstring_view text, double seconds, std::string& why) {
    HWND box = FileNameBox(dialog);
    HWND ok = GetDlgItem(dialog, IDOK);
    if (box == nullptr || ok == nullptr) {
        why = "the dialog has no file name box or no OK button";
        return false;
    }
    const std::wstring typed(text);
    if (!SendTo(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()))) {
        why = "the file name box did not take the text";
        return false;
    }
    PostMessageW(ok, BM_CLICK, 0, 0);
    // A dialog that moves into a folder may keep the name in its box: once the click has had time to
    // work, no message box about the name means it was taken.
    const bool closed = PollUntil(Deadline(std::min(seconds, kSettleSeconds)), [&] {
        return !IsWindow(dialog) || !IsWindowVisible(dialog) || WindowText(box) != typed;
    });
    if (closed) {
        return true;
    }
    if (HWND box = FindMessageBox()) {
        why = "the dialog refused the name: " + MessageBoxText(box);
        return false;
    }
    return true;
}

} // namespace uidriver
