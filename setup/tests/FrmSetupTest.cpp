// Tests of the wizard window's start-up: the required package files, the language, and what the
// welcome page proposes.
#include "setup/FrmSetup.h"
#include "setup/tests/SetupFixture.h"

namespace setup::testing {
namespace {

// Adds two helpers to SetupFixture. One runs the wizard and turns a SetupEnded exception into an
// exit code. The other writes the small package that lets the wizard get past its file checks and
// reach frmPrepare.
class FrmSetupTest : public SetupFixture {
  protected:
    /// Loads the wizard; returns the exit code when Setup ended itself, -1 when it kept running.
    int Load(FrmSetup& form) {
        // Show either returns, meaning Setup kept running, or throws SetupEnded with the exit
        // code. Catching it here lets each test check both outcomes through one number.
        try {
            form.Show();
        } catch (const SetupEnded& ended) {
            return ended.exitCode;
        }
        // -1 means the wizard is still running. The passing tests expect it after their queued
        // frmPrepare or frmActions modal has been shown.
        return -1;
    }

    // Writes files.lst, progn.des and setup1.00, the three names that the missing-file cases
    // expect, in that order. progn.des holds the program name followed by an empty line.
    void WriteMinimalPackage() {
        WritePackageFile("files.lst", {"app.exe"});
        WritePackageFile("progn.des", {"My App", ""});
        WritePackageFile("setup1.00", {"payload"});
    }
};

// Each case starts from an empty package folder and writes only the listed files plus an optional
// codepage.dat. It then expects exit code 1 and an exclamation box that names the first missing
// file.
TEST_F(FrmSetupTest, MissingRequiredFileEndsSetupWithTheUnrecoverableErrorBox) {
    struct Case {
        std::vector<std::string> present;
        std::vector<std::string> codePage; // empty: no codepage.dat
        std::string missing;
        std::string title;
    };
    // The box language follows codepage.dat: with no codepage.dat or with the RUS line the box is
    // Russian, and with the ENG line it is English. The last case has archi.ini and setup.rar but
    // no UnRAR.exe, and it still asks for setup1.00.
    const Case cases[] = {
        {{}, {}, "files.lst", "Установка программ"},
        {{}, {"@@%$$CODEPAGE&&%RUS%@@"}, "files.lst", "Установка программ"},
        {{}, {"@@%$$CODEPAGE&&%ENG%@@"}, "files.lst", "Setup Launcher"},
        {{"files.lst"}, {}, "progn.des", "Установка программ"},
        {{"files.lst", "progn.des"}, {"@@%$$CODEPAGE&&%ENG%@@"}, "setup1.00", "Setup Launcher"},
        {{"files.lst", "progn.des", "archi.ini", "setup.rar"}, {}, "setup1.00", "Установка программ"},
    };
    for (const Case& c : cases) {
        // Removes what the previous case left behind, so the presence checks see only this case's
        // files.
        std::filesystem::remove_all(PackagePath(""));
        std::filesystem::create_directories(PackagePath(""));
        for (const std::string& name : c.present)
            WritePackageFile(name, {"x"});
        if (!c.codePage.empty())
            WritePackageFile("codepage.dat", c.codePage);
        // Queues the Ok answer and the expected missing name before the form is built. The box
        // appears while Show is running, so it cannot be queued afterwards.
        host_.ExpectMessageBox(ui::Answer::Ok, c.missing);
        FrmSetup form(host_, platform_);
        EXPECT_EQ(Load(form), 1) << c.missing;
        ASSERT_FALSE(host_.MessageBoxes().empty());
        const ui::headless::MessageBoxRecord& box = host_.MessageBoxes().back();
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(box.style, ui::mb::kExclamation);
        // The reason fragment uses the same language as the title. For example, an English title
        // with files.lst missing is checked for "Reason: required file files.lst from".
        const std::string reason = c.title == "Setup Launcher"
                                       ? "Reason: required file " + c.missing + " from"
                                       : "Причина: необходимый файл " + c.missing + " из";
        EXPECT_NE(box.text.find(reason), std::string::npos) << box.text;
    }
}

// A progn.des that no build writes stops Setup before anything is touched: cut at its NUL, the default
// folder "C:\\x.txt" + NUL + "\\dir" made Setup overwrite C:\\x.txt with a payload file.
TEST_F(FrmSetupTest, DamagedProgramDescriptionEndsSetupNamingIt) {
    using namespace std::string_literals;
    std::vector<std::string> damagedFolder(23);
    damagedFolder[0] = "My App";
    damagedFolder.push_back("C:\\x.txt\0\\dir"s);
    damagedFolder.push_back(" 0 ");
    // Copies the same layout but puts a tab in the line-23 folder instead of a NUL.
    std::vector<std::string> tabFolder = damagedFolder;
    tabFolder[23] = "C:\\Program\tFiles";
    // Four damaged descriptions are tried: a NUL in the folder, a tab in the folder, a NUL in the
    // name, and a 201-character name. Each must end Setup with code 1 and the progn.des reason.
    for (const std::vector<std::string>& progn :
         {damagedFolder, tabFolder, std::vector<std::string>{"App\0name"s, ""},
          std::vector<std::string>{std::string(201, 'a'), ""}}) {
        WriteMinimalPackage();
        WritePackageFile("progn.des", progn);
        host_.ExpectMessageBox(ui::Answer::Ok, "Причина: необходимый файл progn.des из");
        FrmSetup form(host_, platform_);
        EXPECT_EQ(Load(form), 1) << progn[0].size();
    }
    // This is the boundary case. A name of exactly 200 characters passes and reaches frmPrepare,
    // while 201 fails in the loop above.
    WriteMinimalPackage();
    WritePackageFile("progn.des", {std::string(200, 'a'), ""});
    host_.ExpectModal("frmPrepare");
    FrmSetup form(host_, platform_);
    EXPECT_EQ(Load(form), -1) << "200 characters are allowed";
}

// With an empty package folder, files.lst is the first name checked. The whole Russian text is
// compared byte for byte: header, CRLF pairs, reason and exception line.
TEST_F(FrmSetupTest, RussianBoxTextIsExact) {
    host_.ExpectMessageBox(ui::Answer::Ok);
    FrmSetup form(host_, platform_);
    EXPECT_EQ(Load(form), 1);
    EXPECT_EQ(
        host_.MessageBoxes().at(0).text,
        "Программа установки обнаружила неустранимую ошибку и не может продолжить работу.\r\n\r\n"
        "Причина: необходимый файл files.lst из установочного дистрибутива не найден, поврежден или имеет "
        "неизвестный формат.\r\n\r\n"
        "Произошло неожиданное исключение 0x00002fc (764) по адресу <не определено>");
}

// The command line has -MAINTAIN and STARTSET but no ENDSET, so no file name is taken from it. The
// reason then shows an empty name between two spaces, and Setup exits with 1.
TEST_F(FrmSetupTest, MaintenanceSwitchWithoutBothWordsNamesNoFile) {
    env_.SetCommandLine("-MAINTAIN STARTSET C:\\pk_data\\Prog");
    host_.ExpectMessageBox(ui::Answer::Ok, "необходимый файл  из");
    FrmSetup form(host_, platform_);
    EXPECT_EQ(Load(form), 1);
}

// With archi.ini, UnRAR.exe and setup.rar present, setup1.00 is not required. Setup continues to
// frmPrepare and records the archive in Rarr.
TEST_F(FrmSetupTest, ArchivedPackageNeedsNoLoosePayload) {
    WritePackageFile("files.lst", {"app.exe"});
    WritePackageFile("progn.des", {"My App", ""});
    for (const char* name : {"archi.ini", "UnRAR.exe", "setup.rar"})
        WritePackageFile(name, {"x"});
    host_.ExpectModal("frmPrepare");
    FrmSetup form(host_, platform_);
    EXPECT_EQ(Load(form), -1);
    EXPECT_EQ(form.state.Rarr, kTrue);
}

// With the ENG codepage and unpak.dat present, the state shows DaDat 1 and NoUnpak kTrue. InitDir
// is the package folder, and DPath is C:\\Program Files joined with the program name.
TEST_F(FrmSetupTest, CompletePackageProposesTheDestinationInItsLanguage) {
    WriteMinimalPackage();
    WritePackageFile("codepage.dat", {"@@%$$CODEPAGE&&%ENG%@@"});
    WritePackageFile("unpak.dat", {"@!@$$SIGNATURE##47@!@"});
    host_.ExpectModal("frmPrepare");
    FrmSetup form(host_, platform_);
    ASSERT_EQ(Load(form), -1);
    EXPECT_EQ(form.state.DaDat, 1);
    EXPECT_EQ(form.state.ProgN, "My App");
    EXPECT_EQ(form.state.NoUnpak, kTrue);
    EXPECT_EQ(form.state.Rarr, kFalse);
    EXPECT_EQ(form.state.InitDir, "C:\\pkg");
    EXPECT_EQ(form.state.DPath, "C:\\Program Files\\My App");
    EXPECT_EQ(form.lblInst.Text(), "C:\\Program Files\\My App");
    EXPECT_EQ(form.lblInst.Bounds().top, 405);
    EXPECT_EQ(form.Caption(), "Welcome");
    EXPECT_EQ(form.chkViewFolder.Text(), "View program fol&der");
    // lblDataStatus is checked only after 100 time units have passed on the host, at which point
    // it shows the caption text.
    host_.AdvanceTime(100);
    EXPECT_EQ(form.lblDataStatus.Text(), "Welcome") << "the header follows the caption";
}

TEST_F(FrmSetupTest, DialogFontAndFixedFolderFromPrognDes) {
    WriteMinimalPackage();
    std::vector<std::string> progn(25);
    progn[0] = "Программа";
    progn[1] = "Arial";
    progn[23] = "$programfiles\\Firm\\App";
    progn[24] = "1";
    WritePackageFile("progn.des", progn);
    host_.ExpectModal("frmPrepare");
    FrmSetup form(host_, platform_);
    ASSERT_EQ(Load(form), -1);
    EXPECT_EQ(form.lblWelcome.GetFont().name, "Arial");
    EXPECT_EQ(form.lblWelcome.GetFont().charset, 204);
    EXPECT_NE(form.lblDEV.GetFont().name, "Arial") << "the link keeps its own font";
    EXPECT_EQ(form.state.DPath, "C:\\Program Files\\Firm\\App");
    EXPECT_FALSE(form.cmdBrowse.Enabled());
    EXPECT_EQ(form.Caption(), "Добро пожаловать");
}

// The builder writes the fixed-folder flag as " 1 "; compared as text, Browse stayed enabled.
TEST_F(FrmSetupTest, FixedFolderFlagIsReadByItsNumericValue) {
    // The flag is read as a number. " 1 ", "1" and " 1.0" all disable Browse, while " 0 ", the
    // empty string and "2" leave it enabled.
    const struct {
        std::string_view flag;
        bool browseEnabled;
    } cases[] = {{" 1 ", false}, {"1", false}, {" 1.0", false}, {" 0 ", true}, {"", true}, {"2", true}};
    // The package is written once, and each case rewrites only progn.des.
    WriteMinimalPackage();
    for (const auto& c : cases) {
        std::vector<std::string> progn(25);
        progn[0] = "My App";
        progn[23] = "C:\\Firm\\App";
        progn[24] = std::string(c.flag);
        WritePackageFile("progn.des", progn);
        host_.ExpectModal("frmPrepare");
        FrmSetup form(host_, platform_);
        ASSERT_EQ(Load(form), -1);
        EXPECT_EQ(form.cmdBrowse.Enabled(), c.browseEnabled) << "'" << c.flag << "'";
    }
}

// The first Cancel is answered No and the form stays loaded. The second is answered Yes, which
// quits, sets cancelCopy and uses the title "Выход из установки".
TEST_F(FrmSetupTest, CancelAsksAndYesEndsSetup) {
    WriteMinimalPackage();
    host_.ExpectModal("frmPrepare");
    FrmSetup form(host_, platform_);
    ASSERT_EQ(Load(form), -1);
    host_.ExpectMessageBox(ui::Answer::No, "Вы действительно хотите прервать установку?");
    host_.Click(form, "cmdCancel");
    EXPECT_TRUE(form.IsLoaded());
    host_.ExpectMessageBox(ui::Answer::Yes);
    host_.Click(form, "cmdCancel");
    EXPECT_TRUE(host_.QuitCalled());
    EXPECT_TRUE(form.state.cancelCopy);
    EXPECT_EQ(host_.MessageBoxes().back().title, "Выход из установки");
}

} // namespace
} // namespace setup::testing
