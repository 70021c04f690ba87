// ui/win32/InputBoxForm.cpp: the input box: prompt, one-line answer, OK (Enter) and Cancel (Escape).
#include "ui/win32/InputBoxForm.h"

#include "ui/Host.h"

namespace ui::win32 {

// An empty title falls back to the host's title.
InputBoxForm::InputBoxForm(Host& host, std::string_view prompt, std::string_view title,
                           std::string_view initial)
    : Form(host, "frmInputBox", Rect{0, 0, 6120, 2280},
           title.empty() ? std::string_view(host.Title()) : title) {
    border = BorderStyle::FixedDialog;
    startPosition = StartPosition::CenterOwner;
    showInTaskbar = false;
    lblPrompt.SetText(prompt);
    txtAnswer.SetText(initial);
    // The whole initial text starts selected, so typing replaces it.
    txtAnswer.SetSelection(0, static_cast<int>(initial.size()));
    cmdOk.isDefault = true;
    cmdCancel.isCancel = true;
    // Only OK stores the answer; Cancel or closing the window leaves answer_ empty, and Ask
    // returns none.
    cmdOk.onClick = [this] {
        answer_ = txtAnswer.Text();
        Unload();
    };
    cmdCancel.onClick = [this] { Unload(); };
}

std::optional<std::string> InputBoxForm::Ask() {
    Load();
    // Focus is asked for before ShowModal, which returns once the form is unloaded.
    txtAnswer.SetFocus();
    ShowModal();
    return answer_;
}

} // namespace ui::win32
