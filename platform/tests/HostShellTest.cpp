// platform/tests/HostShellTest.cpp: special folders under the mapped C: drive, text links read back,
// recorded shell actions; with the host environment and the system tool paths built from it.
#include "platform/host/HostShell.h"

#include "HostSandbox.h"
#include "platform/Platform.h"
#include "platform/host/HostClock.h"
#include "platform/host/HostEnvironment.h"

#include <gtest/gtest.h>

namespace platform::host {
namespace {

// The user name fills the per-user part of each path. The mixed and lower-case names show that
// SpecialFolder ignores case.
TEST(HostShell, SpecialFoldersLieUnderDriveCAndExist) {
    HostSandbox sandbox;
    HostEnvironment env;
    HostShell shell(sandbox.fs(), env, "Тестер");
    const std::pair<const char*, const char*> cases[] = {
        {"Desktop", "C:\\Users\\Тестер\\Desktop"},
        {"allusersdesktop", "C:\\Users\\Public\\Desktop"},
        {"Programs", "C:\\Users\\Тестер\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"},
        {"AllUsersPrograms", "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"},
        {"AllUsersStartup", "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Startup"},
        {"MyDocuments", "C:\\Users\\Тестер\\Documents"},
        {"Fonts", "C:\\WINDOWS\\Fonts"},
        {"AppData", "C:\\Users\\Тестер\\AppData\\Roaming"},
    };
    for (const auto& [name, folder] : cases) {
        EXPECT_EQ(shell.SpecialFolder(name), folder) << name;
        // The folder must exist on the drive as well as being named.
        EXPECT_TRUE(sandbox.fs().DirectoryExists(folder)) << folder;
    }
    // An unknown name gives an empty string, not an error.
    EXPECT_EQ(shell.SpecialFolder("NoSuchFolder"), "");
}

TEST(HostShell, LinkIsWrittenAsTextAndReadsBack) {
    HostSandbox sandbox;
    HostEnvironment env;
    HostShell shell(sandbox.fs(), env);
    ShellLink link;
    link.target = "C:\\Program Files\\Моя программа\\app.exe";
    link.arguments = "/x \"a b\"";
    link.workingDirectory = "C:\\Program Files\\Моя программа";
    // A line break and a '%' in the description check that the text format keeps them through a
    // round trip.
    link.description = "Описание\r\nwith 100% of a second line";
    link.iconPath = "C:\\icons.dll";
    link.iconIndex = -3;
    link.showCommand = 7;
    link.hotKey = 0x0641;
    const std::string path = shell.SpecialFolder("Desktop") + "\\Моя программа.lnk";

    ASSERT_TRUE(shell.CreateLink(path, link).ok());
    // ReadLink is static and reads through the file system it is given, so no shell instance is
    // needed to read.
    auto back = HostShell::ReadLink(sandbox.fs(), path);
    ASSERT_TRUE(back.ok()) << back.status().ToString();
    EXPECT_EQ(back.value().target, link.target);
    EXPECT_EQ(back.value().arguments, link.arguments);
    EXPECT_EQ(back.value().workingDirectory, link.workingDirectory);
    EXPECT_EQ(back.value().description, link.description);
    EXPECT_EQ(back.value().iconPath, link.iconPath);
    EXPECT_EQ(back.value().iconIndex, -3);
    EXPECT_EQ(back.value().showCommand, 7);
    EXPECT_EQ(back.value().hotKey, 0x0641);
    // On disk the link is plain text with a "target=" line.
    EXPECT_NE(sandbox.ReadHostFile("Users/user/Desktop/Моя программа.lnk").find("target=C:\\Program Files"),
              std::string::npos);

    // CreateLink does not create a missing parent folder.
    EXPECT_FALSE(shell.CreateLink("C:\\Missing Folder\\x.lnk", link).ok());
    ASSERT_TRUE(sandbox.fs().WriteAll("C:\\plain.lnk", "not a link").ok());
    // A file not in the link text format is InvalidData, not NotFound.
    EXPECT_EQ(HostShell::ReadLink(sandbox.fs(), "C:\\plain.lnk").status().code(),
              common::ErrorCode::InvalidData);
}

// Open and RestartComputer only record: opened keeps the calls in order, and restartRequests
// counts them.
TEST(HostShell, OpenAndRestartAreRecorded) {
    HostSandbox sandbox;
    HostEnvironment env;
    HostShell shell(sandbox.fs(), env);
    ASSERT_TRUE(shell.Open("https://example.invalid/").ok());
    ASSERT_TRUE(shell.Open("C:\\help.chm").ok());
    ASSERT_TRUE(shell.RestartComputer().ok());
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"https://example.invalid/", "C:\\help.chm"}));
    EXPECT_EQ(shell.restartRequests, 1);
}

TEST(HostEnvironment, UpperCaseFoldsLatinAndCyrillicLetters) {
    HostEnvironment env;
    // Lower-case Latin and Cyrillic letters are mapped, including ё and ґ. ß stays as it is, and
    // punctuation and brackets pass through unchanged.
    EXPECT_EQ(env.UpperCase("ёлка, Straße, ünï и ґ [group]"), "ЁЛКА, STRAßE, ÜNÏ И Ґ [GROUP]");
}

// Names match ignoring case, and a missing variable reads as "".
TEST(HostEnvironment, VariablesIgnoreCaseAndFoldersAreConfigurable) {
    HostEnvironment env({{"TEMP", "C:\\Temp"}, {"ProgramFiles", "C:\\Program Files"}});
    EXPECT_EQ(env.Get("temp"), "C:\\Temp");
    EXPECT_EQ(env.Get("PROGRAMFILES"), "C:\\Program Files");
    EXPECT_EQ(env.Get("TMP"), "");
    // Setting under another spelling replaces the same variable.
    env.Set("Tmp", "D:\\t");
    EXPECT_EQ(env.Get("TMP"), "D:\\t");
    env.Set("TMP", "");
    // After setting "", the variable reads as "", just like a missing one.
    EXPECT_EQ(env.Get("tmp"), "");

    EXPECT_EQ(env.WindowsVersion(), "10.0.19045");
    EXPECT_EQ(env.WindowsFolder(), "C:\\WINDOWS");
    EXPECT_EQ(env.SystemFolder(), "C:\\WINDOWS\\system32");
    env.SetWindowsFolder("D:\\WinNT");
    env.SetWindowsVersion("5.1.2600");
    env.SetCommandLine("-maintain startset C:\\pk_data\\App endset");
    // SystemFolder follows WindowsFolder by appending "\system32".
    EXPECT_EQ(env.SystemFolder(), "D:\\WinNT\\system32");
    EXPECT_EQ(env.WindowsVersion(), "5.1.2600");
    EXPECT_EQ(env.CommandLine(), "-maintain startset C:\\pk_data\\App endset");
}

TEST(SystemToolPaths, ToolsLieInTheWindowsFolders) {
    HostEnvironment env;
    // A trailing backslash on the Windows folder is not doubled in the tool paths.
    env.SetWindowsFolder("C:\\Windows\\");
    const SystemTools tools = SystemToolPaths(env);
    EXPECT_EQ(tools.regedit, "C:\\Windows\\regedit.exe");
    EXPECT_EQ(tools.explorer, "C:\\Windows\\explorer.exe");
    EXPECT_EQ(tools.regsvr32, "C:\\Windows\\system32\\regsvr32.exe");
    EXPECT_EQ(tools.shutdown, "C:\\Windows\\system32\\shutdown.exe");
    EXPECT_EQ(tools.notepad, "C:\\Windows\\system32\\notepad.exe");
}

TEST(HostClock, FixedTimeAndTicksWinOverTheRealClock) {
    HostClock clock;
    const LocalTime real = clock.Now();
    EXPECT_GE(real.year, 2024);
    const std::uint64_t first = clock.TickMilliseconds();
    // Two real tick readings never go backwards.
    EXPECT_GE(clock.TickMilliseconds(), first);

    // Once set, the fixed time and ticks replace the real clock for every later call.
    clock.SetFixedTime(LocalTime{2001, 2, 3, 4, 5, 6});
    clock.SetFixedTicks(1234);
    const LocalTime fixed = clock.Now();
    EXPECT_EQ(fixed.year, 2001);
    EXPECT_EQ(fixed.month, 2);
    EXPECT_EQ(fixed.second, 6);
    EXPECT_EQ(clock.TickMilliseconds(), 1234u);
}

} // namespace
} // namespace platform::host
