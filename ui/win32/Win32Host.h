// ui/win32/Win32Host.h: shows forms as real windows: creates the windows of any form from its
// declared controls, runs the message loop, timers, message boxes and the common dialogs.
#pragma once

#include "ui/Host.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui::win32 {

class FormWindow;
class GdiCache;

/// One per program, on its user-interface thread.
class Win32Host : public Host {
  public:
    Win32Host();
    ~Win32Host() override;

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

    std::string ClipboardText() override;
    void SetClipboardText(std::string_view text) override;

    void TimerChanged(Timer& timer) override;
    void DoEvents() override;
    int Run() override;
    void Quit(int exitCode) override;
    std::vector<std::string> ScreenFonts() override;
    std::pair<int, int> ScreenSize() override;
    bool CanShowPicture(std::string_view path) override;

    // Used by FormWindow.
    GdiCache& Gdi() { return *gdi_; }
    void SetActiveForm(Form* form) { activeForm_ = form; }
    /// The window of a loaded form, or none.
    FormWindow* WindowOf(const Form& form) const;
    /// The MDI client of the loaded MDI frame form, or none.
    void* MdiClient() const;
    /// The window of the loaded MDI frame form, and of its active document, or none.
    FormWindow* MdiFrame() const;
    FormWindow* ActiveMdiChild() const;
    /// The frame shows `child`'s menu bar (and lists the documents in its window menu), or its own
    /// when `child` is none or has no menus.
    void ShowFrameMenu(FormWindow* child);
    /// The top-level window owning new dialogs: the active form's, or none.
    void* OwnerWindow() const;

  private:
    /// Handles one message from the queue: accelerators, dialog navigation, dispatch.
    void Pump(void* msg);
    /// Offers a key to the form of this window before anything else sees it; true when it took it.
    bool FormTakesKey(void* formWindow, int key);
    /// A key released in a list box of a form tells the list.
    void TellListKeyUp(void* formWindow, void* from, int key);
    /// Destroys the form's window, if it has one, and leaves it for Bury.
    void DropWindow(Form& form, bool formGone);
    /// Deletes the windows of unloaded forms once no window procedure of theirs is running.
    void Bury();
    int LoadedCount() const { return static_cast<int>(windows_.size()); }

    std::unique_ptr<GdiCache> gdi_;
    std::map<const Form*, std::unique_ptr<FormWindow>> windows_;
    std::vector<std::unique_ptr<FormWindow>> graveyard_;
    Form* activeForm_ = nullptr;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    std::array<std::uint32_t, 16> customColors_{};
};

} // namespace ui::win32
