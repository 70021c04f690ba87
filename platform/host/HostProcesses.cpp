// platform/host/HostProcesses.cpp: recorded system tools and native programs through posix_spawn.
#include "platform/host/HostProcesses.h"

#include "common/WinPath.h"
#include "platform/CommandLine.h"
#include "platform/host/HostError.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

// The spawned child inherits this process's environment through this pointer.
extern char** environ;

namespace platform::host {

namespace {

/// A system tool that was handled in-process: it has already ended.
class EndedProcess final : public RunningProcess {
  public:
    explicit EndedProcess(int exitCode) : exitCode_(exitCode) {}
    // A handled tool has ended before it is returned, so every poll and wait reports its code at
    // once and Terminate does nothing.
    std::optional<int> Poll() override { return exitCode_; }
    std::optional<int> PollFor(int) override { return exitCode_; }
    int Wait() override { return exitCode_; }
    void WaitForInputIdle(int) override {}
    common::Status Terminate() override { return common::Status::Ok(); }

  private:
    int exitCode_;
};

/// A native child process, reaped by Poll or Wait.
class ChildProcess final : public RunningProcess {
  public:
    // `program` is the Windows name as asked for, kept only for error messages.
    ChildProcess(pid_t pid, std::string program) : pid_(pid), program_(std::move(program)) {}

    // Once a code is stored, waitpid is never called again: the child has been reaped. With
    // WNOHANG, waitpid returns 0 while the child runs, which leaves the code empty.
    std::optional<int> Poll() override {
        if (exitCode_)
            return exitCode_;
        int status = 0;
        const pid_t result = ::waitpid(pid_, &status, WNOHANG);
        if (result == pid_)
            exitCode_ = ExitCodeOf(status);
        return exitCode_;
    }

    // POSIX has no timed waitpid: poll every millisecond until the time is up.
    std::optional<int> PollFor(int milliseconds) override {
        // Poll runs before the deadline is checked, so a zero or negative wait still polls once.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!Poll() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return exitCode_;
    }

    int Wait() override {
        // EINTR retries the wait; any other failure stores -1 so the loop ends.
        while (!exitCode_) {
            int status = 0;
            const pid_t result = ::waitpid(pid_, &status, 0);
            if (result == pid_)
                exitCode_ = ExitCodeOf(status);
            else if (result < 0 && errno != EINTR)
                exitCode_ = -1; // not our child any more: nothing left to wait for
        }
        return *exitCode_;
    }

    // Native programs have no message queue to become idle.
    void WaitForInputIdle(int) override {}

    // A reaped child is not signalled. SIGKILL cannot be caught, but the child is not reaped here:
    // a later Poll or Wait sees it end with 128 + 9 = 137.
    common::Status Terminate() override {
        if (exitCode_)
            return common::Status::Ok();
        if (::kill(pid_, SIGKILL) != 0)
            return ErrnoStatus(errno, "terminate", program_);
        return common::Status::Ok();
    }

  private:
    // A program killed by a signal reports 128 + the signal, as shells do.
    static int ExitCodeOf(int status) {
        // For example exit(3) gives 3 and SIGTERM (15) gives 143; a status that is neither, such
        // as a stopped child, gives -1.
        if (WIFEXITED(status))
            return WEXITSTATUS(status);
        if (WIFSIGNALED(status))
            return 128 + WTERMSIG(status);
        return -1;
    }

    pid_t pid_;
    std::string program_;
    std::optional<int> exitCode_;
};

// Matched against the file name ignoring case before the program table is consulted, so a table
// entry with one of these names is never run.
constexpr std::string_view kSystemTools[] = {"regedit.exe", "regsvr32.exe", "explorer.exe", "shutdown.exe",
                                             "notepad.exe"};

} // namespace

HostProcesses::HostProcesses(HostFileSystem& fs, Registry& registry,
                             std::map<std::string, std::string> programs)
    : fs_(fs), registry_(registry), programs_(std::move(programs)) {}

common::Result<std::unique_ptr<RunningProcess>> HostProcesses::Start(std::string_view program,
                                                                     std::string_view arguments,
                                                                     std::string_view workingDirectory,
                                                                     WindowMode mode) {
    // Recorded before running, so failed starts still appear in `started`.
    started.push_back(
        StartedCommand{std::string(program), std::string(arguments), std::string(workingDirectory), mode});
    return Run(program, arguments, workingDirectory);
}

common::Result<std::unique_ptr<RunningProcess>>
HostProcesses::StartThroughShell(std::string_view program, std::string_view arguments,
                                 std::string_view workingDirectory, WindowMode mode) {
    started.push_back(StartedCommand{std::string(program), std::string(arguments),
                                     std::string(workingDirectory), mode, /*throughShell=*/true});
    // The call is recorded even when consent is declined.
    if (declineConsent)
        return common::Status::Error(common::ErrorCode::Cancelled,
                                     "start '" + std::string(program) + "': consent declined");
    return Run(program, arguments, workingDirectory);
}

common::Result<std::unique_ptr<RunningProcess>>
HostProcesses::Run(std::string_view program, std::string_view arguments, std::string_view workingDirectory) {
    // For example "C:\Windows\REGEDIT.EXE" gives "REGEDIT.EXE", which matches "regedit.exe".
    const std::string fileName = common::winpath::FileName(program);
    for (std::string_view tool : kSystemTools) {
        if (common::winpath::EqualsIgnoreCase(fileName, tool))
            return RunSystemTool(tool, arguments, workingDirectory);
    }

    // A name with "\" or ":" is a Windows path that must exist on the mapped drive; a bare name
    // such as "unrar.exe" is not checked for.
    const bool isPath =
        program.find('\\') != std::string_view::npos || program.find(':') != std::string_view::npos;
    const std::string* executable = nullptr;
    // A full-path key equal to the whole program ends the search at once. A bare key equal to the
    // file name is taken but can be replaced by a later full-path match or by a later bare key in
    // the map's order.
    for (const auto& [name, host] : programs_) {
        const bool hasFolder = name.find('\\') != std::string::npos;
        if (hasFolder ? common::winpath::EqualsIgnoreCase(name, program)
                      : common::winpath::EqualsIgnoreCase(name, fileName)) {
            executable = &host;
            if (hasFolder)
                break;
        }
    }
    const std::string context = "start '" + std::string(program) + "'";
    if (executable == nullptr)
        return common::Status::Error(common::ErrorCode::NotFound, context + ": no native program for it",
                                     ENOENT);
    // Checked only after the table lookup, so a program absent from the table reports "no native
    // program" even when its path is also missing.
    if (isPath && !fs_.FileExists(program))
        return common::Status::Error(common::ErrorCode::NotFound, context + ": not found", ENOENT);
    return RunNative(*executable, program, arguments, workingDirectory);
}

common::Result<std::unique_ptr<RunningProcess>>
HostProcesses::RunSystemTool(std::string_view tool, std::string_view arguments,
                             std::string_view workingDirectory) {
    // Tools other than regedit do nothing and end with 0.
    if (tool != "regedit.exe")
        return std::unique_ptr<RunningProcess>(std::make_unique<EndedProcess>(0));
    // regedit [/s] <script>: the first argument that is not a switch names the script.
    for (const std::string& argument : commandline::SplitArguments(arguments)) {
        // Empty arguments and switches such as "/s" or "-s" are skipped; only the first remaining
        // argument is used.
        if (argument.empty() || argument[0] == '/' || argument[0] == '-')
            continue;
        std::string script = argument;
        // For example "setup.reg" with working directory "C:\App" becomes "C:\App\setup.reg"; with
        // no working directory it is read as written.
        const bool isRelative = script.find(':') == std::string::npos && script[0] != '\\';
        if (isRelative && !workingDirectory.empty())
            script = common::winpath::Join(workingDirectory, script);
        auto bytes = fs_.ReadAll(script);
        // A script that cannot be read or cannot be imported ends with 1.
        const bool imported = bytes.ok() && registry_.Import(bytes.value()).ok();
        return std::unique_ptr<RunningProcess>(std::make_unique<EndedProcess>(imported ? 0 : 1));
    }
    // regedit with no script argument ends with 0.
    return std::unique_ptr<RunningProcess>(std::make_unique<EndedProcess>(0));
}

common::Result<std::unique_ptr<RunningProcess>> HostProcesses::RunNative(const std::string& executable,
                                                                         std::string_view program,
                                                                         std::string_view arguments,
                                                                         std::string_view workingDirectory) {
    const std::string context = "start '" + std::string(program) + "'";
    std::string windowsFolder(workingDirectory);
    // An empty working directory means the file system's own current directory, not the process's.
    if (windowsFolder.empty()) {
        auto current = fs_.CurrentDirectory();
        if (!current.ok())
            return current.status().WithContext(context);
        windowsFolder = current.value();
    }
    // A missing folder fails with ENOENT before anything is spawned.
    if (!fs_.DirectoryExists(windowsFolder))
        return ErrnoStatus(ENOENT, "start '" + std::string(program) + "' in folder", windowsFolder);
    auto hostFolder = fs_.HostPath(windowsFolder);
    if (!hostFolder.ok())
        return hostFolder.status().WithContext(context);

    // argv[0] is the host executable, not the Windows program name.
    std::vector<std::string> argv{executable};
    for (std::string& argument : commandline::SplitArguments(arguments)) {
        // For example "C:\data\in.rar" with C mapped becomes its host path; "C:in.rar", unmapped
        // drives and arguments that fail to map are passed unchanged.
        const bool isDrivePath = fs_.IsMappedDrive(argument) && argument.size() >= 3 &&
                                 (argument[2] == '\\' || argument[2] == '/');
        if (isDrivePath) {
            auto host = fs_.HostPath(argument);
            if (host.ok())
                argument = host.value();
        }
        argv.push_back(std::move(argument));
    }
    // These point into the strings of `argv`, which must stay alive and unchanged until
    // posix_spawn returns.
    std::vector<char*> argvPointers;
    for (std::string& argument : argv)
        argvPointers.push_back(argument.data());
    argvPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The change of directory happens only in the child, so this process's current directory is
    // untouched.
    posix_spawn_file_actions_addchdir_np(&actions, hostFolder.value().c_str());
    pid_t pid = 0;
    // posix_spawn takes the executable as a path and does no PATH search; it returns an error
    // number instead of setting errno.
    const int error =
        ::posix_spawn(&pid, executable.c_str(), &actions, nullptr, argvPointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return ErrnoStatus(error, "start", program);
    return std::unique_ptr<RunningProcess>(std::make_unique<ChildProcess>(pid, std::string(program)));
}

// std::_Exit skips atexit handlers and static destructors; a hook that throws leaves before it is
// reached.
void HostProcesses::ExitNow(int exitCode) {
    if (exitHook_)
        exitHook_(exitCode);
    std::_Exit(exitCode);
}

} // namespace platform::host
