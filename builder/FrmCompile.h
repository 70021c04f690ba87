// builder/FrmCompile.h: the compile messages window, one for the whole tool: the build's log lines, which
// can be saved to a text file.
#pragma once

#include "platform/Platform.h"
#include "ui/Form.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace builder {

class FrmCompile : public ui::Form {
  public:
    /// `platform` is borrowed and outlives the window.
    FrmCompile(ui::Host& host, platform::Platform& platform);

    void AddLine(std::string_view line);
    void Clear();
    std::vector<std::string> Lines() const;
    /// "&Сохранить сообщения": asks for a file and writes every line, CR LF ended, in Windows-1251.
    void SaveMessages();

    /// Set by the frame while the tool or a document window closes: the close box then really closes.
    bool isAppClosing = false;
    /// Runs after each added line (the command-line builder prints it at once).
    std::function<void(const std::string& line)> onLineAdded;
    /// "&О программе": the frame shows its about window, without its closing timer.
    std::function<void()> onShowAbout;
    /// Runs after "&Закрыть" or the close box hid the window: the frame gives the focus and the menu
    /// back to a document window (a hidden child window keeps both otherwise).
    std::function<void()> onHidden;

    void OnLoad() override;
    bool OnQueryUnload() override;
    void OnResize() override;

    ui::ListBox lstCommands{this, "lstCommands", {120, 120, 9240, 4530}};
    ui::Menu mnuFile{this, "mnuFile", "&Файл"};
    ui::Menu mnuFileSave{this, "mnuFileSave", "&Сохранить сообщения", &mnuFile, "Ctrl+S"};
    ui::Menu mnuFileSep{this, "mnuFileSep", "-", &mnuFile};
    ui::Menu mnuFileClose{this, "mnuFileClose", "&Закрыть", &mnuFile};
    ui::Menu mnuHelp{this, "mnuHelp", "&Справка"};
    ui::Menu mnuHelpContents{this, "mnuHelpContents", "&Вызов справки", &mnuHelp};
    ui::Menu mnuHelpSep{this, "mnuHelpSep", "-", &mnuHelp};
    ui::Menu mnuHelpAbout{this, "mnuHelpAbout", "&О программе", &mnuHelp};
    ui::Menu mnuHelpSite{this, "mnuHelpSite", "&Сайт разработчика", &mnuHelp};

  private:
    void HideMessages();
    void Layout();
    void ApplyListFont();

    platform::Platform& platform_;
};

} // namespace builder
