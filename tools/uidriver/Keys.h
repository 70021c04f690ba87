// tools/uidriver/Keys.h: pressing a named key, with Ctrl, Shift or Alt, in another program's window.
#pragma once

#include <optional>
#include <string_view>

#include <windows.h>

namespace uidriver {

struct KeyPress {
    UINT key = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;

    bool HasModifiers() const { return ctrl || shift || alt; }
};

/// Parses "F5", "Enter", "Esc", "Delete", a letter or digit, each optionally after "Ctrl+", "Shift+" or
/// "Alt+" ("Ctrl+N", "Ctrl+Shift+S"); nothing for another name.
std::optional<KeyPress> ParseKey(std::wstring_view name);

/// Presses and releases the key. A plain key is posted to `target` (a control of `window` or the window
/// itself) into the program's queue, where its message loop translates it as a typed one. A key with
/// modifiers is typed for real into `window` brought to the front, since shortcuts read the keyboard's
/// state; it reaches the window's focused control. False when the keys could not be typed.
bool PressKey(HWND window, HWND target, const KeyPress& press);

/// Types `text` for real, one character at a time, into `window` brought to the front: whatever has the
/// focus there gets it, as when a user types. False when it could not be typed.
bool TypeText(HWND window, std::wstring_view text);

} // namespace uidriver
