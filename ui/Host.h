// ui/Host.h: everything a form needs that leaves the form: showing windows, message boxes, the
// common dialogs, the clipboard, timers and the message pump.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

class Control;
class Form;
class Menu;
class Timer;

/// Message box styles and answers use the classic numeric values, so that a style stored in a
/// package file (icon value + buttons value) is passed through unchanged.
namespace mb {
constexpr int kOkOnly = 0, kOkCancel = 1, kAbortRetryIgnore = 2, kYesNoCancel = 3, kYesNo = 4,
              kRetryCancel = 5;
constexpr int kCritical = 16, kQuestion = 32, kExclamation = 48, kInformation = 64;
constexpr int kDefaultButton2 = 256, kDefaultButton3 = 512;
} // namespace mb
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct FileDialogOptions {
    std::string title;
    std::string filter; // "Scripts (*.scp)|*.scp|All files (*.*)|*.*"
    int filterIndex = 1;
    std::string defaultExtension;
    std::string initialDirectory;
    std::string fileName;
    bool mustExist = true;
    bool overwritePrompt = true;
};

/// Files chosen in a multiple-selection open dialog: their folder and their names (one or more).
struct FileSelection {
    std::string folder;
    std::vector<std::string> names;
};

struct FontChoice {
    std::string name;
    double size = 8.25;
    bool bold = false, italic = false, underline = false, strikeout = false;
    int charset = 0;
};

class Host {
  public:
    virtual ~Host() = default;

    // Forms (called by Form; a form is loaded before it is shown).
    virtual void LoadForm(Form& form) = 0;
    virtual void ShowForm(Form& form, bool modal) = 0;
    virtual void HideForm(Form& form) = 0;
    virtual void UnloadForm(Form& form) = 0;
    virtual void FocusForm(Form& form) = 0;
    virtual void FocusControl(Control& control) = 0;
    /// The form object is being destroyed while loaded: drop what is kept for it, without events and
    /// without touching its controls (they are gone already).
    virtual void FormDestroyed(Form& form) = 0;

    /// A message box owned by the active form; `title` empty gives the program's title.
    virtual Answer MessageBox(std::string_view text, int style, std::string_view title) = 0;
    /// Empty when the user cancels.
    virtual std::optional<std::string> OpenFileDialog(const FileDialogOptions& options) = 0;
    /// An open dialog that allows several files.
    virtual std::optional<FileSelection> OpenFilesDialog(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> SaveFileDialog(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> BrowseForFolder(std::string_view title) = 0;
    virtual std::optional<FontChoice> ChooseFont(const FontChoice& initial) = 0;
    /// Colour as 0x00BBGGRR.
    virtual std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) = 0;
    /// Empty when the user cancels; the typed text as it stands otherwise.
    virtual std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                                std::string_view initial) = 0;
    /// Shows the entries under `menu` as a pop-up menu at the mouse; returns after the choice (whose
    /// onClick has run) or the dismissal.
    virtual void PopupMenu(Menu& menu) = 0;

    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(std::string_view text) = 0;

    /// Timers are started and stopped by their Interval and Enabled state.
    virtual void TimerChanged(Timer& timer) = 0;
    /// Lets the window system process pending input and timers, then returns.
    virtual void DoEvents() = 0;
    /// Runs until the last form is unloaded or Quit is called; returns the exit code.
    virtual int Run() = 0;
    virtual void Quit(int exitCode) = 0;
    /// The screen's font names, sorted.
    virtual std::vector<std::string> ScreenFonts() = 0;
    /// The screen's width and height in twips.
    virtual std::pair<int, int> ScreenSize() = 0;
    /// Whether a picture file (bitmap, JPEG or GIF) can be read and shown.
    virtual bool CanShowPicture(std::string_view path) = 0;

    /// The program's title: message boxes without a title of their own carry it.
    const std::string& Title() const { return title_; }
    void SetTitle(std::string_view title) { title_ = title; }

  private:
    std::string title_;
};

} // namespace ui
