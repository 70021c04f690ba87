// tools/uidriver/MessageBoxes.cpp: finding, reading and answering message boxes.
#include "tools/uidriver/MessageBoxes.h"

#include "tools/uidriver/Text.h"
#include "tools/uidriver/WindowFinder.h"

namespace uidriver {
namespace {

constexpr int kTextControlId = 0xFFFF;
constexpr wchar_t kDialogClass[] = L"#32770";

bool IsMessageBox(const TopWindow& window) {
    if (!window.isVisible || window.className != kDialogClass) {
        return false;
    }
    HWND text = GetDlgItem(window.hwnd, kTextControlId);
    if (text == nullptr || WindowClass(text) != L"Static") {
        return false;
    }
    // Other dialogs have unnumbered statics too; a message box also has one of the standard buttons.
    for (int id = IDOK; id <= IDCONTINUE; ++id) {
        if (GetDlgItem(window.hwnd, id) != nullptr) {
            return true;
        }
    }
    return false;
}

} // namespace

HWND FindMessageBox() {
    for (const TopWindow& window : ListTopWindows()) {
        if (IsMessageBox(window)) {
            return window.hwnd;
        }
    }
    return nullptr;
}

std::string MessageBoxTitle(HWND box) {
    return ToUtf8(WindowTitle(box));
}

std::string MessageBoxText(HWND box) {
    return ToUtf8(WindowText(GetDlgItem(box, kTextControlId)));
}

int AnswerButtonId(std::wstring_view answer) {
    struct Answer {
        std::wstring_view word;
        int id;
    };
    static constexpr Answer kAnswers[] = {
        {L"ok", IDOK},         {L"cancel", IDCANCEL}, {L"abort", IDABORT}, {L"retry", IDRETRY},
        {L"ignore", IDIGNORE}, {L"yes", IDYES},       {L"no", IDNO},
    };
    for (const Answer& known : kAnswers) {
        if (known.word == answer) {
            return known.id;
        }
    }
    return 0;
}

bool HasButton(HWND box, int buttonId) {
    HWND button = GetDlgItem(box, buttonId);
    return button != nullptr && IsWindowVisible(button) && IsWindowEnabled(button);
}

void PressButton(HWND box, int buttonId) {
    // Posted to the dialog as the button's own notification, which does not depend on focus or capture.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, buttonId)));
}

} // namespace uidriver
