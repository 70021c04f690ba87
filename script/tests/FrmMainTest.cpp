// Tests of the document window's script: regeneration on the virtual clock, the file list operations,
// LoadIt, the Open and Save commands with their dialogs and messages, and the temporary script file.
#include "script/editor/FrmMain.h"

#include "common/Cp1251.h"
#include "platform/host/HostClock.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/HostProcesses.h"
#include "platform/host/HostShell.h"
#include "platform/host/Registry_host.h"
#include "platform/tests/HostSandbox.h"
#include "script/format/ScriptWriter.h"
#include "ui/headless/GTestFailures.h"
#include "ui/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace script {
namespace {

/// Keeps every file dialog's options, for the checks of titles, filters and the default extension.
class RecordingHost : public ui::headless::HeadlessHost {
  public:
    std::optional<std::string> OpenFileDialog(const ui::FileDialogOptions& options) override {
        fileDialogs.push_back(options);
        return HeadlessHost::OpenFileDialog(options);
    }
    std::optional<std::string> SaveFileDialog(const ui::FileDialogOptions& options) override {
        fileDialogs.push_back(options);
        return HeadlessHost::SaveFileDialog(options);
    }
    std::vector<ui::FileDialogOptions> fileDialogs;
};

const std::string kOpenFailureTail = " ошибка при открытии документа.\r\n"
                                     "\r\n"
                                     "Возможно, вы пытаетесь открыть файл скрипта\r\n"
                                     "созданный в более старой версии Pakrona.\r\n"
                                     "\r\n"
                                     "Кроме того, этот файл может быть занят другим приложением.";
const std::string kPathFailureText =
    "Путь не найден или вы не имеете привелегий администратора, чтобы записать файл. Проверьте, все ли в "
    "порядке с папкой для записи файла. Если она имеет личный (private) доступ с паролем, то файл записан не "
    "будет.";

/// Counts the changes of each control by name, as a real window hears of them.
struct ChangeCounter : ui::Observer {
    void ControlChanged(ui::Control& control, ui::Change) override { ++changes[control.Name()]; }
    void FormChanged(ui::Form&) override {}
    std::map<std::string, int> changes;
};

class FrmMainTest : public ::testing::Test {
  protected:
    FrmMainTest()
        : env_({{"TEMP", "C:\\Temp\\"}, {"PROGRAMFILES", "C:\\Program Files"}}),
          processes_(sandbox_.fs(), registry_),
          shell_(sandbox_.fs(), env_), platform_{sandbox_.fs(), env_, processes_, registry_, shell_, clock_} {
        ui::headless::ReportFailuresToGTest(host_);
        host_.SetTitle("Pakrona 4.0");
        host_.SetScreenFonts({"Arial", "Tahoma", "Times New Roman", "Verdana"});
        sandbox_.WriteHostFile("Temp/.keep", "");
        sandbox_.WriteHostFile("Out/.keep", "");
    }
    void TearDown() override { host_.VerifyDone(); }

    /// A loaded window whose first regeneration has run.
    void Open(FrmMain& form) {
        form.Show();
        host_.AdvanceTime(1);
    }
    /// Writes a script file on drive C: in Windows-1251 from UTF-8 text.
    void WriteScript(std::string_view below, std::string_view text) {
        sandbox_.WriteHostFile(below, common::cp1251::FromUtf8(text));
    }
    static std::vector<std::string> ItemTexts(const ui::ListControl& list) {
        std::vector<std::string> texts;
        for (const ui::ListItem& item : list.Items())
            texts.push_back(item.text);
        return texts;
    }

    platform::host::HostSandbox sandbox_;
    platform::host::HostEnvironment env_;
    platform::host::HostRegistry registry_;
    platform::host::HostProcesses processes_;
    platform::host::HostShell shell_;
    platform::host::HostClock clock_;
    platform::Platform platform_;
    RecordingHost host_;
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

TEST_F(FrmMainTest, NewWindowShowsTheNewScriptAtTheFirstTick) {
    FrmMain form(host_, platform_);
    form.Show();
    EXPECT_EQ(form.txtScript.Text(), "");
    EXPECT_TRUE(form.Timer1.Enabled());
    EXPECT_EQ(form.Timer1.Interval(), 1);
    host_.AdvanceTime(1);
    EXPECT_EQ(form.txtScript.Text(), format::WriteScriptText(Script()));
    EXPECT_FALSE(form.Timer1.Enabled()); // one-shot
    EXPECT_EQ(form.Model(), Script());
    EXPECT_EQ(form.txtProgName.Text(), "Приложение v. 1.0");
    EXPECT_EQ(form.cboFonts.Text(), "Tahoma");
    EXPECT_EQ(ItemTexts(form.cboFonts),
              std::vector<std::string>({"Arial", "Tahoma", "Times New Roman", "Verdana"}));
    EXPECT_EQ(form.chkDontUseUninstall.Value(), 0);
    EXPECT_EQ(form.chkAutoReg.Value(), 1);
    EXPECT_EQ(form.chkArchiveEm.Value(), 1);
    EXPECT_EQ(form.chkNoMt.Value(), 0);
    EXPECT_EQ(form.chkNoFChange.Value(), 0);
    EXPECT_EQ(form.Caption(), "Скрипт");
}

TEST_F(FrmMainTest, TypingFasterThanTheTimerCostsOneRegeneration) {
    FrmMain form(host_, platform_);
    Open(form);
    int regenerations = 0;
    form.txtScript.onChange = [&] { ++regenerations; };
    host_.Select(form, "SSTab1", 1);
    for (const char* typed : {"М", "Мо", "Мой", "Мой ", "Мой п"})
        host_.SetText(form, "txtProgName", typed);
    EXPECT_EQ(regenerations, 0);
    host_.AdvanceTime(1);
    EXPECT_EQ(regenerations, 1);
    EXPECT_NE(form.txtScript.Text().find("MainWindowTitle=\r\nМой п\r\n"), std::string::npos);

    // Letters slower than the timer: one regeneration per tick.
    host_.Select(form, "SSTab1", 1);
    host_.SetText(form, "txtProgName", "A");
    host_.AdvanceTime(1);
    host_.SetText(form, "txtProgName", "AB");
    host_.AdvanceTime(1);
    host_.AdvanceTime(1000);
    EXPECT_EQ(regenerations, 3);
    EXPECT_EQ(form.Model().programName, "AB");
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
    for (const Case& c : cases) {
        FrmMain form(host_, platform_);
        Open(form);
        const std::string before = form.txtScript.Text();
        host_.Select(form, "SSTab1", 6);
        host_.Click(form, c.control);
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
    host_.Select(form, "cboFonts", 3);
    EXPECT_EQ(form.Model().defaultFont, "Verdana");
    host_.AdvanceTime(1);
    EXPECT_NE(form.txtScript.Text().find("DefaultFont=\r\nVerdana\r\n"), std::string::npos);
}

TEST_F(FrmMainTest, DefaultFolderAndLockRegenerateAtOnce) {
    FrmMain form(host_, platform_);
    Open(form);
    host_.Select(form, "SSTab1", 6);
    host_.SetText(form, "txtFolder", "C");
    EXPECT_NE(form.txtScript.Text().find("DefaultFolder=\r\nC\r\n"), std::string::npos);
    host_.SetText(form, "txtFolder", "C:");
    EXPECT_NE(form.txtScript.Text().find("DefaultFolder=\r\nC:\r\n"), std::string::npos);
    host_.Click(form, "chkNoFChange");
    EXPECT_TRUE(form.txtScript.Text().ends_with("DisableFolderChange=\r\n1\r\nEndScript"));
    EXPECT_TRUE(form.Model().lockDefaultFolder);
    EXPECT_FALSE(form.Timer1.Enabled());
}

TEST_F(FrmMainTest, HandEditsAreLostAtTheNextRegeneration) {
    FrmMain form(host_, platform_);
    Open(form);
    host_.Select(form, "SSTab1", 7);
    host_.SetText(form, "txtScript", "typed by hand");
    host_.AdvanceTime(100);
    EXPECT_EQ(form.txtScript.Text(), "typed by hand"); // nothing regenerates without an edit
    form.AddToListItem("app.exe");
    form.AddToListItem2("C:\\src\\app.exe");
    form.Regenerate();
    Script expected;
    expected.files.display = {"app.exe"};
    expected.files.partner = {"C:\\src\\app.exe"};
    EXPECT_EQ(form.txtScript.Text(), format::WriteScriptText(expected));
}

TEST_F(FrmMainTest, EntriesOfOneCommandGoBeforeTheFocusedEntryInOrder) {
    FrmMain form(host_, platform_);
    Open(form);
    for (const char* name : {"a", "b", "c"}) {
        form.AddToListItem(name);
        form.AddToListItem2(std::string("C:\\") + name);
    }
    host_.Select(form, "lstFiles", 1);
    EXPECT_EQ(form.List1.ListIndex(), 1); // the partner is selected with its entry
    for (const char* name : {"x", "y"}) {
        form.AddToListItem(name);
        form.AddToListItem2(std::string("C:\\") + name);
    }
    const std::vector<std::string> display = {"a", "x", "y", "b", "c"};
    const std::vector<std::string> partner = {"C:\\a", "C:\\x", "C:\\y", "C:\\b", "C:\\c"};
    EXPECT_EQ(form.Model().files.display, display);
    EXPECT_EQ(form.Model().files.partner, partner);
    EXPECT_EQ(ItemTexts(form.lstFiles), display);
    EXPECT_EQ(ItemTexts(form.List1), partner);
    EXPECT_EQ(form.lstFiles.ListIndex(), 3);
    EXPECT_FALSE(form.List1.Visible());
}

TEST_F(FrmMainTest, GroupBlocksAndClearingKeepTheListsInStep) {
    FrmMain form(host_, platform_);
    Open(form);
    form.AddToListItem("a.exe");
    form.AddToListItem2("C:\\a.exe");
    form.AppendGroupBlock("Группа", "\\Группа", "Описание", true);
    form.AppendGroupBlock("Импорт", "\\Импорт", "", std::nullopt);
    EXPECT_EQ(form.lstFiles.Count(), 1 + 9 + 7);
    EXPECT_EQ(ItemTexts(form.lstFiles), form.Model().files.display);
    EXPECT_EQ(ItemTexts(form.List1), form.Model().files.partner);
    EXPECT_EQ(form.List1.ItemText(1), "");

    form.Model().shortcuts = {"D,a,b,c,d,e,f,g,0,h"};
    form.ClearList(ListId::Shortcuts);
    EXPECT_TRUE(form.Model().shortcuts.empty());
    EXPECT_EQ(form.lstFiles.Count(), 17);
    form.ClearList(ListId::Files);
    EXPECT_EQ(form.lstFiles.Count(), 0);
    EXPECT_EQ(form.List1.Count(), 0);
    EXPECT_EQ(form.Model().files.Size(), 0u);
}

TEST_F(FrmMainTest, OpenReadsTheScriptIntoModelControlsAndText) {
    WriteScript("Scripts/Учёт.scp", kSampleScript);
    FrmMain form(host_, platform_);
    Open(form);
    host_.ExpectOpenFile("C:\\Scripts\\Учёт.scp");
    host_.Select(form, "SSTab1", 7);
    ChangeCounter counter;
    form.SetObserver(&counter);
    host_.Click(form, "cmdLoadScript");
    // Each list refills in one change; the default folder and its lock wait for the one regeneration.
    EXPECT_EQ(counter.changes["lstFiles"], 1);
    EXPECT_EQ(counter.changes["List1"], 1);
    EXPECT_EQ(counter.changes["txtScript"], 1);
    EXPECT_TRUE(form.Timer1.Enabled());

    ASSERT_EQ(host_.fileDialogs.size(), 1u);
    EXPECT_EQ(host_.fileDialogs[0].title, "Открытие скрипта");
    EXPECT_EQ(host_.fileDialogs[0].filter, "Файлы скриптов установки (*.scp;*.isp)|*.scp;*.isp");
    EXPECT_EQ(form.Caption(), "C:\\Scripts\\Учёт.scp");

    const Script& model = form.Model();
    EXPECT_EQ(model.programName, "Учёт 2.0");
    EXPECT_FALSE(model.useUninstaller);
    EXPECT_FALSE(model.archivePayload);
    EXPECT_TRUE(model.noMaintenanceWindow);
    EXPECT_FALSE(model.addToProgramList);
    EXPECT_EQ(model.defaultFolder, "$programfiles\\Учёт");
    EXPECT_TRUE(model.lockDefaultFolder);
    EXPECT_TRUE(model.background.isShown);
    EXPECT_EQ(model.background.style, 2);
    EXPECT_EQ(model.customDialogs.display, std::vector<std::string>({"d.pkd"}));
    EXPECT_EQ(model.shortcuts.size(), 1u);
    // The fields went through their controls.
    EXPECT_EQ(form.txtProgName.Text(), "Учёт 2.0");
    EXPECT_EQ(form.cboFonts.Text(), "Verdana");
    EXPECT_EQ(form.chkDontUseUninstall.Value(), 1);
    EXPECT_EQ(form.chkAutoReg.Value(), 0);
    EXPECT_EQ(form.chkArchiveEm.Value(), 0);
    EXPECT_EQ(form.chkNoMt.Value(), 1);
    EXPECT_EQ(form.txtFolder.Text(), "$programfiles\\Учёт");
    EXPECT_EQ(form.chkNoFChange.Value(), 1);
    EXPECT_EQ(ItemTexts(form.lstFiles), std::vector<std::string>({"readme.txt", "[Group]"}));
    EXPECT_EQ(ItemTexts(form.List1), std::vector<std::string>({"C:\\src\\readme.txt", ""}));

    // The text is the lines read, up to "EndScript", until the armed timer regenerates it.
    std::string read = kSampleScript.substr(0, kSampleScript.find("not read"));
    std::string crlf;
    for (char c : read)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(form.txtScript.Text(), crlf);
    host_.AdvanceTime(1);
    EXPECT_EQ(form.txtScript.Text(), format::WriteScriptText(model));
    EXPECT_EQ(counter.changes["txtScript"], 2);
    form.SetObserver(nullptr);
}

TEST_F(FrmMainTest, ScriptReadBeforeTheWindowLoadsKeepsItsFont) {
    // The frame reads a script named on the command line into a window that is not loaded yet.
    WriteScript("cmdline.scp", kSampleScript);
    FrmMain form(host_, platform_);
    ASSERT_TRUE(form.LoadIt("C:\\cmdline.scp").ok());
    Open(form);
    EXPECT_EQ(form.cboFonts.Text(), "Verdana");
    EXPECT_EQ(form.Model().defaultFont, "Verdana");
    EXPECT_NE(form.txtScript.Text().find("Set Option DefaultFont=\r\nVerdana\r\n"), std::string::npos);
    EXPECT_EQ(ItemTexts(form.cboFonts),
              std::vector<std::string>({"Arial", "Tahoma", "Times New Roman", "Verdana"}));
}

TEST_F(FrmMainTest, OpenFromTheMenuAndCancelledOpen) {
    WriteScript("a.scp", "h\r\n\r\nSet Option MainWindowTitle=\r\nИз меню\r\n");
    FrmMain form(host_, platform_);
    Open(form);
    host_.ExpectOpenFile(std::nullopt);
    host_.Click(form, "mnuFileOpen");
    EXPECT_EQ(form.Caption(), "Скрипт");
    EXPECT_EQ(form.Model(), Script());
    EXPECT_EQ(form.mnuFileOpen.Shortcut(), "Ctrl+O");
    EXPECT_EQ(form.mnuFileOpen.Text(), "&Открыть...");

    host_.ExpectOpenFile("C:\\a.scp");
    host_.Click(form, "mnuFileOpen");
    EXPECT_EQ(form.Model().programName, "Из меню");
    EXPECT_EQ(form.Caption(), "C:\\a.scp");
}

TEST_F(FrmMainTest, FailedOpenWarnsAndLeavesModelAndTextUntouched) {
    FrmMain form(host_, platform_);
    Open(form);
    form.AddToListItem("keep.exe");
    form.AddToListItem2("C:\\keep.exe");
    host_.Select(form, "SSTab1", 7);
    host_.SetText(form, "txtScript", "hand edit");
    const Script before = form.Model();

    host_.ExpectOpenFile("C:\\Scripts\\missing.scp");
    host_.ExpectMessageBox(ui::Answer::Ok);
    host_.Select(form, "SSTab1", 7);
    host_.Click(form, "cmdLoadScript");
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    const ui::headless::MessageBoxRecord& box = host_.MessageBoxes()[0];
    EXPECT_EQ(box.text, "2" + kOpenFailureTail); // the system's "file not found"
    EXPECT_EQ(box.style, ui::mb::kExclamation);
    EXPECT_EQ(box.title, "Pakrona 4.0");
    EXPECT_EQ(form.Caption(), "C:\\Scripts\\missing.scp"); // the caption changes all the same
    EXPECT_EQ(form.Model(), before);
    EXPECT_EQ(form.txtScript.Text(), "hand edit");
    EXPECT_EQ(form.lstFiles.Count(), 1);
    host_.AdvanceTime(10);
    EXPECT_EQ(form.txtScript.Text(), "hand edit");

    const common::Status status = form.LoadIt("C:\\Scripts\\missing.scp");
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.osError(), 2);
}

TEST_F(FrmMainTest, FileWithoutASectionKeepsThatFieldOfTheWindow) {
    WriteScript("s.scp", "h\r\n\r\nSet Option MainWindowTitle=\r\nT\r\nEndScript\r\n");
    FrmMain form(host_, platform_);
    Open(form);
    host_.Select(form, "SSTab1", 6);
    host_.SetText(form, "txtFolder", "D:\\Keep");
    host_.Click(form, "chkNoMt");
    form.AddToListItem("gone.exe");
    form.AddToListItem2("C:\\gone.exe");
    ASSERT_TRUE(form.LoadIt("C:\\s.scp").ok());
    EXPECT_EQ(form.txtFolder.Text(), "D:\\Keep");
    EXPECT_EQ(form.Model().defaultFolder, "D:\\Keep");
    EXPECT_TRUE(form.Model().noMaintenanceWindow);
    EXPECT_EQ(form.Model().files.Size(), 0u); // the lists are emptied all the same
    EXPECT_EQ(form.lstFiles.Count(), 0);
}

TEST_F(FrmMainTest, SaveWritesTheTextAsItStandsAndSetsTheCaption) {
    sandbox_.WriteHostFile("Out/old.scp", "an older file that is replaced without a question");
    FrmMain form(host_, platform_);
    Open(form);
    host_.Select(form, "SSTab1", 7);
    host_.SetText(form, "txtScript", form.txtScript.Text() + "\r\nПравка");
    const std::string text = form.txtScript.Text();
    host_.ExpectSaveFile("C:\\Out\\old.scp");
    host_.Select(form, "SSTab1", 7);
    host_.Click(form, "cmdSaveScript");

    ASSERT_EQ(host_.fileDialogs.size(), 1u);
    const ui::FileDialogOptions& options = host_.fileDialogs[0];
    EXPECT_EQ(options.title, "Сохранение скрипта как");
    EXPECT_EQ(options.filter, "Скрипты установки (*.scp; *.isp)|*.scp;*.isp");
    EXPECT_EQ(options.defaultExtension, "scp"); // a name without extension gets ".scp" from the dialog
    EXPECT_FALSE(options.overwritePrompt);
    EXPECT_EQ(sandbox_.ReadHostFile("Out/old.scp"), common::cp1251::FromUtf8(text + "\r\n"));
    EXPECT_EQ(form.Caption(), "C:\\Out\\old.scp");
    EXPECT_TRUE(host_.MessageBoxes().empty());

    host_.ExpectSaveFile("C:\\Out\\menu.scp");
    host_.Click(form, "mnuFileSave");
    EXPECT_TRUE(sandbox_.HostExists("Out/menu.scp"));
    EXPECT_EQ(form.mnuFileSave.Shortcut(), "Ctrl+S");
}

TEST_F(FrmMainTest, CancelledSaveWritesNothing) {
    FrmMain form(host_, platform_);
    Open(form);
    host_.ExpectSaveFile(std::nullopt);
    host_.Select(form, "SSTab1", 7);
    host_.Click(form, "cmdSaveScript");
    EXPECT_EQ(form.Caption(), "Скрипт");
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(FrmMainTest, FailedSaveShowsTheErrorAndStillSetsTheCaption) {
    struct Case {
        std::string path;
        std::string expectedText; // empty: the description followed by the error number
    };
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
            auto failed = sandbox_.fs().OpenWrite(c.path);
            ASSERT_FALSE(failed.ok());
            expected = failed.status().message() + "(" + std::to_string(failed.status().osError()) + ")";
        }
        EXPECT_EQ(box.text, expected) << c.path;
        EXPECT_EQ(box.style, ui::mb::kCritical);
        EXPECT_EQ(box.title, "Ошибка записи");
        EXPECT_EQ(form.Caption(), c.path);
        EXPECT_EQ(form.Model(), before);
        form.Unload();
    }
}

TEST_F(FrmMainTest, TemporaryFileCarriesHandEditsIntoTheModel) {
    FrmMain form(host_, platform_);
    Open(form);
    std::string text = form.txtScript.Text();
    text.replace(text.find("Приложение v. 1.0"), std::string("Приложение v. 1.0").size(), "Правка рукой");
    text.replace(text.find("Set Option AllFiles=\r\n"), std::string("Set Option AllFiles=\r\n").size(),
                 "Set Option AllFiles=\r\nnew.exe\r\nC:\\new.exe\r\n");
    host_.Select(form, "SSTab1", 7);
    host_.SetText(form, "txtScript", text);
    ASSERT_TRUE(form.WriteTempScript().ok());
    EXPECT_EQ(sandbox_.ReadHostFile("Temp/PKScriptTemp.scp"), common::cp1251::FromUtf8(text + "\r\n"));
    ASSERT_TRUE(form.ReadTempScript().ok());
    EXPECT_EQ(form.Model().programName, "Правка рукой");
    EXPECT_EQ(form.txtProgName.Text(), "Правка рукой");
    EXPECT_EQ(ItemTexts(form.lstFiles), std::vector<std::string>({"new.exe"}));
    host_.AdvanceTime(1);
    EXPECT_EQ(form.txtScript.Text(), format::WriteScriptText(form.Model()));
}

TEST_F(FrmMainTest, TwoWindowsHoldIndependentScripts) {
    WriteScript("full.scp", kSampleScript);
    FrmMain first(host_, platform_);
    FrmMain second(host_, platform_);
    Open(first);
    Open(second);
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
