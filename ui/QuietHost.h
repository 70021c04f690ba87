// ui/QuietHost.h: a host for unattended runs: it passes everything on to the real host but shows no
// window that was not asked for, gives every message box its default answer and tells it to a listener,
// and closes a modal window at once, so that nothing ever waits for input.
#pragma once

#include "ui/Host.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

/// The answer a message box of this style gives when its default button is pressed.
Answer DefaultAnswer(int style);
std::string_view ToString(Answer answer);
/// A message box and its answer on one line, for a run log.
std::string DescribeAnswer(std::string_view title, std::string_view text, Answer answer);

class QuietHost : public Host {
  public:
    /// Hears each message box and the answer it was given.
    using Listener = std::function<void(std::string_view title, std::string_view text, Answer answer)>;

    /// `inner` is borrowed and must outlive this host. Forms named in `shown` are shown as usual when
    /// they ask for it.
    QuietHost(Host& inner, std::vector<std::string> shown);
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    void LoadForm(Form& form) override { inner_.LoadForm(form); }
    void ShowForm(Form& form, bool modal) override;
    void HideForm(Form& form) override { inner_.HideForm(form); }
    void UnloadForm(Form& form) override { inner_.UnloadForm(form); }
    void FocusForm(Form& form) override;
    void FocusControl(Control& control) override;
    void FormDestroyed(Form& form) override { inner_.FormDestroyed(form); }

    Answer MessageBox(std::string_view text, int style, std::string_view title) override;
    std::optional<std::string> OpenFileDialog(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<FileSelection> OpenFilesDialog(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> SaveFileDialog(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> BrowseForFolder(std::string_view) override { return std::nullopt; }
    std::optional<FontChoice> ChooseFont(const FontChoice&) override { return std::nullopt; }
    std::optional<std::uint32_t> ChooseColor(std::uint32_t) override { return std::nullopt; }
    std::optional<std::string> InputBox(std::string_view, std::string_view, std::string_view) override {
        return std::nullopt;
    }
    void PopupMenu(Menu&) override {}

    std::string ClipboardText() override { return inner_.ClipboardText(); }
    void SetClipboardText(std::string_view text) override { inner_.SetClipboardText(text); }

    void TimerChanged(Timer& timer) override { inner_.TimerChanged(timer); }
    void DoEvents() override { inner_.DoEvents(); }
    int Run() override { return inner_.Run(); }
    void Quit(int exitCode) override { inner_.Quit(exitCode); }
    std::vector<std::string> ScreenFonts() override { return inner_.ScreenFonts(); }
    std::pair<int, int> ScreenSize() override { return inner_.ScreenSize(); }
    bool CanShowPicture(std::string_view path) override { return inner_.CanShowPicture(path); }

  private:
    bool IsShown(const Form& form) const;

    Host& inner_;
    std::vector<std::string> shown_;
    Listener listener_;
};

} // namespace ui
