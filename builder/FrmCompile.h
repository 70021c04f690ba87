// builder/FrmCompile.h: the compile messages window, one for the whole tool: the build's log lines, which
// can be saved to a text file.
#pragma once

#include "platform/FileSystem.h"
#include "ui/Form.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace builder {

class FrmCompile : public ui::Form {
  public:
    /// `fs` is borrowed and outlives the window.
    FrmCompile(ui::Host& host, platform::FileSystem& fs);

    void AddLine(std::string_view line);
    void Clear();
    std::vector<std::string> Lines() const;
    /// "&Сохранить сообщения": asks for a file and writes every line, CR LF ended, in Windows-1251.
    void SaveMessages();

    /// Set by the frame while the tool or a document window closes: the close box then really closes.
    bool isAppClosing = false;
    /// Runs after each added line (the command-line builder prints it at once).
    std::function<void(const std::string& line)> onLineAdded;

    void OnLoad() override;
    bool OnQueryUnload() override;
    void OnResize() override;

    ui::ListBox lstCommands{this, "lstCommands", {120, 120, 9240, 4530}};
    ui::Menu mnuFile{this, "mnuFile", "&Файл"};
    ui::Menu mnuFileSave{this, "mnuFileSave", "&Сохранить сообщения", &mnuFile, "Ctrl+S"};
    ui::Menu mnuFileSep{this, "mnuFileSep", "-", &mnuFile};
    ui::Menu mnuFileClose{this, "mnuFileClose", "&Закрыть", &mnuFile};

  private:
    void Layout();

    platform::FileSystem& fs_;
};

} // namespace builder
