// ui/win32/FormWindow.cpp: the form window: its creation from the form's settings, its window
// procedure (user actions -> model) and the Observer side (model -> windows).
#include "ui/win32/FormWindow.h"

#include "ui/win32/Gdi.h"
#include "ui/win32/Wide.h"
#include "ui/win32/Win32Host.h"

#include <commctrl.h>

#include <algorithm>

namespace ui::win32 {

namespace {

// Base id handed to the MenuBar for numbering its menu commands. OnCommand and PopupMenu map ids
// back through menus_.EntryOf, and ForwardToActiveChild passes on only ids below 50000, the first
// id the MDI client gives its window-list commands.
constexpr int kFirstMenuId = 10000;

// Builds the window style from the form's border and title settings, and resets the extended style
// through exStyle. For example, Sizable with a control box and a caption gives WS_CLIPSIBLINGS |
// WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU, with
// exStyle 0.
DWORD FormStyle(const Form& form, DWORD& exStyle) {
    exStyle = 0;
    // A title bar is drawn when there is a control box to put in it or a non-empty caption to
    // show.
    const bool titleBar = form.controlBox || !form.Caption().empty();
    DWORD style = WS_CLIPSIBLINGS;
    if (form.isMdiFrame) {
        // The frame clips its children so that painting the frame does not draw over the MDI
        // client and toolbars that cover it.
        style |= WS_CLIPCHILDREN;
    }
    switch (form.border) {
    case BorderStyle::None:
        // Returns early, so a borderless form never gets WS_SYSMENU, even with controlBox set.
        return style | WS_POPUP;
    case BorderStyle::Fixed:
        style |= titleBar ? (WS_OVERLAPPED | WS_CAPTION) : (WS_POPUP | WS_BORDER);
        break;
    case BorderStyle::Sizable:
        style |= (titleBar ? (WS_OVERLAPPED | WS_CAPTION) : WS_POPUP) | WS_THICKFRAME;
        if (form.controlBox) {
            style |= WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
        }
        break;
    case BorderStyle::FixedDialog:
        style |= titleBar ? (WS_OVERLAPPED | WS_CAPTION) : (WS_POPUP | WS_DLGFRAME);
        exStyle |= WS_EX_DLGMODALFRAME;
        break;
    }
    // The system menu lives in the caption, so it is added only when a title bar exists.
    if (form.controlBox && titleBar) {
        style |= WS_SYSMENU;
    }
    return style;
}

// A list box with check boxes is built as a list view, so its selection and check state are read
// with LVM_ messages, as a ListView's are.
bool IsListViewList(const Control& control) {
    return control.Kind() == ControlKind::ListView ||
           (control.Kind() == ControlKind::ListBox && static_cast<const ListBox&>(control).checkBoxes);
}

} // namespace

// Only stores the references; no window exists until Create succeeds.
FormWindow::FormWindow(Win32Host& host, Form& form) : host_(host), form_(form), menus_(kFirstMenuId) {}

// Passing formGone=false also detaches this window from the form as its observer, so the form
// never calls into a deleted FormWindow.
FormWindow::~FormWindow() {
    if (!gone_) {
        Destroy(/*formGone=*/false);
    }
}

// The DPI is first taken without a window, because the twips bounds must be turned into pixels
// before the window exists.
bool FormWindow::Create() {
    dpi_ = DpiOf(nullptr);
    DWORD exStyle = 0;
    DWORD style = FormStyle(form_, exStyle);
    HWND parent = nullptr;
    // If the host has no MDI client, the form falls through and is created as an ordinary
    // top-level window with its own style.
    if (form_.mdiChild) {
        parent = static_cast<HWND>(host_.MdiClient());
        if (parent != nullptr) {
            // The form's style is replaced, not merged. An MDI child always has a caption, system
            // menu and minimize box. Only a Sizable border adds the sizing frame and maximize box.
            style = WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
            if (form_.border == BorderStyle::Sizable) {
                style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
            }
            exStyle = WS_EX_MDICHILD;
        }
    }
    if (!form_.showInTaskbar && parent == nullptr) {
        parent = static_cast<HWND>(host_.OwnerWindow()); // owned windows get no task bar button
    }
    const Rect& b = form_.Bounds();
    // this is passed as the creation parameter. WindowProc picks it up at WM_NCCREATE, unwrapping
    // the MDICREATESTRUCT for an MDI child, and sets hwnd_ before CreateWindowExW returns.
    hwnd_ =
        CreateWindowExW(exStyle, kFormClass, Wide(form_.Caption()).c_str(), style,
                        TwipsToPixels(b.left, dpi_), TwipsToPixels(b.top, dpi_), TwipsToPixels(b.width, dpi_),
                        TwipsToPixels(b.height, dpi_), parent, nullptr, GetModuleHandleW(nullptr), this);
    if (hwnd_ == nullptr) {
        return false;
    }
    // Read again from the window itself, because the window may have been placed where the DPI
    // differs from the one used above.
    dpi_ = DpiOf(hwnd_);
    // The form's name is kept as a global atom in the kNameProp window property. Destroy removes
    // the property and deletes the atom.
    nameAtom_ = GlobalAddAtomW(Wide(form_.Name()).c_str());
    SetPropW(hwnd_, kNameProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(nameAtom_)));

    if (form_.isMdiFrame) {
        CLIENTCREATESTRUCT client{};
        // Documents numbered from 50000 match kFirstDocumentId in ForwardToActiveChild, which
        // leaves those window-list commands to the frame.
        client.idFirstChild = 50000;
        // Created with zero size; the OnSized call at the end of Create gives it its place below
        // the toolbars.
        mdiClient_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                     WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 0,
                                     0, 0, hwnd_, nullptr, GetModuleHandleW(nullptr), &client);
    }
    toolTip_ = CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
    // One entry per model control is reserved before CreateControl runs in the loop below.
    controls_.reserve(form_.Controls().size());
    for (Control* control : form_.Controls()) {
        CreateControl(*control);
    }
    // The z-order and the enabled and visible states are written only once every control window
    // exists, so that every sibling can be placed and written.
    ArrangeZOrder();
    for (ControlWindow& w : controls_) {
        WriteEnabledVisible(*w.control);
    }
    // The bar is built and published as window properties even for an MDI child. The child's bar
    // is not attached to the child but is shown on the frame by the host.
    menus_.Build(form_.Controls());
    PublishMenus();
    if (menus_.Bar() != nullptr && !form_.mdiChild) {
        SetMenu(hwnd_, menus_.Bar());
    }
    // The observer is registered only after all windows exist, so every change notification finds
    // a ControlWindow to write to.
    form_.SetObserver(this);
    // Places the MDI client and writes the pixel bounds back to the model. Because shownOnce_ is
    // still false, the window state the form asked for is left alone.
    OnSized();
    return true;
}

// Safe to call twice: gone_ makes the second call return at once. formGone=true means the form is
// already going away, so its observer is not touched.
void FormWindow::Destroy(bool formGone) {
    if (gone_) {
        return;
    }
    gone_ = true;
    if (!formGone) {
        form_.SetObserver(nullptr);
    }
    // If Create failed before a window existed, there is nothing more to release.
    if (hwnd_ == nullptr) {
        return;
    }
    // Timers must be killed while hwnd_ is still a valid window. timers_ maps each timer id to the
    // model Timer that WM_TIMER ticks.
    for (auto& [id, timer] : timers_) {
        KillTimer(hwnd_, id);
    }
    timers_.clear();
    KillTimer(hwnd_, kFillTimer);
    for (ControlWindow& w : controls_) {
        if (w.hwnd != nullptr) {
            RemovePropW(w.hwnd, kNameProp);
            RemovePropW(w.hwnd, kKindProp);
        }
        if (w.nameAtom != 0) {
            GlobalDeleteAtom(w.nameAtom);
        }
        // A null control makes later messages for this entry, such as OnCommand, OnNotify or
        // colour requests during destruction, find no model control.
        w.control = nullptr;
    }
    RemovePropW(hwnd_, kNameProp);
    GlobalDeleteAtom(nameAtom_);
    RemoveMenuProps();
    // DestroyWindow also destroys the menu attached to a window, so the bar owned by menus_ is
    // taken off first.
    if (GetMenu(hwnd_) == menus_.Bar()) {
        SetMenu(hwnd_, nullptr); // the MenuBar owns and destroys it
    }
    if (form_.mdiChild && menus_.Bar() != nullptr && GetMenu(GetAncestor(hwnd_, GA_ROOT)) == menus_.Bar()) {
        host_.ShowFrameMenu(nullptr); // the frame must not keep a menu that is destroyed with us
    }
    HWND hwnd = hwnd_;
    // An MDI child that still sits in the host's MDI client is removed through the client with
    // WM_MDIDESTROY, unless the form is already gone. Every other window is destroyed directly.
    if (form_.mdiChild && GetParent(hwnd) != nullptr &&
        GetParent(hwnd) == static_cast<HWND>(host_.MdiClient()) && !formGone) {
        SendMessageW(GetParent(hwnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
    } else {
        DestroyWindow(hwnd);
    }
    // Bitmaps and image lists are freed only after the windows that draw with them have been
    // destroyed.
    for (ControlWindow& w : controls_) {
        for (HBITMAP* bitmap : {&w.bitmap, &w.picture}) {
            if (*bitmap != nullptr) {
                DeleteObject(*bitmap);
                *bitmap = nullptr;
            }
        }
        if (w.images != nullptr) {
            ImageList_Destroy(w.images);
            w.images = nullptr;
        }
    }
    hwnd_ = nullptr;
}

// ---- Showing ----

void FormWindow::Show(bool modal, HWND owner) {
    // For a top-level modal form, GWLP_HWNDPARENT sets the owner window, so the form stays above
    // its owner.
    if (modal && owner != nullptr && !form_.mdiChild) {
        SetWindowLongPtrW(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    }
    // Position is computed only on the first showing. For a 400x300 window in a 1920x1040 work
    // area at 0,0, the left edge is (1920-400)/2 = 760 and the top is (1040-300)/2 = 370.
    if (!shownOnce_) {
        shownOnce_ = true;
        RECT window;
        GetWindowRect(hwnd_, &window);
        const int width = window.right - window.left;
        const int height = window.bottom - window.top;
        RECT area{};
        // CenterOwner with no owner falls through to the work area. Manual leaves area at zero,
        // but it is then never used.
        if (form_.startPosition == StartPosition::CenterOwner && owner != nullptr) {
            GetWindowRect(owner, &area);
        } else if (form_.startPosition != StartPosition::Manual) {
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        }
        // MDI children are left where the MDI client or the form's bounds put them.
        if (form_.startPosition != StartPosition::Manual && !form_.mdiChild) {
            SetWindowPos(hwnd_, nullptr, area.left + (area.right - area.left - width) / 2,
                         area.top + (area.bottom - area.top - height) / 2, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // The opening state comes from the model, so a form set to Maximized before it is shown opens
    // maximized.
    int command = SW_SHOW;
    if (form_.State() == WindowState::Maximized) {
        command = SW_SHOWMAXIMIZED;
    } else if (form_.State() == WindowState::Minimized) {
        command = SW_SHOWMINIMIZED;
    }
    ShowWindow(hwnd_, command);
    // Showing does not activate an MDI child, so the client is asked to activate it.
    if (form_.mdiChild && host_.MdiClient() != nullptr) {
        SendMessageW(static_cast<HWND>(host_.MdiClient()), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd_),
                     0);
        // A document the MDI client activated while it was being made had no menu bar yet to show.
        if (host_.ActiveMdiChild() == this) {
            host_.ShowFrameMenu(this);
        }
    } else {
        SetForegroundWindow(hwnd_);
    }
    // A window that takes typed input opens with the focus in its first box, so that typing goes there
    // and never to a button's mnemonic.
    HWND focus = GetFocus();
    // Only when the focus is not already inside this window, so a focus the form's own code set
    // while showing is kept.
    Control* box = focus == nullptr || !IsChild(hwnd_, focus) ? form_.FirstInputBox() : nullptr;
    if (box != nullptr) {
        FocusControl(*box);
    }
    // UpdateWindow paints synchronously, before the transparent labels are repainted over their
    // siblings.
    UpdateWindow(hwnd_);
    // Wine's synchronous update paints siblings from the top of the z-order down, so a picture under a
    // transparent label is painted after the label and covers its text.
    RepaintTransparentLabels();
}

void FormWindow::Hide() {
    ShowWindow(hwnd_, SW_HIDE);
}

// An MDI child cannot be a foreground window of its own; it is activated inside the client
// instead.
void FormWindow::Focus() {
    if (form_.mdiChild && host_.MdiClient() != nullptr) {
        SendMessageW(static_cast<HWND>(host_.MdiClient()), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd_),
                     0);
        return;
    }
    SetForegroundWindow(hwnd_);
    SetActiveWindow(hwnd_);
}

// Controls without a window, or not yet created, are ignored.
void FormWindow::FocusControl(Control& control) {
    ControlWindow* w = WindowOf(control);
    if (w == nullptr || w->hwnd == nullptr) {
        return;
    }
    SetFocus(w->hwnd);
    // Recorded so that WM_SETFOCUS can give the focus back to this control when the form is
    // activated again.
    lastFocus_ = w->hwnd;
    // As the dialog manager does when the focus moves into a one-line box: what is typed replaces its text.
    if (control.Kind() == ControlKind::TextBox && !static_cast<TextBox&>(control).multiLine) {
        SendMessageW(w->hwnd, EM_SETSEL, 0, -1);
    } else if (control.Kind() == ControlKind::ComboBox) {
        // MAKELPARAM(0, -1) selects from the start to the end of the combo box's edit text.
        SendMessageW(w->hwnd, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    }
}

// Nothing happens for a timer without a ControlWindow, or after the window is gone.
void FormWindow::TimerChanged(Timer& timer) {
    ControlWindow* w = WindowOf(timer);
    if (w == nullptr || hwnd_ == nullptr) {
        return;
    }
    // The timer id is the control window's id. Calling SetTimer again with the same id replaces
    // the running timer, so an interval change takes effect at once.
    const UINT_PTR id = static_cast<UINT_PTR>(w->id);
    if (timer.IsRunning()) {
        SetTimer(hwnd_, id, static_cast<UINT>(timer.Interval()), nullptr);
        // timers_ is what WM_TIMER uses to find the Timer to tick.
        timers_[id] = &timer;
    } else {
        KillTimer(hwnd_, id);
        timers_.erase(id);
    }
}

// The popup is built from the current model on every call, and destroyed before the chosen entry
// runs.
void FormWindow::PopupMenu(Menu& menu) {
    HMENU popup = menus_.BuildPopup(menu, form_.Controls());
    POINT at;
    GetCursorPos(&at);
    // TPM_RETURNCMD makes the call return the chosen command id instead of posting WM_COMMAND, and
    // 0 when the menu is dismissed.
    const int id = static_cast<int>(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN,
                                                   at.x, at.y, 0, hwnd_, nullptr));
    DestroyMenu(popup);
    if (Menu* entry = menus_.EntryOf(id)) {
        entry->Click();
    }
}

// ---- Model -> windows ----

void FormWindow::ControlChanged(Control& control, Change change) {
    // After Destroy(formGone=true) the observer is still registered, so notifications can still
    // arrive and must be ignored here.
    if (gone_) {
        return;
    }
    // Menu entries have no window of their own; any change to one rebuilds the whole menu set.
    if (control.Kind() == ControlKind::Menu) {
        RebuildMenus();
        return;
    }
    ControlWindow* w = WindowOf(control);
    // Controls that got no ControlWindow cannot be written.
    if (w == nullptr) {
        return;
    }
    switch (change) {
    case Change::Text:
        WriteText(*w);
        break;
    case Change::Enabled:
    case Change::Visible:
        WriteEnabledVisible(control);
        if (mdiClient_ != nullptr && change == Change::Visible) {
            OnSized(); // a panel or toolbar came or went: the documents get the rest
        }
        break;
    case Change::Value:
        WriteValue(*w);
        break;
    case Change::Items:
        WriteItems(*w);
        break;
    case Change::ItemInserted:
    case Change::ItemRemoved:
    case Change::ItemText:
        WriteItem(*w, change);
        break;
    case Change::Selection:
        WriteSelection(*w);
        break;
    case Change::Font:
        WriteFont(*w);
        break;
    case Change::Bounds:
        WriteBounds(*w);
        // On an MDI frame, a top-aligned picture pushes the documents down, so moving a picture
        // lays out the MDI client again.
        if (mdiClient_ != nullptr && control.Kind() == ControlKind::Picture) {
            OnSized();
        }
        break;
    case Change::Colors:
        // Colours are read at paint time in OnControlColor, so a repaint is all that is needed.
        if (w->hwnd != nullptr) {
            InvalidateRect(w->hwnd, nullptr, TRUE);
        }
        break;
    case Change::Picture:
        WritePicture(*w);
        break;
    case Change::Interval:
        break; // the host restarts the timer
    }
}

// Menus are small: any change rebuilds them. The old bar leaves the window before it is destroyed. An MDI
// frame may show the active document's bar instead of its own, and a document's bar lies on the frame.
void FormWindow::RebuildMenus() {
    // A document's bar is shown on the frame. If it is showing, the frame is cleared before the
    // old bar is destroyed, then given the rebuilt bar.
    if (form_.mdiChild) {
        const bool onFrame = menus_.Bar() != nullptr && GetMenu(GetAncestor(hwnd_, GA_ROOT)) == menus_.Bar();
        if (onFrame) {
            host_.ShowFrameMenu(nullptr);
        }
        menus_.Build(form_.Controls());
        PublishMenus();
        if (onFrame) {
            host_.ShowFrameMenu(this);
        }
        return;
    }
    // ownBarShown is true when the frame shows its own bar. otherBarShown is true when it shows
    // another bar, such as the active document's. For example, with a document's bar on the frame,
    // the frame's own bar is rebuilt but not put on the window.
    const bool ownBarShown = GetMenu(hwnd_) != nullptr && GetMenu(hwnd_) == menus_.Bar();
    const bool otherBarShown = GetMenu(hwnd_) != nullptr && !ownBarShown;
    if (ownBarShown) {
        SetMenu(hwnd_, nullptr);
    }
    menus_.Build(form_.Controls());
    PublishMenus();
    if (menus_.Bar() != nullptr && !otherBarShown) {
        SetMenu(hwnd_, menus_.Bar());
    }
    // DrawMenuBar redraws the bar in place after its contents change.
    DrawMenuBar(hwnd_);
}

// Passes a menu command on when the frame is showing the active document's bar. Ids there belong
// to the document's MenuBar, so the document must handle them.
bool FormWindow::ForwardToActiveChild(WPARAM wParam, LPARAM lParam) {
    constexpr int kFirstDocumentId = 50000; // the MDI client's own window-list commands
    // lParam 0 and a high word of 0 mean the command came from a menu. For example, id 10003 from
    // a document's bar is sent to the active document, while 50001 stays with the frame's window
    // list.
    if (mdiClient_ == nullptr || lParam != 0 || HIWORD(wParam) != 0 || LOWORD(wParam) >= kFirstDocumentId ||
        GetMenu(hwnd_) == menus_.Bar()) {
        return false;
    }
    FormWindow* child = host_.ActiveMdiChild();
    if (child == nullptr || child->Hwnd() == nullptr) {
        return false;
    }
    SendMessageW(child->Hwnd(), WM_COMMAND, wParam, lParam);
    return true;
}

// Each command is published as a property named kMenuCommandProp plus its path. The property holds
// the command id, with kMenuGreyed ORed in when the entry is not usable.
void FormWindow::PublishMenus() {
    // Properties from the previous build are removed first, so paths that no longer exist do not
    // linger.
    RemoveMenuProps();
    if (menus_.Bar() == nullptr) {
        return;
    }
    SetPropW(hwnd_, kMenuBarProp, menus_.Bar());
    for (const MenuBar::Command& command : menus_.Commands()) {
        std::wstring name = kMenuCommandProp + Wide(command.path);
        const UINT_PTR value = static_cast<UINT_PTR>(command.id) | (command.isUsable ? 0 : kMenuGreyed);
        // Only names that SetPropW accepted are recorded, so RemoveMenuProps removes exactly
        // those.
        if (SetPropW(hwnd_, name.c_str(), reinterpret_cast<HANDLE>(value))) {
            menuProps_.push_back(std::move(name));
        }
    }
}

void FormWindow::RemoveMenuProps() {
    RemovePropW(hwnd_, kMenuBarProp);
    for (const std::wstring& name : menuProps_) {
        RemovePropW(hwnd_, name.c_str());
    }
    menuProps_.clear();
}

// Ignored after Destroy, for the same reason as in ControlChanged.
void FormWindow::FormChanged(Form& form) {
    if (gone_) {
        return;
    }
    WriteFormState();
}

void FormWindow::WriteFormState() {
    // syncing_ stays set while this runs. Handle checks it before passing WM_COMMAND and WM_NOTIFY
    // to the model, so window messages caused here are not reported back as user actions.
    Syncing syncing(syncing_);
    SetWindowTextW(hwnd_, Wide(form_.Caption()).c_str());
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(hwnd_, &placement);
    const Rect& b = form_.Bounds();
    RECT wanted{TwipsToPixels(b.left, dpi_), TwipsToPixels(b.top, dpi_),
                TwipsToPixels(b.left + b.width, dpi_), TwipsToPixels(b.top + b.height, dpi_)};
    // Compared with the normal-state rectangle and moved only in Normal state, so a maximized or
    // minimized window is not pulled out of its state.
    if (!EqualRect(&wanted, &placement.rcNormalPosition) && form_.State() == WindowState::Normal) {
        SetWindowPos(hwnd_, nullptr, wanted.left, wanted.top, wanted.right - wanted.left,
                     wanted.bottom - wanted.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // State changes are applied only to a visible window; a hidden one gets its state from Show.
    if (IsWindowVisible(hwnd_)) {
        const bool zoomed = IsZoomed(hwnd_) != FALSE;
        const bool iconic = IsIconic(hwnd_) != FALSE;
        if (form_.State() == WindowState::Maximized && !zoomed) {
            ShowWindow(hwnd_, SW_MAXIMIZE);
        } else if (form_.State() == WindowState::Minimized && !iconic) {
            ShowWindow(hwnd_, SW_MINIMIZE);
        } else if (form_.State() == WindowState::Normal && (zoomed || iconic)) {
            ShowWindow(hwnd_, SW_RESTORE);
        }
    }
    POINT cursor;
    GetCursorPos(&cursor);
    SetCursorPos(cursor.x, cursor.y); // makes Windows ask for the cursor again (WM_SETCURSOR)
}

// ---- Windows -> model ----

FormWindow::ControlWindow* FormWindow::WindowOf(const Control& control) {
    // A linear search over the window entries. Entries whose control was nulled by Destroy never
    // match.
    for (ControlWindow& w : controls_) {
        if (w.control == &control) {
            return &w;
        }
    }
    return nullptr;
}

FormWindow::ControlWindow* FormWindow::WindowOf(HWND hwnd) {
    for (ControlWindow& w : controls_) {
        // A null HWND never matches, so entries without a window are not returned for a null
        // sender.
        if (w.hwnd == hwnd && hwnd != nullptr) {
            return &w;
        }
    }
    return nullptr;
}

Control* FormWindow::ControlAt(HWND hwnd) {
    ControlWindow* window = WindowOf(hwnd);
    return window != nullptr ? window->control : nullptr;
}

FormWindow::ControlWindow* FormWindow::WindowOfId(int id) {
    for (ControlWindow& w : controls_) {
        if (w.id == id) {
            return &w;
        }
    }
    return nullptr;
}

// Returns the first matching button in the form's control order, or null when there is none.
Button* FormWindow::FindButton(bool isDefault) const {
    for (Control* control : form_.Controls()) {
        if (control->Kind() != ControlKind::Button) {
            continue;
        }
        auto* button = static_cast<Button*>(control);
        if (isDefault ? button->isDefault : button->isCancel) {
            return button;
        }
    }
    return nullptr;
}

// Reads the selection back from the window and reports it to the model. selected has one entry per
// item and stays all false for kinds that hold only a current index.
void FormWindow::ReadListSelection(ControlWindow& window) {
    auto& list = static_cast<ListControl&>(*window.control);
    HWND h = window.hwnd;
    std::vector<bool> selected(static_cast<size_t>(list.Count()), false);
    int current = -1;
    switch (list.Kind()) {
    case ControlKind::ListBox:
        if (static_cast<ListBox&>(list).checkBoxes) {
            current =
                static_cast<int>(SendMessageW(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
            for (int i = 0; i < list.Count(); ++i) {
                selected[i] = (SendMessageW(h, LVM_GETITEMSTATE, i, LVIS_SELECTED) & LVIS_SELECTED) != 0;
            }
        } else if (static_cast<ListBox&>(list).multiSelect) {
            current = static_cast<int>(SendMessageW(h, LB_GETCARETINDEX, 0, 0));
            for (int i = 0; i < list.Count(); ++i) {
                selected[i] = SendMessageW(h, LB_GETSEL, i, 0) > 0;
            }
        } else {
            current = static_cast<int>(SendMessageW(h, LB_GETCURSEL, 0, 0));
        }
        break;
    case ControlKind::ListView:
        current = static_cast<int>(SendMessageW(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
        for (int i = 0; i < list.Count(); ++i) {
            selected[i] = (SendMessageW(h, LVM_GETITEMSTATE, i, LVIS_SELECTED) & LVIS_SELECTED) != 0;
        }
        break;
    case ControlKind::ComboBox:
        current = static_cast<int>(SendMessageW(h, CB_GETCURSEL, 0, 0));
        break;
    case ControlKind::TabStrip:
        current = static_cast<int>(SendMessageW(h, TCM_GETCURSEL, 0, 0));
        break;
    default:
        // Other kinds have no selection to read.
        return;
    }
    const bool multi = (list.Kind() == ControlKind::ListBox && static_cast<ListBox&>(list).multiSelect) ||
                       (list.Kind() == ControlKind::ListView && static_cast<ListView&>(list).multiSelect);
    // Single-selection list views report the first selected item as current. For example, states
    // [false, true, false] give current 1, and none selected gives -1.
    if (!multi && IsListViewList(list)) {
        // Single selection in a list view: the current item is the selected one, if any.
        auto it = std::find(selected.begin(), selected.end(), true);
        current = it == selected.end() ? -1 : static_cast<int>(it - selected.begin());
    }
    // LB_ERR, CB_ERR and the -1 of LVM_GETNEXTITEM all become -1. Any index outside 0..Count-1 is
    // also treated as no selection.
    if (current < -1 || current >= list.Count()) {
        current = -1;
    }
    list.SetSelectionFromUser(current, selected);
}

void FormWindow::OnCommand(int id, int code, HWND from) {
    // No sender window means a menu, an accelerator or the dialog keys. IDOK and IDCANCEL go to
    // the form's default and cancel buttons.
    if (from == nullptr) {
        if (id == IDCANCEL) {
            if (Button* cancel = FindButton(/*isDefault=*/false)) {
                cancel->Click();
            }
            return;
        }
        if (id == IDOK) {
            if (Button* ok = FindButton(/*isDefault=*/true)) {
                ok->Click();
            }
            return;
        }
        if (Menu* entry = menus_.EntryOf(id)) {
            entry->Click();
        }
        return;
    }
    // The sender is looked up again because it may be a window that was never registered or whose
    // control was released.
    ControlWindow* w = WindowOf(from);
    if (w == nullptr || w->control == nullptr) {
        return;
    }
    Control& control = *w->control;
    switch (control.Kind()) {
    case ControlKind::Button:
        if (code == BN_CLICKED) {
            static_cast<Button&>(control).Click();
        }
        break;
    case ControlKind::CheckBox:
        if (code == BN_CLICKED) {
            const LRESULT state = SendMessageW(from, BM_GETCHECK, 0, 0);
            // BST_CHECKED maps to 1, BST_INDETERMINATE to 2, and anything else to 0.
            static_cast<CheckBox&>(control).SetValue(state == BST_CHECKED         ? 1
                                                     : state == BST_INDETERMINATE ? 2
                                                                                  : 0);
        }
        break;
    case ControlKind::OptionButton:
        if (code == BN_CLICKED) {
            static_cast<OptionButton&>(control).Click();
            // The entry is looked up again after Click, because the model's handler runs in
            // between.
            if (ControlWindow* again = WindowOf(from)) {
                WriteValue(*again); // the model may have refused the click
            }
        }
        break;
    case ControlKind::Label:
        if (code == STN_CLICKED) {
            static_cast<Label&>(control).Click();
        }
        break;
    case ControlKind::Picture:
        if (code == STN_CLICKED) {
            static_cast<Picture&>(control).Click();
        }
        break;
    case ControlKind::TextBox:
        if (code == EN_CHANGE) {
            const int length = GetWindowTextLengthW(from);
            std::wstring text(static_cast<size_t>(length) + 1, L'\0');
            // GetWindowTextW returns the number of characters copied, excluding the terminator, so
            // the resize trims the extra null.
            text.resize(static_cast<size_t>(GetWindowTextW(from, text.data(), length + 1)));
            if (static_cast<TextBox&>(control).multiLine) {
                const bool wasFilling =
                    w->Filling(); // a text set from outside replaces the one being written
                w->boxText = text;
                w->filled = text.size();
                if (wasFilling) {
                    w->selectionPending = false;
                    EndFill(*w);
                }
            }
            control.SetTextFromUser(Utf8(text));
        }
        break;
    case ControlKind::ListBox:
        if (code == LBN_SELCHANGE) {
            ReadListSelection(*w);
        } else if (code == LBN_DBLCLK) {
            static_cast<ListControl&>(control).DoubleClick();
        }
        break;
    case ControlKind::ComboBox:
        if (code == CBN_SELCHANGE) {
            ReadListSelection(*w);
        } else if (code == CBN_EDITCHANGE) {
            const int length = GetWindowTextLengthW(from);
            std::wstring text(static_cast<size_t>(length) + 1, L'\0');
            text.resize(static_cast<size_t>(GetWindowTextW(from, text.data(), length + 1)));
            control.SetTextFromUser(Utf8(text));
        } else if (code == CBN_DBLCLK) {
            static_cast<ListControl&>(control).DoubleClick();
        }
        break;
    case ControlKind::Toolbar: {
        auto& toolbar = static_cast<Toolbar&>(control);
        // Button ids are assumed to run from ToolbarCommand(w->id, 0), so the difference is the
        // index. For example, the id two above button 0's id clicks buttons[2].
        const int index = id - ToolbarCommand(w->id, 0);
        if (index >= 0 && index < static_cast<int>(toolbar.buttons.size())) {
            toolbar.ClickButton(toolbar.buttons[static_cast<size_t>(index)].key);
        }
        break;
    }
    default:
        break;
    }
}

LRESULT FormWindow::OnNotify(NMHDR& header) {
    // Toolbar tooltips ask for their text by button id. The pointer handed back refers to the
    // string stored in toolbarTips_, which must outlive the tip.
    if (header.code == TTN_GETDISPINFOW) {
        auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
        auto it = toolbarTips_.find(static_cast<int>(header.idFrom));
        if (it != toolbarTips_.end() && (info.uFlags & TTF_IDISHWND) == 0) {
            info.lpszText = it->second.data();
        }
        return 0;
    }
    ControlWindow* w = WindowOf(header.hwndFrom);
    if (w == nullptr || w->control == nullptr) {
        return 0;
    }
    Control& control = *w->control;
    switch (header.code) {
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<NMLISTVIEW&>(header);
        // Only state changes to a real item matter; iItem is -1 for changes that apply to all
        // items.
        if ((change.uChanged & LVIF_STATE) == 0 || change.iItem < 0) {
            break;
        }
        auto& list = static_cast<ListControl&>(control);
        const UINT changed = change.uOldState ^ change.uNewState;
        if ((changed & LVIS_STATEIMAGEMASK) != 0 && HasListViewChecks(control)) {
            // The state image index sits in bits 12 and up. In a check box list view, index 2 is
            // checked and 1 is unchecked; for example, 0x2000 gives 2, which means checked.
            const bool checked = ((change.uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
            list.SetCheckedFromUser(change.iItem, checked);
        }
        if ((changed & (LVIS_SELECTED | LVIS_FOCUSED)) != 0) {
            // The entry is looked up again because SetCheckedFromUser runs model code first.
            if (ControlWindow* again = WindowOf(header.hwndFrom)) {
                ReadListSelection(*again);
            }
        }
        break;
    }
    case NM_DBLCLK:
        if (control.Kind() == ControlKind::ListView || control.Kind() == ControlKind::ListBox) {
            static_cast<ListControl&>(control).DoubleClick();
        }
        break;
    case TVN_SELCHANGEDW: {
        const auto& change = reinterpret_cast<NMTREEVIEWW&>(header);
        // Each tree item's lParam is an index into treeKeys. The key is copied so it stays valid
        // if selecting the node changes treeKeys.
        const auto index = static_cast<size_t>(change.itemNew.lParam);
        if (change.itemNew.hItem != nullptr && index < w->treeKeys.size()) {
            const std::string key = w->treeKeys[index];
            static_cast<TreeView&>(control).SelectNodeFromUser(key);
        }
        break;
    }
    case TCN_SELCHANGE:
        ReadListSelection(*w);
        break;
    default:
        break;
    }
    return 0;
}

// Windows not registered here, such as the MDI client's children, get the form's background brush.
LRESULT FormWindow::OnControlColor(HDC dc, HWND from, bool isStatic) {
    ControlWindow* w = WindowOf(from);
    if (w == nullptr || w->control == nullptr) {
        return reinterpret_cast<LRESULT>(host_.Gdi().Brush(form_.backColor));
    }
    const Control& control = *w->control;
    SetTextColor(dc, ResolveColor(control.ForeColor()));
    if (control.Kind() == ControlKind::Label && static_cast<const Label&>(control).transparent) {
        SetBkMode(dc, TRANSPARENT);
        // NULL_BRUSH and TRANSPARENT leave whatever lies under the label visible behind its text.
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    // Read-only and disabled edits ask as statics; they keep the window colour of a text box.
    std::uint32_t back = control.BackColor();
    if (isStatic && control.Kind() != ControlKind::TextBox && control.Kind() != ControlKind::Picture &&
        control.Kind() != ControlKind::Label && back == SystemColor(15)) {
        back = form_.backColor; // check boxes, options and frames sit on the form
    }
    SetBkColor(dc, ResolveColor(back));
    // The brush comes from the host's Gdi object and is not deleted here.
    return reinterpret_cast<LRESULT>(host_.Gdi().Brush(back));
}

void FormWindow::OnSized() {
    // A minimized window is skipped, so its iconic size and place are never written into the
    // form's bounds.
    if (hwnd_ == nullptr || IsIconic(hwnd_)) {
        return;
    }
    RECT client;
    GetClientRect(hwnd_, &client);
    if (mdiClient_ != nullptr) {
        // The frame's toolbars stay across the top at full width; the documents fill the rest.
        int top = 0;
        // Visible toolbars are stacked from the top at their current height. For example, toolbars
        // 28 and 30 pixels high give top = 58.
        for (ControlWindow& w : controls_) {
            if (w.hwnd == nullptr || w.control->Kind() != ControlKind::Toolbar || !w.control->Visible()) {
                continue;
            }
            RECT r;
            GetWindowRect(w.hwnd, &r);
            const int height = r.bottom - r.top;
            MoveWindow(w.hwnd, 0, top, client.right, height, TRUE);
            top += height;
        }
        // A visible top-aligned picture whose bottom lies lower pushes the documents further down.
        // For example, a picture ending at 80 gives top = 80, and in a 600-pixel client the MDI
        // client gets a height of 520.
        for (ControlWindow& w : controls_) {
            if (w.hwnd != nullptr && w.control->Kind() == ControlKind::Picture && w.control->Visible() &&
                static_cast<Picture*>(w.control)->alignTop) {
                top = std::max(top, static_cast<int>(PixelRect(*w.control).bottom));
            }
        }
        MoveWindow(mdiClient_, 0, top, client.right, client.bottom - top, TRUE);
    }
    RECT window;
    GetWindowRect(hwnd_, &window);
    if (form_.mdiChild) {
        // An MDI child's bounds are kept relative to the MDI client, so screen coordinates are
        // mapped into its parent's client area.
        MapWindowPoints(nullptr, GetParent(hwnd_), reinterpret_cast<POINT*>(&window), 2);
    }
    if (shownOnce_) {
        // Before its first showing the window is never zoomed: the state the form asks for stands.
        form_.SetStateFromUser(IsZoomed(hwnd_) ? WindowState::Maximized : WindowState::Normal);
    }
    // Pixels are turned back into twips with the same DPI that Create used, so model bounds and
    // window size round-trip.
    form_.SetBoundsFromUser(Rect{PixelsToTwips(window.left, dpi_), PixelsToTwips(window.top, dpi_),
                                 PixelsToTwips(window.right - window.left, dpi_),
                                 PixelsToTwips(window.bottom - window.top, dpi_)});
}

LRESULT FormWindow::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The frame's default handling goes through DefFrameProcW, which manages the MDI client and
    // its window menu.
    if (mdiClient_ != nullptr) {
        return DefFrameProcW(hwnd_, mdiClient_, message, wParam, lParam);
    }
    // The style is checked because a form marked mdiChild is created top-level when the host had
    // no MDI client.
    if (form_.mdiChild && (GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0) {
        return DefMDIChildProcW(hwnd_, message, wParam, lParam);
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // The active document's commands are handled before this form's own, so an id shared with
        // the frame's bar goes to the document.
        if (ForwardToActiveChild(wParam, lParam)) {
            return 0;
        }
        if (syncing_ == 0) {
            OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        }
        // The frame also lets DefFrameProcW see the command, so the MDI client's window-list
        // commands still work.
        if (mdiClient_ != nullptr) {
            break; // the frame passes window-menu commands on
        }
        return 0;
    case WM_NOTIFY:
        // Tooltip text requests are always answered, even while syncing, because they are not user
        // actions.
        if (syncing_ == 0 || reinterpret_cast<NMHDR*>(lParam)->code == TTN_GETDISPINFOW) {
            return OnNotify(*reinterpret_cast<NMHDR*>(lParam));
        }
        return 0;
    case WM_TIMER: {
        if (wParam == kFillTimer) {
            FillPieces();
            return 0;
        }
        auto it = timers_.find(wParam);
        // A tick that arrives after the timer stopped, or for an unknown id, goes to the default
        // procedure.
        if (it != timers_.end() && it->second->IsRunning()) {
            it->second->Tick();
            return 0;
        }
        break;
    }
    case WM_CLOSE:
        // Closing is left to the model; the window is not destroyed here by default processing.
        form_.Unload();
        return 0;
    case WM_ENDSESSION:
        if (wParam != FALSE) {
            form_.OnEndSession();
        }
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            host_.SetActiveForm(&form_);
            form_.OnActivate();
        } else {
            // The focused control is remembered on deactivation. On reactivation, the default
            // handling sets focus to the form, and WM_SETFOCUS then gives it back.
            lastFocus_ = GetFocus();
        }
        break;
    case WM_MDIACTIVATE:
        // lParam is the document being activated. It is 0 when no document stays active, and then
        // the frame's own bar comes back.
        if (reinterpret_cast<HWND>(lParam) == hwnd_) {
            host_.ShowFrameMenu(this);
            host_.SetActiveForm(&form_);
            form_.OnActivate();
        } else if (lParam == 0) {
            host_.ShowFrameMenu(nullptr);
        }
        break;
    case WM_CONTEXTMENU:
        if (ControlWindow* w = WindowOf(reinterpret_cast<HWND>(wParam));
            w != nullptr && w->control != nullptr && w->control->Kind() == ControlKind::Picture &&
            static_cast<Picture*>(w->control)->onRightClick) {
            static_cast<Picture*>(w->control)->RightClick();
            return 0;
        }
        break;
    case WM_SETFOCUS:
        // Only a direct child of this form gets the focus back; otherwise the default procedure
        // decides.
        if (lastFocus_ != nullptr && IsWindow(lastFocus_) && GetParent(lastFocus_) == hwnd_) {
            SetFocus(lastFocus_);
            return 0;
        }
        break;
    case WM_SIZE:
    case WM_MOVE:
        // Moves before the first showing are ignored, so creation-time placement does not
        // overwrite the form's bounds.
        if (!shownOnce_ && message == WM_MOVE) {
            break;
        }
        OnSized();
        if (mdiClient_ != nullptr) {
            // Returning 0 keeps DefFrameProcW from stretching the MDI client over the whole client
            // area, toolbars included.
            return 0; // the frame placed its client itself
        }
        break;
    case WM_ERASEBKGND: {
        if (mdiClient_ != nullptr) {
            break;
        }
        RECT client;
        GetClientRect(hwnd_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, host_.Gdi().Brush(form_.backColor));
        // Returning 1 tells Windows the background is already erased.
        return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return OnControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), true);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return OnControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), false);
    case WM_SETCURSOR:
        // Hourglass shows the wait cursor; any other non-default pointer shows the arrow with
        // hourglass.
        if (form_.Pointer() != MousePointer::Default && LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr,
                                  form_.Pointer() == MousePointer::Hourglass ? IDC_WAIT : IDC_APPSTARTING));
            return TRUE;
        }
        // A link label that accepts input shows the hand cursor over its client area.
        if (Label* link = LinkOf(reinterpret_cast<HWND>(wParam));
            link != nullptr && link->AcceptsInput() && LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case DM_GETDEFID:
        if (Button* ok = FindButton(/*isDefault=*/true)) {
            if (ControlWindow* w = WindowOf(*ok)) {
                // MAKELRESULT(id, DC_HASDEFID) reports the default button's control id to the
                // dialog manager.
                return MAKELRESULT(w->id, DC_HASDEFID);
            }
        }
        return 0;
    default:
        break;
    }
    return DefaultProc(message, wParam, lParam);
}

// Returns the label only when the control is a Label that IsLink reports as a link; otherwise
// null.
Label* FormWindow::LinkOf(HWND hwnd) {
    Control* control = ControlAt(hwnd);
    if (control == nullptr || control->Kind() != ControlKind::Label ||
        !static_cast<Label*>(control)->IsLink()) {
        return nullptr;
    }
    return static_cast<Label*>(control);
}

// The press captures the mouse, so that the release is seen wherever it happens; only a release over the
// link that was pressed acts. The static sends no click of its own then.
LRESULT CALLBACK FormWindow::LinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self) {
    // comctl32 requires the subclass to be removed by WM_NCDESTROY at the latest.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, LinkProc, id);
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
    auto* form = reinterpret_cast<FormWindow*>(self);
    // After Destroy, no link is looked up, and the static gets default handling.
    Label* link = form->gone_ ? nullptr : form->LinkOf(hwnd);
    if (link == nullptr) {
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(hwnd);
        link->Press();
        return 0;
    case WM_LBUTTONUP: {
        RECT client;
        GetClientRect(hwnd, &client);
        // Casting through short keeps coordinates left of or above the label negative, so PtInRect
        // rejects them.
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // Acts only if this label still holds the capture that its own press took.
        const bool over = GetCapture() == hwnd && PtInRect(&client, at);
        ReleaseCapture();
        link->Release(over); // may open a modal window: the mouse is free by then
        return 0;
    }
    default:
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK FormWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that come before WM_NCCREATE find no pointer in GWLP_USERDATA and go to the default
    // procedure below.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        void* param = create->lpCreateParams;
        // For an MDI child, lpCreateParams points to an MDICREATESTRUCTW whose lParam carries the
        // pointer passed to CreateWindowExW.
        if ((create->dwExStyle & WS_EX_MDICHILD) != 0 && param != nullptr) {
            param = reinterpret_cast<void*>(reinterpret_cast<MDICREATESTRUCTW*>(param)->lParam);
        }
        auto* self = static_cast<FormWindow*>(param);
        if (self != nullptr) {
            self->hwnd_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // After Destroy, or for a window that is not this object's hwnd_, messages get default
    // handling. The user-data pointer is cleared at WM_NCDESTROY.
    if (self == nullptr || self->gone_ || self->hwnd_ != hwnd) {
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        }
        const bool mdiChild = (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
        return mdiChild ? DefMDIChildProcW(hwnd, message, wParam, lParam)
                        : DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // depth_ counts how many Handle calls are running for this window at once, including nested
    // ones.
    ++self->depth_;
    const LRESULT result = self->Handle(message, wParam, lParam);
    --self->depth_;
    return result;
}

} // namespace ui::win32
