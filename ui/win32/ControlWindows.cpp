// ui/win32/ControlWindows.cpp: the standard window of each control kind, and writing a control's
// model state into its window.
#include "ui/win32/FormWindow.h"

#include "ui/LinePieces.h"
#include "ui/PictureFit.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/PictureFile.h"
#include "ui/win32/Wide.h"
#include "ui/win32/Win32Host.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

namespace ui::win32 {

namespace {

// Side in pixels of every image list made here: toolbar pictures and the list view's entry
// picture. It is not scaled by dpi_.
constexpr int kSmallPictureSize = 16; // toolbar buttons and list entries

// A list box with check boxes gets a list view window rather than a list box window (see
// CreateControl). Any code that sends list box messages has to test for it first.
bool IsCheckedList(const Control& control) {
    return control.Kind() == ControlKind::ListBox && static_cast<const ListBox&>(control).checkBoxes;
}

// True for every control whose window is a list view: a ListView, or a checked ListBox.
// WriteItems, WriteItem and WriteSelection branch on this to pick list view messages over list box
// ones.
bool IsListViewWindow(const Control& control) {
    return control.Kind() == ControlKind::ListView || IsCheckedList(control);
}

// Counts the containers above a control. A top-level control is 0, and a frame inside a picture is
// 1. ArrangeZOrder stacks containers by this depth.
int ContainerDepth(const Control& control) {
    int depth = 0;
    for (const Control* c = control.Container(); c != nullptr; c = c->Container()) {
        ++depth;
    }
    return depth;
}

// A control counts as inside itself. So WriteBounds and WriteEnabledVisible, given the changed
// control, update it together with everything nested in it.
bool IsInside(const Control& control, const Control& container) {
    for (const Control* c = &control; c != nullptr; c = c->Container()) {
        if (c == &container) {
            return true;
        }
    }
    return false;
}

// A control is shown only if it and every container above it are Visible. A button in a hidden
// frame is hidden even when its own Visible is true.
bool IsShownInModel(const Control& control) {
    for (const Control* c = &control; c != nullptr; c = c->Container()) {
        if (!c->Visible()) {
            return false;
        }
    }
    return true;
}

// Wine's multi-line edit control measures every line of a text it is given, 30 to 200 microseconds a line
// as the machine is loaded: a script of 200,000 lines takes it seconds to a minute. A long text goes in
// this many lines at a time, each piece at a tick of a timer, so that the window answers meanwhile.
constexpr int kFillLines = 2000;

// Only multi-line text boxes are filled piece by piece and have their text deferred; single-line
// boxes take their text in one SetWindowTextW.
bool IsMultiLineBox(const Control& control) {
    return control.Kind() == ControlKind::TextBox && static_cast<const TextBox&>(control).multiLine;
}

// A multi-line box behind a hidden tab gets its text when it comes into view, once, however often the
// text changed meanwhile.
bool DefersText(const Control& control) {
    return IsMultiLineBox(control) && !IsShownInModel(control);
}

// Offsets in UTF-16 units of a byte offset into UTF-8 text.
int Utf16Offset(const std::string& text, int byteOffset) {
    // Converts the UTF-8 prefix up to byteOffset and counts its UTF-16 units. In "éa", byte offset
    // 2 (after the two bytes of é) becomes 1. An offset past the end counts the whole text, as
    // substr clamps its length.
    return static_cast<int>(Wide(std::string_view(text).substr(0, static_cast<size_t>(byteOffset))).size());
}

} // namespace

// Each toolbar gets a block of 64 command ids, taken from its window id. Window ids start at 100,
// so toolbar 100 gives 64 + button. Toolbar 102, button 3 gives 3 * 64 + 3 = 195. FormWindow maps
// a WM_COMMAND back to a button with the same arithmetic.
int ToolbarCommand(int toolbarId, size_t button) {
    return (toolbarId - 99) * 64 + static_cast<int>(button);
}

// Checked list boxes always show check boxes; list views show them only when their checkBoxes flag
// is set. CreateControl reads this for LVS_EX_CHECKBOXES, and WriteSelection reads it to write
// each item's check state image.
bool HasListViewChecks(const Control& control) {
    return IsCheckedList(control) ||
           (control.Kind() == ControlKind::ListView && static_cast<const ListView&>(control).checkBoxes);
}

// Bounds are twips relative to the container, so the offsets of every container up the chain are
// added to get form-relative twips. A control at left 200 in a frame at left 1000 lands at 1200.
// The right and bottom edges are converted on their own rather than as width and height, so
// adjoining controls round to the same pixel.
RECT FormWindow::PixelRect(const Control& control) const {
    Rect r = control.Bounds();
    for (const Control* c = control.Container(); c != nullptr; c = c->Container()) {
        r.left += c->Bounds().left;
        r.top += c->Bounds().top;
    }
    RECT px;
    px.left = TwipsToPixels(r.left, dpi_);
    px.top = TwipsToPixels(r.top, dpi_);
    px.right = TwipsToPixels(r.left + r.width, dpi_);
    px.bottom = TwipsToPixels(r.top + r.height, dpi_);
    if (control.Kind() == ControlKind::ComboBox) {
        px.bottom += TwipsToPixels(3000, dpi_); // room for the drop-down list
    }
    return px;
}

void FormWindow::CreateControl(Control& control) {
    ControlWindow window;
    window.control = &control;
    // The id equals 100 plus the control's index in controls_. Every path below pushes exactly one
    // entry, whether it has a window, failed, or has none, so the id stays tied to the position.
    window.id = 100 + static_cast<int>(controls_.size());
    const wchar_t* windowClass = nullptr;
    // WS_CLIPSIBLINGS keeps a control from painting over its neighbours. Only transparent labels
    // drop it.
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    switch (control.Kind()) {
    case ControlKind::Button:
        windowClass = WC_BUTTONW;
        style |= WS_TABSTOP | BS_MULTILINE |
                 (static_cast<Button&>(control).isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        break;
    case ControlKind::CheckBox:
        windowClass = WC_BUTTONW;
        style |= WS_TABSTOP | BS_MULTILINE | BS_AUTOCHECKBOX;
        break;
    case ControlKind::OptionButton:
        // Each option is its own group: the model unchecks the others of its container, which need
        // not be neighbours in the tab order.
        windowClass = WC_BUTTONW;
        style |= WS_TABSTOP | WS_GROUP | BS_MULTILINE | BS_AUTORADIOBUTTON;
        break;
    case ControlKind::Frame:
        windowClass = WC_BUTTONW;
        style |= BS_GROUPBOX;
        break;
    case ControlKind::Label: {
        const auto& label = static_cast<Label&>(control);
        windowClass = WC_STATICW;
        // SS_LEFT wraps words onto new lines; SS_LEFTNOWORDWRAP keeps each line whole and clips
        // it.
        style |= SS_NOTIFY | (label.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP);
        // A transparent label lets what lies under it show through. Each time its text changes,
        // the form area beneath it is repainted (see WriteText and RepaintTransparentLabels).
        if (label.transparent) {
            style &= ~WS_CLIPSIBLINGS;
            exStyle |= WS_EX_TRANSPARENT;
        }
        break;
    }
    case ControlKind::TextBox: {
        const auto& box = static_cast<TextBox&>(control);
        windowClass = WC_EDITW;
        style |= WS_TABSTOP;
        exStyle |= WS_EX_CLIENTEDGE;
        // A multi-line box scrolls vertically and takes Enter as a new line. A single-line box
        // scrolls sideways as the text outgrows it.
        style |=
            box.multiLine ? (ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL) : ES_AUTOHSCROLL;
        // With hideSelection off, ES_NOHIDESEL keeps the selection drawn while the box has no
        // focus.
        style |= (box.readOnly ? ES_READONLY : 0) | (box.password ? ES_PASSWORD : 0) |
                 (box.hideSelection ? 0 : ES_NOHIDESEL);
        break;
    }
    case ControlKind::ListBox:
        exStyle |= WS_EX_CLIENTEDGE;
        style |= WS_TABSTOP;
        // A checked list is a report list view with no header and one column, sized in WriteItems.
        if (IsCheckedList(control)) {
            windowClass = WC_LISTVIEWW;
            style |= LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS |
                     (static_cast<ListBox&>(control).multiSelect ? 0 : LVS_SINGLESEL);
        } else {
            windowClass = WC_LISTBOXW;
            // LBS_NOINTEGRALHEIGHT keeps the model height exactly instead of rounding it to whole
            // items. LBS_EXTENDEDSEL gives shift and control selection for multiSelect.
            style |= LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                     (static_cast<ListBox&>(control).multiSelect ? LBS_EXTENDEDSEL : 0);
        }
        break;
    case ControlKind::ComboBox:
        windowClass = WC_COMBOBOXW;
        // A DropDownList has no edit field, so its text can only be one of its items. The other
        // styles get an editable field.
        style |= WS_TABSTOP | WS_VSCROLL |
                 (static_cast<ComboBox&>(control).style == ComboBox::Style::DropDownList
                      ? CBS_DROPDOWNLIST
                      : CBS_DROPDOWN | CBS_AUTOHSCROLL);
        break;
    case ControlKind::Picture: {
        const auto& picture = static_cast<Picture&>(control);
        windowClass = WC_STATICW;
        // Keeps WS_CLIPSIBLINGS: it lies at the bottom and must not paint over the controls on it.
        style |= SS_NOTIFY | SS_LEFT | (picture.hasBorder ? WS_BORDER : 0);
        break;
    }
    case ControlKind::ProgressBar:
        windowClass = PROGRESS_CLASSW;
        style |= PBS_SMOOTH;
        break;
    case ControlKind::TreeView:
        windowClass = WC_TREEVIEWW;
        exStyle |= WS_EX_CLIENTEDGE;
        style |= WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
        break;
    case ControlKind::ListView: {
        const auto& view = static_cast<ListView&>(control);
        windowClass = WC_LISTVIEWW;
        exStyle |= WS_EX_CLIENTEDGE;
        // Without multiSelect, LVS_SINGLESEL allows one selected row at a time.
        style |= WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | (view.multiSelect ? 0 : LVS_SINGLESEL);
        if (!view.itemPicture.empty()) {
            style |= LVS_SHAREIMAGELISTS; // the form window destroys the entries' image list
        }
        break;
    }
    case ControlKind::TabStrip:
        windowClass = WC_TABCONTROLW;
        style |= WS_TABSTOP | TCS_MULTILINE; // every tab in sight, in as many rows as they need
        break;
    case ControlKind::Toolbar:
        windowClass = TOOLBARCLASSNAMEW;
        // CCS_NORESIZE and CCS_NOPARENTALIGN keep the toolbar at its model bounds rather than
        // docking it to the top of the form at its own height.
        style |=
            TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN;
        break;
    case ControlKind::Timer:
    case ControlKind::Menu:
        controls_.push_back(window); // no window of its own
        return;
    }
    // Every window starts with empty text; WriteAll below writes the model state into it.
    const RECT r = PixelRect(control);
    window.hwnd = CreateWindowExW(
        exStyle, windowClass, L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(window.id)), GetModuleHandleW(nullptr), nullptr);
    // A failed window is still recorded, with a null hwnd, so that later ids keep their positions.
    // Each Write method returns early on a null hwnd.
    if (window.hwnd == nullptr) {
        controls_.push_back(window);
        return;
    }
    // The name is kept as a global atom in a window property, so the control's name can be found
    // from its hwnd. The kind is stored plus one so that the first kind is not 0, which is what
    // GetPropW returns for a missing property.
    window.nameAtom = GlobalAddAtomW(Wide(control.Name()).c_str());
    SetPropW(window.hwnd, kNameProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(window.nameAtom)));
    SetPropW(window.hwnd, kKindProp,
             reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(1 + static_cast<int>(control.Kind()))));

    if (control.Kind() == ControlKind::Label && static_cast<Label&>(control).IsLink()) {
        // Link labels are subclassed through LinkProc, with this form as the reference data.
        SetWindowSubclass(window.hwnd, LinkProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    if (IsMultiLineBox(control)) {
        // The default limit of 30,000 characters refuses every key typed into a longer text.
        SendMessageW(window.hwnd, EM_SETLIMITTEXT, 0, 0);
    }
    if (IsListViewWindow(control)) {
        // Rows select as a whole. Check boxes are added only where HasListViewChecks says.
        DWORD extended = LVS_EX_FULLROWSELECT | (HasListViewChecks(control) ? LVS_EX_CHECKBOXES : 0);
        SendMessageW(window.hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    }
    // The entry picture and the toolbar buttons have to exist before WriteAll: WriteItems asks for
    // an item image only when window.images is set.
    if (control.Kind() == ControlKind::ListView) {
        AddListViewPicture(window);
    }
    if (control.Kind() == ControlKind::Toolbar) {
        AddToolbarButtons(window);
    }
    // TTF_IDISHWND makes uId the control's hwnd, so the tip covers the whole control. TTF_SUBCLASS
    // lets the tooltip watch the control's mouse messages itself.
    if (!control.toolTip.empty() && toolTip_ != nullptr) {
        std::wstring tip = Wide(control.toolTip);
        TOOLINFOW info{};
        info.cbSize = sizeof(info);
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = hwnd_;
        info.uId = reinterpret_cast<UINT_PTR>(window.hwnd);
        info.lpszText = tip.data();
        SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    // Pushed before writing, so that WriteAll stores its state (tree maps, box text, pictures) in
    // the entry kept in controls_, not in the local copy.
    controls_.push_back(window);
    WriteAll(controls_.back());
}

// The entries' picture, the only one of the list's small image list.
void FormWindow::AddListViewPicture(ControlWindow& window) {
    const std::string& name = static_cast<ListView&>(*window.control).itemPicture;
    if (name.empty()) {
        return;
    }
    // Room for one image, with no growth. If the list or the picture fails, the list is destroyed
    // and window.images stays null, so the items are added without an image.
    HIMAGELIST images = ImageList_Create(kSmallPictureSize, kSmallPictureSize, ILC_COLOR24 | ILC_MASK, 1, 0);
    if (images == nullptr || AddBuiltInPicture(images, Wide(name)) < 0) {
        if (images != nullptr) {
            ImageList_Destroy(images);
        }
        return;
    }
    window.images = images;
    // The list view keeps using this list but does not destroy it (LVS_SHAREIMAGELISTS);
    // window.images owns it.
    SendMessageW(window.hwnd, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
}

// Buttons with a picture show it alone; their tooltip stays their text, so that readers of the toolbar
// (the UI driver) still know them by it.
void FormWindow::AddToolbarButtons(ControlWindow& window) {
    auto& toolbar = static_cast<Toolbar&>(*window.control);
    // The control has to know the TBBUTTON size before any button is added.
    SendMessageW(window.hwnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // With mixed buttons, a button shows its text only if it has BTNS_SHOWTEXT; a button without
    // it shows its text as a tooltip instead.
    SendMessageW(window.hwnd, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
    const bool hasPictures = std::any_of(toolbar.buttons.begin(), toolbar.buttons.end(),
                                         [](const Toolbar::ButtonInfo& b) { return !b.picture.empty(); });
    if (hasPictures) {
        // Starts empty and grows by the button count, so one growth holds a picture for every
        // button.
        window.images = ImageList_Create(kSmallPictureSize, kSmallPictureSize, ILC_COLOR24 | ILC_MASK, 0,
                                         static_cast<int>(toolbar.buttons.size()));
        SendMessageW(window.hwnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(kSmallPictureSize, kSmallPictureSize));
        SendMessageW(window.hwnd, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(window.images));
    }
    for (size_t i = 0; i < toolbar.buttons.size(); ++i) {
        const Toolbar::ButtonInfo& info = toolbar.buttons[i];
        // A button with no caption falls back to its tooltip as its text.
        const std::wstring text = Wide(info.caption.empty() ? info.tooltip : info.caption);
        TBBUTTON button{};
        button.iBitmap = I_IMAGENONE;
        button.idCommand = ToolbarCommand(window.id, i);
        button.fsState = info.enabled ? TBSTATE_ENABLED : 0;
        button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
        // iString points at `text`, which lives until this iteration's TB_ADDBUTTONSW.
        button.iString = reinterpret_cast<INT_PTR>(text.c_str());
        if (!info.picture.empty() && window.images != nullptr) {
            const int picture = AddBuiltInPicture(window.images, Wide(info.picture));
            if (picture >= 0) {
                button.iBitmap = picture;
                // Dropping BTNS_SHOWTEXT shows the picture alone. A failed picture leaves the
                // button with its text and no image.
                button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
            }
        }
        // A separator overrides whatever was set above. For BTNS_SEP, iBitmap is the separator's
        // width, and 0 takes the default.
        if (info.IsSeparator()) {
            button.iBitmap = 0;
            button.fsStyle = BTNS_SEP;
            button.iString = 0;
        }
        SendMessageW(window.hwnd, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
        // Every button, separators included, gets an entry keyed by its command id.
        toolbarTips_[button.idCommand] = Wide(info.tooltip);
    }
}

// Each chosen window is sent to the bottom in turn, so the last one sent ends up lowest. The sort
// sends the deepest and, within a depth, the latest declared first. For frame A (depth 0, index
// 2), picture B (depth 0, index 5) and frame C inside B (depth 1, index 7), the order is C, B, A.
// The stack from the bottom is then A, B, C, and every other control stays above them all.
void FormWindow::ArrangeZOrder() {
    // Containers, pictures and tab strips lie under the controls on them; deeper ones above shallower,
    // and of the same depth, the later declared above the earlier (as the classic forms stack them).
    std::vector<std::pair<int, int>> order; // (depth, index)
    for (size_t i = 0; i < controls_.size(); ++i) {
        const Control& c = *controls_[i].control;
        if (controls_[i].hwnd != nullptr &&
            (c.Kind() == ControlKind::Frame || c.Kind() == ControlKind::Picture ||
             c.Kind() == ControlKind::TabStrip)) {
            order.emplace_back(ContainerDepth(c), static_cast<int>(i));
        }
    }
    std::sort(order.begin(), order.end(),
              [](auto a, auto b) { return a.first != b.first ? a.first > b.first : a.second > b.second; });
    for (const auto& [depth, index] : order) {
        SetWindowPos(controls_[index].hwnd, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// Items come before value and selection, since WriteItems also writes the selection of lists.
// WriteSelection is called here only for text boxes, after their text is in.
void FormWindow::WriteAll(ControlWindow& window) {
    WriteFont(window);
    WriteText(window);
    WriteItems(window);
    WriteValue(window);
    WritePicture(window);
    if (window.control->Kind() == ControlKind::TextBox) {
        WriteSelection(window);
    }
}

// textPending is worked out afresh on each call, so a box that has come into view writes its text
// now.
void FormWindow::WriteText(ControlWindow& window) {
    if (window.hwnd == nullptr) {
        return;
    }
    window.textPending = DefersText(*window.control);
    if (window.textPending) {
        // Cutting boxText to the part already in the window keeps boxText equal to the window's
        // text. The next StartFill then compares against exactly what is shown, and EndFill gives
        // back the model's read-only state.
        if (window.Filling()) { // the text being written is out of date
            window.boxText.resize(window.filled);
            window.selectionPending = false;
            EndFill(window);
        }
        return;
    }
    Syncing syncing(syncing_);
    Control& control = *window.control;
    switch (control.Kind()) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Frame:
    case ControlKind::Label:
        SetWindowTextW(window.hwnd, Wide(control.Text()).c_str());
        break;
    case ControlKind::TextBox:
        if (IsMultiLineBox(control)) {
            StartFill(window);
        } else {
            SetWindowTextW(window.hwnd, Wide(control.Text()).c_str());
        }
        break;
    case ControlKind::ComboBox:
        // A DropDownList has no edit field, so its text is shown by selecting the item at
        // ListIndex.
        if (static_cast<ComboBox&>(control).style == ComboBox::Style::DropDownList) {
            SendMessageW(window.hwnd, CB_SETCURSEL,
                         static_cast<WPARAM>(static_cast<ListControl&>(control).ListIndex()), 0);
        } else {
            SetWindowTextW(window.hwnd, Wide(control.Text()).c_str());
        }
        break;
    case ControlKind::ListBox:
    case ControlKind::Picture:
    case ControlKind::ProgressBar:
    case ControlKind::TreeView:
    case ControlKind::ListView:
    case ControlKind::TabStrip:
    case ControlKind::Timer:
    case ControlKind::Menu:
    case ControlKind::Toolbar:
        break;
    }
    // A transparent label does not erase its own background, so the form area under it is
    // repainted to clear the old text.
    if (control.Kind() == ControlKind::Label && static_cast<Label&>(control).transparent) {
        RECT r = PixelRect(control);
        RedrawWindow(hwnd_, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

// The window holds the first `filled` units of boxText. FindChangedLines compares that with the
// new text. When the text is long but the changed lines fit in one piece, only that span is
// replaced: one edited line in a 200,000-line script swaps just that line. Otherwise the first
// piece is set whole and a timer appends the rest.
void FormWindow::StartFill(ControlWindow& window) {
    std::wstring text = Wide(window.control->Text());
    // A selection waiting on the old text no longer applies to the new one.
    window.selectionPending = false;
    const std::wstring_view held(window.boxText.data(), window.filled);
    const ChangedLines changed = FindChangedLines(held, std::wstring_view(text));
    const std::wstring_view added =
        std::wstring_view(text).substr(changed.start, changed.afterEnd - changed.start);
    // Long means the first kFillLines lines do not reach the end of the text. A short text always
    // takes the whole-text path below, which ends at once.
    const bool isLong = LinePieceEnd(std::wstring_view(text), 0, kFillLines) < text.size();
    if (isLong && LinePieceEnd(added, 0, kFillLines) == added.size()) {
        ReplaceInBox(window, changed.start, changed.beforeEnd, added);
        window.boxText = std::move(text);
        window.filled = window.boxText.size();
        EndFill(window);
        return;
    }
    window.boxText = std::move(text);
    window.filled = LinePieceEnd(std::wstring_view(window.boxText), 0, kFillLines);
    SetWindowTextW(window.hwnd, window.boxText.substr(0, window.filled).c_str());
    if (!window.Filling()) {
        EndFill(window);
        return;
    }
    // The box is read-only while pieces are still being appended, so typing cannot land among
    // them. EndFill gives back the model's read-only setting.
    SendMessageW(window.hwnd, EM_SETREADONLY, TRUE, 0);
    // Each tick of kFillTimer runs FillPieces.
    SetTimer(hwnd_, kFillTimer, USER_TIMER_MINIMUM, nullptr);
}

// Every box that is still filling gets one piece per tick. The single timer is stopped only when
// no box has anything left to append.
void FormWindow::FillPieces() {
    bool more = false;
    for (ControlWindow& w : controls_) {
        if (w.hwnd != nullptr && w.Filling()) {
            AppendPiece(w);
            more = more || w.Filling();
        }
    }
    if (!more) {
        KillTimer(hwnd_, kFillTimer);
    }
}

void FormWindow::AppendPiece(ControlWindow& window) {
    // Appended as an empty-range replacement at the end of what is filled, so ReplaceInBox keeps
    // the caret, the selection and the scroll position as the text grows.
    const size_t end = LinePieceEnd(std::wstring_view(window.boxText), window.filled, kFillLines);
    ReplaceInBox(window, window.filled, window.filled,
                 std::wstring_view(window.boxText).substr(window.filled, end - window.filled));
    window.filled = end;
    if (!window.Filling()) {
        EndFill(window);
    }
}

// Replaces window text [from, to) with `text`, keeping the user's selection and view. The `moved`
// lambda shifts offsets at or after `to` by the change in length and leaves earlier ones alone.
// With from 10, to 15 and 8 new units, a caret at 20 moves to 20 - 15 + 10 + 8 = 23.
void FormWindow::ReplaceInBox(ControlWindow& window, size_t from, size_t to, std::wstring_view text) {
    Syncing syncing(syncing_);
    HWND h = window.hwnd;
    const std::wstring replacement(text);
    DWORD selStart = 0;
    DWORD selEnd = 0;
    SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
    const auto moved = [&](DWORD at) {
        return at >= to ? static_cast<DWORD>(at - to + from + text.size()) : at;
    };
    const LRESULT topLine = SendMessageW(h, EM_GETFIRSTVISIBLELINE, 0, 0);
    // Turning drawing back on would show a box that is hidden meanwhile.
    const bool shown = (GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown) {
        SendMessageW(h, WM_SETREDRAW, FALSE, 0);
    }
    SendMessageW(h, EM_SETSEL, from, to);
    SendMessageW(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(replacement.c_str()));
    SendMessageW(h, EM_SETSEL, moved(selStart), moved(selEnd));
    // Scrolls back by the difference in first visible line, so the view shows the same line number
    // as before the replacement.
    SendMessageW(h, EM_LINESCROLL, 0, topLine - SendMessageW(h, EM_GETFIRSTVISIBLELINE, 0, 0));
    if (shown) {
        SendMessageW(h, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
}

// Gives back the model's read-only setting, which StartFill overrode, and applies any selection
// that waited for the fill.
void FormWindow::EndFill(ControlWindow& window) {
    SendMessageW(window.hwnd, EM_SETREADONLY, static_cast<TextBox&>(*window.control).readOnly ? TRUE : FALSE,
                 0);
    if (window.selectionPending) {
        window.selectionPending = false;
        WriteSelection(window);
    }
}

void FormWindow::WriteValue(ControlWindow& window) {
    if (window.hwnd == nullptr) {
        return;
    }
    Syncing syncing(syncing_);
    Control& control = *window.control;
    // Value 1 is checked, 2 is greyed, and any other value is unchecked.
    if (control.Kind() == ControlKind::CheckBox || control.Kind() == ControlKind::OptionButton) {
        const int value = static_cast<CheckBox&>(control).Value();
        SendMessageW(window.hwnd, BM_SETCHECK,
                     value == 1   ? BST_CHECKED
                     : value == 2 ? BST_INDETERMINATE
                                  : BST_UNCHECKED,
                     0);
    } else if (control.Kind() == ControlKind::ProgressBar) {
        auto& bar = static_cast<ProgressBar&>(control);
        // The range is set before the position, because the bar clamps a position to the range it
        // holds at that moment.
        SendMessageW(window.hwnd, PBM_SETRANGE32, static_cast<WPARAM>(bar.Min()),
                     static_cast<LPARAM>(bar.Max()));
        SendMessageW(window.hwnd, PBM_SETPOS, static_cast<WPARAM>(bar.Value()), 0);
    }
}

// Adds the list's items from `first` on to a list box or combo box window.
static void AddStrings(HWND h, bool isListBox, const ListControl& list, int first) {
    // Strings are appended at the end, in the model's order.
    for (int i = first; i < list.Count(); ++i) {
        SendMessageW(h, isListBox ? LB_ADDSTRING : CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Wide(list.ItemText(i)).c_str()));
    }
}

// Writes a single inserted, removed or changed item to a plain list box or combo box. Any other
// case, or a window that does not match the model, falls back to a full WriteItems.
void FormWindow::WriteItem(ControlWindow& window, Change change) {
    const ControlKind kind = window.control->Kind();
    // A list with check boxes is a list view window, which takes no list box messages.
    if (window.hwnd == nullptr || IsListViewWindow(*window.control) ||
        (kind != ControlKind::ListBox && kind != ControlKind::ComboBox)) {
        WriteItems(window);
        return;
    }
    const bool isListBox = kind == ControlKind::ListBox;
    auto& list = static_cast<ListControl&>(*window.control);
    const int index = list.ChangedIndex();
    const LRESULT shown = SendMessageW(window.hwnd, isListBox ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
    // The count the window should show before this change. After an insert into 5 items it is 4;
    // after a removal from 5 it is 6.
    const int before = change == Change::ItemInserted  ? list.Count() - 1
                       : change == Change::ItemRemoved ? list.Count() + 1
                                                       : list.Count();
    // An insert may go at `before` itself, which appends at the end; any other change needs an
    // index below `before`.
    if (shown != before || index < 0 || index >= before + (change == Change::ItemInserted ? 1 : 0)) {
        WriteItems(window);
        return;
    }
    Syncing syncing(syncing_);
    // A changed item is deleted and then inserted again at the same index; an insert skips the
    // delete and a removal skips the insert.
    if (change != Change::ItemInserted) {
        SendMessageW(window.hwnd, isListBox ? LB_DELETESTRING : CB_DELETESTRING, static_cast<WPARAM>(index),
                     0);
    }
    if (change != Change::ItemRemoved) {
        SendMessageW(window.hwnd, isListBox ? LB_INSERTSTRING : CB_INSERTSTRING, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(Wide(list.ItemText(index)).c_str()));
    }
    // Inserting and deleting shift the window's selection, so it is written again from the model.
    WriteSelection(window);
}

void FormWindow::WriteItems(ControlWindow& window) {
    if (window.hwnd == nullptr) {
        return;
    }
    Syncing syncing(syncing_);
    Control& control = *window.control;
    HWND h = window.hwnd;
    if (IsListViewWindow(control)) {
        auto& list = static_cast<ListControl&>(control);
        // Thousands of items: no repaint until all are in, and room for them made at once.
        SendMessageW(h, WM_SETREDRAW, FALSE, 0);
        SendMessageW(h, LVM_DELETEALLITEMS, 0, 0);
        SendMessageW(h, LVM_SETITEMCOUNT, static_cast<WPARAM>(list.Count()), 0);
        // Deletes column 0 until none is left, as the header list may differ from the last write.
        while (SendMessageW(h, LVM_DELETECOLUMN, 0, 0)) {
        }
        // A checked list box, or a list view with no columns, gets one column with no header.
        std::vector<std::string> headers{""};
        std::vector<int> widths;
        if (control.Kind() == ControlKind::ListView) {
            headers = static_cast<ListView&>(control).columns;
            widths = static_cast<ListView&>(control).columnWidths;
            if (headers.empty()) {
                headers.push_back("");
            }
        }
        for (size_t c = 0; c < headers.size(); ++c) {
            std::wstring text = Wide(headers[c]);
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = text.data();
            // A given width is in twips. A lone column without one fills the client area less a
            // scroll bar's width. Any other column gets 1500 twips.
            if (c < widths.size()) {
                column.cx = TwipsToPixels(widths[c], dpi_);
            } else if (headers.size() == 1) {
                RECT client;
                GetClientRect(h, &client);
                column.cx = client.right - GetSystemMetrics(SM_CXVSCROLL);
            } else {
                column.cx = TwipsToPixels(1500, dpi_);
            }
            SendMessageW(h, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
        }
        for (int i = 0; i < list.Count(); ++i) {
            std::wstring text = Wide(list.ItemText(i));
            LVITEMW item{};
            // item{} leaves iImage at 0: the only picture that AddListViewPicture puts in the
            // list.
            item.mask = LVIF_TEXT | (window.images != nullptr ? LVIF_IMAGE : 0);
            item.iItem = i;
            item.pszText = text.data();
            SendMessageW(h, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            if (control.Kind() != ControlKind::ListView) {
                continue;
            }
            auto& view = static_cast<ListView&>(control);
            // Column 0 shows the item text; columns from 1 on take the item's sub-items.
            for (size_t c = 1; c < headers.size(); ++c) {
                std::wstring sub = Wide(view.SubItem(i, static_cast<int>(c)));
                LVITEMW subItem{};
                subItem.iSubItem = static_cast<int>(c);
                subItem.pszText = sub.data();
                SendMessageW(h, LVM_SETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&subItem));
            }
        }
        // The selection is written before drawing is turned back on, so the list paints once.
        WriteSelection(window);
        SendMessageW(h, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(h, nullptr, TRUE);
        return;
    }
    switch (control.Kind()) {
    case ControlKind::ListBox:
    case ControlKind::ComboBox: {
        const bool isListBox = control.Kind() == ControlKind::ListBox;
        const auto& list = static_cast<ListControl&>(control);
        // A refill of 100,000 items: no repaint until all are in, and room for them made at once. Only a
        // shown window is paused, as turning the redraw back on may show a hidden one.
        const bool shown = IsWindowVisible(h) != FALSE;
        if (shown) {
            SendMessageW(h, WM_SETREDRAW, FALSE, 0);
        }
        SendMessageW(h, isListBox ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
        SendMessageW(h, isListBox ? LB_INITSTORAGE : CB_INITSTORAGE, static_cast<WPARAM>(list.Count()), 0);
        AddStrings(h, isListBox, list, 0);
        WriteSelection(window);
        if (shown) {
            SendMessageW(h, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(h, nullptr, TRUE);
        }
        break;
    }
    case ControlKind::TabStrip: {
        auto& list = static_cast<ListControl&>(control);
        SendMessageW(h, TCM_DELETEALLITEMS, 0, 0);
        for (int i = 0; i < list.Count(); ++i) {
            std::wstring text = Wide(list.ItemText(i));
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = text.data();
            SendMessageW(h, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        }
        WriteSelection(window);
        break;
    }
    case ControlKind::TreeView: {
        auto& tree = static_cast<TreeView&>(control);
        // Deleting TVI_ROOT clears every item, and the key maps are cleared with it.
        SendMessageW(h, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        window.treeItems.clear();
        window.treeKeys.clear();
        for (const TreeNode& node : tree.Nodes()) {
            std::wstring text = Wide(node.text);
            TVINSERTSTRUCTW insert{};
            // A node nests only if its parent came earlier in Nodes(). One whose parent key is
            // unknown so far goes at the root.
            auto parent = window.treeItems.find(node.parentKey);
            insert.hParent =
                node.parentKey.empty() || parent == window.treeItems.end() ? TVI_ROOT : parent->second;
            insert.hInsertAfter = TVI_LAST;
            insert.item.mask = TVIF_TEXT | TVIF_PARAM;
            insert.item.pszText = text.data();
            // lParam is the item's index in treeKeys, which gives back its key.
            insert.item.lParam = static_cast<LPARAM>(window.treeKeys.size());
            auto item = reinterpret_cast<HTREEITEM>(
                SendMessageW(h, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
            // A repeated key points the map at the later item, while treeKeys keeps both.
            window.treeItems[node.key] = item;
            window.treeKeys.push_back(node.key);
        }
        // Expanding waits until every node is in, as an item with no children yet has nothing to
        // expand.
        for (const TreeNode& node : tree.Nodes()) {
            if (node.expanded) {
                SendMessageW(h, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(window.treeItems[node.key]));
            }
        }
        WriteSelection(window);
        break;
    }
    case ControlKind::Toolbar: {
        auto& toolbar = static_cast<Toolbar&>(control);
        // A toolbar's buttons are fixed at creation; only their enabled state is written again.
        for (size_t i = 0; i < toolbar.buttons.size(); ++i) {
            SendMessageW(h, TB_ENABLEBUTTON, static_cast<WPARAM>(ToolbarCommand(window.id, i)),
                         MAKELPARAM(toolbar.buttons[i].enabled ? TRUE : FALSE, 0));
        }
        break;
    }
    default:
        break;
    }
}

void FormWindow::WriteSelection(ControlWindow& window) {
    // A box waiting for its text has nothing to select. WriteEnabledVisible writes both once the
    // box is shown.
    if (window.hwnd == nullptr || window.textPending) {
        return;
    }
    Syncing syncing(syncing_);
    Control& control = *window.control;
    HWND h = window.hwnd;
    if (IsListViewWindow(control)) {
        auto& list = static_cast<ListControl&>(control);
        const bool checks = HasListViewChecks(control);
        for (int i = 0; i < list.Count(); ++i) {
            LVITEMW item{};
            // State image 2 is the checked box and 1 the unchecked box of a list view's check
            // boxes.
            item.stateMask = LVIS_SELECTED | LVIS_FOCUSED | (checks ? LVIS_STATEIMAGEMASK : 0);
            item.state = (list.Selected(i) ? LVIS_SELECTED : 0) | (i == list.ListIndex() ? LVIS_FOCUSED : 0) |
                         (checks ? INDEXTOSTATEIMAGEMASK(list.Checked(i) ? 2 : 1) : 0);
            SendMessageW(h, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        }
        // Scrolls the focused row into view, fully (FALSE allows no partial show).
        if (list.ListIndex() >= 0) {
            SendMessageW(h, LVM_ENSUREVISIBLE, static_cast<WPARAM>(list.ListIndex()), FALSE);
        }
        return;
    }
    switch (control.Kind()) {
    case ControlKind::ListBox: {
        auto& list = static_cast<ListBox&>(control);
        if (!list.multiSelect) {
            // In a single-select list, a ListIndex of -1 clears the selection.
            SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(list.ListIndex()), 0);
            break;
        }
        // Index -1 clears every selection before the model's selected indices are set again.
        SendMessageW(h, LB_SETSEL, FALSE, -1);
        for (int i : list.SelectedIndices()) {
            SendMessageW(h, LB_SETSEL, TRUE, i);
        }
        if (list.ListIndex() >= 0) {
            SendMessageW(h, LB_SETCARETINDEX, static_cast<WPARAM>(list.ListIndex()), FALSE);
        }
        break;
    }
    case ControlKind::ComboBox:
        SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(static_cast<ListControl&>(control).ListIndex()), 0);
        // Selecting an item replaces the edit text, so an editable combo gets the model text back
        // afterwards.
        if (static_cast<ComboBox&>(control).style == ComboBox::Style::DropDownCombo) {
            SetWindowTextW(h, Wide(control.Text()).c_str());
        }
        break;
    case ControlKind::TabStrip:
        SendMessageW(h, TCM_SETCURSEL, static_cast<WPARAM>(static_cast<ListControl&>(control).ListIndex()),
                     0);
        break;
    case ControlKind::TreeView: {
        // An unknown selected key selects nothing.
        auto it = window.treeItems.find(static_cast<TreeView&>(control).SelectedKey());
        SendMessageW(h, TVM_SELECTITEM, TVGN_CARET,
                     reinterpret_cast<LPARAM>(it == window.treeItems.end() ? nullptr : it->second));
        break;
    }
    case ControlKind::TextBox: {
        auto& box = static_cast<TextBox&>(control);
        // The model keeps selection offsets in bytes of UTF-8; the edit control counts UTF-16
        // units.
        const int start = Utf16Offset(box.Text(), box.SelStart());
        const int end = Utf16Offset(box.Text(), box.SelStart() + box.SelLength());
        // With 4,000 units filled, a selection ending at 9,000 waits; one ending at 3,000 is set
        // now.
        if (window.Filling() && static_cast<size_t>(end) > window.filled) {
            window.selectionPending = true; // shown when the fill gets there
            break;
        }
        SendMessageW(h, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
        SendMessageW(h, EM_SCROLLCARET, 0, 0);
        break;
    }
    default:
        break;
    }
}

void FormWindow::WriteFont(ControlWindow& window) {
    if (window.hwnd == nullptr || !window.control->HasFont()) {
        return;
    }
    // The font comes from the host's Gdi at this window's dpi_; TRUE redraws the control in it.
    HFONT font = host_.Gdi().Font(window.control->GetFont(), dpi_);
    SendMessageW(window.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void FormWindow::WritePicture(ControlWindow& window) {
    if (window.hwnd == nullptr || window.control->Kind() != ControlKind::Picture) {
        return;
    }
    auto& picture = static_cast<Picture&>(*window.control);
    // A file path is tried first, then a built-in name. A gradient is used only when no built-in
    // name is set, and it always stretches to the box.
    HBITMAP bitmap = nullptr;
    window.stretched = picture.stretch;
    if (!picture.PicturePath().empty()) {
        bitmap = LoadPictureFile(Wide(picture.PicturePath()));
    }
    if (bitmap == nullptr && !picture.BuiltInPicture().empty()) {
        bitmap = LoadBuiltInPicture(Wide(picture.BuiltInPicture()));
    } else if (bitmap == nullptr && picture.HasGradient()) {
        bitmap = GradientBitmap(picture.GetGradient().top, picture.GetGradient().bottom);
        window.stretched = true;
    }
    // window.picture owns the loaded bitmap; the one it replaces is deleted.
    if (window.picture != nullptr) {
        DeleteObject(window.picture);
    }
    window.picture = bitmap;
    ShowPicture(window);
}

// The static shows a copy of the picture made to its box at this scale, so that it neither keeps its
// 96-DPI size nor sizes itself to the picture.
void FormWindow::ShowPicture(ControlWindow& window) {
    // The picture is scaled to the control's pixel box at this DPI with PictureDrawSize. The empty
    // part of the box is filled with the control's back colour.
    const RECT r = PixelRect(*window.control);
    const PixelSize box{r.right - r.left, r.bottom - r.top};
    HBITMAP shown = nullptr;
    BITMAP info{};
    if (window.picture != nullptr && box.width > 0 && box.height > 0 &&
        GetObjectW(window.picture, sizeof(info), &info) != 0) {
        const PixelSize drawn =
            PictureDrawSize({info.bmWidth, std::abs(info.bmHeight)}, box, window.stretched, dpi_);
        shown = ScaledBitmap(window.picture, drawn, box, ResolveColor(window.control->BackColor()));
    }
    // SS_BITMAP with SS_REALSIZECONTROL when there is a picture to show, or plain SS_LEFT when
    // there is none (including an empty box).
    LONG_PTR style =
        GetWindowLongPtrW(window.hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK | SS_REALSIZECONTROL);
    style |= shown != nullptr ? (SS_BITMAP | SS_REALSIZECONTROL) : SS_LEFT;
    SetWindowLongPtrW(window.hwnd, GWL_STYLE, style);
    SendMessageW(window.hwnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(shown));
    // window.bitmap owns the copy on show; the previous one is deleted only after STM_SETIMAGE has
    // replaced it.
    if (window.bitmap != nullptr) {
        DeleteObject(window.bitmap);
    }
    window.bitmap = shown;
    // shownSize tells WriteBounds whether a move also needs a new scaled copy.
    window.shownSize = box;
    // Puts the static back to its box, which it may have resized to its image.
    MoveWindow(window.hwnd, r.left, r.top, box.width, box.height, FALSE);
    RECT area = r;
    RedrawWindow(hwnd_, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void FormWindow::WriteBounds(ControlWindow& window) {
    // A container's children are placed from its offsets (see PixelRect), so moving it moves every
    // window inside it too.
    for (ControlWindow& w : controls_) {
        if (w.hwnd == nullptr || !IsInside(*w.control, *window.control)) {
            continue;
        }
        const RECT r = PixelRect(*w.control);
        RECT before;
        GetClientRect(w.hwnd, &before);
        MoveWindow(w.hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        RECT after;
        GetClientRect(w.hwnd, &after);
        if (w.control->Kind() == ControlKind::Label && !static_cast<Label*>(w.control)->transparent &&
            (after.right != before.right || after.bottom != before.bottom)) {
            // A static redraws only what a resize uncovers, but a label's text wraps anew: all of it.
            InvalidateRect(w.hwnd, nullptr, TRUE);
        }
        // A picture is scaled again only when its pixel size has changed, not on a plain move.
        if (w.picture != nullptr && !(w.shownSize == PixelSize{r.right - r.left, r.bottom - r.top})) {
            ShowPicture(w);
        }
    }
}

void FormWindow::WriteEnabledVisible(Control& changed) {
    for (ControlWindow& w : controls_) {
        if (w.hwnd == nullptr || !IsInside(*w.control, changed)) {
            continue;
        }
        bool enabled = true;
        bool visible = true;
        // The window's state is its own Enabled and Visible combined with every container's: one
        // disabled frame disables all inside it.
        for (const Control* c = w.control; c != nullptr; c = c->Container()) {
            enabled = enabled && c->Enabled();
            visible = visible && c->Visible();
        }
        EnableWindow(w.hwnd, enabled ? TRUE : FALSE);
        // Deferred text is written as the box comes into view, before it is shown.
        if (visible && w.textPending) {
            WriteText(w);
            WriteSelection(w);
        }
        const bool wasVisible = (GetWindowLongPtrW(w.hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
        if (wasVisible != visible) {
            // SW_SHOWNA shows the window without activating it.
            ShowWindow(w.hwnd, visible ? SW_SHOWNA : SW_HIDE);
            // Hiding a control, or showing a label, repaints the form area under it, so that what
            // it uncovers or shows through is drawn.
            if (!visible || w.control->Kind() == ControlKind::Label) {
                RECT r = PixelRect(*w.control);
                RedrawWindow(hwnd_, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            }
        }
    }
}

void FormWindow::RepaintTransparentLabels() {
    for (ControlWindow& w : controls_) {
        if (w.hwnd != nullptr && w.control->Kind() == ControlKind::Label &&
            static_cast<const Label&>(*w.control).transparent && IsWindowVisible(w.hwnd)) {
            // RDW_UPDATENOW paints each transparent label at once rather than at the next
            // WM_PAINT.
            RedrawWindow(w.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
}

} // namespace ui::win32
