// Tests of the document window's script: regeneration on the virtual clock, the file list operations,
// LoadIt, the Open and Save commands with their dialogs and messages, and the temporary script file.
#include "script/editor/FrmMain.h"

#include "common/Cp1251.h"
#include "script/format/ScriptWriter.h"
#include "script/tests/DocumentWindowFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace script {
namespace {

// Drives FrmMain through the headless host. The model is a Script, whose fields are bound to
// controls, and txtScript holds format::WriteScriptText of that model. Most edits arm the one-shot
// Timer1 of interval 1, so several edits before the next tick cost a single regeneration, while
// the default-folder edits, adding files and clearing regenerate at once. LoadIt reads a
// Windows-1251 script into the model and the controls, and the Open and Save commands wrap their
// file dialogs and error boxes around it. The open-failure message is an error number followed by
// this tail.
const std::string kOpenFailureTail = " ошибка при открытии документа.\r\n"
                                     "\r\n"
                                     "Возможно, вы пытаетесь открыть файл скрипта\r\n"
                                     "созданный в более старой версии Pakrona.\r\n"
                                     "\r\n"
                                     "Кроме того, этот файл может быть занят другим приложением.";
// This text is shown when saving fails because the folder is missing or the path is a folder.
const std::string kPathFailureText =
    "Путь не найден или вы не имеете привелегий администратора, чтобы записать файл. Проверьте, все ли в "
    "порядке с папкой для записи файла. Если она имеет личный (private) доступ с паролем, то файл записан не "
    "будет.";

/// Counts the changes of each control by name, as a real window hears of them.
struct ChangeCounter : ui::Observer {
    // Every change the window reports adds one to the count for that control's name, so a list
    // refilled in one step counts once.
    void ControlChanged(ui::Control& control, ui::Change) override { ++changes[control.Name()]; }
    void FormChanged(ui::Form&) override {}
    std::map<std::string, int> changes;
};

class FrmMainTest : public DocumentWindowFixture {
  protected:
    FrmMainTest() {
        // These fonts become the items of cboFonts, in this order.
        host_.SetScreenFonts({"Arial", "Tahoma", "Times New Roman", "Verdana"});
        // Writing a placeholder creates the Temp and Out folders that the temporary-file and save
        // tests write into.
        sandbox_.WriteHostFile("Temp/.keep", "");
        sandbox_.WriteHostFile("Out/.keep", "");
    }

    /// Writes a script file on drive C: in Windows-1251 from UTF-8 text.
    void WriteScript(std::string_view below, std::string_view text) {
        // The script reader expects Windows-1251, so the UTF-8 source text is converted first.
        sandbox_.WriteHostFile(below, common::cp1251::FromUtf8(text));
    }
};

// A script with every kind of content, lines after "EndScript" and LF line ends.
const std::string kSampleScript = "Pakrona 4 Script File\n"
                                  "\n"
                                  "Set Option MainWindowTitle=\n"
                                  "Учёт 2.0\n"
                                  "Set Option UseUnpak=\n"
                                  " 0\n"
                                  "Set Option UseArchiver=\n"
                                  " 0\n"
                                  "Set Option NoMaintenance=\n"
                                  " 1\n"
                                  "Set Option AutoReg=\n"
                                  " 0\n"
                                  "Set Option DefaultFont=\n"
                                  "Verdana\n"
                                  "Set Option AllFiles=\n"
                                  "readme.txt\n"
                                  "C:\\src\\readme.txt\n"
                                  "[Group]\n"
                                  "\n"
                                  "Set Option WindowType*EXWINDTYPE=\n"
                                  "1\n"
                                  "2\n"
                                  "Set Option CustomDialogs=\n"
                                  "d.pkd\n"
                                  "C:\\d.pkd\n"
                                  "Set Option ShortcutList=\n"
                                  "D,Папка,Ярлык, , , , , ,0, \n"
                                  "Set Option DefaultFolder=\n"
                                  "$programfiles\\Учёт\n"
                                  "Set Option DisableFolderChange=\n"
                                  "1\n"
                                  "EndScript\n"
                                  "not read\n";

// Show leaves txtScript empty and arms Timer1. One tick fills it with the default script and
// disables the timer.
TEST_F(FrmMainTest, NewWindowShowsTheNewScriptAtTheFirstTick) {
    window_.Show();
    EXPECT_EQ(window_.txtScript.Text(), "");
    EXPECT_TRUE(window_.Timer1.Enabled());
    EXPECT_EQ(window_.Timer1.Interval(), 1);
    host_.AdvanceTime(1);
    EXPECT_EQ(window_.txtScript.Text(), format::WriteScriptText(Script()));
    EXPECT_FALSE(window_.Timer1.Enabled()); // one-shot
    EXPECT_EQ(window_.Model(), Script());
    EXPECT_EQ(window_.txtProgName.Text(), "Приложение v. 1.0");
    EXPECT_EQ(window_.cboFonts.Text(), "Tahoma");
    EXPECT_EQ(ItemTexts(window_.cboFonts),
              std::vector<std::string>({"Arial", "Tahoma", "Times New Roman", "Verdana"}));
    // The uninstall box is set when the uninstaller is not used, so the default of 0 means it is
    // used.
    EXPECT_EQ(window_.chkDontUseUninstall.Value(), 0);
    EXPECT_EQ(window_.chkAutoReg.Value(), 1);
    EXPECT_EQ(window_.chkArchiveEm.Value(), 1);
    EXPECT_EQ(window_.chkNoMt.Value(), 0);
    EXPECT_EQ(window_.chkNoFChange.Value(), 0);
    EXPECT_EQ(window_.Caption(), "Скрипт");
}

TEST_F(FrmMainTest, TypingFasterThanTheTimerCostsOneRegeneration) {
    Open();
    int regenerations = 0;
    // Each regeneration writes txtScript once, and this counter records those writes.
    window_.txtScript.onChange = [&] { ++regenerations; };
    host_.Select(window_, "SSTab1", 1);
    for (const char* typed : {"М", "Мо", "Мой", "Мой ", "Мой п"})
        host_.SetText(window_, "txtProgName", typed);
    // Five edits before a tick regenerate nothing yet, and the one tick then regenerates once,
    // with the last text.
    EXPECT_EQ(regenerations, 0);
    host_.AdvanceTime(1);
    EXPECT_EQ(regenerations, 1);
    EXPECT_NE(window_.txtScript.Text().find("MainWindowTitle=\r\nМой п\r\n"), std::string::npos);

    // Letters slower than the timer: one regeneration per tick.
    host_.Select(window_, "SSTab1", 1);
    host_.SetText(window_, "txtProgName", "A");
    host_.AdvanceTime(1);
    host_.SetText(window_, "txtProgName", "AB");
    host_.AdvanceTime(1);
    // After "A" and a tick, then "AB" and a tick, the count is 3. The long wait adds none, because
    // the timer disables itself after firing.
    host_.AdvanceTime(1000);
    EXPECT_EQ(regenerations, 3);
    EXPECT_EQ(window_.Model().programName, "AB");
}

TEST_F(FrmMainTest, OptionsAndFontRegenerateAtTheNextTick) {
    struct Case {
        const char* control;
        std::string expected;
    };
    const Case cases[] = {
        {"chkArchiveEm", "Set Option UseArchiver=\r\n 0\r\n"},
        {"chkNoMt", "Set Option NoMaintenance=\r\n 1\r\n"},
        {"chkDontUseUninstall", "Set Option UseUnpak=\r\n 0\r\n"},
        {"chkAutoReg", "Set Option AutoReg=\r\n 0\r\n"},
    };
    // A fresh window is used for each case, because each click toggles its box from the default.
    // chkArchiveEm goes from 1 to 0, chkNoMt from 0 to 1, chkDontUseUninstall from 0 to 1, giving
    // UseUnpak 0, and chkAutoReg from 1 to 0.
    for (const Case& c : cases) {
        FrmMain form(host_, platform_);
        Open(form);
        const std::string before = form.txtScript.Text();
        host_.Select(form, "SSTab1", 6);
        host_.Click(form, c.control);
        // The click changes the model but not the text until the next tick.
        EXPECT_EQ(form.txtScript.Text(), before) << c.control;
        host_.AdvanceTime(1);
        EXPECT_NE(form.txtScript.Text().find(c.expected), std::string::npos) << c.control;
        form.Unload();
    }

    FrmMain form(host_, platform_);
    Open(form);
    host_.Select(form, "SSTab1", 1);
    host_.SetText(form, "cboFonts", "Courier New");
    host_.AdvanceTime(1);
    EXPECT_NE(form.txtScript.Text().find("DefaultFont=\r\nCourier New\r\n"), std::string::npos);
    // Picking item 3, Verdana, sets the model's font at once, while the text still waits for the
    // tick.
    host_.Select(form, "cboFonts", 3);
    EXPECT_EQ(form.Model().defaultFont, "Verdana");
    host_.AdvanceTime(1);
    EXPECT_NE(form.txtScript.Text().find("DefaultFont=\r\nVerdana\r\n"), std::string::npos);
}

TEST_F(FrmMainTest, DefaultFolderAndLockRegenerateAtOnce) {
    Open();
    host_.Select(window_, "SSTab1", 6);
    host_.SetText(window_, "txtFolder", "C");
    // Each keystroke in the folder box regenerates the script at once, with no tick.
    EXPECT_NE(window_.txtScript.Text().find("DefaultFolder=\r\nC\r\n"), std::string::npos);
    host_.SetText(window_, "txtFolder", "C:");
    EXPECT_NE(window_.txtScript.Text().find("DefaultFolder=\r\nC:\r\n"), std::string::npos);
    host_.Click(window_, "chkNoFChange");
    // The lock is the last option, so the text ends with it and EndScript and has no trailing
    // CRLF.
    EXPECT_TRUE(window_.txtScript.Text().ends_with("DisableFolderChange=\r\n1\r\nEndScript"));
    EXPECT_TRUE(window_.Model().lockDefaultFolder);
    // Both edits regenerated directly and left the timer unarmed.
    EXPECT_FALSE(window_.Timer1.Enabled());
}

TEST_F(FrmMainTest, HandEditsAreLostAtTheNextRegeneration) {
    Open();
    host_.Select(window_, "SSTab1", 7);
    host_.SetText(window_, "txtScript", "typed by hand");
    host_.AdvanceTime(100);
    // Without an edit the timer is never armed, so the hand-typed text survives any wait.
    EXPECT_EQ(window_.txtScript.Text(), "typed by hand"); // nothing regenerates without an edit
    window_.AddToListItem("app.exe");
    window_.AddToListItem2("C:\\src\\app.exe");
    // Regenerating rebuilds the text from the model alone, and the hand-typed text is lost.
    window_.Regenerate();
    Script expected;
    expected.files.display = {"app.exe"};
    expected.files.partner = {"C:\\src\\app.exe"};
    EXPECT_EQ(window_.txtScript.Text(), format::WriteScriptText(expected));
}

TEST_F(FrmMainTest, EntriesOfOneCommandGoBeforeTheFocusedEntryInOrder) {
    Open();
    for (const char* name : {"a", "b", "c"}) {
        window_.AddToListItem(name);
        window_.AddToListItem2(std::string("C:\\") + name);
    }
    // With no focus set, "a", "b" and "c" were appended at the end. Selecting "b" also selects its
    // partner in List1.
    host_.Select(window_, "lstFiles", 1);
    EXPECT_EQ(window_.List1.ListIndex(), 1); // the partner is selected with its entry
    for (const char* name : {"x", "y"}) {
        window_.AddToListItem(name);
        window_.AddToListItem2(std::string("C:\\") + name);
    }
    const std::vector<std::string> display = {"a", "x", "y", "b", "c"};
    const std::vector<std::string> partner = {"C:\\a", "C:\\x", "C:\\y", "C:\\b", "C:\\c"};
    EXPECT_EQ(window_.Model().files.display, display);
    EXPECT_EQ(window_.Model().files.partner, partner);
    EXPECT_EQ(ItemTexts(window_.lstFiles), display);
    EXPECT_EQ(ItemTexts(window_.List1), partner);
    // "x" and "y" go in before "b" in the order added, so "b" moves to index 3 and the focus
    // follows it.
    EXPECT_EQ(window_.lstFiles.ListIndex(), 3);
    EXPECT_FALSE(window_.List1.Visible());
}

TEST_F(FrmMainTest, GroupBlocksAndClearingKeepTheListsInStep) {
    Open();
    window_.AddToListItem("a.exe");
    window_.AddToListItem2("C:\\a.exe");
    // A block with a modify flag has nine lines, and one with std::nullopt has seven, with no
    // ModifyFlag line, so the total is 1 + 9 + 7 = 17.
    window_.AppendGroupBlock("Группа", "\\Группа", "Описание", true);
    window_.AppendGroupBlock("Импорт", "\\Импорт", "", std::nullopt);
    EXPECT_EQ(window_.lstFiles.Count(), 1 + 9 + 7);
    EXPECT_EQ(ItemTexts(window_.lstFiles), window_.Model().files.display);
    EXPECT_EQ(ItemTexts(window_.List1), window_.Model().files.partner);
    // Row 1 is the "[Group]" line, whose partner is empty.
    EXPECT_EQ(window_.List1.ItemText(1), "");

    window_.Model().shortcuts = {"D,a,b,c,d,e,f,g,0,h"};
    // Clearing the shortcuts leaves the file list with all 17 rows.
    window_.ClearList(ListId::Shortcuts);
    EXPECT_TRUE(window_.Model().shortcuts.empty());
    EXPECT_EQ(window_.lstFiles.Count(), 17);
    window_.ClearList(ListId::Files);
    EXPECT_EQ(window_.lstFiles.Count(), 0);
    EXPECT_EQ(window_.List1.Count(), 0);
    EXPECT_EQ(window_.Model().files.Size(), 0u);
}

TEST_F(FrmMainTest, OpenReadsTheScriptIntoModelControlsAndText) {
    WriteScript("Scripts/Учёт.scp", kSampleScript);
    Open();
    host_.ExpectOpenFile("C:\\Scripts\\Учёт.scp");
    host_.Select(window_, "SSTab1", 7);
    ChangeCounter counter;
    window_.SetObserver(&counter);
    host_.Click(window_, "cmdLoadScript");
    // Each list refills in one change; the default folder and its lock wait for the one regeneration.
    EXPECT_EQ(counter.changes["lstFiles"], 1);
    EXPECT_EQ(counter.changes["List1"], 1);
    EXPECT_EQ(counter.changes["txtScript"], 1);
    EXPECT_TRUE(window_.Timer1.Enabled());

    ASSERT_EQ(host_.fileDialogs.size(), 1u);
    EXPECT_EQ(host_.fileDialogs[0].title, "Открытие скрипта");
    EXPECT_EQ(host_.fileDialogs[0].filter, "Файлы скриптов установки (*.scp;*.isp)|*.scp;*.isp");
    EXPECT_EQ(window_.Caption(), "C:\\Scripts\\Учёт.scp");

    const Script& model = window_.Model();
    EXPECT_EQ(model.programName, "Учёт 2.0");
    // The sample sets UseUnpak to 0, so useUninstaller is false and the uninstall box below is set
    // to 1.
    EXPECT_FALSE(model.useUninstaller);
    EXPECT_FALSE(model.archivePayload);
    EXPECT_TRUE(model.noMaintenanceWindow);
    EXPECT_FALSE(model.addToProgramList);
    EXPECT_EQ(model.defaultFolder, "$programfiles\\Учёт");
    EXPECT_TRUE(model.lockDefaultFolder);
    // The WindowType section's two lines, 1 and 2, become isShown and style.
    EXPECT_TRUE(model.background.isShown);
    EXPECT_EQ(model.background.style, 2);
    EXPECT_EQ(model.customDialogs.display, std::vector<std::string>({"d.pkd"}));
    EXPECT_EQ(model.shortcuts.size(), 1u);
    // The fields went through their controls.
    EXPECT_EQ(window_.txtProgName.Text(), "Учёт 2.0");
    EXPECT_EQ(window_.cboFonts.Text(), "Verdana");
    EXPECT_EQ(window_.chkDontUseUninstall.Value(), 1);
    EXPECT_EQ(window_.chkAutoReg.Value(), 0);
    EXPECT_EQ(window_.chkArchiveEm.Value(), 0);
    EXPECT_EQ(window_.chkNoMt.Value(), 1);
    EXPECT_EQ(window_.txtFolder.Text(), "$programfiles\\Учёт");
    EXPECT_EQ(window_.chkNoFChange.Value(), 1);
    EXPECT_EQ(ItemTexts(window_.lstFiles), std::vector<std::string>({"readme.txt", "[Group]"}));
    // "[Group]" is read with the empty line after it as its partner.
    EXPECT_EQ(ItemTexts(window_.List1), std::vector<std::string>({"C:\\src\\readme.txt", ""}));

    // The text is the lines read, up to "EndScript", until the armed timer regenerates it.
    std::string read = kSampleScript.substr(0, kSampleScript.find("not read"));
    std::string crlf;
    for (char c : read)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(window_.txtScript.Text(), crlf);
    host_.AdvanceTime(1);
    // The regeneration replaces the read text with the writer's own output, which is the second
    // change to txtScript.
    EXPECT_EQ(window_.txtScript.Text(), format::WriteScriptText(model));
    EXPECT_EQ(counter.changes["txtScript"], 2);
    window_.SetObserver(nullptr);
}

TEST_F(FrmMainTest, ScriptReadBeforeTheWindowLoadsKeepsItsFont) {
    // The frame reads a script named on the command line into a window that is not loaded yet.
    WriteScript("cmdline.scp", kSampleScript);
    // The font read from the file survives the later loading of the window, and cboFonts is still
    // filled with the screen fonts.
    ASSERT_TRUE(window_.LoadIt("C:\\cmdline.scp").ok());
    Open();
    EXPECT_EQ(window_.cboFonts.Text(), "Verdana");
    EXPECT_EQ(window_.Model().defaultFont, "Verdana");
    EXPECT_NE(window_.txtScript.Text().find("Set Option DefaultFont=\r\nVerdana\r\n"), std::string::npos);
    EXPECT_EQ(ItemTexts(window_.cboFonts),
              std::vector<std::string>({"Arial", "Tahoma", "Times New Roman", "Verdana"}));
}

TEST_F(FrmMainTest, OpenFromTheMenuAndCancelledOpen) {
    WriteScript("a.scp", "h\r\n\r\nSet Option MainWindowTitle=\r\nИз меню\r\n");
    Open();
    // A cancelled open changes neither the caption nor the model.
    host_.ExpectOpenFile(std::nullopt);
    host_.Click(window_, "mnuFileOpen");
    EXPECT_EQ(window_.Caption(), "Скрипт");
    EXPECT_EQ(window_.Model(), Script());
    EXPECT_EQ(window_.mnuFileOpen.Shortcut(), "Ctrl+O");
    EXPECT_EQ(window_.mnuFileOpen.Text(), "&Открыть...");

    host_.ExpectOpenFile("C:\\a.scp");
    host_.Click(window_, "mnuFileOpen");
    EXPECT_EQ(window_.Model().programName, "Из меню");
    EXPECT_EQ(window_.Caption(), "C:\\a.scp");
}

TEST_F(FrmMainTest, FailedOpenWarnsAndLeavesModelAndTextUntouched) {
    Open();
    window_.AddToListItem("keep.exe");
    window_.AddToListItem2("C:\\keep.exe");
    host_.Select(window_, "SSTab1", 7);
    host_.SetText(window_, "txtScript", "hand edit");
    const Script before = window_.Model();

    host_.ExpectOpenFile("C:\\Scripts\\missing.scp");
    host_.ExpectMessageBox(ui::Answer::Ok);
    host_.Select(window_, "SSTab1", 7);
    host_.Click(window_, "cmdLoadScript");
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    const ui::headless::MessageBoxRecord& box = host_.MessageBoxes()[0];
    // The message is the OS error number followed by the fixed tail.
    EXPECT_EQ(box.text, "2" + kOpenFailureTail); // the system's "file not found"
    EXPECT_EQ(box.style, ui::mb::kExclamation);
    EXPECT_EQ(box.title, "Pakrona 4.0");
    EXPECT_EQ(window_.Caption(), "C:\\Scripts\\missing.scp"); // the caption changes all the same
    EXPECT_EQ(window_.Model(), before);
    EXPECT_EQ(window_.txtScript.Text(), "hand edit");
    EXPECT_EQ(window_.lstFiles.Count(), 1);
    // A failed open does not arm the timer, so the hand edit survives the wait.
    host_.AdvanceTime(10);
    EXPECT_EQ(window_.txtScript.Text(), "hand edit");

    // LoadIt reports the failure as a status carrying the OS error code, 2 here.
    const common::Status status = window_.LoadIt("C:\\Scripts\\missing.scp");
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.osError(), 2);
}

TEST_F(FrmMainTest, FileWithoutASectionKeepsThatFieldOfTheWindow) {
    WriteScript("s.scp", "h\r\n\r\nSet Option MainWindowTitle=\r\nT\r\nEndScript\r\n");
    Open();
    host_.Select(window_, "SSTab1", 6);
    host_.SetText(window_, "txtFolder", "D:\\Keep");
    host_.Click(window_, "chkNoMt");
    window_.AddToListItem("gone.exe");
    window_.AddToListItem2("C:\\gone.exe");
    // The file has only a title section, so the folder and the maintenance box keep the values set
    // in the window.
    ASSERT_TRUE(window_.LoadIt("C:\\s.scp").ok());
    EXPECT_EQ(window_.txtFolder.Text(), "D:\\Keep");
    EXPECT_EQ(window_.Model().defaultFolder, "D:\\Keep");
    EXPECT_TRUE(window_.Model().noMaintenanceWindow);
    EXPECT_EQ(window_.Model().files.Size(), 0u); // the lists are emptied all the same
    EXPECT_EQ(window_.lstFiles.Count(), 0);
}

TEST_F(FrmMainTest, SaveWritesTheTextAsItStandsAndSetsTheCaption) {
    sandbox_.WriteHostFile("Out/old.scp", "an older file that is replaced without a question");
    Open();
    host_.Select(window_, "SSTab1", 7);
    host_.SetText(window_, "txtScript", window_.txtScript.Text() + "\r\nПравка");
    const std::string text = window_.txtScript.Text();
    host_.ExpectSaveFile("C:\\Out\\old.scp");
    host_.Select(window_, "SSTab1", 7);
    host_.Click(window_, "cmdSaveScript");

    ASSERT_EQ(host_.fileDialogs.size(), 1u);
    const ui::FileDialogOptions& options = host_.fileDialogs[0];
    EXPECT_EQ(options.title, "Сохранение скрипта как");
    EXPECT_EQ(options.filter, "Скрипты установки (*.scp; *.isp)|*.scp;*.isp");
    EXPECT_EQ(options.defaultExtension, "scp"); // a name without extension gets ".scp" from the dialog
    EXPECT_FALSE(options.overwritePrompt);
    // The file holds the text exactly as it stands in the box plus a final CRLF, encoded in
    // Windows-1251, and it replaces the older file.
    EXPECT_EQ(sandbox_.ReadHostFile("Out/old.scp"), common::cp1251::FromUtf8(text + "\r\n"));
    EXPECT_EQ(window_.Caption(), "C:\\Out\\old.scp");
    EXPECT_TRUE(host_.MessageBoxes().empty());

    host_.ExpectSaveFile("C:\\Out\\menu.scp");
    // The menu item saves in the same way as the button.
    host_.Click(window_, "mnuFileSave");
    EXPECT_TRUE(sandbox_.HostExists("Out/menu.scp"));
    EXPECT_EQ(window_.mnuFileSave.Shortcut(), "Ctrl+S");
}

TEST_F(FrmMainTest, CancelledSaveWritesNothing) {
    Open();
    host_.ExpectSaveFile(std::nullopt);
    host_.Select(window_, "SSTab1", 7);
    host_.Click(window_, "cmdSaveScript");
    EXPECT_EQ(window_.Caption(), "Скрипт");
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(FrmMainTest, FailedSaveShowsTheErrorAndStillSetsTheCaption) {
    struct Case {
        std::string path;
        std::string expectedText; // empty: the description followed by the error number
    };
    // The first two cases show the fixed path message. For the third, the expected text is built
    // below from the file system's own failure.
    const Case cases[] = {
        {"C:\\NoSuchFolder\\a.scp", kPathFailureText},
        {"C:\\Out", kPathFailureText}, // a folder: access denied
        {"C:\\Out\\bad|name.scp", ""},
    };
    for (const Case& c : cases) {
        FrmMain form(host_, platform_);
        Open(form);
        const Script before = form.Model();
        host_.ExpectSaveFile(c.path);
        host_.ExpectMessageBox(ui::Answer::Ok);
        host_.Select(form, "SSTab1", 7);
        host_.Click(form, "cmdSaveScript");
        ASSERT_FALSE(host_.MessageBoxes().empty());
        const ui::headless::MessageBoxRecord& box = host_.MessageBoxes().back();
        std::string expected = c.expectedText;
        if (expected.empty()) {
            // The same path is opened through the file system to get the message and OS error
            // number that the window shows as "message(number)".
            auto failed = sandbox_.fs().OpenWrite(c.path);
            ASSERT_FALSE(failed.ok());
            expected = failed.status().message() + "(" + std::to_string(failed.status().osError()) + ")";
        }
        EXPECT_EQ(box.text, expected) << c.path;
        EXPECT_EQ(box.style, ui::mb::kCritical);
        EXPECT_EQ(box.title, "Ошибка записи");
        // The caption takes the chosen path even though the write failed, and the model is left
        // unchanged.
        EXPECT_EQ(form.Caption(), c.path);
        EXPECT_EQ(form.Model(), before);
        form.Unload();
    }
}

TEST_F(FrmMainTest, TemporaryFileCarriesHandEditsIntoTheModel) {
    Open();
    std::string text = window_.txtScript.Text();
    // The hand edits change the program name and add one file pair under AllFiles.
    text.replace(text.find("Приложение v. 1.0"), std::string("Приложение v. 1.0").size(), "Правка рукой");
    text.replace(text.find("Set Option AllFiles=\r\n"), std::string("Set Option AllFiles=\r\n").size(),
                 "Set Option AllFiles=\r\nnew.exe\r\nC:\\new.exe\r\n");
    host_.Select(window_, "SSTab1", 7);
    host_.SetText(window_, "txtScript", text);
    // The temporary file holds the current text plus a final CRLF, encoded in Windows-1251.
    ASSERT_TRUE(window_.WriteTempScript().ok());
    EXPECT_EQ(sandbox_.ReadHostFile("Temp/PKScriptTemp.scp"), common::cp1251::FromUtf8(text + "\r\n"));
    // Reading the file back parses the hand edits into the model and the controls.
    ASSERT_TRUE(window_.ReadTempScript().ok());
    EXPECT_EQ(window_.Model().programName, "Правка рукой");
    EXPECT_EQ(window_.txtProgName.Text(), "Правка рукой");
    EXPECT_EQ(ItemTexts(window_.lstFiles), std::vector<std::string>({"new.exe"}));
    host_.AdvanceTime(1);
    // After the tick, the text is regenerated from the model that was read back.
    EXPECT_EQ(window_.txtScript.Text(), format::WriteScriptText(window_.Model()));
}

TEST_F(FrmMainTest, TwoWindowsHoldIndependentScripts) {
    WriteScript("full.scp", kSampleScript);
    FrmMain first(host_, platform_);
    FrmMain second(host_, platform_);
    Open(first);
    Open(second);
    // Both windows share the host and the platform but each keeps its own model, so loading and
    // editing the first leaves the second at its defaults, even after the tick.
    ASSERT_TRUE(first.LoadIt("C:\\full.scp").ok());
    first.Model().background.caption = "Только первое";
    host_.AdvanceTime(1);
    EXPECT_EQ(second.Model(), Script());
    EXPECT_EQ(second.txtScript.Text(), format::WriteScriptText(Script()));
    EXPECT_EQ(second.lstFiles.Count(), 0);
    EXPECT_NE(first.Model(), Script());
}

} // namespace
} // namespace script
