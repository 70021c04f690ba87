// workspace/tests/SearchDialogsTest.cpp: the find and replace dialogs, headless, on the document windows
// of a started frame: what they select and replace, the case option, their messages, what they keep
// between openings, and which window they search.
#include "workspace/tests/WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace workspace {
namespace {

// Tab index passed to Select to show the script tab.
constexpr int kScriptTab = 7;
// The first line is 21 characters plus CR LF, so the first "[Group]" starts at index 23 and its
// "Group" at 24. The second "Group" is at index 38, after "[Group]\r\nИмя\r\n[".
const std::string kText = "Pakrona 4 Script File\r\n[Group]\r\nИмя\r\n[Group]\r\nEndScript";

class SearchDialogsTest : public testing::WorkspaceFixture {
  protected:
    /// A new document window on its tab " Скрипт" whose text is `text`, as if typed.
    script::FrmMain& Document(std::string_view text = kText) {
        script::FrmMain& window = frame_->LoadNewDoc();
        host_.AdvanceTime(1);
        host_.Select(window, "SSTab1", kScriptTab);
        // Sets the text through the host, as typing would, rather than through the model.
        host_.SetText(window, "txtScript", text);
        return window;
    }
    // The frame keeps one find and one replace dialog for all document windows, wherever they were
    // opened from.
    FrmSearch& Find() { return frame_->Search().frmSearch; }
    FrmReplace& Replace() { return frame_->Search().frmReplace; }
    void Search(std::string_view word) {
        host_.SetText(Find(), "txtToFind", word);
        host_.Click(Find(), "cmdFind");
    }
    void ReplaceBy(std::string_view word, std::string_view by) {
        host_.SetText(Replace(), "txtToFind", word);
        host_.SetText(Replace(), "txtToReplace", by);
        host_.Click(Replace(), "cmdFind");
    }
};

// Both dialogs show without a modal loop, and cmdFind starts disabled while txtToFind is empty.
TEST_F(SearchDialogsTest, DialogsAreModelessFixedAndWithoutControlBox) {
    Start();
    script::FrmMain& window = Document();
    host_.Click(window, "cmdSearch");
    host_.Click(window, "cmdReplace");
    const struct {
        ui::Form& dialog;
        const char* caption;
        int width, height;
    } cases[] = {{Find(), "Найти", 4785, 960}, {Replace(), "Найти и заменить", 4755, 1185}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_TRUE(c.dialog.IsVisible());
        EXPECT_FALSE(host_.IsModal(c.dialog));
        EXPECT_EQ(c.dialog.Caption(), c.caption);
        EXPECT_EQ(c.dialog.Bounds().width, c.width);
        EXPECT_EQ(c.dialog.Bounds().height, c.height);
        EXPECT_EQ(c.dialog.border, ui::BorderStyle::FixedDialog);
        EXPECT_FALSE(c.dialog.controlBox);
        EXPECT_FALSE(c.dialog.showInTaskbar);
        EXPECT_EQ(c.dialog.startPosition, ui::StartPosition::CenterOwner);
        EXPECT_FALSE(c.dialog.Find("cmdFind")->Enabled());
        EXPECT_EQ(c.dialog.Find("chkMatchCase")->Text(), "С учетом регистра");
    }
    EXPECT_TRUE(host_.Dialogs().empty()); // nothing was shown modally
}

// Each search from the dialog starts at the text's beginning without regard to case: "group"
// selects the first "Group" both times. sPosition is 1-based (25) and SelStart 0-based (24).
TEST_F(SearchDialogsTest, FindSelectsTheFirstOccurrenceEachTimeAndFindNextGoesOn) {
    Start();
    script::FrmMain& window = Document();
    host_.Click(window, "cmdSearch");
    host_.SetText(Find(), "txtToFind", "gr");
    EXPECT_TRUE(Find().cmdFind.Enabled());
    host_.SetText(Find(), "txtToFind", "");
    EXPECT_FALSE(Find().cmdFind.Enabled());
    // The dialog hides after a successful search, so the loop reopens it each time.
    for (int i = 0; i < 2; ++i) {
        host_.Click(window, "cmdSearch");
        Search("group");
        EXPECT_FALSE(Find().IsVisible());
        EXPECT_EQ(window.scriptText.seWord, "group");
        EXPECT_EQ(window.scriptText.sPosition, 25);
        EXPECT_EQ(window.txtScript.SelStart(), 24);
        EXPECT_EQ(window.txtScript.SelectedText(), "Group");
    }
    // Find next continues past the last match, to the second "Group" at 39.
    host_.Click(window, "cmdFindNext");
    EXPECT_EQ(window.scriptText.sPosition, 39);
    EXPECT_EQ(window.txtScript.SelectedText(), "Group");
}

// With match case on, "group" is not found: sPosition stays 0, the word is still stored, and the
// dialog stays open.
TEST_F(SearchDialogsTest, MatchCaseFindsOnlyTheExactLettersAndNotFoundKeepsTheDialog) {
    Start();
    script::FrmMain& window = Document();
    host_.Click(window, "cmdSearch");
    host_.Check(Find(), "chkMatchCase", true);
    host_.ExpectMessageBox(ui::Answer::Ok, "Текст не найден");
    Search("group");
    EXPECT_EQ(host_.MessageBoxes().back().title, "Поиск");
    EXPECT_EQ(host_.MessageBoxes().back().style, ui::mb::kExclamation);
    EXPECT_TRUE(Find().IsVisible());
    EXPECT_EQ(window.scriptText.sPosition, 0);
    EXPECT_EQ(window.scriptText.seWord, "group");
    // Find next takes the find dialog's case option too.
    host_.ExpectMessageBox(ui::Answer::Ok, "Текст не найден");
    host_.Click(window, "cmdFindNext");
    host_.ExpectMessageBox(ui::Answer::Ok, "Текст не найден");
    Search("имя");
    EXPECT_TRUE(Find().IsVisible()); // the box stays checked: "Имя" has a capital
    host_.Check(Find(), "chkMatchCase", false);
    // With match case off, "ИМЯ" finds "Имя", so the case folding covers Cyrillic letters.
    Search("ИМЯ");
    EXPECT_FALSE(Find().IsVisible());
    EXPECT_EQ(window.txtScript.SelectedText(), "Имя");
}

// Each replace works on the first match from the start. "bab" with "a" to "aa" goes baab, baaab,
// baaaab, and rPosition stays 2. In "Замок КЛЮЧ", the second match starts after five letters and a
// blank, at 7. An empty replacement deletes.
TEST_F(SearchDialogsTest, ReplaceChangesOneOccurrenceOfTheTextOnly) {
    const struct {
        const char* text;
        const char* word;
        const char* by;
        int times;
        const char* expected;
        int position;
    } cases[] = {
        {"[Group]\r\nx\r\n[Group]", "[group]", "", 1, "\r\nx\r\n[Group]", 1}, // empty: deletes
        {"bab", "a", "aa", 3, "baaaab", 2},                                   // the same first one
        {"Ключ КЛЮЧ", "ключ", "Замок", 2, "Замок Замок", 7},                  // Cyrillic, any case
        {"one two", "two", "три", 1, "one три", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Start();
        script::FrmMain& window = Document(c.text);
        // The model is copied before the edits and compared after them.
        const script::Script model = window.Model();
        for (int i = 0; i < c.times; ++i) {
            host_.Click(window, "cmdReplace");
            ReplaceBy(c.word, c.by);
            EXPECT_FALSE(Replace().IsVisible());
        }
        EXPECT_EQ(window.txtScript.Text(), c.expected);
        EXPECT_EQ(window.scriptText.rPosition, c.position);
        EXPECT_EQ(window.scriptText.rWord, c.word);
        EXPECT_EQ(window.scriptText.rWord2, c.by);
        EXPECT_EQ(window.Model(), model); // an edit of the text like a typed one
        Stop();
    }
}

// A failed replace leaves the text as it was and rPosition at 0; its message title differs from
// the find dialog's.
TEST_F(SearchDialogsTest, ReplaceNotFoundWarnsWithItsOwnTitleAndKeepsTheDialog) {
    Start();
    script::FrmMain& window = Document();
    host_.Click(window, "cmdReplace");
    host_.Check(Replace(), "chkMatchCase", true);
    host_.ExpectMessageBox(ui::Answer::Ok, "Текст не найден");
    ReplaceBy("endscript", "x");
    EXPECT_EQ(host_.MessageBoxes().back().title, "Поиск и замена");
    EXPECT_TRUE(Replace().IsVisible());
    EXPECT_EQ(window.txtScript.Text(), kText);
    EXPECT_EQ(window.scriptText.rPosition, 0);
    // The replace dialog's case option is its own: the find dialog's box stays unchecked.
    EXPECT_EQ(Find().chkMatchCase.Value(), 0);
}

TEST_F(SearchDialogsTest, DialogsKeepTheirTextsAndKeysWork) {
    Start();
    script::FrmMain& window = Document();
    host_.Click(window, "cmdReplace");
    host_.SetText(Replace(), "txtToFind", "Имя");
    host_.SetText(Replace(), "txtToReplace", "Name");
    host_.Check(Replace(), "chkMatchCase", true);
    // Escape hides the dialog, and reopening it keeps both texts and the case box.
    EXPECT_TRUE(host_.PressEscape(Replace()));
    EXPECT_FALSE(Replace().IsVisible());
    host_.Click(window, "cmdReplace");
    EXPECT_EQ(Replace().txtToFind.Text(), "Имя");
    EXPECT_EQ(Replace().txtToReplace.Text(), "Name");
    EXPECT_EQ(Replace().chkMatchCase.Value(), 1);
    EXPECT_TRUE(Replace().cmdFind.Enabled());
    // Enter runs the replace; match case is on, so "Имя" matches exactly and becomes "Name".
    EXPECT_TRUE(host_.PressEnter(Replace()));
    EXPECT_EQ(window.txtScript.Text(), "Pakrona 4 Script File\r\n[Group]\r\nName\r\n[Group]\r\nEndScript");

    host_.Click(window, "cmdSearch");
    host_.SetText(Find(), "txtToFind", "EndScript");
    // Enter in the find dialog searches and hides it like cmdFind.
    EXPECT_TRUE(host_.PressEnter(Find()));
    EXPECT_FALSE(Find().IsVisible());
    EXPECT_EQ(window.txtScript.SelectedText(), "EndScript");
}

// The dialogs act on whichever window has focus when the search runs. "second window: " is 15
// characters, so "key" is found at 1-based 16. The first window, which opened them, is left alone.
TEST_F(SearchDialogsTest, TheActiveWindowIsSearchedWhateverWindowOpenedTheDialog) {
    Start();
    script::FrmMain& first = Document("first: key");
    script::FrmMain& second = Document("second window: key");
    first.SetFocus();
    host_.Click(first, "cmdSearch");
    host_.Click(first, "cmdReplace");
    second.SetFocus();
    Search("KEY");
    EXPECT_EQ(second.scriptText.sPosition, 16);
    EXPECT_EQ(second.txtScript.SelectedText(), "key");
    EXPECT_EQ(first.scriptText.sPosition, 0);
    EXPECT_EQ(first.scriptText.seWord, "");
    ReplaceBy("key", "ключ");
    EXPECT_EQ(second.txtScript.Text(), "second window: ключ");
    EXPECT_EQ(first.txtScript.Text(), "first: key");
}

// With the last window unloaded, both dialogs report "Текст не найден" and stay visible.
TEST_F(SearchDialogsTest, WithNoDocumentWindowLeftTheDialogsFindNothing) {
    Start();
    script::FrmMain& window = Document();
    host_.Click(window, "cmdSearch");
    host_.Click(window, "cmdReplace");
    window.Unload();
    // The ASSERT ends the test if a document window were still active.
    ASSERT_EQ(frame_->ActiveDocument(), nullptr);
    host_.ExpectMessageBox(ui::Answer::Ok, "Текст не найден");
    Search("Group");
    host_.ExpectMessageBox(ui::Answer::Ok, "Текст не найден");
    ReplaceBy("Group", "x");
    EXPECT_TRUE(Find().IsVisible());
    EXPECT_TRUE(Replace().IsVisible());
}

} // namespace
} // namespace workspace
