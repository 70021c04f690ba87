// tools/uidriver/WindowFinder.h: top-level windows of all processes, and the named controls inside a
// form (window properties "PakronaName", a global atom, and "PakronaKind", 1 + ui::ControlKind).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace uidriver {

struct TopWindow {
    HWND hwnd = nullptr;
    std::wstring title;
    std::wstring className;
    bool isVisible = false;
};

struct NamedControl {
    HWND hwnd = nullptr;
    std::wstring name;
    /// 1 + ui::ControlKind, or 0 when the window has no kind tag.
    int kindTag = 0;
};

/// In z-order, topmost first; then the document windows inside our MDI frames, which are found by
/// their captions like top-level windows.
std::vector<TopWindow> ListTopWindows();

/// Top-level windows titled exactly `title`, visible ones first.
std::vector<HWND> FindTopWindows(std::wstring_view title);

bool HasVisibleTopWindow(std::wstring_view title);

/// Tagged descendants of `form` that carry a kind, in creation order; those of document windows inside
/// an MDI frame belong to the document, not to the frame.
std::vector<NamedControl> ListNamedControls(HWND form);

std::wstring WindowClass(HWND hwnd);

/// A top-level window's title. For another process's window GetWindowTextW reads the stored title without
/// sending a message, so a hung program cannot stall the listing.
std::wstring WindowTitle(HWND hwnd);

/// The window's own text (caption of a button, contents of an edit).
std::wstring WindowText(HWND hwnd);

/// The word for a kind tag, as ui::ToString(ControlKind) spells it.
std::string_view KindName(int kindTag);

/// SendMessageTimeoutW for another process's window: false when the window is gone or hung.
bool SendTo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr);

enum class Found { Yes, NoWindow, NoControl };

struct ControlLookup {
    Found found = Found::NoWindow;
    HWND form = nullptr;
    HWND control = nullptr;
};

/// The control named `name` in a top-level window titled `title` (the first such window that has it); a
/// name "#" + number is the control id of a dialog's child, for the system's dialogs.
ControlLookup FindControl(std::wstring_view title, std::wstring_view name);

} // namespace uidriver
