// builder/tests/SettingsWindowsTest.cpp: the custom warning, shortcut and custom dialog windows, and what
// every settings window shows of the document window's script at each showing.
#include "builder/settings/FrmBackground.h"
#include "builder/settings/FrmCustomWarning.h"
#include "builder/settings/FrmDialog.h"
#include "builder/settings/FrmShortCutSettings.h"
#include "builder/tests/BuildFixture.h"
#include "common/Cp1251.h"
#include "common/LineFile.h"
#include "common/package/Warnings.h"
#include "script/format/ScriptWriter.h"
#include "script/model/Background.h"

#include <functional>
#include <memory>

namespace builder::testing {
namespace {

namespace pkg = common::package;

// Fixture that names the program "Demo" in the document window before each test; the package
// folder the shortcut test expects, C:\Demo.install, carries that name.
class SettingsWindowsTest : public BuildFixture {
  protected:
    SettingsWindowsTest() { window_.txtProgName.SetText("Demo"); }
};

// Picks index 3 of the type box and index 1 of the buttons box, and the saved file must hold style
// 36. Then a full build with the file deleted must write the same bytes again, so the build works
// from what onSaved handed it.
TEST_F(SettingsWindowsTest, CustomWarningQuestionWithYesNoIsStyle36AndEveryBuildWritesIt) {
    FrmCustomWarning warning(host_, fs_, compile_);
    warning.packageFolder = [] { return std::string("C:\\Demo.install\\"); };
    warning.onSaved = [this](const pkg::CustomWarning& saved) { build_.SetCustomWarning(saved); };
    warning.Show();
    // A freshly shown window starts on its default text in both boxes, which the selections below
    // move away from.
    EXPECT_EQ(warning.cboButtons.Text(), "Только OK");
    EXPECT_EQ(warning.cboType.Text(), "Информация");
    host_.Select(warning, "cboType", 3);
    host_.Select(warning, "cboButtons", 1);
    host_.SetText(warning, "txtText", "one\r\ntwo\r\nthree");
    // The version is typed with blanks around it, and the read-back check below expects it
    // trimmed.
    host_.SetText(warning, "txtVersion", " 10.0.19045 ");
    host_.Click(warning, "cmdSave");

    EXPECT_TRUE(warning.IsSaved());
    EXPECT_FALSE(warning.IsVisible());
    const std::string bytes = Read("C:\\Demo.install\\warnings.ini");
    // Pins the written file at nine lines, so a change in its layout fails here even when the
    // parsed fields still match.
    EXPECT_EQ(common::linefile::ReadLines(bytes).size(), 9u);
    const std::optional<pkg::WarningFile> read = pkg::ReadWarnings(bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->style, 36);
    EXPECT_EQ(read->version, "10.0.19045");
    // Saving also adds a message to the compile output, checked as its last line.
    EXPECT_EQ(compile_.Lines().back(), "IMessage: Добавлено заказное предупреждение!");

    // The file is deleted before the build, so an equal file afterwards can only have come from
    // the build itself.
    std::filesystem::remove(HostPath("C:\\Demo.install\\warnings.ini"));
    AddFile("a.txt", "alpha");
    SetOption("chkArchiveEm", false);
    RunBuild();
    EXPECT_EQ(Read("C:\\Demo.install\\warnings.ini"), bytes);
}

TEST_F(SettingsWindowsTest, CustomWarningWithoutAPackageFolderWritesNothingAtTheDriveRoot) {
    // No folder given, and a frame without an active document window.
    for (const bool hasFolder : {false, true}) {
        SCOPED_TRACE(hasFolder);
        FrmCustomWarning warning(host_, fs_, compile_);
        // In the true case the callback returns an empty name; in the false case packageFolder
        // stays unset. In both cases the save still counts as done and logs its message, yet no
        // file may appear at the root of C.
        if (hasFolder)
            warning.packageFolder = [] { return std::string(); };
        warning.Show();
        host_.Click(warning, "cmdSave");
        EXPECT_FALSE(Exists("C:\\warnings.ini"));
        EXPECT_TRUE(warning.IsSaved());
        EXPECT_EQ(compile_.Lines().back(), "IMessage: Добавлено заказное предупреждение!");
    }
}

// With every text field cleared, each field is stored as one blank. The list line then reads:
// destination letter D, seven blank fields, window-type index 0, and one last blank.
TEST_F(SettingsWindowsTest, ShortcutWithEveryFieldEmptyIsStoredWithSingleBlanks) {
    FrmShortCutSettings shortcuts(host_, fs_, window_);
    shortcuts.Show();
    for (std::string_view field : {"txtSubFolder", "txtName", "txtObjectName", "txtPath", "txtHotKey",
                                   "txtIcon", "txtWorkingDirectory", "txtDescription"})
        host_.SetText(shortcuts, field, "");
    host_.Click(shortcuts, "cmdAdd");
    // Adding both lists the line and puts it in the document window's model at once, before any
    // save.
    ASSERT_EQ(shortcuts.lstShortcuts.Count(), 1);
    EXPECT_EQ(shortcuts.lstShortcuts.ItemText(0), "D, , , , , , , ,0, ");
    EXPECT_EQ(shortcuts.txtName.Text(), " ");
    EXPECT_EQ(window_.Model().shortcuts, std::vector<std::string>{"D, , , , , , , ,0, "});

    // Save writes into the default package folder only when it exists.
    host_.Click(shortcuts, "cmdSave");
    // The save also did not create the folder.
    EXPECT_FALSE(Exists("C:\\Demo.install"));
    std::filesystem::create_directories(HostPath("C:\\Demo.install"));
    shortcuts.Show();
    // Destination index 1 changes the leading letter from D to P, and window type index 2 puts 2
    // in the ninth field; the name lands in the third field, giving "P, ,App, …,2, ".
    host_.Select(shortcuts, "cboShortcutDest", 1);
    host_.Select(shortcuts, "cboWindowType", 2);
    host_.SetText(shortcuts, "txtName", "App");
    host_.Click(shortcuts, "cmdAdd");
    EXPECT_EQ(shortcuts.lstShortcuts.ItemText(1), "P, ,App, , , , , ,2, ");
    host_.Click(shortcuts, "cmdSave");
    // The save writes every listed line in list order, each ended by CR LF.
    EXPECT_EQ(Read("C:\\Demo.install\\shell.ini"), "D, , , , , , , ,0, \r\nP, ,App, , , , , ,2, \r\n");

    // Showing again keeps the list. Deleting the selected first line removes it from the model at
    // once, leaving only the P line.
    shortcuts.Show();
    host_.Select(shortcuts, "lstShortcuts", 0);
    host_.Click(shortcuts, "cmdDelete");
    EXPECT_EQ(window_.Model().shortcuts, std::vector<std::string>{"P, ,App, , , , , ,2, "});
}

// A cancelled file choice adds nothing. Five chosen files fill the list, and the sixth draws the
// limit message and is refused. The model keeps the bare file name for display and the full path
// as its partner.
TEST_F(SettingsWindowsTest, FiveDialogsAtMostAndMovesAtTheEndsDoNothing) {
    FrmDialog dialogs(host_, window_);
    dialogs.Show();
    host_.ExpectOpenFile(std::nullopt);
    host_.Click(dialogs, "cmdAdd");
    EXPECT_EQ(dialogs.lstFiles.Count(), 0);
    for (int i = 1; i <= 5; ++i) {
        host_.ExpectOpenFile("C:\\dlg\\d" + std::to_string(i) + ".pkd");
        host_.Click(dialogs, "cmdAdd");
    }
    host_.ExpectOpenFile("C:\\dlg\\d6.pkd");
    host_.ExpectMessageBox(ui::Answer::Ok, "Pakrona может обрабатывать только 5 нестандартных диалогов");
    host_.Click(dialogs, "cmdAdd");
    EXPECT_EQ(dialogs.lstFiles.Count(), 5);
    EXPECT_EQ(window_.Model().customDialogs.display.back(), "d5.pkd");
    EXPECT_EQ(window_.Model().customDialogs.partner.back(), "C:\\dlg\\d5.pkd");

    // Down on the last item and Up on the first change nothing. Down on the first swaps it with
    // the second in both lists. The selection follows it to index 1, and the model's order changes
    // with it.
    host_.Select(dialogs, "lstFiles", 4);
    host_.Click(dialogs, "cmdDown");
    EXPECT_EQ(dialogs.lstFiles.ItemText(4), "d5.pkd");
    host_.Select(dialogs, "lstFiles", 0);
    host_.Click(dialogs, "cmdUp");
    EXPECT_EQ(dialogs.lstFiles.ItemText(0), "d1.pkd");
    host_.Click(dialogs, "cmdDown");
    EXPECT_EQ(dialogs.lstFiles.ItemText(1), "d1.pkd");
    EXPECT_EQ(dialogs.lstRealFiles.ItemText(1), "C:\\dlg\\d1.pkd");
    EXPECT_EQ(dialogs.lstFiles.ListIndex(), 1);
    EXPECT_EQ(window_.Model().customDialogs.display[0], "d2.pkd");
    // Delete removes the selected entry, index 1 at this point, leaving four pairs.
    host_.Click(dialogs, "cmdDelete");
    EXPECT_EQ(window_.Model().customDialogs.Size(), 4u);
}

} // namespace
} // namespace builder::testing

namespace builder::testing {
namespace {

// Collects a list control's item texts in order, so whole lists compare at once.
std::vector<std::string> ItemTexts(const ui::ListControl& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.Count(); ++i)
        texts.push_back(list.ItemText(i));
    return texts;
}

/// The 21 background values as the window's controls show them, in script form.
std::vector<std::string> ShownBackground(ui::Form& form) {
    std::vector<std::string> values;
    for (int k = 0; k < script::kBackgroundValueCount; ++k) {
        ui::Control* control = form.Find(script::BackgroundControlName(k));
        // Each value is read from the control named for its index and cast by the kind the model
        // gives it. A check box gives its value and a combo box its list index, both as decimal
        // text, so the result lines up with BackgroundValueText.
        switch (script::BackgroundValueKindOf(k)) {
        case script::BackgroundValueKind::Flag:
            values.push_back(std::to_string(static_cast<ui::CheckBox*>(control)->Value()));
            break;
        case script::BackgroundValueKind::Index:
            values.push_back(std::to_string(static_cast<ui::ComboBox*>(control)->ListIndex()));
            break;
        case script::BackgroundValueKind::Text:
            values.push_back(control->Text());
            break;
        }
    }
    return values;
}

// The same values read from the model's background index by index, so the two vectors are equal
// only when every control shows its value.
std::vector<std::string> HeldBackground(const script::Script& script) {
    std::vector<std::string> values;
    for (int k = 0; k < script::kBackgroundValueCount; ++k)
        values.push_back(script::BackgroundValueText(script.background, k));
    return values;
}

// All display texts followed by all partner texts, the same order in which the dialogs case joins
// lstFiles and lstRealFiles.
std::vector<std::string> PairTexts(const script::PairList& list) {
    std::vector<std::string> texts = list.display;
    texts.insert(texts.end(), list.partner.begin(), list.partner.end());
    return texts;
}

// A second script, kept here in UTF-8 and written to disk in Windows-1251. Its background values,
// dialog pair and two shortcuts must all differ from what the edits leave, so each showing after
// loading it must show something new.
const std::string kOtherScript = "Pakrona 4 Script File\r\n"
                                 "\r\n"
                                 "Set Option MainWindowTitle=\r\n"
                                 "Demo\r\n"
                                 "Set Option WindowType*EXWINDTYPE=\r\n"
                                 "1\r\n"
                                 "1\r\n"
                                 "&H00112233&\r\n"
                                 "Другое окно\r\n"
                                 "Другой низ\r\n"
                                 "Arial\r\n"
                                 "10\r\n"
                                 "1\r\n"
                                 "0\r\n"
                                 "1\r\n"
                                 "&H00FF00&\r\n"
                                 "Другой верх\r\n"
                                 "Verdana\r\n"
                                 "20\r\n"
                                 "0\r\n"
                                 "1\r\n"
                                 "0\r\n"
                                 "&H0000FF&\r\n"
                                 "0\r\n"
                                 "&H808080&\r\n"
                                 "C:\\pic\\другой.bmp\r\n"
                                 "Set Option CustomDialogs=\r\n"
                                 "other.pkd\r\n"
                                 "C:\\dlg\\other.pkd\r\n"
                                 "Set Option ShortcutList=\r\n"
                                 "S, ,Другой, , , , , ,0, \r\n"
                                 "A, ,Второй, , , , , ,1, \r\n"
                                 "EndScript\r\n";

class SettingsShowingTest : public SettingsWindowsTest {
  protected:
    // One settings window under test. make builds a fresh form, and edit changes one setting
    // through its controls. shown reads what the controls show, and held reads the same values
    // from the model in the same order, so the two compare directly.
    struct Case {
        std::string_view window;
        std::function<std::unique_ptr<ui::Form>()> make;
        /// One change through the controls.
        std::function<void(ui::Form&)> edit;
        std::function<std::vector<std::string>(ui::Form&)> shown;
        std::function<std::vector<std::string>(const script::Script&)> held;
    };

    // The background, dialog and shortcut windows, each with an edit that must change its part of
    // the model.
    std::vector<Case> Cases() {
        return {
            {"frmBackground", [this] { return std::make_unique<FrmBackground>(host_, window_); },
             [this](ui::Form& form) {
                 host_.Select(form, "cboBack", 2);
                 host_.SetText(form, "txtCaption", "Своё окно");
             },
             ShownBackground, HeldBackground},
            {"frmDialog", [this] { return std::make_unique<FrmDialog>(host_, window_); },
             [this](ui::Form& form) {
                 host_.ExpectOpenFile("C:\\dlg\\new.pkd");
                 host_.Click(form, "cmdAdd");
             },
             [](ui::Form& form) {
                 auto& dialogs = static_cast<FrmDialog&>(form);
                 std::vector<std::string> texts = ItemTexts(dialogs.lstFiles);
                 const std::vector<std::string> paths = ItemTexts(dialogs.lstRealFiles);
                 texts.insert(texts.end(), paths.begin(), paths.end());
                 return texts;
             },
             [](const script::Script& script) { return PairTexts(script.customDialogs); }},
            {"frmShortCutSettings",
             [this] { return std::make_unique<FrmShortCutSettings>(host_, fs_, window_); },
             [this](ui::Form& form) {
                 host_.SetText(form, "txtName", "Новый");
                 host_.Click(form, "cmdAdd");
             },
             [](ui::Form& form) { return ItemTexts(static_cast<FrmShortCutSettings&>(form).lstShortcuts); },
             [](const script::Script& script) { return script.shortcuts; }},
        };
    }

    // The document window's script text, compared with the writer's output to check that saving
    // regenerated it.
    std::string ScriptText() const { return window_.txtScript.Text(); }
};

TEST_F(SettingsShowingTest, EveryShowingShowsTheScriptAsItStandsAndSavingRegenerates) {
    WriteFile("C:\\other.scp", common::cp1251::FromUtf8(kOtherScript));
    for (const Case& c : Cases()) {
        SCOPED_TRACE(std::string(c.window));
        // Each case starts from an empty model named Demo, regenerated so the script text matches
        // the model before the window first shows.
        window_.Model() = script::Script();
        window_.Model().programName = "Demo";
        window_.Regenerate();
        const std::unique_ptr<ui::Form> form = c.make();

        form->Show();
        // The first showing must mirror the model exactly.
        EXPECT_EQ(c.shown(*form), c.held(window_.Model()));
        const std::vector<std::string> before = c.held(window_.Model());
        c.edit(*form);
        host_.Click(*form, "cmdSave");
        EXPECT_FALSE(form->IsVisible());
        const std::vector<std::string> edited = c.held(window_.Model());
        // The edit must have reached the model by the time cmdSave closes the window.
        EXPECT_NE(edited, before);
        EXPECT_EQ(ScriptText(), script::format::WriteScriptText(window_.Model()));

        // The same script shown again keeps every setting.
        form->Show();
        // Showing again after a save shows the edited values, and saving with no change keeps
        // them.
        EXPECT_EQ(c.shown(*form), edited);
        host_.Click(*form, "cmdSave");
        EXPECT_EQ(c.held(window_.Model()), edited);

        // Another script read into the window: the next showing is of that script, and saving it
        // unchanged keeps it.
        ASSERT_TRUE(window_.LoadIt("C:\\other.scp").ok());
        const std::vector<std::string> other = c.held(window_.Model());
        ASSERT_NE(other, edited);
        form->Show();
        EXPECT_EQ(c.shown(*form), other);
        host_.Click(*form, "cmdSave");
        EXPECT_EQ(c.held(window_.Model()), other);
        EXPECT_EQ(ScriptText(), script::format::WriteScriptText(window_.Model()));
    }
}

// The shortcut added first belongs to the earlier script. After loading the other script, index 1
// is that script's second shortcut, so deleting it leaves only the first. The written script must
// then place that entry right before the next option line.
TEST_F(SettingsShowingTest, DeletingAShortcutAfterAnotherScriptRemovesTheSelectedOne) {
    WriteFile("C:\\other.scp", common::cp1251::FromUtf8(kOtherScript));
    FrmShortCutSettings shortcuts(host_, fs_, window_);
    shortcuts.Show();
    host_.Click(shortcuts, "cmdAdd");
    host_.Click(shortcuts, "cmdSave");
    ASSERT_TRUE(window_.LoadIt("C:\\other.scp").ok());
    shortcuts.Show();
    host_.Select(shortcuts, "lstShortcuts", 1);
    host_.Click(shortcuts, "cmdDelete");
    host_.Click(shortcuts, "cmdSave");
    EXPECT_EQ(window_.Model().shortcuts, std::vector<std::string>{"S, ,Другой, , , , , ,0, "});
    EXPECT_NE(ScriptText().find("S, ,Другой, , , , , ,0, \r\nSet Option DefaultFolder="), std::string::npos);
}

} // namespace
} // namespace builder::testing
