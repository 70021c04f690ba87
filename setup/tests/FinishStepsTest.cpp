// Tests of the steps between the walk and the finish page: reg.lst, the maintenance folder and the
// Uninstall entry, the shortcuts, the system files and the fonts, through the real wizard.
#include "common/LineFile.h"
#include "common/package/Markers.h"
#include "setup/FrmConfig.h"
#include "setup/FrmSetup.h"
#include "setup/tests/SetupFixture.h"

namespace setup::testing {
namespace {

// The registry key where the Uninstall entry is expected. Its last part is the same name that
// WritePackage writes as the first line of progn.des.
constexpr std::string_view kUninstallKey =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App";

// Each test builds a package in the fixture's package folder, shows a real FrmSetup and clicks
// through to the finish page. It then checks the registry, the files under root_ and the processes
// the fake host started.
class FinishStepsTest : public SetupFixture {
  protected:
    // Writes the smallest package a full install accepts: files.lst with one program file and its
    // payload setup1.00, and progn.des with the name and an empty second line. It also writes
    // unpak.exe and Setup.exe, which the first test expects copied into the maintenance folder.
    void WritePackage() {
        WritePackageFile("files.lst", {"app.exe"});
        WritePackageFile("progn.des", {"My App", ""});
        WritePackageFile("setup1.00", {"program"});
        WritePackageFile("unpak.exe", {"uninstaller"});
        WritePackageFile("Setup.exe", {"setup program"});
    }
    std::string Read(const std::filesystem::path& path) {
        // Binary mode keeps "\r\n" intact, so the exact c.dat and p.dat line endings can be
        // compared. A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    /// Welcome, destination, ready, then Next with Yes to the destination question; with `failures`, the
    /// message of the files not installed follows and must hold that text.
    void Install(FrmSetup& form, std::string_view failures = {}) {
        // Expectations are queued before the action that raises them. The frmPrepare modal must be
        // known to the host before Show opens it.
        host_.ExpectModal("frmPrepare");
        form.Show();
        ASSERT_TRUE(form.IsLoaded());
        // The first click leaves the welcome page and the second leaves the destination page.
        host_.Click(form, "cmdCopyFiles");
        host_.Click(form, "cmdCopyFiles");
        // The destination question comes only with the third click. The host takes expectations in
        // order, so the Yes is queued first and the failures box after it.
        host_.ExpectMessageBox(ui::Answer::Yes);
        if (!failures.empty())
            host_.ExpectMessageBox(ui::Answer::Ok, failures);
        host_.Click(form, "cmdCopyFiles");
    }
    // Collects the argument strings of every started process whose program is the regsvr32 path
    // for this environment, in start order. An empty result means nothing was registered.
    std::vector<std::string> Registrations() {
        std::vector<std::string> commands;
        for (const platform::host::StartedCommand& started : processes_.started) {
            if (started.program == platform::SystemToolPaths(env_).regsvr32)
                commands.push_back(started.arguments);
        }
        return commands;
    }
};

TEST_F(FinishStepsTest, RegistryValuesUninstallEntryAndMaintenanceFolder) {
    WritePackage();
    // The C++ literal puts "C:\\x" into the file, the escaped form a REGEDIT4 value uses. The
    // stored value is therefore expected with a single backslash.
    WritePackageFile("reg.lst",
                     {"REGEDIT4", "", "[HKEY_CURRENT_USER\\Software\\My Firm]", "\"Path\"=\"C:\\\\x\""});
    FrmSetup form(host_, platform_);
    Install(form);
    EXPECT_EQ(registry_.GetString("HKEY_CURRENT_USER\\Software\\My Firm", "Path"), "C:\\x");
    // The uninstall command runs the copied Setup.exe with -maintain, and passes the maintenance
    // folder between startset and endset.
    EXPECT_EQ(registry_.GetString(kUninstallKey, "UninstallString"),
              "C:\\pk_data\\My App\\Setup.exe -maintain startset C:\\pk_data\\My App endset");
    EXPECT_EQ(registry_.GetString(kUninstallKey, "InstallLocation"), "C:\\Program Files\\My App");
    // root_ stands for drive C:, so this is C:\pk_data\My App, the folder named in
    // UninstallString.
    const std::filesystem::path folder = root_ / "pk_data" / "My App";
    EXPECT_EQ(Read(folder / "unpak.exe"), Read(PackagePath("unpak.exe")));
    EXPECT_EQ(Read(folder / "Setup.exe"), Read(PackagePath("Setup.exe")));
    // c.dat holds the package folder and p.dat holds the install folder, each as one
    // CRLF-terminated line.
    EXPECT_EQ(Read(folder / "c.dat"), "C:\\pkg\r\n");
    EXPECT_EQ(Read(folder / "p.dat"), "C:\\Program Files\\My App\r\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "regdta.reg"));
    // The finish page: both state flags are set, Next and Cancel are enabled, the install picture
    // and the view-folder box are shown, and the overall progress bar is hidden.
    EXPECT_EQ(form.state.GOT, kTrue);
    EXPECT_EQ(form.state.bEndFlag, kTrue);
    EXPECT_TRUE(form.cmdCopyFiles.Enabled());
    EXPECT_TRUE(form.cmdCancel.Enabled());
    EXPECT_TRUE(form.picInst.Visible());
    EXPECT_TRUE(form.chkViewFolder.Visible());
    EXPECT_FALSE(form.picGlobalProgress.Visible());
    EXPECT_EQ(form.Caption(), "Установка завершена");
    // The package has no sys.lst, so regsvr32 must never start.
    EXPECT_TRUE(Registrations().empty());
}

TEST_F(FinishStepsTest, MaintIniAddsTheRemovalSwitchAndNoUninstallerModeCopiesTheFileList) {
    WritePackage();
    // An empty maint.ini is enough to add -unpak to the uninstall command.
    WritePackageFile("maint.ini", {""});
    // With the no-uninstaller signature in unpak.dat, unpak.exe is not copied. p.dat is still
    // written, and files.lst is copied beside the program.
    WritePackageFile("unpak.dat", {std::string(common::package::kNoUninstallerSignature)});
    FrmSetup form(host_, platform_);
    Install(form);
    EXPECT_EQ(registry_.GetString(kUninstallKey, "UninstallString"),
              "C:\\pk_data\\My App\\Setup.exe -maintain -unpak startset C:\\pk_data\\My App endset");
    EXPECT_FALSE(std::filesystem::exists(root_ / "pk_data" / "My App" / "unpak.exe"));
    EXPECT_TRUE(std::filesystem::exists(root_ / "pk_data" / "My App" / "p.dat"));
    EXPECT_EQ(Read(root_ / "Program Files" / "My App" / "files.lst"), Read(PackagePath("files.lst")));
}

TEST_F(FinishStepsTest, SystemFilesFontsAndShortcuts) {
    WritePackage();
    // The blank line still uses up a payload number. A.DLL takes sys0.00, the blank takes sys1.00
    // and B.OCX takes sys2.00, which is why sys1.00 is never installed.
    WritePackageFile("sys.lst", {"A.DLL", "", "B.OCX"});
    WritePackageFile("sys0.00", {"dll a"});
    WritePackageFile("sys1.00", {"unused"});
    WritePackageFile("sys2.00", {"ocx b"});
    // "..\evil.ttf" is refused as a name, so fnt2.00 is never written and the failures box must
    // name the refused path.
    WritePackageFile("fonts.lst", {"one.ttf", "two.ttf", "..\\evil.ttf"});
    WritePackageFile("fnt0.00", {"font one"});
    WritePackageFile("fnt1.00", {"font two"});
    WritePackageFile("fnt2.00", {"evil"});
    WritePackageFile("shell.ini", {"D, ,My Program,app.exe, , ,app.exe,0,$targetpath,0,Starts the program"});
    const std::filesystem::path windows = root_ / "WINDOWS";
    // The system and font folders are created beforehand, so the copies go into folders that
    // already exist.
    for (const char* folder : {"SYSTEM", "SYSTEM32", "FONTS"})
        std::filesystem::create_directories(windows / folder);
    FrmSetup form(host_, platform_);
    Install(form, "C:\\WINDOWS\\FONTS\\..\\evil.ttf - недопустимое имя");
    for (const char* folder : {"SYSTEM", "SYSTEM32"}) {
        // Each system file lands in both SYSTEM and SYSTEM32.
        EXPECT_EQ(Read(windows / folder / "A.DLL"), Read(PackagePath("sys0.00"))) << folder;
        EXPECT_EQ(Read(windows / folder / "B.OCX"), Read(PackagePath("sys2.00"))) << folder;
    }
    // The shared-file list drops the blank entry and holds just the copied names, written through
    // WriteLines.
    EXPECT_EQ(Read(windows / "SYSTEM" / "My App_sys.lst"), common::linefile::WriteLines({"A.DLL", "B.OCX"}));
    // regsvr32 runs silently once for each copied file in each folder: file by file, SYSTEM before
    // SYSTEM32.
    EXPECT_EQ(Registrations(), (std::vector<std::string>{"/s \"C:\\WINDOWS\\SYSTEM\\A.DLL\"",
                                                         "/s \"C:\\WINDOWS\\SYSTEM32\\A.DLL\"",
                                                         "/s \"C:\\WINDOWS\\SYSTEM\\B.OCX\"",
                                                         "/s \"C:\\WINDOWS\\SYSTEM32\\B.OCX\""}));
    EXPECT_EQ(Read(windows / "FONTS" / "one.ttf"), Read(PackagePath("fnt0.00")));
    EXPECT_EQ(Read(windows / "FONTS" / "two.ttf"), Read(PackagePath("fnt1.00")));
    EXPECT_FALSE(std::filesystem::exists(windows / "evil.ttf"));
    // The shell.ini line gives a Desktop link named My Program. It is read back through the fake
    // shell and must point at app.exe in the install folder.
    auto link =
        platform::host::HostShell::ReadLink(fs_, shell_.SpecialFolder("Desktop") + "\\My Program.lnk");
    ASSERT_TRUE(link.ok());
    EXPECT_EQ(link.value().target, "C:\\Program Files\\My App\\app.exe");
    // The label still shows two.ttf, the last font actually copied. The refused entry after it
    // does not replace that step.
    EXPECT_EQ(form.lblFile.Text(), "Действие: копирование файла шрифта\r\n\r\nФайл шрифта: two.ttf");
    EXPECT_EQ(form.state.GOT, kTrue);
}

// A system file whose payload was missing used to be recorded all the same, and the uninstaller then
// deleted a file of the system that the package never installed.
TEST_F(FinishStepsTest, SharedFileListNamesOnlyTheSystemFilesCopied) {
    WritePackage();
    // The payload numbers follow the list positions: SYSTEMS.DLL has no sys1.00, and B.OCX takes
    // sys3.00.
    WritePackageFile("sys.lst", {"A.DLL", "SYSTEMS.DLL", "..\\evil.dll", "B.OCX"});
    WritePackageFile("sys0.00", {"dll a"});
    WritePackageFile("sys2.00", {"evil"});
    WritePackageFile("sys3.00", {"ocx b"});
    const std::filesystem::path windows = root_ / "WINDOWS";
    for (const char* folder : {"SYSTEM", "SYSTEM32"})
        std::filesystem::create_directories(windows / folder);
    // A file already in SYSTEM32 under the same name as the entry without a payload must keep its
    // content.
    std::ofstream(windows / "SYSTEM32" / "SYSTEMS.DLL") << "the system's own";
    FrmSetup form(host_, platform_);
    // The failures box starts with the count of files not installed. Its text must name the file
    // missing from the package and the refused name.
    Install(form, "Не удалось установить файлов: 3");
    EXPECT_EQ(Read(windows / "SYSTEM" / "My App_sys.lst"), common::linefile::WriteLines({"A.DLL", "B.OCX"}));
    EXPECT_EQ(Read(windows / "SYSTEM32" / "SYSTEMS.DLL"), "the system's own");
    const std::string text = host_.MessageBoxes().back().text;
    EXPECT_NE(text.find("C:\\WINDOWS\\SYSTEM32\\SYSTEMS.DLL - файла нет в установочном пакете"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("C:\\WINDOWS\\SYSTEM\\..\\evil.dll - недопустимое имя"), std::string::npos) << text;
}

} // namespace
} // namespace setup::testing

namespace setup::testing {
namespace {

class FrmConfigTest : public SetupFixture {};

TEST_F(FrmConfigTest, LiesOverTheWizardWithItsTextAndClosesAfterTwoSeconds) {
    // The wizard sits at left 1000 and top 2000, and is 7470 wide and 5250 high. The notice's
    // position is checked against these.
    ui::Form wizard(host_, "frmSetup", {1000, 2000, 7470, 5250});
    wizard.Show();
    for (const Language language : {Language::Russian, Language::English}) {
        for (const std::string_view text :
             {std::string_view(), std::string_view("Installing system fonts. Please wait...")}) {
            // An empty text falls back to the language's configNotice.
            FrmConfig notice(host_, wizard, TextsFor(language), text);
            notice.Show();
            EXPECT_EQ(notice.lblLabel.Text(), text.empty() ? TextsFor(language).configNotice : text);
            // The notice lies 300 in from the wizard's left, is 500 narrower, and has its top at
            // the wizard's middle (2000 + 2625), moved up 720 and down 150.
            EXPECT_EQ(notice.Bounds().left, 1300);
            EXPECT_EQ(notice.Bounds().width, 6970);
            EXPECT_EQ(notice.Bounds().top, 2000 + 2625 - 720 + 150);
            EXPECT_EQ(notice.Pointer(), ui::MousePointer::Hourglass);
            // The notice must still be loaded after 1999 and gone at exactly 2000.
            host_.AdvanceTime(1999);
            EXPECT_TRUE(notice.IsLoaded());
            host_.AdvanceTime(1);
            EXPECT_FALSE(notice.IsLoaded());
        }
    }
    EXPECT_EQ(TextsFor(Language::English).configNotice, "Updating System Configuration. Please wait...");
}

} // namespace
} // namespace setup::testing
