// setup/tests/FrmSelectDirTest.cpp: the folder dialog behind Browse: moving through folders, a drive
// root, the shortened folder label, Cancel, and the prohibition in re-install mode.
#include "setup/FrmSelectDir.h"
#include "platform/tests/ForwardingFileSystem.h"
#include "setup/FrmSetup.h"
#include "setup/tests/SetupFixture.h"

namespace setup::testing {
namespace {

TEST(FolderLabelTest, ShortenedFromFortyEightCharacters) {
    // Length is counted in characters. Up to 47 is shown whole; 48 is cut to 45 characters
    // followed by "...".
    EXPECT_EQ(FolderLabelText(std::string(47, 'x')), std::string(47, 'x'));
    EXPECT_EQ(FolderLabelText(std::string(48, 'x')), std::string(45, 'x') + "...");
    // Counted in bytes, a Cyrillic folder was cut early and a letter cut in two.
    std::string cyrillic;
    for (int i = 0; i < 47; ++i)
        cyrillic += "ж";
    EXPECT_EQ(FolderLabelText(cyrillic), cyrillic);
    // "ж" takes two bytes in UTF-8. So 47 of them (94 bytes) stay whole, and 48 are cut after 45
    // letters, which is 90 bytes.
    EXPECT_EQ(FolderLabelText(cyrillic + "ж"), cyrillic.substr(0, 45 * 2) + "...");
    // Only a drive root loses its trailing backslash; any other folder is returned unchanged.
    EXPECT_EQ(ChosenFolder("D:\\"), "D:");
    EXPECT_EQ(ChosenFolder("D:"), "D:");
    EXPECT_EQ(ChosenFolder("D:\\a"), "D:\\a");
}

class FrmSelectDirTest : public SetupFixture {
  protected:
    void Start(FrmSetup& form, bool reinstall = false) {
        WritePackageFile("files.lst", {"a"});
        WritePackageFile("progn.des", {"My App", ""});
        WritePackageFile("setup1.00", {"x"});
        // ACT must be set before Show. The frmPrepare modal is expected only when ACT is kFalse,
        // so in re-install mode it is not queued.
        form.state.ACT = reinstall ? kTrue : kFalse;
        if (!reinstall)
            host_.ExpectModal("frmPrepare");
        form.Show();
        // One click leaves the welcome page, which puts the wizard on the destination page where
        // Browse lives.
        host_.Click(form, "cmdCopyFiles");
    }
};

TEST_F(FrmSelectDirTest, FoldersAreEnteredAndTheChoiceReachesTheWizard) {
    std::filesystem::create_directories(root_ / "Apps" / "Tools");
    FrmSetup form(host_, platform_);
    Start(form);
    // The callback runs while the dialog is modal, once the Browse click below opens it. The text
    // box starts with the default folder, even though that folder does not exist yet.
    host_.ExpectModal("frmSelectDir", [this](ui::Form& dialog) {
        EXPECT_EQ(dialog.Caption(), "Выбор папки");
        EXPECT_EQ(host_.Get(dialog, "txtPath")->Text(), "C:\\Program Files\\My App")
            << "a folder not made yet";
        auto* folders = dynamic_cast<ui::ListBox*>(host_.Get(dialog, "dirFolders"));
        const auto& items = folders->Items();
        const auto apps =
            std::find_if(items.begin(), items.end(), [](const ui::ListItem& i) { return i.text == "Apps"; });
        ASSERT_NE(apps, items.end());
        // Selecting Apps puts C:\Apps in the text box. A double-click enters it, after which the
        // list begins with "[..]" followed by the subfolders, so index 1 is Tools.
        host_.Select(dialog, "dirFolders", static_cast<int>(apps - items.begin()));
        EXPECT_EQ(host_.Get(dialog, "txtPath")->Text(), "C:\\Apps");
        host_.DoubleClick(dialog, "dirFolders");
        EXPECT_EQ(folders->ItemText(0), "[..]");
        EXPECT_EQ(folders->ItemText(1), "Tools");
        host_.Select(dialog, "dirFolders", 1);
        host_.Click(dialog, "cmdOK");
    });
    host_.Click(form, "cmdBrowse");
    EXPECT_EQ(form.state.DPath, "C:\\Apps\\Tools");
    EXPECT_EQ(form.lblInst.Text(), "C:\\Apps\\Tools");
}

// An empty or relative folder was accepted and the program installed into the package folder.
TEST_F(FrmSelectDirTest, OnlyAFullFolderIsAccepted) {
    FrmSetup form(host_, platform_);
    Start(form);
    host_.ExpectModal("frmSelectDir", [this](ui::Form& dialog) {
        // Each of these is refused with the relativeDestination box and leaves the dialog open:
        // empty, bare name, root-relative, drive-relative, parent-relative, and a lone "\\". The
        // box is queued before each click.
        for (const std::string typed : {"", "App", "\\App", "D:App", "..\\App", "\\\\"}) {
            host_.ExpectMessageBox(ui::Answer::Ok, TextsFor(Language::Russian).relativeDestination);
            host_.SetText(dialog, "txtPath", typed);
            host_.Click(dialog, "cmdOK");
            EXPECT_TRUE(dialog.IsLoaded()) << typed;
        }
        // A full network path counts as a full folder and is accepted.
        host_.SetText(dialog, "txtPath", "\\\\server\\share\\App");
        host_.Click(dialog, "cmdOK");
    });
    host_.Click(form, "cmdBrowse");
    EXPECT_EQ(form.state.DPath, "\\\\server\\share\\App");
}

// The package's dialog font reached the wizard only.
TEST_F(FrmSelectDirTest, DialogFontReachesTheFolderDialog) {
    FrmSetup form(host_, platform_);
    WritePackageFile("files.lst", {"a"});
    // The second line of progn.des names the dialog font, so this package is written here instead
    // of through Start.
    WritePackageFile("progn.des", {"My App", "Arial"});
    WritePackageFile("setup1.00", {"x"});
    host_.ExpectModal("frmPrepare");
    form.Show();
    host_.Click(form, "cmdCopyFiles");
    host_.ExpectModal("frmSelectDir", [this](ui::Form& dialog) {
        for (const char* name : {"txtPath", "lblFolders", "cmdOK"}) {
            EXPECT_EQ(host_.Get(dialog, name)->GetFont().name, "Arial") << name;
            EXPECT_EQ(host_.Get(dialog, name)->GetFont().charset, 204) << name;
        }
        host_.Click(dialog, "cmdCancel");
    });
    host_.Click(form, "cmdBrowse");
}

/// Drive D: is one of the system's drives but has no medium for the first `failures` reads.
class NoDiskFileSystem final : public platform::testing::ForwardingFileSystem {
  public:
    using ForwardingFileSystem::ForwardingFileSystem;
    // Counts down on each listing of D:, and each listing fails while the count is above zero.
    int failures = 0;
    // Always reports C: and D:, whatever the wrapped file system holds.
    std::vector<std::string> Drives() override { return {"C:", "D:"}; }
    common::Result<std::vector<platform::FileInfo>> List(std::string_view folder,
                                                         std::string_view pattern) override {
        // Folders on other drives are listed by the wrapped file system.
        if (!folder.starts_with("D:"))
            return inner_.List(folder, pattern);
        if (failures > 0) {
            --failures;
            // The error carries code 21, which DriveErrorText turns into the not-ready text.
            return common::Status::Error(common::ErrorCode::Io, "list 'D:\\': not ready", 21);
        }
        // Once the failures are used up, D: lists a single folder, Data.
        return std::vector<platform::FileInfo>{{"Data", true, 0}};
    }
};

// A drive without a medium was not listed at all, and choosing one raised the system's "no disk" box.
TEST_F(FrmSelectDirTest, DriveWithoutMediumAsksRetryOrCancel) {
    std::filesystem::create_directories(root_ / "Apps");
    NoDiskFileSystem fs(fs_);
    // Two failures: the first read is answered Cancel, and the second is answered Retry, after
    // which the third read succeeds.
    fs.failures = 2;
    // The same fixture services as usual, but with the file system swapped. The dialog is built
    // directly, without going through the wizard.
    platform::Platform withDrive{fs, env_, processes_, registry_, shell_, clock_};
    FrmSelectDir dialog(host_, withDrive, TextsFor(Language::Russian), "C:\\Apps");
    host_.ExpectModal("frmSelectDir", [&](ui::Form&) {
        ASSERT_EQ(dialog.drvDisks.Count(), 2);
        host_.ExpectMessageBox(ui::Answer::Cancel, "Диск не готов (21)");
        host_.Select(dialog, "drvDisks", 1);
        // Cancel keeps both the folder text and the drive box on C:.
        EXPECT_EQ(dialog.txtPath.Text(), "C:\\Apps") << "Cancel leaves the folder list";
        EXPECT_EQ(dialog.drvDisks.Text(), "C:");
        host_.ExpectMessageBox(ui::Answer::Retry, "Диск не готов (21)");
        host_.Select(dialog, "drvDisks", 1);
        EXPECT_EQ(dialog.txtPath.Text(), "D:\\") << "Retry reads the drive again";
        EXPECT_EQ(dialog.dirFolders.ItemText(0), "Data");
        EXPECT_EQ(host_.MessageBoxes().back().title, "Ошибка устройства");
        EXPECT_EQ(host_.MessageBoxes().back().style, ui::mb::kRetryCancel | ui::mb::kCritical);
        host_.Click(dialog, "cmdCancel");
    });
    dialog.ShowModal();
}

TEST(DriveErrorTextTest, RussianKindsAndTheSystemDescription) {
    const SetupTexts& russian = TextsFor(Language::Russian);
    // Codes 21, 55 and 5 get fixed Russian texts and ignore the description passed in. Any other
    // code uses that description. Each text ends with the code in parentheses.
    EXPECT_EQ(russian.DriveErrorText(21, "x"), "Диск не готов (21)");
    EXPECT_EQ(russian.DriveErrorText(55, "x"), "Устройство недоступно (55)");
    EXPECT_EQ(russian.DriveErrorText(5, "x"),
              "Ошибка доступа. Возможно, вы не имеете привилегий администратора (5)");
    EXPECT_EQ(russian.DriveErrorText(1117, "Ошибка ввода-вывода"), "Ошибка ввода-вывода (1117)");
    // The English text uses the system description even for code 21.
    EXPECT_EQ(TextsFor(Language::English).DriveErrorText(21, "The device is not ready"),
              "The device is not ready (21)");
}

// Installing into the Windows folder overwrote win.ini and a system DLL, and the removal deleted them.
TEST_F(FrmSelectDirTest, TheWindowsFolderAndFoldersInsideItAreRefused) {
    // The refusal below is expected to name this WINDIR value.
    env_.Set("WINDIR", "C:\\WINDOWS");
    FrmSetup form(host_, platform_);
    Start(form);
    const std::string refusal = TextsFor(Language::Russian).WindowsDestinationText("C:\\WINDOWS");
    host_.ExpectModal("frmSelectDir", [&](ui::Form& dialog) {
        for (const std::string typed :
             {"C:\\windows", "C:\\Windows\\System32", "C:\\Program Files\\..\\WINDOWS\\App"}) {
            host_.ExpectMessageBox(ui::Answer::Ok, refusal);
            host_.SetText(dialog, "txtPath", typed);
            host_.Click(dialog, "cmdOK");
            EXPECT_TRUE(dialog.IsLoaded()) << typed;
        }
        // "C:\Windows Apps" starts with the same letters but is a different folder, so it is
        // accepted.
        host_.SetText(dialog, "txtPath", "C:\\Windows Apps");
        host_.Click(dialog, "cmdOK");
    });
    host_.Click(form, "cmdBrowse");
    EXPECT_EQ(form.state.DPath, "C:\\Windows Apps");
}

// A default folder that is relative or lies in the Windows folder keeps the destination page, in the
// package's language.
struct RefusedDefault {
    // Stored at index 23 of progn.des, the slot read as the default destination.
    const char* folderLine;
    Language language;
    bool inWindows;
};

class RefusedDefaultFolderTest : public SetupFixture, public ::testing::WithParamInterface<RefusedDefault> {};

TEST_P(RefusedDefaultFolderTest, KeepsTheDestinationPage) {
    const RefusedDefault& c = GetParam();
    WritePackageFile("codepage.dat",
                     {c.language == Language::English ? "@@%$$CODEPAGE&&%ENG%@@" : "@@%$$CODEPAGE&&%RUS%@@"});
    // progn.des has 25 lines, and every line except the name and the default folder is empty.
    std::vector<std::string> progn(25);
    progn[0] = "My App";
    progn[23] = c.folderLine;
    WritePackageFile("files.lst", {"a"});
    WritePackageFile("progn.des", progn);
    WritePackageFile("setup1.00", {"x"});
    host_.ExpectModal("frmPrepare");
    FrmSetup form(host_, platform_);
    form.Show();
    host_.Click(form, "cmdCopyFiles");
    const SetupTexts& texts = TextsFor(c.language);
    // The refusal appears on the click that leaves the destination page. After Ok the caption must
    // still be the destination caption.
    host_.ExpectMessageBox(ui::Answer::Ok, c.inWindows ? texts.WindowsDestinationText("C:\\WINDOWS")
                                                       : std::string(texts.relativeDestination));
    host_.Click(form, "cmdCopyFiles");
    EXPECT_EQ(form.Caption(), texts.destinationCaption);
}

// The cases are a relative default in English, $WINDIR in Russian, and a lowercase $windir in
// English. Both spellings lead to the Windows-folder refusal.
INSTANTIATE_TEST_SUITE_P(RelativeOrInWindows, RefusedDefaultFolderTest,
                         ::testing::Values(RefusedDefault{"Programs\\App", Language::English, false},
                                           RefusedDefault{"$WINDIR\\App", Language::Russian, true},
                                           RefusedDefault{"$windir\\App", Language::English, true}));

TEST_F(FrmSelectDirTest, DriveRootLongFolderAndCancel) {
    FrmSetup form(host_, platform_);
    Start(form);
    host_.ExpectModal("frmSelectDir", [this](ui::Form& dialog) {
        host_.SetText(dialog, "txtPath", "C:\\");
        host_.Click(dialog, "cmdOK");
    });
    host_.Click(form, "cmdBrowse");
    // "C:\" is stored as "C:", as ChosenFolder returns it.
    EXPECT_EQ(form.state.DPath, "C:");
    EXPECT_EQ(form.lblInst.Text(), "C:");

    // 3 + 57 = 60 characters, well over 47. The label therefore keeps the first 45, which are
    // "C:\" followed by 42 letters, and adds "...".
    const std::string longFolder = "C:\\" + std::string(57, 'f');
    host_.ExpectModal("frmSelectDir", [&](ui::Form& dialog) {
        host_.SetText(dialog, "txtPath", longFolder);
        host_.Click(dialog, "cmdOK");
    });
    host_.Click(form, "cmdBrowse");
    EXPECT_EQ(form.lblInst.Text(), longFolder.substr(0, 45) + "...");
    host_.ExpectModal("frmSelectDir", [&](ui::Form& dialog) {
        EXPECT_EQ(host_.Get(dialog, "txtPath")->Text(), longFolder) << "Browse starts from the full folder";
        host_.Click(dialog, "cmdOK");
    });
    host_.Click(form, "cmdBrowse");
    // The label is shortened but DPath keeps the whole folder, and it is what Browse starts from.
    EXPECT_EQ(form.state.DPath, longFolder);
    host_.ExpectModal("frmSelectDir", [&](ui::Form& dialog) {
        host_.SetText(dialog, "txtPath", "C:\\other");
        // Cancel discards the changed text, so DPath stays the long folder.
        host_.Click(dialog, "cmdCancel");
    });
    host_.Click(form, "cmdBrowse");
    EXPECT_EQ(form.state.DPath, longFolder);
}

TEST_F(FrmSelectDirTest, ReinstallModeProhibitsAnotherFolder) {
    FrmSetup form(host_, platform_);
    Start(form, /*reinstall=*/true);
    const std::string before = form.state.DPath;
    // No frmSelectDir modal is queued, so in re-install mode Browse must only raise this critical
    // box and leave DPath unchanged.
    host_.ExpectMessageBox(ui::Answer::Ok,
                           "При переустановке приложения нельзя изменять конечную директорию");
    host_.Click(form, "cmdBrowse");
    EXPECT_EQ(host_.MessageBoxes().back().style, ui::mb::kCritical);
    EXPECT_EQ(host_.MessageBoxes().back().title, "Установка программ");
    EXPECT_EQ(form.state.DPath, before);
}

} // namespace
} // namespace setup::testing
