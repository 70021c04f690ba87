// ui/Controls.cpp: control state, the events that state changes run, and the observer notifications
// that keep a host's real windows in step.
#include "ui/Controls.h"

#include "ui/Form.h"
#include "ui/Host.h"

#include <algorithm>
#include <utility>

namespace ui {

// These are the same words, in the same order, as kKindNames in the driver's window finder.
std::string_view ToString(ControlKind kind) {
    switch (kind) {
    case ControlKind::Button:
        return "Button";
    case ControlKind::Label:
        return "Label";
    case ControlKind::TextBox:
        return "TextBox";
    case ControlKind::CheckBox:
        return "CheckBox";
    case ControlKind::OptionButton:
        return "OptionButton";
    case ControlKind::ListBox:
        return "ListBox";
    case ControlKind::ComboBox:
        return "ComboBox";
    case ControlKind::Frame:
        return "Frame";
    case ControlKind::Picture:
        return "Picture";
    case ControlKind::ProgressBar:
        return "ProgressBar";
    case ControlKind::TreeView:
        return "TreeView";
    case ControlKind::ListView:
        return "ListView";
    case ControlKind::TabStrip:
        return "TabStrip";
    case ControlKind::Timer:
        return "Timer";
    case ControlKind::Menu:
        return "Menu";
    case ControlKind::Toolbar:
        return "Toolbar";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

// An empty std::function is skipped, so an unset event handler does nothing.
static void Run(const std::function<void()>& handler) {
    if (handler) {
        handler();
    }
}

// ---- Control ----

Control::Control(Form* owner, std::string name, ControlKind kind, Rect bounds)
    : owner_(owner), name_(std::move(name)), kind_(kind), bounds_(bounds) {
    // Registration and the matching Unregister in the destructor both dereference owner_, so the
    // form must outlive each of its controls.
    owner_->Register(this);
}

Control::~Control() {
    owner_->Unregister(this);
}

// The observer (the host's real window) hears of the change first, then the control's own
// OnChanged hook runs. A form without an observer only runs the hook.
void Control::Notify(Change change) {
    if (Observer* observer = owner_->GetObserver()) {
        observer->ControlChanged(*this, change);
    }
    OnChanged(change);
}

// SetText tells the observer and raises OnTextChanged. SetTextQuietly tells the observer but
// raises no text event. SetTextFromUser raises the events but skips the observer, whose window
// already shows the text.
void Control::SetText(std::string_view text) {
    if (text_ == text) {
        return;
    }
    text_ = text;
    Notify(Change::Text);
    OnTextChanged();
}

void Control::SetTextQuietly(std::string_view text) {
    if (text_ == text) {
        return;
    }
    text_ = text;
    Notify(Change::Text);
}

void Control::SetTextFromUser(std::string_view text) {
    if (text_ == text) {
        return;
    }
    text_ = text;
    // OnChanged is called directly instead of Notify, so the observer is not told and doesn't
    // write the text back into its window.
    OnChanged(Change::Text);
    OnTextChanged();
}

void Control::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    Notify(Change::Enabled);
}

void Control::SetVisible(bool visible) {
    if (visible_ == visible) {
        return;
    }
    visible_ = visible;
    Notify(Change::Visible);
}

// Walks the container chain, so a control inside a disabled or hidden container takes no input
// even when it is itself enabled and visible.
bool Control::AcceptsInput() const {
    for (const Control* c = this; c != nullptr; c = c->container_) {
        if (!c->enabled_ || !c->visible_) {
            return false;
        }
    }
    return true;
}

void Control::SetBounds(const Rect& bounds) {
    if (bounds_.left == bounds.left && bounds_.top == bounds.top && bounds_.width == bounds.width &&
        bounds_.height == bounds.height) {
        return;
    }
    bounds_ = bounds;
    Notify(Change::Bounds);
}

void Control::SetTop(int top) {
    Rect r = bounds_;
    r.top = top;
    SetBounds(r);
}

bool Control::HasFont() const {
    switch (kind_) {
    case ControlKind::Timer:
    case ControlKind::Menu:
    case ControlKind::ProgressBar:
    case ControlKind::Toolbar:
        return false;
    case ControlKind::Picture:
        // The cast holds because only the Picture constructor passes ControlKind::Picture. An
        // image picture has no font; a drawn one does.
        return !static_cast<const Picture*>(this)->isImage;
    case ControlKind::Button:
    case ControlKind::Label:
    case ControlKind::TextBox:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
    case ControlKind::Frame:
    case ControlKind::TreeView:
    case ControlKind::ListView:
    case ControlKind::TabStrip:
        return true;
    }
    return false;
}

void Control::SetFont(const Font& font) {
    if (!HasFont()) {
        return;
    }
    // Unlike the other setters, there is no equality check, so every call on a control with a font
    // notifies.
    font_ = font;
    Notify(Change::Font);
}

void Control::SetBackColor(std::uint32_t color) {
    if (backColor_ == color) {
        return;
    }
    backColor_ = color;
    Notify(Change::Colors);
}

void Control::SetForeColor(std::uint32_t color) {
    if (foreColor_ == color) {
        return;
    }
    foreColor_ = color;
    Notify(Change::Colors);
}

void Control::SetFocus() {
    owner_->GetHost().FocusControl(*this);
}

// ---- Button, Label ----

Button::Button(Form* owner, std::string name, Rect bounds, std::string_view caption)
    : Control(owner, std::move(name), ControlKind::Button, bounds) {
    SetTextQuietly(caption);
}

void Button::Click() {
    if (AcceptsInput()) {
        Run(onClick);
    }
}

Label::Label(Form* owner, std::string name, Rect bounds, std::string_view caption)
    : Control(owner, std::move(name), ControlKind::Label, bounds) {
    SetTextQuietly(caption);
}

// A label click runs onMouseUp before onClick. Release reaches this path too.
void Label::Click() {
    if (!AcceptsInput()) {
        return;
    }
    Run(onMouseUp);
    Run(onClick);
}

void Label::Press() {
    // A press is remembered only when the label accepts input, so a press on a disabled label
    // never becomes a click.
    pressed_ = AcceptsInput();
}

void Label::Release(bool overLabel) {
    // A click needs both the accepted press and a release over the label. The pressed state is
    // reset either way, so a second release without a press does nothing.
    const bool click = pressed_ && overLabel;
    pressed_ = false;
    if (click) {
        Click();
    }
}

// ---- TextBox ----

TextBox::TextBox(Form* owner, std::string name, Rect bounds, bool multiLine)
    : Control(owner, std::move(name), ControlKind::TextBox, bounds), multiLine(multiLine) {
    SetBackColor(SystemColor(5));
    SetForeColor(SystemColor(8));
}

void TextBox::OnTextChanged() {
    // Keeps the selection inside the new text. For example, with "hello" and selection (3, 2)
    // changed to "hi", size 2 gives start 2 and length 0.
    const int size = static_cast<int>(Text().size());
    selStart_ = std::min(selStart_, size);
    selLength_ = std::min(selLength_, size - selStart_);
    Run(onChange);
}

void TextBox::SetSelection(int start, int length) {
    const int size = static_cast<int>(Text().size());
    // The start is clamped before the length, because the length bound depends on it. For example,
    // size 5 with (7, 3) gives (5, 0), and (-1, 2) gives (0, 2).
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    selStart_ = start;
    selLength_ = length;
    Notify(Change::Selection);
}

std::string TextBox::SelectedText() const {
    return Text().substr(selStart_, selLength_);
}

void TextBox::ReplaceSelection(std::string_view text) {
    std::string updated = Text();
    updated.replace(selStart_, selLength_, text);
    // The caret is computed from the old selection before SetText, whose OnTextChanged may clamp
    // the selection. For example, "hello" with (1, 3) replaced by "XY" gives "hXYo" and a caret at
    // 3. onChange runs before the caret moves.
    const int caret = selStart_ + static_cast<int>(text.size());
    SetText(updated);
    SetSelection(caret, 0);
}

// ---- CheckBox, OptionButton ----

CheckBox::CheckBox(Form* owner, std::string name, Rect bounds, std::string_view caption)
    : CheckBox(owner, std::move(name), ControlKind::CheckBox, bounds, caption) {}

CheckBox::CheckBox(Form* owner, std::string name, ControlKind kind, Rect bounds, std::string_view caption)
    : Control(owner, std::move(name), kind, bounds) {
    SetTextQuietly(caption);
}

void CheckBox::SetValue(int value) {
    // Only 0, 1 and 2 are accepted. onClick runs on every real change, programmatic ones too.
    if (value < 0 || value > 2 || value == value_) {
        return;
    }
    value_ = value;
    Notify(Change::Value);
    Run(onClick);
}

void CheckBox::Click() {
    if (AcceptsInput()) {
        // Toggling sends 1 to 0, and 0 or 2 to 1.
        SetValue(value_ == 1 ? 0 : 1);
    }
}

OptionButton::OptionButton(Form* owner, std::string name, Rect bounds, std::string_view caption)
    : CheckBox(owner, std::move(name), ControlKind::OptionButton, bounds, caption) {}

void OptionButton::SetValue(int value) {
    if (value != 0 && value != 1) {
        return;
    }
    // Unchecking notifies but never runs onClick, so clearing the other options of a group raises
    // no events for them.
    if (value == 0) {
        if (value_ != 0) {
            value_ = 0;
            Notify(Change::Value);
        }
        return;
    }
    // Clearing covers every other option button of the form in the same container. It runs even
    // when this one is already checked, which restores a group with more than one checked.
    for (Control* other : Owner().Controls()) {
        if (other == this || other->Kind() != ControlKind::OptionButton ||
            other->Container() != Container()) {
            continue;
        }
        static_cast<OptionButton*>(other)->SetValue(0);
    }
    if (value_ == 1) {
        return;
    }
    value_ = 1;
    Notify(Change::Value);
    Run(onClick);
}

void OptionButton::Click() {
    if (!AcceptsInput()) {
        return;
    }
    if (value_ == 1) {
        Run(onClick); // a click on the checked option still reports the click
        return;
    }
    SetValue(1);
}

// ---- ListControl ----

const std::string& ListControl::ItemText(int index) const {
    // An out-of-range index returns the shared empty string instead of throwing.
    return IsIndex(index) ? items_[index].text : empty_;
}

bool ListControl::Selected(int index) const {
    return IsIndex(index) && items_[index].selected;
}

bool ListControl::Checked(int index) const {
    return IsIndex(index) && items_[index].checked;
}

std::vector<int> ListControl::SelectedIndices() const {
    std::vector<int> result;
    for (int i = 0; i < Count(); ++i) {
        if (items_[i].selected) {
            result.push_back(i);
        }
    }
    return result;
}

std::vector<int> ListControl::SelectedOrCurrent() const {
    std::vector<int> result = SelectedIndices();
    // With nothing selected, the current item stands in, so single-selection lists still report
    // their current row.
    if (result.empty() && IsIndex(listIndex_)) {
        result.push_back(listIndex_);
    }
    return result;
}

void ListControl::AddItem(std::string_view text, int index) {
    // An out-of-range index appends. An insert at or before the current item shifts it; for
    // example, current 2 with an insert at 1 becomes 3.
    if (index < 0 || index > Count()) {
        index = Count();
    }
    items_.insert(items_.begin() + index, ListItem{std::string(text)});
    if (listIndex_ >= index) {
        ++listIndex_;
    }
    OnItemInserted(index);
    // changedIndex_ is set before Notify so the observer can tell which row changed.
    changedIndex_ = index;
    Notify(Change::ItemInserted);
}

void ListControl::RemoveItem(int index) {
    if (!IsIndex(index)) {
        return;
    }
    items_.erase(items_.begin() + index);
    const bool lostCurrent = listIndex_ == index;
    // Removing the current item leaves no current item. Later items move up by one, so current 4
    // becomes 3 after removing 1.
    if (lostCurrent) {
        listIndex_ = -1;
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    OnItemRemoved(index);
    changedIndex_ = index;
    Notify(Change::ItemRemoved);
    if (lostCurrent) {
        OnListIndexChanged();
    }
}

void ListControl::Clear() {
    if (items_.empty()) {
        return;
    }
    // OnListIndexChanged runs only if there was a current item, and only after the observer has
    // seen the cleared list.
    const bool hadCurrent = listIndex_ != -1;
    items_.clear();
    listIndex_ = -1;
    OnItemsCleared();
    Notify(Change::Items);
    if (hadCurrent) {
        OnListIndexChanged();
    }
}

void ListControl::SetItems(std::vector<ListItem> items) {
    const bool hadCurrent = listIndex_ != -1;
    // The old items are cleared through OnItemsCleared, then each new item goes through
    // OnItemInserted, so subclass side tables are rebuilt to match. No onClick runs.
    items_.clear();
    listIndex_ = -1;
    OnItemsCleared();
    items_ = std::move(items);
    for (int index = 0; index < Count(); ++index) {
        OnItemInserted(index);
    }
    Notify(Change::Items);
    if (hadCurrent) {
        OnListIndexChanged();
    }
}

void ListControl::SetItemTexts(const std::vector<std::string>& texts) {
    std::vector<ListItem> items;
    items.reserve(texts.size());
    for (const std::string& text : texts) {
        items.push_back(ListItem{text});
    }
    SetItems(std::move(items));
}

void ListControl::SetItemText(int index, std::string_view text) {
    if (!IsIndex(index) || items_[index].text == text) {
        return;
    }
    items_[index].text = text;
    changedIndex_ = index;
    Notify(Change::ItemText);
    if (index == listIndex_) {
        OnListIndexChanged();
    }
}

// Changes state without notifying and reports whether anything changed. -1 means no current item.
// In a multi-select list only the index moves and the selection flags are left alone.
bool ListControl::ApplyListIndex(int index) {
    if (index != -1 && !IsIndex(index)) {
        return false;
    }
    bool changed = index != listIndex_;
    // A single-selection list only ever selects its current item, so moving the selection touches two
    // items, not the whole list (the build's message list grows by thousands of lines).
    if (!IsMultiSelect()) {
        if (IsIndex(listIndex_) && index != listIndex_)
            items_[listIndex_].selected = false;
        if (index != -1) {
            // Re-applying the same index still counts as a change when that item's flag was clear.
            changed = changed || !items_[index].selected;
            items_[index].selected = true;
        }
    }
    listIndex_ = index;
    return changed;
}

void ListControl::SetListIndex(int index) {
    const int old = listIndex_;
    if (!ApplyListIndex(index)) {
        return;
    }
    // Any change notifies and runs onClick. OnListIndexChanged runs only when the index itself
    // moved.
    Notify(Change::Selection);
    if (old != listIndex_) {
        OnListIndexChanged();
    }
    Run(onClick);
}

void ListControl::SetSelected(int index, bool selected) {
    if (!IsIndex(index)) {
        return;
    }
    // A single-select list routes through the current index. Deselecting an item that isn't
    // current is ignored.
    if (!IsMultiSelect()) {
        if (selected) {
            SetListIndex(index);
        } else if (index == listIndex_) {
            SetListIndex(-1);
        }
        return;
    }
    if (items_[index].selected == selected) {
        return;
    }
    items_[index].selected = selected;
    Notify(Change::Selection);
    Run(onClick);
}

void ListControl::SetChecked(int index, bool checked) {
    if (!IsIndex(index) || items_[index].checked == checked) {
        return;
    }
    items_[index].checked = checked;
    // Checks are sent as a Selection change and raise no event.
    Notify(Change::Selection);
}

void ListControl::SetSelectionFromUser(int listIndex, const std::vector<bool>& selected) {
    if (listIndex != -1 && !IsIndex(listIndex)) {
        return;
    }
    const int old = listIndex_;
    // Runs ApplyListIndex even though the index was already validated above, so single-selection
    // flags follow. Missing entries in `selected` count as false, and a single-select list ignores
    // the vector.
    bool changed = ApplyListIndex(listIndex);
    if (IsMultiSelect()) {
        for (int i = 0; i < Count(); ++i) {
            const bool isSelected = i < static_cast<int>(selected.size()) && selected[i];
            changed = changed || items_[i].selected != isSelected;
            items_[i].selected = isSelected;
        }
    }
    if (!changed) {
        return;
    }
    // The observer is skipped because the window already shows the user's selection.
    OnChanged(Change::Selection);
    if (old != listIndex_) {
        OnListIndexChanged();
    }
    Run(onClick);
}

void ListControl::SetCheckedFromUser(int index, bool checked) {
    if (!IsIndex(index) || items_[index].checked == checked) {
        return;
    }
    items_[index].checked = checked;
    OnChanged(Change::Selection);
    // onItemCheck receives the row index of the check that changed.
    if (onItemCheck) {
        onItemCheck(index);
    }
}

void ListControl::DoubleClick() {
    if (AcceptsInput()) {
        Run(onDblClick);
    }
}

void ListControl::KeyUp(int key) {
    if (AcceptsInput() && onKeyUp) {
        onKeyUp(key);
    }
}

ListBox::ListBox(Form* owner, std::string name, Rect bounds)
    : ListControl(owner, std::move(name), ControlKind::ListBox, bounds) {
    SetBackColor(SystemColor(5));
    SetForeColor(SystemColor(8));
}

// ---- ComboBox ----

ComboBox::ComboBox(Form* owner, std::string name, Rect bounds, Style style)
    : ListControl(owner, std::move(name), ControlKind::ComboBox, bounds), style(style) {
    SetBackColor(SystemColor(5));
    SetForeColor(SystemColor(8));
}

void ComboBox::OnTextChanged() {
    // The first item whose text equals the new text becomes current. Only a Selection notice
    // follows, with no onClick. Text matching no item leaves the index as it was.
    if (style == Style::DropDownList) {
        // A drop-down list can only show one of its items: the text picks the item.
        auto it =
            std::find_if(items_.begin(), items_.end(), [&](const ListItem& i) { return i.text == Text(); });
        if (it != items_.end() && ApplyListIndex(static_cast<int>(it - items_.begin()))) {
            Notify(Change::Selection);
        }
    }
    Run(onChange);
}

void ComboBox::OnListIndexChanged() {
    // The text follows the current item quietly, so onChange doesn't run. With no current item,
    // only a drop-down list blanks its text; the other styles keep whatever was typed.
    if (listIndex_ >= 0) {
        SetTextQuietly(items_[listIndex_].text);
    } else if (style == Style::DropDownList) {
        SetTextQuietly({});
    }
}

// ---- Frame, Picture, ProgressBar ----

Frame::Frame(Form* owner, std::string name, Rect bounds, std::string_view caption)
    : Control(owner, std::move(name), ControlKind::Frame, bounds) {
    SetTextQuietly(caption);
}

Picture::Picture(Form* owner, std::string name, Rect bounds, bool isImage)
    : Control(owner, std::move(name), ControlKind::Picture, bounds), isImage(isImage) {}

void Picture::SetPicturePath(std::string_view path) {
    if (picturePath_ == path) {
        return;
    }
    picturePath_ = path;
    Notify(Change::Picture);
}

void Picture::SetBuiltInPicture(std::string_view name) {
    if (builtIn_ == name) {
        return;
    }
    builtIn_ = name;
    Notify(Change::Picture);
}

void Picture::SetGradient(const Gradient& gradient) {
    if (gradient_ == gradient) {
        return;
    }
    gradient_ = gradient;
    Notify(Change::Picture);
}

void Picture::Click() {
    if (AcceptsInput()) {
        Run(onClick);
    }
}

void Picture::RightClick() {
    if (AcceptsInput()) {
        Run(onRightClick);
    }
}

ProgressBar::ProgressBar(Form* owner, std::string name, Rect bounds)
    : Control(owner, std::move(name), ControlKind::ProgressBar, bounds) {}

void ProgressBar::SetRange(int min, int max) {
    // An empty or inverted range is refused. The value is pulled into the new range; for example,
    // 80 with range 0..50 becomes 50.
    if (min >= max || (min == min_ && max == max_)) {
        return;
    }
    min_ = min;
    max_ = max;
    value_ = std::clamp(value_, min_, max_);
    Notify(Change::Value);
}

void ProgressBar::SetValue(int value) {
    // Out-of-range values are clamped before the equality check, so setting 120 on 0..100 when
    // already at 100 does nothing.
    value = std::clamp(value, min_, max_);
    if (value == value_) {
        return;
    }
    value_ = value;
    Notify(Change::Value);
}

// ---- TreeView ----

TreeView::TreeView(Form* owner, std::string name, Rect bounds)
    : Control(owner, std::move(name), ControlKind::TreeView, bounds) {
    SetBackColor(SystemColor(5));
    SetForeColor(SystemColor(8));
}

const TreeNode* TreeView::FindNode(std::string_view key) const {
    for (const TreeNode& node : nodes_) {
        if (node.key == key) {
            return &node;
        }
    }
    return nullptr;
}

void TreeView::AddNode(const TreeNode& node) {
    // A duplicate key or an unknown parent is refused, and an empty parentKey means a root. This
    // keeps every node after its parent, which RemoveNode relies on.
    if (FindNode(node.key) != nullptr || (!node.parentKey.empty() && FindNode(node.parentKey) == nullptr)) {
        return;
    }
    nodes_.push_back(node);
    Notify(Change::Items);
}

void TreeView::RemoveNode(std::string_view key) {
    if (FindNode(key) == nullptr) {
        return;
    }
    // Nodes come after their parent, so one pass in order finds every descendant.
    std::vector<std::string> removed{std::string(key)};
    const auto isRemoved = [&removed](const std::string& nodeKey) {
        return std::find(removed.begin(), removed.end(), nodeKey) != removed.end();
    };
    // The list grows during the pass. For example, nodes a, b (parent a), c (parent b): removing a
    // collects a, then b, then c.
    for (const TreeNode& node : nodes_) {
        if (!node.parentKey.empty() && isRemoved(node.parentKey)) {
            removed.push_back(node.key);
        }
    }
    std::erase_if(nodes_, [&](const TreeNode& node) { return isRemoved(node.key); });
    // A selection inside the removed subtree is dropped.
    if (isRemoved(selectedKey_)) {
        selectedKey_.clear();
    }
    Notify(Change::Items);
}

void TreeView::SetExpanded(std::string_view key, bool expanded) {
    auto node = std::find_if(nodes_.begin(), nodes_.end(), [key](const TreeNode& n) { return n.key == key; });
    if (node == nodes_.end() || node->expanded == expanded) {
        return;
    }
    node->expanded = expanded;
    Notify(Change::Items);
}

void TreeView::Clear() {
    if (nodes_.empty()) {
        return;
    }
    nodes_.clear();
    selectedKey_.clear();
    Notify(Change::Items);
}

void TreeView::SetSelectedKey(std::string_view key) {
    // An unknown key clears the selection instead of being ignored.
    std::string_view newKey = FindNode(key) != nullptr ? key : std::string_view();
    if (selectedKey_ == newKey) {
        return;
    }
    selectedKey_ = newKey;
    Notify(Change::Selection);
}

void TreeView::SelectNodeFromUser(std::string_view key) {
    if (FindNode(key) == nullptr) {
        return;
    }
    // Unlike SetSelectedKey, this runs onNodeClick even when the key is already selected, and
    // skips the observer.
    selectedKey_ = key;
    OnChanged(Change::Selection);
    Run(onNodeClick);
}

// ---- ListView, TabStrip ----

ListView::ListView(Form* owner, std::string name, Rect bounds)
    : ListControl(owner, std::move(name), ControlKind::ListView, bounds) {
    SetBackColor(SystemColor(5));
    SetForeColor(SystemColor(8));
}

void ListView::SetColumns(std::vector<std::string> headers, std::vector<int> widths) {
    columns = std::move(headers);
    columnWidths = std::move(widths);
    Notify(Change::Items);
}

void ListView::OnItemInserted(int index) {
    // An empty row is inserted only where the sub-item table already reaches `index`. Otherwise
    // the table is left short, and SetSubItem pads it later.
    if (static_cast<int>(subItems.size()) >= index) {
        subItems.insert(subItems.begin() + index, std::vector<std::string>());
    }
}

void ListView::OnItemRemoved(int index) {
    if (index < static_cast<int>(subItems.size())) {
        subItems.erase(subItems.begin() + index);
    }
}

void ListView::OnItemsCleared() {
    subItems.clear();
}

const std::string& ListView::SubItem(int index, int column) const {
    // Column 0 is the item's own text. Columns beyond a row return the shared empty string via
    // ItemText(-1).
    if (column == 0) {
        return ItemText(index);
    }
    if (index < 0 || index >= static_cast<int>(subItems.size()) || column < 1 ||
        column > static_cast<int>(subItems[index].size())) {
        return ItemText(-1);
    }
    return subItems[index][column - 1];
}

void ListView::SetSubItem(int index, int column, std::string_view text) {
    if (column == 0) {
        SetItemText(index, text);
        return;
    }
    if (!IsIndex(index) || column < 1) {
        return;
    }
    // Pads the table to the item count and the row to the column. For example, column 3 on an
    // empty row gives three entries, with the text at position 2.
    if (static_cast<int>(subItems.size()) < Count()) {
        subItems.resize(Count());
    }
    std::vector<std::string>& row = subItems[index];
    if (static_cast<int>(row.size()) < column) {
        row.resize(column);
    }
    if (row[column - 1] == text) {
        return;
    }
    row[column - 1] = text;
    Notify(Change::Items);
}

TabStrip::TabStrip(Form* owner, std::string name, Rect bounds)
    : ListControl(owner, std::move(name), ControlKind::TabStrip, bounds) {}

// ---- Timer ----

Timer::Timer(Form* owner, std::string name, int intervalMs)
    : Control(owner, std::move(name), ControlKind::Timer, Rect{}), interval_(std::max(intervalMs, 0)) {}

void Timer::SetInterval(int milliseconds) {
    // Negative intervals are stored as 0.
    milliseconds = std::max(milliseconds, 0);
    if (milliseconds == interval_) {
        return;
    }
    interval_ = milliseconds;
    Notify(Change::Interval);
}

void Timer::OnChanged(Change change) {
    // Only enable and interval changes reach the host, which is told through TimerChanged.
    if (change == Change::Enabled || change == Change::Interval) {
        Owner().GetHost().TimerChanged(*this);
    }
}

void Timer::Tick() {
    // No enabled check here; the host decides when to tick.
    Run(onTimer);
}

// ---- Menu ----

Menu::Menu(Form* owner, std::string name, std::string_view caption, Menu* parent, std::string_view shortcut)
    : Control(owner, std::move(name), ControlKind::Menu, Rect{}), parent_(parent), shortcut_(shortcut) {
    SetTextQuietly(caption);
}

void Menu::SetChecked(bool checked) {
    if (checked_ == checked) {
        return;
    }
    checked_ = checked;
    Notify(Change::Value);
}

void Menu::Click() {
    // Every menu up the chain must be enabled. A hidden ancestor blocks the click unless it is the
    // top menu, whose parent_ is null. The menu's own visibility is checked next, together with
    // IsSeparator.
    for (const Menu* m = this; m != nullptr; m = m->parent_) {
        if (!m->Enabled() || (!m->Visible() && m != this && m->parent_ != nullptr)) {
            return;
        }
    }
    if (!Visible() || IsSeparator()) {
        return;
    }
    Run(onClick);
}

// ---- Toolbar ----

Toolbar::Toolbar(Form* owner, std::string name, Rect bounds)
    : Control(owner, std::move(name), ControlKind::Toolbar, bounds) {}

bool Toolbar::ButtonEnabled(std::string_view key) const {
    for (const ButtonInfo& b : buttons) {
        if (b.key == key) {
            return b.enabled;
        }
    }
    return false;
}

void Toolbar::SetButtonEnabled(std::string_view key, bool enabled) {
    for (ButtonInfo& b : buttons) {
        // Every button with the key is updated, each with its own notification.
        if (b.key == key && b.enabled != enabled) {
            b.enabled = enabled;
            Notify(Change::Items);
        }
    }
}

void Toolbar::ClickButton(std::string_view key) {
    // A key of "-" is never clicked. An unknown key also fails, because ButtonEnabled reports
    // false for it.
    if (key == "-" || !AcceptsInput() || !ButtonEnabled(key) || !onButtonClick) {
        return;
    }
    onButtonClick(std::string(key));
}

} // namespace ui
