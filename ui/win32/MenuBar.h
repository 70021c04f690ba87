// ui/win32/MenuBar.h: a form's menu entries as real menus: the menu bar, pop-up menus and the
// accelerator table made from the entries' shortcut texts.
#pragma once

#include "ui/Controls.h"

#include <windows.h>

#include <map>
#include <vector>

namespace ui::win32 {

class MenuBar {
  public:
    /// Menu command ids start at `firstId`.
    explicit MenuBar(int firstId) : firstId_(firstId) {}
    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    /// Builds the bar from the visible top-level entries of `controls`; none when there are none.
    void Build(const std::vector<Control*>& controls);
    HMENU Bar() const { return bar_; }
    HACCEL Accelerators() const { return accelerators_; }
    /// The submenu of the entry marked windowList, where an MDI frame lists its documents; or none.
    HMENU WindowMenu() const { return windowMenu_; }
    /// The entry of a command id, or none.
    Menu* EntryOf(int id) const;
    /// A pop-up menu of the entries under `parent`, for TrackPopupMenu; the caller destroys it.
    HMENU BuildPopup(const Menu& parent, const std::vector<Control*>& controls);

    /// A command of the bar by the captions that lead to it, joined by "\" ("&Вид\&Настройки...");
    /// `isUsable` when it and every menu above it are enabled.
    struct Command {
        std::string path;
        int id = 0;
        bool isUsable = true;
    };
    /// The bar's commands, in menu order.
    const std::vector<Command>& Commands() const { return commands_; }

  private:
    /// `path` and `isUsable` describe `parent`; commands are listed when `listed` is set.
    void AddChildren(HMENU menu, const Menu* parent, const std::vector<Control*>& controls,
                     const std::string& path = {}, bool isUsable = true, bool listed = false);
    void Clear();

    int firstId_;
    HMENU bar_ = nullptr;
    HMENU windowMenu_ = nullptr;
    HACCEL accelerators_ = nullptr;
    std::map<int, Menu*> entries_;
    std::map<const Menu*, int> ids_;
    std::vector<ACCEL> accels_;
    std::vector<Command> commands_;
};

/// Parses "Ctrl+S", "F5", "Shift+Ctrl+N", "Del"; false for text it does not know.
bool ParseShortcut(const std::string& text, ACCEL& accel);

} // namespace ui::win32
