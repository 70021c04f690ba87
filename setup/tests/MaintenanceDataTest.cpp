// Tests of the maintenance records: regdta.reg's text, its import, and the maintenance folder's files.
#include "setup/MaintenanceData.h"

#include "common/Cp1251.h"
#include "common/RegistryFile.h"
#include "common/package/RegList.h"
#include "common/package/SystemLists.h"
#include "setup/StartUp.h"
#include "setup/tests/SetupFixture.h"

namespace setup::testing {
namespace {

// The Uninstall parent key ends with a backslash, so appending a program name gives that program's
// full key.
constexpr std::string_view kUninstallKey =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Only backslashes and double quotes get a backslash in front of them. For example,
// "\\\\server\\share\\" has each of its four backslashes doubled. Cyrillic text passes through
// unchanged, and the empty string stays empty.
TEST(RegistryStringTextTest, EscapesBackslashesAndQuotesOnly) {
    struct Case {
        std::string_view text;
        std::string_view expected;
    };
    const Case cases[] = {
        {"", ""},
        {"D:\\Games\\My App", "D:\\\\Games\\\\My App"},
        {"\\\\server\\share\\", "\\\\\\\\server\\\\share\\\\"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"Программа", "Программа"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegistryStringText(c.text), c.expected) << c.text;
}

// The script is a header line, a blank line, the key line and five values, each ending in CRLF,
// with every backslash doubled. The destination appears only in InstallLocation and InstallPath.
// The other values point into C:\\pk_data\\<name>, and false gives the plain "-maintain" switch.
TEST(UninstallScriptTest, EightLinesWithDoubledBackslashes) {
    EXPECT_EQ(UninstallScript("My App", "D:\\Games\\My App", false),
              "Windows Registry Editor Version 5.00\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App]\r\n"
              "\"UninstallString\" = \"C:\\\\pk_data\\\\My App\\\\Setup.exe -maintain startset "
              "C:\\\\pk_data\\\\My App endset\"\r\n"
              "\"QuietUninstallString\" = \"C:\\\\pk_data\\\\My App\\\\Setup.exe -maintain startset "
              "C:\\\\pk_data\\\\My App endset /S\"\r\n"
              "\"InstallLocation\" = \"D:\\\\Games\\\\My App\"\r\n"
              "\"InstallPath\" = \"D:\\\\Games\\\\My App\"\r\n"
              "\"DisplayIcon\" = \"C:\\\\pk_data\\\\My App\\\\unpak.exe,0\"\r\n");
}

// Adds nothing of its own; the tests use SetupFixture's fake registry, file system and process
// list.
class RegisterUninstallTest : public SetupFixture {};

// For both flag values, the registry receives single backslashes. true inserts "-unpak" after
// "-maintain" in both uninstall strings, and QuietUninstallString adds "/S". No DisplayName is
// written.
TEST_F(RegisterUninstallTest, RegistryReceivesSingleBackslashesAndTheRemovalSwitchWithMaintIni) {
    for (const bool noMaintenanceDialog : {false, true}) {
        RegisterUninstall(platform_, "My App", "D:\\Games\\My App", noMaintenanceDialog);
        const std::string key = std::string(kUninstallKey) + "My App";
        const std::string switches = noMaintenanceDialog ? "-maintain -unpak" : "-maintain";
        EXPECT_EQ(registry_.GetString(key, "UninstallString"),
                  "C:\\pk_data\\My App\\Setup.exe " + switches + " startset C:\\pk_data\\My App endset");
        EXPECT_EQ(registry_.GetString(key, "QuietUninstallString"),
                  "C:\\pk_data\\My App\\Setup.exe " + switches + " startset C:\\pk_data\\My App endset /S");
        EXPECT_EQ(registry_.GetString(key, "InstallLocation"), "D:\\Games\\My App");
        EXPECT_EQ(registry_.GetString(key, "InstallPath"), "D:\\Games\\My App");
        EXPECT_EQ(registry_.GetString(key, "DisplayIcon"), "C:\\pk_data\\My App\\unpak.exe,0");
        EXPECT_FALSE(registry_.GetValue(key, "DisplayName").has_value());
        // regdta.reg is compared with regfile::Encode of the script built with the same flag, so
        // its bytes are whatever Encode produces.
        auto written = fs_.ReadAll("C:\\pk_data\\My App\\regdta.reg");
        ASSERT_TRUE(written.ok());
        EXPECT_EQ(written.value(), common::regfile::Encode(
                                       UninstallScript("My App", "D:\\Games\\My App", noMaintenanceDialog)));
    }
}

// The root contains quotes and ends in a backslash. Because escaping keeps it as one value,
// InstallLocation reads back unchanged and the key still holds exactly five values, with no extra
// "Evil" value.
TEST_F(RegisterUninstallTest, QuotesInAValueReachTheRegistryWholeAndAddNoValue) {
    const std::string root = "D:\\x\\\" \"Evil\"=\"1\\";
    RegisterUninstall(platform_, "My App", root, false);
    const std::string key = std::string(kUninstallKey) + "My App";
    EXPECT_EQ(registry_.GetString(key, "InstallLocation"), root);
    EXPECT_EQ(registry_.ValueNames(key).size(), 5u);
}

// regdta.reg was written in UTF-8 while the registry editor reads it in the ANSI code page: a Cyrillic
// name gave a garbled key whose UninstallString pointed nowhere. Later written in Windows-1251, it was
// garbled all the same on a Western system (code page 1252). In UTF-16 it reads alike everywhere.
TEST_F(RegisterUninstallTest, CyrillicNameAndFolderReachTheRegistryFromAUtf16Script) {
    // The registry values must equal these UTF-8 strings after the script has been encoded and
    // imported.
    const std::string name = "Приложение v. 1.0";
    const std::string root = "D:\\Мои программы\\Приложение v. 1.0";
    RegisterUninstall(platform_, name, root, false);
    const std::string key = std::string(kUninstallKey) + name;
    EXPECT_EQ(registry_.GetString(key, "UninstallString"),
              "C:\\pk_data\\" + name + "\\Setup.exe -maintain startset C:\\pk_data\\" + name + " endset");
    EXPECT_EQ(registry_.GetString(key, "InstallLocation"), root);
    auto written = fs_.ReadAll("C:\\pk_data\\" + name + "\\regdta.reg");
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written.value(), common::regfile::Encode(UninstallScript(name, root, false)));
    EXPECT_EQ(common::regfile::ReadLines(written.value())[2],
              "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + name + "]");
    // The last process started must have gone through the shell.
    ASSERT_FALSE(processes_.started.empty());
    EXPECT_TRUE(processes_.started.back().throughShell) << "the registry editor asks for the highest rights";
}

// A name with a trailing dot got no maintenance folder and no Uninstall entry. The folder is named as
// Windows names it, and so is the key: "Acme Inc." is the program "Acme Inc".
TEST_F(RegisterUninstallTest, TrailingDotOrBlankIsTrimmedFromTheFolderAndTheKey) {
    // Both "Acme Inc." and "Acme Inc. " resolve to "Acme Inc". The second call rewrites the same
    // key and folder and adds no second entry.
    for (const std::string name : {"Acme Inc.", "Acme Inc. "}) {
        RegisterUninstall(platform_, name, "D:\\App", false);
        const std::string key = std::string(kUninstallKey) + "Acme Inc";
        EXPECT_EQ(registry_.GetString(key, "UninstallString"),
                  "C:\\pk_data\\Acme Inc\\Setup.exe -maintain startset C:\\pk_data\\Acme Inc endset")
            << name;
        EXPECT_EQ(registry_.GetString(key, "DisplayIcon"), "C:\\pk_data\\Acme Inc\\unpak.exe,0") << name;
    }
    // Checked on the real disk under root_, which shows that the trimmed folder name was used
    // there too.
    EXPECT_TRUE(std::filesystem::exists(root_ / "pk_data" / "Acme Inc" / "regdta.reg"));
}

TEST_F(RegisterUninstallTest, NameThatIsNotAPlainFileNameWritesNothing) {
    // These names are rejected: path separators, a quote, a drive colon, the empty string, names
    // made only of dots and blanks, "CON.", and a separator before a dot. Neither call may create
    // pk_data or any Uninstall subkey.
    for (const std::string name : {"..\\..\\Windows", "a\"b", "C:x", "", "...", " . ", "CON.", "a\\b."}) {
        RegisterUninstall(platform_, name, "D:\\App", false);
        WriteMaintenanceFolder(fs_, {name, "C:\\pkg", "D:\\App", false, false});
    }
    EXPECT_FALSE(std::filesystem::exists(root_ / "pk_data"));
    EXPECT_TRUE(registry_.SubKeys(kUninstallKey).empty());
}

// The package files each hold "package <name>", so a copy can be compared with its source. Read
// returns raw bytes, and Files returns sorted file names.
class MaintenanceFolderTest : public SetupFixture {
  protected:
    void WritePackage() {
        for (const std::string name :
             {"unpak.exe", "setup.bmp", "codepage.dat", "shell.ini", "progn.des", "files.lst", "Setup.exe"})
            WritePackageFile(name, {"package " + name});
    }
    std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        // Binary mode and istreambuf_iterator keep the CRLF pairs and the Windows-1251 bytes
        // exactly as written.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Files(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted before being compared
        // with the case lists.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// When the uninstaller is kept, unpak.exe is copied and hasBitmap decides whether setup.bmp is
// copied. With noUninstaller, unpak.exe and setup.bmp are both left out even though hasBitmap is
// true, and files.lst is also written into the destination.
TEST_F(MaintenanceFolderTest, CopiesWithAndWithoutUninstaller) {
    struct Case {
        bool noUninstaller;
        bool hasBitmap;
        std::vector<std::string> files;
        bool filesListInDestination;
    };
    const Case cases[] = {
        {false,
         true,
         {"Setup.exe", "c.dat", "codepage.dat", "files.lst", "p.dat", "progn.des", "setup.bmp", "shell.ini",
          "unpak.exe"},
         false},
        {false,
         false,
         {"Setup.exe", "c.dat", "codepage.dat", "files.lst", "p.dat", "progn.des", "shell.ini", "unpak.exe"},
         false},
        {true,
         true,
         {"Setup.exe", "c.dat", "codepage.dat", "files.lst", "p.dat", "progn.des", "shell.ini"},
         true},
    };
    WritePackage();
    for (const Case& c : cases) {
        // Removes both folders so each case starts empty. Dest is recreated because files.lst may
        // be written into it.
        std::filesystem::remove_all(root_ / "pk_data");
        std::filesystem::remove_all(root_ / "Dest");
        std::filesystem::create_directories(root_ / "Dest");
        WriteMaintenanceFolder(fs_, {"My App", "C:\\pkg", "C:\\Dest", c.noUninstaller, c.hasBitmap});
        const std::filesystem::path folder = root_ / "pk_data" / "My App";
        EXPECT_EQ(Files(folder), c.files) << c.noUninstaller << c.hasBitmap;
        // c.dat holds the package folder and p.dat the destination, each followed by CRLF.
        EXPECT_EQ(Read(folder / "c.dat"), "C:\\pkg\r\n");
        EXPECT_EQ(Read(folder / "p.dat"), "C:\\Dest\r\n");
        // Setup.exe must be a byte-for-byte copy of the package's file.
        EXPECT_EQ(Read(folder / "Setup.exe"), Read(PackagePath("Setup.exe")));
        EXPECT_EQ(std::filesystem::exists(root_ / "Dest" / "files.lst"), c.filesListInDestination);
    }
}

// c.dat and p.dat were written in UTF-8 while Setup's repair and the uninstaller read them in
// Windows-1251: a Cyrillic folder was never found again.
TEST_F(MaintenanceFolderTest, CyrillicFoldersAreWrittenInWindows1251) {
    WritePackage();
    const std::string name = "Приложение v. 1.0";
    // The folder names must be written as their Windows-1251 bytes, which FromUtf8 produces from
    // the same UTF-8 text.
    WriteMaintenanceFolder(fs_, {name, "C:\\Дистрибутив", "C:\\Мои программы", false, false});
    const std::filesystem::path folder = root_ / "pk_data" / name;
    EXPECT_EQ(Read(folder / "c.dat"), common::cp1251::FromUtf8("C:\\Дистрибутив\r\n"));
    EXPECT_EQ(Read(folder / "p.dat"), common::cp1251::FromUtf8("C:\\Мои программы\r\n"));
}

// The folder was made with default security; one that a user made first (open to all) is closed too.
TEST_F(MaintenanceFolderTest, FolderAndItsParentAreProtected) {
    WritePackage();
    // Pre-creates pk_data with every permission bit set, as a user-made folder might have.
    std::filesystem::create_directories(root_ / "pk_data");
    std::filesystem::permissions(root_ / "pk_data", std::filesystem::perms::all);
    WriteMaintenanceFolder(fs_, {"My App", "C:\\pkg", "C:\\Dest", false, false});
    // Both folders must end up with full rights for the owner and only read and execute for group
    // and others, with no write access for them.
    const auto protectedMode = std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                               std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                               std::filesystem::perms::others_exec;
    for (const std::filesystem::path& folder : {root_ / "pk_data", root_ / "pk_data" / "My App"})
        EXPECT_EQ(std::filesystem::status(folder).permissions(), protectedMode) << folder;
}

// The second run uses a new destination and a changed progn.des. p.dat and progn.des must then
// show the second run's values, so existing files are replaced rather than kept.
TEST_F(MaintenanceFolderTest, SecondInstallationOverwritesEveryFile) {
    WritePackage();
    WriteMaintenanceFolder(fs_, {"My App", "C:\\pkg", "C:\\First", false, true});
    WritePackageFile("progn.des", {"second"});
    WriteMaintenanceFolder(fs_, {"My App", "C:\\pkg", "C:\\Second", false, true});
    const std::filesystem::path folder = root_ / "pk_data" / "My App";
    EXPECT_EQ(Read(folder / "p.dat"), "C:\\Second\r\n");
    EXPECT_EQ(Read(folder / "progn.des"), Read(PackagePath("progn.des")));
}

// A package named "Victim3." wrote into the maintenance folder of an installed "Victim3" but under its
// own key, lists and logs: removing it orphaned "Victim3". Every record now names the trimmed name.
TEST_F(RegisterUninstallTest, NamesWithTrailingDotsAndBlanksNameOneProgramInEveryRecord) {
    // Trailing dots and blanks are stripped repeatedly while a leading blank stays. For example,
    // "Victim3. .. " becomes "Victim3", while " App" stays as it is. Every record checked below
    // must use the stripped name.
    const struct {
        std::string_view name;
        std::string_view program;
    } cases[] = {
        {"Victim3", "Victim3"},
        {"Victim3.", "Victim3"},
        {"Victim3 ", "Victim3"},
        {"Victim3. .. ", "Victim3"},
        {"Приложение v. 1.0.", "Приложение v. 1.0"},
        {" App", " App"},
    };
    for (const auto& c : cases) {
        const std::string program(c.program);
        EXPECT_EQ(MaintenanceFolder(c.name), "C:\\pk_data\\" + program) << c.name;
        EXPECT_EQ(common::package::SystemFilesRecordName(c.name), program + "_sys.lst") << c.name;
        EXPECT_EQ(DefaultDestination("", c.name, "C:\\Program Files", ""), "C:\\Program Files\\" + program);
        const std::vector<std::string> regList =
            common::regfile::ReadLines(common::package::WriteRegistryList({}, c.name, true));
        EXPECT_EQ(regList[2], "[HKEY_LOCAL_MACHINE\\Software\\" + program + "]") << c.name;
        EXPECT_EQ(regList[5], "[" + std::string(kUninstallKey) + program + "]") << c.name;

        RegisterUninstall(platform_, c.name, "D:\\App", false);
        const std::string key = std::string(kUninstallKey) + program;
        EXPECT_EQ(registry_.GetString(key, "UninstallString"),
                  "C:\\pk_data\\" + program + "\\Setup.exe -maintain startset C:\\pk_data\\" + program +
                      " endset")
            << c.name;
        EXPECT_TRUE(fs_.FileExists("C:\\pk_data\\" + program + "\\regdta.reg")) << c.name;
    }
    // substr drops the trailing backslash to get the parent key. The four Victim3 variants share
    // one key, which leaves three subkeys in total.
    EXPECT_EQ(registry_.SubKeys(std::string(kUninstallKey).substr(0, kUninstallKey.size() - 1)).size(), 3u)
        << "one key each for Victim3, Приложение v. 1.0 and \" App\"";
}

} // namespace
} // namespace setup::testing
