// Tests of control state and events: option groups, observer notifications, clicks that must not
// happen, list index safety and list events.
#include "ui/Controls.h"

#include "ui/tests/SampleForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ui::test {
namespace {

// Keeps every control notification as a (control name, change) pair in arrival order and counts
// form notifications apart, so a test can compare the whole sequence and catch both missing and
// repeated notifications.
class RecordingObserver : public Observer {
  public:
    void ControlChanged(Control& control, Change change) override {
        changes.emplace_back(control.Name(), change);
    }
    void FormChanged(Form& form) override { ++formChanges; }
    std::vector<std::pair<std::string, Change>> changes;
    int formChanges = 0;
};

// gtest builds a new fixture for each TEST_F, so each test starts from a freshly constructed
// SampleForm on the fixture's host, with no events or values left over from another test.
class ControlsTest : public HeadlessTest {
  protected:
    SampleForm form{host};
};

// optA and optB share one container and optC and optD another: clicking optB clears optA but
// leaves optC checked, and clicking optD then clears only optC.
TEST_F(ControlsTest, OptionsAreExclusiveWithinTheirContainerOnly) {
    form.optA.SetValue(1);
    form.optC.SetValue(1);
    form.optB.Click();
    EXPECT_EQ(form.optA.Value(), 0);
    EXPECT_EQ(form.optB.Value(), 1);
    EXPECT_EQ(form.optC.Value(), 1) << "another frame's option must stay checked";
    EXPECT_EQ(form.optD.Value(), 0);
    form.optD.Click();
    EXPECT_EQ(form.optC.Value(), 0);
    EXPECT_EQ(form.optB.Value(), 1);
}

// Clicking optB unchecks optA as well, yet only optB's event runs; a SetValue that changes
// nothing, or that unchecks from code, runs none.
TEST_F(ControlsTest, OptionClickRunsOnlyTheCheckedOptionsEvent) {
    form.optA.SetValue(1);
    form.events.clear();
    form.optB.Click();
    EXPECT_EQ(form.events, (std::vector<std::string>{"optB"}));
    form.optB.SetValue(1); // already checked: no event
    EXPECT_EQ(form.events.size(), 1u);
    form.optB.SetValue(0);
    EXPECT_EQ(form.events.size(), 1u) << "unchecking from code runs no event";
}

// Each setter repeated with the same value must stay silent, and the caption change goes to
// FormChanged, not ControlChanged.
TEST_F(ControlsTest, ObserverHearsEachRealChangeOnce) {
    RecordingObserver observer;
    form.SetObserver(&observer);
    form.txtName.SetText("abc");
    form.txtName.SetText("abc");
    form.cmdOk.SetEnabled(false);
    form.cmdOk.SetEnabled(false);
    form.lblLink.SetVisible(false);
    form.chkOption.SetValue(1);
    form.optA.SetValue(1);
    // This is optB's first check; optA's two Value entries in the list below come from the
    // SetValue(1) above and from this uncheck.
    form.optB.SetValue(1); // unchecks optA: two value changes
    form.lstFiles.AddItem("one");
    form.lstFiles.AddItem("zero", 0);
    form.lstFiles.SetListIndex(0);
    form.lstFiles.SetListIndex(0);
    form.cmdOk.SetTop(50);
    form.SetCaption("New");
    // Order matters: the sibling being unchecked (the second optA entry) is reported before optB
    // itself, and the repeated SetText, SetEnabled and SetListIndex calls add nothing.
    const std::vector<std::pair<std::string, Change>> expected = {
        {"txtName", Change::Text},
        {"cmdOk", Change::Enabled},
        {"lblLink", Change::Visible},
        {"chkOption", Change::Value},
        {"optA", Change::Value},
        {"optA", Change::Value},
        {"optB", Change::Value},
        {"lstFiles", Change::ItemInserted},
        {"lstFiles", Change::ItemInserted},
        {"lstFiles", Change::Selection},
        {"cmdOk", Change::Bounds},
    };
    EXPECT_EQ(observer.changes, expected);
    EXPECT_EQ(observer.formChanges, 1);
}

// A window changes one item alone only when it is told which: the change and the item it was about.
TEST_F(ControlsTest, ChangesOfOneItemNameTheItem) {
    // The cases below run one after another on this same list, so each starts from the items the
    // previous case left.
    form.lstFiles.SetItems({{"a"}, {"b"}, {"c"}});
    struct Case {
        std::function<void()> change;
        Change expected;
        int index;
        std::vector<std::string> items;
    };
    // Traced: "last" is added with no index after four items, so it is appended at index 4;
    // RemoveItem(2) then drops "b" from {a, new, b, c, last}.
    const Case cases[] = {
        {[&] { form.lstFiles.AddItem("new", 1); }, Change::ItemInserted, 1, {"a", "new", "b", "c"}},
        {[&] { form.lstFiles.AddItem("last"); }, Change::ItemInserted, 4, {"a", "new", "b", "c", "last"}},
        {[&] { form.lstFiles.RemoveItem(2); }, Change::ItemRemoved, 2, {"a", "new", "c", "last"}},
        {[&] { form.lstFiles.SetItemText(0, "z"); }, Change::ItemText, 0, {"z", "new", "c", "last"}},
        {[&] { form.lstFiles.SetItems({{"only"}}); }, Change::Items, 0, {"only"}},
    };
    // A fresh observer is attached for each case and detached right after, so only that case's own
    // change is counted; the ASSERT stops the loop at the first case that sends none or several.
    for (const Case& c : cases) {
        RecordingObserver observer;
        form.SetObserver(&observer);
        c.change();
        form.SetObserver(nullptr);
        ASSERT_EQ(observer.changes.size(), 1u);
        EXPECT_EQ(observer.changes[0].second, c.expected);
        // Replacing all items is reported as Items with no single index, so ChangedIndex is only
        // checked for one-item changes.
        if (c.expected != Change::Items) {
            EXPECT_EQ(form.lstFiles.ChangedIndex(), c.index);
        }
        std::vector<std::string> items;
        for (const ListItem& item : form.lstFiles.Items())
            items.push_back(item.text);
        EXPECT_EQ(items, c.items);
    }
}

// Text from the user is not reported back to the observer, yet it still runs the box's change
// event; the same text arriving again runs nothing.
TEST_F(ControlsTest, TextFromUserIsNotEchoedButRunsChange) {
    RecordingObserver observer;
    form.SetObserver(&observer);
    form.txtName.SetTextFromUser("typed");
    EXPECT_TRUE(observer.changes.empty());
    EXPECT_EQ(form.txtName.Text(), "typed");
    EXPECT_EQ(form.events, (std::vector<std::string>{"txtName=typed"}));
    form.txtName.SetTextFromUser("typed"); // the window repeating the same text changes nothing
    EXPECT_EQ(form.events.size(), 1u);
}

TEST_F(ControlsTest, ClicksOnControlsThatCannotTakeInputDoNothing) {
    struct Case {
        const char* what;
        std::function<void()> disable;
    };
    const std::vector<Case> cases = {
        {"disabled", [&] { form.cmdOk.SetEnabled(false); }},
        {"invisible", [&] { form.cmdOk.SetVisible(false); }},
    };
    // Both properties are restored before each case, so exactly one of them is off when Click
    // runs.
    for (const Case& c : cases) {
        form.cmdOk.SetEnabled(true);
        form.cmdOk.SetVisible(true);
        form.events.clear();
        c.disable();
        form.cmdOk.Click();
        EXPECT_TRUE(form.events.empty()) << c.what;
    }
    // With both restored, the click runs its event, which shows the empty results above came from
    // the disabling and not from a click that never works.
    form.cmdOk.SetEnabled(true);
    form.cmdOk.SetVisible(true);
    form.events.clear();
    form.cmdOk.Click();
    EXPECT_EQ(form.events, (std::vector<std::string>{"cmdOk"}));
}

// A container that is disabled, or hidden, blocks clicks on the controls inside it, and
// AcceptsInput reflects the container's state.
TEST_F(ControlsTest, ControlsInADisabledFrameTakeNoClicks) {
    form.fraOne.SetEnabled(false);
    form.optA.Click();
    EXPECT_EQ(form.optA.Value(), 0);
    form.fraOne.SetEnabled(true);
    form.fraOne.SetVisible(false);
    form.optA.Click();
    EXPECT_EQ(form.optA.Value(), 0);
    EXPECT_FALSE(form.optA.AcceptsInput());
}

// A check box value set from code runs its click event with the new value, but only when the value
// changes; 7 is refused outright, and Click then toggles 1 to 0.
TEST_F(ControlsTest, CheckBoxValueFromCodeRunsClickLikeTheClassicControl) {
    form.chkOption.SetValue(1);
    form.chkOption.SetValue(1);
    form.chkOption.SetValue(7); // not a check box value: ignored
    form.chkOption.Click();
    EXPECT_EQ(form.events, (std::vector<std::string>{"chkOption=1", "chkOption=0"}));
}

// Out-of-range indices read as empty or false and writes to them are ignored; SetListIndex(5)
// leaves no current item (-1), and AddItem clamps its position: 0 puts "front" first, 99 appends
// "end" at index 3 of {front, a, b, end}.
TEST_F(ControlsTest, BadListIndicesAreHarmless) {
    ListBox& list = form.lstFiles;
    list.AddItem("a");
    list.AddItem("b");
    for (int bad : {-5, -1, 2, 100}) {
        EXPECT_EQ(list.ItemText(bad), "") << bad;
        EXPECT_FALSE(list.Selected(bad)) << bad;
        EXPECT_FALSE(list.Checked(bad)) << bad;
        list.RemoveItem(bad);
        list.SetItemText(bad, "x");
        list.SetSelected(bad, true);
        list.SetChecked(bad, true);
        EXPECT_EQ(list.Count(), 2) << bad;
    }
    list.SetListIndex(5);
    EXPECT_EQ(list.ListIndex(), -1);
    list.AddItem("front", 0);
    list.AddItem("end", 99);
    EXPECT_EQ(list.ItemText(0), "front");
    EXPECT_EQ(list.ItemText(3), "end");
}

// The current index follows its item: "front" inserted before "b" moves it from 1 to 2, removing
// index 0 brings it back to 1, and removing the current item itself leaves -1.
TEST_F(ControlsTest, ListIndexFollowsInsertionsAndRemovals) {
    ListBox& list = form.lstFiles;
    for (const char* t : {"a", "b", "c"}) {
        list.AddItem(t);
    }
    list.SetListIndex(1);
    list.AddItem("front", 0);
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.ItemText(list.ListIndex()), "b");
    list.RemoveItem(0);
    EXPECT_EQ(list.ListIndex(), 1);
    list.RemoveItem(1);
    EXPECT_EQ(list.ListIndex(), -1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// Checks set from code run no event; selection and checks from the user each run one event, and
// repeating the same state runs no further one.
TEST_F(ControlsTest, UserSelectionAndChecksRunListEvents) {
    ListBox& list = form.lstFiles;
    list.checkBoxes = true;
    list.AddItem("a");
    list.AddItem("b");
    list.SetChecked(0, true); // from code: no event
    list.SetSelectionFromUser(1, {false, true});
    list.SetSelectionFromUser(1, {false, true}); // nothing changed: no event
    list.SetCheckedFromUser(1, true);
    list.SetCheckedFromUser(1, true);
    EXPECT_EQ(form.events, (std::vector<std::string>{"lstFiles@1", "lstFiles check 1"}));
    EXPECT_TRUE(list.Checked(0));
    EXPECT_TRUE(list.Selected(1));
    EXPECT_FALSE(list.Selected(0));
}

// The per-item marks and the current item are kept apart: the current item is 2 while marks are
// {0, 2}; removing item 0 shifts marks {0, 1, 2} down to {0, 1}.
TEST_F(ControlsTest, MultiSelectionKeepsMarksApartFromTheCurrentItem) {
    ListBox& list = form.lstFiles;
    list.multiSelect = true;
    for (const char* t : {"a", "b", "c"}) {
        list.AddItem(t);
    }
    list.SetSelectionFromUser(2, {true, false, true});
    EXPECT_EQ(list.SelectedIndices(), (std::vector<int>{0, 2}));
    EXPECT_EQ(list.ListIndex(), 2);
    list.SetSelected(1, true);
    EXPECT_EQ(list.SelectedIndices(), (std::vector<int>{0, 1, 2}));
    list.RemoveItem(0);
    EXPECT_EQ(list.SelectedIndices(), (std::vector<int>{0, 1}));
}

// The combo box text tracks the current item both ways: setting text that matches an item selects
// it, and removing the current item clears both the index and the text.
TEST_F(ControlsTest, DropDownListTextFollowsTheCurrentItem) {
    ComboBox& combo = form.cboKind;
    combo.AddItem("Typical");
    combo.AddItem("Full");
    combo.SetListIndex(1);
    EXPECT_EQ(combo.Text(), "Full");
    combo.SetText("Typical");
    EXPECT_EQ(combo.ListIndex(), 0);
    combo.RemoveItem(0);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
}

// Offsets and lengths count bytes of the UTF-8 text: "мир" is three letters but six bytes, and
// find gives its byte offset, so SetSelection(start, 6) selects exactly it; an out-of-range start
// is clamped to the end with length 0.
TEST_F(ControlsTest, TextSelectionIsClampedAndReplaced) {
    TextBox& box = form.txtName;
    box.SetText("Привет, мир");
    box.SetSelection(100, 5);
    EXPECT_EQ(box.SelStart(), static_cast<int>(box.Text().size()));
    EXPECT_EQ(box.SelLength(), 0);
    const int start = static_cast<int>(box.Text().find("мир"));
    box.SetSelection(start, 6);
    EXPECT_EQ(box.SelectedText(), "мир");
    // Replacing the selection leaves the caret after the inserted text and runs the change event
    // with the new text.
    box.ReplaceSelection("свет");
    EXPECT_EQ(box.Text(), "Привет, свет");
    EXPECT_EQ(box.SelStart(), static_cast<int>(box.Text().size()));
    EXPECT_EQ(form.events.back(), "txtName=Привет, свет");
}

// One click on the label produces both events, the mouse-up one first.
TEST_F(ControlsTest, LabelClickRunsMouseUpThenClick) {
    form.lblLink.Click();
    EXPECT_EQ(form.events, (std::vector<std::string>{"lblLink up", "lblLink click"}));
}

// A link acts when the left button goes up over it after going down over it, never on the press alone.
TEST_F(ControlsTest, ALinkActsOnlyOnAReleaseOverItAfterAPressOnIt) {
    enum Step { kPress, kReleaseOver, kReleaseOff, kCancel };
    const struct {
        const char* what;
        std::vector<Step> steps;
        int clicks;
    } cases[] = {
        {"press only", {kPress}, 0},
        {"press, release over it", {kPress, kReleaseOver}, 1},
        {"press, move off, release", {kPress, kReleaseOff}, 0},
        {"pressed elsewhere, released over it", {kReleaseOver}, 0},
        {"press, mouse taken away, release over it", {kPress, kCancel, kReleaseOver}, 0},
        {"a release off it ends the press", {kPress, kReleaseOff, kReleaseOver}, 0},
        {"two clicks", {kPress, kReleaseOver, kPress, kReleaseOver}, 2},
    };
    EXPECT_TRUE(form.lblLink.IsLink());
    EXPECT_FALSE(form.lblPName0.IsLink());
    // Each case starts with no events and replays its steps; a completed press-and-release over
    // the link counts as one "lblLink up".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form.events.clear();
        for (Step step : c.steps) {
            switch (step) {
            case kPress:
                form.lblLink.Press();
                break;
            case kReleaseOver:
                form.lblLink.Release(true);
                break;
            case kReleaseOff:
                form.lblLink.Release(false);
                break;
            // A cancelled press, like a release off the link, ends the press, so a later release
            // over it finds no press to complete.
            case kCancel:
                form.lblLink.CancelPress();
                break;
            }
        }
        EXPECT_EQ(std::count(form.events.begin(), form.events.end(), "lblLink up"), c.clicks);
    }
}

// The release while disabled runs nothing, and the press does not outlive it: the later release,
// with the link enabled again, runs nothing either.
TEST_F(ControlsTest, ALinkThatTakesNoInputIgnoresItsPress) {
    form.lblLink.Press();
    form.lblLink.SetEnabled(false);
    form.lblLink.Release(true);
    form.lblLink.SetEnabled(true);
    form.lblLink.Release(true);
    EXPECT_TRUE(form.events.empty());
}

// A timer has no font: SetFont is ignored and the default "MS Sans Serif" stays, while a label
// takes the new font.
TEST_F(ControlsTest, FontsOnlyForKindsThatHaveOne) {
    Font font;
    font.name = "Verdana";
    font.charset = 204;
    form.timA.SetFont(font);
    EXPECT_EQ(form.timA.GetFont().name, "MS Sans Serif");
    EXPECT_FALSE(form.timA.HasFont());
    form.lblLink.SetFont(font);
    EXPECT_EQ(form.lblLink.GetFont().name, "Verdana");
}

// A duplicate key and a node whose parent key is unknown are both rejected, leaving 2 nodes;
// selecting an unknown key leaves no selection, and selection by the user runs onNodeClick once.
TEST_F(ControlsTest, TreeNodesNeedKnownParentsAndUniqueKeys) {
    TreeView tree{&form, "tvwKeys", {}};
    tree.AddNode({"root", "", "HKEY_CURRENT_USER"});
    tree.AddNode({"a", "root", "Software"});
    tree.AddNode({"a", "root", "duplicate"});
    tree.AddNode({"b", "missing", "orphan"});
    EXPECT_EQ(tree.Nodes().size(), 2u);
    tree.SetSelectedKey("nope");
    EXPECT_EQ(tree.SelectedKey(), "");
    int clicks = 0;
    tree.onNodeClick = [&] { ++clicks; };
    tree.SelectNodeFromUser("a");
    EXPECT_EQ(tree.SelectedKey(), "a");
    EXPECT_EQ(clicks, 1);
}

// Removing "a" also takes "a1" and "a2", and since "a2" was selected the selection clears;
// removing an unknown key changes neither the nodes nor the selection.
TEST_F(ControlsTest, RemovingATreeNodeTakesItsDescendantsAndTheirSelection) {
    TreeView tree{&form, "tvwKeys", {}};
    tree.AddNode({"root", "", "HKEY_CURRENT_USER"});
    tree.AddNode({"a", "root", "Software"});
    tree.AddNode({"b", "root", "Console"});
    tree.AddNode({"a1", "a", "Pakrona"});
    tree.AddNode({"a2", "a1", "Settings"});
    tree.SetSelectedKey("a2");
    tree.SetExpanded("a", true);
    EXPECT_TRUE(tree.FindNode("a")->expanded);
    tree.RemoveNode("a");
    std::vector<std::string> left;
    for (const TreeNode& node : tree.Nodes())
        left.push_back(node.key);
    EXPECT_EQ(left, (std::vector<std::string>{"root", "b"}));
    EXPECT_EQ(tree.SelectedKey(), "");
    tree.SetSelectedKey("b");
    tree.RemoveNode("unknown");
    EXPECT_EQ(tree.Nodes().size(), 2u);
    EXPECT_EQ(tree.SelectedKey(), "b");
}

// Sub-item 0 is the row's text; inserting "zero" at 0 moves "two" and its "2 KB" to row 2,
// removing row 0 moves them back, and a missing sub-item or row reads as empty.
TEST_F(ControlsTest, ListViewSubItemsStayParallelToRows) {
    ListView view{&form, "lvwPackages", {}};
    view.AddItem("one");
    view.AddItem("two");
    view.SetSubItem(1, 2, "2 KB");
    view.AddItem("zero", 0);
    EXPECT_EQ(view.SubItem(2, 2), "2 KB");
    EXPECT_EQ(view.SubItem(2, 0), "two");
    EXPECT_EQ(view.SubItem(0, 1), "");
    EXPECT_EQ(view.SubItem(9, 9), "");
    view.RemoveItem(0);
    EXPECT_EQ(view.SubItem(1, 2), "2 KB");
}

// A disabled parent menu blocks its entries, while a hidden one does not.
TEST_F(ControlsTest, MenuEntriesUnderADisabledParentTakeNoClicks) {
    form.mnuFile.SetEnabled(false);
    form.mnuFileOpen.Click();
    EXPECT_TRUE(form.events.empty());
    form.mnuFile.SetEnabled(true);
    form.mnuFile.SetVisible(false); // a hidden top menu still serves as a pop-up menu
    form.mnuFileOpen.Click();
    EXPECT_EQ(form.events, (std::vector<std::string>{"mnuFileOpen"}));
}

// The range starts at 0 to 100, so 150 is clamped to 100; SetRange(10, 20) pulls it down to 20,
// the empty range 5 to 5 is refused and leaves the minimum at 10, and -3 is clamped up to it.
TEST_F(ControlsTest, ProgressValueIsClampedIntoTheRange) {
    ProgressBar bar{&form, "proPro", {}};
    bar.SetValue(150);
    EXPECT_EQ(bar.Value(), 100);
    bar.SetRange(10, 20);
    EXPECT_EQ(bar.Value(), 20);
    bar.SetRange(5, 5);
    EXPECT_EQ(bar.Min(), 10);
    bar.SetValue(-3);
    EXPECT_EQ(bar.Value(), 10);
}

// A disabled button and an unknown key both leave onButtonClick uncalled, so only "new" is
// recorded.
TEST_F(ControlsTest, ToolbarButtonsRunOnlyWhenEnabled) {
    Toolbar bar{&form, "tbrMain", {}};
    bar.buttons = {{"new", "Новый", true, "", ""}, {"build", "Создать", true, "", ""}};
    std::vector<std::string> pressed;
    bar.onButtonClick = [&](const std::string& key) { pressed.push_back(key); };
    bar.SetButtonEnabled("build", false);
    bar.ClickButton("build");
    bar.ClickButton("new");
    bar.ClickButton("unknown");
    EXPECT_EQ(pressed, (std::vector<std::string>{"new"}));
}

} // namespace
} // namespace ui::test
