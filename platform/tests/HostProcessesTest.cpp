// platform/tests/HostProcessesTest.cpp: recorded system tools (regedit importing its script), a native
// program started in the mapped folder and polled to its exit code, and programs we cannot run.
#include "platform/host/HostProcesses.h"

#include "HostSandbox.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace platform::host {
namespace {

/// Keeps what an import writes, so a test can see that regedit's script arrived.
class RecordingRegistry final : public Registry {
  public:
    // Keys are matched by their exact spelling here (a plain std::map), so a lookup finds an
    // imported value only when it uses the same spelling the importer passed to SetValue.
    std::map<std::string, std::map<std::string, RegistryValue>> keys;

    // Missing keys and missing value names both come back as nullopt.
    std::optional<RegistryValue> GetValue(std::string_view key, std::string_view name) override {
        const auto k = keys.find(std::string(key));
        if (k == keys.end())
            return std::nullopt;
        const auto v = k->second.find(std::string(name));
        return v == k->second.end() ? std::nullopt : std::optional<RegistryValue>(v->second);
    }
    // Enumeration is not recorded: both listings are always empty, whatever was written.
    std::vector<std::string> ValueNames(std::string_view) override { return {}; }
    std::vector<std::string> SubKeys(std::string_view) override { return {}; }
    bool KeyExists(std::string_view key) override { return keys.count(std::string(key)) > 0; }
    // operator[] default-constructs an empty value map, so creating an existing key keeps its
    // values.
    common::Status CreateKey(std::string_view key) override {
        keys[std::string(key)];
        return common::Status::Ok();
    }
    common::Status SetValue(std::string_view key, std::string_view name,
                            const RegistryValue& value) override {
        // Creates the key if needed and overwrites a value of the same name.
        keys[std::string(key)][std::string(name)] = value;
        return common::Status::Ok();
    }
    // operator[] creates the key when it is absent, and the call reports Ok even when nothing was
    // erased.
    common::Status DeleteValue(std::string_view key, std::string_view name) override {
        keys[std::string(key)].erase(std::string(name));
        return common::Status::Ok();
    }
    // Erases only the key with exactly this spelling, not entries below it, and is Ok when the key
    // is absent.
    common::Status DeleteKey(std::string_view key) override {
        keys.erase(std::string(key));
        return common::Status::Ok();
    }
};

// Spins on Poll, yielding between calls, until it returns a code. There is no time limit, so a
// program that never ends hangs the test.
int PollToEnd(RunningProcess& process) {
    std::optional<int> code;
    // Each Poll result is assigned to code, and the loop stops at the first engaged optional.
    while (!(code = process.Poll()))
        std::this_thread::yield();
    return *code;
}

// Each test gets a fresh sandbox, registry and processes. processes is declared last because it is
// built from the other two, and members are constructed in declaration order.
class HostProcessesTest : public ::testing::Test {
  protected:
    HostSandbox sandbox;
    RecordingRegistry registry;
    // "sh.exe" maps by bare file name in any folder, while "C:\Tools\Exact.exe" maps by full path,
    // so only that folder matches. Both run /bin/sh.
    HostProcesses processes{
        sandbox.fs(), registry, {{"sh.exe", "/bin/sh"}, {"C:\\Tools\\Exact.exe", "/bin/sh"}}};
};

// Start succeeds for these without a native mapping or a file on the drive. Each call is appended
// to processes.started with its arguments unchanged.
TEST_F(HostProcessesTest, SystemToolsAreRecordedNotRun) {
    // The first two rows differ only in letter case, so recognising the tool must ignore case.
    const struct {
        const char* program;
        const char* arguments;
        WindowMode mode;
    } cases[] = {
        {"C:\\WINDOWS\\system32\\regsvr32.exe", "/s \"C:\\WINDOWS\\system32\\x.ocx\"", WindowMode::Hidden},
        {"C:\\WINDOWS\\system32\\REGSVR32.EXE", "/u /s C:\\x.ocx", WindowMode::Hidden},
        {"C:\\WINDOWS\\explorer.exe", "C:\\Program Files\\App", WindowMode::Normal},
        {"C:\\WINDOWS\\system32\\shutdown.exe", "-r -t 0", WindowMode::Minimized},
        {"C:\\WINDOWS\\system32\\notepad.exe", "C:\\x.txt", WindowMode::Normal},
    };
    for (const auto& c : cases) {
        auto started = processes.Start(c.program, c.arguments, "C:\\", c.mode);
        ASSERT_TRUE(started.ok()) << c.program << ": " << started.status().ToString();
        // A recorded tool is already finished when Start returns, so the first Poll gives 0.
        EXPECT_EQ(started.value()->Poll(), 0);
        EXPECT_EQ(started.value()->Wait(), 0);
    }
    // Exactly one record per call, in call order.
    ASSERT_EQ(processes.started.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The program is stored as passed; "REGSVR32.EXE" keeps its upper case.
        EXPECT_EQ(processes.started[i].program, cases[i].program);
        EXPECT_EQ(processes.started[i].arguments, cases[i].arguments);
        EXPECT_EQ(processes.started[i].workingDirectory, "C:\\");
        EXPECT_EQ(processes.started[i].mode, cases[i].mode);
    }
}

// regedit is executed rather than recorded. Its relative script name is resolved against "C:\pkg",
// which finds the host folder "Pkg", so folder lookup on the drive ignores case.
TEST_F(HostProcessesTest, RegeditImportsItsScriptRelativeToTheWorkingFolder) {
    sandbox.WriteHostFile(
        "Pkg/reg.lst",
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Pakrona Test]\r\n\"Name\"=\"Value\"\r\n");
    auto started = processes.Start("C:\\WINDOWS\\regedit.exe", "/s reg.lst", "C:\\pkg", WindowMode::Hidden);
    ASSERT_TRUE(started.ok());
    EXPECT_EQ(PollToEnd(*started.value()), 0);
    // The imported value must land in the registry handed to HostProcesses.
    EXPECT_TRUE(registry.GetValue("HKEY_CURRENT_USER\\Software\\Pakrona Test", "Name").has_value());
}

// A missing script does not make Start fail; the failure shows up as exit code 1, and nothing is
// written.
TEST_F(HostProcessesTest, RegeditWithMissingScriptEndsWithOne) {
    auto started =
        processes.Start("C:\\WINDOWS\\regedit.exe", "/s \"C:\\no such.reg\"", "", WindowMode::Hidden);
    ASSERT_TRUE(started.ok());
    EXPECT_EQ(started.value()->Wait(), 1);
    EXPECT_TRUE(registry.keys.empty());
}

// "C:\TOOLS\SH.EXE" matches the bare "sh.exe" mapping despite its case. It still needs a file on
// the drive, even though /bin/sh is what runs.
TEST_F(HostProcessesTest, NativeProgramRunsInTheMappedFolderAndIsPolledToItsExitCode) {
    sandbox.WriteHostFile("Tools/sh.exe", "MZ");
    sandbox.WriteHostFile("Work/Input Data.txt", "payload");
    // The quoted drive path after the script becomes $0. Because cat reads "payload", that
    // argument must be mapped to its host path. "c:\WORK" becomes the host Work folder as the
    // current directory.
    auto started = processes.Start(
        "C:\\TOOLS\\SH.EXE",
        "-c \"cat \\\"$0\\\" > out.txt; pwd >> out.txt; exit 3\" \"C:\\work\\input data.txt\"", "c:\\WORK",
        WindowMode::Minimized);
    ASSERT_TRUE(started.ok()) << started.status().ToString();
    EXPECT_EQ(PollToEnd(*started.value()), 3);
    // Polling after the program ended gives the same code again.
    EXPECT_EQ(started.value()->Poll(), 3);
    // cat writes "payload" without a newline, so pwd's line, the host path of Work, follows it
    // directly.
    EXPECT_EQ(sandbox.ReadHostFile("Work/out.txt"), "payload" + sandbox.OnC("Work") + "\n");
}

TEST_F(HostProcessesTest, PollForWaitsWhileTheProgramRunsAndThenGivesItsExitCode) {
    sandbox.WriteHostFile("Tools/sh.exe", "MZ");
    sandbox.WriteHostFile("Work/keep.txt", "");
    auto started =
        processes.Start("C:\\Tools\\sh.exe", "-c \"while [ ! -e go ]; do sleep 0.01; done; exit 4\"",
                        "C:\\Work", WindowMode::Hidden);
    ASSERT_TRUE(started.ok()) << started.status().ToString();
    // The script loops until a file named "go" exists, so a 20 ms PollFor must end with no code.
    EXPECT_EQ(started.value()->PollFor(20), std::nullopt);
    sandbox.WriteHostFile("Work/go", "");
    std::optional<int> code;
    // Retries in 50 ms slices with no upper bound once "go" is created.
    while (!(code = started.value()->PollFor(50))) {
    }
    EXPECT_EQ(*code, 4);
    // After exit, PollFor(0) returns the code at once instead of waiting.
    EXPECT_EQ(started.value()->PollFor(0), 4);
}

// The empty working folder falls back to the file system's current directory, C:\Here. "exact.exe"
// also shows that the full-path key matches regardless of case.
TEST_F(HostProcessesTest, EmptyWorkingFolderMeansTheFileSystemsCurrentFolder) {
    sandbox.WriteHostFile("Tools/Exact.exe", "MZ");
    sandbox.WriteHostFile("Here/keep.txt", "");
    ASSERT_TRUE(sandbox.fs().SetCurrentDirectory("C:\\Here").ok());
    auto started = processes.Start("C:\\Tools\\exact.exe", "-c \"touch made.txt\"", "", WindowMode::Normal);
    ASSERT_TRUE(started.ok()) << started.status().ToString();
    EXPECT_EQ(started.value()->Wait(), 0);
    EXPECT_TRUE(sandbox.HostExists("Here/made.txt"));
}

TEST_F(HostProcessesTest, TerminateEndsARunningProgram) {
    sandbox.WriteHostFile("Tools/sh.exe", "MZ");
    auto started = processes.Start("C:\\Tools\\sh.exe", "-c \"exec sleep 60\"", "C:\\", WindowMode::Hidden);
    ASSERT_TRUE(started.ok());
    EXPECT_TRUE(started.value()->Terminate().ok());
    // After Terminate, Wait is expected to report 128 + 9 instead of the sleep's own result.
    EXPECT_EQ(started.value()->Wait(), 128 + 9);
}

TEST_F(HostProcessesTest, ProgramsWeCannotRunFail) {
    sandbox.WriteHostFile("Other/unknown.exe", "MZ");
    const struct {
        const char* program;
        const char* folder;
    } cases[] = {
        {"C:\\Other\\unknown.exe", "C:\\"}, // no native program for it
        {"C:\\Tools\\sh.exe", "C:\\"},      // known, but not on the drive
        {"C:\\Other\\Exact.exe", "C:\\"},   // the full-path key names another folder
    };
    // Each row fails with NotFound for the reason given in its comment.
    for (const auto& c : cases)
        EXPECT_EQ(processes.Start(c.program, "", c.folder, WindowMode::Normal).status().code(),
                  common::ErrorCode::NotFound)
            << c.program;

    // Once sh.exe exists, a working folder that is missing on the drive is still NotFound.
    sandbox.WriteHostFile("Tools/sh.exe", "MZ");
    EXPECT_EQ(processes.Start("C:\\Tools\\sh.exe", "", "C:\\Missing", WindowMode::Normal).status().code(),
              common::ErrorCode::NotFound);
}

TEST_F(HostProcessesTest, ExitNowCallsTheHookFirst) {
    struct Exited {
        int code;
    };
    // The hook throws so that control comes back to this test; reaching ADD_FAILURE means ExitNow
    // returned without calling it.
    processes.SetExitHook([](int code) { throw Exited{code}; });
    try {
        processes.ExitNow(7);
    } catch (const Exited& exited) {
        EXPECT_EQ(exited.code, 7);
        return;
    }
    ADD_FAILURE() << "the hook was not called";
}

TEST_F(HostProcessesTest, ExitNowWithoutHookEndsTheProcess) {
    // EXPECT_EXIT runs the call in a separate death-test process, which must exit with code 5.
    EXPECT_EXIT(processes.ExitNow(5), ::testing::ExitedWithCode(5), "");
}

} // namespace
} // namespace platform::host
