// tools/uidriver/ControlAccess.cpp: reading and driving one control of another process by its window class.
#include "tools/uidriver/ControlAccess.h"

#include <commctrl.h>

#include "tools/uidriver/ListViews.h"
#include "tools/uidriver/RemoteBuffer.h"
#include "tools/uidriver/Text.h"
#include "tools/uidriver/Toolbars.h"
#include "tools/uidriver/TreeViews.h"
#include "tools/uidriver/WindowFinder.h"

namespace uidriver {
namespace {

// The kinds of control this file can read and drive. A control whose class name matches no entry
// in ClassOf's table is Other, and each public operation switches over these kinds to choose its
// method or to fail with the class name.
enum class ControlClass {
    Button,
    Static,
    Edit,
    ListBox,
    ComboBox,
    ListView,
    TreeView,
    ProgressBar,
    TabControl,
    Toolbar,
    Other
};

// Compares the control's class name with each table entry by ordinal comparison, ignoring case
// because of the TRUE argument, so "listbox" and "ListBox" both match. The first match wins, and a
// class name not in the table, such as a control registered under its own name, yields Other.
ControlClass ClassOf(HWND control) {
    struct Known {
        const wchar_t* name;
        ControlClass kind;
    };
    static constexpr Known kKnown[] = {
        {L"Button", ControlClass::Button},
        {L"Static", ControlClass::Static},
        {L"Edit", ControlClass::Edit},
        {L"ListBox", ControlClass::ListBox},
        {L"ComboBox", ControlClass::ComboBox},
        {WC_LISTVIEWW, ControlClass::ListView},
        {WC_TREEVIEWW, ControlClass::TreeView},
        {PROGRESS_CLASSW, ControlClass::ProgressBar},
        {WC_TABCONTROLW, ControlClass::TabControl},
        {TOOLBARCLASSNAMEW, ControlClass::Toolbar},
    };
    std::wstring name = WindowClass(control);
    for (const Known& known : kKnown) {
        if (CompareStringOrdinal(name.c_str(), -1, known.name, -1, TRUE) == CSTR_EQUAL) {
            return known.kind;
        }
    }
    return ControlClass::Other;
}

// Used only to put the real class name into failure messages when an operation does not apply to
// the control.
std::string ClassNameUtf8(HWND control) {
    return ToUtf8(WindowClass(control));
}

LONG_PTR StyleOf(HWND control) {
    return GetWindowLongPtrW(control, GWL_STYLE);
}

// Posted, not sent: the handler may open a modal box, and uidriver must not wait for it.
void NotifyParent(HWND control, WORD code) {
    // wParam carries the control's ID and the notification code, and lParam carries the control's
    // handle. This is the same shape a parent receives when the user changes the control, so the
    // parent's handler runs as it would for a real change.
    PostMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
}

// The left button pressed in the middle of the control and released there, or beside it: a label that is
// a link acts on a release over it, the others on the press. Posted, as NotifyParent.
void PressAndRelease(HWND control, bool releaseBeside = false) {
    // Coordinates are client-relative. For a client area 100 wide and 20 high, the press lands at
    // (50, 10), and a release beside it lands at (120, 10), 20 pixels past the right edge and
    // outside the control.
    RECT client{};
    GetClientRect(control, &client);
    const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    const LPARAM beside = MAKELPARAM(client.right + 20, client.bottom / 2);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageW(control, WM_LBUTTONUP, 0, releaseBeside ? beside : middle);
}

// For example, NoSuchItem(5, 3) gives "no item 5: the list has 3 items".
std::string NoSuchItem(int index, int count) {
    return "no item " + std::to_string(index) + ": the list has " + std::to_string(count) + " items";
}

// Masks the button-type bits so push buttons, group boxes and other buttons report no check state.
// Plain and automatic check boxes, three-state boxes and radio buttons all count.
bool IsCheckStyle(LONG_PTR style) {
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

// A failed send and a negative answer (LB_ERR and CB_ERR are negative) both give zero, so callers
// loop over no items instead of taking an error code as a count.
int ItemCount(HWND control, UINT countMessage) {
    LRESULT count = 0;
    return SendTo(control, countMessage, 0, 0, &count) && count > 0 ? static_cast<int>(count) : 0;
}

// LB_GETTEXT and CB_GETLBTEXT: Windows copies the text across processes for these.
std::wstring ItemText(HWND control, int index, UINT lengthMessage, UINT textMessage) {
    // The length message gives the item's length in characters without the terminator. An error
    // answer or an empty item both give an empty string.
    LRESULT length = 0;
    if (!SendTo(control, lengthMessage, static_cast<WPARAM>(index), 0, &length) || length <= 0) {
        return {};
    }
    // One extra character holds the terminating null that the text message writes after the text.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT copied = 0;
    if (!SendTo(control, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()),
                &copied) ||
        copied < 0) {
        return {};
    }
    // Trims to the count the text message reports as copied, which drops the terminator.
    text.resize(static_cast<size_t>(copied));
    return text;
}

// Either multiple-selection style makes the list box keep a selected flag for each item instead of
// one current selection. That changes how the selection is both read and set below.
bool IsMultiSelectListBox(HWND control) {
    return (StyleOf(control) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// LB_GETSEL answers positive for a selected item, zero for an unselected one and negative on
// error, so only a positive answer counts.
bool IsListBoxItemSelected(HWND control, int index) {
    LRESULT selected = 0;
    return SendTo(control, LB_GETSEL, static_cast<WPARAM>(index), 0, &selected) && selected > 0;
}

// A single-selection box is asked for its current selection directly, and LB_GETCURSEL's -1 for
// "nothing selected" passes through. A failed send also gives -1.
int FirstSelectedListBoxItem(HWND control) {
    if (!IsMultiSelectListBox(control)) {
        LRESULT current = LB_ERR;
        return SendTo(control, LB_GETCURSEL, 0, 0, &current) ? static_cast<int>(current) : -1;
    }
    // Each item asked about is a call into the other process: a list of 100,000 items takes half a minute.
    LRESULT selectedCount = 0;
    // Asking for the selected count first lets a multi-select list with nothing selected return at
    // once, without asking about every item.
    if (!SendTo(control, LB_GETSELCOUNT, 0, 0, &selectedCount) || selectedCount <= 0) {
        return -1;
    }
    int count = ItemCount(control, LB_GETCOUNT);
    for (int i = 0; i < count; ++i) {
        if (IsListBoxItemSelected(control, i)) {
            return i;
        }
    }
    return -1;
}

// CB_GETCURSEL answers -1 when nothing is selected, and a failed send also gives -1, so no item
// index ever equals it.
int ComboSelection(HWND control) {
    LRESULT current = CB_ERR;
    return SendTo(control, CB_GETCURSEL, 0, 0, &current) ? static_cast<int>(current) : -1;
}

// Searching from -1 with LVNI_SELECTED finds the first selected item. Only column 0's text is
// returned, and an empty string stands for both no selection and a failed read.
std::wstring SelectedListViewText(HWND control) {
    LRESULT item = -1;
    if (!SendTo(control, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED, &item) || item < 0) {
        return {};
    }
    ListView list(control);
    std::wstring text;
    if (!list.IsUsable() || !list.Text(static_cast<int>(item), 0, text)) {
        return {};
    }
    return text;
}

// The whole tree is read and walked in the order ListItems gives. The first item flagged as
// selected wins, and an empty string covers both no selection and a failed read.
std::wstring SelectedTreeText(HWND control) {
    TreeView tree(control);
    std::vector<TreeView::Item> items;
    if (!tree.IsUsable() || !tree.ListItems(items)) {
        return {};
    }
    for (const TreeView::Item& item : items) {
        if (item.isSelected) {
            return item.text;
        }
    }
    return {};
}

// Each item becomes one line. It starts with "[x] " or "[ ] " when the list has check boxes,
// otherwise with "* " for a selected item or two spaces, then each column's escaped text joined by
// tabs. For example, a selected item with columns "a" and "b" gives "* a\tb". Lines appended
// before a failing item stay in lines.
Outcome ListViewItems(HWND control, std::vector<std::string>& lines) {
    ListView list(control);
    if (!list.IsUsable()) {
        return Outcome::Fail("cannot reach the list view's process");
    }
    bool hasCheckBoxes = list.HasCheckBoxes();
    int columns = list.ColumnCount();
    int count = list.Count();
    for (int i = 0; i < count; ++i) {
        std::string line;
        if (hasCheckBoxes) {
            line = list.IsChecked(i) ? "[x] " : "[ ] ";
        } else {
            line = list.IsSelected(i) ? "* " : "  ";
        }
        for (int column = 0; column < columns; ++column) {
            std::wstring text;
            if (!list.Text(i, column, text)) {
                return Outcome::Fail("the list view did not give the text of item " + std::to_string(i));
            }
            if (column > 0) {
                line += '\t';
            }
            line += EscapeForColumn(ToUtf8(text));
        }
        lines.push_back(std::move(line));
    }
    return Outcome::Ok();
}

// Each depth level adds two spaces after the selection prefix, so a selected item named "x" at
// depth 2 gives "* " followed by four spaces and then "x".
Outcome TreeViewItems(HWND control, std::vector<std::string>& lines) {
    TreeView tree(control);
    std::vector<TreeView::Item> items;
    if (!tree.IsUsable() || !tree.ListItems(items)) {
        return Outcome::Fail("cannot read the tree view's items");
    }
    for (const TreeView::Item& item : items) {
        std::string line = item.isSelected ? "* " : "  ";
        line.append(static_cast<size_t>(item.depth) * 2, ' ');
        line += EscapeForColumn(ToUtf8(item.text));
        lines.push_back(std::move(line));
    }
    return Outcome::Ok();
}

// Replacing the selection with the text acts like typing: one EN_CHANGE, and the length limit applies.
// WM_SETTEXT would notify single-line boxes by itself under Wine, and a second EN_CHANGE on top of it
// would fire the program's Change handler twice.
Outcome ReplaceEditText(HWND edit, std::wstring_view text) {
    // A read-only box is refused before its selection is touched.
    if ((StyleOf(edit) & ES_READONLY) != 0) {
        return Outcome::Fail("the text box is read-only");
    }
    std::wstring value;
    const bool multiLine = (StyleOf(edit) & ES_MULTILINE) != 0;
    // For example, "a\nb" typed into a multi-line box becomes "a\r\nb". "a\r\nb" stays as it is,
    // because that LF already follows a CR. Single-line boxes get the text unchanged.
    for (size_t i = 0; i < text.size(); ++i) {
        // Enter in a multi-line box types CR LF; get prints CR LF as LF.
        if (multiLine && text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) {
            value.push_back(L'\r');
        }
        value.push_back(text[i]);
    }
    // Start 0 and end -1 select all the text, so the replacement that follows takes the place of
    // the whole contents.
    if (!SendTo(edit, EM_SETSEL, 0, -1)) {
        return Outcome::Fail("the text box did not answer");
    }
    // wParam TRUE makes the replacement undoable, as typed text is.
    if (!SendTo(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(value.c_str()))) {
        // A Change handler that opens a modal box keeps the call from returning; the text is in anyway.
        if (WindowText(edit) != value) {
            return Outcome::Fail("the text box did not answer");
        }
    }
    return Outcome::Ok();
}

// An index at or past the end fails with the count in the message, but a negative index goes
// through. For a multi-select box it becomes LB_SETSEL with wParam false and lParam -1, which
// deselects every item. For a single-select box it becomes LB_SETCURSEL with -1, which clears the
// selection.
Outcome SelectInListBox(HWND control, int index) {
    int count = ItemCount(control, LB_GETCOUNT);
    if (index >= count) {
        return Outcome::Fail(NoSuchItem(index, count));
    }
    bool isMulti = IsMultiSelectListBox(control);
    // The comparison index >= 0 becomes wParam: true selects the item.
    bool sent = isMulti ? SendTo(control, LB_SETSEL, index >= 0, static_cast<LPARAM>(index))
                        : SendTo(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (!sent) {
        return Outcome::Fail("the list box did not answer");
    }
    // Setting the selection by message sends no LBN_SELCHANGE of its own, so one is posted here so
    // the parent reacts as it would to a user's choice.
    NotifyParent(control, LBN_SELCHANGE);
    return Outcome::Ok();
}

// Follows the list-box pattern: an index at or past the count fails, a negative index is passed on
// to CB_SETCURSEL, and CBN_SELCHANGE is posted to the parent afterwards.
Outcome SelectInComboBox(HWND control, int index) {
    int count = ItemCount(control, CB_GETCOUNT);
    if (index >= count) {
        return Outcome::Fail(NoSuchItem(index, count));
    }
    if (!SendTo(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0)) {
        return Outcome::Fail("the combo box did not answer");
    }
    NotifyParent(control, CBN_SELCHANGE);
    return Outcome::Ok();
}

// A negative index passes item -1 with state 0 under the selected mask, to clear the selection.
// Any other index is made both selected and focused.
Outcome SelectInListView(HWND control, int index) {
    ListView list(control);
    if (!list.IsUsable()) {
        return Outcome::Fail("cannot reach the list view's process");
    }
    int count = list.Count();
    if (index >= count) {
        return Outcome::Fail(NoSuchItem(index, count));
    }
    bool done = index < 0 ? list.SetState(-1, 0, LVIS_SELECTED)
                          : list.SetState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return done ? Outcome::Ok() : Outcome::Fail("the list view did not change the selection");
}

// ListItems flattens the tree, so index counts items in that order across all levels. A negative
// index selects the null handle, and that counts as success even if the tree view refuses it.
Outcome SelectInTreeView(HWND control, int index) {
    TreeView tree(control);
    std::vector<TreeView::Item> items;
    if (!tree.IsUsable() || !tree.ListItems(items)) {
        return Outcome::Fail("cannot read the tree view's items");
    }
    if (index >= static_cast<int>(items.size())) {
        return Outcome::Fail(NoSuchItem(index, static_cast<int>(items.size())));
    }
    HTREEITEM item = index < 0 ? nullptr : items[static_cast<size_t>(index)].handle;
    return tree.Select(item) || item == nullptr ? Outcome::Ok()
                                                : Outcome::Fail("the tree view did not change the selection");
}

// One buffer in the other process holds a TCITEMW followed by room for 256 characters. The item's
// text pointer is aimed at that text area inside the other process, so the tab strip writes the
// text where Read can fetch it.
Outcome TabItems(HWND control, std::vector<std::string>& lines) {
    constexpr size_t kTextLength = 256;
    const int count = ItemCount(control, TCM_GETITEMCOUNT);
    LRESULT selected = -1;
    // If the query fails, selected stays -1 and no line gets the mark.
    SendTo(control, TCM_GETCURSEL, 0, 0, &selected);
    RemoteBuffer buffer(control, sizeof(TCITEMW) + kTextLength * sizeof(wchar_t));
    if (!buffer.IsValid()) {
        return Outcome::Fail("cannot reach the tab strip's process");
    }
    for (int i = 0; i < count; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = reinterpret_cast<LPWSTR>(buffer.At(sizeof(TCITEMW)));
        item.cchTextMax = kTextLength;
        std::wstring text(kTextLength, L'\0');
        LRESULT got = 0;
        // The order for each tab is: write the item struct, send TCM_GETITEMW with the buffer's
        // remote address, then read the text area back. Any failing step fails the whole listing.
        if (!buffer.Write(0, &item, sizeof(item)) ||
            !SendTo(control, TCM_GETITEMW, static_cast<WPARAM>(i), buffer.At(0), &got) || got == 0 ||
            !buffer.Read(sizeof(TCITEMW), text.data(), kTextLength * sizeof(wchar_t))) {
            return Outcome::Fail("cannot read tab " + std::to_string(i));
        }
        text.resize(text.find(L'\0'));
        // The current tab is marked, for example "* General", and every other tab starts with two
        // spaces.
        lines.push_back((i == selected ? "* " : "  ") + EscapeForColumn(ToUtf8(text)));
    }
    return Outcome::Ok();
}

// Moving the focus to a tab selects it and tells the tab strip's window, as a user's choice does.
Outcome ToolbarItems(HWND control, std::vector<std::string>& lines) {
    // A separator becomes "-". Any other button becomes its tooltip, its enabled flag and its
    // picture flag joined by tabs, so an enabled "Open" button with a picture gives "Open\t1\t1".
    std::vector<ToolbarButton> buttons;
    if (!ReadToolbarButtons(control, buttons)) {
        return Outcome::Fail("the toolbar did not answer");
    }
    for (const ToolbarButton& button : buttons) {
        lines.push_back(button.isSeparator
                            ? "-"
                            : EscapeForColumn(ToUtf8(button.tooltip)) + "\t" +
                                  (button.isEnabled ? "1" : "0") + "\t" + (button.hasPicture ? "1" : "0"));
    }
    return Outcome::Ok();
}

// Unlike the other select paths, a negative index is refused here. The focus change is posted and
// reported as success without checking that it took effect.
Outcome SelectTab(HWND control, int index) {
    int count = ItemCount(control, TCM_GETITEMCOUNT);
    if (index < 0 || index >= count) {
        return Outcome::Fail(NoSuchItem(index, count));
    }
    PostMessageW(control, TCM_SETCURFOCUS, static_cast<WPARAM>(index), 0);
    return Outcome::Ok();
}

} // namespace

// A control counts as usable only when it is both enabled and visible.
bool IsUsable(HWND control) {
    return IsWindowEnabled(control) && IsWindowVisible(control);
}

// List boxes, list views and tree views give the text of their first selected item. Progress bars
// give their position and tab strips the index of the current tab, both as decimal text. Every
// other kind, including combo boxes and buttons, gives its window text.
std::string ControlValue(HWND control) {
    switch (ClassOf(control)) {
    case ControlClass::ListBox: {
        int selected = FirstSelectedListBoxItem(control);
        return selected < 0 ? std::string() : ToUtf8(ItemText(control, selected, LB_GETTEXTLEN, LB_GETTEXT));
    }
    case ControlClass::ListView:
        return ToUtf8(SelectedListViewText(control));
    case ControlClass::TreeView:
        return ToUtf8(SelectedTreeText(control));
    case ControlClass::ProgressBar: {
        LRESULT position = 0;
        return SendTo(control, PBM_GETPOS, 0, 0, &position) ? std::to_string(position) : std::string();
    }
    case ControlClass::TabControl: {
        LRESULT current = -1;
        return SendTo(control, TCM_GETCURSEL, 0, 0, &current) ? std::to_string(current) : std::string();
    }
    case ControlClass::Button:
    case ControlClass::Static:
    case ControlClass::Edit:
    case ControlClass::ComboBox:
    case ControlClass::Toolbar:
    case ControlClass::Other:
        break;
    }
    return ToUtf8(WindowText(control));
}

Outcome SelectedText(HWND control, std::string& text) {
    if (ClassOf(control) != ControlClass::Edit) {
        return Outcome::Fail("no text selection in a control of class " + ClassNameUtf8(control));
    }
    // The return value packs both ends in 16 bits each; the ends written through the pointers hold any
    // offset. Edit messages are system messages: their pointers are carried across the processes.
    DWORD range[2] = {0, 0};
    if (!SendTo(control, EM_GETSEL, reinterpret_cast<WPARAM>(&range[0]),
                reinterpret_cast<LPARAM>(&range[1]))) {
        return Outcome::Fail("the text box did not answer");
    }
    // The start is clamped to the text's length, and an end at or before the start gives no text.
    // In "abcdefghij", a range from 3 to 7 yields "defg", and a range from 12 to 15 yields an
    // empty string.
    const size_t start = range[0];
    const size_t end = range[1];
    const std::wstring value = WindowText(control);
    text = ToUtf8(value.substr(std::min(start, value.size()), end > start ? end - start : 0));
    return Outcome::Ok();
}

// Returns "-" for anything that is not a check-style button, or when the button does not answer.
// Otherwise it returns BM_GETCHECK's state as a number: 0 for unchecked, 1 for checked, 2 for
// indeterminate.
std::string CheckedMark(HWND control) {
    if (ClassOf(control) != ControlClass::Button || !IsCheckStyle(StyleOf(control))) {
        return "-";
    }
    LRESULT state = 0;
    if (!SendTo(control, BM_GETCHECK, 0, 0, &state)) {
        return "-";
    }
    return std::to_string(state);
}

// List boxes and combo boxes are read here one item at a time. Each line is "* " or two spaces,
// then the escaped text. A list box marks every selected item, so a multi-select box may mark
// several, while a combo box marks only its current selection.
Outcome ListItems(HWND control, std::vector<std::string>& lines) {
    switch (ClassOf(control)) {
    case ControlClass::ListBox: {
        int count = ItemCount(control, LB_GETCOUNT);
        for (int i = 0; i < count; ++i) {
            std::string text = EscapeForColumn(ToUtf8(ItemText(control, i, LB_GETTEXTLEN, LB_GETTEXT)));
            lines.push_back((IsListBoxItemSelected(control, i) ? "* " : "  ") + text);
        }
        return Outcome::Ok();
    }
    case ControlClass::ComboBox: {
        int count = ItemCount(control, CB_GETCOUNT);
        int selected = ComboSelection(control);
        for (int i = 0; i < count; ++i) {
            std::string text = EscapeForColumn(ToUtf8(ItemText(control, i, CB_GETLBTEXTLEN, CB_GETLBTEXT)));
            lines.push_back((i == selected ? "* " : "  ") + text);
        }
        return Outcome::Ok();
    }
    case ControlClass::ListView:
        return ListViewItems(control, lines);
    case ControlClass::TreeView:
        return TreeViewItems(control, lines);
    case ControlClass::TabControl:
        return TabItems(control, lines);
    case ControlClass::Toolbar:
        return ToolbarItems(control, lines);
    case ControlClass::Button:
    case ControlClass::Static:
    case ControlClass::Edit:
    case ControlClass::ProgressBar:
    case ControlClass::Other:
        break;
    }
    return Outcome::Fail("a control of class " + ClassNameUtf8(control) + " has no items");
}

// A static control yields one line: "1" when it holds a bitmap, "0" otherwise. A list view yields
// one line per item, with its picture number, or "-" when Picture gives a negative value.
Outcome ListPictures(HWND control, std::vector<std::string>& lines) {
    const ControlClass kind = ClassOf(control);
    if (kind == ControlClass::Static) {
        LRESULT bitmap = 0;
        if (!SendTo(control, STM_GETIMAGE, IMAGE_BITMAP, 0, &bitmap)) {
            return Outcome::Fail("the picture box did not answer");
        }
        lines.push_back(bitmap != 0 ? "1" : "0");
        return Outcome::Ok();
    }
    if (kind != ControlClass::ListView) {
        return Outcome::Fail("a control of class " + ClassNameUtf8(control) + " shows no pictures");
    }
    ListView list(control);
    if (!list.IsUsable()) {
        return Outcome::Fail("cannot reach the list view's process");
    }
    for (int i = 0, count = list.Count(); i < count; ++i) {
        const int picture = list.Picture(i);
        lines.push_back(picture < 0 ? "-" : std::to_string(picture));
    }
    return Outcome::Ok();
}

// Buttons get BM_CLICK. Labels get a press and a release in their middle. Any other kind fails
// instead of guessing where to click.
Outcome Click(HWND control) {
    switch (ClassOf(control)) {
    case ControlClass::Button:
        // Posted: the click may open a modal box.
        PostMessageW(control, BM_CLICK, 0, 0);
        return Outcome::Ok();
    case ControlClass::Static:
        PressAndRelease(control);
        return Outcome::Ok();
    case ControlClass::Edit:
    case ControlClass::ListBox:
    case ControlClass::ComboBox:
    case ControlClass::ListView:
    case ControlClass::TreeView:
    case ControlClass::ProgressBar:
    case ControlClass::TabControl:
    case ControlClass::Toolbar:
    case ControlClass::Other:
        break;
    }
    return Outcome::Fail("cannot click a control of class " + ClassNameUtf8(control));
}

// The release lands outside the label, so a link label, which acts on a release over it, sees the
// press but not that release.
Outcome Slip(HWND control) {
    if (ClassOf(control) != ControlClass::Static) {
        return Outcome::Fail("cannot slip off a control of class " + ClassNameUtf8(control));
    }
    PressAndRelease(control, /*releaseBeside=*/true);
    return Outcome::Ok();
}

// A combo box is typed into through the first child of class Edit that FindWindowExW finds, so a
// combo box with no such child fails.
Outcome SetText(HWND control, std::wstring_view text) {
    switch (ClassOf(control)) {
    case ControlClass::Edit:
        return ReplaceEditText(control, text);
    case ControlClass::ComboBox: {
        HWND edit = FindWindowExW(control, nullptr, L"Edit", nullptr);
        if (edit == nullptr) {
            return Outcome::Fail("the combo box has no text field");
        }
        return ReplaceEditText(edit, text);
    }
    case ControlClass::Button:
    case ControlClass::Static:
    case ControlClass::ListBox:
    case ControlClass::ListView:
    case ControlClass::TreeView:
    case ControlClass::ProgressBar:
    case ControlClass::TabControl:
    case ControlClass::Toolbar:
    case ControlClass::Other:
        break;
    }
    return Outcome::Fail("cannot type into a control of class " + ClassNameUtf8(control));
}

// Each kind's helper decides what a negative index does. An index at or past the item count fails
// for every kind listed here.
Outcome Select(HWND control, int index) {
    switch (ClassOf(control)) {
    case ControlClass::ListBox:
        return SelectInListBox(control, index);
    case ControlClass::ComboBox:
        return SelectInComboBox(control, index);
    case ControlClass::ListView:
        return SelectInListView(control, index);
    case ControlClass::TreeView:
        return SelectInTreeView(control, index);
    case ControlClass::TabControl:
        return SelectTab(control, index);
    case ControlClass::Button:
    case ControlClass::Static:
    case ControlClass::Edit:
    case ControlClass::ProgressBar:
    case ControlClass::Toolbar:
    case ControlClass::Other:
        break;
    }
    return Outcome::Fail("cannot select in a control of class " + ClassNameUtf8(control));
}

// State image 2 is the checked box and 1 the unchecked one. Only the state-image bits change, so
// the item's selection and focus stay as they are.
Outcome CheckItem(HWND control, int index, bool isChecked) {
    if (ClassOf(control) != ControlClass::ListView) {
        return Outcome::Fail("cannot check items in a control of class " + ClassNameUtf8(control));
    }
    ListView list(control);
    if (!list.IsUsable()) {
        return Outcome::Fail("cannot reach the list view's process");
    }
    if (!list.HasCheckBoxes()) {
        return Outcome::Fail("the list view has no check boxes");
    }
    int count = list.Count();
    if (index < 0 || index >= count) {
        return Outcome::Fail(NoSuchItem(index, count));
    }
    UINT image = INDEXTOSTATEIMAGEMASK(isChecked ? 2 : 1);
    return list.SetState(index, image, LVIS_STATEIMAGEMASK)
               ? Outcome::Ok()
               : Outcome::Fail("the list view did not change the item");
}

// Buttons are matched by exact tooltip text, with separators skipped, and the first match decides.
// A disabled first match fails even if a later button with the same tooltip is enabled.
Outcome Press(HWND control, std::wstring_view tooltip) {
    if (ClassOf(control) != ControlClass::Toolbar) {
        return Outcome::Fail("a control of class " + ClassNameUtf8(control) + " has no buttons to press");
    }
    std::vector<ToolbarButton> buttons;
    if (!ReadToolbarButtons(control, buttons)) {
        return Outcome::Fail("the toolbar did not answer");
    }
    for (const ToolbarButton& button : buttons) {
        if (button.isSeparator || button.tooltip != tooltip) {
            continue;
        }
        if (!button.isEnabled) {
            return Outcome::Fail("the button '" + ToUtf8(tooltip) + "' is disabled");
        }
        PressToolbarButton(control, button);
        return Outcome::Ok();
    }
    return Outcome::Fail("the toolbar has no button '" + ToUtf8(tooltip) + "'");
}

} // namespace uidriver
