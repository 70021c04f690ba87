// Tests of the tab " Скрипт": the search as the text box counts, find next and its wrap, the script font
// from the settings, "&Обновить скрипт" through the temporary script file, and Notepad.
#include "script/editor/ScriptTextTab.h"

#include "common/Cp1251.h"
#include "platform/AppSettings.h"
#include "script/editor/FrmMain.h"
#include "script/editor/TextSearch.h"
#include "script/format/ScriptWriter.h"
#include "script/tests/DocumentWindowFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace script {
namespace {

// Index of the " Скрипт" page in SSTab1. OpenOnScriptTab selects it before any typing.
constexpr int kScriptTab = 7;

// Builds on DocumentWindowFixture's host_, sandbox_, env_, registry_ and window_, and adds two
// helpers: one opens a form on the script tab, the other edits generated script text.
class ScriptTextTabTest : public DocumentWindowFixture {
  protected:
    // Writing a file under Temp gives the sandbox a Temp folder. The update and Notepad tests then
    // find Temp/PKScriptTemp.scp there.
    ScriptTextTabTest() { sandbox_.WriteHostFile("Temp/.keep", ""); }

    /// `form` shown on its tab " Скрипт" with the text `text`, as if typed.
    void OpenOnScriptTab(FrmMain& form, std::string_view text = {}) {
        Open(form);
        // The tab is selected before the text is set, so the text goes through the host as if
        // typed on the shown tab.
        host_.Select(form, "SSTab1", kScriptTab);
        // An empty text leaves whatever the opened form generated, which the update tests then
        // edit.
        if (!text.empty())
            host_.SetText(form, "txtScript", text);
    }
    // Returns `text` with the first occurrence of `what` replaced by `by`. When `what` is absent,
    // the test fails with `what` in the message and the text comes back unchanged, so a change in
    // the writer's output shows up here rather than as a later mismatch.
    static std::string Replaced(std::string text, std::string_view what, std::string_view by) {
        const std::size_t at = text.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        if (at != std::string::npos)
            text.replace(at, what.size(), by);
        return text;
    }
};

// Each row holds a text, a word, a 1-based start, the case flag and the expected 1-based place,
// where 0 means not found. Places count as the text box does: CR LF counts as two and a character
// outside the BMP also counts as two.
TEST_F(ScriptTextTabTest, SearchCountsAsTheTextBoxAndFoldsCaseByTheLocale) {
    const struct {
        const char* text;
        const char* word;
        int start;
        bool matchCase;
        int found;
    } cases[] = {
        {"ab[Group]cd", "[group]", 1, false, 3},
        {"ab[Group]cd", "[group]", 1, true, 0},
        {"Группа ГРУППА группа", "группа", 1, false, 1},
        {"Группа ГРУППА группа", "группа", 2, false, 8},
        {"Группа ГРУППА группа", "группа", 1, true, 15},
        {"Ёлка и ёлка", "ЁЛКА", 2, false, 8},
        {"Straße ÄÖÜ", "äöü", 1, false, 8},
        {"a\r\nb", "b", 1, true, 4},            // CR LF are two characters
        {"\xF0\x9D\x84\x9Ex", "x", 1, true, 3}, // a character outside the BMP counts two
        {"abc", "", 1, false, 0},
        {"abc", "c", 4, false, 0},
        {"abc", "a", 0, false, 1},
        {"aaa", "aa", 2, false, 2},
    };
    // Traced rows: "[group]" without case is found at 3 in "ab[Group]cd". In "Группа ГРУППА
    // группа", starting at 2 skips the first word and finds "ГРУППА" at 8. Start 0 acts as 1, a
    // start past the end and an empty word both give 0, and "aa" in "aaa" from 2 overlaps and
    // gives 2.
    for (const auto& c : cases) {
        // Names the failing row's text and word in the gtest output.
        SCOPED_TRACE(std::string(c.text) + " / " + c.word);
        EXPECT_EQ(search::Find(c.text, c.word, c.start, c.matchCase, env_), c.found);
    }
}

TEST_F(ScriptTextTabTest, SelectionCoversTheCharactersFound) {
    OpenOnScriptTab(window_, "Привет,\r\nмир 𝄞 мир");
    // "Привет," is 7 characters and CR LF is 2, so the first "мир" starts at 10. Case folding lets
    // "МИР" match it and selects its three letters.
    EXPECT_EQ(search::FindAndSelect(window_.txtScript, "МИР", 1, false, env_), 10);
    EXPECT_EQ(window_.txtScript.SelectedText(), "мир");
    // From 11 the search passes "мир" (10–12), a space and 𝄞, which counts as two (14–15), then
    // another space. The second "мир" is at 17.
    EXPECT_EQ(search::FindAndSelect(window_.txtScript, "мир", 11, true, env_), 17);
    EXPECT_EQ(window_.txtScript.SelectedText(), "мир");
    // A failed search returns 0 and leaves the previous selection in place.
    EXPECT_EQ(search::FindAndSelect(window_.txtScript, "нет", 1, false, env_), 0);
    EXPECT_EQ(window_.txtScript.SelectedText(), "мир"); // not found: the selection stays
}

// sPosition keeps the 1-based place of the last match, and each click searches after it. In "x
// Группа y группа z" the clicks find 3, then 12. The third click finds nothing, warns once and
// resets sPosition to 0, so the fourth click starts over at 3.
TEST_F(ScriptTextTabTest, FindNextGoesOnAfterTheLastPlaceAndWrapsAfterOneWarning) {
    OpenOnScriptTab(window_, "x Группа y группа z");
    ScriptTextTab& tab = window_.scriptText;
    tab.seWord = "группа";
    const struct {
        int position;
        const char* before; // the text before the selection
    } steps[] = {{3, "x "}, {12, "x Группа y "}, {0, nullptr}, {3, "x "}};
    for (const auto& step : steps) {
        // The answer is queued before the click that raises the message box.
        if (step.position == 0)
            host_.ExpectMessageBox(ui::Answer::Ok, "Текст не найден");
        host_.Click(window_, "cmdFindNext");
        EXPECT_EQ(tab.sPosition, step.position);
        if (step.before != nullptr) {
            // SelStart is compared with the byte length of the UTF-8 text before the match.
            EXPECT_EQ(window_.txtScript.SelStart(), static_cast<int>(std::string(step.before).size()));
            EXPECT_EQ(window_.txtScript.SelectedText(), step.position == 3 ? "Группа" : "группа");
        }
    }
    // Across all four clicks exactly one message box appeared, the one from the third click.
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].title, "Поиск");
    EXPECT_EQ(host_.MessageBoxes()[0].style, ui::mb::kExclamation);

    // With the find dialog's "С учетом регистра" checked only the small letters match.
    tab.matchCase = [] { return true; };
    // Resetting sPosition makes the next search start from the beginning of the text.
    tab.sPosition = 0;
    host_.Click(window_, "cmdFindNext");
    EXPECT_EQ(tab.sPosition, 12);
}

// With an empty seWord, cmdFindNext calls onShowFind instead of searching, and sPosition stays 0.
TEST_F(ScriptTextTabTest, FindNextWithNothingSearchedOpensTheFindDialog) {
    OpenOnScriptTab(window_);
    int shown = 0;
    window_.scriptText.onShowFind = [&] { ++shown; };
    host_.Click(window_, "cmdFindNext");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window_.scriptText.sPosition, 0);
}

// Rows: with no settings the font is Courier 10, not bold, not italic. "True" and "true" both turn
// a style on, while "False" and "no" leave it off. A size of "x" falls back to 10.
TEST_F(ScriptTextTabTest, ScriptFontComesFromTheSettings) {
    struct Case {
        const char* name;
        const char* size;
        const char* bold;
        const char* italic;
        ui::Font expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, {"Courier", 10, false, false}},
        {"Courier New", "12", "True", "true", {"Courier New", 12, true, true}},
        {"Lucida Console", "x", "False", "no", {"Lucida Console", 10, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "<none>");
        // Each case writes into the fixture's registry_, and the loop never clears it. The row
        // with no settings must therefore stay first, or earlier rows would leak into it.
        platform::AppSettings settings(registry_, "Pakronix");
        if (c.name != nullptr) {
            settings.SetText("000003", "000002", c.name);
            settings.SetText("000003", "000003", c.size);
            settings.SetText("000003", "000004", c.bold);
            settings.SetText("000003", "000005", c.italic);
        }
        // The font is read when FrmMain is constructed, so the form is built only after the
        // settings are written.
        FrmMain form(host_, platform_);
        const ui::Font& font = form.txtScript.GetFont();
        EXPECT_EQ(font.name, c.expected.name);
        EXPECT_EQ(font.size, c.expected.size);
        EXPECT_EQ(font.bold, c.expected.bold);
        EXPECT_EQ(font.italic, c.expected.italic);
    }
}

// Each case edits the generated text by hand, clicks cmdUpdate, then checks the model and the
// controls that show it.
TEST_F(ScriptTextTabTest, UpdateTakesHandEditsIntoTheModelAndRewritesTheText) {
    const struct {
        const char* what;
        std::string (*edit)(const std::string& text);
        void (*check)(const FrmMain& form);
    } cases[] = {
        {"a new program name under its section",
         [](const std::string& text) {
             // The title's value sits on the line after its Set Option line. The new name also
             // reaches txtProgName and the sample caption.
             return Replaced(text, "MainWindowTitle=\r\nПриложение v. 1.0\r\n",
                             "MainWindowTitle=\r\nМоя программа\r\n");
         },
         [](const FrmMain& form) {
             EXPECT_EQ(form.Model().programName, "Моя программа");
             EXPECT_EQ(form.txtProgName.Text(), "Моя программа");
             EXPECT_EQ(form.lblSampleCaption.Text(), "Установка Моя программа");
         }},
        {"a file line added",
         [](const std::string& text) {
             // A file entry is a name line followed by its path line. The new pair is inserted at
             // the top of the section, so "новый.exe" comes before "a.exe".
             return Replaced(text, "Set Option AllFiles=\r\n",
                             "Set Option AllFiles=\r\nновый.exe\r\nC:\\Папка с пробелами\\новый.exe\r\n");
         },
         [](const FrmMain& form) {
             EXPECT_EQ(form.Model().files.display, std::vector<std::string>({"новый.exe", "a.exe"}));
             EXPECT_EQ(form.lstFiles.Count(), 2);
         }},
        {"the file list section deleted",
         [](const std::string& text) {
             // Deleting the only name and path pair empties the files model, lstFiles and List1.
             return Replaced(text, "Set Option AllFiles=\r\na.exe\r\nC:\\src\\a.exe\r\n", "");
         },
         [](const FrmMain& form) {
             EXPECT_EQ(form.Model().files.Size(), 0u);
             EXPECT_EQ(form.lstFiles.Count(), 0);
             EXPECT_EQ(form.List1.Count(), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrmMain form(host_, platform_);
        OpenOnScriptTab(form);
        // AddToListItem adds a name and AddToListItem2 its path. Regenerate then rewrites
        // txtScript, so every edit starts from writer output that contains a.exe.
        form.AddToListItem("a.exe");
        form.AddToListItem2("C:\\src\\a.exe");
        form.Regenerate();
        const std::string edited = c.edit(form.txtScript.Text());
        host_.SetText(form, "txtScript", edited);
        host_.Click(form, "cmdUpdate");
        // The update writes the box's text plus a final CR LF, in Windows-1251, to the temporary
        // file. The checks that follow show the model taken from that text.
        EXPECT_EQ(sandbox_.ReadHostFile("Temp/PKScriptTemp.scp"), common::cp1251::FromUtf8(edited + "\r\n"));
        c.check(form);
        // One tick of host time passes before the box is compared with the writer's text for the
        // new model.
        host_.AdvanceTime(1);
        EXPECT_EQ(form.txtScript.Text(), format::WriteScriptText(form.Model()));
        // Applying the writer's text again changes nothing.
        const Script applied = form.Model();
        host_.Click(form, "cmdUpdate");
        host_.AdvanceTime(1);
        EXPECT_EQ(form.Model(), applied);
        // Each case unloads its form, so the next case starts with a new one.
        form.Unload();
    }
}

TEST_F(ScriptTextTabTest, UpdateWithATemporaryFileThatCannotBeWrittenChangesNothing) {
    OpenOnScriptTab(window_);
    const Script before = window_.Model();
    // Another window's script lies in the temporary file of the folder that goes away.
    sandbox_.WriteHostFile("Gone/PKScriptTemp.scp",
                           common::cp1251::FromUtf8("Set Option MainWindowTitle=\r\nЧужой\r\nEndScript\r\n"));
    env_.Set("TEMP", "C:\\Gone\\Deeper");
    const std::string edited = Replaced(window_.txtScript.Text(), "Приложение v. 1.0", "Правка");
    host_.SetText(window_, "txtScript", edited);
    // The error is queued before the click. The text box keeps the edit even though nothing was
    // applied.
    host_.ExpectMessageBox(ui::Answer::Ok, "Путь не найден");
    host_.Click(window_, "cmdUpdate");
    EXPECT_EQ(host_.MessageBoxes().back().title, "Ошибка записи");
    EXPECT_EQ(window_.Model(), before);
    EXPECT_EQ(window_.txtScript.Text(), edited);
}

TEST_F(ScriptTextTabTest, NotepadOpensTheTemporaryFileAndNothingComesBackFromIt) {
    OpenOnScriptTab(window_);
    const std::string edited = Replaced(window_.txtScript.Text(), "Приложение v. 1.0", "Из окна");
    host_.SetText(window_, "txtScript", edited);
    // cmdEditText writes the box's text to the temporary file and starts notepad.exe with the
    // quoted file path in a normal window.
    host_.Click(window_, "cmdEditText");
    ASSERT_EQ(processes_.started.size(), 1u);
    EXPECT_EQ(processes_.started[0].program, "C:\\WINDOWS\\system32\\notepad.exe");
    EXPECT_EQ(processes_.started[0].arguments, "\"C:\\Temp\\PKScriptTemp.scp\"");
    EXPECT_EQ(processes_.started[0].mode, platform::WindowMode::Normal);
    EXPECT_EQ(sandbox_.ReadHostFile("Temp/PKScriptTemp.scp"), common::cp1251::FromUtf8(edited + "\r\n"));

    // What Notepad saves is overwritten by the script text before it is read.
    sandbox_.WriteHostFile("Temp/PKScriptTemp.scp",
                           common::cp1251::FromUtf8(Replaced(edited, "Из окна", "Из Блокнота")));
    // The update first rewrites the file from the text box, so Notepad's saved change is lost and
    // the name stays "Из окна".
    host_.Click(window_, "cmdUpdate");
    EXPECT_EQ(window_.Model().programName, "Из окна");
}

} // namespace
} // namespace script
