// platform/win32/tests/Win32ServicesTest.cpp: processes (exit codes, exact command lines through a child
// copy of this program, terminate), the environment, the system tools, shell links and the clock.
#include "TempFolder.h"
#include "platform/FileTransfer.h"
#include "platform/Platform.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32Environment.h"
#include "platform/win32/Win32Processes.h"
#include "platform/win32/Win32Shell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <thread>

namespace platform::win32 {
namespace {

// Calls Poll over and over, yielding the thread between calls, until Poll returns an exit code,
// and returns that code. It never returns if the process never ends.
int PollToEnd(RunningProcess& process) {
    std::optional<int> code;
    while (!(code = process.Poll()))
        std::this_thread::yield();
    return *code;
}

// Asks GetModuleFileNameW for the running executable's path in a buffer of 32768 wide characters.
// It then shrinks the buffer to the length the call returns and narrows the result.
std::string ThisProgram() {
    std::wstring path(32768, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return Narrow(path);
}

// Each test gets fresh file system, environment and process services and its own TempFolder.
class Win32ServicesTest : public ::testing::Test {
  protected:
    Win32FileSystem fs;
    Win32Environment env;
    Win32Processes processes;
    TempFolder temp;
};

TEST_F(Win32ServicesTest, ProgramIsPolledToItsExitCode) {
    const std::string cmd = common::winpath::Join(env.SystemFolder(), "cmd.exe");
    // "/c exit 3" makes cmd.exe end with code 3, so the code read back shows how the exit code is
    // passed through.
    auto started = processes.Start(cmd, "/c exit 3", "", WindowMode::Hidden);
    ASSERT_TRUE(started.ok()) << started.status().ToString();
    EXPECT_EQ(PollToEnd(*started.value()), 3);
    // Once the exit has been seen, further Poll and Wait calls must keep giving the same code.
    EXPECT_EQ(started.value()->Poll(), 3);
    EXPECT_EQ(started.value()->Wait(), 3);
}

TEST_F(Win32ServicesTest, ChildSeesExactlyOurArgumentsAndWorkingFolder) {
    // A folder name with Cyrillic letters and spaces checks that such a path reaches the child as
    // its working folder.
    const std::string folder = temp / "Папка с пробелом";
    ASSERT_TRUE(fs.CreateDirectory(folder).ok());
    const std::string child = folder + "\\child.exe";
    // The child is a copy of this test program. The test expects it to write its own command line
    // into out.txt when given --write-command-line.
    ASSERT_TRUE(CopyWithProgress(fs, ThisProgram(), child, nullptr, false).ok());

    // Quoted text with a space, a double space and a trailing backslash all have to arrive
    // unchanged. out.txt is relative, so it lands in `folder` only if the working folder was
    // applied.
    const std::string arguments = "--write-command-line out.txt /x \"a b\"  C:\\dir\\";
    auto started = processes.Start(child, arguments, folder, WindowMode::Minimized);
    ASSERT_TRUE(started.ok()) << started.status().ToString();
    EXPECT_EQ(started.value()->Wait(), 0);
    EXPECT_EQ(fs.ReadAll(folder + "\\out.txt").value(), arguments);
}

TEST_F(Win32ServicesTest, TerminateEndsARunningProgram) {
    // The test expects the child to keep running on --block, so the first Poll has no code yet.
    // After Terminate, Wait must report exit code 1.
    auto started = processes.Start(ThisProgram(), "--block", "", WindowMode::Hidden);
    ASSERT_TRUE(started.ok()) << started.status().ToString();
    EXPECT_FALSE(started.value()->Poll().has_value());
    EXPECT_TRUE(started.value()->Terminate().ok());
    EXPECT_EQ(started.value()->Wait(), 1);
}

TEST_F(Win32ServicesTest, MissingProgramOrFolderFails) {
    const std::string missing = temp / "missing.exe";
    // A missing program fails with NotFound, and the message carries the path and the OS error
    // number 2.
    const common::Status status = processes.Start(missing, "", "", WindowMode::Normal).status();
    EXPECT_EQ(status.code(), common::ErrorCode::NotFound);
    EXPECT_EQ(status.ToString(), "start '" + missing + "': not found (os error 2)");

    const std::string cmd = common::winpath::Join(env.SystemFolder(), "cmd.exe");
    // A working folder that does not exist also makes Start fail, even though the program exists.
    EXPECT_FALSE(processes.Start(cmd, "/c exit 0", temp / "no folder", WindowMode::Hidden).ok());
}

TEST_F(Win32ServicesTest, EnvironmentVariablesRoundTrip) {
    const std::string value = "Значение " + std::string(300, 'v');
    // The value mixes Cyrillic text with 300 more characters. Reading it back under the lower-case
    // name shows that variable names match regardless of letter case.
    env.Set("PAKRONA_TEST_VARIABLE", value);
    EXPECT_EQ(env.Get("pakrona_test_variable"), value);
    // An empty value and a variable never set both read as "", so Get cannot tell them apart.
    env.Set("PAKRONA_TEST_VARIABLE", "");
    EXPECT_EQ(env.Get("PAKRONA_TEST_VARIABLE"), "");
    EXPECT_EQ(env.Get("PAKRONA_NEVER_SET"), "");
}

TEST_F(Win32ServicesTest, UpperCaseFollowsTheLocaleCharacterForCharacter) {
    // Upper-casing goes letter by letter: ß stays ß rather than growing to two letters, and
    // punctuation and brackets are unchanged.
    EXPECT_EQ(env.UpperCase("ёлка, Straße, ünï и ґ [group]"), "ЁЛКА, STRAßE, ÜNÏ И Ґ [GROUP]");
    EXPECT_EQ(env.UpperCase(""), "");
}

TEST_F(Win32ServicesTest, VersionAndSystemFoldersAreReal) {
    // The version must be exactly three dot-separated numbers.
    EXPECT_TRUE(std::regex_match(env.WindowsVersion(), std::regex(R"(\d+\.\d+\.\d+)")))
        << env.WindowsVersion();
    EXPECT_TRUE(fs.DirectoryExists(env.WindowsFolder())) << env.WindowsFolder();
    EXPECT_TRUE(fs.DirectoryExists(env.SystemFolder())) << env.SystemFolder();
    // Every tool path that SystemToolPaths derives from the environment must name an existing
    // file.
    const SystemTools tools = SystemToolPaths(env);
    for (const std::string& tool :
         {tools.regedit, tools.regsvr32, tools.explorer, tools.shutdown, tools.notepad})
        EXPECT_TRUE(fs.FileExists(tool)) << tool;
}

TEST_F(Win32ServicesTest, CreateLinkWritesAShellLinkFile) {
    Win32Shell shell(env, processes);
    ShellLink link;
    link.target = common::winpath::Join(env.SystemFolder(), "notepad.exe");
    link.arguments = "\"C:\\Мои документы\\readme.txt\"";
    link.workingDirectory = env.SystemFolder();
    link.description = "Описание ярлыка";
    link.iconPath = link.target;
    link.iconIndex = 0;
    link.showCommand = 7; // SW_SHOWMINNOACTIVE
    const std::string path = temp / "Ярлык программы.lnk";

    const common::Status created = shell.CreateLink(path, link);
    ASSERT_TRUE(created.ok()) << created.ToString();
    const std::string bytes = fs.ReadAll(path).value();
    // The file must be longer than the 76-byte header the checks below read from.
    ASSERT_GT(bytes.size(), 76u);
    EXPECT_EQ(bytes[0], 0x4C); // the header size that starts every shell link
    std::int32_t showCommand = 0;
    // The show command is read as four bytes at offset 60 of the header and must equal the 7 set
    // above.
    std::memcpy(&showCommand, bytes.data() + 60, sizeof showCommand);
    EXPECT_EQ(showCommand, 7);

    // A link inside a folder that does not exist must fail rather than create the folder.
    EXPECT_FALSE(shell.CreateLink(temp / "missing\\x.lnk", link).ok());
}

TEST_F(Win32ServicesTest, SpecialFoldersAreKnownByName) {
    Win32Shell shell(env, processes);
    // The name is given in lower case here, and an unknown name gives "".
    EXPECT_FALSE(shell.SpecialFolder("desktop").empty());
    EXPECT_FALSE(shell.SpecialFolder("AllUsersPrograms").empty());
    EXPECT_TRUE(fs.DirectoryExists(shell.SpecialFolder("AppData")));
    EXPECT_EQ(shell.SpecialFolder("NoSuchFolder"), "");
}

// The year is checked against a lower bound and the month against 1..12. A second tick read must
// never be smaller than the first.
TEST(Win32Clock, TimeIsPlausibleAndTicksNeverGoBack) {
    Win32Clock clock;
    const LocalTime now = clock.Now();
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    const std::uint64_t first = clock.TickMilliseconds();
    EXPECT_GE(clock.TickMilliseconds(), first);
}

} // namespace
} // namespace platform::win32
