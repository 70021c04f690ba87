// Tests of a next version installed over an installed one, through the real wizard: the installed folder
// proposed, the earlier files, links and shared files kept recorded, a repair keeping the record, and an
// installation into another folder removing the installed version first.
#include "common/LineFile.h"
#include "platform/tests/ForwardingFileSystem.h"
#include "setup/FrmSetup.h"
#include "setup/InstalledProgram.h"
#include "setup/tests/SetupFixture.h"

#include <algorithm>

namespace setup::testing {
namespace {

using Lines = std::vector<std::string>;

const std::string kName = "Приложение v. 1.0";
const std::string kData = "C:\\pk_data\\" + kName;
const Lines kProgramGroup = {"[Group]", "Name", "Программа", "Path", "\\bin", "Desc", "", "ModifyFlag", "1"};
const Lines kDocsGroup = {"[Group]", "Name", "Документация", "Path", "\\doc", "Desc", "", "ModifyFlag", "0"};
const std::string kDesktopLink = "D, ,Приложение,app.exe,bin, , ,$targetpath,0,Запуск";
const std::string kHelpLink = "P,Фирма,Справка,manual.txt,doc, , ,$targetpath,0,Справка";

Lines Concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class UpgradeTest : public SetupFixture {
  protected:
    std::filesystem::path Host(std::string windowsPath) const {
        std::replace(windowsPath.begin(), windowsPath.end(), '\\', '/');
        return root_ / windowsPath.substr(3);
    }
    void Write(const std::string& windowsPath, const Lines& lines) {
        std::filesystem::create_directories(Host(windowsPath).parent_path());
        std::ofstream(Host(windowsPath), std::ios::binary) << common::linefile::WriteLines(lines);
    }
    Lines Read(const std::string& windowsPath) {
        std::ifstream in(Host(windowsPath), std::ios::binary);
        return common::linefile::ReadLines(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    bool Exists(const std::string& windowsPath) const { return std::filesystem::exists(Host(windowsPath)); }
    std::string Link(const std::string& place, const std::string& name) {
        return shell_.SpecialFolder(place) + "\\" + name + ".lnk";
    }

    /// The first version as its Setup left it in `folder`: main.txt, bin\app.exe and doc\manual.txt, two
    /// links, a shared file, and its maintenance data; and a file the user added.
    void WriteFirstVersion(const std::string& folder) {
        for (const char* file : {"\\main.txt", "\\bin\\app.exe", "\\doc\\manual.txt", "\\notes.txt"})
            Write(folder + file, {"v1"});
        Write(Link("Desktop", "Приложение"), {"link"});
        Write(shell_.SpecialFolder("Programs") + "\\Фирма\\Справка.lnk", {"link"});
        Write("C:\\WINDOWS\\SYSTEM32\\old.dll", {"v1"});
        Write("C:\\WINDOWS\\SYSTEM\\" + kName + "_sys.lst", {"old.dll"});
        Write(kData + "\\files.lst",
              Concat({{"main.txt"}, kProgramGroup, {"app.exe"}, kDocsGroup, {"manual.txt"}}));
        Write(kData + "\\shell.ini", {kDesktopLink, kHelpLink});
        Write(kData + "\\p.dat", {folder});
        Write(kData + "\\progn.des", {kName, ""});
    }
    /// The next version: main.txt and bin\new.dll, the desktop link, a shared file; `fixedFolder` fixes
    /// its destination.
    void WriteNextPackage(const std::string& fixedFolder = {}) {
        WritePackageFile("files.lst", Concat({{"main.txt"}, kProgramGroup, {"new.dll"}}));
        Lines description = {kName, "", "0"};
        if (!fixedFolder.empty()) {
            description.resize(23);
            description.insert(description.end(), {fixedFolder, "1"});
        }
        WritePackageFile("progn.des", description);
        WritePackageFile("setup1.00", {"v2"});
        WritePackageFile("setup2.00", {"v2"});
        WritePackageFile("shell.ini", {kDesktopLink});
        WritePackageFile("sys.lst", {"new.dll"});
        WritePackageFile("sys0.00", {"v2"});
        for (const char* folder : {"SYSTEM", "SYSTEM32"})
            std::filesystem::create_directories(root_ / "WINDOWS" / folder);
    }
    /// Welcome, destination (its folder returned), setup type and ready pages; Next there with Yes to the
    /// destination question.
    std::string RunToInstall(FrmSetup& form, bool repair = false) {
        if (!repair)
            host_.ExpectModal("frmPrepare");
        form.Show();
        host_.Click(form, "cmdCopyFiles");
        const std::string proposed = form.lblInst.Text();
        host_.Click(form, "cmdCopyFiles");
        host_.Click(form, "cmdCopyFiles");
        host_.ExpectMessageBox(ui::Answer::Yes);
        return proposed;
    }
};

// The record kept only the last package's list: files, links and shared files that only an earlier version
// had were never removed.
TEST_F(UpgradeTest, NextVersionGoesIntoTheInstalledFolderAndItsRecordKeepsTheEarlierFiles) {
    const std::string folder = "C:\\Мои программы\\Приложение";
    WriteFirstVersion(folder);
    WriteNextPackage();
    const Lines expectedRecord = Concat(
        {{"main.txt"}, kProgramGroup, {"new.dll"}, kProgramGroup, {"app.exe"}, kDocsGroup, {"manual.txt"}});
    {
        FrmSetup form(host_, platform_);
        EXPECT_EQ(RunToInstall(form), folder);
        host_.Click(form, "cmdCopyFiles");
        EXPECT_EQ(form.state.GOT, kTrue);
    }
    EXPECT_EQ(Read(folder + "\\bin\\new.dll"), Lines{"v2"});
    EXPECT_EQ(Read(folder + "\\bin\\app.exe"), Lines{"v1"});
    EXPECT_EQ(Read(kData + "\\files.lst"), expectedRecord);
    EXPECT_EQ(Read(kData + "\\shell.ini"), (Lines{kDesktopLink, kHelpLink}));
    EXPECT_EQ(Read(kData + "\\p.dat"), Lines{folder});
    EXPECT_EQ(Read("C:\\WINDOWS\\SYSTEM\\" + kName + "_sys.lst"), (Lines{"new.dll", "old.dll"}));

    // Repair from the maintenance dialog: the same package into the same folder keeps the whole record.
    env_.SetCommandLine("-maintain startset " + kData + " endset");
    host_.ExpectModal("frmActions", [&](ui::Form& dialog) { host_.Click(dialog, "cmdNext"); });
    FrmSetup repair(host_, platform_);
    EXPECT_EQ(RunToInstall(repair, /*repair=*/true), folder);
    host_.Click(repair, "cmdCopyFiles");
    EXPECT_EQ(repair.state.GOT, kTrue);
    EXPECT_EQ(Read(kData + "\\files.lst"), expectedRecord);
    EXPECT_EQ(Read(kData + "\\shell.ini"), (Lines{kDesktopLink, kHelpLink}));
    EXPECT_EQ(Read("C:\\WINDOWS\\SYSTEM\\" + kName + "_sys.lst"), (Lines{"new.dll", "old.dll"}));
}

TEST_F(UpgradeTest, AnotherFolderRemovesTheInstalledVersionFirstAndKeepsItsSharedFilesRecorded) {
    WriteFirstVersion("C:\\Old\\App");
    WriteNextPackage("C:\\New\\App");
    {
        FrmSetup form(host_, platform_);
        EXPECT_EQ(RunToInstall(form), "C:\\New\\App");
        host_.Click(form, "cmdCopyFiles");
        EXPECT_EQ(form.state.GOT, kTrue);
    }
    for (const char* gone : {"\\main.txt", "\\bin", "\\doc"})
        EXPECT_FALSE(Exists(std::string("C:\\Old\\App") + gone)) << gone;
    EXPECT_TRUE(Exists("C:\\Old\\App\\notes.txt"));
    EXPECT_FALSE(Exists(shell_.SpecialFolder("Programs") + "\\Фирма"));
    auto link = platform::host::HostShell::ReadLink(fs_, Link("Desktop", "Приложение"));
    ASSERT_TRUE(link.ok()) << "the next version's own link, made again";
    EXPECT_EQ(link.value().target, "C:\\New\\App\\bin\\app.exe");
    EXPECT_EQ(Read("C:\\New\\App\\bin\\new.dll"), Lines{"v2"});
    EXPECT_EQ(Read(kData + "\\files.lst"), Concat({{"main.txt"}, kProgramGroup, {"new.dll"}}));
    EXPECT_EQ(Read(kData + "\\p.dat"), Lines{"C:\\New\\App"});
    EXPECT_EQ(Read("C:\\WINDOWS\\SYSTEM\\" + kName + "_sys.lst"), (Lines{"new.dll", "old.dll"}));
}

TEST_F(UpgradeTest, AnEarlierFileThatCannotGoAsksToRetryAndCancelLeavesItsRecordWhole) {
    WriteFirstVersion("C:\\Old\\App");
    // A folder where the record names a file: it cannot be deleted as a file, like a file in use.
    std::filesystem::remove(Host("C:\\Old\\App\\bin\\app.exe"));
    Write("C:\\Old\\App\\bin\\app.exe\\inside.txt", {"x"});
    WriteNextPackage("C:\\New\\App");
    FrmSetup form(host_, platform_);
    RunToInstall(form);
    host_.ExpectMessageBox(ui::Answer::Retry, "C:\\Old\\App\\bin\\app.exe");
    host_.ExpectMessageBox(ui::Answer::Cancel,
                           "Не удалось удалить файлы прежней установки программы из папки "
                           "C:\\Old\\App:\r\n\r\nC:\\Old\\App\\bin\\app.exe\r\n\r\n");
    EXPECT_THROW(host_.Click(form, "cmdCopyFiles"), SetupEnded);
    EXPECT_EQ(Read(kData + "\\p.dat"), Lines{"C:\\Old\\App"});
    EXPECT_EQ(Read(kData + "\\files.lst").size(), 21u);
    EXPECT_FALSE(Exists("C:\\New\\App"));
}

// A file that another program holds open cannot be opened for reading, yet it is there: the record used to
// lose it, so that the removal left it behind.
TEST_F(UpgradeTest, TheRecordKeepsAFileThatCannotBeOpened) {
    class HeldOpen final : public platform::testing::ForwardingFileSystem {
      public:
        using ForwardingFileSystem::ForwardingFileSystem;
        bool FileExists(std::string_view) override { return false; }
    } held(fs_);
    Write("C:\\App\\main.txt", {"v2"});
    Write(kData + "\\files.lst", Concat({{"main.txt", "gone.txt"}}));
    RecordPresentFiles(held, kData, "C:\\App");
    EXPECT_EQ(Read(kData + "\\files.lst"), (Lines{"main.txt"}));
}

TEST_F(UpgradeTest, WithoutAnInstalledVersionThePackageFolderIsProposed) {
    WriteNextPackage();
    FrmSetup form(host_, platform_);
    EXPECT_EQ(RunToInstall(form), "C:\\Program Files\\" + kName);
    host_.Click(form, "cmdCopyFiles");
    EXPECT_EQ(Read(kData + "\\files.lst"), Concat({{"main.txt"}, kProgramGroup, {"new.dll"}}));
    EXPECT_EQ(Read("C:\\WINDOWS\\SYSTEM\\" + kName + "_sys.lst"), Lines{"new.dll"});
}

} // namespace
} // namespace setup::testing
