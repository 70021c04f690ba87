// Tests of the uninstaller's window and removal on the host platform: start-up ends, language and font,
// the whole removal with its log and report, errors, the faults mended, and Cancel.
#include "unpak/FrmUnpak.h"
#include "common/BuiltInPictures.h"
#include "unpak/Report.h"
#include "unpak/tests/UnpakFixture.h"

#include "common/Utf16.h"
#include "common/WinPath.h"
#include "platform/tests/ForwardingFileSystem.h"

#include <algorithm>

namespace unpak::testing {
namespace {

// Removal log the form writes for the program "My App"; the tests read it back line by line and
// compare it with the expected log.
constexpr const char* kLog = "C:\\WINDOWS\\delete_My App.log";
// Shared-file list named after the program; each line names a file that the removal looks for in
// both C:\WINDOWS\SYSTEM and C:\WINDOWS\SYSTEM32.
constexpr const char* kSharedList = "C:\\WINDOWS\\SYSTEM\\My App_sys.lst";
// Registry key whose Desktop and Programs values tell the removal where the shortcuts recorded in
// shell.ini lie.
constexpr const char* kShellFolders =
    "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Fixture with the tests' shared steps: an installation with shortcuts and a shared file, Shell
// Folders values, the scripted Yes to the confirmation, and loading the window followed by the
// Next click.
class FrmUnpakTest : public UnpakFixture {
  protected:
    /// A program in C:\Prog with a group \A\B, a file the user added, two shortcuts and a shared file.
    void WriteInstallation() {
        // The files.lst lines: three files in the installation folder, then a group whose Path
        // \A\B puts tool.dll in C:\Prog\A\B; the second argument is the folder that p.dat holds.
        WriteMaintenanceData({"app.exe", "readme.txt", "unpak.exe", "[Group]", "Name", "Tools", "Path",
                              "\\A\\B", "Desc", "d", "ModifyFlag", "1", "tool.dll"},
                             "C:\\Prog");
        // user.txt is not in the list, so the removal tests can check that a file the user added
        // stays.
        for (const char* file : {"C:\\Prog\\app.exe", "C:\\Prog\\readme.txt", "C:\\Prog\\unpak.exe",
                                 "C:\\Prog\\A\\B\\tool.dll", "C:\\Prog\\user.txt"})
            WriteFile(file, {"x"});
        // One D line and one P line for "My App"; the full removal test expects these to take the
        // Desktop link and the Programs\My App folder.
        WriteFile(std::string(kDataFolder) + "\\shell.ini",
                  {"D, ,My App,app.exe,C:\\Prog, , , ,0, ", "P,My App,My App,app.exe,C:\\Prog, , , ,0, "});
        // Both shortcut folders are set before their links are written, so the removal finds each
        // link through the registry.
        SetShellFolder("Desktop", "C:\\Users\\u\\Desktop");
        SetShellFolder("Programs", "C:\\Users\\u\\Programs");
        WriteFile("C:\\Users\\u\\Desktop\\My App.lnk", {"lnk"});
        WriteFile("C:\\Users\\u\\Programs\\My App\\My App.lnk", {"lnk"});
        // The list names shared.dll, which exists only in SYSTEM32 here; the shared-file tests add
        // a copy in SYSTEM.
        WriteFile(kSharedList, {"shared.dll"});
        WriteFile("C:\\WINDOWS\\SYSTEM32\\shared.dll", {"dll"});
    }

    // Stores a Shell Folders value as UTF-16 little-endian bytes with a terminating NUL, which the
    // removal reads back as the folder path.
    void SetShellFolder(const std::string& name, const std::string& folder) {
        std::u16string wide = common::utf16::FromUtf8(folder);
        // The NUL is pushed before encoding so that it becomes part of the value's bytes.
        wide.push_back(u'\0');
        ASSERT_TRUE(
            registry_.SetValue(kShellFolders, name, {1, common::utf16::ToLittleEndianBytes(wide)}).ok());
    }

    /// Scripts the Yes to the confirmation; the boxes of the removal are scripted after it.
    void ExpectConfirm() {
        // Matches the confirmation by the start of its question for "My App" and answers Yes,
        // which starts the removal.
        host_.ExpectMessageBox(ui::Answer::Yes, "Вы действительно хотите удалить программу My App");
    }

    /// Loads the window and starts the removal.
    int StartRemoval(FrmUnpak& form) {
        // -1 is the result of a load that leaves the window open; a start-up that ends returns
        // kFailedExit instead.
        EXPECT_EQ(Load(form), -1);
        // The click on Next runs the whole removal; its result is -1 when the window stays open on
        // the finish page.
        return Click(form, "cmdCopyFiles");
    }
};

// Each case lacks one piece the start-up needs, or carries a bad one; every case must end with
// kFailedExit and show no box at all.
TEST_F(FrmUnpakTest, StartUpEndsSilentlyWithoutItsData) {
    const struct {
        std::string what;
        std::vector<std::string> progn; // empty: no progn.des
        bool maintenanceList;
        bool brokenBitmap;
    } cases[] = {
        {"no progn.des", {}, true, false},
        {"no files.lst in the maintenance folder", {"My App"}, false, false},
        {"a program name that is a path", {"..\\My App"}, true, false},
        {"a setup.bmp that is no picture", {"My App"}, true, true},
    };
    // The data folder is wiped and made again for each case, so that no file written by an earlier
    // case reaches the next one.
    for (const auto& c : cases) {
        std::filesystem::remove_all(HostPath(kDataFolder));
        std::filesystem::create_directories(HostPath(kDataFolder));
        if (!c.progn.empty())
            WriteFile(std::string(kDataFolder) + "\\progn.des", c.progn);
        if (c.maintenanceList)
            WriteFile(std::string(kDataFolder) + "\\files.lst", {"a"});
        if (c.brokenBitmap)
            WriteFile(std::string(kDataFolder) + "\\setup.bmp", {"not a bitmap"});
        FrmUnpak form(host_, platform_);
        EXPECT_EQ(Load(form), FrmUnpak::kFailedExit) << c.what;
    }
    // Checked once after the loop, so no case may have shown any message box.
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

// The wizard picture stays the built-in one either way; only its picture path changes when the
// data folder holds setup.bmp.
TEST_F(FrmUnpakTest, BannerIsBuiltInUnlessTheDataFolderHoldsSetupBmp) {
    for (const bool ownBitmap : {false, true}) {
        WriteMaintenanceData({"a.txt"}, "C:\\Prog");
        // "BM" alone is enough to be loaded as the bitmap, while the start-up test shows that "not
        // a bitmap" ends the start-up.
        if (ownBitmap)
            WriteFile(std::string(kDataFolder) + "\\setup.bmp", {"BM"});
        FrmUnpak form(host_, platform_);
        ASSERT_EQ(Load(form), -1);
        EXPECT_EQ(form.imgInst.BuiltInPicture(), common::pictures::kWizard);
        EXPECT_EQ(form.imgInst.PicturePath(), ownBitmap ? std::string(kDataFolder) + "\\setup.bmp" : "");
        EXPECT_EQ(form.imgL.BuiltInPicture(), common::pictures::kLogo);
        // The logo picture must sit inside picLogo and not directly on the form.
        EXPECT_EQ(form.imgL.Container(), &form.picLogo);
    }
}

// Only the upper-case ENG marker gives English; a lower-case marker, the RUS marker and any other
// text all give Russian.
TEST_F(FrmUnpakTest, LanguageComesOnlyFromTheExactEnglishMarker) {
    const struct {
        std::string marker;
        bool english;
    } cases[] = {{"@@%$$CODEPAGE&&%RUS%@@", false},
                 {"@@%$$CODEPAGE&&%eng%@@", false},
                 {"anything", false},
                 {"@@%$$CODEPAGE&&%ENG%@@", true}};
    for (const auto& c : cases) {
        WriteMaintenanceData({"a"}, "C:\\Prog", c.marker);
        FrmUnpak form(host_, platform_);
        ASSERT_EQ(Load(form), -1);
        // DaDat is 1 for English and 0 for Russian; the labels and caption below follow the same
        // choice.
        EXPECT_EQ(form.DaDat, c.english ? 1 : 0) << c.marker;
        EXPECT_EQ(form.lblDS.Text(), c.english ? "Welcome" : "Добро пожаловать");
        EXPECT_EQ(form.lblChanges[2].Text(), c.english ? "Shared System Files" : "Системные файлы");
        EXPECT_EQ(form.Caption(), c.english ? "My App Uninstall" : "Удаление программы My App");
        // The welcome text is compared with the text the window's own Texts() returns, so this
        // line checks the wiring and not the wording.
        EXPECT_EQ(form.Label1.Text(), form.Texts().WelcomeText("My App"));
        // Unloaded so the next case's window starts from a fresh load.
        form.Unload();
    }
}

TEST_F(FrmUnpakTest, FontLineReachesEveryControlButTheMarksAndTheLink) {
    WriteMaintenanceData({"a"}, "C:\\Prog");
    // The second line of progn.des names the font applied to the window's controls.
    WriteFile(std::string(kDataFolder) + "\\progn.des", {"My App", "Arial"});
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(Load(form), -1);
    EXPECT_EQ(form.aar, "Arial");
    EXPECT_EQ(form.Label1.GetFont().name, "Arial");
    EXPECT_EQ(form.Label1.GetFont().charset, 204);
    EXPECT_EQ(form.cmdCancel.GetFont().name, "Arial");
    // The mark labels keep Wingdings whatever font line is given, in row 0 of X as in row 3 of Y.
    EXPECT_EQ(form.lblChangesX[0].GetFont().name, "Wingdings");
    EXPECT_EQ(form.lblChangesY[3].GetFont().name, "Wingdings");
    // The link label is left out of the font line.
    EXPECT_NE(form.lblDEV.GetFont().name, "Arial");
    // QBox returns 0 and shows no box when its text is empty.
    EXPECT_EQ(form.QBox("t", ""), 0) << "an empty text shows nothing";
}

// Full removal with Shared files answered No: every listed file, both shortcuts, the group folder
// and the maintenance data go, while the user's file and the shared file stay.
TEST_F(FrmUnpakTest, RemovesTheProgramAndKeepsWhatTheUserAdded) {
    WriteInstallation();
    // Expected log order: each listed file in list order, then the registry and system-file step,
    // then the maintenance-file step.
    const std::vector<std::string> log = {"Удаление файла app.exe",
                                          "Удаление файла readme.txt",
                                          "Удаление файла unpak.exe",
                                          "Удаление файла tool.dll",
                                          "Удаление серверов регистрации и системных файлов",
                                          "Удаление служебных файлов"};
    // The boxes are scripted in the order they come: confirmation, the shared-files question, then
    // the report.
    ExpectConfirm();
    ExpectBox("Удаление общих системных библиотек", "cmdNo",
              TextsFor(Language::Russian).SharedFilesText("shared.dll\r\n"));
    // Start and end stamps are equal because the fixture's clock stands still during the removal.
    ExpectBox("Отчет об удалении", "cmdOK", FullLogReport("13.12.2004 17:05:09", log, "13.12.2004 17:05:09"));
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(StartRemoval(form), -1);

    EXPECT_EQ(host_.MessageBoxes().at(0).title, "Подтверждение Удаления Файла");
    EXPECT_EQ(ReadLines(kLog), log);
    // C:\Prog\A goes as the emptied group folder, Programs\My App as the shortcut folder, and
    // C:\pk_data because no other program's data remains in it.
    for (const char* gone :
         {"C:\\Prog\\app.exe", "C:\\Prog\\readme.txt", "C:\\Prog\\A", "C:\\Users\\u\\Desktop\\My App.lnk",
          "C:\\Users\\u\\Programs\\My App", "C:\\pk_data\\My App\\files.lst",
          "C:\\pk_data\\My App\\progn.des", "C:\\pk_data\\My App\\codepage.dat",
          "C:\\pk_data\\My App\\shell.ini", "C:\\pk_data\\My App\\p.dat", "C:\\pk_data\\My App\\c.dat",
          "C:\\pk_data\\My App\\Setup.exe", "C:\\pk_data"})
        EXPECT_FALSE(Exists(gone)) << gone;
    // The Programs folder itself stays; the shared list and shared.dll stay because the
    // shared-files question was answered No.
    for (const char* kept : {"C:\\Prog\\user.txt", "C:\\Prog\\unpak.exe", "C:\\Users\\u\\Programs",
                             kSharedList, "C:\\WINDOWS\\SYSTEM32\\shared.dll"})
        EXPECT_TRUE(Exists(kept)) << kept;
    EXPECT_FALSE(registry_.KeyExists(kUninstallKey));
    EXPECT_TRUE(processes_.started.empty()) << "No to the shared files unregisters nothing";

    // Finish state: no errors counted, no removal in progress and rea set, the flag the later
    // tests use for reaching the finish page.
    EXPECT_EQ(form.ec, 0);
    EXPECT_FALSE(form.InProcess);
    EXPECT_TRUE(form.rea);
    EXPECT_EQ(form.lblDS.Text(), "Удаление завершено");
    EXPECT_EQ(form.Label1.Text(), TextsFor(Language::Russian).FinishText("My App"));
    EXPECT_EQ(form.cmdCopyFiles.Text(), "Готово&>");
    EXPECT_FALSE(form.cmdCancel.Enabled());
    EXPECT_FALSE(form.fraPro.Visible());
    // In each of the four rows the X mark shows and the Y mark is hidden.
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(form.lblChangesX[row].Visible()) << row;
        EXPECT_FALSE(form.lblChangesY[row].Visible()) << row;
    }
    // 4515 / 5 is 903 in integer division, so the expected width is 5 * 903 - 50 = 4465.
    EXPECT_EQ(form.proProcess.Bounds().width, 5 * (4515 / 5) - 50);
    // On the finish page Next (labelled Готово) quits the program and leaves the click's result at
    // -1.
    EXPECT_EQ(Click(form, "cmdCopyFiles"), -1);
    EXPECT_TRUE(host_.QuitCalled());
}

// With Yes to the shared files, each copy is unregistered by regsvr32 /u /s while it still exists
// and is then deleted.
TEST_F(FrmUnpakTest, SharedFilesAreUnregisteredWhileTheyStillExist) {
    WriteInstallation();
    // The second shared name climbs out of SYSTEM; it must be neither run nor deleted.
    WriteFile(kSharedList, {"shared.dll", "..\\evil.dll"});
    WriteFile("C:\\WINDOWS\\SYSTEM\\shared.dll", {"dll"});
    WriteFile("C:\\WINDOWS\\evil.dll", {"dll"});
    ExpectConfirm();
    ExpectBox("Удаление общих системных библиотек", "cmdYes");
    ExpectBox("Отчет об удалении", "cmdOK");
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(StartRemoval(form), -1);

    // Exactly two runs: SYSTEM's copy first, then SYSTEM32's, each quoted in the arguments.
    ASSERT_EQ(processes_.started.size(), 2u);
    const char* expected[] = {"/u /s \"C:\\WINDOWS\\SYSTEM\\shared.dll\"",
                              "/u /s \"C:\\WINDOWS\\SYSTEM32\\shared.dll\""};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(processes_.started[i].program.ends_with("\\regsvr32.exe"))
            << processes_.started[i].program;
        EXPECT_EQ(processes_.started[i].arguments, expected[i]);
        EXPECT_TRUE(processes_.started[i].fileExisted) << "unregistered before it is deleted";
    }
    for (const char* gone :
         {kSharedList, "C:\\WINDOWS\\SYSTEM\\shared.dll", "C:\\WINDOWS\\SYSTEM32\\shared.dll"})
        EXPECT_FALSE(Exists(gone)) << gone;
    // evil.dll stays, and the refused name adds one to ec.
    EXPECT_TRUE(Exists("C:\\WINDOWS\\evil.dll"));
    EXPECT_EQ(form.ec, 1) << "a shared file name that is a path counts as an error";
}

// A listed file that is missing gets a "not found" line before its own "Удаление файла" line,
// counts as one error, and the report is the error report.
TEST_F(FrmUnpakTest, MissingFileIsLoggedCountedAndReported) {
    WriteMaintenanceData({"app.exe", "gone.dll"}, "C:\\Prog");
    WriteFile("C:\\Prog\\app.exe", {"x"});
    ExpectConfirm();
    ExpectBox("Отчет об удалении", "cmdOK", TextsFor(Language::Russian).ErrorReport(1, "C:\\Prog", kLog));
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(StartRemoval(form), -1);
    EXPECT_EQ(form.ec, 1);
    EXPECT_EQ(ReadLines(kLog), (std::vector<std::string>{"Удаление файла app.exe", "Файл gone.dll не найден",
                                                         "Удаление файла gone.dll",
                                                         "Удаление серверов регистрации и системных файлов",
                                                         "Удаление служебных файлов"}));
    // Once app.exe is gone, C:\Prog is empty and is removed too.
    EXPECT_FALSE(Exists("C:\\Prog")) << "the emptied installation folder goes";
    EXPECT_TRUE(form.rea);
}

// A file line or group path that climbs out of the installation folder is logged in English and
// counted; nothing outside is deleted.
TEST_F(FrmUnpakTest, PathsOutsideTheInstallationFolderAreNeverDeleted) {
    WriteMaintenanceData({"..\\victim.txt", "[Group]", "Path", "\\..\\Other", "other.txt"}, "C:\\Prog",
                         "@@%$$CODEPAGE&&%ENG%@@");
    WriteFile("C:\\victim.txt", {"x"});
    WriteFile("C:\\Other\\other.txt", {"x"});
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(Load(form), -1);
    // The confirmation is scripted after Load, in English, because the marker chose English.
    host_.ExpectMessageBox(ui::Answer::Yes, "Are you sure you want to delete program My App");
    ExpectBox("Uninstall Report", "cmdOK");
    ASSERT_EQ(Click(form, "cmdCopyFiles"), -1);
    EXPECT_TRUE(Exists("C:\\victim.txt"));
    EXPECT_TRUE(Exists("C:\\Other\\other.txt"));
    // Three errors: ..\victim.txt, the group path \..\Other, and other.txt, which lies in that
    // refused group.
    EXPECT_EQ(form.ec, 3);
    const std::vector<std::string> log = ReadLines(kLog);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "Error: ..\\victim.txt leads outside the program's folder and is not removed");
    EXPECT_EQ(log[1], "Error: \\..\\Other leads outside the program's folder and is not removed");
    EXPECT_EQ(log[2], "Error: other.txt leads outside the program's folder and is not removed");
}

// A file line that names a folder (or any file that cannot be deleted) used to end the uninstaller on
// every run, so that the program could never be removed.
TEST_F(FrmUnpakTest, UndeletableFileIsLoggedCountedAndTheRemovalGoesOn) {
    // "locked" names a folder holding a file, so deleting it as a file fails while a.txt and b.txt
    // around it are removed.
    WriteMaintenanceData({"a.txt", "locked", "b.txt"}, "C:\\Prog");
    WriteFile("C:\\Prog\\a.txt", {"x"});
    WriteFile("C:\\Prog\\locked\\inside.txt", {"x"});
    WriteFile("C:\\Prog\\b.txt", {"x"});
    ExpectConfirm();
    ExpectBox("Отчет об удалении", "cmdOK", TextsFor(Language::Russian).ErrorReport(1, "C:\\Prog", kLog));
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(StartRemoval(form), -1) << "the removal runs to its end";
    EXPECT_EQ(form.ec, 1);
    EXPECT_TRUE(form.rea) << "the finish page follows";
    EXPECT_FALSE(Exists("C:\\Prog\\a.txt"));
    EXPECT_FALSE(Exists("C:\\Prog\\b.txt"));
    EXPECT_TRUE(Exists("C:\\Prog\\locked\\inside.txt"));
    EXPECT_FALSE(registry_.KeyExists(kUninstallKey));
    const std::vector<std::string> log = ReadLines(kLog);
    ASSERT_GE(log.size(), 4u);
    // The error line comes before that file's "Удаление файла" line, and b.txt is still handled
    // after it.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"Удаление файла a.txt",
                                        "Крит. Ошибка: Нет разрешения на удаление файла locked",
                                        "Удаление файла locked", "Удаление файла b.txt"}));
}

// A removal log that cannot be created (here a folder of its name) used to leave the window on its
// progress page with Next disabled after everything was removed.
TEST_F(FrmUnpakTest, RemovalGoesOnWithoutItsLogAndTheReportSaysSo) {
    WriteMaintenanceData({"app.exe"}, "C:\\Prog");
    WriteFile("C:\\Prog\\app.exe", {"x"});
    // A folder created at the log's path keeps the log file from being created.
    std::filesystem::create_directories(HostPath(kLog));
    ExpectConfirm();
    const std::string note = TextsFor(Language::Russian).LogLostNote(kLog);
    // The report box must still hold the removed file's line and end with a blank line followed by
    // the note about the lost log.
    host_.ExpectModal("frmQ", [&](ui::Form& box) {
        const std::string text = box.Find("txtText")->Text();
        EXPECT_NE(text.find("Удаление файла app.exe\r\n"), std::string::npos) << text;
        EXPECT_TRUE(text.ends_with("\r\n\r\n" + note)) << text;
        EXPECT_TRUE(static_cast<ui::headless::HeadlessHost&>(box.GetHost()).Click(box, "cmdOK"));
    });
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(StartRemoval(form), -1);
    EXPECT_FALSE(Exists("C:\\Prog\\app.exe"));
    EXPECT_TRUE(form.rea);
    // Next must be enabled on the finish page even without a log.
    EXPECT_TRUE(form.cmdCopyFiles.Enabled()) << "Finish can end the program";
    EXPECT_EQ(Click(form, "cmdCopyFiles"), -1);
    EXPECT_TRUE(host_.QuitCalled());
}

// regsvr32 /u that never ends used to hang the uninstaller after its Uninstall key was gone.
TEST_F(FrmUnpakTest, UnregistrationThatNeverEndsIsStoppedAfterItsTimeLimit) {
    WriteInstallation();
    WriteFile("C:\\WINDOWS\\SYSTEM\\shared.dll", {"dll"});
    // Every started process never ends on its own, so each unregistration runs into its time
    // limit.
    processes_.hangs = true;
    ExpectConfirm();
    ExpectBox("Удаление общих системных библиотек", "cmdYes");
    ExpectBox("Отчет об удалении", "cmdOK");
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(StartRemoval(form), -1);
    // Both runs, SYSTEM and SYSTEM32, are ended by the uninstaller.
    EXPECT_EQ(processes_.terminated, 2);
    // Ticks of at least 2 × 30000 and under 2 × 31000: each wait lasts its 30-second limit and
    // ends within one more second.
    EXPECT_GE(processes_.ticks, 2 * 30000u);
    EXPECT_LT(processes_.ticks, 2 * 31000u);
    // One error per timed-out run, 2 in all; the removal still reaches the finish page.
    EXPECT_EQ(form.ec, 2);
    EXPECT_TRUE(form.rea);
    const std::vector<std::string> log = ReadLines(kLog);
    for (const char* path : {"C:\\WINDOWS\\SYSTEM\\shared.dll", "C:\\WINDOWS\\SYSTEM32\\shared.dll"}) {
        const std::string line = "Ошибка: отмена регистрации " + std::string(path) +
                                 " не завершилась за 30 секунд и была прервана";
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
        // Each shared file is deleted even though its unregistration was ended.
        EXPECT_FALSE(Exists(path)) << path;
    }
}

// Lines with a control character: cut at their NUL by the system they named the user's Desktop folder
// itself, or a file outside the folder that the log named.
TEST_F(FrmUnpakTest, LinesWithControlCharactersRemoveNothingElsewhere) {
    using namespace std::string_literals;
    WriteInstallation();
    // The second D line has a NUL inside its folder field and the third a tab; neither may remove
    // anything, while the first line still takes the Desktop link.
    WriteFile(std::string(kDataFolder) + "\\shell.ini",
              {"D, ,My App,app.exe,C:\\Prog, , , ,0, ", "D,sub\\..\0x,Gone,app.exe, , , , ,0, "s,
               "D,a\tb,Gone,app.exe, , , , ,0, "});
    // A shared name with a NUL inside is refused as a whole, so shared.dll stays although the
    // answer is Yes.
    WriteFile(kSharedList, {"shared.dll\0..\\..\\victim.dll"s});
    WriteFile("C:\\WINDOWS\\SYSTEM32\\shared.dll", {"dll"});
    ExpectConfirm();
    ExpectBox("Удаление общих системных библиотек", "cmdYes");
    ExpectBox("Отчет об удалении", "cmdOK");
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(StartRemoval(form), -1);
    EXPECT_FALSE(Exists("C:\\Users\\u\\Desktop\\My App.lnk"));
    EXPECT_TRUE(Exists("C:\\Users\\u\\Desktop")) << "the Desktop folder itself stays";
    EXPECT_TRUE(Exists("C:\\WINDOWS\\SYSTEM32\\shared.dll")) << "a shared name with a NUL is refused";

    // p.dat names the folder of the first file lines: cut at its NUL it would name victim.txt itself.
    WriteMaintenanceData({"a.txt"}, "C:\\Prog\\victim.txt\0x"s);
    // The p.dat folder carries a NUL after victim.txt; the Next click must end with kFailedExit
    // and keep victim.txt.
    WriteFile("C:\\Prog\\victim.txt", {"keep"});
    FrmUnpak again(host_, platform_);
    ASSERT_EQ(Load(again), -1);
    EXPECT_EQ(Click(again, "cmdCopyFiles"), FrmUnpak::kFailedExit);
    EXPECT_TRUE(Exists("C:\\Prog\\victim.txt"));
}

// The file bar grows per line it removes, against the count of all lines; the second case checks
// where that growth stops near the box width.
TEST_F(FrmUnpakTest, FileBarStopsNearTheBoxWidthAndCountsEveryLine) {
    const struct {
        int files;
        int emptyLines;
        int width;
    } cases[] = {
        {3, 1, 4515 * 3 / 4},      // the empty line counts in T but never in P
        {100, 0, 4515 * 99 / 100}, // within 70 twips of the box after 99 lines: the 100th does not grow it
    };
    for (const auto& c : cases) {
        std::vector<std::string> list;
        for (int i = 0; i < c.files; ++i) {
            list.push_back("f" + std::to_string(i) + ".txt");
            WriteFile("C:\\Prog\\" + list.back(), {"x"});
        }
        // Empty lines go after the files, so they count only in the total.
        list.insert(list.end(), c.emptyLines, "");
        WriteMaintenanceData(list, "C:\\Prog");
        ExpectConfirm();
        ExpectBox("Отчет об удалении", "cmdOK");
        FrmUnpak form(host_, platform_);
        ASSERT_EQ(StartRemoval(form), -1);
        EXPECT_EQ(form.proFileProgress.Bounds().width, c.width) << c.files;
        // Unloaded so the next case's window starts fresh.
        form.Unload();
    }
}

// With No at the confirmation nothing is removed; the log has already been created and stays
// empty.
TEST_F(FrmUnpakTest, AnsweringNoLeavesEverythingAndAnEmptyLog) {
    WriteInstallation();
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(Load(form), -1);
    host_.ExpectMessageBox(ui::Answer::No);
    EXPECT_EQ(Click(form, "cmdCopyFiles"), FrmUnpak::kUserExit);
    // Re keeps the value of the answer given to the confirmation.
    EXPECT_EQ(form.Re, 7);
    EXPECT_TRUE(Exists("C:\\Prog\\app.exe"));
    EXPECT_TRUE(Exists(std::string(kDataFolder) + "\\p.dat"));
    EXPECT_TRUE(registry_.KeyExists(kUninstallKey));
    EXPECT_TRUE(Exists(kLog));
    EXPECT_TRUE(ReadLines(kLog).empty());
}

// Without p.dat the window still loads; the Next click ends with kFailedExit without a box, and
// p.dat exists afterwards.
TEST_F(FrmUnpakTest, MissingPDatEndsAtTheNextClickAndLeavesItEmpty) {
    WriteMaintenanceData({"a"}, "C:\\Prog");
    std::filesystem::remove(HostPath(std::string(kDataFolder) + "\\p.dat"));
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(Load(form), -1);
    EXPECT_EQ(Click(form, "cmdCopyFiles"), FrmUnpak::kFailedExit);
    EXPECT_TRUE(Exists(std::string(kDataFolder) + "\\p.dat"));
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

// files.lst is removed after Load, so the confirmation succeeds and the missing list is found only
// at the removal.
TEST_F(FrmUnpakTest, FileListGoneBeforeTheRemovalEndsAfterTheErrorBox) {
    WriteInstallation();
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(Load(form), -1);
    std::filesystem::remove(HostPath(std::string(kDataFolder) + "\\files.lst"));
    ExpectConfirm();
    // The error box follows the confirmation; it is critical and titled "Ошибка", and the log
    // holds only its single line.
    host_.ExpectMessageBox(ui::Answer::Ok, "Файл списка файлов не найден.");
    EXPECT_EQ(Click(form, "cmdCopyFiles"), FrmUnpak::kFailedExit);
    EXPECT_EQ(host_.MessageBoxes().back().title, "Ошибка");
    EXPECT_EQ(host_.MessageBoxes().back().style, ui::mb::kCritical);
    EXPECT_EQ(ReadLines(kLog), (std::vector<std::string>{"Крит. Ошибка: Список файлов не найден"}));
    // Nothing is removed: the program's file, p.dat and the Uninstall key all stay.
    EXPECT_TRUE(Exists("C:\\Prog\\app.exe"));
    EXPECT_TRUE(Exists(std::string(kDataFolder) + "\\p.dat"));
    EXPECT_TRUE(registry_.KeyExists(kUninstallKey));
}

// Setup writes a drive root as the folder dialog keeps it, "C:"; the uninstaller then ended silently at
// Next and the program could never be removed. Only the listed files go; the root and what else lies
// there stay.
TEST_F(FrmUnpakTest, DriveRootInBothFormsRemovesOnlyTheListedFiles) {
    // The root is written both with and without its backslash; OldPath becomes "C:" either way.
    for (const std::string root : {"C:\\", "C:"}) {
        // Group path \G puts b.txt in C:\G, which goes once emptied, while C:\other.txt, not in
        // the list, stays.
        WriteMaintenanceData({"a.txt", "[Group]", "Name", "G", "Path", "\\G", "Desc", "d", "b.txt"}, root);
        WriteFile("C:\\a.txt", {"x"});
        WriteFile("C:\\G\\b.txt", {"x"});
        WriteFile("C:\\other.txt", {"x"});
        ExpectConfirm();
        ExpectBox("Отчет об удалении", "cmdOK");
        FrmUnpak form(host_, platform_);
        ASSERT_EQ(StartRemoval(form), -1) << root;
        EXPECT_EQ(form.OldPath, "C:");
        EXPECT_EQ(form.ec, 0) << root;
        EXPECT_FALSE(Exists("C:\\a.txt")) << root;
        EXPECT_FALSE(Exists("C:\\G")) << root;
        EXPECT_TRUE(Exists("C:\\other.txt")) << root;
        // The maintenance data folder goes in both forms of the root.
        EXPECT_FALSE(Exists(kDataFolder)) << root;
    }
}

/// The host file system, but one file cannot be opened for reading, as when another program locks it.
class LockedFileSystem final : public platform::testing::ForwardingFileSystem {
  public:
    // Wraps another file system and makes one path, compared without regard to case, unreadable.
    LockedFileSystem(platform::FileSystem& inner, std::string locked)
        : ForwardingFileSystem(inner), locked_(std::move(locked)) {}
    // The locked file also reads as missing, so no check can reach it through FileExists.
    bool FileExists(std::string_view p) override { return !IsLocked(p) && inner_.FileExists(p); }
    common::Result<std::unique_ptr<platform::FileStream>> OpenRead(std::string_view p) override {
        // Opening the locked file fails with AccessDenied; every other path goes on to the wrapped
        // file system.
        if (IsLocked(p))
            return common::Status::Error(common::ErrorCode::AccessDenied, "locked", 32);
        return inner_.OpenRead(p);
    }

  private:
    bool IsLocked(std::string_view p) const { return common::winpath::EqualsIgnoreCase(p, locked_); }
    std::string locked_;
};

// A p.dat that exists but cannot be read was emptied before the read, losing the installation folder.
TEST_F(FrmUnpakTest, UnreadablePDatIsNotTruncated) {
    // p.dat holds the installation folder; when it cannot be read, the Next click must end and
    // leave its content unchanged.
    const std::string pDat = std::string(kDataFolder) + "\\p.dat";
    WriteMaintenanceData({"a"}, "C:\\Prog");
    LockedFileSystem locked(fs_, pDat);
    platform::Platform lockedPlatform{locked, env_, processes_, registry_, shell_, clock_};
    FrmUnpak form(host_, lockedPlatform);
    ASSERT_EQ(Load(form), -1);
    EXPECT_EQ(Click(form, "cmdCopyFiles"), FrmUnpak::kFailedExit);
    // The one line written by WriteMaintenanceData must still be there after the failed click.
    EXPECT_EQ(ReadLines(pDat), std::vector<std::string>{"C:\\Prog"});
}

// A name with a trailing dot lives in the folder Windows made of it, C:\pk_data\Acme Inc.
TEST_F(FrmUnpakTest, TrailingDotNameIsFoundInItsTrimmedFolder) {
    // The data folder has no trailing dot, while progn.des names the program with one.
    const std::string data = "C:\\pk_data\\Acme Inc";
    WriteFile(data + "\\files.lst", {"app.exe"});
    // The empty second line of progn.des gives no font.
    WriteFile(data + "\\progn.des", {"Acme Inc.", ""});
    WriteFile(data + "\\p.dat", {"C:\\Acme"});
    WriteFile("C:\\Acme\\app.exe", {"x"});
    // The form is started from inside the trimmed data folder.
    ASSERT_TRUE(fs_.SetCurrentDirectory(data).ok());
    const std::string key =
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme Inc.";
    ASSERT_TRUE(registry_.CreateKey(key).ok());
    // The confirmation names the program with its trailing dot.
    host_.ExpectMessageBox(ui::Answer::Yes, "Acme Inc.");
    ExpectBox("Отчет об удалении", "cmdOK");
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(StartRemoval(form), -1);
    EXPECT_FALSE(Exists("C:\\Acme\\app.exe"));
    EXPECT_FALSE(Exists(data + "\\p.dat"));
    EXPECT_FALSE(registry_.KeyExists(key));
    // Neither the key with the dot nor the trimmed key may be left.
    EXPECT_FALSE(registry_.KeyExists(key.substr(0, key.size() - 1)));
}

// "Victim3." shared the folder of an installed "Victim3" but not its key, list and log, so a removal left
// the other program listed with a command that pointed to a missing file. Keys an earlier Setup wrote
// under the raw name go too.
TEST_F(FrmUnpakTest, NamesWithTrailingDotsAndBlanksAreOneProgramInEveryRecord) {
    // Each name ends in dots or blanks; program is the trimmed form under which the folder, shared
    // list, log and report are named.
    const struct {
        std::string name;
        std::string program;
    } cases[] = {
        {"Victim3.", "Victim3"}, {"Victim3 . ", "Victim3"}, {"Приложение v. 1.0.", "Приложение v. 1.0"}};
    const std::string uninstall =
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    for (const auto& c : cases) {
        const std::string data = "C:\\pk_data\\" + c.program;
        WriteFile(data + "\\files.lst", {"app.exe"});
        WriteFile(data + "\\progn.des", {c.name, ""});
        WriteFile(data + "\\p.dat", {"C:\\Victim"});
        WriteFile("C:\\Victim\\app.exe", {"x"});
        WriteFile("C:\\WINDOWS\\SYSTEM\\" + c.program + "_sys.lst", {"shared.dll"});
        ASSERT_TRUE(fs_.SetCurrentDirectory(data).ok());
        // Keys are created under both the trimmed and the raw name; the removal must delete both.
        for (const std::string& key : {uninstall + c.program, uninstall + c.name})
            ASSERT_TRUE(registry_.CreateKey(key).ok());
        host_.ExpectMessageBox(ui::Answer::Yes, c.name);
        ExpectBox("Удаление общих системных библиотек", "cmdNo");
        ExpectBox("Отчет об удалении", "cmdOK");
        FrmUnpak form(host_, platform_);
        ASSERT_EQ(StartRemoval(form), -1) << c.name;
        EXPECT_EQ(form.ec, 0) << c.name;
        // The log is named after the trimmed program name, not the raw one.
        EXPECT_EQ(form.LogPath(), "C:\\WINDOWS\\delete_" + c.program + ".log");
        EXPECT_FALSE(Exists("C:\\Victim\\app.exe")) << c.name;
        EXPECT_FALSE(Exists(data)) << c.name;
        // The Uninstall key must have no subkeys left, so no key of either form remains.
        EXPECT_TRUE(registry_.SubKeys(uninstall.substr(0, uninstall.size() - 1)).empty()) << c.name;
        // The report file name also uses the trimmed name, with the stamp as day-month-year and
        // hours.minutes.seconds.
        EXPECT_EQ(ReportFileName("C:\\T", {2004, 12, 13, 17, 5, 9}, c.name),
                  "C:\\T\\Uninstall Report_13-12-2004 17.05.09_" + c.program + ".txt");
    }
}

// unpak.exe, regdta.reg and the folder stayed in C:\pk_data\<name> after every removal.
TEST_F(FrmUnpakTest, NothingOfTheProgramStaysInItsMaintenanceFolder) {
    // On Windows the running uninstaller, and a Setup.exe waiting for it, cannot be deleted.
    class RunningFiles final : public platform::testing::ForwardingFileSystem {
      public:
        using ForwardingFileSystem::ForwardingFileSystem;
        // Refuses to delete unpak.exe and Setup.exe by file name, in any folder; every other path
        // goes on to the wrapped file system.
        common::Status RemoveFile(std::string_view path) override {
            if (common::winpath::FileName(path) == "unpak.exe" ||
                common::winpath::FileName(path) == "Setup.exe")
                return common::Status::Error(common::ErrorCode::AccessDenied, "running");
            return ForwardingFileSystem::RemoveFile(path);
        }
    };
    // All four cases: files deletable or refused, with or without another program's data in
    // C:\pk_data.
    for (const bool running : {false, true}) {
        for (const bool otherProgram : {false, true}) {
            // C:\pk_data is wiped so each case starts without the previous case's data.
            std::filesystem::remove_all(HostPath("C:\\pk_data"));
            WriteMaintenanceData({"app.exe"}, "C:\\Prog");
            WriteFile("C:\\Prog\\app.exe", {"x"});
            WriteFile(std::string(kDataFolder) + "\\regdta.reg", {"REGEDIT4"});
            if (otherProgram)
                WriteFile("C:\\pk_data\\Other\\files.lst", {"x"});
            RunningFiles runningFiles(fs_);
            // Only the running case routes file calls through RunningFiles; the other case uses
            // the fixture's file system directly.
            platform::Platform platform{running ? static_cast<platform::FileSystem&>(runningFiles) : fs_,
                                        env_,
                                        processes_,
                                        registry_,
                                        shell_,
                                        clock_};
            ExpectConfirm();
            ExpectBox("Отчет об удалении", "cmdOK");
            FrmUnpak form(host_, platform);
            ASSERT_EQ(StartRemoval(form), -1);
            EXPECT_EQ(form.ec, 0);
            // When the files are refused, both files, then the data folder, then C:\pk_data are
            // scheduled for removal at restart, in that order, with or without another program;
            // otherwise nothing is scheduled.
            const std::vector<std::string> pending =
                running ? std::vector<std::string>{std::string(kDataFolder) + "\\unpak.exe",
                                                   std::string(kDataFolder) + "\\Setup.exe", kDataFolder,
                                                   "C:\\pk_data"}
                        : std::vector<std::string>{};
            EXPECT_EQ(fs_.RemovalsAtRestart(), pending) << running << otherProgram;
            // regdta.reg goes at once in every case.
            EXPECT_FALSE(Exists(std::string(kDataFolder) + "\\regdta.reg"));
            // Restart applies the scheduled removals before the checks that follow.
            fs_.Restart();
            EXPECT_FALSE(Exists(kDataFolder)) << running << otherProgram;
            // C:\pk_data survives the restart only when another program's folder is still in it.
            EXPECT_EQ(Exists("C:\\pk_data"), otherProgram) << running;
        }
    }
}

// Cancel during the removal: the removal yields to the host, the hook clicks Cancel there, the
// question is answered Yes, and the cancel report ends the program.
TEST_F(FrmUnpakTest, CancelDuringTheRemovalShowsTheCancelReportAndEnds) {
    WriteInstallation();
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(Load(form), -1);
    host_.ExpectMessageBox(ui::Answer::Yes);
    host_.ExpectMessageBox(ui::Answer::Yes, "Вы действительно хотите прервать процесс удаления?");
    // The cancel report counts 1 here.
    ExpectBox("Удаление", "cmdOK", TextsFor(Language::Russian).CancelReport(1));
    // The hook runs each time the removal lets the host process events.
    host_.SetDoEventsHook([&] { host_.Click(form, "cmdCancel"); });
    EXPECT_EQ(Click(form, "cmdCopyFiles"), FrmUnpak::kUserExit);
    // The run ends with the program's file and its Uninstall key still in place.
    EXPECT_TRUE(Exists("C:\\Prog\\app.exe"));
    EXPECT_TRUE(registry_.KeyExists(kUninstallKey));
}

// On the welcome page Cancel asks first: No keeps the window open, Yes ends it with kUserExit.
TEST_F(FrmUnpakTest, CancelOnTheWelcomePageAsksFirst) {
    WriteMaintenanceData({"a"}, "C:\\Prog");
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(Load(form), -1);
    host_.ExpectMessageBox(ui::Answer::No, "Вы действительно хотите прервать процесс удаления?");
    EXPECT_EQ(Click(form, "cmdCancel"), -1);
    host_.ExpectMessageBox(ui::Answer::Yes);
    EXPECT_EQ(Click(form, "cmdCancel"), FrmUnpak::kUserExit);
    // The final box of the Yes path carries the title "Удаление".
    EXPECT_EQ(host_.MessageBoxes().back().title, "Удаление");
}

// Enter in the report box saved a file; it closes the box.
TEST_F(FrmUnpakTest, EnterClosesTheReportWithoutSaving) {
    // Enter in the report box closes it: no report file is written, and the finish page follows.
    WriteMaintenanceData({"a.txt"}, "C:\\Prog");
    WriteFile("C:\\Prog\\a.txt", {"x"});
    ExpectConfirm();
    host_.ExpectModal("frmQ", [&](ui::Form& box) { EXPECT_TRUE(host_.PressEnter(box)); });
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(StartRemoval(form), -1);
    EXPECT_TRUE(form.rea) << "the finish page follows the closed report";
    // The parent of C:\TEMP\x is C:\TEMP, which must stay empty.
    EXPECT_TRUE(std::filesystem::is_empty(HostPath("C:\\TEMP\\x").parent_path()));
}

// Saving from the report box writes a file named with the clock's stamp and the program name,
// confirms it in a box, and keeps the report open.
TEST_F(FrmUnpakTest, SavingTheReportWritesATimeStampedFile) {
    WriteMaintenanceData({"a.txt"}, "C:\\Prog", "@@%$$CODEPAGE&&%ENG%@@");
    WriteFile("C:\\Prog\\a.txt", {"x"});
    // The saved file goes to C:\TEMP.
    const std::string saved = "C:\\TEMP\\Uninstall Report_13-12-2004 17.05.09_My App.txt";
    host_.ExpectMessageBox(ui::Answer::Yes);
    host_.ExpectModal("frmQ", [&](ui::Form& box) {
        // In the report box the Yes button and Image1 are hidden, and Image2 shows the built-in
        // report picture.
        EXPECT_FALSE(box.Find("cmdYes")->Visible());
        EXPECT_FALSE(box.Find("Image1")->Visible()) << "the report picture";
        EXPECT_EQ(static_cast<ui::Picture*>(box.Find("Image2"))->BuiltInPicture(), common::pictures::kReport);
        EXPECT_EQ(box.Find("cmdSave")->Text(), "&Save the Report");
        // Scripted inside the handler, since this box appears only after the Save click.
        host_.ExpectMessageBox(ui::Answer::Ok,
                               "The log-file for this uninstallation was successfully written to " + saved);
        EXPECT_TRUE(host_.Click(box, "cmdSave"));
        // After saving, the box is still open, and OK then closes it.
        EXPECT_TRUE(box.IsVisible()) << "the box stays open";
        EXPECT_TRUE(host_.Click(box, "cmdOK"));
    });
    FrmUnpak form(host_, platform_);
    ASSERT_EQ(Load(form), -1);
    ASSERT_EQ(Click(form, "cmdCopyFiles"), -1);
    const std::vector<std::string> lines = ReadLines(saved);
    ASSERT_FALSE(lines.empty());
    // The log's second line is the start marker with the stamp, and its fourth line is the removal
    // of a.txt.
    EXPECT_EQ(lines[1], "<Uninstall Start 13.12.2004 17:05:09>");
    EXPECT_EQ(lines[3], "Deleting the file a.txt");
    // The last box, the confirmation of the saved file, is titled "Uninstallation Launcher".
    EXPECT_EQ(host_.MessageBoxes().back().title, "Uninstallation Launcher");
}

} // namespace
} // namespace unpak::testing
