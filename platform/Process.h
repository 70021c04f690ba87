// platform/Process.h: starting other programs, waiting for them by polling, and ending them.
#pragma once

#include "common/Status.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class WindowMode { Normal, Minimized, Hidden };

class RunningProcess {
  public:
    virtual ~RunningProcess() = default;
    /// Exit code once ended; empty while the process runs. Never blocks.
    virtual std::optional<int> Poll() = 0;
    /// Like Poll, but waits up to `milliseconds` for the end, so that a polling loop does not spin.
    virtual std::optional<int> PollFor(int milliseconds) = 0;
    /// Blocks until the process has ended.
    virtual int Wait() = 0;
    /// Waits at most `milliseconds` for the process to wait for input; ignored for console programs.
    virtual void WaitForInputIdle(int milliseconds) = 0;
    virtual common::Status Terminate() = 0;
};

class Processes {
  public:
    virtual ~Processes() = default;
    /// Starts `program` (a full path) with the command line `arguments` (quoted as the program
    /// expects) in `workingDirectory` (empty: the current one).
    virtual common::Result<std::unique_ptr<RunningProcess>> Start(std::string_view program,
                                                                  std::string_view arguments,
                                                                  std::string_view workingDirectory,
                                                                  WindowMode mode) = 0;
    /// Starts a program that may ask for administrator rights through the shell (verb "open"), so that
    /// the system can ask the user's consent; Cancelled when the user declines it. Arguments and folder as
    /// for Start.
    virtual common::Result<std::unique_ptr<RunningProcess>>
    StartThroughShell(std::string_view program, std::string_view arguments, std::string_view workingDirectory,
                      WindowMode mode) = 0;
    /// Ends this program at once with `exitCode`, without any window's close handling.
    [[noreturn]] virtual void ExitNow(int exitCode) = 0;
};

/// Full paths of the system tools in the Windows folders, so that no other program of the same
/// name (in the current folder, for example) is ever started in their place.
struct SystemTools {
    std::string regedit;  // <windir>\regedit.exe
    std::string regsvr32; // <system32>\regsvr32.exe
    std::string explorer; // <windir>\explorer.exe
    std::string shutdown; // <system32>\shutdown.exe
    std::string notepad;  // <system32>\notepad.exe
};

} // namespace platform
