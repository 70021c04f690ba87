// setup/tests/SetupWizardTest.cpp: the wizard driven page by page on the host platform: the page moves
// both ways, the component dialog, the file installation with its setup types, the destination
// question, Cancel during copying, and the finish and restart pages.
#include "common/BuiltInPictures.h"
#include "common/LineFile.h"
#include "common/package/Warnings.h"
#include "setup/ExitCode.h"
#include "setup/FrmSelectComponents.h"
#include "setup/FrmSetup.h"
#include "setup/tests/FileListLines.h"
#include "setup/tests/SetupFixture.h"

#include <algorithm>
#include <map>

namespace setup::testing {
namespace {

// Main files a, b; group Docs (always) with d; group Extras (optional) with e.
const Lines kTwoGroups = Concat({{"a.exe", "b.txt"},
                                 Group("Docs", "\\docs", "1"),
                                 {"d.txt"},
                                 Group("Extras", "\\extras", "0"),
                                 {"e.txt"}});

class SetupWizardTest : public SetupFixture {
  protected:
    /// A package whose payload N holds "payload N"; `english` writes the English code page.
    void WritePackage(const Lines& fileList, bool english = false) {
        // The list is written for Setup to read, and then parsed back below. This way the payload
        // count matches Setup's own numbering.
        WritePackageFile("files.lst", fileList);
        // The first line "My App" is the name shown on the welcome page and used for the default
        // destination folder.
        WritePackageFile("progn.des", {"My App", ""});
        if (english)
            WritePackageFile("codepage.dat", {"@@%$$CODEPAGE&&%ENG%@@"});
        const int payloads =
            common::package::ReadFileList(common::linefile::WriteLines(fileList)).payloadCount;
        // Payload N holds "payload N", so Installed() shows which payload went to which file. For
        // kTwoGroups that is a.exe 1, b.txt 2, d.txt 3 and e.txt 4.
        for (int n = 1; n <= payloads; ++n)
            WriteRaw(PackagePath(common::package::PayloadFileName(n)), "payload " + std::to_string(n));
    }
    // Parent folders are created first, and binary mode keeps the bytes as given.
    static void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadRaw(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that does not exist reads as an empty string, because the stream fails and the
        // iterator starts at end.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void Start(FrmSetup& form) {
        // The expectation must be set before Show, which opens frmPrepare modally. The ASSERT
        // inside this helper only returns from the helper.
        host_.ExpectModal("frmPrepare");
        form.Show();
        ASSERT_TRUE(form.IsLoaded());
    }
    // cmdCopyFiles is Next on every page and Finish on the last one.
    void Next(FrmSetup& form) { host_.Click(form, "cmdCopyFiles"); }
    /// Past the welcome and folder pages: to the ready page, or to the setup types with groups.
    void StartPastTheFolderPage(FrmSetup& form) {
        Start(form);
        Next(form);
        Next(form);
    }
    void Back(FrmSetup& form) { host_.Click(form, "cmdBack"); }

    /// Runs Next on the ready page; returns the exit code when Setup ended itself, -1 otherwise.
    int Install(FrmSetup& form) {
        // The exit hook throws SetupEnded from inside the click. Catching it here turns Setup
        // ending itself into a return value.
        try {
            Next(form);
        } catch (const SetupEnded& ended) {
            return ended.exitCode;
        }
        return -1;
    }

    /// Installed files under the destination folder C:\Program Files\My App, as "relative=content".
    std::map<std::string, std::string> Installed() {
        std::map<std::string, std::string> files;
        const std::filesystem::path dest = root_ / "Program Files" / "My App";
        if (!std::filesystem::exists(dest))
            return files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dest)) {
            if (entry.is_regular_file())
                files[std::filesystem::relative(entry.path(), dest).string()] = ReadRaw(entry.path());
        }
        return files;
    }

    /// From the welcome page to the ready page, choosing `option` on the setup type page.
    void GoToReadyPage(FrmSetup& form, const char* option) {
        Next(form);
        Next(form);
        // option is a control name such as "optAll" or "optTypical". The form must start on the
        // welcome page.
        host_.Click(form, option);
        Next(form);
    }
};

TEST_F(SetupWizardTest, CustomWarningBeforeTheWizardIsNotShownAgainAfterTheInstall) {
    WritePackage({"a"});
    common::package::CustomWarning warning;
    warning.title = "Before";
    warning.text = "Read me";
    warning.showBefore = true;
    WriteRaw(PackagePath("warnings.ini"), common::package::WriteWarnings(warning));
    host_.ExpectModal("frmPrepare");
    // The warning comes before the wizard, during Show.
    host_.ExpectMessageBox(ui::Answer::Ok, "Read me");
    FrmSetup form(host_, platform_);
    form.Show();
    EXPECT_EQ(host_.MessageBoxes().back().title, "Before");
    Next(form);
    Next(form);
    host_.ExpectMessageBox(ui::Answer::Yes);
    ASSERT_EQ(Install(form), -1);
    // Only two boxes were shown: the warning and the destination question. The warning is not
    // repeated after the install.
    EXPECT_EQ(host_.MessageBoxes().size(), 2u) << "the destination question only";
    EXPECT_EQ(form.state.GOT, kTrue);
}

// showBefore is left unset here, and the warning appears after the copy, following the destination
// question.
TEST_F(SetupWizardTest, CustomWarningAfterTheInstall) {
    WritePackage({"a"});
    common::package::CustomWarning warning;
    warning.title = "After";
    warning.text = "Done";
    WriteRaw(PackagePath("warnings.ini"), common::package::WriteWarnings(warning));
    FrmSetup form(host_, platform_);
    StartPastTheFolderPage(form);
    host_.ExpectMessageBox(ui::Answer::Yes);
    host_.ExpectMessageBox(ui::Answer::Ok, "Done");
    ASSERT_EQ(Install(form), -1);
    EXPECT_EQ(host_.MessageBoxes().back().title, "After");
}

TEST_F(SetupWizardTest, CustomWarningStyleKeepsOnlyButtonsAndIcon) {
    const struct {
        const char* style;
        int shown;
    } cases[] = {{"36", 36}, {"2097200", 0}, {"-1", 0}, {"abc", 0}};
    WritePackage({"a"});
    for (const auto& c : cases) {
        // The warnings file is written by hand with the style on its second line, so values such
        // as "abc" or "-1" can be put there. Of the four styles, only 36 reaches the box
        // unchanged; the others show 0.
        WriteRaw(PackagePath("warnings.ini"), std::string("T\r\n") + c.style + "\r\nbegin\r\nText\r\n");
        FrmSetup form(host_, platform_);
        StartPastTheFolderPage(form);
        host_.ExpectMessageBox(ui::Answer::Yes);
        host_.ExpectMessageBox(ui::Answer::Ok, "Text");
        ASSERT_EQ(Install(form), -1);
        EXPECT_EQ(host_.MessageBoxes().back().style, c.shown) << c.style;
    }
}

TEST_F(SetupWizardTest, PagesForwardAndBackWithGroups) {
    // The English code page file makes the captions below English.
    WritePackage(kTwoGroups, /*english=*/true);
    FrmSetup form(host_, platform_);
    Start(form);
    EXPECT_EQ(form.Caption(), "Welcome");
    EXPECT_NE(form.lblWelcome.Text().find("My App"), std::string::npos);
    EXPECT_EQ(form.cmdCopyFiles.Text(), "&Next>");
    EXPECT_FALSE(form.cmdBack.Enabled());

    Next(form);
    EXPECT_EQ(form.Caption(), "Select Destination Directory");
    EXPECT_TRUE(form.fraFolders.Visible());
    EXPECT_EQ(form.state.bSType, kTrue);
    EXPECT_EQ(form.cmdBack.Text(), "&< Back");
    EXPECT_EQ(form.cmdCopyFiles.Text(), "&Next >");

    Next(form);
    EXPECT_EQ(form.Caption(), "Select Setup Type");
    EXPECT_TRUE(form.picSType.Visible());
    EXPECT_FALSE(form.fraFolders.Visible());
    EXPECT_EQ(form.state.StrFound, kTrue);
    EXPECT_EQ(form.optAll.Value(), 1) << "Full is chosen by default";
    EXPECT_EQ(form.optCustom.Text(), "&Custom");

    Next(form);
    EXPECT_EQ(form.Caption(), "Ready to Install");
    EXPECT_FALSE(form.picSType.Visible());
    EXPECT_EQ(form.state.bSType, kFalse);

    // Each Back returns to the page before it. Back is disabled again on the welcome page.
    Back(form);
    EXPECT_EQ(form.Caption(), "Select Setup Type");
    EXPECT_TRUE(form.picSType.Visible());
    Back(form);
    EXPECT_EQ(form.Caption(), "Select Destination Directory");
    EXPECT_TRUE(form.fraFolders.Visible());
    Back(form);
    EXPECT_EQ(form.Caption(), "Welcome");
    EXPECT_FALSE(form.cmdBack.Enabled());
    EXPECT_FALSE(form.fraFolders.Visible());
}

// At 150 % the destination text needs eleven lines down to the folder frame; the other pages' texts keep
// clear of the copying page's file line and the restart page's options, which share their panel.
TEST_F(SetupWizardTest, ThePageTextHasRoomAboveTheFolderFrameOnlyOnTheDestinationPage) {
    WritePackage({"a.exe"});
    FrmSetup form(host_, platform_);
    Start(form);
    auto bottom = [](const ui::Control& control) { return control.Bounds().top + control.Bounds().height; };
    // The other pages' text must end above whichever of the copying page's file line and the
    // restart page's options starts higher.
    const int otherPagesBottom = std::min(form.lblFile.Bounds().top, form.optRestart.Bounds().top);
    EXPECT_LE(bottom(form.lblWelcome), otherPagesBottom) << "welcome";
    Next(form);
    // On the destination page the label grows to at least 2300 units, yet it still ends above the
    // folder frame. The frame in turn ends within picInst.
    EXPECT_GE(form.lblWelcome.Bounds().height, 2300) << "destination";
    EXPECT_LE(bottom(form.lblWelcome), form.fraFolders.Bounds().top) << "destination";
    EXPECT_LE(bottom(form.fraFolders), form.picInst.Bounds().height) << "destination";
    Next(form);
    EXPECT_LE(bottom(form.lblWelcome), otherPagesBottom) << "ready";
    Back(form);
    Back(form);
    EXPECT_LE(bottom(form.lblWelcome), otherPagesBottom) << "welcome again";
}

TEST_F(SetupWizardTest, WithoutGroupsTheSetupTypePageIsSkippedBothWays) {
    // Without groups and without the code page file, captions are in Russian and Next goes from
    // the folder page straight to the ready page.
    WritePackage({"a.exe"});
    FrmSetup form(host_, platform_);
    StartPastTheFolderPage(form);
    EXPECT_EQ(form.Caption(), "Готовность к установке");
    EXPECT_FALSE(form.picSType.Visible());
    Back(form);
    EXPECT_EQ(form.Caption(), "Выбор директории установки");
    EXPECT_TRUE(form.fraFolders.Visible());
}

TEST_F(SetupWizardTest, FullInstallCopiesEveryFileAndReachesTheFinishAndRestartPages) {
    WritePackage(kTwoGroups);
    FrmSetup form(host_, platform_);
    Start(form);
    GoToReadyPage(form, "optAll");
    host_.ExpectMessageBox(ui::Answer::Yes,
                           "Папка C:\\Program Files\\My App не существует.\r\n\r\nСоздать папку?");
    ASSERT_EQ(Install(form), -1);
    EXPECT_EQ(host_.MessageBoxes().back().title, "Установка");
    EXPECT_EQ(host_.MessageBoxes().back().style, ui::mb::kYesNo | ui::mb::kQuestion);
    EXPECT_EQ(Installed(), (std::map<std::string, std::string>{{"a.exe", "payload 1"},
                                                               {"b.txt", "payload 2"},
                                                               {"docs/d.txt", "payload 3"},
                                                               {"extras/e.txt", "payload 4"}}));
    EXPECT_EQ(form.state.InstallRoot, "C:\\Program Files\\My App");
    EXPECT_EQ(form.Caption(), "Установка завершена");
    EXPECT_EQ(form.cmdCopyFiles.Text(), "&Готово >");
    EXPECT_TRUE(form.cmdCopyFiles.Enabled());
    EXPECT_TRUE(form.chkViewFolder.Visible());
    EXPECT_FALSE(form.picGlobalProgress.Visible());
    EXPECT_EQ(form.state.GOT, kTrue);
    // At the end of the copy the file bar is as wide as the global bar.
    EXPECT_EQ(form.picFileProgress.Bounds().width, form.picGlobalProgress.Bounds().width);
    EXPECT_EQ(form.lblPercentage.Text(), "Копирование файлов, ждите. 100% выполнено");

    processes_.started.clear(); // the registry imports of the install steps
    Next(form);
    ASSERT_EQ(processes_.started.size(), 1u);
    EXPECT_EQ(processes_.started[0].program, "C:\\WINDOWS\\explorer.exe");
    EXPECT_EQ(processes_.started[0].arguments, "\"C:\\Program Files\\My App\"");
    EXPECT_EQ(form.state.GOT1, kTrue);
    EXPECT_TRUE(form.optRestart.Visible());
    EXPECT_EQ(form.optRestart.Value(), 1);
    EXPECT_FALSE(form.chkViewFolder.Visible());

    // Choosing not to restart makes Next quit without a restart request.
    host_.Click(form, "optNotToRestart");
    Next(form);
    EXPECT_TRUE(host_.QuitCalled());
    EXPECT_EQ(shell_.restartRequests, 0);
}

// Payload files that are missing or cannot be written used to end on "Setup completed successfully".
TEST_F(SetupWizardTest, FilesNotInstalledAreNamedWithTheirCauseAndSetupEndsWithAnErrorCode) {
    for (const bool english : {false, true}) {
        // Each run starts without Program Files. WriteRaw below then recreates My App, so the
        // destination already exists.
        std::filesystem::remove_all(root_ / "Program Files");
        WritePackage({"a.exe", "b.txt", "c.txt"}, english);
        // Removing setup2.00 leaves b.txt without its payload. The folder written where c.txt goes
        // makes writing c.txt fail.
        std::filesystem::remove(PackagePath("setup2.00"));
        WriteRaw(root_ / "Program Files" / "My App" / "c.txt" / "inside", "a folder where c.txt goes");
        FrmSetup form(host_, platform_);
        Start(form);
        Next(form);
        Next(form);
        host_.ExpectMessageBox(ui::Answer::Yes);
        host_.ExpectMessageBox(ui::Answer::Ok);
        ASSERT_EQ(Install(form), -1);
        const ui::headless::MessageBoxRecord& box = host_.MessageBoxes().back();
        const Language language = english ? Language::English : Language::Russian;
        EXPECT_EQ(box.title, FailuresTitle(language));
        EXPECT_EQ(box.style, ui::mb::kOkOnly | ui::mb::kExclamation);
        const std::string missing =
            english ? "the file is missing from the installation package" : "файла нет в установочном пакете";
        EXPECT_NE(box.text.find("C:\\Program Files\\My App\\b.txt - " + missing), std::string::npos)
            << box.text;
        EXPECT_NE(box.text.find("C:\\Program Files\\My App\\c.txt - "), std::string::npos) << box.text;
        // Two files failed, so the finish text carries the count 2. The exit code after the
        // restart page is kIncomplete, while a.exe is still installed.
        EXPECT_EQ(form.lblWelcome.Text(), FailuresFinishText(language, 2));
        EXPECT_EQ(Installed()["a.exe"], "payload 1");
        Next(form);
        host_.Click(form, "optNotToRestart");
        Next(form);
        EXPECT_TRUE(host_.QuitCalled());
        EXPECT_EQ(host_.ExitCode(), exitcode::kIncomplete);
    }
}

// Setup skipped unsafe names in silence and said it had completed successfully.
TEST_F(SetupWizardTest, RefusedUnsafeNamesCountAsFilesNotInstalled) {
    // Both the name leading out of the folder and the group path climbing to WINDOWS are refused
    // and listed with their cause. win.ini never lands outside the destination.
    WritePackage(Concat({{"a.exe", "..\\evil.exe"}, Group("Bad", "\\..\\..\\WINDOWS", "1"), {"win.ini"}}));
    FrmSetup form(host_, platform_);
    Start(form);
    GoToReadyPage(form, "optAll");
    host_.ExpectMessageBox(ui::Answer::Yes);
    host_.ExpectMessageBox(ui::Answer::Ok);
    ASSERT_EQ(Install(form), -1);
    const std::string text = host_.MessageBoxes().back().text;
    EXPECT_NE(text.find("C:\\Program Files\\My App\\..\\evil.exe - недопустимое имя"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\\..\\..\\WINDOWS\\win.ini - недопустимая папка группы"), std::string::npos) << text;
    EXPECT_EQ(form.lblWelcome.Text(), FailuresFinishText(Language::Russian, 2));
    EXPECT_FALSE(std::filesystem::exists(root_ / "WINDOWS" / "win.ini"));
    Next(form);
    host_.Click(form, "optNotToRestart");
    Next(form);
    EXPECT_EQ(host_.ExitCode(), exitcode::kIncomplete);
}

TEST_F(SetupWizardTest, RestartPageRestartsOnNextAndCancelEndsWithoutRestart) {
    for (const bool cancel : {false, true}) {
        std::filesystem::remove_all(root_ / "Program Files");
        WritePackage({"a.exe"});
        // Each run has its own host, so each run's quit and expectations are checked on their own.
        // The shared processes_ and shell_ collect both runs.
        ui::headless::HeadlessHost host;
        ui::headless::ReportFailuresToGTest(host);
        FrmSetup form(host, platform_);
        host.ExpectModal("frmPrepare");
        form.Show();
        host.Click(form, "chkViewFolder");
        host.Click(form, "cmdCopyFiles");
        host.Click(form, "cmdCopyFiles");
        host.ExpectMessageBox(ui::Answer::Yes);
        host.Click(form, "cmdCopyFiles");
        // The install's regedit starts are removed, so after both runs only the commands from the
        // finish and restart pages remain.
        std::erase_if(processes_.started, [](const platform::host::StartedCommand& command) {
            return command.program.ends_with("regedit.exe");
        });
        host.Click(form, "chkViewFolder");
        host.Click(form, "cmdCopyFiles");
        EXPECT_EQ(form.state.GOT1, kTrue);
        host.Click(form, cancel ? "cmdCancel" : "cmdCopyFiles");
        EXPECT_TRUE(host.QuitCalled());
        EXPECT_TRUE(host.VerifyDone());
    }
    // Only the run that pressed Next restarted: one request, and one shutdown.exe start with "-r
    // -t 0".
    EXPECT_EQ(shell_.restartRequests, 1) << "Next restarts, Cancel does not";
    ASSERT_EQ(processes_.started.size(), 1u) << "no explorer with the box unchecked";
    EXPECT_EQ(processes_.started[0].program, "C:\\WINDOWS\\system32\\shutdown.exe");
    EXPECT_EQ(processes_.started[0].arguments, "-r -t 0");
}

TEST_F(SetupWizardTest, TypicalInstallsMainGroupAndAlwaysInstalledGroupsOnly) {
    WritePackage(kTwoGroups);
    FrmSetup form(host_, platform_);
    Start(form);
    // Typical installs the main files and Docs, whose flag is "1". Extras, with "0", is left out.
    GoToReadyPage(form, "optTypical");
    host_.ExpectMessageBox(ui::Answer::Yes);
    ASSERT_EQ(Install(form), -1);
    EXPECT_EQ(Installed(), (std::map<std::string, std::string>{
                               {"a.exe", "payload 1"}, {"b.txt", "payload 2"}, {"docs/d.txt", "payload 3"}}));
}

TEST_F(SetupWizardTest, CustomWithADeselectedGroupThroughTheComponentDialog) {
    WritePackage(kTwoGroups, /*english=*/true);
    FrmSetup form(host_, platform_);
    StartPastTheFolderPage(form);
    host_.Click(form, "optCustom");
    // The dialog opens during the Next below. Item 0 is the main group, item 1 is Docs and item 2
    // is Extras. Unticking Docs does not take, and selecting Extras shows its path and the
    // information icon instead of the warning.
    host_.ExpectModal("frmSelectComponents", [this](ui::Form& dialog) {
        auto* list = dynamic_cast<ui::ListBox*>(host_.Get(dialog, "lstComponents"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Count(), 3);
        EXPECT_EQ(list->ItemText(0), "Main Group");
        EXPECT_EQ(list->ItemText(2), "Extras");
        EXPECT_EQ(host_.Get(dialog, "lblDesc")->Text(), "The main program's components.");
        EXPECT_TRUE(host_.Get(dialog, "imgWarn")->Visible());
        host_.CheckItem(dialog, "lstComponents", 1, false);
        EXPECT_TRUE(list->Checked(1)) << "an always-installed group stays ticked";
        host_.Select(dialog, "lstComponents", 2);
        EXPECT_EQ(host_.Get(dialog, "lblPathToSetUp")->Text(), "\\extras");
        EXPECT_TRUE(host_.Get(dialog, "imgInformation")->Visible());
        host_.CheckItem(dialog, "lstComponents", 2, false);
        host_.Click(dialog, "cmdSetIt");
    });
    Next(form);
    EXPECT_EQ(form.Caption(), "Ready to Install");
    EXPECT_TRUE(form.IsVisible());
    EXPECT_FALSE(form.state.groups.rows[2].selected);

    // Back and forward again shows each group once, all ticked.
    Back(form);
    host_.ExpectModal("frmSelectComponents", [this](ui::Form& dialog) {
        auto* list = dynamic_cast<ui::ListBox*>(host_.Get(dialog, "lstComponents"));
        EXPECT_EQ(list->Count(), 3);
        EXPECT_TRUE(list->Checked(2));
        host_.CheckItem(dialog, "lstComponents", 2, false);
        host_.Click(dialog, "cmdSetIt");
    });
    Next(form);
    host_.ExpectMessageBox(ui::Answer::Yes, "Directory C:\\Program Files\\My App doesn't exist.");
    ASSERT_EQ(Install(form), -1);
    EXPECT_EQ(Installed(), (std::map<std::string, std::string>{
                               {"a.exe", "payload 1"}, {"b.txt", "payload 2"}, {"docs/d.txt", "payload 3"}}));
    EXPECT_FALSE(std::filesystem::exists(root_ / "Program Files" / "My App" / "extras"))
        << "no folder for a deselected group";
    // The record keeps the Extras header but not e.txt, because only installed files are listed.
    std::ifstream record(root_ / "pk_data" / "My App" / "files.lst", std::ios::binary);
    EXPECT_EQ(
        common::linefile::ReadLines(std::string(std::istreambuf_iterator<char>(record), {})),
        Concat(
            {{"a.exe", "b.txt"}, Group("Docs", "\\docs", "1"), {"d.txt"}, Group("Extras", "\\extras", "0")}))
        << "the uninstaller looks only for what was installed";
}

// The component dialog shows the wizard's picture: the built-in one, or the package's setup.bmp.
TEST_F(SetupWizardTest, WizardAndComponentDialogShowOnePictureAndTheEntrysIcon) {
    // The built-in wizard picture is set in both runs. PicturePath is empty without setup.bmp, and
    // is C:\pkg\setup.bmp with it.
    for (const bool ownBitmap : {false, true}) {
        WritePackage(kTwoGroups);
        if (ownBitmap)
            WriteRaw(PackagePath("setup.bmp"), "BM");
        const std::string own = ownBitmap ? "C:\\pkg\\setup.bmp" : "";
        ui::headless::HeadlessHost host;
        ui::headless::ReportFailuresToGTest(host);
        FrmSetup form(host, platform_);
        host.ExpectModal("frmPrepare");
        form.Show();
        EXPECT_EQ(form.imgSetup.BuiltInPicture(), common::pictures::kWizard);
        EXPECT_EQ(form.imgSetup.PicturePath(), own);
        host.Click(form, "cmdCopyFiles");
        host.Click(form, "cmdCopyFiles");
        host.Click(form, "optCustom");
        host.ExpectModal("frmSelectComponents", [&](ui::Form& dialog) {
            auto& components = static_cast<FrmSelectComponents&>(dialog);
            EXPECT_EQ(components.imgSetup.BuiltInPicture(), common::pictures::kWizard);
            EXPECT_EQ(components.imgSetup.PicturePath(), own);
            EXPECT_EQ(components.imgWarn.BuiltInPicture(), common::pictures::kWarning);
            EXPECT_EQ(components.imgInformation.BuiltInPicture(), common::pictures::kInformation);
            EXPECT_TRUE(components.imgWarn.Visible());
            EXPECT_FALSE(components.imgInformation.Visible());
            host.Select(dialog, "lstComponents", 2);
            EXPECT_FALSE(components.imgWarn.Visible());
            EXPECT_TRUE(components.imgInformation.Visible());
            host.Click(dialog, "cmdSetIt");
        });
        host.Click(form, "cmdCopyFiles");
        EXPECT_TRUE(host.VerifyDone());
        // The bitmap is removed so that the next test starts without it.
        std::filesystem::remove(PackagePath("setup.bmp"));
    }
}

TEST_F(SetupWizardTest, ComponentDialogCancelAsksTheExitQuestion) {
    WritePackage(kTwoGroups);
    FrmSetup form(host_, platform_);
    StartPastTheFolderPage(form);
    host_.Click(form, "optCustom");
    host_.ExpectModal("frmSelectComponents", [this](ui::Form& dialog) {
        auto* list = dynamic_cast<ui::ListBox*>(host_.Get(dialog, "lstComponents"));
        EXPECT_EQ(list->ItemText(0), "Главный компонент");
        EXPECT_EQ(dialog.Caption(), "Выбор компонентов");
        EXPECT_EQ(host_.Get(dialog, "cmdCancel")->Text(), "&Отмена");
        // No keeps the dialog open; Yes unloads it. The Next that opened the dialog then ends
        // Setup with nothing installed.
        host_.ExpectMessageBox(ui::Answer::No, "Вы действительно хотите прервать установку?");
        host_.Click(dialog, "cmdCancel");
        EXPECT_TRUE(dialog.IsLoaded());
        host_.ExpectMessageBox(ui::Answer::Yes);
        host_.Click(dialog, "cmdCancel");
        EXPECT_FALSE(dialog.IsLoaded());
    });
    Next(form);
    EXPECT_TRUE(host_.QuitCalled());
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_TRUE(Installed().empty());
}

TEST_F(SetupWizardTest, FileListGoneBeforeTheWalkShowsTheErrorDialogThatEndsSetup) {
    WritePackage({"a"}, /*english=*/true);
    FrmSetup form(host_, platform_);
    StartPastTheFolderPage(form);
    // files.lst is removed after the wizard read it, so the install step cannot find it.
    std::filesystem::remove(PackagePath("files.lst"));
    host_.ExpectMessageBox(ui::Answer::Yes);
    host_.ExpectModal("frmWarningAdult", [this](ui::Form& dialog) {
        EXPECT_EQ(dialog.Caption(), "Setup Error Messages");
        host_.Click(dialog, "cmdCopy");
        EXPECT_EQ(host_.ClipboardText(),
                  "The setup program is unavailable to continue.\r\n\r\nReason: file from "
                  "the installation package was not found");
        host_.Click(dialog, "cmdAccept");
    });
    // The error dialog's Accept ends Setup with code 1, and nothing is installed.
    EXPECT_EQ(Install(form), 1);
    EXPECT_TRUE(Installed().empty());
}

TEST_F(SetupWizardTest, ExistingDestinationAnsweredNoTouchesNothing) {
    WritePackage({"a.exe"}, /*english=*/true);
    WriteRaw(root_ / "Program Files" / "My App" / "a.exe", "old");
    FrmSetup form(host_, platform_);
    StartPastTheFolderPage(form);
    // Answering No ends Setup with kRefused and leaves the old a.exe untouched.
    host_.ExpectMessageBox(ui::Answer::No,
                           "Directory C:\\Program Files\\My App already exists. It can contain "
                           "useful information.\r\n\r\nOwerwrite all?");
    EXPECT_EQ(Install(form), exitcode::kRefused);
    EXPECT_EQ(Installed(), (std::map<std::string, std::string>{{"a.exe", "old"}}));
}

class ArchivedSetupTest : public SetupWizardTest {
  protected:
    /// An archived package whose extraction is simulated: the payload lies in the temporary folder.
    void StartArchived(FrmSetup& form, const Lines& fileList) {
        // TEMP decides the temporary folder C:\T\~PK400SET_tmp.
        env_.Set("TEMP", "C:\\T");
        WritePackageFile("files.lst", fileList);
        WritePackageFile("progn.des", {"My App", ""});
        // These three files put Setup in archive mode. Their contents are not read as an archive
        // here.
        for (const char* name : {"archi.ini", "UnRAR.exe", "setup.rar"})
            WritePackageFile(name, {"x"});
        Start(form);
        // The extractor script writes nothing, so after Start has run it the test puts payloads 1
        // to 3, sized 1000, 2000 and 3000 bytes, where extraction leaves them.
        for (int n = 1; n <= 3; ++n)
            WriteRaw(TempPath(common::package::PayloadFileName(n)), std::string(n * 1000, 'p'));
    }
    std::filesystem::path TempPath(const std::string& name) const {
        // TempPath("") is the temporary folder itself.
        return root_ / "T" / "~PK400SET_tmp" / name;
    }
};

TEST_F(ArchivedSetupTest, ExtractorIsStartedByFullPathWithThePassword) {
    FrmSetup form(host_, platform_);
    StartArchived(form, {"a"});
    EXPECT_EQ(form.state.Rarr, kTrue);
    EXPECT_EQ(form.state.TMP, "C:\\T\\~PK400SET_tmp\\");
    ASSERT_EQ(processes_.started.size(), 1u);
    EXPECT_EQ(processes_.started[0].program, "C:\\pkg\\UnRAR.exe");
    // The arguments start with "-y -hp", followed by the password, and then extract setup.rar into
    // the temporary folder.
    EXPECT_EQ(processes_.started[0].arguments.rfind("-y -hp", 0), 0u);
    EXPECT_NE(processes_.started[0].arguments.find(" -y e \"C:\\pkg\\setup.rar\" \"C:\\T\\~PK400SET_tmp\""),
              std::string::npos);
}

// A damaged, truncated or wrong-password archive used to go on to the wizard and a "successful" install.
TEST_F(ArchivedSetupTest, ExtractorFailureStopsBeforeTheWizard) {
    env_.Set("TEMP", "C:\\T");
    WritePackageFile("files.lst", {"a"});
    WritePackageFile("progn.des", {"My App", ""});
    WritePackageFile("codepage.dat", {"@@%$$CODEPAGE&&%ENG%@@"});
    for (const char* name : {"archi.ini", "UnRAR.exe", "setup.rar"})
        WritePackageFile(name, {"x"});
    // Extractor code 3 makes Setup report the failure in the launcher's box. It then quits with
    // kRefused before the wizard and removes the temporary folder.
    SetExtractorExitCode(3);
    host_.ExpectModal("frmPrepare");
    host_.ExpectMessageBox(
        ui::Answer::Ok,
        ExtractionFailedMessage(Language::English, ExtractionFailure::ExitCode, 3, "C:\\T\\~PK400SET_tmp\\"));
    FrmSetup form(host_, platform_);
    form.Show();
    EXPECT_EQ(host_.MessageBoxes().back().title, "Setup Launcher");
    EXPECT_TRUE(host_.QuitCalled());
    EXPECT_EQ(host_.ExitCode(), exitcode::kRefused) << "nothing was copied";
    EXPECT_FALSE(form.IsLoaded()) << "no wizard";
    EXPECT_FALSE(std::filesystem::exists(TempPath(""))) << "the temporary folder is removed";
}

TEST_F(ArchivedSetupTest, CancelInThePrepareWindowEndsSetupAndRemovesTheTemporaryFolder) {
    env_.Set("TEMP", "C:\\T");
    WritePackageFile("files.lst", {"a"});
    WritePackageFile("progn.des", {"My App", ""});
    for (const char* name : {"archi.ini", "UnRAR.exe", "setup.rar"})
        WritePackageFile(name, {"x"});
    // A file left in the temporary folder shows that cancelling removes the folder with whatever
    // it holds.
    WriteRaw(TempPath("setup7.00"), "left over");
    host_.ExpectModal("frmPrepare", [this](ui::Form& prepare) {
        EXPECT_EQ(prepare.Caption(), "Pakrona Wizard");
        EXPECT_EQ(host_.Get(prepare, "lblSetup")->Text(), "Запуск установки. Пожалуйста подождите.");
        host_.ExpectMessageBox(ui::Answer::No, "Вы действительно хотите прервать установку?");
        host_.Click(prepare, "cmdCancel");
        EXPECT_TRUE(prepare.IsLoaded());
        host_.ExpectMessageBox(ui::Answer::Yes);
        host_.Click(prepare, "cmdCancel");
    });
    FrmSetup form(host_, platform_);
    form.Show();
    EXPECT_TRUE(host_.QuitCalled());
    EXPECT_TRUE(processes_.started.empty()) << "cancelled before the timer started the extractor";
    EXPECT_FALSE(std::filesystem::exists(TempPath("")));
}

TEST_F(ArchivedSetupTest, NoToTheDestinationQuestionRemovesTheTemporaryFolder) {
    FrmSetup form(host_, platform_);
    StartArchived(form, {"a"});
    Next(form);
    Next(form);
    host_.ExpectMessageBox(ui::Answer::No);
    EXPECT_EQ(Install(form), exitcode::kRefused);
    EXPECT_FALSE(std::filesystem::exists(TempPath("")));
    EXPECT_TRUE(Installed().empty());
}

TEST_F(ArchivedSetupTest, CancelDuringCopyingStopsAndRemovesTheTemporaryFolder) {
    FrmSetup form(host_, platform_);
    StartArchived(form, {"a", "b", "c"});
    Next(form);
    Next(form);
    host_.ExpectMessageBox(ui::Answer::Yes);
    bool asked = false;
    // The extracted payload is moved, whole at once: Cancel once "b" is in place stops the walk before "c".
    host_.SetDoEventsHook([&] {
        if (asked || !std::filesystem::exists(root_ / "Program Files" / "My App" / "b"))
            return;
        asked = true;
        host_.ExpectMessageBox(ui::Answer::Yes, "Вы действительно хотите прервать установку?");
        host_.Click(form, "cmdCancel");
    });
    EXPECT_EQ(Install(form), -1);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(host_.QuitCalled());
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(Installed(), (std::map<std::string, std::string>{{"a", std::string(1000, 'p')},
                                                               {"b", std::string(2000, 'p')}}));
    EXPECT_FALSE(std::filesystem::exists(TempPath("")));
}

TEST_F(SetupWizardTest, CancelDuringACopyStopsItAndRemovesItsPart) {
    WritePackage({"a", "b", "c"});
    // A 3 MiB payload for b keeps its copy running across DoEvents calls, so Cancel arrives
    // mid-copy.
    WriteRaw(PackagePath("setup2.00"), std::string(3 << 20, 'b'));
    FrmSetup form(host_, platform_);
    StartPastTheFolderPage(form);
    host_.ExpectMessageBox(ui::Answer::Yes);
    bool asked = false;
    // "b" appears when its copy begins, "a" being complete; the cancelled copy of "b" is removed.
    host_.SetDoEventsHook([&] {
        if (asked || !std::filesystem::exists(root_ / "Program Files" / "My App" / "b"))
            return;
        asked = true;
        host_.ExpectMessageBox(ui::Answer::Yes, "Вы действительно хотите прервать установку?");
        host_.Click(form, "cmdCancel");
    });
    EXPECT_EQ(Install(form), -1);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Installed(), (std::map<std::string, std::string>{{"a", "payload 1"}}));
    // Only the partial b in the destination is removed; the package's payload stays intact.
    EXPECT_EQ(ReadRaw(PackagePath("setup2.00")), std::string(3 << 20, 'b'))
        << "the package keeps its payload";
}

// The extracted payload is moved into place, not copied a second time (a package folder's own payload is
// copied and stays: CancelDuringACopyStopsItAndRemovesItsPart).
TEST_F(ArchivedSetupTest, ExtractedPayloadIsMovedIntoPlace) {
    FrmSetup form(host_, platform_);
    StartArchived(form, {"a", "b"});
    Next(form);
    Next(form);
    host_.ExpectMessageBox(ui::Answer::Yes);
    ASSERT_EQ(Install(form), -1);
    EXPECT_EQ(Installed(), (std::map<std::string, std::string>{{"a", std::string(1000, 'p')},
                                                               {"b", std::string(2000, 'p')}}));
    // After the move, neither extracted payload is left in the temporary folder.
    EXPECT_FALSE(std::filesystem::exists(TempPath("setup1.00")));
    EXPECT_FALSE(std::filesystem::exists(TempPath("setup2.00")));
}

TEST_F(ArchivedSetupTest, PerFileBarMovesOnlyAtTenthsAndAnEmptyFileIsSafe) {
    FrmSetup form(host_, platform_);
    StartArchived(form, {"big", "empty"});
    const int box = form.picProgressFl.Bounds().width;
    // 3 MiB in 1 MiB chunks: 33 % and 66 % leave the bar alone, 100 % fills it.
    WriteRaw(TempPath("setup1.00"), std::string(3 << 20, 'b'));
    WriteRaw(TempPath("setup2.00"), "");
    Next(form);
    Next(form);
    host_.ExpectMessageBox(ui::Answer::Yes);
    std::vector<int> widths;
    host_.SetDoEventsHook([&] {
        const int width = form.shpFileProgr.Bounds().width;
        // A width is recorded only when it changes, so the list holds the bar's distinct states in
        // order. The empty file sets the bar back to 0 without a failure.
        if (widths.empty() || widths.back() != width)
            widths.push_back(width);
    });
    ASSERT_EQ(Install(form), -1);
    EXPECT_EQ(widths, (std::vector<int>{0, box, 0}))
        << "full after the big file, empty again for the empty one";
    EXPECT_EQ(Installed(),
              (std::map<std::string, std::string>{{"big", std::string(3 << 20, 'b')}, {"empty", ""}}));
}

TEST_F(SetupWizardTest, PerFileBarStaysWithoutArchiveMode) {
    WritePackage({"a"});
    WriteRaw(PackagePath("setup1.00"), std::string(2 << 20, 'a'));
    FrmSetup form(host_, platform_);
    StartPastTheFolderPage(form);
    host_.ExpectMessageBox(ui::Answer::Yes);
    ASSERT_EQ(Install(form), -1);
    // Without archive mode the per-file bar is never moved, even for a 2 MiB payload.
    EXPECT_EQ(form.shpFileProgr.Bounds().width, 0);
}

TEST_F(SetupWizardTest, PackageAtADriveRootReadsPayloadWithOneBackslash) {
    // With the package at the drive root, payloads are read as C:\setup1.00 with a single
    // backslash.
    ASSERT_TRUE(fs_.SetCurrentDirectory("C:\\").ok());
    WriteRaw(root_ / "files.lst", "a.exe\r\n");
    WriteRaw(root_ / "progn.des", "My App\r\n\r\n");
    WriteRaw(root_ / "setup1.00", "root payload");
    FrmSetup form(host_, platform_);
    StartPastTheFolderPage(form);
    host_.ExpectMessageBox(ui::Answer::Yes);
    ASSERT_EQ(Install(form), -1);
    EXPECT_EQ(form.state.CurInst, "C:\\");
    EXPECT_EQ(Installed(), (std::map<std::string, std::string>{{"a.exe", "root payload"}}));
}

} // namespace
} // namespace setup::testing
