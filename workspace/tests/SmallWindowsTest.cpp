// workspace/tests/SmallWindowsTest.cpp: the options dialog's writes, the technical report's lines, its
// save and copy, the about window, and the text input dialog.
#include "common/Cp1251.h"
#include "workspace/FrmMyBox.h"
#include "workspace/FrmOptions.h"
#include "workspace/FrmTech.h"
#include "workspace/tests/WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <utime.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>

namespace workspace {
namespace {

class SmallWindowsTest : public testing::WorkspaceFixture {
  protected:
    // Reads the file's raw bytes through its host path, with no text conversion, so they can be
    // compared with the CP1251 bytes the tool writes.
    std::string Read(std::string_view windowsPath) const {
        std::ifstream in(HostPath(windowsPath), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// Sets the last change of a file on drive C: to this local time.
    void SetChangeTime(std::string_view windowsPath, const platform::LocalTime& t) {
        // Fills a std::tm from the local time: tm_year counts from 1900 and tm_mon from zero, so
        // 2026-12-01 becomes 126 and 11. tm_isdst = -1 lets mktime decide whether daylight saving
        // applies.
        std::tm parts{};
        parts.tm_year = t.year - 1900;
        parts.tm_mon = t.month - 1;
        parts.tm_mday = t.day;
        parts.tm_hour = t.hour;
        parts.tm_min = t.minute;
        parts.tm_sec = t.second;
        parts.tm_isdst = -1;
        // Access and modification times are both set to the same instant; the report reads the
        // modification time.
        const ::utimbuf times{std::mktime(&parts), std::mktime(&parts)};
        ASSERT_EQ(::utime(HostPath(windowsPath).c_str(), &times), 0);
    }
    // The instance handle 4194304 and the thread id 1234 appear verbatim in the report as
    // hInstance and AppThreadID.
    ProgramInfo program_{std::string(testing::kProgramPath), 4194304, 1234};
    std::optional<ui::FontChoice> lastFont_;
};

TEST_F(SmallWindowsTest, AFreshUserGetsTheDefaultsAndEachClickWritesAtOnce) {
    FrmOptions options(host_, platform_, lastFont_);
    options.Load();
    for (ui::CheckBox* box : {&options.chkShowSplash, &options.chkWarnOnREGDeletion, &options.chkWARNOnFILE,
                              &options.chkWARNOnSystem, &options.chkWARNOnFont, &options.chkWARNOnWizard})
        EXPECT_EQ(box->Value(), 1) << box->Name();
    EXPECT_EQ(options.optStartPage.Value(), 1) << "a missing start-up action is the start page";
    EXPECT_EQ(options.optCreateScript.Value(), 0);
    EXPECT_EQ(options.lblTest.Text(), " Courier, 10 pt.");
    // Loading the dialog only reads; a value appears in the settings only once a control is
    // clicked.
    EXPECT_EQ(Setting("STARTUPPARAMS", "#Val550"), "<missing>") << "loading writes nothing";

    // Each click stores its value immediately. The six check boxes start at 1, so one click stores
    // "0". The three option buttons store their own numbers: 2 for help, 1 for the start page and
    // 0 for creating a script.
    const struct {
        std::string_view control, section, key, value;
    } clicks[] = {
        {"chkShowSplash", "000003", "000001", "0"},
        {"chkWarnOnREGDeletion", "MSGBOXPARAMS", "DELETEREGENTRYQUESTION", "0"},
        {"chkWARNOnFILE", "MSGBOXPARAMS", "DELETEFILEENTRYQUESTION", "0"},
        {"chkWARNOnSystem", "MSGBOXPARAMS", "DELETESYSTEMFILEENTRYQUESTION", "0"},
        {"chkWARNOnFont", "MSGBOXPARAMS", "DELETEFONTFILEENTRYQUESTION", "0"},
        {"chkWARNOnWizard", "MSGBOXPARAMS", "CREATEWIZARDTODOS", "0"},
        {"optShowHelp", "STARTUPPARAMS", "#Val550", "2"},
        {"optStartPage", "STARTUPPARAMS", "#Val550", "1"},
        {"optCreateScript", "STARTUPPARAMS", "#Val550", "0"},
    };
    for (const auto& c : clicks) {
        host_.Click(options, c.control);
        EXPECT_EQ(Setting(c.section, c.key), c.value) << c.control;
    }
    // A second click on the same box writes "1" back, so each click toggles the stored value.
    host_.Click(options, "chkShowSplash");
    EXPECT_EQ(Setting("000003", "000001"), "1");
    host_.Click(options, "cmdClose");
    EXPECT_FALSE(options.IsLoaded());
}

// The stored number chooses the option on load. The numbers 0 to 2 pick their own option, the
// non-number "x" picks optCreateScript and the out-of-range "5" picks optStartPage.
TEST_F(SmallWindowsTest, StartUpOptionFollowsTheStoredNumber) {
    const struct {
        std::string_view stored;
        std::string_view selected;
    } cases[] = {{"0", "optCreateScript"},
                 {"1", "optStartPage"},
                 {"2", "optShowHelp"},
                 {"x", "optCreateScript"},
                 {"5", "optStartPage"}};
    for (const auto& c : cases) {
        Set("STARTUPPARAMS", "#Val550", c.stored);
        FrmOptions options(host_, platform_, lastFont_);
        options.Load();
        EXPECT_EQ(static_cast<ui::CheckBox*>(options.Find(c.selected))->Value(), 1) << c.stored;
        // Loading leaves the stored text untouched, even when it is not one of 0, 1 or 2.
        EXPECT_EQ(Setting("STARTUPPARAMS", "#Val550"), c.stored);
        options.Unload();
    }
}

TEST_F(SmallWindowsTest, TheFontDialogWritesTheScriptFontAndCancelKeepsIt) {
    FrmOptions options(host_, platform_, lastFont_);
    options.Load();
    // A cancelled font dialog changes neither the sample label nor the stored font name.
    host_.ExpectChooseFont(std::nullopt);
    host_.Click(options, "cmdFont");
    EXPECT_EQ(options.lblTest.Text(), " Courier, 10 pt.");
    EXPECT_EQ(Setting("000003", "000002"), "<missing>");

    ui::FontChoice chosen;
    chosen.name = "Lucida Console";
    // The size is rounded when shown and stored: 11.6 appears as "12 pt." and is saved as "12".
    chosen.size = 11.6;
    chosen.bold = true;
    host_.ExpectChooseFont(chosen);
    host_.Click(options, "cmdFont");
    EXPECT_EQ(options.lblTest.Text(), " Lucida Console, 12 pt.");
    EXPECT_TRUE(options.lblTest.GetFont().bold);
    EXPECT_EQ(Setting("000003", "000002"), "Lucida Console");
    EXPECT_EQ(Setting("000003", "000003"), "12");
    // Boolean font fields are stored as the text "True" or "False".
    EXPECT_EQ(Setting("000003", "000004"), "True");
    EXPECT_EQ(Setting("000003", "000005"), "False");
    // The choice is also handed back through lastFont_, the optional the dialog was constructed
    // with.
    ASSERT_TRUE(lastFont_.has_value());
    EXPECT_EQ(lastFont_->name, "Lucida Console");
}

TEST_F(SmallWindowsTest, TechnicalReportLineByLine) {
    env_.Set("WINDIR", "D:\\WIN");
    env_.Set("COMSPEC", "D:\\WIN\\system32\\cmd.exe");
    env_.SetWindowsVersion("10.0.19045");
    // The fixed clock sets the report's final line, here "INFORMATION GATHERED 14.12.2026
    // 9:05:07", with the hour not zero-padded.
    clock_.SetFixedTime({2026, 12, 14, 9, 5, 7});
    // A 1000-byte program file gives AppFileSize=1000, and the change time set next gives
    // AppFileDate in the same day.month.year format.
    WriteFile(testing::kProgramPath, std::string(1000, 'x'));
    SetChangeTime(testing::kProgramPath, {2026, 12, 1, 8, 30, 5});
    const std::string report = TechReport(platform_, program_);
    EXPECT_EQ(report, "\r\n"
                      "  Pakrona 4 TECH INFO FILE\r\n"
                      "\r\n"
                      "  WinVer=10.0.19045\r\n"
                      "  ComSpec=D:\\WIN\\system32\\cmd.exe\r\n"
                      "  WinDir=D:\\WIN\r\n"
                      "  PFiles=D:\\Program Files\r\n"
                      "  AppVer=4 (Release Candidate)\r\n"
                      "  hInstance=4194304\r\n"
                      "  AppMajor=4\r\n"
                      "  AppMinor=0\r\n"
                      "  AppRevision=132\r\n"
                      "  AppPath=C:\\Program Files\\Pakrona 4.0\r\n"
                      "  AppTitle=Pakrona 4.0\r\n"
                      "  AppEXE=Pakstudio.exe\r\n"
                      "  AppThreadID=1234\r\n"
                      "  AppFileSize=1000\r\n"
                      "  AppFileDate=01.12.2026 8:30:05\r\n"
                      "  AppVendor=Norvik Team\r\n"
                      "  AppHelpFile=pakst.chm\r\n"
                      "\r\n"
                      "  INFORMATION GATHERED 14.12.2026 9:05:07");

    // The date is the file's as the window opens, not as the program started: an update may replace it.
    SetChangeTime(testing::kProgramPath, {2026, 12, 13, 17, 0, 1});
    // A second report taken after the file's time changes shows the new date, so the date is read
    // each time the report is made.
    EXPECT_NE(TechReport(platform_, program_).find("\r\n  AppFileDate=13.12.2026 17:00:01\r\n"),
              std::string::npos);
}

TEST_F(SmallWindowsTest, AValueThatCannotBeObtainedLeavesItsLineEmpty) {
    // There is no file at C:\Pakstudio.exe and the fixture sets no COMSPEC, so those lines end
    // right after "=". The folder of a program at a drive root is "C:\", with its backslash kept.
    ProgramInfo atRoot{"C:\\Pakstudio.exe", 1, 2};
    const std::string report = TechReport(platform_, atRoot);
    EXPECT_NE(report.find("\r\n  ComSpec=\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\n  AppPath=C:\\\r\n"), std::string::npos) << "a drive root keeps its backslash";
    EXPECT_NE(report.find("\r\n  AppFileSize=\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\n  AppFileDate=\r\n"), std::string::npos);
}

TEST_F(SmallWindowsTest, TechWindowSavesCopiesAndCloses) {
    FrmTech tech(host_, platform_, program_);
    tech.Load();
    const std::string report = tech.txtTechInfo.Text();
    EXPECT_TRUE(report.starts_with("\r\n  Pakrona 4 TECH INFO FILE\r\n"));

    // A cancelled save dialog writes nothing and shows no message box.
    host_.ExpectSaveFile(std::nullopt);
    host_.Click(tech, "cmdSave");
    EXPECT_TRUE(host_.MessageBoxes().empty());

    // The file is written longer beforehand, so the exact comparison below also checks that old
    // bytes are cut off when it is overwritten.
    WriteFile("C:\\logs\\tech.log", "older and longer content");
    host_.ExpectSaveFile("C:\\logs\\tech.log");
    host_.ExpectMessageBox(ui::Answer::Ok, "Данные успешно сохранены в файл:\r\nC:\\logs\\tech.log");
    host_.Click(tech, "cmdSave");
    // The saved bytes are the report plus a final CRLF, converted from UTF-8 to CP1251.
    EXPECT_EQ(Read("C:\\logs\\tech.log"), common::cp1251::FromUtf8(report + "\r\n"));
    EXPECT_EQ(host_.MessageBoxes().back().title, "Tech Info");
    EXPECT_EQ(host_.MessageBoxes().back().style, ui::mb::kInformation);
    EXPECT_EQ(host_.Dialogs()[0].detail, "Tech Info Log Files (*.log)|*.log");

    // A folder that does not exist makes the save fail, and the failure message box is shown
    // instead of the success one.
    host_.ExpectSaveFile("C:\\нет папки\\tech.log");
    host_.ExpectMessageBox(ui::Answer::Ok, "Не удалось сохранить данные в файл:");
    host_.Click(tech, "cmdSave");

    // The clipboard receives the report without the CRLF that is added when saving to a file.
    host_.Click(tech, "cmdCopy");
    EXPECT_EQ(host_.ClipboardText(), report);
    host_.PressEscape(tech);
    EXPECT_FALSE(tech.IsLoaded());
}

// Enter closes the window as documented, also after a click into the report box, which takes Enter
// itself otherwise.
TEST_F(SmallWindowsTest, EnterClosesTheTechWindowWhereverTheFocusIs) {
    // A new window is built on each pass, so each focus position starts from a freshly shown
    // window.
    for (const bool inReport : {false, true}) {
        FrmTech tech(host_, platform_, program_);
        tech.Show();
        if (inReport)
            tech.txtTechInfo.SetFocus();
        EXPECT_TRUE(host_.PressEnter(tech));
        EXPECT_FALSE(tech.IsLoaded()) << (inReport ? "focus in the report" : "focus on the buttons");
    }
}

TEST_F(SmallWindowsTest, TheAboutButtonOpensTheTechnicalWindowAndEachOpeningGathersAnew) {
    FrmAllCommands& frame = Start();
    std::vector<std::string> reports;
    const auto readReport = [&](ui::Form& tech) {
        reports.push_back(static_cast<FrmTech&>(tech).txtTechInfo.Text());
        host_.Click(tech, "cmdClose");
    };
    host_.ExpectModal("frmSplash", [&](ui::Form& about) {
        EXPECT_TRUE(static_cast<FrmSplash&>(about).cmdTech.Visible());
        host_.ExpectModal("frmTech", readReport);
        host_.Click(about, "cmdTech");
        // The clock is moved between the two openings, so the two reports differ in their
        // gathered-time line; equal reports would mean the first was reused.
        clock_.SetFixedTime({2026, 12, 14, 9, 6, 0});
        host_.ExpectModal("frmTech", readReport);
        host_.Click(about, "cmdTech");
        host_.Click(about, "lblVersion");
    });
    host_.Click(frame, "lblLink(4)");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0], reports[1]);
    EXPECT_EQ(frame.SplashWindow().lblVersion.Text(), "Версия программы 4.0.132");
    EXPECT_EQ(frame.SplashWindow().lblWin.Text(), "Версия Windows 10.0.19045");
}

// In the about role any of these keys hides the modal; in the splash role a key is reported as
// handled but the window stays visible.
TEST_F(SmallWindowsTest, AnyKeyHidesTheAboutWindowAndNoneTheSplash) {
    FrmAllCommands& frame = Start();
    const struct {
        const char* name;
        std::function<void(ui::Form&)> press;
    } keys[] = {
        {"Escape", [&](ui::Form& about) { host_.PressEscape(about); }},
        // Enter would otherwise press "Техническая информация", the focused button.
        {"Enter", [&](ui::Form& about) { host_.PressEnter(about); }},
        {"Space", [&](ui::Form& about) { host_.PressKey(about, ui::key::kSpace); }},
        {"letter", [&](ui::Form& about) { host_.PressKey(about, 'A'); }},
        {"F1", [&](ui::Form& about) { host_.PressKey(about, ui::key::kF1); }},
    };
    for (const auto& key : keys) {
        // SCOPED_TRACE adds the key's name to any failure raised during this pass.
        SCOPED_TRACE(key.name);
        host_.ExpectModal("frmSplash", [&](ui::Form& about) {
            key.press(about);
            EXPECT_FALSE(about.IsVisible());
        });
        host_.Click(frame, "lblLink(4)");
        EXPECT_FALSE(frame.SplashWindow().IsVisible());
    }

    FrmSplash& splash = frame.SplashWindow();
    // The same form shown through ShowSplash plays the splash role; the test hides it by hand
    // afterwards.
    splash.ShowSplash();
    EXPECT_TRUE(host_.PressKey(splash, 'A'));
    EXPECT_TRUE(host_.PressEscape(splash));
    EXPECT_TRUE(splash.IsVisible());
    splash.Hide();
}

// OK with blank or empty text answers "-1", the same as cancel, while real text is returned
// untrimmed, leading and trailing blanks included.
TEST_F(SmallWindowsTest, TextInputAnswersMinusOneForCancelAndBlanks) {
    const struct {
        std::string_view typed;
        bool ok;
        std::string_view answer;
    } cases[] = {{"  имя с пробелами ", true, "  имя с пробелами "},
                 {"   ", true, "-1"},
                 {"", true, "-1"},
                 {"текст", false, "-1"}};
    for (const auto& c : cases) {
        FrmMyBox box(host_);
        host_.ExpectModal("frmMyBox", [&](ui::Form& form) {
            EXPECT_EQ(static_cast<FrmMyBox&>(form).lblCaption.Text(), "Введите имя:");
            EXPECT_EQ(static_cast<FrmMyBox&>(form).txtData.Text(), "начальный");
            host_.SetText(form, "txtData", c.typed);
            // Enter confirms the box and Escape cancels it.
            c.ok ? host_.PressEnter(form) : host_.PressEscape(form);
        });
        // Ask runs the modal with the caption and the initial text, returns the answer, and leaves
        // the box unloaded.
        EXPECT_EQ(box.Ask("Введите имя:", "начальный"), c.answer) << c.typed;
        EXPECT_FALSE(box.IsLoaded());
    }
}

} // namespace
} // namespace workspace
