// ui/win32/Win32Host.cpp: the host of real windows: form windows, modal loops, the message pump,
// message boxes, dialogs, clipboard and screen fonts.
#include "ui/win32/Win32Host.h"

#include "ui/Form.h"
#include "ui/win32/CommonDialogs.h"
#include "ui/win32/FormWindow.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/InputBoxForm.h"
#include "ui/win32/PictureFile.h"
#include "ui/win32/Wide.h"

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <algorithm>
#include <cstring>
#include <set>

// <windows.h> renames these to their W forms; here they are our Host's members.
#undef MessageBox
#undef ChooseFont
#undef ChooseColor

namespace ui::win32 {

namespace {

// Registers the class of every form window: CS_DBLCLKS lets its windows get double-click messages,
// and the program's icon resource 1 is used when present, the stock application icon otherwise.
void RegisterFormClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = FormWindow::WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    if (wc.hIcon == nullptr) {
        wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    }
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kFormClass;
    RegisterClassExW(&wc);
}

// The form window that `hwnd` belongs to (itself or an ancestor), or none.
HWND FormWindowOf(HWND hwnd) {
    wchar_t name[32];
    // Walks up through GetParent comparing class names, so a message for any control resolves to
    // the form window holding it.
    for (HWND h = hwnd; h != nullptr; h = GetParent(h)) {
        if (GetClassNameW(h, name, 32) > 0 && std::wcscmp(name, kFormClass) == 0) {
            return h;
        }
    }
    return nullptr;
}

// State passed through EnumWindows for a modal show: this process's id, the modal window to leave
// alone, and the windows this pass disabled, so that ShowForm enables exactly those again.
struct DisabledWindows {
    DWORD process;
    HWND keep;
    std::vector<HWND> disabled;
};

BOOL CALLBACK DisableOther(HWND hwnd, LPARAM data) {
    auto* d = reinterpret_cast<DisabledWindows*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    // Windows already disabled are not recorded, so they stay disabled after the modal form
    // closes.
    if (process == d->process && hwnd != d->keep && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        EnableWindow(hwnd, FALSE);
        d->disabled.push_back(hwnd);
    }
    return TRUE;
}

// Faces starting with '@' are the vertical variants of a family and are skipped; the set drops the
// repeats from a family listed once per character set, and keeps names sorted.
int CALLBACK CollectFont(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
    if (font->lfFaceName[0] != L'@') {
        reinterpret_cast<std::set<std::string>*>(data)->insert(Utf8(font->lfFaceName));
    }
    return 1;
}

} // namespace

// Common controls and OLE are set up and the form class registered before any form can be loaded
// into this host.
Win32Host::Win32Host() : gdi_(std::make_unique<GdiCache>()) {
    INITCOMMONCONTROLSEX init{};
    init.dwSize = sizeof(init);
    init.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_USEREX_CLASSES | ICC_BAR_CLASSES |
                 ICC_TAB_CLASSES | ICC_PROGRESS_CLASS | ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES;
    InitCommonControlsEx(&init);
    OleInitialize(nullptr); // the folder dialog and the clipboard want COM on this thread
    RegisterFormClass();
}

// Remaining windows are destroyed while their forms still live; OLE is shut down last, after every
// window is gone.
Win32Host::~Win32Host() {
    for (auto& [form, window] : windows_) {
        window->Destroy(/*formGone=*/false);
    }
    windows_.clear();
    graveyard_.clear();
    OleUninitialize();
}

FormWindow* Win32Host::WindowOf(const Form& form) const {
    auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second.get();
}

void* Win32Host::MdiClient() const {
    FormWindow* frame = MdiFrame();
    return frame == nullptr ? nullptr : frame->MdiClient();
}

FormWindow* Win32Host::MdiFrame() const {
    for (const auto& [form, window] : windows_) {
        if (window->MdiClient() != nullptr) {
            return window.get();
        }
    }
    return nullptr;
}

// Asks the MDI client which child is active and maps that window back to its FormWindow; null when
// there is no frame or the active child belongs to no loaded form.
FormWindow* Win32Host::ActiveMdiChild() const {
    FormWindow* frame = MdiFrame();
    if (frame == nullptr) {
        return nullptr;
    }
    auto active = reinterpret_cast<HWND>(SendMessageW(frame->MdiClient(), WM_MDIGETACTIVE, 0, 0));
    for (const auto& [form, window] : windows_) {
        if (active != nullptr && window->Hwnd() == active) {
            return window.get();
        }
    }
    return nullptr;
}

// Nothing is sent when the frame already shows the chosen bar, which spares a menu swap and
// redraw.
void Win32Host::ShowFrameMenu(FormWindow* child) {
    FormWindow* frame = MdiFrame();
    if (frame == nullptr || frame->Hwnd() == nullptr) {
        return;
    }
    HMENU bar = frame->MenuBarHandle();
    HMENU windows = frame->WindowMenu();
    if (child != nullptr && child->MenuBarHandle() != nullptr) {
        bar = child->MenuBarHandle();
        windows = child->WindowMenu();
    }
    if (GetMenu(frame->Hwnd()) == bar) {
        return;
    }
    // WM_MDISETMENU swaps the frame's bar and names the menu that lists open documents;
    // DrawMenuBar repaints the changed bar.
    SendMessageW(frame->MdiClient(), WM_MDISETMENU, reinterpret_cast<WPARAM>(bar),
                 reinterpret_cast<LPARAM>(windows));
    DrawMenuBar(frame->Hwnd());
}

void* Win32Host::OwnerWindow() const {
    if (activeForm_ == nullptr) {
        return nullptr;
    }
    FormWindow* window = WindowOf(*activeForm_);
    if (window == nullptr) {
        return nullptr;
    }
    // The root ancestor, so a dialog raised from an MDI document is owned by the top-level frame,
    // not the child.
    return GetAncestor(window->Hwnd(), GA_ROOT);
}

// ---- Forms ----

void Win32Host::LoadForm(Form& form) {
    if (WindowOf(form) != nullptr) {
        return;
    }
    auto window = std::make_unique<FormWindow>(*this, form);
    FormWindow* created = window.get();
    // The window is in the map before Create runs, so WindowOf already finds it during creation.
    windows_.emplace(&form, std::move(window));
    form.SetLoadedState(true);
    if (!created->Create()) {
        return; // the form stays loaded without a window; everything else keeps working
    }
    // Timers declared on the form reach the window only after a successful Create.
    for (Control* control : form.Controls()) {
        if (control->Kind() == ControlKind::Timer) {
            created->TimerChanged(*static_cast<Timer*>(control));
        }
    }
}

void Win32Host::ShowForm(Form& form, bool modal) {
    FormWindow* window = WindowOf(form);
    if (window == nullptr || window->Hwnd() == nullptr) {
        return;
    }
    HWND owner = static_cast<HWND>(OwnerWindow());
    if (owner == window->Hwnd()) {
        owner = nullptr;
    }
    form.SetVisibleState(true);
    if (!modal) {
        window->Show(false, owner);
        return;
    }
    // Every other usable top-level window of the process is disabled before the form appears, so
    // input reaches only the modal form.
    DisabledWindows disabled{GetCurrentProcessId(), window->Hwnd(), {}};
    EnumWindows(DisableOther, reinterpret_cast<LPARAM>(&disabled));
    window->Show(true, owner);
    // The nested loop ends when the form is hidden or unloaded (its window may be gone by then).
    MSG msg;
    while (form.IsLoaded() && form.IsVisible() && WindowOf(form) != nullptr && !quitRequested_) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW returns 0 for WM_QUIT and -1 on error; either ends this loop, the exit code
        // comes from WM_QUIT only, and the quit is posted again so Run stops too.
        if (got == 0 || got == -1) {
            quitRequested_ = true;
            exitCode_ = got == 0 ? static_cast<int>(msg.wParam) : exitCode_;
            PostQuitMessage(exitCode_); // the outer loop must see it too
            break;
        }
        Pump(&msg);
        // Windows dropped by handlers during this message are freed once no longer in use.
        Bury();
    }
    // Re-enables only what this show disabled, skipping windows destroyed meanwhile.
    for (HWND h : disabled.disabled) {
        if (IsWindow(h)) {
            EnableWindow(h, TRUE);
        }
    }
    if (owner != nullptr && IsWindow(owner)) {
        SetActiveWindow(owner);
    }
}

void Win32Host::HideForm(Form& form) {
    form.SetVisibleState(false);
    if (FormWindow* window = WindowOf(form)) {
        window->Hide();
    }
}

void Win32Host::UnloadForm(Form& form) {
    form.SetVisibleState(false);
    form.SetLoadedState(false);
    DropWindow(form, /*formGone=*/false);
}

void Win32Host::FormDestroyed(Form& form) {
    DropWindow(form, /*formGone=*/true);
}

// Clears activeForm_ first so OwnerWindow never hands out the dropped form. The window moves to
// graveyard_ instead of being deleted, since Destroy may run inside one of its own window
// procedures; Bury deletes it once IsInUse is false.
void Win32Host::DropWindow(Form& form, bool formGone) {
    if (activeForm_ == &form) {
        activeForm_ = nullptr;
    }
    auto it = windows_.find(&form);
    if (it == windows_.end()) {
        return;
    }
    std::unique_ptr<FormWindow> window = std::move(it->second);
    windows_.erase(it);
    window->Destroy(formGone);
    graveyard_.push_back(std::move(window));
    Bury();
}

void Win32Host::Bury() {
    std::erase_if(graveyard_, [](const std::unique_ptr<FormWindow>& w) { return !w->IsInUse(); });
}

void Win32Host::FocusForm(Form& form) {
    if (FormWindow* window = WindowOf(form)) {
        window->Focus();
    }
}

void Win32Host::FocusControl(Control& control) {
    if (FormWindow* window = WindowOf(control.Owner())) {
        window->FocusControl(control);
    }
}

void Win32Host::TimerChanged(Timer& timer) {
    if (FormWindow* window = WindowOf(timer.Owner())) {
        window->TimerChanged(timer);
    }
}

void Win32Host::PopupMenu(Menu& menu) {
    if (FormWindow* window = WindowOf(menu.Owner())) {
        window->PopupMenu(menu);
    }
}

// ---- Message boxes and dialogs ----

Answer Win32Host::MessageBox(std::string_view text, int style, std::string_view title) {
    const std::wstring wideText = Wide(text);
    // An empty title falls back to the host's Title().
    const std::wstring wideTitle = Wide(title.empty() ? std::string_view(Title()) : title);
    HWND owner = static_cast<HWND>(OwnerWindow());
    const int answer = MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(),
                                   static_cast<UINT>(style) | (owner == nullptr ? MB_TASKMODAL : 0));
    // Only codes from Answer::Ok to Answer::No become an Answer by value; anything else, including
    // 0 when the box fails, counts as Cancel.
    if (answer < static_cast<int>(Answer::Ok) || answer > static_cast<int>(Answer::No)) {
        return Answer::Cancel;
    }
    return static_cast<Answer>(answer);
}

std::optional<std::string> Win32Host::OpenFileDialog(const FileDialogOptions& options) {
    return ShowOpenFileDialog(static_cast<HWND>(OwnerWindow()), options);
}

std::optional<FileSelection> Win32Host::OpenFilesDialog(const FileDialogOptions& options) {
    return ShowOpenFilesDialog(static_cast<HWND>(OwnerWindow()), options);
}

std::optional<std::string> Win32Host::SaveFileDialog(const FileDialogOptions& options) {
    return ShowSaveFileDialog(static_cast<HWND>(OwnerWindow()), options);
}

std::optional<std::string> Win32Host::BrowseForFolder(std::string_view title) {
    return ShowFolderDialog(static_cast<HWND>(OwnerWindow()), title);
}

std::optional<FontChoice> Win32Host::ChooseFont(const FontChoice& initial) {
    return ShowFontDialog(static_cast<HWND>(OwnerWindow()), initial);
}

std::optional<std::uint32_t> Win32Host::ChooseColor(std::uint32_t initial) {
    // customColors_ lives in the host, so custom colours picked in one dialog reappear in the
    // next.
    return ShowColorDialog(static_cast<HWND>(OwnerWindow()), initial, customColors_);
}

std::optional<std::string> Win32Host::InputBox(std::string_view prompt, std::string_view title,
                                               std::string_view initial) {
    InputBoxForm box(*this, prompt, title, initial);
    return box.Ask();
}

// ---- Clipboard and fonts ----

std::string Win32Host::ClipboardText() {
    if (!OpenClipboard(static_cast<HWND>(OwnerWindow()))) {
        return {};
    }
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The length is capped by the block size, so text without a terminating null is not
            // read past its memory.
            const size_t maxChars = GlobalSize(data) / sizeof(wchar_t);
            text = Utf8(std::wstring_view(chars, wcsnlen(chars, maxChars)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void Win32Host::SetClipboardText(std::string_view text) {
    const std::wstring wide = Wide(text);
    if (!OpenClipboard(static_cast<HWND>(OwnerWindow()))) {
        return;
    }
    EmptyClipboard();
    // One extra character for the terminating null that CF_UNICODETEXT needs.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (memory != nullptr) {
        if (auto* chars = static_cast<wchar_t*>(GlobalLock(memory))) {
            std::memcpy(chars, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
            GlobalUnlock(memory);
            // After a successful SetClipboardData the system owns the memory; it is freed here
            // only when the handover failed.
            if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
                GlobalFree(memory);
            }
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

std::vector<std::string> Win32Host::ScreenFonts() {
    std::set<std::string> names;
    LOGFONTW query{};
    // DEFAULT_CHARSET with an empty face name lists every family in every character set.
    query.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, CollectFont, reinterpret_cast<LPARAM>(&names), 0);
    ReleaseDC(nullptr, screen);
    return std::vector<std::string>(names.begin(), names.end());
}

std::pair<int, int> Win32Host::ScreenSize() {
    const int dpi = DpiOf(nullptr);
    return {PixelsToTwips(GetSystemMetrics(SM_CXSCREEN), dpi),
            PixelsToTwips(GetSystemMetrics(SM_CYSCREEN), dpi)};
}

// True when LoadPictureFile turns the path into a bitmap; that bitmap is deleted at once.
bool Win32Host::CanShowPicture(std::string_view path) {
    HBITMAP bitmap = LoadPictureFile(Wide(path));
    if (bitmap == nullptr)
        return false;
    DeleteObject(bitmap);
    return true;
}

// ---- The message loop ----

bool Win32Host::FormTakesKey(void* formWindow, int key) {
    for (const auto& [form, window] : windows_) {
        if (window->Hwnd() == formWindow) {
            return window->GetForm().OnKeyDown(key);
        }
    }
    return false;
}

void Win32Host::TellListKeyUp(void* formWindow, void* from, int key) {
    for (const auto& [form, window] : windows_) {
        if (window->Hwnd() != formWindow) {
            continue;
        }
        Control* control = window->ControlAt(static_cast<HWND>(from));
        if (control != nullptr && control->Kind() == ControlKind::ListBox) {
            static_cast<ListControl*>(control)->KeyUp(key);
        }
        return;
    }
}

// Per message: the form previews WM_KEYDOWN, list boxes hear WM_KEYUP, then accelerators, MDI
// system keys and dialog navigation may each consume it; whatever is left, and every message
// outside form windows, is translated and dispatched.
void Win32Host::Pump(void* message) {
    MSG& msg = *static_cast<MSG*>(message);
    HWND formHwnd = FormWindowOf(msg.hwnd);
    // A key the form takes is dropped whole, so TranslateMessage never makes a WM_CHAR for it.
    if (formHwnd != nullptr && msg.message == WM_KEYDOWN &&
        FormTakesKey(formHwnd, static_cast<int>(msg.wParam))) {
        return;
    }
    if (formHwnd != nullptr && msg.message == WM_KEYUP) {
        TellListKeyUp(formHwnd, msg.hwnd, static_cast<int>(msg.wParam));
    }
    if (formHwnd != nullptr) {
        HWND root = GetAncestor(formHwnd, GA_ROOT);
        // When the active MDI document lies in this root window and has its own menus, its
        // accelerator table replaces the frame's.
        FormWindow* child = ActiveMdiChild();
        if (child != nullptr && child->MenuBarHandle() != nullptr &&
            GetAncestor(child->Hwnd(), GA_ROOT) == root) {
            // The active document's menus stand in for the frame's, shortcuts included.
            if (child->Accelerators() != nullptr &&
                TranslateAcceleratorW(child->Hwnd(), child->Accelerators(), &msg)) {
                return;
            }
        } else {
            for (const auto& [form, window] : windows_) {
                if (window->Hwnd() == root && window->Accelerators() != nullptr &&
                    TranslateAcceleratorW(root, window->Accelerators(), &msg)) {
                    return;
                }
            }
        }
        // TranslateMDISysAccel handles MDI child shortcuts such as Ctrl+F4 and Ctrl+F6.
        if (HWND client = static_cast<HWND>(MdiClient());
            client != nullptr && TranslateMDISysAccel(client, &msg)) {
            return;
        }
        // IsDialogMessageW gives Tab and arrow navigation and default and cancel buttons inside
        // the form, consuming the message when it acts.
        if (IsDialogMessageW(formHwnd, &msg)) {
            return;
        }
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

// Drains the queue without blocking; a WM_QUIT met here is posted again so the loop of Run or
// ShowForm also ends.
void Win32Host::DoEvents() {
    MSG msg;
    while (!quitRequested_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quitRequested_ = true;
            exitCode_ = static_cast<int>(msg.wParam);
            PostQuitMessage(exitCode_);
            break;
        }
        Pump(&msg);
    }
    Bury();
}

int Win32Host::Run() {
    MSG msg;
    // Stops on a quit or when no form is loaded, so unloading the last form ends the loop.
    while (!quitRequested_ && LoadedCount() > 0) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            if (got == 0) {
                exitCode_ = static_cast<int>(msg.wParam);
            }
            quitRequested_ = true;
            break;
        }
        Pump(&msg);
        Bury();
    }
    return exitCode_;
}

void Win32Host::Quit(int exitCode) {
    // Stored at once, so Run returns this code even when it stops for lack of loaded forms before
    // reading WM_QUIT.
    exitCode_ = exitCode;
    PostQuitMessage(exitCode);
}

} // namespace ui::win32
