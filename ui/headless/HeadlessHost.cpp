// ui/headless/HeadlessHost.cpp: the window-less host: scripted dialogs, a virtual clock for timers and
// driving helpers that act on controls the way a user's input would.
#include "ui/headless/HeadlessHost.h"

#include <algorithm>
#include <utility>

namespace ui::headless {

std::string_view ToString(DialogKind kind) {
    // These names appear in failure messages, for example "scripted message box ... was never
    // shown" from VerifyDone and "the script expects a ... next" from Take.
    switch (kind) {
    case DialogKind::MessageBox:
        return "message box";
    case DialogKind::OpenFile:
        return "open file dialog";
    case DialogKind::OpenFiles:
        return "open files dialog";
    case DialogKind::SaveFile:
        return "save file dialog";
    case DialogKind::BrowseForFolder:
        return "folder dialog";
    case DialogKind::ChooseFont:
        return "font dialog";
    case DialogKind::ChooseColor:
        return "colour dialog";
    case DialogKind::InputBox:
        return "input box";
    case DialogKind::Modal:
        return "modal form";
    }
    return "?";
}

// What closing a message box with the window's close box (or Escape) answers.
static Answer DismissAnswer(int style) {
    // Uses the same low four bits that pick the button set. The close box gives the cancelling
    // button when there is one, Abort for Abort/Retry/Ignore, and No for Yes/No, which has no
    // cancel.
    switch (style & 0xF) {
    case mb::kOkCancel:
    case mb::kYesNoCancel:
    case mb::kRetryCancel:
        return Answer::Cancel;
    case mb::kAbortRetryIgnore:
        return Answer::Abort;
    case mb::kYesNo:
        return Answer::No;
    default:
        return Answer::Ok;
    }
}

HeadlessHost::HeadlessHost() {
    // A fixed list, the same on every machine the tests run on.
    screenFonts_ = {"Arial", "Courier New", "MS Sans Serif", "Tahoma", "Times New Roman", "Verdana"};
}

void HeadlessHost::Fail(const std::string& message) {
    // Every failure is kept whether or not a handler is set. Fail never stops the call that
    // reports it, so each caller goes on to pick a fallback result right after it.
    failures_.push_back(message);
    if (failureHandler_) {
        failureHandler_(message);
    }
}

// ---- Script ----

void HeadlessHost::ExpectMessageBox(Answer answer, std::string_view textContains) {
    Expectation e;
    e.kind = DialogKind::MessageBox;
    e.answer = answer;
    // An empty text matches any message; MessageBox checks it as a substring only when it is
    // non-empty.
    e.text = textContains;
    script_.push_back(std::move(e));
}

void HeadlessHost::ExpectOpenFile(std::optional<std::string> path) {
    Expectation e;
    e.kind = DialogKind::OpenFile;
    e.path = std::move(path);
    script_.push_back(std::move(e));
}

void HeadlessHost::ExpectOpenFiles(std::optional<FileSelection> files) {
    Expectation e;
    e.kind = DialogKind::OpenFiles;
    e.files = std::move(files);
    script_.push_back(std::move(e));
}

void HeadlessHost::ExpectSaveFile(std::optional<std::string> path) {
    Expectation e;
    e.kind = DialogKind::SaveFile;
    e.path = std::move(path);
    script_.push_back(std::move(e));
}

void HeadlessHost::ExpectBrowseForFolder(std::optional<std::string> folder) {
    Expectation e;
    e.kind = DialogKind::BrowseForFolder;
    e.path = std::move(folder);
    script_.push_back(std::move(e));
}

void HeadlessHost::ExpectChooseFont(std::optional<FontChoice> font) {
    Expectation e;
    e.kind = DialogKind::ChooseFont;
    e.font = std::move(font);
    script_.push_back(std::move(e));
}

void HeadlessHost::ExpectChooseColor(std::optional<std::uint32_t> color) {
    Expectation e;
    e.kind = DialogKind::ChooseColor;
    e.color = color;
    script_.push_back(std::move(e));
}

void HeadlessHost::ExpectInputBox(std::optional<std::string> text) {
    Expectation e;
    e.kind = DialogKind::InputBox;
    // The input box's answer is kept in the path field, and InputBox reads it back from there.
    e.path = std::move(text);
    script_.push_back(std::move(e));
}

void HeadlessHost::ExpectModal(std::string_view formName, ModalDriver driver) {
    Expectation e;
    e.kind = DialogKind::Modal;
    // The form name is kept in the text field; ShowForm compares it with the name of the form that
    // is actually shown.
    e.text = formName;
    e.driver = std::move(driver);
    script_.push_back(std::move(e));
}

bool HeadlessHost::VerifyDone() {
    // Each expectation still in the script is reported once, and then the script is emptied, so a
    // second call reports nothing more. The result says whether the script was already empty.
    const bool done = script_.empty();
    for (const Expectation& e : script_) {
        std::string what = std::string(ToString(e.kind));
        if (!e.text.empty()) {
            what += " \"" + e.text + "\"";
        }
        Fail("scripted " + what + " was never shown");
    }
    script_.clear();
    return done;
}

// The script is strictly ordered and only its front is ever taken. On a mismatch nothing is
// consumed, so the front expectation stays available for a later dialog of its kind.
std::optional<HeadlessHost::Expectation> HeadlessHost::Take(DialogKind kind, const std::string& what) {
    if (script_.empty()) {
        Fail("unexpected " + what + ": nothing scripted");
        return std::nullopt;
    }
    if (script_.front().kind != kind) {
        Fail("unexpected " + what + ": the script expects a " + std::string(ToString(script_.front().kind)) +
             " next");
        return std::nullopt;
    }
    Expectation e = std::move(script_.front());
    script_.pop_front();
    return e;
}

// ---- Message boxes and dialogs ----

Answer HeadlessHost::MessageBox(std::string_view text, int style, std::string_view title) {
    MessageBoxRecord record{std::string(text), style,
                            std::string(title.empty() ? std::string_view(Title()) : title)};
    dialogs_.push_back({DialogKind::MessageBox, record.title, record.text});
    const std::string what = "message box \"" + record.text + "\" (title \"" + record.title + "\", style " +
                             std::to_string(style) + ")";
    std::optional<Expectation> e = Take(DialogKind::MessageBox, what);
    if (!e) {
        // With no script entry the box answers as if it had been closed with its close box.
        record.answer = DismissAnswer(style);
    } else {
        record.answer = e->answer;
        // A text mismatch is reported, but the scripted answer is still returned so the run
        // continues.
        if (!e->text.empty() && record.text.find(e->text) == std::string::npos) {
            Fail(what + " does not contain \"" + e->text + "\"");
        }
    }
    messageBoxes_.push_back(record);
    return record.answer;
}

std::optional<std::string> HeadlessHost::FileDialog(DialogKind kind, const FileDialogOptions& options) {
    // Shared by the open and save dialogs; the filter goes into the third field of the log entry.
    dialogs_.push_back({kind, options.title, options.filter});
    std::optional<Expectation> e = Take(kind, std::string(ToString(kind)) + " \"" + options.title + "\"");
    // A scripted nullopt and an unscripted dialog both return nullopt, which the caller reads as
    // cancel.
    return e ? e->path : std::nullopt;
}

std::optional<std::string> HeadlessHost::OpenFileDialog(const FileDialogOptions& options) {
    return FileDialog(DialogKind::OpenFile, options);
}

std::optional<FileSelection> HeadlessHost::OpenFilesDialog(const FileDialogOptions& options) {
    dialogs_.push_back({DialogKind::OpenFiles, options.title, options.filter});
    std::optional<Expectation> e = Take(DialogKind::OpenFiles, "open files dialog \"" + options.title + "\"");
    return e ? e->files : std::nullopt;
}

std::optional<std::string> HeadlessHost::SaveFileDialog(const FileDialogOptions& options) {
    return FileDialog(DialogKind::SaveFile, options);
}

std::optional<std::string> HeadlessHost::BrowseForFolder(std::string_view title) {
    dialogs_.push_back({DialogKind::BrowseForFolder, std::string(title), {}});
    std::optional<Expectation> e =
        Take(DialogKind::BrowseForFolder, "folder dialog \"" + std::string(title) + "\"");
    return e ? e->path : std::nullopt;
}

std::optional<FontChoice> HeadlessHost::ChooseFont(const FontChoice& initial) {
    // A font dialog has no title; the initial font's name is logged in its place.
    dialogs_.push_back({DialogKind::ChooseFont, {}, initial.name});
    std::optional<Expectation> e = Take(DialogKind::ChooseFont, "font dialog");
    return e ? e->font : std::nullopt;
}

std::optional<std::uint32_t> HeadlessHost::ChooseColor(std::uint32_t initial) {
    // The initial colour is logged as a decimal number.
    dialogs_.push_back({DialogKind::ChooseColor, {}, std::to_string(initial)});
    std::optional<Expectation> e = Take(DialogKind::ChooseColor, "colour dialog");
    return e ? e->color : std::nullopt;
}

std::optional<std::string> HeadlessHost::InputBox(std::string_view prompt, std::string_view title,
                                                  std::string_view initial) {
    // The prompt, not the initial text, is what gets logged and named in failure messages.
    dialogs_.push_back({DialogKind::InputBox, std::string(title), std::string(prompt)});
    std::optional<Expectation> e = Take(DialogKind::InputBox, "input box \"" + std::string(prompt) + "\"");
    return e ? e->path : std::nullopt;
}

void HeadlessHost::PopupMenu(Menu& menu) {
    // Only the menu's name is logged; no item is chosen and no click follows.
    popupMenus_.push_back(menu.Name());
}

// ---- Forms ----

void HeadlessHost::LoadForm(Form& form) {
    // loaded_ keeps the order of first load, without duplicates; ActivateTopmost walks it from the
    // back, so the latest-loaded form wins.
    if (std::find(loaded_.begin(), loaded_.end(), &form) == loaded_.end()) {
        loaded_.push_back(&form);
    }
    // The form is marked loaded before its timers are registered, because TimerChanged drops the
    // timers of a form that is not loaded.
    form.SetLoadedState(true);
    for (Control* control : form.Controls()) {
        if (control->Kind() == ControlKind::Timer) {
            TimerChanged(*static_cast<Timer*>(control));
        }
    }
}

void HeadlessHost::Activate(Form* form) {
    // Activating the form that is already active does nothing, so OnActivate does not fire twice.
    if (active_ == form) {
        return;
    }
    active_ = form;
    // Focus that belongs to another form is dropped when a new form becomes active. Activating
    // nullptr leaves the focus as it is.
    if (focused_ != nullptr && form != nullptr && focusedForm_ != form) {
        SetFocused(nullptr);
    }
    if (form != nullptr) {
        form->OnActivate();
    }
}

void HeadlessHost::ActivateTopmost() {
    // The innermost modal form always wins. Otherwise the latest-loaded visible form does. With
    // neither, active_ is cleared directly and no OnActivate fires.
    if (!modalStack_.empty()) {
        Activate(modalStack_.back());
        return;
    }
    for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it) {
        if ((*it)->IsVisible()) {
            Activate(*it);
            return;
        }
    }
    active_ = nullptr;
}

bool HeadlessHost::IsModal(const Form& form) const {
    return std::find(modalStack_.begin(), modalStack_.end(), &form) != modalStack_.end();
}

void HeadlessHost::ShowForm(Form& form, bool modal) {
    if (modal && IsModal(form)) {
        Fail("form '" + form.Name() + "' is shown modally while it already is");
        return;
    }
    form.SetVisibleState(true);
    if (!modal) {
        // A modeless form shown while a modal one is open becomes visible but is neither activated
        // nor given focus.
        if (modalStack_.empty()) {
            Activate(&form);
            FocusFirstInputBox(form);
        }
        return;
    }
    dialogs_.push_back({DialogKind::Modal, form.Name(), form.Caption()});
    std::optional<Expectation> e = Take(DialogKind::Modal, "modal form '" + form.Name() + "'");
    // A modal form shown under another form's name is treated as unscripted.
    if (e && e->text != form.Name()) {
        Fail("modal form '" + form.Name() + "' shown where the script expects '" + e->text + "'");
        e.reset();
    }
    if (!e) {
        // An unscripted modal form is hidden again at once, so the call returns as if the form had
        // been dismissed.
        form.SetVisibleState(false);
        ActivateTopmost();
        return;
    }
    // The form is pushed before it is activated so that ActivateTopmost, if the driver triggers
    // it, still finds the form on top.
    modalStack_.push_back(&form);
    Activate(&form);
    FocusFirstInputBox(form);
    if (e->driver) {
        e->driver(form);
    } else if (!RunUntilClosed(form)) {
        Fail("modal form '" + form.Name() + "' did not close by itself");
    }
    if (form.IsLoaded() && form.IsVisible()) {
        Fail("modal form '" + form.Name() + "' is still open after its driver returned");
        // A form left open is hidden by force so that the caller of ShowForm can continue.
        form.SetVisibleState(false);
    }
    // The form is removed wherever it stands, even if driving it changed the stack; the form below
    // is then activated.
    std::erase(modalStack_, &form);
    ActivateTopmost();
}

void HeadlessHost::FocusFirstInputBox(Form& form) {
    // Focus already inside this form is kept; otherwise the first input box gets it, if the form
    // has one.
    if (focused_ != nullptr && focusedForm_ == &form) {
        return;
    }
    if (Control* box = form.FirstInputBox()) {
        SetFocused(box);
    }
}

void HeadlessHost::HideForm(Form& form) {
    form.SetVisibleState(false);
    // Hiding a form that is not active leaves the activation as it is.
    if (active_ != &form) {
        return;
    }
    // As in Windows, a hidden child window of a frame leaves the frame active and no other child.
    if (form.mdiChild) {
        Activate(MdiFrame());
        return;
    }
    ActivateTopmost();
}

Form* HeadlessHost::MdiFrame() const {
    // The first frame in load order; when none is loaded, Activate(nullptr) just clears active_.
    for (Form* form : loaded_) {
        if (form->isMdiFrame) {
            return form;
        }
    }
    return nullptr;
}

void HeadlessHost::FormDestroyed(Form& form) {
    for (auto it = timers_.begin(); it != timers_.end();) {
        // erase returns the next iterator, which is why the loop has no increment of its own.
        it = it->second.form == &form ? timers_.erase(it) : std::next(it);
    }
    loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), &form), loaded_.end());
    modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), &form), modalStack_.end());
    // The form's controls are gone already: only the form is compared.
    if (focusedForm_ == &form) {
        SetFocused(nullptr);
    }
    if (active_ == &form) {
        active_ = nullptr;
    }
}

void HeadlessHost::SetFocused(Control* control) {
    focused_ = control;
    // focusedForm_ always follows focused_: both are null, or it is the focused control's owner.
    focusedForm_ = control != nullptr ? &control->Owner() : nullptr;
}

void HeadlessHost::UnloadForm(Form& form) {
    // The host's records are cleared first, then the form's flags, and only then is a new form
    // activated, so the unloaded form cannot be picked.
    FormDestroyed(form);
    form.SetVisibleState(false);
    form.SetLoadedState(false);
    ActivateTopmost();
}

void HeadlessHost::FocusForm(Form& form) {
    if (form.IsLoaded()) {
        Activate(&form);
    }
}

void HeadlessHost::FocusControl(Control& control) {
    if (!control.AcceptsInput()) {
        Fail("SetFocus on control '" + control.Name() + "' that cannot take the focus");
        return;
    }
    // Focus is set before the form is activated, so Activate sees focusedForm_ equal to that form
    // and keeps the focus.
    SetFocused(&control);
    FocusForm(control.Owner());
}

// ---- Timers and the clock ----

void HeadlessHost::TimerChanged(Timer& timer) {
    // A stopped timer, or a timer on an unloaded form, is dropped.
    if (!timer.Owner().IsLoaded() || !timer.IsRunning()) {
        timers_.erase(&timer);
        return;
    }
    // Calling this again for a running timer restarts its count from now_. The order number
    // settles ties: the timer registered first runs first.
    timers_[&timer] = TimerEntry{&timer.Owner(), now_ + timer.Interval(), timerOrder_++};
}

// Runs the single timer that is due soonest, no later than until. For example, A at 100 ms (order
// 0) and B at 50 ms (order 1), both registered at 0: B runs at 50 and is then due at 100; at 100 A
// ties with B and runs first.
bool HeadlessHost::RunNextTimer(std::int64_t until) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.due > until) {
            continue;
        }
        if (next == timers_.end() || it->second.due < next->second.due ||
            (it->second.due == next->second.due && it->second.order < next->second.order)) {
            next = it;
        }
    }
    if (next == timers_.end()) {
        return false;
    }
    Timer* timer = next->first;
    // The clock never moves back, even for a timer that was already overdue.
    now_ = std::max(now_, next->second.due);
    // The next due time is set before Tick. That way a Tick that restarts or stops the timer
    // through TimerChanged has the last word, and the entry is not touched after Tick, which may
    // erase it.
    next->second.due += timer->Interval();
    timer->Tick();
    return true;
}

void HeadlessHost::AdvanceTime(int milliseconds) {
    // A negative step counts as zero. Timers due exactly at the target still run, and the clock
    // ends at the target even if no timer ran.
    const std::int64_t target = now_ + std::max(milliseconds, 0);
    while (RunNextTimer(target)) {
    }
    now_ = std::max(now_, target);
}

bool HeadlessHost::RunUntilClosed(Form& form, int limitMs) {
    const std::int64_t limit = now_ + limitMs;
    while (form.IsLoaded() && form.IsVisible()) {
        // If nothing is due before the limit while the form stays open, the clock is moved to the
        // limit and false is returned.
        if (!RunNextTimer(limit)) {
            now_ = std::max(now_, limit);
            return false;
        }
    }
    return true;
}

void HeadlessHost::DoEvents() {
    // Each call is counted, and the clock is stepped when a step is set. The flag stops a DoEvents
    // made from inside the hook from running the hook again; such a call is only counted and
    // stepped.
    ++doEventsCount_;
    if (doEventsStep_ > 0) {
        AdvanceTime(doEventsStep_);
    }
    if (doEventsHook_ && !inDoEventsHook_) {
        inDoEventsHook_ = true;
        doEventsHook_();
        inDoEventsHook_ = false;
    }
}

int HeadlessHost::Run() {
    const std::int64_t limit = now_ + runLimit_;
    // Runs timers until Quit is called or every form is unloaded. The failure message tells "no
    // timers left" apart from "limit reached".
    while (!quitPending_ && !loaded_.empty()) {
        if (!RunNextTimer(limit)) {
            Fail(timers_.empty() ? "Run: forms are loaded but nothing can happen any more"
                                 : "Run: the time limit passed with forms still loaded");
            break;
        }
    }
    // Only the pending flag is cleared, so a later Run starts afresh; quitCalled_ and the exit
    // code stay as they were.
    quitPending_ = false;
    return exitCode_;
}

void HeadlessHost::Quit(int exitCode) {
    // Forms are not unloaded here; Run sees the request between timers.
    quitCalled_ = true;
    quitPending_ = true;
    exitCode_ = exitCode;
}

// ---- Driving ----

Control* HeadlessHost::Get(Form& form, std::string_view name) {
    Control* control = form.Find(name);
    if (control == nullptr) {
        // A missing control is a failure, and callers then return false or nullptr without another
        // message.
        Fail("no control '" + std::string(name) + "' on form '" + form.Name() + "'");
    }
    return control;
}

static bool HasClick(ControlKind kind) {
    // Only these kinds can be clicked with Click; the rest fail there with a message.
    switch (kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Label:
    case ControlKind::Picture:
    case ControlKind::Menu:
        return true;
    case ControlKind::TextBox:
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
    case ControlKind::Frame:
    case ControlKind::ProgressBar:
    case ControlKind::TreeView:
    case ControlKind::ListView:
    case ControlKind::TabStrip:
    case ControlKind::Timer:
    case ControlKind::Toolbar:
        return false;
    }
    return false;
}

bool HeadlessHost::Click(Form& form, std::string_view name) {
    Control* control = Get(form, name);
    if (control == nullptr) {
        return false;
    }
    if (!HasClick(control->Kind())) {
        Fail("Click on '" + control->Name() + "', a " + std::string(ToString(control->Kind())) +
             ", which has no click of its own");
        return false;
    }
    // A control that is disabled or hidden ignores the click without a failure, as it would for a
    // user, and false is returned.
    if (!control->AcceptsInput()) {
        return false;
    }
    switch (control->Kind()) {
    case ControlKind::Button:
        static_cast<Button*>(control)->Click();
        break;
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        static_cast<CheckBox*>(control)->Click();
        break;
    case ControlKind::Label:
        // A label's click is driven as a press followed by a release over the label.
        static_cast<Label*>(control)->Press();
        static_cast<Label*>(control)->Release(/*overLabel=*/true);
        break;
    case ControlKind::Picture:
        static_cast<Picture*>(control)->Click();
        break;
    case ControlKind::Menu:
        static_cast<Menu*>(control)->Click();
        break;
    default:
        break;
    }
    return true;
}

ListControl* HeadlessHost::GetList(Form& form, std::string_view name) {
    Control* control = Get(form, name);
    if (control == nullptr) {
        return nullptr;
    }
    // These four kinds are the ones driven as lists.
    switch (control->Kind()) {
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
    case ControlKind::ListView:
    case ControlKind::TabStrip:
        return static_cast<ListControl*>(control);
    default:
        Fail("'" + control->Name() + "' is a " + std::string(ToString(control->Kind())) + ", not a list");
        return nullptr;
    }
}

bool HeadlessHost::RightClick(Form& form, std::string_view name) {
    Control* control = Get(form, name);
    if (control == nullptr) {
        return false;
    }
    if (control->Kind() != ControlKind::Picture) {
        Fail("RightClick on '" + control->Name() + "', which is not a picture");
        return false;
    }
    if (!control->AcceptsInput()) {
        return false;
    }
    static_cast<Picture*>(control)->RightClick();
    return true;
}

bool HeadlessHost::DoubleClick(Form& form, std::string_view name) {
    ListControl* list = GetList(form, name);
    if (list == nullptr || !list->AcceptsInput()) {
        return false;
    }
    list->DoubleClick();
    return true;
}

bool HeadlessHost::KeyUp(Form& form, std::string_view name, int key) {
    ListControl* list = GetList(form, name);
    if (list == nullptr || !list->AcceptsInput()) {
        return false;
    }
    list->KeyUp(key);
    return true;
}

bool HeadlessHost::SetText(Form& form, std::string_view name, std::string_view text) {
    Control* control = Get(form, name);
    if (control == nullptr) {
        return false;
    }
    // Only an editable text box or a drop-down combo takes typing. The failure message says
    // whether the kind or the control's state blocked it.
    const bool typable =
        (control->Kind() == ControlKind::TextBox && !static_cast<TextBox*>(control)->readOnly) ||
        (control->Kind() == ControlKind::ComboBox &&
         static_cast<ComboBox*>(control)->style == ComboBox::Style::DropDownCombo);
    if (!typable || !control->AcceptsInput()) {
        Fail("cannot type into '" + control->Name() + "' (" + std::string(ToString(control->Kind())) +
             (control->AcceptsInput() ? ")" : ", disabled or hidden)"));
        return false;
    }
    control->SetTextFromUser(text);
    return true;
}

bool HeadlessHost::Select(Form& form, std::string_view name, int index) {
    ListControl* list = GetList(form, name);
    if (list == nullptr || !list->AcceptsInput()) {
        return false;
    }
    // An index of -1 clears the selection; anything else outside the items fails and changes
    // nothing.
    if (index < -1 || index >= list->Count()) {
        Fail("Select: '" + list->Name() + "' has no item " + std::to_string(index));
        return false;
    }
    std::vector<bool> selected(list->Count(), false);
    if (index >= 0) {
        selected[index] = true;
    }
    list->SetSelectionFromUser(index, selected);
    return true;
}

bool HeadlessHost::SelectItems(Form& form, std::string_view name, const std::vector<int>& indices) {
    ListControl* list = GetList(form, name);
    if (list == nullptr || !list->AcceptsInput()) {
        return false;
    }
    std::vector<bool> selected(list->Count(), false);
    // Each index is checked before any change, so one bad index leaves the list as it was.
    // Duplicates are harmless, and the first index given becomes the current one.
    for (int index : indices) {
        if (index < 0 || index >= list->Count()) {
            Fail("SelectItems: '" + list->Name() + "' has no item " + std::to_string(index));
            return false;
        }
        selected[index] = true;
    }
    list->SetSelectionFromUser(indices.empty() ? -1 : indices.front(), selected);
    return true;
}

bool HeadlessHost::CheckItem(Form& form, std::string_view name, int index, bool checked) {
    ListControl* list = GetList(form, name);
    if (list == nullptr || !list->AcceptsInput()) {
        return false;
    }
    if (index < 0 || index >= list->Count()) {
        Fail("CheckItem: '" + list->Name() + "' has no item " + std::to_string(index));
        return false;
    }
    list->SetCheckedFromUser(index, checked);
    return true;
}

bool HeadlessHost::Check(Form& form, std::string_view name, bool checked) {
    Control* control = Get(form, name);
    if (control == nullptr) {
        return false;
    }
    if (control->Kind() != ControlKind::CheckBox && control->Kind() != ControlKind::OptionButton) {
        Fail("Check: '" + control->Name() + "' is not a check box or option");
        return false;
    }
    auto* box = static_cast<CheckBox*>(control);
    if (!box->AcceptsInput()) {
        return false;
    }
    // Clicks only when the state differs, so asking for the state the box already has fires no
    // click.
    if ((box->Value() == 1) != checked) {
        box->Click();
    }
    return true;
}

bool HeadlessHost::SelectNode(Form& form, std::string_view name, std::string_view key) {
    Control* control = Get(form, name);
    if (control == nullptr) {
        return false;
    }
    if (control->Kind() != ControlKind::TreeView) {
        Fail("SelectNode: '" + control->Name() + "' is not a tree view");
        return false;
    }
    auto* tree = static_cast<TreeView*>(control);
    // A missing node is reported even on a disabled tree, because that check comes before the
    // input check.
    if (tree->FindNode(key) == nullptr) {
        Fail("SelectNode: '" + control->Name() + "' has no node '" + std::string(key) + "'");
        return false;
    }
    if (!tree->AcceptsInput()) {
        return false;
    }
    tree->SelectNodeFromUser(key);
    return true;
}

bool HeadlessHost::ClickToolbarButton(Form& form, std::string_view name, std::string_view key) {
    Control* control = Get(form, name);
    if (control == nullptr) {
        return false;
    }
    if (control->Kind() != ControlKind::Toolbar) {
        Fail("ClickToolbarButton: '" + control->Name() + "' is not a toolbar");
        return false;
    }
    auto* toolbar = static_cast<Toolbar*>(control);
    auto it = std::find_if(toolbar->buttons.begin(), toolbar->buttons.end(),
                           [&](const Toolbar::ButtonInfo& b) { return b.key == key; });
    if (it == toolbar->buttons.end()) {
        Fail("ClickToolbarButton: '" + control->Name() + "' has no button '" + std::string(key) + "'");
        return false;
    }
    // A disabled toolbar or button returns false without a failure.
    if (!toolbar->AcceptsInput() || !it->enabled) {
        return false;
    }
    toolbar->ClickButton(key);
    return true;
}

static Button* FindButton(Form& form, bool isDefault) {
    // The first button in the form's control order that carries the asked flag wins.
    for (Control* control : form.Controls()) {
        if (control->Kind() != ControlKind::Button) {
            continue;
        }
        auto* button = static_cast<Button*>(control);
        if (isDefault ? button->isDefault : button->isCancel) {
            return button;
        }
    }
    return nullptr;
}

bool HeadlessHost::PressKey(Form& form, int key) {
    // Only the form's own key handler runs here; no default or cancel button is pressed.
    if (!form.IsVisible()) {
        Fail("PressKey: form '" + form.Name() + "' is not shown");
        return false;
    }
    return form.OnKeyDown(key);
}

bool HeadlessHost::PressEnter(Form& form) {
    // When the form's key handler takes Enter, nothing else happens.
    if (form.OnKeyDown(key::kEnter)) {
        return true;
    }
    // As in Windows, a multi-line box with the focus takes Enter as a line break: no default button.
    if (focused_ != nullptr && focusedForm_ == &form && focused_->Kind() == ControlKind::TextBox &&
        static_cast<TextBox*>(focused_)->multiLine) {
        return true;
    }
    Button* button = FindButton(form, /*isDefault=*/true);
    if (button == nullptr || !button->AcceptsInput()) {
        return false;
    }
    button->Click();
    return true;
}

bool HeadlessHost::PressEscape(Form& form) {
    // When the form does not take Escape, the cancel button, if there is one, is clicked.
    if (form.OnKeyDown(key::kEscape)) {
        return true;
    }
    Button* button = FindButton(form, /*isDefault=*/false);
    if (button == nullptr || !button->AcceptsInput()) {
        return false;
    }
    button->Click();
    return true;
}

bool HeadlessHost::Close(Form& form) {
    if (!form.IsLoaded()) {
        Fail("Close: form '" + form.Name() + "' is not loaded");
        return false;
    }
    form.Unload();
    // Returns false when the form is still loaded after Unload, for instance when its unload was
    // refused.
    return !form.IsLoaded();
}

void HeadlessHost::EndSession() {
    // A copy is walked, because OnEndSession may unload forms and change loaded_.
    for (Form* form : std::vector<Form*>(loaded_)) {
        form->OnEndSession();
    }
}

bool HeadlessHost::CanShowPicture(std::string_view path) {
    // Every picture can be shown except those listed in refusedPictures_, which are compared by
    // exact path.
    return std::find(refusedPictures_.begin(), refusedPictures_.end(), path) == refusedPictures_.end();
}

} // namespace ui::headless
