// tools/uidriver/Menus.cpp: choosing a command of another process's menu bar by its caption path.
#include "tools/uidriver/Menus.h"

#include <string>

#include "tools/uidriver/Text.h"

namespace uidriver {
namespace {

constexpr wchar_t kMenuBarProp[] = L"PakronaMenuBar";
constexpr wchar_t kMenuCommandProp[] = L"PakronaMenu:";
constexpr UINT_PTR kMenuGreyed = 0x10000;

struct BarSearch {
    HANDLE bar;
    HWND owner;
};

BOOL CALLBACK FindBarOwner(HWND hwnd, LPARAM lParam) {
    auto& search = *reinterpret_cast<BarSearch*>(lParam);
    if (GetPropW(hwnd, kMenuBarProp) == search.bar) {
        search.owner = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The form window whose bar `root` shows: itself, or one of its MDI documents.
HWND BarOwner(HWND root, HMENU bar) {
    BarSearch search{bar, nullptr};
    if (GetPropW(root, kMenuBarProp) == bar) {
        return root;
    }
    EnumChildWindows(root, FindBarOwner, reinterpret_cast<LPARAM>(&search));
    return search.owner;
}

} // namespace

Outcome ChooseMenuCommand(HWND window, std::wstring_view path) {
    const HWND root = GetAncestor(window, GA_ROOT);
    const HMENU bar = GetMenu(root);
    const HWND owner = bar == nullptr ? nullptr : BarOwner(root, bar);
    if (owner == nullptr) {
        return Outcome::Fail("the window shows no menu bar of ours");
    }
    if (window != root && window != owner) {
        return Outcome::Fail("the window's menu bar is not the one shown");
    }
    const std::wstring name = kMenuCommandProp + std::wstring(path);
    const auto value = reinterpret_cast<UINT_PTR>(GetPropW(owner, name.c_str()));
    if (value == 0) {
        return Outcome::Fail("the menu bar has no command '" + ToUtf8(path) + "'");
    }
    if ((value & kMenuGreyed) != 0) {
        return Outcome::Fail("the menu command '" + ToUtf8(path) + "' is disabled");
    }
    // Posted, as a chosen command may open a modal window; the frame passes it to the document it is of.
    PostMessageW(root, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(value & 0xFFFF), 0), 0);
    return Outcome::Ok();
}

} // namespace uidriver
