// ui/win32/MenuBar.cpp: builds HMENU menus and accelerators from a form's Menu entries.
#include "ui/win32/MenuBar.h"

#include "ui/win32/Wide.h"

#include <cctype>
#include <string_view>

namespace ui::win32 {

static std::string Upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

// Modifiers are read off the front up to each '+', then the rest is the key. "Shift+Ctrl+N" gives
// FVIRTKEY|FSHIFT|FCONTROL with key 'N', since the virtual key of a letter or digit is its
// uppercase character.
bool ParseShortcut(const std::string& text, ACCEL& accel) {
    accel = ACCEL{};
    accel.fVirt = FVIRTKEY;
    std::string rest = Upper(text);
    for (;;) {
        const size_t plus = rest.find('+');
        // A '+' as the last character ends the loop, leaving it in `rest`, so "Ctrl+" and "Ctrl++"
        // fall through every key test and return false.
        if (plus == std::string::npos || plus + 1 == rest.size()) {
            break;
        }
        const std::string modifier = rest.substr(0, plus);
        if (modifier == "CTRL") {
            accel.fVirt |= FCONTROL;
        } else if (modifier == "SHIFT") {
            accel.fVirt |= FSHIFT;
        } else if (modifier == "ALT") {
            accel.fVirt |= FALT;
        } else {
            return false;
        }
        rest = rest.substr(plus + 1);
    }
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
        accel.key = static_cast<WORD>(rest[0]);
        return true;
    }
    // "F" followed by one or two digits: "F5" gives VK_F1 + 4, while "F0" and "F25" are refused.
    if (rest.size() >= 2 && rest.size() <= 3 && rest[0] == 'F' &&
        std::isdigit(static_cast<unsigned char>(rest[1])) &&
        std::isdigit(static_cast<unsigned char>(rest.back()))) {
        const int n = std::stoi(rest.substr(1));
        if (n >= 1 && n <= 24) {
            accel.key = static_cast<WORD>(VK_F1 + n - 1);
            return true;
        }
        return false;
    }
    static const struct {
        const char* name;
        WORD key;
    } kNamed[] = {{"DEL", VK_DELETE},   {"DELETE", VK_DELETE},  {"INS", VK_INSERT}, {"INSERT", VK_INSERT},
                  {"ENTER", VK_RETURN}, {"ESC", VK_ESCAPE},     {"HOME", VK_HOME},  {"END", VK_END},
                  {"BKSP", VK_BACK},    {"BACKSPACE", VK_BACK}, {"TAB", VK_TAB}};
    // Comparison happens after uppercasing, so "Del", "del" and "DEL" all match.
    for (const auto& named : kNamed) {
        if (rest == named.name) {
            accel.key = named.key;
            return true;
        }
    }
    return false;
}

MenuBar::~MenuBar() {
    Clear();
}

// Destroying the bar also destroys its submenus, the window menu among them, so that handle is
// only reset.
void MenuBar::Clear() {
    if (bar_ != nullptr) {
        DestroyMenu(bar_);
        bar_ = nullptr;
    }
    windowMenu_ = nullptr;
    if (accelerators_ != nullptr) {
        DestroyAcceleratorTable(accelerators_);
        accelerators_ = nullptr;
    }
    entries_.clear();
    ids_.clear();
    accels_.clear();
    commands_.clear();
}

Menu* MenuBar::EntryOf(int id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second;
}

void MenuBar::AddChildren(HMENU menu, const Menu* parent, const std::vector<Control*>& controls,
                          const std::string& path, bool isUsable, bool listed) {
    for (Control* control : controls) {
        if (control->Kind() != ControlKind::Menu) {
            continue;
        }
        auto* entry = static_cast<Menu*>(control);
        // A hidden entry is skipped together with everything under it in this pass.
        if (entry->Parent() != parent || !entry->Visible()) {
            continue;
        }
        if (entry->IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::string caption = entry->Text();
        if (!entry->Shortcut().empty()) {
            caption += "\t" + entry->Shortcut();
        }
        const std::wstring text = Wide(caption);
        const UINT state = (entry->Enabled() ? MF_ENABLED : MF_GRAYED) | (entry->Checked() ? MF_CHECKED : 0);
        bool hasChildren = false;
        for (Control* c : controls) {
            hasChildren =
                hasChildren || (c->Kind() == ControlKind::Menu && static_cast<Menu*>(c)->Parent() == entry);
        }
        // A windowList entry always becomes a submenu, even when it has no children, so the MDI
        // frame has a menu to list its documents in.
        if (hasChildren || entry->windowList) {
            HMENU sub = CreatePopupMenu();
            AddChildren(sub, entry, controls, path + entry->Text() + "\\", isUsable && entry->Enabled(),
                        listed);
            // The window menu is recorded only when the windowList entry sits directly on the bar.
            if (entry->windowList && menu == bar_) {
                windowMenu_ = sub;
            }
            AppendMenuW(menu, MF_POPUP | MF_STRING | state, reinterpret_cast<UINT_PTR>(sub), text.c_str());
            continue;
        }
        int id;
        // Ids are kept per entry across the passes of one Build, so the bar reuses the ids of the
        // numbering pass. The accelerator is added only when an id is first given, so no shortcut
        // is entered twice.
        auto known = ids_.find(entry);
        if (known != ids_.end()) {
            id = known->second;
        } else {
            // Ids run densely from firstId_; with firstId_ 1000, the third new entry gets 1002.
            id = firstId_ + static_cast<int>(ids_.size());
            ids_.emplace(entry, id);
            entries_.emplace(id, entry);
            ACCEL accel;
            if (!entry->Shortcut().empty() && ParseShortcut(entry->Shortcut(), accel)) {
                accel.cmd = static_cast<WORD>(id);
                accels_.push_back(accel);
            }
        }
        AppendMenuW(menu, MF_STRING | state, static_cast<UINT_PTR>(id), text.c_str());
        // Only the bar's own pass lists commands, with `path` holding the captions above, each
        // followed by '\'.
        if (listed) {
            commands_.push_back({path + entry->Text(), id, isUsable && entry->Enabled()});
        }
        if (entry->isDefault) {
            SetMenuDefaultItem(menu, static_cast<UINT>(id), FALSE);
        }
    }
}

void MenuBar::Build(const std::vector<Control*>& controls) {
    Clear();
    bool any = false;
    for (Control* c : controls) {
        any = any ||
              (c->Kind() == ControlKind::Menu && static_cast<Menu*>(c)->Parent() == nullptr && c->Visible());
    }
    // Hidden entries still get ids (their pop-up menus and shortcuts work), so number everything first.
    HMENU scratch = CreatePopupMenu();
    AddChildren(scratch, nullptr, controls);
    for (Control* c : controls) {
        if (c->Kind() == ControlKind::Menu && static_cast<Menu*>(c)->Parent() == nullptr && !c->Visible()) {
            AddChildren(scratch, static_cast<Menu*>(c), controls);
        }
    }
    // The scratch menu exists only to run the numbering; its ids and accelerators stay in the maps
    // after it is destroyed.
    DestroyMenu(scratch);
    // Without a visible top-level entry there is no bar, yet shortcuts still get an accelerator
    // table below.
    if (any) {
        bar_ = CreateMenu();
        AddChildren(bar_, nullptr, controls, {}, true, /*listed=*/true);
    }
    if (!accels_.empty()) {
        accelerators_ = CreateAcceleratorTableW(accels_.data(), static_cast<int>(accels_.size()));
    }
}

// Entries already numbered by Build keep their ids here, so a chosen pop-up command maps back
// through EntryOf.
HMENU MenuBar::BuildPopup(const Menu& parent, const std::vector<Control*>& controls) {
    HMENU popup = CreatePopupMenu();
    AddChildren(popup, &parent, controls);
    return popup;
}

} // namespace ui::win32
