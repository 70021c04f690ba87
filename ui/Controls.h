// ui/Controls.h: the control kinds our windows are made of. Controls hold their state; the host
// that shows a form keeps its real windows in step with that state through the Observer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Form;

enum class ControlKind {
    Button,
    Label,
    TextBox,
    CheckBox,
    OptionButton,
    ListBox,
    ComboBox,
    Frame,
    Picture,
    ProgressBar,
    TreeView,
    ListView,
    TabStrip,
    Timer,
    Menu,
    Toolbar,
};

std::string_view ToString(ControlKind kind);

/// Position and size in twips (15 twips are one pixel at 96 dots per inch).
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int charset = 0; // 0 lets the system choose; 204 is Cyrillic
};

/// Colours are 0x00BBGGRR, or 0x800000nn for system colour nn (15 button face, 5 window background...).
constexpr std::uint32_t SystemColor(int index) {
    return 0x80000000u | static_cast<std::uint32_t>(index);
}

/// What changed in a control, for the host's real window.
/// Value: check mark, option, progress value, menu check. Items: the list, nodes, columns, tabs or
/// toolbar buttons, as a whole. Selection: list index, selection and check marks, selected node, text
/// selection.
enum class Change {
    Text,
    Enabled,
    Visible,
    Value,
    Items,
    // One item inserted, removed or given a new text, at ListControl::ChangedIndex(): a window may change
    // that item alone instead of refilling.
    ItemInserted,
    ItemRemoved,
    ItemText,
    Selection,
    Font,
    Bounds,
    Colors,
    Picture,
    Interval
};

/// Setting state from code runs the same events as the classic controls did: a text box's or combo
/// box's onChange when its text changes, a check box's onClick when its value changes, an option's
/// onClick when it becomes checked, a list's onClick when its current item or selection changes.
/// Events never run when the new state equals the old one.
class Control {
  public:
    /// Registers the control with `owner` (borrowed: the form outlives its controls). A control made
    /// while its form is loaded gets no window; destroy controls only while their form is not loaded.
    Control(Form* owner, std::string name, ControlKind kind, Rect bounds);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    /// The name forms, tests and the UI driver find the control by; may carry an array index, "lblPName(0)".
    const std::string& Name() const { return name_; }
    ControlKind Kind() const { return kind_; }
    Form& Owner() const { return *owner_; }
    /// The control that contains this one (a frame or picture box), or none.
    Control* Container() const { return container_; }
    /// Positions stay relative to the container. Set before the form is loaded.
    void SetContainer(Control* container) { container_ = container; }

    const std::string& Text() const { return text_; } // caption or text
    void SetText(std::string_view text);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    /// True when the user can reach the control: it and all its containers are enabled and visible.
    bool AcceptsInput() const;
    const Rect& Bounds() const { return bounds_; }
    void SetBounds(const Rect& bounds);
    void SetTop(int top);
    const Font& GetFont() const { return font_; }
    /// Ignored by kinds without a font (see HasFont).
    void SetFont(const Font& font);
    /// Timers, menus, progress bars, toolbars and images have no font.
    bool HasFont() const;
    std::uint32_t BackColor() const { return backColor_; }
    std::uint32_t ForeColor() const { return foreColor_; }
    void SetBackColor(std::uint32_t color);
    void SetForeColor(std::uint32_t color);
    /// Shown when the mouse rests on the control; set before the form is loaded.
    std::string toolTip;

    /// Gives the control the input focus (through the form's host).
    void SetFocus();

    /// Called by the host when the user changed the text in the real window (typing): updates the text
    /// without echoing it back to the window, then runs the change event.
    void SetTextFromUser(std::string_view text);

  protected:
    void Notify(Change change);
    /// Runs after the text changed, from code or from the user.
    virtual void OnTextChanged() {}
    /// Runs after every change, after the observer heard of it.
    virtual void OnChanged(Change change) {}
    /// Sets the text without events, for kinds whose text follows other state.
    void SetTextQuietly(std::string_view text);

  private:
    Form* owner_;
    Control* container_ = nullptr;
    std::string name_;
    ControlKind kind_;
    Rect bounds_;
    std::string text_;
    bool enabled_ = true;
    bool visible_ = true;
    Font font_;
    std::uint32_t backColor_ = SystemColor(15); // button face
    std::uint32_t foreColor_ = SystemColor(18); // button text
};

class Button : public Control {
  public:
    Button(Form* owner, std::string name, Rect bounds, std::string_view caption = {});
    std::function<void()> onClick;
    /// Pressed by Enter anywhere in the form.
    bool isDefault = false;
    /// Pressed by Escape anywhere in the form.
    bool isCancel = false;
    /// Presses the button: runs onClick when the button accepts input.
    void Click();
};

class Label : public Control {
  public:
    Label(Form* owner, std::string name, Rect bounds, std::string_view caption = {});
    bool wordWrap = true;
    bool transparent = false;
    std::function<void()> onClick;
    std::function<void()> onMouseUp;
    /// A left click: runs onMouseUp, then onClick, when the label accepts input.
    void Click();
    /// A label that acts on onMouseUp (set before the form loads) is a link: it shows a hand cursor, and a
    /// click on it is a press and a release of the left button over it (Press, then Release).
    bool IsLink() const { return static_cast<bool>(onMouseUp); }
    /// The left button went down over the label.
    void Press();
    /// The left button went up, over the label or elsewhere: a click when it went down over it.
    void Release(bool overLabel);
    /// The press ended without a release (the mouse was taken away): nothing happens.
    void CancelPress() { pressed_ = false; }

  private:
    bool pressed_ = false;
};

class TextBox : public Control {
  public:
    TextBox(Form* owner, std::string name, Rect bounds, bool multiLine = false);
    bool multiLine;
    bool readOnly = false;
    bool password = false;
    /// False keeps the selection shown while the box has no focus.
    bool hideSelection = true;
    std::function<void()> onChange;

    /// The selection, as byte offsets into Text(), set by code (what the user selects is not read back).
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    /// Clamped to the text; shows the selection and scrolls it into view.
    void SetSelection(int start, int length);
    std::string SelectedText() const;
    /// Replaces the selected text (or inserts at SelStart) and leaves the caret after it.
    void ReplaceSelection(std::string_view text);

  private:
    void OnTextChanged() override;
    int selStart_ = 0, selLength_ = 0;
};

/// Check box and option button: value 0 unchecked, 1 checked (2 greyed for check boxes).
/// Options in the same container form one group: checking one unchecks the others.
class CheckBox : public Control {
  public:
    CheckBox(Form* owner, std::string name, Rect bounds, std::string_view caption = {});
    int Value() const { return value_; }
    /// Values outside 0..2 are ignored. Runs onClick when the value changes.
    virtual void SetValue(int value);
    std::function<void()> onClick;
    /// What a user's click does: toggles and runs onClick, when the box accepts input.
    virtual void Click();

  protected:
    CheckBox(Form* owner, std::string name, ControlKind kind, Rect bounds, std::string_view caption);
    int value_ = 0;
};

class OptionButton : public CheckBox {
  public:
    OptionButton(Form* owner, std::string name, Rect bounds, std::string_view caption = {});
    /// Checks this option, unchecks the others of its group and runs onClick, when it accepts input.
    void Click() override;
    /// 1 checks it (unchecking the others; onClick runs when it was unchecked), 0 unchecks it.
    void SetValue(int value) override;
};

/// List box and combo box items: a text, a selection mark and (checked lists) a check mark.
struct ListItem {
    std::string text;
    bool selected = false;
    bool checked = false;
};

/// Item lists. Every index is checked: a bad index reads as an empty text / false and changes nothing.
class ListControl : public Control {
  public:
    using Control::Control;
    const std::vector<ListItem>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    /// Appends, or inserts before `index` when 0 <= index <= Count().
    void AddItem(std::string_view text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    /// Replaces every item (texts and check marks) in one change, so that a window refills itself once
    /// instead of once for each item; no item is current afterwards. Runs no event.
    void SetItems(std::vector<ListItem> items);
    /// SetItems with these texts, unselected and unchecked.
    void SetItemTexts(const std::vector<std::string>& texts);
    const std::string& ItemText(int index) const;
    void SetItemText(int index, std::string_view text);
    /// The current item (-1 for none), as ListIndex; in single-selection lists also the selected one.
    int ListIndex() const { return listIndex_; }
    /// -1 clears it; other indices outside the list are ignored.
    void SetListIndex(int index);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    bool Checked(int index) const;
    /// A check mark set by code runs no event.
    void SetChecked(int index, bool checked);
    /// Indices of the selected items, in order.
    std::vector<int> SelectedIndices() const;
    /// The selected items, or the current item alone when none is selected (what a Delete acts on).
    std::vector<int> SelectedOrCurrent() const;
    /// The item of the last ItemInserted, ItemRemoved or ItemText change.
    int ChangedIndex() const { return changedIndex_; }
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void(int)> onItemCheck;
    /// A key released while the list has the focus, with its virtual-key code (key::kDelete).
    std::function<void(int)> onKeyUp;

    /// Called by hosts after the user changed the selection in the real window: the current item and,
    /// for multi-selection lists, the selection marks (`selected` may be shorter than the list). Runs
    /// onClick once when anything changed.
    void SetSelectionFromUser(int listIndex, const std::vector<bool>& selected = {});
    /// Called by hosts after the user toggled a check mark: runs onItemCheck(index) when it changed.
    void SetCheckedFromUser(int index, bool checked);
    /// Called by hosts on a double click; runs onDblClick when the list accepts input.
    void DoubleClick();
    /// Called by hosts when a key is released in the list; runs onKeyUp when the list accepts input.
    void KeyUp(int key);

  protected:
    bool IsIndex(int index) const { return index >= 0 && index < Count(); }
    virtual bool IsMultiSelect() const { return false; }
    /// Let subclasses keep data parallel to the items.
    virtual void OnItemInserted(int index) {}
    virtual void OnItemRemoved(int index) {}
    virtual void OnItemsCleared() {}
    /// Runs after ListIndex changed, before onClick.
    virtual void OnListIndexChanged() {}
    /// Sets the current item (and, in single-selection lists, the selection marks) without events;
    /// true when anything changed.
    bool ApplyListIndex(int index);
    std::vector<ListItem> items_;
    int listIndex_ = -1;

  private:
    std::string empty_;
    int changedIndex_ = -1;
};

class ListBox : public ListControl {
  public:
    ListBox(Form* owner, std::string name, Rect bounds);
    bool multiSelect = false;
    bool checkBoxes = false;

  private:
    bool IsMultiSelect() const override { return multiSelect; }
};

/// A drop-down list keeps Text() equal to the current item's text.
class ComboBox : public ListControl {
  public:
    enum class Style { DropDownCombo, DropDownList };
    ComboBox(Form* owner, std::string name, Rect bounds, Style style = Style::DropDownList);
    Style style;
    /// Runs when the text changes (typed, or set by code).
    std::function<void()> onChange;

  private:
    void OnTextChanged() override;
    void OnListIndexChanged() override;
};

class Frame : public Control {
  public:
    Frame(Form* owner, std::string name, Rect bounds, std::string_view caption = {});
};

/// Picture box or image: a picture from a file (bitmap, JPEG or GIF), a picture built into the program,
/// stretched or not, or a plain colour.
class Picture : public Control {
  public:
    Picture(Form* owner, std::string name, Rect bounds, bool isImage = false);
    bool isImage;
    bool stretch = false;
    bool hasBorder = false;
    const std::string& PicturePath() const { return picturePath_; }
    /// Shows the picture of a file; an empty path removes the picture.
    void SetPicturePath(std::string_view path);
    /// The name of a picture built into the program, shown when there is no picture file.
    const std::string& BuiltInPicture() const { return builtIn_; }
    void SetBuiltInPicture(std::string_view name);
    /// A picture drawn from two colours (0x00BBGGRR), top to bottom, stretched over the control; shown
    /// when there is no picture file. Equal colours remove it.
    struct Gradient {
        std::uint32_t top = 0;
        std::uint32_t bottom = 0;
        bool operator==(const Gradient&) const = default;
    };
    const Gradient& GetGradient() const { return gradient_; }
    bool HasGradient() const { return gradient_.top != gradient_.bottom; }
    void SetGradient(const Gradient& gradient);
    /// In an MDI frame: a panel at the top (placed by the form under its toolbars); the documents lie
    /// below it while it is shown.
    bool alignTop = false;
    std::function<void()> onClick;
    std::function<void()> onRightClick;
    /// A left click: runs onClick when the picture accepts input.
    void Click();
    /// A right click: runs onRightClick when the picture accepts input.
    void RightClick();

  private:
    std::string picturePath_;
    std::string builtIn_;
    Gradient gradient_;
};

class ProgressBar : public Control {
  public:
    ProgressBar(Form* owner, std::string name, Rect bounds);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }
    /// Ignored when min >= max; the value is clamped into the new range.
    void SetRange(int min, int max);
    /// Clamped into the range.
    void SetValue(int value);

  private:
    int min_ = 0, max_ = 100, value_ = 0;
};

struct TreeNode {
    std::string key;
    std::string parentKey; // empty for a root node
    std::string text;
    bool expanded = false;
};

class TreeView : public Control {
  public:
    TreeView(Form* owner, std::string name, Rect bounds);
    const std::vector<TreeNode>& Nodes() const { return nodes_; }
    /// Nodes come after their parent; a node whose key is taken or whose parent is unknown is ignored.
    void AddNode(const TreeNode& node);
    void Clear();
    /// The node with `key`, or none.
    const TreeNode* FindNode(std::string_view key) const;
    const std::string& SelectedKey() const { return selectedKey_; }
    /// Removes the node with `key` and every node below it; a removed selection is cleared.
    void RemoveNode(std::string_view key);
    /// Shows or hides the children of the node with `key`.
    void SetExpanded(std::string_view key, bool expanded);
    /// Selects a node from code (no event); an unknown key clears the selection.
    void SetSelectedKey(std::string_view key);
    std::function<void()> onNodeClick;
    /// Called by hosts when the user selected a node: selects it and runs onNodeClick.
    void SelectNodeFromUser(std::string_view key);

  private:
    std::vector<TreeNode> nodes_;
    std::string selectedKey_;
};

/// List view in report mode: column headers and rows of texts.
class ListView : public ListControl {
  public:
    ListView(Form* owner, std::string name, Rect bounds);
    /// Declared before the form loads; SetColumns changes them later.
    std::vector<std::string> columns;
    std::vector<int> columnWidths; // twips
    void SetColumns(std::vector<std::string> headers, std::vector<int> widths);
    /// Row texts after the first column, one vector per item, kept parallel to the items.
    std::vector<std::vector<std::string>> subItems;
    /// Column 1 is the first sub-item; bad indices read as empty and change nothing.
    const std::string& SubItem(int index, int column) const;
    void SetSubItem(int index, int column, std::string_view text);
    bool checkBoxes = false;
    bool multiSelect = false;
    /// A 16 x 16 picture built into the program, shown before every entry's text; set before the form
    /// loads.
    std::string itemPicture;

  private:
    bool IsMultiSelect() const override { return multiSelect; }
    void OnItemInserted(int index) override;
    void OnItemRemoved(int index) override;
    void OnItemsCleared() override;
};

/// Tabs are the items; ListIndex is the selected tab and onClick runs when the user switches.
class TabStrip : public ListControl {
  public:
    TabStrip(Form* owner, std::string name, Rect bounds);
};

/// A timer: onTimer runs every `interval` milliseconds while enabled, the interval is not 0 and the
/// form is loaded. Changing Interval or Enabled restarts the count.
class Timer : public Control {
  public:
    Timer(Form* owner, std::string name, int intervalMs = 0);
    int Interval() const { return interval_; }
    /// Negative values count as 0.
    void SetInterval(int milliseconds);
    std::function<void()> onTimer;
    /// True when the host should run it: enabled, with an interval.
    bool IsRunning() const { return Enabled() && interval_ > 0; }
    /// Runs onTimer (hosts call it when due).
    void Tick();

  private:
    void OnChanged(Change change) override;
    int interval_;
};

/// A menu entry; entries with a parent form the submenu of that entry. "-" is a separator.
/// A shortcut reads like "Ctrl+S", "F5", "Shift+Ctrl+N" or "Del".
class Menu : public Control {
  public:
    Menu(Form* owner, std::string name, std::string_view caption, Menu* parent = nullptr,
         std::string_view shortcut = {});
    Menu* Parent() const { return parent_; }
    const std::string& Shortcut() const { return shortcut_; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool IsSeparator() const { return Text() == "-"; }
    /// A top-level entry whose submenu lists the open document windows of an MDI frame.
    bool windowList = false;
    /// Shown in bold as the pop-up menu's default entry.
    bool isDefault = false;
    std::function<void()> onClick;
    /// Runs onClick when the entry and its parents are enabled and visible.
    void Click();

  private:
    Menu* parent_;
    std::string shortcut_;
    bool checked_ = false;
};

class Toolbar : public Control {
  public:
    Toolbar(Form* owner, std::string name, Rect bounds);
    struct ButtonInfo {
        std::string key;
        std::string tooltip;
        bool enabled = true;
        std::string caption; // the button's text; empty shows the tooltip
        /// A 16 x 16 picture built into the program; a button with one shows it instead of any text.
        std::string picture;
        bool IsSeparator() const { return key == "-"; }
    };
    /// Declared before the form loads; a button with the key "-" is a separator.
    std::vector<ButtonInfo> buttons;
    bool ButtonEnabled(std::string_view key) const;
    void SetButtonEnabled(std::string_view key, bool enabled);
    std::function<void(const std::string& key)> onButtonClick;
    /// Presses a button: runs onButtonClick when the toolbar accepts input and the button is enabled.
    void ClickButton(std::string_view key);
};

} // namespace ui
