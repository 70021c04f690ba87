// tools/uidriver/WindowFinder.cpp: top-level windows of all processes and the named controls of a form.
#include "tools/uidriver/WindowFinder.h"

#include <array>

namespace uidriver {
namespace {

constexpr wchar_t kNameProperty[] = L"PakronaName";
constexpr wchar_t kKindProperty[] = L"PakronaKind";
// SendTo waits at most this long (5000 ms). With SMTO_ABORTIFHUNG it returns sooner if the target
// window is already judged hung.
constexpr UINT kSendTimeoutMs = 5000;

// In the order of ui::ControlKind.
constexpr std::array<std::string_view, 16> kKindNames = {
    "Button",  "Label",       "TextBox",  "CheckBox", "OptionButton", "ListBox", "ComboBox", "Frame",
    "Picture", "ProgressBar", "TreeView", "ListView", "TabStrip",     "Timer",   "Menu",     "Toolbar",
};

constexpr wchar_t kFormClass[] = L"PakronaForm";

// EnumWindows passes the output vector through `context`. Returning TRUE keeps enumeration going,
// so every window reported is appended in the order it arrives.
BOOL CALLBACK CollectTopWindow(HWND hwnd, LPARAM context) {
    auto* windows = reinterpret_cast<std::vector<TopWindow>*>(context);
    windows->push_back({hwnd, WindowTitle(hwnd), WindowClass(hwnd), IsWindowVisible(hwnd) != FALSE});
    return TRUE;
}

// The document windows of an MDI frame: our forms whose parent is the frame's MDI client.
BOOL CALLBACK CollectMdiChild(HWND hwnd, LPARAM context) {
    // Only windows whose parent is an MDI client and whose own class is the form class are added,
    // so ordinary child controls of the frame are skipped.
    HWND parent = GetParent(hwnd);
    if (parent != nullptr && WindowClass(parent) == L"MDIClient" && WindowClass(hwnd) == kFormClass) {
        CollectTopWindow(hwnd, context);
    }
    return TRUE;
}

// True when a window of our form class lies between the control and `form`: a document window inside
// an MDI frame, whose controls are its own.
bool IsInInnerForm(HWND control, HWND form) {
    // Walks up from the control's parent and stops at `form`. A chain that ends at the root
    // without passing another form-class window gives false.
    for (HWND h = GetParent(control); h != nullptr && h != form; h = GetParent(h)) {
        if (WindowClass(h) == kFormClass) {
            return true;
        }
    }
    return false;
}

// Bundles the form and the output list so that both fit through the single LPARAM of
// EnumChildWindows.
struct NamedControls {
    HWND form;
    std::vector<NamedControl>* controls;
};

BOOL CALLBACK CollectNamedControl(HWND hwnd, LPARAM context) {
    auto* wanted = reinterpret_cast<NamedControls*>(context);
    if (IsInInnerForm(hwnd, wanted->form)) {
        return TRUE; // a control of a document window inside the frame
    }
    auto* controls = wanted->controls;
    // Both tags are stored as property handle values. A window without the property yields 0 from
    // GetPropW and is skipped below.
    auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(hwnd, kNameProperty)));
    auto kind = static_cast<int>(reinterpret_cast<UINT_PTR>(GetPropW(hwnd, kKindProperty)));
    if (atom == 0 || kind == 0) {
        return TRUE;
    }
    // Atom names are at most 255 characters.
    std::array<wchar_t, 256> name{};
    // GlobalGetAtomNameW returns 0 when the atom can't be read, and such a control is left out
    // rather than listed without a name.
    UINT length = GlobalGetAtomNameW(atom, name.data(), static_cast<int>(name.size()));
    if (length > 0) {
        controls->push_back({hwnd, std::wstring(name.data(), length), kind});
    }
    return TRUE;
}

} // namespace

std::vector<TopWindow> ListTopWindows() {
    std::vector<TopWindow> windows;
    EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&windows));
    // CollectMdiChild appends to this same vector. The count is taken first so that only the
    // original top-level entries are scanned for MDI frames, and appended document windows are not
    // scanned again.
    const size_t topLevel = windows.size();
    for (size_t i = 0; i < topLevel; ++i) {
        // Only frames of the form class are searched, which keeps the child enumeration off other
        // programs' windows.
        if (windows[i].className == kFormClass) {
            EnumChildWindows(windows[i].hwnd, CollectMdiChild, reinterpret_cast<LPARAM>(&windows));
        }
    }
    return windows;
}

std::vector<HWND> FindTopWindows(std::wstring_view title) {
    std::vector<HWND> visible;
    std::vector<HWND> hidden;
    for (const TopWindow& window : ListTopWindows()) {
        if (window.title == title) {
            (window.isVisible ? visible : hidden).push_back(window.hwnd);
        }
    }
    // Visible matches come first and hidden ones after, each group keeping the z-order of
    // ListTopWindows.
    visible.insert(visible.end(), hidden.begin(), hidden.end());
    return visible;
}

bool HasVisibleTopWindow(std::wstring_view title) {
    for (const TopWindow& window : ListTopWindows()) {
        if (window.isVisible && window.title == title) {
            return true;
        }
    }
    return false;
}

std::vector<NamedControl> ListNamedControls(HWND form) {
    std::vector<NamedControl> controls;
    NamedControls wanted{form, &controls};
    EnumChildWindows(form, CollectNamedControl, reinterpret_cast<LPARAM>(&wanted));
    return controls;
}

std::wstring WindowClass(HWND hwnd) {
    // Class names are at most 256 characters.
    std::array<wchar_t, 257> name{};
    int length = GetClassNameW(hwnd, name.data(), static_cast<int>(name.size()));
    // GetClassNameW returns 0 on failure, which gives an empty string.
    return std::wstring(name.data(), length > 0 ? static_cast<size_t>(length) : 0);
}

std::wstring WindowTitle(HWND hwnd) {
    std::wstring title(256, L'\0');
    for (;;) {
        int length = GetWindowTextW(hwnd, title.data(), static_cast<int>(title.size()));
        // GetWindowTextW truncates to size - 1 characters. When it fills the buffer, the title may
        // be longer, so the buffer doubles. For example, 255 characters in a 256 buffer triggers a
        // retry with 512, even when the title is exactly 255 long.
        if (length < static_cast<int>(title.size()) - 1) {
            title.resize(length > 0 ? static_cast<size_t>(length) : 0);
            return title;
        }
        title.resize(title.size() * 2);
    }
}

std::wstring WindowText(HWND hwnd) {
    LRESULT length = 0;
    // A failed send or a zero length both give an empty string without a second message.
    if (!SendTo(hwnd, WM_GETTEXTLENGTH, 0, 0, &length) || length <= 0) {
        return {};
    }
    // The extra character is room for the terminator, since WM_GETTEXT's wParam counts it.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT copied = 0;
    if (!SendTo(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), &copied)) {
        return {};
    }
    // The text can change between the two messages, so the string is cut to the count WM_GETTEXT
    // reports instead of the earlier length.
    text.resize(static_cast<size_t>(copied));
    return text;
}

std::string_view KindName(int kindTag) {
    // Tags 1..16 map to indices 0..15. For example, tag 11 gives "TreeView", while 0 (no tag) or
    // 17 give "Unknown".
    if (kindTag < 1 || kindTag > static_cast<int>(kKindNames.size())) {
        return "Unknown";
    }
    return kKindNames[static_cast<size_t>(kindTag - 1)];
}

bool SendTo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    DWORD_PTR answer = 0;
    // A zero return means failure or timeout. `answer` is copied out only on success, so `*result`
    // is left untouched otherwise.
    if (SendMessageTimeoutW(hwnd, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &answer) == 0) {
        return false;
    }
    if (result != nullptr) {
        *result = static_cast<LRESULT>(answer);
    }
    return true;
}

// "#1136": the control id of a child of a system dialog (such as the font dialog), which has no names.
static int ControlIdOf(std::wstring_view name) {
    // Accepts "#" plus one to five digits, so the value always fits in an int. Any non-digit gives
    // 0, which FindControl treats as "not an id"; so does "#0".
    if (name.size() < 2 || name.size() > 6 || name[0] != L'#') {
        return 0;
    }
    int id = 0;
    for (wchar_t c : name.substr(1)) {
        if (c < L'0' || c > L'9') {
            return 0;
        }
        // For example, "#1136" builds 1, 11, 113, 1136.
        id = id * 10 + (c - L'0');
    }
    return id;
}

ControlLookup FindControl(std::wstring_view title, std::wstring_view name) {
    ControlLookup lookup;
    const int id = ControlIdOf(name);
    // Forms are tried visible first. Each one tried resets the result to NoControl, so NoWindow
    // survives only when no window has the title, and `form` ends as the last window tried.
    for (HWND form : FindTopWindows(title)) {
        lookup.found = Found::NoControl;
        lookup.form = form;
        // The id path is tried before the named controls. GetDlgItem looks only at direct children
        // of the form.
        if (HWND child = id != 0 ? GetDlgItem(form, id) : nullptr) {
            lookup.found = Found::Yes;
            lookup.control = child;
            return lookup;
        }
        for (const NamedControl& control : ListNamedControls(form)) {
            if (control.name == name) {
                lookup.found = Found::Yes;
                lookup.control = control.hwnd;
                return lookup;
            }
        }
    }
    return lookup;
}

} // namespace uidriver
