// platform/host/HostProcesses.h: starting programs on the Linux host. The Windows system tools are not
// run but recorded (regedit also imports its script into the given registry); our own programs run
// from their native builds through a table the caller gives.
#pragma once

#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/host/HostFileSystem.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform::host {

/// One call of Start, as it was asked for.
struct StartedCommand {
    std::string program;
    std::string arguments;
    std::string workingDirectory;
    WindowMode mode = WindowMode::Normal;
    bool throughShell = false; // started by StartThroughShell
};

class HostProcesses final : public Processes {
  public:
    /// `fs` and `registry` are borrowed and must outlive this object. `programs` maps Windows program
    /// names to native executables: a key with a "\" names one full Windows path, any other key a bare
    /// file name in any folder ("UnRAR.exe" -> the native unrar); keys compare ignoring case.
    HostProcesses(HostFileSystem& fs, Registry& registry, std::map<std::string, std::string> programs = {});

    /// Records every call in `started`. regedit.exe, regsvr32.exe, explorer.exe, shutdown.exe and
    /// notepad.exe (by file name, in any folder) are not run: they end at once with exit code 0, except
    /// regedit with a script file, which imports it into the registry and ends with 1 when that fails.
    /// Any other program must be in the table and, given as a path, exist on the Windows drive as on
    /// Windows; it runs natively in the mapped working directory, with arguments that are absolute paths
    /// on a mapped drive turned into host paths. Programs not in the table fail with NotFound.
    common::Result<std::unique_ptr<RunningProcess>> Start(std::string_view program,
                                                          std::string_view arguments,
                                                          std::string_view workingDirectory,
                                                          WindowMode mode) override;

    /// Calls the exit hook, if one is set, then ends the process with std::_Exit. A test that must
    /// survive the call sets a hook that leaves by throwing a test-only exception which the test
    /// catches; a hook that returns lets the process end.
    /// As Start, recorded with `throughShell` set; Cancelled without starting anything while
    /// `declineConsent` is set, as when the user declines the system's consent prompt.
    common::Result<std::unique_ptr<RunningProcess>> StartThroughShell(std::string_view program,
                                                                      std::string_view arguments,
                                                                      std::string_view workingDirectory,
                                                                      WindowMode mode) override;

    [[noreturn]] void ExitNow(int exitCode) override;
    void SetExitHook(std::function<void(int exitCode)> hook) { exitHook_ = std::move(hook); }

    std::vector<StartedCommand> started;
    bool declineConsent = false;

  private:
    common::Result<std::unique_ptr<RunningProcess>> Run(std::string_view program, std::string_view arguments,
                                                        std::string_view workingDirectory);
    common::Result<std::unique_ptr<RunningProcess>>
    RunSystemTool(std::string_view tool, std::string_view arguments, std::string_view workingDirectory);
    common::Result<std::unique_ptr<RunningProcess>> RunNative(const std::string& executable,
                                                              std::string_view program,
                                                              std::string_view arguments,
                                                              std::string_view workingDirectory);

    HostFileSystem& fs_;
    Registry& registry_;
    std::map<std::string, std::string> programs_;
    std::function<void(int)> exitHook_;
};

} // namespace platform::host
