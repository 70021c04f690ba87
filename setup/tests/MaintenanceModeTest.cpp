// Tests of maintenance mode: the dialog, Remove and the -unpak switch starting the uninstaller, the
// corrupt-data message, and Repair returning to the package folder and the first destination.
#include "setup/FrmActions.h"
#include "setup/FrmSetup.h"
#include "setup/tests/SetupFixture.h"

namespace setup::testing {
namespace {

// This is the folder given on the fixture's command line, and UninstallerStarted compares against
// it.
constexpr std::string_view kFolder = "C:\\pk_data\\My App";

class MaintenanceModeTest : public SetupFixture {
  protected:
    // Every test starts in maintenance mode, with the data folder placed between startset and
    // endset. Some tests replace the command line.
    MaintenanceModeTest() { env_.SetCommandLine("-maintain startset C:\\pk_data\\My App endset"); }

    // Writes raw bytes straight into pk_data\\My App, creating the folder first if needed.
    void WriteDataFile(const std::string& name, const std::string& bytes) {
        const std::filesystem::path folder = root_ / "pk_data" / "My App";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // The smallest valid data set: the name, one listed file, the package folder C:\\pkg in c.dat
    // and the first destination C:\\Elsewhere\\My App in p.dat.
    void WriteData(const std::string& programName = "My App") {
        WriteDataFile("progn.des", programName + "\r\n");
        WriteDataFile("files.lst", "app.exe\r\n");
        WriteDataFile("c.dat", "C:\\pkg\r\n");
        WriteDataFile("p.dat", "C:\\Elsewhere\\My App\r\n");
    }
    /// Loads the wizard; returns the exit code when Setup ended itself, -1 when it kept running.
    int Load(FrmSetup& form) {
        try {
            form.Show();
        } catch (const SetupEnded& ended) {
            return ended.exitCode;
        }
        return -1;
    }
    // Matches only unpak.exe from the data folder started with no arguments and with that folder
    // as its working directory.
    bool UninstallerStarted() {
        for (const platform::host::StartedCommand& started : processes_.started) {
            if (started.program == std::string(kFolder) + "\\unpak.exe" && started.arguments.empty() &&
                started.workingDirectory == kFolder)
                return true;
        }
        return false;
    }
};

// The language is the data folder's: the program list starts Setup in another folder, whose
// codepage.dat (here the opposite one) must not choose it.
TEST_F(MaintenanceModeTest, DialogInRussianWithoutCodePageAndInEnglishWithIt) {
    // Each pass puts the opposite codepage.dat in the package folder to show it is ignored. The
    // hook records what the dialog shows, expects Back to be disabled, then clicks Exit. The data
    // folder is removed between passes so the English codepage.dat does not carry over.
    for (const bool english : {false, true}) {
        WriteData();
        if (english)
            WriteDataFile("codepage.dat", "@@%$$CODEPAGE&&%ENG%@@\r\n");
        WritePackageFile("codepage.dat", {english ? "@@%$$CODEPAGE&&%RUS%@@" : "@@%$$CODEPAGE&&%ENG%@@"});
        std::string caption;
        std::string next;
        bool repairChosen = false;
        host_.ExpectModal("frmActions", [&](ui::Form& dialog) {
            caption = dialog.Caption();
            next = static_cast<FrmActions&>(dialog).cmdNext.Text();
            repairChosen = static_cast<FrmActions&>(dialog).cmdRepair2.Value() == 1;
            EXPECT_FALSE(static_cast<FrmActions&>(dialog).cmdBack.Enabled());
            host_.Click(dialog, "cmdExit");
        });
        FrmSetup form(host_, platform_);
        EXPECT_EQ(Load(form), -1);
        EXPECT_TRUE(host_.QuitCalled());
        EXPECT_EQ(caption, english ? "My App - Maintenance" : "My App - Настройка");
        EXPECT_EQ(next, english ? "&Next >" : "&Далее>");
        EXPECT_TRUE(repairChosen);
        EXPECT_FALSE(UninstallerStarted());
        std::filesystem::remove_all(root_ / "pk_data");
    }
}

// The package's dialog font reached the wizard only, never the maintenance dialog.
TEST_F(MaintenanceModeTest, DialogFontOfTheDataFolderReachesTheMaintenanceDialog) {
    WriteData();
    WriteDataFile("progn.des", "My App\r\nArial\r\n");
    std::string font;
    host_.ExpectModal("frmActions", [&](ui::Form& dialog) {
        font = static_cast<FrmActions&>(dialog).lblSelectDo.GetFont().name;
        host_.Click(dialog, "cmdExit");
    });
    FrmSetup form(host_, platform_);
    EXPECT_EQ(Load(form), -1);
    EXPECT_EQ(font, "Arial");
}

// Choosing Remove and then Next starts the uninstaller and quits, and the wizard ends up not
// visible.
TEST_F(MaintenanceModeTest, RemoveStartsTheUninstallerInTheDataFolder) {
    WriteData();
    host_.ExpectModal("frmActions", [&](ui::Form& dialog) {
        host_.Click(dialog, "cmdDel2");
        host_.Click(dialog, "cmdNext");
    });
    FrmSetup form(host_, platform_);
    EXPECT_EQ(Load(form), -1);
    EXPECT_TRUE(UninstallerStarted());
    EXPECT_TRUE(host_.QuitCalled());
    // The wizard, hidden for the dialog, was shown again on its way out.
    EXPECT_FALSE(form.IsVisible());
}

// The lowercase switch before startset and the uppercase /UNPAK after endset both remove at once,
// without frmActions. The started list is cleared so each check sees only its own run.
TEST_F(MaintenanceModeTest, UnpakSwitchRemovesAtOnceWithoutTheDialog) {
    for (const char* commandLine : {"-maintain -unpak startset C:\\pk_data\\My App endset",
                                    "-MAINTAIN startset C:\\pk_data\\My App endset /UNPAK"}) {
        WriteData();
        env_.SetCommandLine(commandLine);
        processes_.started.clear();
        FrmSetup form(host_, platform_);
        EXPECT_EQ(Load(form), -1);
        EXPECT_TRUE(UninstallerStarted()) << commandLine;
        EXPECT_FALSE(form.IsVisible()) << commandLine;
    }
}

// The program list refreshes its entries when the uninstall command ends: Setup starts the uninstaller
// through the shell (it asks for administrator rights) and ends only after it, its events flowing meanwhile.
TEST_F(MaintenanceModeTest, UninstallCommandEndsOnlyAfterTheRemoval) {
    // The DoEvents hook counts event pumping while Setup waits. After Load returns, the
    // uninstaller-ended marker must exist, and the process must have been started through the
    // shell.
    WriteData();
    WriteDataFile("unpak.exe", "");
    env_.SetCommandLine("-maintain -unpak startset C:\\pk_data\\My App endset");
    int events = 0;
    host_.SetDoEventsHook([&] { ++events; });
    FrmSetup form(host_, platform_);
    EXPECT_EQ(Load(form), -1);
    EXPECT_TRUE(std::filesystem::exists(root_ / "uninstaller-ended"));
    EXPECT_GT(events, 0);
    ASSERT_TRUE(UninstallerStarted());
    EXPECT_TRUE(processes_.started.back().throughShell);
}

// A declined consent prompt is the user's cancel: Setup ends without a message.
TEST_F(MaintenanceModeTest, DeclinedConsentEndsQuietly) {
    // declineConsent makes the fake process start refuse. Setup then returns -1 with no message
    // box, and no uninstaller-ended marker is left.
    WriteData();
    WriteDataFile("unpak.exe", "");
    env_.SetCommandLine("-maintain -unpak startset C:\\pk_data\\My App endset");
    processes_.declineConsent = true;
    FrmSetup form(host_, platform_);
    EXPECT_EQ(Load(form), -1);
    EXPECT_TRUE(UninstallerStarted());
    EXPECT_TRUE(host_.MessageBoxes().empty());
    EXPECT_FALSE(std::filesystem::exists(root_ / "uninstaller-ended"));
}

TEST_F(MaintenanceModeTest, CorruptDataEndsWithTheMessage) {
    // The three corrupt data sets are an empty name, an empty files.lst, and a name containing
    // parent-folder steps. Each one gives an Information box titled "Ошибка", returns -1 and
    // starts no uninstaller.
    const std::pair<std::string, std::string> cases[] = {
        {"\r\n", "app.exe\r\n"}, {"My App\r\n", ""}, {"..\\..\\x\r\n", "app.exe\r\n"}};
    for (const auto& [description, files] : cases) {
        WriteDataFile("progn.des", description);
        WriteDataFile("files.lst", files);
        host_.ExpectMessageBox(ui::Answer::Ok, "Данные установки повреждены");
        FrmSetup form(host_, platform_);
        EXPECT_EQ(Load(form), -1);
        EXPECT_EQ(host_.MessageBoxes().back().title, "Ошибка");
        EXPECT_EQ(host_.MessageBoxes().back().style, ui::mb::kInformation);
        EXPECT_FALSE(UninstallerStarted());
    }
}

// Next with the preselected Repair sets ACT. Setup then takes InitDir from c.dat and DPath from
// p.dat rather than proposing a new folder.
TEST_F(MaintenanceModeTest, RepairReturnsToThePackageAndKeepsTheFirstDestination) {
    WriteData();
    WritePackageFile("files.lst", {"app.exe"});
    WritePackageFile("progn.des", {"My App", ""});
    WritePackageFile("setup1.00", {"program"});
    host_.ExpectModal("frmActions", [&](ui::Form& dialog) { host_.Click(dialog, "cmdNext"); });
    FrmSetup form(host_, platform_);
    EXPECT_EQ(Load(form), -1);
    EXPECT_EQ(form.state.ACT, kTrue);
    EXPECT_EQ(form.state.InitDir, "C:\\pkg");
    EXPECT_EQ(form.state.DPath, "C:\\Elsewhere\\My App");
    EXPECT_EQ(form.lblInst.Text(), "C:\\Elsewhere\\My App");
}

// For an archived package, TMP is built from the TEMP variable, and the first process started is
// the package's UnRAR.exe.
TEST_F(MaintenanceModeTest, RepairOfAnArchivedPackageExtractsFirst) {
    WriteData();
    env_.Set("TEMP", "C:\\T");
    WritePackageFile("files.lst", {"app.exe"});
    WritePackageFile("progn.des", {"My App", ""});
    for (const char* name : {"archi.ini", "UnRAR.exe", "setup.rar"})
        WritePackageFile(name, {"x"});
    host_.ExpectModal("frmActions", [&](ui::Form& dialog) { host_.Click(dialog, "cmdNext"); });
    host_.ExpectModal("frmPrepare");
    FrmSetup form(host_, platform_);
    EXPECT_EQ(Load(form), -1);
    EXPECT_EQ(form.state.ACT, kTrue);
    EXPECT_EQ(form.state.TMP, "C:\\T\\~PK400SET_tmp\\");
    ASSERT_FALSE(processes_.started.empty());
    EXPECT_EQ(processes_.started[0].program, "C:\\pkg\\UnRAR.exe");
}

// c.dat names a folder that does not exist. Retry shows the same box again, and Abort quits with
// ACT set back to kFalse, so exactly two boxes are recorded.
TEST_F(MaintenanceModeTest, UnreachablePackageAsksAbortRetryIgnore) {
    WriteData();
    WriteDataFile("c.dat", "C:\\cdrom\r\n");
    host_.ExpectModal("frmActions", [&](ui::Form& dialog) { host_.Click(dialog, "cmdNext"); });
    host_.ExpectMessageBox(ui::Answer::Retry,
                           "Данному ПО требуется оригинальный дистрибутив для переустановки.\r\n\r\n"
                           "Он находится в папке C:\\cdrom");
    host_.ExpectMessageBox(ui::Answer::Abort);
    FrmSetup form(host_, platform_);
    EXPECT_EQ(Load(form), -1);
    ASSERT_EQ(host_.MessageBoxes().size(), 2u);
    EXPECT_EQ(host_.MessageBoxes()[0].title, "Установка - Переустановка");
    EXPECT_EQ(host_.MessageBoxes()[0].style, ui::mb::kAbortRetryIgnore | ui::mb::kCritical);
    EXPECT_TRUE(host_.QuitCalled());
    EXPECT_EQ(form.state.ACT, kFalse);
}

// With an empty c.dat, no package folder is known, so Repair ends with exit code 1 on the missing
// setup1.00.
TEST_F(MaintenanceModeTest, RepairWithEmptyPackageFolderStopsAtTheMissingPayload) {
    WriteData();
    WriteDataFile("c.dat", "");
    host_.ExpectModal("frmActions", [&](ui::Form& dialog) { host_.Click(dialog, "cmdNext"); });
    host_.ExpectMessageBox(ui::Answer::Ok, "setup1.00");
    FrmSetup form(host_, platform_);
    EXPECT_EQ(Load(form), 1);
}

} // namespace
} // namespace setup::testing
