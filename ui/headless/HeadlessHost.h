// ui/headless/HeadlessHost.h: runs forms without windows, for tests. The test drives controls by name,
// scripts the answers of message boxes, dialogs and modal forms in order, and moves a virtual clock.
#pragma once

#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/Host.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui::headless {

enum class DialogKind {
    MessageBox,
    OpenFile,
    OpenFiles,
    SaveFile,
    BrowseForFolder,
    ChooseFont,
    ChooseColor,
    InputBox,
    Modal
};
std::string_view ToString(DialogKind kind);

struct MessageBoxRecord {
    std::string text;
    int style = 0;
    std::string title; // as shown: the program's title when the caller gave none
    Answer answer = Answer::Ok;
};

/// Any dialog or modal form that was shown: its kind, title (or form name) and detail (prompt, filter).
struct DialogRecord {
    DialogKind kind = DialogKind::MessageBox;
    std::string title;
    std::string detail;
};

/// Every scripted answer is used once, in the order given, by the next dialog of the same kind; a
/// dialog of another kind, or one with nothing scripted, is a failure: it is recorded, passed to the
/// failure handler and answered as if the user closed it (the cancel-like answer, or no result).
///
/// Modal forms: ShowModal of a form needs ExpectModal(name, driver). The driver runs inside ShowModal
/// and works the form like a user (clicks, typing, more scripted boxes); ShowModal returns when the
/// driver does. Without a driver the form runs its own timers on the virtual clock until it hides or
/// unloads itself. A modal form still open afterwards is a failure and is hidden.
class HeadlessHost : public Host {
  public:
    using FailureHandler = std::function<void(const std::string& message)>;
    using ModalDriver = std::function<void(Form& form)>;

    HeadlessHost();

    /// Receives each failure as it happens (a test fixture turns them into test failures).
    void SetFailureHandler(FailureHandler handler) { failureHandler_ = std::move(handler); }
    const std::vector<std::string>& Failures() const { return failures_; }

    // ---- Script, in the order the program asks ----
    /// `textContains` (when given) must occur in the box's text.
    void ExpectMessageBox(Answer answer, std::string_view textContains = {});
    void ExpectOpenFile(std::optional<std::string> path);
    void ExpectOpenFiles(std::optional<FileSelection> files);
    void ExpectSaveFile(std::optional<std::string> path);
    void ExpectBrowseForFolder(std::optional<std::string> folder);
    void ExpectChooseFont(std::optional<FontChoice> font);
    void ExpectChooseColor(std::optional<std::uint32_t> color);
    void ExpectInputBox(std::optional<std::string> text);
    void ExpectModal(std::string_view formName, ModalDriver driver = {});
    int PendingExpectations() const { return static_cast<int>(script_.size()); }
    /// Reports each scripted answer not used as a failure; true when all were used.
    bool VerifyDone();

    // ---- What was shown ----
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
    const std::vector<DialogRecord>& Dialogs() const { return dialogs_; }
    /// Names of the menus shown as pop-up menus.
    const std::vector<std::string>& PopupMenus() const { return popupMenus_; }

    // ---- Virtual clock (milliseconds) ----
    std::int64_t Now() const { return now_; }
    /// Moves the clock, running each timer as it falls due, in time order (ties in start order).
    void AdvanceTime(int milliseconds);
    /// Moves the clock until `form` is hidden or unloaded, at most `limitMs`; true when it closed.
    bool RunUntilClosed(Form& form, int limitMs = 10 * 60 * 1000);
    /// Every DoEvents moves the clock by this much (0, the default, keeps time still).
    void SetDoEventsTimeStep(int milliseconds) { doEventsStep_ = milliseconds; }
    /// Runs inside every DoEvents (not nested), for example to press Cancel during a long loop.
    void SetDoEventsHook(std::function<void()> hook) { doEventsHook_ = std::move(hook); }
    int DoEventsCount() const { return doEventsCount_; }
    /// Run() gives up (a failure) when the virtual clock passes this many milliseconds in it.
    void SetRunLimit(int milliseconds) { runLimit_ = milliseconds; }

    // ---- Driving, by control name; a missing control or a wrong kind is a failure ----
    /// Buttons, check boxes, options, labels, pictures, menu entries. False when the control does not
    /// accept input (nothing happens then).
    bool Click(Form& form, std::string_view name);
    bool DoubleClick(Form& form, std::string_view name);
    /// A key released in a list (key::kDelete); false when the list does not accept input.
    bool KeyUp(Form& form, std::string_view name, int key);
    /// A right click on a picture; false when it does not accept input.
    bool RightClick(Form& form, std::string_view name);
    /// Types into a text box or combo box (replacing its text); a disabled or read-only box is a failure.
    bool SetText(Form& form, std::string_view name, std::string_view text);
    /// Makes `index` the current and only selected item of a list, combo box, list view or tab strip.
    bool Select(Form& form, std::string_view name, int index);
    /// Selects exactly these items of a multi-selection list; the first one becomes the current item.
    bool SelectItems(Form& form, std::string_view name, const std::vector<int>& indices);
    bool CheckItem(Form& form, std::string_view name, int index, bool checked);
    /// Clicks a check box or option when its value differs from `checked`.
    bool Check(Form& form, std::string_view name, bool checked);
    bool SelectNode(Form& form, std::string_view name, std::string_view key);
    bool ClickToolbarButton(Form& form, std::string_view name, std::string_view key);
    /// A key pressed in a shown form (key::kEscape, 'A'): true when the form took it.
    bool PressKey(Form& form, int key);
    /// Enter and Escape: offered to the form first (OnKeyDown), then press its default or cancel button;
    /// a multi-line text box with the focus takes Enter itself.
    bool PressEnter(Form& form);
    bool PressEscape(Form& form);
    /// The close box: unloads the form unless OnQueryUnload refuses; true when it was unloaded.
    bool Close(Form& form);
    /// The user's session ends: every loaded form hears it (OnEndSession); nothing unloads.
    void EndSession();
    /// The control, or a failure and none.
    Control* Get(Form& form, std::string_view name);

    // ---- State ----
    const std::vector<Form*>& LoadedForms() const { return loaded_; }
    Form* ActiveForm() const { return active_; }
    Control* FocusedControl() const { return focused_; }
    bool IsModal(const Form& form) const;
    bool QuitCalled() const { return quitCalled_; }
    int ExitCode() const { return exitCode_; }
    void SetScreenFonts(std::vector<std::string> fonts) { screenFonts_ = std::move(fonts); }
    /// Twips; 1024 x 768 pixels at 96 dots per inch unless set.
    void SetScreenSize(int width, int height) { screenSize_ = {width, height}; }
    /// Every picture file can be shown but those refused here.
    void RefusePicture(std::string_view path) { refusedPictures_.emplace_back(path); }

    // ---- Host ----
    void LoadForm(Form& form) override;
    void ShowForm(Form& form, bool modal) override;
    void HideForm(Form& form) override;
    void UnloadForm(Form& form) override;
    void FocusForm(Form& form) override;
    void FocusControl(Control& control) override;
    void FormDestroyed(Form& form) override;
    Answer MessageBox(std::string_view text, int style, std::string_view title) override;
    std::optional<std::string> OpenFileDialog(const FileDialogOptions& options) override;
    std::optional<FileSelection> OpenFilesDialog(const FileDialogOptions& options) override;
    std::optional<std::string> SaveFileDialog(const FileDialogOptions& options) override;
    std::optional<std::string> BrowseForFolder(std::string_view title) override;
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;
    std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) override;
    std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                        std::string_view initial) override;
    void PopupMenu(Menu& menu) override;
    std::string ClipboardText() override { return clipboard_; }
    void SetClipboardText(std::string_view text) override { clipboard_ = text; }
    void TimerChanged(Timer& timer) override;
    void DoEvents() override;
    /// Moves the clock from timer to timer until Quit or no form is loaded.
    int Run() override;
    void Quit(int exitCode) override;
    std::vector<std::string> ScreenFonts() override { return screenFonts_; }
    std::pair<int, int> ScreenSize() override { return screenSize_; }
    bool CanShowPicture(std::string_view path) override;

  private:
    struct Expectation {
        DialogKind kind = DialogKind::MessageBox;
        Answer answer = Answer::Ok;
        std::string text; // expected part of a message box's text, or the modal form's name
        std::optional<std::string> path;
        std::optional<FileSelection> files;
        std::optional<FontChoice> font;
        std::optional<std::uint32_t> color;
        ModalDriver driver;
    };
    struct TimerEntry {
        Form* form; // borrowed
        std::int64_t due;
        std::uint64_t order;
    };

    void Fail(const std::string& message);
    /// The next scripted answer when it is of `kind`; otherwise a failure describing `what`.
    std::optional<Expectation> Take(DialogKind kind, const std::string& what);
    std::optional<std::string> FileDialog(DialogKind kind, const FileDialogOptions& options);
    void Activate(Form* form);
    void ActivateTopmost();
    /// A form shown gets the focus in its first input box, unless the focus is in it already.
    void FocusFirstInputBox(Form& form);
    void SetFocused(Control* control);
    Form* MdiFrame() const;
    /// Runs the earliest timer due at or before `until`; false when none is.
    bool RunNextTimer(std::int64_t until);
    ListControl* GetList(Form& form, std::string_view name);

    FailureHandler failureHandler_;
    std::vector<std::string> failures_;
    std::deque<Expectation> script_;
    std::vector<MessageBoxRecord> messageBoxes_;
    std::vector<DialogRecord> dialogs_;
    std::vector<std::string> popupMenus_;
    std::map<Timer*, TimerEntry> timers_;
    std::uint64_t timerOrder_ = 0;
    std::int64_t now_ = 0;
    int doEventsStep_ = 0;
    std::function<void()> doEventsHook_;
    bool inDoEventsHook_ = false;
    int doEventsCount_ = 0;
    int runLimit_ = 60 * 60 * 1000;
    std::vector<Form*> loaded_;
    std::vector<Form*> modalStack_;
    Form* active_ = nullptr;
    Control* focused_ = nullptr;
    Form* focusedForm_ = nullptr; // the owner of focused_
    bool quitCalled_ = false;
    bool quitPending_ = false;
    int exitCode_ = 0;
    std::string clipboard_;
    std::vector<std::string> screenFonts_;
    std::pair<int, int> screenSize_{15360, 11520};
    std::vector<std::string> refusedPictures_;
};

} // namespace ui::headless
