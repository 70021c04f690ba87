// workspace/tests/FrmAllCommandsTest.cpp: Pakstudio's frame and document windows, headless: the start-up
// actions, the command line, the layout rule, closing, and the document window's own small commands.
#include "script/format/ScriptWriter.h"
#include "script/model/Script.h"
#include "workspace/tests/WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace workspace {
namespace {

using testing::kToolFolder;

// Fixture for the frame tests. Start(), Stop(), Set(), Setting(), WriteFile() and Exists() are
// inherited from WorkspaceFixture. Each test drives forms through host_ and then checks the fakes:
// registry_, shell_, processes_ and fs_.
class FrmAllCommandsTest : public testing::WorkspaceFixture {
  protected:
    // Serialises a default Script with only programName set, through WriteScriptText and then
    // ScriptFileBytes. Opening the file should then show that name in txtProgName.
    void WriteScript(std::string_view path, std::string_view programName) {
        script::Script script;
        script.programName = programName;
        WriteFile(path, script::format::ScriptFileBytes(script::format::WriteScriptText(script)));
    }
    /// Three files in the window's list and no archiving, ready to build.
    void AddFiles(script::FrmMain& window) {
        // The answer to the open-files dialog is queued before cmdAdd is clicked, because the host
        // answers each dialog from its queued expectations when the dialog appears.
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            WriteFile(std::string("C:\\src\\") + name, "data");
        host_.ExpectOpenFiles(ui::FileSelection{"C:\\src", {"a.txt", "b.txt", "c.txt"}});
        host_.Click(window, "cmdAdd");
        // Tab 6 holds chkArchiveEm; unchecking it makes the build skip archiving.
        host_.Select(window, "SSTab1", 6);
        host_.Check(window, "chkArchiveEm", false);
    }
    void ExpectLanguage() {
        // The build asks for the language through the modal frmCodePage, so tests queue this
        // before clicking cmdBuild; cmdYes accepts.
        host_.ExpectModal("frmCodePage", [this](ui::Form& form) { host_.Click(form, "cmdYes"); });
    }
    /// Runs `action` once, at the first time the program lets input through.
    void AtFirstDoEvents(std::function<void()> action) {
        // The lambda owns a mutable done flag, so only the first DoEvents call runs the action and
        // every later call returns at once. The action is moved in so the hook owns it. Tests
        // clear the hook with SetDoEventsHook({}) once the click returns.
        host_.SetDoEventsHook([this, action = std::move(action), done = false]() mutable {
            if (done)
                return;
            done = true;
            action();
        });
    }
    bool HasLine(const std::vector<std::string>& lines, std::string_view start) const {
        // Matches by prefix because the interruption line carries more text after the part being
        // checked. An empty list gives false.
        return std::any_of(lines.begin(), lines.end(),
                           [start](const std::string& l) { return l.starts_with(start); });
    }
    bool HelpOpened() const {
        // Help counts as opened only when the shell fake opened exactly the pakst.chm path inside
        // the tool folder.
        for (const std::string& opened : shell_.opened)
            if (opened == std::string(kToolFolder) + "\\pakst.chm")
                return true;
        return false;
    }
};

TEST_F(FrmAllCommandsTest, EachStartUpAction) {
    // Each case is a STARTUPPARAMS/#Val550 value and its expected outcome. Unset, "1" and a
    // non-number show the start page. "0", "2" and "7" open one document instead, and only "2"
    // also opens help.
    const struct {
        std::optional<std::string_view> loadTemp;
        bool startPage;
        int documents;
        bool help;
    } cases[] = {
        {std::nullopt, true, 0, false}, {"1", true, 0, false}, {"0", false, 1, false}, {"2", false, 1, true},
        {"7", false, 1, false},         {"x", true, 0, false}, // not a number: the default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loadTemp.value_or("<none>"));
        // The nullopt case must stay first: values written with Set() persist in registry_ across
        // Stop() and Start(), and nothing here removes them.
        if (c.loadTemp)
            Set("STARTUPPARAMS", "#Val550", *c.loadTemp);
        // Cleared so HelpOpened() sees only what this start opened.
        shell_.opened.clear();
        FrmAllCommands& frame = Start();
        EXPECT_TRUE(frame.IsVisible());
        EXPECT_FALSE(frame.SplashWindow().IsVisible());
        EXPECT_EQ(frame.picStart.Visible(), c.startPage);
        EXPECT_EQ(frame.OpenWindowCount(), c.documents);
        EXPECT_EQ(HelpOpened(), c.help);
        // Document numbering restarts with each Start(), so the single document is always the
        // first one.
        if (c.documents == 1) {
            EXPECT_EQ(frame.ActiveDocument()->Caption(), "Скрипт1");
        }
        // Stopped before the next case so each case gets a freshly started frame.
        Stop();
    }
}

TEST_F(FrmAllCommandsTest, StartUpListsEachScreenFontOnce) {
    // Two entries differ from earlier ones only in letter case. The list must keep the first
    // spelling and the first order, dropping "ARIAL" and "tahoma".
    host_.SetScreenFonts({"Arial", "Tahoma", "ARIAL", "Verdana", "tahoma"});
    FrmAllCommands& frame = Start();
    std::vector<std::string> fonts;
    for (const auto& item : frame.cboFonts.Items())
        fonts.push_back(item.text);
    EXPECT_EQ(fonts, (std::vector<std::string>{"Arial", "Tahoma", "Verdana"}));
}

TEST_F(FrmAllCommandsTest, CommandLineOpensTheScriptWithTheCommandLineAsCaption) {
    const std::string path = "C:\\Мои скрипты\\пример 1.scp";
    WriteScript(path, "Приложение из файла");
    // The same file is reached through a bare path, a /compile or -compile switch, quotes, and
    // surrounding spaces. In every case the caption is the raw command line, not the cleaned path.
    const struct {
        std::string commandLine;
    } cases[] = {
        {path}, {"/compile " + path}, {"-compile " + path}, {"\"" + path + "\""}, {"  " + path + " "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        FrmAllCommands& frame = Start(c.commandLine);
        ASSERT_EQ(frame.OpenWindowCount(), 1);
        script::FrmMain& window = *frame.ActiveDocument();
        EXPECT_EQ(window.Caption(), c.commandLine);
        EXPECT_EQ(window.txtProgName.Text(), "Приложение из файла");
        EXPECT_FALSE(frame.picStart.Visible());
        // The switch builds nothing: no language question, no compile messages.
        EXPECT_FALSE(frame.CompileWindow().IsLoaded());
        // No dialog of any kind is shown, so neither the switch nor the opening asks anything.
        EXPECT_TRUE(host_.Dialogs().empty());
        Stop();
    }
}

TEST_F(FrmAllCommandsTest, ACommandLineScriptThatCannotBeReadLeavesAnEmptyWindowAndSaysSo) {
    // Queued first because the error box appears during Start(). The unreadable file still leaves
    // one document, captioned with the command line and holding the default program name.
    host_.ExpectMessageBox(ui::Answer::Ok, " ошибка при открытии документа.");
    FrmAllCommands& frame = Start("C:\\нет такого.scp");
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].title, "Pakrona 4.0");
    EXPECT_EQ(host_.MessageBoxes()[0].style, ui::mb::kExclamation);
    EXPECT_EQ(frame.ActiveDocument()->Caption(), "C:\\нет такого.scp");
    EXPECT_EQ(frame.ActiveDocument()->txtProgName.Text(), "Приложение v. 1.0");
}

TEST_F(FrmAllCommandsTest, MaximisingWhileTheStartPageIsInUseCoversTheScreenButItsBottom) {
    // Worked numbers: on a 15360 x 11520 screen, maximising with the start page shown becomes a
    // Normal window 15360 wide and 11520 - 480 = 11040 high. The start page then gets 11040 - 1115
    // = 9925.
    host_.SetScreenSize(15360, 11520);
    FrmAllCommands& frame = Start();
    frame.SetState(ui::WindowState::Maximized);
    frame.SetBoundsFromUser({0, 0, 15360, 11000});
    EXPECT_EQ(frame.State(), ui::WindowState::Normal);
    EXPECT_EQ(frame.Bounds().width, 15360);
    EXPECT_EQ(frame.Bounds().height, 11520 - 480);
    EXPECT_EQ(frame.Bounds().left, 0);
    EXPECT_EQ(frame.Bounds().top, 0);
    EXPECT_EQ(frame.picStart.Bounds().height, 11520 - 480 - 1115);
    // The welcome label is inset 350 from the start page's width. imgBig keeps its bottom 200
    // above, and its right edge 250 left of, the start page's far edges.
    EXPECT_EQ(frame.lblWelcome.Bounds().width, frame.picStart.Bounds().width - 350);
    EXPECT_EQ(frame.picTitle.Bounds().width, frame.picStart.Bounds().width);
    EXPECT_EQ(frame.imgBig.Bounds().top + frame.imgBig.Bounds().height, frame.picStart.Bounds().height - 200);
    EXPECT_EQ(frame.imgBig.Bounds().left + frame.imgBig.Bounds().width, frame.picStart.Bounds().width - 250);

    // Hiding the toolbar gives its room to the start page, which grows to 11040 - 800 = 10240. So
    // 315 of the 1115 belonged to the toolbar.
    host_.Click(frame, "mnuViewToolbar");
    EXPECT_FALSE(frame.tbStandard.Visible());
    EXPECT_FALSE(frame.mnuViewToolbar.Checked());
    EXPECT_EQ(frame.picStart.Bounds().height, 11520 - 480 - 800);
}

TEST_F(FrmAllCommandsTest, WithoutTheStartPageMaximisingStays) {
    // The value "0" means no start page, and the maximised state is then left alone.
    Set("STARTUPPARAMS", "#Val550", "0");
    FrmAllCommands& frame = Start();
    frame.SetState(ui::WindowState::Maximized);
    frame.SetBoundsFromUser({0, 0, 15360, 11000});
    EXPECT_EQ(frame.State(), ui::WindowState::Maximized);
}

// Closed by the user, or ended with the session (log-off, shut-down: the frame never closes then).
TEST_F(FrmAllCommandsTest, ThePlaceAndTheToolbarSurviveARestart) {
    for (const bool bySessionEnd : {false, true}) {
        SCOPED_TRACE(bySessionEnd ? "session end" : "closed");
        (void)registry_.DeleteKey("HKEY_CURRENT_USER\\Software\\Pakrona\\Pakronix");
        FrmAllCommands& frame = Start();
        // Default size 10185 x 7200, centred with integer halves: left = 7680 - 5092 = 2588 and
        // top = 5760 - 3600 = 2160.
        EXPECT_EQ(frame.Bounds().width, 10185);
        EXPECT_EQ(frame.Bounds().height, 7200);
        EXPECT_EQ(frame.Bounds().left, 15360 / 2 - 10185 / 2);
        EXPECT_EQ(frame.Bounds().top, 11520 / 2 - 7200 / 2);
        frame.SetBoundsFromUser({300, 450, 9000, 7000});
        host_.Click(frame, "mnuViewToolbar");
        if (bySessionEnd)
            host_.EndSession();
        else
            Stop();
        // Width, height, top and left are stored as decimal strings, in that key order. The
        // toolbar's visibility is stored as "False" or "True".
        EXPECT_EQ(Setting("000001", "000001"), "9000");
        EXPECT_EQ(Setting("000001", "000002"), "7000");
        EXPECT_EQ(Setting("000001", "000003"), "450");
        EXPECT_EQ(Setting("000001", "000004"), "300");
        EXPECT_EQ(Setting("000002", "000001"), "False");
        if (bySessionEnd)
            Stop();

        FrmAllCommands& again = Start();
        EXPECT_EQ(again.Bounds().left, 300);
        EXPECT_EQ(again.Bounds().top, 450);
        EXPECT_EQ(again.Bounds().width, 9000);
        EXPECT_FALSE(again.tbStandard.Visible());
        EXPECT_FALSE(again.mnuViewToolbar.Checked());
        // A document opened after the restart also shows its toolbar menu item unchecked.
        EXPECT_FALSE(again.LoadNewDoc().mnuViewToolbar.Checked());
        Stop();
    }
}

// The start page fills what lies under the toolbar: a document window, which takes its place, fits there.
TEST_F(FrmAllCommandsTest, TheDefaultFrameHoldsADocumentWindowWhole) {
    FrmAllCommands& frame = Start();
    const ui::Rect room = frame.picStart.Bounds();
    const ui::Rect document = frame.LoadNewDoc().Bounds();
    // The default frame's start page must be at least as large as a new document window in both
    // directions.
    EXPECT_GE(room.width, document.width);
    EXPECT_GE(room.height, document.height);
}

TEST_F(FrmAllCommandsTest, TheToolbarReachesTheActiveDocumentOnly) {
    FrmAllCommands& frame = Start();
    // With no document, the per-document buttons are disabled and only browse works. One "new"
    // enables them all. Each further "new" takes the next number, here Скрипт2.
    for (std::string_view key : {"save", "build", "buildone", "run"})
        EXPECT_FALSE(frame.tbStandard.ButtonEnabled(key)) << key;
    EXPECT_TRUE(frame.tbStandard.ButtonEnabled("browse"));
    host_.ClickToolbarButton(frame, "tbStandard", "new");
    ASSERT_EQ(frame.OpenWindowCount(), 1);
    for (std::string_view key : {"save", "build", "buildone", "run"})
        EXPECT_TRUE(frame.tbStandard.ButtonEnabled(key)) << key;
    EXPECT_EQ(frame.ActiveDocument()->Caption(), "Скрипт1");
    host_.ClickToolbarButton(frame, "tbStandard", "new");
    EXPECT_EQ(frame.ActiveDocument()->Caption(), "Скрипт2");
}

TEST_F(FrmAllCommandsTest, RunningAPackageWithoutSetupSaysSo) {
    FrmAllCommands& frame = Start();
    script::FrmMain& window = frame.LoadNewDoc();
    host_.Select(window, "SSTab1", 3);
    // A blank output folder on tab 3 makes the expected Setup path the drive root, then the
    // default program name, then ".install".
    host_.SetText(window, "txtNSOutput", "   ");
    host_.ExpectMessageBox(ui::Answer::Ok, "Невозможно запустить программу установки.\r\n"
                                           "Попробуйте перекомпилировать дистрибутив.");
    // The launch goes through the shell even though the folder was never built. The message box
    // queued above must then appear.
    host_.ClickToolbarButton(frame, "tbStandard", "run");
    ASSERT_FALSE(processes_.started.empty());
    EXPECT_EQ(processes_.started.back().program, "C:\\Приложение v. 1.0.install\\Setup.exe");
    EXPECT_TRUE(processes_.started.back().throughShell);
    // Afterwards the current directory is the tool folder again.
    EXPECT_EQ(fs_.CurrentDirectory().value(), kToolFolder);
}

// Setup asks for administrator rights: declining the system's consent prompt is no fault of the package.
TEST_F(FrmAllCommandsTest, RunningAPackageWithDeclinedConsentSaysNothing) {
    FrmAllCommands& frame = Start();
    frame.LoadNewDoc();
    // The process fake reports a declined consent prompt. No message box may follow, and the
    // directory is restored as in the test above.
    processes_.declineConsent = true;
    host_.ClickToolbarButton(frame, "tbStandard", "run");
    ASSERT_FALSE(processes_.started.empty());
    EXPECT_TRUE(processes_.started.back().throughShell);
    EXPECT_TRUE(host_.MessageBoxes().empty());
    EXPECT_EQ(fs_.CurrentDirectory().value(), kToolFolder);
}

TEST_F(FrmAllCommandsTest, ClosingAsksOnlyFromTheButtonAndTheQuickMenu) {
    FrmAllCommands& frame = Start();
    script::FrmMain& first = frame.LoadNewDoc();
    host_.Select(first, "SSTab1", 1);
    host_.SetText(first, "txtProgName", "Не потерять");
    // Answering No keeps the window loaded and the typed name intact. The box must use the
    // question icon with Yes and No.
    host_.ExpectMessageBox(ui::Answer::No,
                           "Эта команда закроет окно настройки скрипта Pakrona.\r\n\r\nА вы сохранились?");
    host_.Click(first, "cmdExit");
    EXPECT_TRUE(first.IsLoaded());
    EXPECT_EQ(first.txtProgName.Text(), "Не потерять");
    EXPECT_EQ(host_.MessageBoxes().back().style, ui::mb::kQuestion | ui::mb::kYesNo);

    // Queued with no text, so only the answer matters; Yes lets mnuQuickExit close the window.
    host_.ExpectMessageBox(ui::Answer::Yes);
    host_.Click(first, "mnuQuickExit");
    EXPECT_EQ(frame.OpenWindowCount(), 0);
    // With no documents left, and the start page as the start-up action, the start page is shown
    // again.
    EXPECT_TRUE(frame.picStart.Visible()) << "the start page comes back";

    script::FrmMain& second = frame.LoadNewDoc();
    EXPECT_FALSE(frame.picStart.Visible());
    host_.Click(second, "mnuFileClose");
    EXPECT_EQ(frame.OpenWindowCount(), 0);
    // Only two boxes in total, from cmdExit and mnuQuickExit; mnuFileClose closed its window
    // without asking.
    EXPECT_EQ(host_.MessageBoxes().size(), 2u);
}

TEST_F(FrmAllCommandsTest, TheStartPageComesBackOnlyWhenItIsTheStartUpAction) {
    // Start-up action "0" opens a document without the start page, so closing that document leaves
    // an empty frame.
    Set("STARTUPPARAMS", "#Val550", "0");
    FrmAllCommands& frame = Start();
    host_.Close(*frame.ActiveDocument());
    EXPECT_EQ(frame.OpenWindowCount(), 0);
    EXPECT_FALSE(frame.picStart.Visible());
}

TEST_F(FrmAllCommandsTest, ClosingADocumentClosesTheCompileMessages) {
    FrmAllCommands& frame = Start();
    script::FrmMain& window = frame.LoadNewDoc();
    host_.Select(window, "SSTab1", 3);
    host_.Click(window, "cmdView");
    ASSERT_TRUE(frame.CompileWindow().IsVisible());
    // The compile window is sized from its owners: frame width - 200 wide, and as high as the
    // document window.
    EXPECT_EQ(frame.CompileWindow().Bounds().width, frame.Bounds().width - 200);
    EXPECT_EQ(frame.CompileWindow().Bounds().height, window.Bounds().height);
    host_.Close(frame.CompileWindow());
    EXPECT_TRUE(frame.CompileWindow().IsLoaded()) << "its close box only hides it";
    // Closing the document unloads the compile window, even though the close box above only hid
    // it.
    host_.Close(window);
    EXPECT_FALSE(frame.CompileWindow().IsLoaded());
    EXPECT_FALSE(frame.APPCOMPAT);
}

TEST_F(FrmAllCommandsTest, LeavingClosesEveryDocumentWithoutAQuestion) {
    FrmAllCommands& frame = Start();
    frame.LoadNewDoc();
    frame.LoadNewDoc();
    // Exit with two documents open: no questions, the frame unloads, quit is requested, and the
    // visible toolbar is saved as "True".
    host_.ClickToolbarButton(frame, "tbStandard", "exit");
    EXPECT_FALSE(frame.IsLoaded());
    EXPECT_TRUE(host_.QuitCalled());
    EXPECT_TRUE(host_.MessageBoxes().empty());
    EXPECT_EQ(Setting("000002", "000001"), "True");
}

TEST_F(FrmAllCommandsTest, DocumentWindowTabsInOrderEachShowingItsPage) {
    FrmAllCommands& frame = Start();
    script::FrmMain& window = frame.LoadNewDoc();
    std::vector<std::string> tabs;
    for (const auto& item : window.SSTab1.Items())
        tabs.push_back(item.text);
    // Captions begin with a space and come in this order. The indices used elsewhere rely on it: 1
    // names, 3 compile, 6 extra settings, 7 script.
    EXPECT_EQ(tabs, (std::vector<std::string>{" Список файлов", " Окно установки", " Реестр системы",
                                              " Компиляция скрипта", " Системные файлы", " Установка шрифтов",
                                              " Доп. настройки", " Скрипт", " Предупреждения"}));
    // Only the selected tab's controls take input. cmdBuild lies below the tab control, so it
    // takes input on any tab.
    EXPECT_TRUE(window.lstFiles.AcceptsInput());
    EXPECT_FALSE(window.txtScript.AcceptsInput());
    host_.Select(window, "SSTab1", 7);
    EXPECT_TRUE(window.txtScript.AcceptsInput());
    EXPECT_FALSE(window.lstFiles.AcceptsInput());
    host_.Select(window, "SSTab1", 6);
    EXPECT_TRUE(window.chkArchiveEm.AcceptsInput());
    EXPECT_TRUE(window.cmdBuild.AcceptsInput()) << "below the tabs";
}

TEST_F(FrmAllCommandsTest, RenameInTheFileListAsksThroughTheTextInputDialog) {
    FrmAllCommands& frame = Start();
    script::FrmMain& window = frame.LoadNewDoc();
    host_.ExpectOpenFiles(ui::FileSelection{"C:\\", {"a.exe"}});
    host_.Click(window, "cmdAdd");
    host_.Select(window, "lstFiles", 0);
    // First blank text, then a real name. The second dialog's own check still expects "a.exe", so
    // the blank entry must leave the name unchanged.
    for (const char* typed : {"   ", "Приложение.exe"}) {
        host_.ExpectModal("frmMyBox", [this, typed](ui::Form& box) {
            EXPECT_EQ(box.Find("lblCaption")->Text(), "Введите новое название файла");
            EXPECT_EQ(box.Find("txtData")->Text(), "a.exe");
            host_.SetText(box, "txtData", typed);
            host_.PressEnter(box);
        });
        host_.DoubleClick(window, "lstFiles");
    }
    // Renaming changes only the display name; the partner entry keeps the source path C:\a.exe.
    EXPECT_EQ(window.Model().files.display, std::vector<std::string>{"Приложение.exe"});
    EXPECT_EQ(window.Model().files.partner, std::vector<std::string>{"C:\\a.exe"});
}

TEST_F(FrmAllCommandsTest, SampleResetAndDescriptionFile) {
    FrmAllCommands& frame = Start();
    script::FrmMain& window = frame.LoadNewDoc();
    // The sample caption is "Установка " followed by the program name, and it follows edits at
    // once.
    EXPECT_EQ(window.lblSampleCaption.Text(), "Установка Приложение v. 1.0");
    host_.Select(window, "SSTab1", 1);
    host_.SetText(window, "txtProgName", "Моя программа");
    EXPECT_EQ(window.lblSampleCaption.Text(), "Установка Моя программа");
    // One font choice sets both samples. The dialog sample is bold, size 10, charset 204; the text
    // sample is plain, size 8.
    host_.SetText(window, "cboFonts", "Verdana");
    EXPECT_EQ(window.lblSampleDialog.GetFont().name, "Verdana");
    EXPECT_TRUE(window.lblSampleDialog.GetFont().bold);
    EXPECT_EQ(window.lblSampleDialog.GetFont().size, 10);
    EXPECT_EQ(window.lblSampleDialog.GetFont().charset, 204);
    EXPECT_EQ(window.lblSampleText.GetFont().name, "Verdana");
    EXPECT_FALSE(window.lblSampleText.GetFont().bold);
    EXPECT_EQ(window.lblSampleText.GetFont().size, 8);

    host_.Click(window, "cmdResetNameAndFont");
    EXPECT_EQ(window.txtProgName.Text(), "имя программы");
    EXPECT_EQ(window.cboFonts.Text(), "Tahoma");
    // Fake time is advanced by 10 before the script text is checked for the reset name.
    host_.AdvanceTime(10);
    EXPECT_NE(window.txtScript.Text().find("имя программы"), std::string::npos);

    // A description file of one line: the name, and an empty default font.
    WriteFile("C:\\pkg\\progn.des", "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 \xC0");
    // The chosen file is queued, and the open dialog's title is checked afterwards.
    host_.ExpectOpenFile("C:\\pkg\\progn.des");
    host_.Click(window, "cmdLoadDescription");
    EXPECT_EQ(host_.Dialogs().back().title, "Выберите файл описаний");
    EXPECT_EQ(window.txtProgName.Text(), "Программа А");
    // The file has no font line, so the font box ends up empty.
    EXPECT_EQ(window.cboFonts.Text(), "");

    // nullopt cancels the dialog, and the fields keep their values.
    host_.ExpectOpenFile(std::nullopt);
    host_.Click(window, "cmdLoadDescription");
    EXPECT_EQ(window.txtProgName.Text(), "Программа А");
}

TEST_F(FrmAllCommandsTest, TheLogoOpensTheQuickMenuWithBuildAsDefault) {
    FrmAllCommands& frame = Start();
    script::FrmMain& window = frame.LoadNewDoc();
    // A right click on the logo pops up mnuQuick, which has Build as its default item and is
    // hidden from the menu bar.
    host_.RightClick(window, "imgLogo");
    EXPECT_EQ(host_.PopupMenus(), (std::vector<std::string>{"mnuQuick"}));
    EXPECT_TRUE(window.mnuQuickBuild.isDefault);
    EXPECT_FALSE(window.mnuQuick.Visible()) << "not in the menu bar";
    host_.Click(window, "mnuHelpContents");
    EXPECT_TRUE(HelpOpened());
}

// A window closed during its build, and a new window made meanwhile (Ctrl+N), must not free the window
// or its build under the running build: the build stops, then the window closes, and the program builds
// again.
TEST_F(FrmAllCommandsTest, ADocumentClosedDuringItsBuildStopsTheBuildThenCloses) {
    // The close and the Ctrl+N happen inside the build's first DoEvents. Afterwards the first
    // window is unloaded, the log shows the interruption, and files.lst was never written. A
    // second build from the new window then completes.
    FrmAllCommands& frame = Start();
    script::FrmMain& first = frame.LoadNewDoc();
    AddFiles(first);
    ExpectLanguage();
    AtFirstDoEvents([&] {
        EXPECT_FALSE(host_.Close(first)) << "the window waits for its build";
        host_.ClickToolbarButton(frame, "tbStandard", "new");
    });
    host_.Click(first, "cmdBuild");
    // Cleared so the second build runs with no interference.
    host_.SetDoEventsHook({});
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_TRUE(HasLine(frame.CompileWindow().Lines(), "Компиляция прервана пользователем "));
    EXPECT_FALSE(Exists("C:\\Приложение v. 1.0.install\\files.lst")) << "the build stopped at once";
    ASSERT_EQ(frame.OpenWindowCount(), 1);

    script::FrmMain& second = *frame.ActiveDocument();
    EXPECT_EQ(second.Caption(), "Скрипт2");
    AddFiles(second);
    ExpectLanguage();
    host_.Click(second, "cmdBuild");
    EXPECT_EQ(second.lblCompileState.Text(), "Статус: Компиляция завершена");
    EXPECT_TRUE(Exists("C:\\Приложение v. 1.0.install\\files.lst"));
}

TEST_F(FrmAllCommandsTest, LeavingDuringABuildEndsTheBuildFirst) {
    FrmAllCommands& frame = Start();
    script::FrmMain& window = frame.LoadNewDoc();
    AddFiles(window);
    ExpectLanguage();
    // Exit requested mid-build leaves the frame loaded until the build unwinds. Then it unloads,
    // quit is requested, no later step writes files.lst, and the width is still saved.
    AtFirstDoEvents([&] {
        host_.ClickToolbarButton(frame, "tbStandard", "exit");
        EXPECT_TRUE(frame.IsLoaded()) << "the frame waits for the build";
    });
    host_.Click(window, "cmdBuild");
    host_.SetDoEventsHook({});
    EXPECT_FALSE(frame.IsLoaded());
    EXPECT_TRUE(host_.QuitCalled());
    EXPECT_FALSE(Exists("C:\\Приложение v. 1.0.install\\files.lst")) << "no step ran after leaving";
    EXPECT_EQ(Setting("000001", "000001"), std::to_string(frame.Bounds().width)) << "the place is saved";
}

// The same for a folder import: the scan stops, nothing is added, and the window closes after it.
TEST_F(FrmAllCommandsTest, ADocumentClosedDuringItsFolderImportStopsTheScanThenCloses) {
    // Files in a subfolder give the recursive scan more than one folder, so it reaches DoEvents
    // before finishing.
    WriteFile("C:\\tree\\a.txt", "x");
    WriteFile("C:\\tree\\Sub\\b.txt", "x");
    FrmAllCommands& frame = Start();
    script::FrmMain& window = frame.LoadNewDoc();
    // The folder dialog is answered with a recursive import of C:\tree.
    host_.ExpectModal("frmAddFolder", [this](ui::Form& dialog) {
        host_.Click(dialog, "optAddRecursive");
        host_.ExpectBrowseForFolder("C:\\tree");
        host_.Click(dialog, "cmdOK");
    });
    AtFirstDoEvents([&] {
        EXPECT_FALSE(host_.Close(window)) << "the window waits for its import";
        host_.ClickToolbarButton(frame, "tbStandard", "new");
    });
    host_.Click(window, "cmdAddFolder");
    host_.SetDoEventsHook({});
    EXPECT_FALSE(window.IsLoaded());
    // The stopped import adds nothing, so the window's file list stays empty.
    EXPECT_EQ(window.Model().files.Size(), 0u) << "the stopped import adds nothing";
    EXPECT_EQ(frame.OpenWindowCount(), 1);
    EXPECT_EQ(frame.ActiveDocument()->Caption(), "Скрипт2");
}

// A hidden child window of the frame keeps the focus and the frame's menu unless the document window gets
// them back: then F5 and "Сохранить сообщения" would act for a window that is gone.
TEST_F(FrmAllCommandsTest, ClosingTheCompileMessagesGivesTheDocumentWindowBack) {
    FrmAllCommands& frame = Start();
    script::FrmMain& window = frame.LoadNewDoc();
    host_.Select(window, "SSTab1", 3);
    // Both the close box and the compile window's own mnuFileClose must hide it and make the
    // document window active again.
    for (const bool byCloseBox : {true, false}) {
        host_.Click(window, "cmdView");
        ASSERT_EQ(host_.ActiveForm(), &frame.CompileWindow());
        if (byCloseBox)
            host_.Close(frame.CompileWindow());
        else
            host_.Click(frame.CompileWindow(), "mnuFileClose");
        EXPECT_FALSE(frame.CompileWindow().IsVisible());
        EXPECT_EQ(host_.ActiveForm(), &window) << (byCloseBox ? "close box" : "menu");
    }
}

// Typing right after a window opens goes into its first box, never to a mnemonic such as the "е" of
// "Отм&ена".
TEST_F(FrmAllCommandsTest, EveryWindowThatTakesTypingOpensWithTheFocusInItsFirstBox) {
    FrmAllCommands& frame = Start();
    script::FrmMain& window = frame.LoadNewDoc();
    // False when no control has focus.
    const auto focusIs = [this](std::string_view name) {
        return host_.FocusedControl() != nullptr && host_.FocusedControl()->Name() == name;
    };
    host_.ExpectModal("frmAddGroup", [&](ui::Form& dialog) {
        EXPECT_TRUE(focusIs("txtGroupName"));
        host_.PressEscape(dialog);
    });
    host_.Click(window, "cmdAddGroup");

    // In the wizard, the first cmdNext reaches the name page. The second leads to the page whose
    // cmdAddGroup opens frmAddGroup, which is queued before that click.
    host_.ExpectModal("frmWizard", [&](ui::Form& wizard) {
        host_.Click(wizard, "cmdNext");
        EXPECT_TRUE(focusIs("txtWndText")) << "the name page";
        host_.ExpectModal("frmAddGroup", [&](ui::Form& dialog) {
            EXPECT_TRUE(focusIs("txtGroupName")) << "from the wizard";
            host_.PressEscape(dialog);
        });
        host_.Click(wizard, "cmdNext");
        host_.Click(wizard, "cmdAddGroup");
        host_.Click(wizard, "cmdCancel");
    });
    // ShowWizard shows the wizard modally, which is why its expectation is queued first.
    frame.ShowWizard(window);

    host_.ExpectOpenFiles(ui::FileSelection{"C:\\", {"a.exe"}});
    host_.Click(window, "cmdAdd");
    host_.Select(window, "lstFiles", 0);
    // The rename box must focus its text box, as in the rename test above.
    host_.ExpectModal("frmMyBox", [&](ui::Form& box) {
        EXPECT_TRUE(focusIs("txtData"));
        host_.PressEscape(box);
    });
    host_.DoubleClick(window, "lstFiles");

    host_.Select(window, "SSTab1", 7);
    // No modal expectation is queued, so the find dialog is checked after cmdSearch returns.
    host_.Click(window, "cmdSearch");
    EXPECT_TRUE(focusIs("txtToFind")) << "the find dialog";
}

} // namespace
} // namespace workspace
