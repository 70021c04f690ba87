// ui/QuietHost.cpp: the host of unattended runs.
#include "ui/QuietHost.h"

#include "ui/Controls.h"
#include "ui/Form.h"

#include <algorithm>

namespace ui {

namespace {

// The low four bits of a message box style choose its set of buttons, compared below against the
// mb button-set values.
constexpr int kButtonsMask = 0x0F;
// These bits choose which button is the default; a style with none of them set gives index 0, the
// first button.
constexpr int kDefaultButtonMask = 0xF00;

} // namespace

Answer DefaultAnswer(int style) {
    const int button = (style & kDefaultButtonMask) / mb::kDefaultButton2; // 0, 1 or 2
    // Any button set not named below, such as OK alone, answers Ok. An index past the last button
    // of a set gives that set's last answer: kYesNo with index 2 answers No.
    switch (style & kButtonsMask) {
    case mb::kOkCancel:
        return button == 0 ? Answer::Ok : Answer::Cancel;
    case mb::kAbortRetryIgnore:
        return button == 0 ? Answer::Abort : button == 1 ? Answer::Retry : Answer::Ignore;
    case mb::kYesNoCancel:
        return button == 0 ? Answer::Yes : button == 1 ? Answer::No : Answer::Cancel;
    case mb::kYesNo:
        return button == 0 ? Answer::Yes : Answer::No;
    case mb::kRetryCancel:
        return button == 0 ? Answer::Retry : Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

std::string_view ToString(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return "OK";
    case Answer::Cancel:
        return "Cancel";
    case Answer::Abort:
        return "Abort";
    case Answer::Retry:
        return "Retry";
    case Answer::Ignore:
        return "Ignore";
    case Answer::Yes:
        return "Yes";
    case Answer::No:
        return "No";
    }
    // Reached only for a value outside the enumerators, such as one made by a cast.
    return "?";
}

std::string DescribeAnswer(std::string_view title, std::string_view text, Answer answer) {
    // Each CR and each LF becomes its own space, so the entry stays on one log line: title "Save",
    // text "Done\r\nNow" and Ok give: message "Save": Done  Now -> OK.
    std::string flat(text);
    for (char& c : flat)
        if (c == '\r' || c == '\n')
            c = ' ';
    return "message \"" + std::string(title) + "\": " + flat + " -> " + std::string(ToString(answer));
}

QuietHost::QuietHost(Host& inner, std::vector<std::string> shown) : inner_(inner), shown_(std::move(shown)) {
    // The inner host's title is copied so that callers who read Title() get the same value through
    // this host.
    SetTitle(inner.Title());
}

bool QuietHost::IsShown(const Form& form) const {
    // Exact comparison of the form's name with each entry in the list; an empty list means no form
    // is ever shown.
    return std::find(shown_.begin(), shown_.end(), form.Name()) != shown_.end();
}

void QuietHost::ShowForm(Form& form, bool modal) {
    // The inner host never hears of a form that is not on the list, and a modeless show of such a
    // form does nothing at all.
    if (IsShown(form)) {
        inner_.ShowForm(form, modal);
        return;
    }
    // A modal window would wait for someone to close it: it closes at once, as if cancelled.
    if (modal)
        form.Unload();
}

void QuietHost::FocusForm(Form& form) {
    if (IsShown(form))
        inner_.FocusForm(form);
}

void QuietHost::FocusControl(Control& control) {
    if (IsShown(control.Owner()))
        inner_.FocusControl(control);
}

Answer QuietHost::MessageBox(std::string_view text, int style, std::string_view title) {
    // The inner host is never asked, so the answer depends on the style alone; with no listener
    // set the answer just goes unlogged.
    const Answer answer = DefaultAnswer(style);
    if (listener_)
        listener_(title, text, answer);
    return answer;
}

} // namespace ui
