// setup/tests/SilentRunTest.cpp: unattended runs of the wizard (/S and the switches beside it): a table of
// command lines with what each installs and its exit code, the log, questions answered by their defaults,
// and the silent removal's command.
#include "common/LineFile.h"
#include "common/package/Warnings.h"
#include "setup/ExitCode.h"
#include "setup/FrmSetup.h"
#include "setup/tests/FileListLines.h"
#include "setup/tests/SetupFixture.h"
#include "ui/QuietHost.h"

#include <map>

namespace setup::testing {
namespace {

// Main file a; group Docs (always) with d; group Extras (optional) with e.
const Lines kGroups =
    Concat({{"a.exe"}, Group("Docs", "\\docs", "1"), {"d.txt"}, Group("Extras", "\\extras", "0"), {"e.txt"}});

// Writes a small package and runs FrmSetup unattended, then checks the results on the host folders
// under root_.
class SilentRunTest : public SetupFixture {
  protected:
    /// A package of kGroups proposing C:\Program Files\<name>; `fixedFolder` forbids another one.
    void WritePackage(const std::string& name = "Приложение v. 1.0", bool fixedFolder = false) {
        // Every description line except the name (index 0) and the fixed-folder flag (index 24)
        // stays empty.
        WritePackageFile("files.lst", kGroups);
        std::vector<std::string> description(25);
        description[0] = name;
        description[24] = fixedFolder ? "1" : "0";
        WritePackageFile("progn.des", description);
        // Three payloads, one for each file in kGroups; removing one later leaves its file missing
        // from the package.
        for (int n = 1; n <= 3; ++n)
            WritePackageFile(common::package::PayloadFileName(n), {"payload " + std::to_string(n)});
    }

    /// Runs Setup with this command line through the quiet host; returns its exit code.
    int Run(const std::string& commandLine, std::vector<std::string>* answered = nullptr) {
        // The command line is set before FrmSetup is built, so that Load sees it.
        env_.SetCommandLine(commandLine);
        ui::QuietHost quiet(host_, {});
        FrmSetup form(quiet, platform_);
        // Each answer the quiet host gives is logged through the form, which is where the log's
        // "message" lines come from. When a list is passed, the answer is also collected as "title
        // -> answer".
        quiet.SetListener([&](std::string_view title, std::string_view text, ui::Answer answer) {
            form.LogAnswer(title, text, answer);
            if (answered)
                answered->push_back(std::string(title) + " -> " + std::string(ui::ToString(answer)));
        });
        // A refused command line ends Load by throwing SetupEnded with its exit code. A run that
        // gets further ends through the host's Quit instead, which is checked below.
        try {
            form.Load();
        } catch (const SetupEnded& ended) {
            return ended.exitCode;
        }
        EXPECT_TRUE(host_.QuitCalled()) << commandLine;
        EXPECT_FALSE(form.IsLoaded()) << commandLine;
        return host_.ExitCode();
    }

    /// Files under a folder of drive C:, relative to it.
    std::vector<std::string> FilesUnder(const std::string& folder) {
        // Paths are relative, use forward slashes and are sorted, so cases can list them in a
        // fixed order. A folder that does not exist yields an empty list.
        std::vector<std::string> files;
        const std::filesystem::path base = root_ / folder;
        if (!std::filesystem::exists(base))
            return files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(base))
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), base).generic_string());
        std::sort(files.begin(), files.end());
        return files;
    }
    std::string Read(const std::string& path) {
        std::ifstream in(root_ / path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SilentRunTest, CommandLinesAndTheirExitCodes) {
    using Files = std::vector<std::string>;
    const Files all = {"a.exe", "docs/d.txt", "extras/e.txt"};
    struct Case {
        std::string commandLine;
        int exitCode;
        std::string folder; // where the files land, under C:
        Files files;
    };
    // Switches match in any case, and /D accepts quotes around its value or around the whole
    // switch. Typical and custom install only the always-installed Docs group, and /COMPONENTS
    // adds Extras by name in any case. Unknown components, /TYPE combined with /COMPONENTS, a /D
    // without a drive or with no value, and an unknown switch or type are all refused.
    const Case cases[] = {
        {"/S", exitcode::kInstalled, "Program Files/Приложение v. 1.0", all},
        {"/s /D=C:\\Мои программы\\Моё приложение", exitcode::kInstalled, "Мои программы/Моё приложение",
         all},
        {"/S /D=\"C:\\My App\"", exitcode::kInstalled, "My App", all},
        {"/S \"/D=C:\\My App\"", exitcode::kInstalled, "My App", all},
        {"/S /TYPE=typical /D=C:\\T", exitcode::kInstalled, "T", {"a.exe", "docs/d.txt"}},
        {"/S /TYPE=custom /D=C:\\C", exitcode::kInstalled, "C", {"a.exe", "docs/d.txt"}},
        {"/S /COMPONENTS=extras /D=C:\\C", exitcode::kInstalled, "C", all},
        {"/S \"/COMPONENTS=Главный компонент, Docs\" /D=C:\\C",
         exitcode::kInstalled,
         "C",
         {"a.exe", "docs/d.txt"}},
        {"/S /COMPONENTS=Nothing /D=C:\\C", exitcode::kRefused, "C", {}},
        {"/S /TYPE=full /COMPONENTS=Docs /D=C:\\C", exitcode::kRefused, "C", {}},
        {"/S /D=Programs\\My App", exitcode::kRefused, "Programs", {}},
        {"/S /D=\\My App", exitcode::kRefused, "My App", {}},
        {"/S /D=", exitcode::kRefused, "Program Files", {}},
        {"/S /QUIET", exitcode::kRefused, "Program Files", {}},
        {"/S /TYPE=everything", exitcode::kRefused, "Program Files", {}},
    };
    WritePackage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        // Clearing the case's folder and pk_data keeps an earlier case's installation from passing
        // for this one.
        std::filesystem::remove_all(root_ / c.folder);
        std::filesystem::remove_all(root_ / "pk_data");
        EXPECT_EQ(Run(c.commandLine), c.exitCode);
        EXPECT_EQ(FilesUnder(c.folder), c.files);
        EXPECT_EQ(std::filesystem::exists(root_ / "pk_data"), c.exitCode == exitcode::kInstalled)
            << "a refused run records no installation";
    }
}

TEST_F(SilentRunTest, FixedFolderPackageRefusesAnotherFolderAndTakesItsOwn) {
    WritePackage("Fixed", /*fixedFolder=*/true);
    // A fixed-folder package refuses a different /D and copies nothing.
    EXPECT_EQ(Run("/S /D=C:\\Elsewhere"), exitcode::kRefused);
    EXPECT_EQ(FilesUnder("Elsewhere"), std::vector<std::string>{});
    // Case and a trailing backslash do not make a different folder, so the package's own folder is
    // accepted and all three files land there.
    EXPECT_EQ(Run("/S /D=c:\\program files\\fixed\\"), exitcode::kInstalled)
        << "the same folder, told otherwise";
    EXPECT_EQ(FilesUnder("Program Files/Fixed").size(), 3u);
}

TEST_F(SilentRunTest, EveryQuestionGetsItsDefaultAnswerAndTheLogTellsEachStep) {
    WritePackage();
    common::package::CustomWarning warning;
    warning.title = "Licence";
    warning.text = "Agree?";
    warning.icon = common::package::WarningIcon::Question;
    warning.buttons = common::package::WarningButtons::YesNo;
    // The warning is written into the package as warnings.ini, so the run asks it as a Yes/No
    // question after the destination question.
    std::ofstream(PackagePath("warnings.ini"), std::ios::binary) << common::package::WriteWarnings(warning);
    std::vector<std::string> answered;
    // The log path has a space and Cyrillic letters, so the switch is quoted whole.
    EXPECT_EQ(Run("/S \"/LOG=C:\\Журнал установки.log\" /D=C:\\App", &answered), exitcode::kInstalled);
    ASSERT_EQ(answered.size(), 2u);
    EXPECT_EQ(answered[0], "Установка -> Yes") << "the destination question";
    EXPECT_EQ(answered[1], "Licence -> Yes") << "the warning's own default button";
    const std::string log = Read("Журнал установки.log");
    // Each step is found as a substring anywhere in the log; only the last line is checked
    // together with its CRLF ending.
    for (const char* line :
         {"Setup started; command line: /S \"/LOG=", "destination C:\\App", "setup type full",
          "installed C:\\App\\a.exe", "installed C:\\App\\docs\\d.txt", "Uninstall entry written",
          "message \"Licence\": Agree? -> Yes", "Setup ended with exit code 0\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

TEST_F(SilentRunTest, FilesNotInstalledGiveTwoAndARestartThatIsNeededGives3010) {
    WritePackage();
    // Without the second payload d.txt cannot be installed, and the run ends with the incomplete
    // code rather than being refused.
    std::filesystem::remove(PackagePath("setup2.00"));
    EXPECT_EQ(Run("/S /LOG=C:\\a.log /D=C:\\A"), exitcode::kIncomplete);
    EXPECT_NE(Read("a.log").find("not installed C:\\A\\docs\\d.txt: missing from the package"),
              std::string::npos);

    WritePackage();
    // The system folders must exist for SHARED.DLL, listed in sys.lst with its data in sys0.00, to
    // be placed.
    for (const char* folder : {"SYSTEM", "SYSTEM32"})
        std::filesystem::create_directories(root_ / "WINDOWS" / folder);
    WritePackageFile("sys.lst", {"SHARED.DLL"});
    WritePackageFile("sys0.00", {"library"});
    EXPECT_EQ(Run("/S /D=C:\\B"), exitcode::kRestartNeeded) << "a system file is taken up after a restart";
    // No started process has arguments beginning with "-r", so the silent run reports the needed
    // restart only through its exit code.
    EXPECT_TRUE(processes_.started.end() ==
                std::find_if(processes_.started.begin(), processes_.started.end(),
                             [](const auto& started) { return started.arguments.find("-r") == 0; }))
        << "a silent run never restarts";
}

TEST_F(SilentRunTest, BadSwitchWithoutSilenceIsToldInAMessageBox) {
    WritePackage();
    // Without /S the bad switch reaches the real host, which must show this message; the run then
    // ends refused before anything is installed.
    env_.SetCommandLine("/X");
    host_.ExpectMessageBox(ui::Answer::Ok, "Неизвестный ключ командной строки: /X");
    FrmSetup form(host_, platform_);
    form.Show();
    EXPECT_EQ(host_.ExitCode(), exitcode::kRefused);
    EXPECT_FALSE(std::filesystem::exists(root_ / "pk_data"));
}

} // namespace
} // namespace setup::testing
