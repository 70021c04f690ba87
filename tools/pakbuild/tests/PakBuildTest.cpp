// tools/pakbuild/tests/PakBuildTest.cpp: the argument rules, and the native program building scripts
// written into a temporary folder.
#include "tools/pakbuild/PakBuild.h"
#include "ArchivePassword.h"
#include "common/package/SingleFile.h"
#include "platform/tests/TestSigning.h"
#include "script/format/ScriptWriter.h"
#include "script/model/Script.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pakbuild {
namespace {

namespace fs = std::filesystem;

// One argument list, and whether ParseArguments should accept it.
struct ParseCase {
    std::vector<std::string> args;
    bool ok;
};

TEST(PakBuildArgumentsTest, Table) {
    const std::vector<ParseCase> cases = {
        {{"a.scp"}, true},
        {{"--lang", "en", "--output", "C:\\Out", "--tool-dir", "T", "--drive", "c=/tmp", "a.scp"}, true},
        {{}, false},
        {{"--lang", "de", "a.scp"}, false},
        {{"--lang"}, false},
        {{"--drive", "C/tmp", "a.scp"}, false},
        {{"--drive", "1=/tmp", "a.scp"}, false},
        {{"--bogus", "a.scp"}, false},
        {{"a.scp", "b.scp"}, false},
        {{"--sign", "c.pfx", "--sign-password-file", "p.txt", "--timestamp", "http://ts", "a.scp"}, true},
        {{"--sign", "", "a.scp"}, false},
        {{"--sign"}, false},
        {{"--sign-password-file", "p.txt", "a.scp"}, false},
        {{"--timestamp", "http://ts", "a.scp"}, false},
    };
    // The joined words label each case, so a failure message shows which row broke.
    for (const ParseCase& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args)
            joined += arg + " ";
        SCOPED_TRACE(joined);
        EXPECT_EQ(ParseArguments(c.args).ok(), c.ok);
    }
    // Both --drive values are kept in order, with the letter's case as written; --tool-dir is not
    // given, so toolDir has no value.
    const Options options =
        ParseArguments({"--lang", "en", "--drive", "c=/tmp", "--drive", "D=/x", "--output", "O", "s.scp"})
            .value();
    EXPECT_EQ(options.language, common::package::Language::English);
    EXPECT_EQ(options.output, "O");
    EXPECT_EQ(options.script, "s.scp");
    ASSERT_EQ(options.drives.size(), 2u);
    EXPECT_EQ(options.drives[0].first, 'c');
    EXPECT_EQ(options.drives[1].second, "/x");
    EXPECT_FALSE(options.toolDir.has_value());
}

// What one run gave. exitCode stays -1 when popen fails or the program did not exit normally;
// lines is out split at each '\n'.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::vector<std::string> lines;
};

class PakBuildProgramTest : public ::testing::Test {
  protected:
    // Each test gets a fresh folder from mkdtemp, holding root_/c for a mapped drive C:, a tools
    // folder with five small fake tool files, and a script whose one file is src/a.txt. With
    // archivePayload false, that file is copied into the package, not archived.
    PakBuildProgramTest() {
        std::string pattern = (fs::temp_directory_path() / "pakrona-pakbuild-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        fs::create_directories(root_ / "c");
        for (const char* name : {"msvbvm60.dll", "Setup.exe", "Unpak.exe", "UnRAR.exe", "Rar.exe"})
            WriteFile(root_ / "tools" / name, std::string("tool ") + name);
        WriteFile(root_ / "src" / "a.txt", "alpha");
        script_.programName = "Demo";
        script_.files.display = {"a.txt"};
        script_.files.partner = {(root_ / "src" / "a.txt").string()};
        script_.archivePayload = false;
    }
    // Removes the whole folder, build output included.
    ~PakBuildProgramTest() override { fs::remove_all(root_); }

    static void WriteFile(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path SaveScript() {
        const fs::path path = root_ / "demo.scp";
        WriteFile(path, script::format::ScriptFileBytes(script::format::WriteScriptText(script_)));
        return path;
    }
    Outcome Start(const std::string& arguments) {
        Outcome run;
        // The program path and every path are single-quoted for the shell. Standard error is
        // thrown away, so out holds only what the program writes to standard output: the compile
        // messages.
        const std::string command = std::string("'") + PAKBUILD_PROGRAM + "' " + arguments + " 2>/dev/null";
        std::FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return run;
        std::array<char, 4096> buffer{};
        std::size_t read = 0;
        while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            run.out.append(buffer.data(), read);
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::size_t start = 0;
        // Text after the last '\n' is not added to lines.
        for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1)
            run.lines.push_back(run.out.substr(start, end - start));
        return run;
    }
    // Every build is pointed at the fake tool folder.
    std::string Common() const { return "--tool-dir '" + (root_ / "tools").string() + "' "; }

    fs::path root_;
    script::Script script_;
};

TEST_F(PakBuildProgramTest, BuildsIntoTheOutputFolder) {
    const fs::path scriptPath = SaveScript();
    const Outcome run =
        Start(Common() + "--output '" + (root_ / "out").string() + "' '" + scriptPath.string() + "'");
    EXPECT_EQ(run.exitCode, kExitOk) << run.out;
    ASSERT_FALSE(run.lines.empty());
    // rfind(..., 0) can only match at position 0, so this checks that the first message begins
    // with the compile start text.
    EXPECT_EQ(run.lines.front().rfind("Компиляция начата ", 0), 0u);
    // The last message is the summary line, here counting no errors and no warnings.
    EXPECT_EQ(run.lines.back(), "0 Ошибок, 0 Предупреждений");
    // Unarchived, the one file is copied as setup1.00 with its bytes unchanged; codepage.dat
    // carries RUS because --lang was not given.
    EXPECT_EQ(ReadFile(root_ / "out" / "setup1.00"), "alpha");
    EXPECT_EQ(ReadFile(root_ / "out" / "codepage.dat"), "@@%$$CODEPAGE&&%RUS%@@\r\n");
    EXPECT_EQ(ReadFile(root_ / "out" / "Setup.exe"), "tool Setup.exe");
}

// With no --output, the package goes to the default folder C:\Demo.install, found under root_/c
// through --drive C=, and --lang en writes the ENG marker.
TEST_F(PakBuildProgramTest, DefaultFolderOnDriveCAndEnglish) {
    const fs::path scriptPath = SaveScript();
    const Outcome run = Start(Common() + "--lang en --drive C='" + (root_ / "c").string() + "' '" +
                              scriptPath.string() + "'");
    EXPECT_EQ(run.exitCode, kExitOk) << run.out;
    EXPECT_EQ(ReadFile(root_ / "c" / "Demo.install" / "codepage.dat"), "@@%$$CODEPAGE&&%ENG%@@\r\n");
}

TEST_F(PakBuildProgramTest, ArchivesWithTheNativeArchiver) {
    script_.archivePayload = true;
    const fs::path scriptPath = SaveScript();
    // The output folder name holds a space, so the build passes only if the archiver's arguments
    // are quoted correctly.
    const Outcome run =
        Start(Common() + "--output '" + (root_ / "out dir").string() + "' '" + scriptPath.string() + "'");
    EXPECT_EQ(run.exitCode, kExitOk) << run.out;
    EXPECT_NE(run.out.find("Архивация данных завершена."), std::string::npos);
    // The archive password must not appear in the messages.
    EXPECT_EQ(run.out.find(common::kArchivePassword), std::string::npos);
    // The archiver's own output stays out of the messages.
    EXPECT_EQ(run.out.find("Adding"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::exists(root_ / "out dir" / "setup.rar"));
    EXPECT_TRUE(fs::exists(root_ / "out dir" / "archi.ini"));
    // With an archived payload the file goes into setup.rar, and no setup1.00 is written.
    EXPECT_FALSE(fs::exists(root_ / "out dir" / "setup1.00"));
}

TEST_F(PakBuildProgramTest, ErrorsAndUnreadableScriptsSetTheExitCode) {
    // A listed file that does not exist counts as one error, so the exit status is 1.
    script_.files.display.push_back("gone.txt");
    script_.files.partner.push_back((root_ / "src" / "gone.txt").string());
    const fs::path scriptPath = SaveScript();
    const Outcome errors =
        Start(Common() + "--output '" + (root_ / "out").string() + "' '" + scriptPath.string() + "'");
    EXPECT_EQ(errors.exitCode, kExitErrors);
    ASSERT_FALSE(errors.lines.empty());
    EXPECT_EQ(errors.lines.back(), "1 Ошибок, 0 Предупреждений");

    // A script that cannot be read, an unknown --lang value and no arguments at all each give exit
    // status 2.
    EXPECT_EQ(Start(Common() + "'" + (root_ / "missing.scp").string() + "'").exitCode, kExitUsage);
    EXPECT_EQ(Start("--lang xx a.scp").exitCode, kExitUsage);
    EXPECT_EQ(Start("").exitCode, kExitUsage);
}

// With no files, the program prints no message and creates no output folder, yet still exits with
// kExitErrors.
TEST_F(PakBuildProgramTest, EmptyFileListBuildsNothing) {
    script_.files.Clear();
    const fs::path scriptPath = SaveScript();
    const Outcome run =
        Start(Common() + "--output '" + (root_ / "out").string() + "' '" + scriptPath.string() + "'");
    EXPECT_EQ(run.exitCode, kExitErrors);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_FALSE(fs::exists(root_ / "out"));
}

/// The package's programs signed with a test certificate, and refused keys that leave them whole.
class PakBuildSigningTest : public PakBuildProgramTest {
  protected:
    // Skips when the signing tools are missing. The fake tools are replaced by a small real
    // program so they can be signed. The right password file ends in "\r\n", so its line end must
    // be dropped for the key to open, and the payload is archived.
    void SetUp() override {
        if (!platform::test::HasSigningTools())
            GTEST_SKIP() << "osslsigncode or openssl is missing (./pakrona deps)";
        for (const char* name : {"Setup.exe", "Unpak.exe", "UnRAR.exe"})
            WriteFile(root_ / "tools" / name, platform::test::TinyProgram());
        fs::create_directories(root_ / "pki");
        ASSERT_TRUE(platform::test::CopyTestPki((root_ / "pki").string())) << "openssl made no certificates";
        WriteFile(root_ / "pki" / "password.txt", std::string(platform::test::kPfxPassword) + "\r\n");
        WriteFile(root_ / "pki" / "wrong.txt", "wrong\n");
        script_.archivePayload = true;
        scriptPath_ = SaveScript();
    }
    // Builds into root_/out with the given certificate and password file, both taken from
    // root_/pki.
    Outcome BuildSigned(const std::string& certificate, const std::string& passwordFile) {
        return Start(Common() + "--output '" + (root_ / "out").string() + "' --sign '" +
                     (root_ / "pki" / certificate).string() + "' --sign-password-file '" +
                     (root_ / "pki" / passwordFile).string() + "' '" + scriptPath_.string() + "'");
    }
    // osslsigncode checks the output program against trusted.pem; an exit status of zero means the
    // signature verifies.
    bool Verifies(const std::string& name) {
        const std::string line = "osslsigncode verify -CAfile '" + (root_ / "pki" / "trusted.pem").string() +
                                 "' -in '" + (root_ / "out" / name).string() + "' >/dev/null 2>&1";
        return std::system(line.c_str()) == 0;
    }
    fs::path scriptPath_;
};

TEST_F(PakBuildSigningTest, SignsThePackagesProgramsNotTheToolFolders) {
    const Outcome run = BuildSigned("good.pfx", "password.txt");
    EXPECT_EQ(run.exitCode, kExitOk) << run.out;
    // For each program, the test expects a signing message on its own line, a signature that
    // verifies, no leftover .signing file, and the tool folder's copy unchanged, so only the
    // package's copies are signed.
    for (const char* name : {"Setup.exe", "Unpak.exe", "UnRAR.exe"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(run.out.find(std::string("\nПодписан файл ") + name + "\n"), std::string::npos) << run.out;
        EXPECT_TRUE(Verifies(name));
        EXPECT_FALSE(fs::exists(root_ / "out" / (std::string(name) + ".signing")));
        EXPECT_EQ(ReadFile(root_ / "tools" / name), platform::test::TinyProgram());
    }
    EXPECT_EQ(run.lines.back(), "0 Ошибок, 0 Предупреждений");
    // The password read from the file must not appear in the messages.
    EXPECT_EQ(run.out.find(platform::test::kPfxPassword), std::string::npos);
}

// The single file carries the signed programs in its payload and is signed itself, last.
TEST_F(PakBuildSigningTest, SignsTheSingleFileLastOverItsPayload) {
    // The single file is built on the tool folder's launcher, so a signable program is written
    // there first.
    WriteFile(root_ / "tools" / common::package::singlefile::kLauncherName, platform::test::TinyProgram());
    const std::string single = (root_ / "out" / "Приложение Setup.exe").string();
    const Outcome run = Start(Common() + "--output '" + (root_ / "out").string() + "' --sign '" +
                              (root_ / "pki" / "good.pfx").string() + "' --sign-password-file '" +
                              (root_ / "pki" / "password.txt").string() + "' --single-file '" + single +
                              "' '" + scriptPath_.string() + "'");
    EXPECT_EQ(run.exitCode, kExitOk) << run.out;
    // The single file's signing message must come after UnRAR.exe's: it is signed last, over a
    // payload that already holds the signed programs.
    const std::size_t programs = run.out.find("\nПодписан файл UnRAR.exe\n");
    const std::size_t singleSigned = run.out.find("\nПодписан файл Приложение Setup.exe\n");
    ASSERT_NE(singleSigned, std::string::npos) << run.out;
    EXPECT_LT(programs, singleSigned);
    EXPECT_TRUE(Verifies("Приложение Setup.exe"));
    EXPECT_FALSE(fs::exists(single + ".signing"));
}

// Three keys the signer refuses; reason is the start of the text expected after each program's
// warning.
TEST_F(PakBuildSigningTest, RefusedKeysLeaveThePackageWholeAndUnsigned) {
    const struct {
        const char* certificate;
        const char* passwordFile;
        const char* reason;
    } cases[] = {
        {"good.pfx", "wrong.txt", "(wrong password for the certificate file '"},
        {"none.pfx", "password.txt", "(the certificate file '"},
        {"expired.pfx", "password.txt", "(the certificate 'Pakrona Test Publisher' expired on "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.certificate);
        const Outcome run = BuildSigned(c.certificate, c.passwordFile);
        // No errors are counted, but the three unsigned programs make the status kExitErrors.
        EXPECT_EQ(run.exitCode, kExitErrors);
        for (const char* name : {"Setup.exe", "Unpak.exe", "UnRAR.exe"}) {
            const std::string warning =
                std::string("Предупреждение 'C310': файл ") + name + " не подписан " + c.reason;
            EXPECT_NE(run.out.find(warning), std::string::npos) << run.out;
            // A refused key leaves each program byte for byte as in the tool folder, with no
            // .signing file behind, and the archive is still built.
            EXPECT_EQ(ReadFile(root_ / "out" / name), platform::test::TinyProgram());
            EXPECT_FALSE(fs::exists(root_ / "out" / (std::string(name) + ".signing")));
        }
        EXPECT_EQ(run.lines.back(), "0 Ошибок, 3 Предупреждений");
        EXPECT_TRUE(fs::exists(root_ / "out" / "setup.rar"));
    }
    // An unreadable password file is a usage failure, not a build failure.
    EXPECT_EQ(BuildSigned("good.pfx", "missing.txt").exitCode, kExitUsage);
}

} // namespace
} // namespace pakbuild
