// tools/uidriver/Keys.cpp: named keys, posted or typed.
#include "tools/uidriver/Keys.h"

#include <cwchar>
#include <string>
#include <vector>

namespace uidriver {
namespace {

constexpr DWORD kForegroundWaitMs = 2000;

std::optional<UINT> NamedKey(std::wstring_view name) {
    if (name == L"Enter") {
        return VK_RETURN;
    }
    if (name == L"Esc") {
        return VK_ESCAPE;
    }
    if (name == L"Delete") {
        return VK_DELETE;
    }
    if (name.size() == 1 && ((name[0] >= L'A' && name[0] <= L'Z') || (name[0] >= L'0' && name[0] <= L'9'))) {
        return static_cast<UINT>(name[0]);
    }
    if (name.size() >= 2 && name.size() <= 3 && name[0] == L'F') {
        const std::wstring digits(name.substr(1));
        const int number = std::wcstol(digits.c_str(), nullptr, 10);
        if (number >= 1 && number <= 12 && std::to_wstring(number) == digits) {
            return static_cast<UINT>(VK_F1 + number - 1);
        }
    }
    return std::nullopt;
}

bool TakeModifier(std::wstring_view& name, std::wstring_view prefix) {
    if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix) {
        name.remove_prefix(prefix.size());
        return true;
    }
    return false;
}

INPUT KeyInput(UINT key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(key);
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

bool BringToFront(HWND window) {
    SetForegroundWindow(window);
    for (DWORD waited = 0; waited < kForegroundWaitMs; waited += 50) {
        if (GetForegroundWindow() == window) {
            return true;
        }
        Sleep(50);
    }
    return false;
}

} // namespace

std::optional<KeyPress> ParseKey(std::wstring_view name) {
    KeyPress press;
    for (bool more = true; more;) {
        more = false;
        if (TakeModifier(name, L"Ctrl+")) {
            press.ctrl = more = true;
        } else if (TakeModifier(name, L"Shift+")) {
            press.shift = more = true;
        } else if (TakeModifier(name, L"Alt+")) {
            press.alt = more = true;
        }
    }
    const std::optional<UINT> key = NamedKey(name);
    if (!key) {
        return std::nullopt;
    }
    press.key = *key;
    return press;
}

bool PressKey(HWND window, HWND target, const KeyPress& press) {
    if (!press.HasModifiers()) {
        const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(press.key, MAPVK_VK_TO_VSC)) << 16;
        PostMessageW(target, WM_KEYDOWN, press.key, 1 | scan);
        PostMessageW(target, WM_KEYUP, press.key, 1 | scan | (3LL << 30));
        return true;
    }
    if (!BringToFront(window)) {
        return false;
    }
    std::vector<UINT> modifiers;
    if (press.ctrl) {
        modifiers.push_back(VK_CONTROL);
    }
    if (press.shift) {
        modifiers.push_back(VK_SHIFT);
    }
    if (press.alt) {
        modifiers.push_back(VK_MENU);
    }
    std::vector<INPUT> inputs;
    for (UINT modifier : modifiers) {
        inputs.push_back(KeyInput(modifier, false));
    }
    inputs.push_back(KeyInput(press.key, false));
    inputs.push_back(KeyInput(press.key, true));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        inputs.push_back(KeyInput(*it, true));
    }
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

bool TypeText(HWND window, std::wstring_view text) {
    if (!BringToFront(window)) {
        return false;
    }
    std::vector<INPUT> inputs;
    for (const wchar_t c : text) {
        for (const bool up : {false, true}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = c;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            inputs.push_back(input);
        }
    }
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

} // namespace uidriver
