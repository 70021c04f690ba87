// platform/win32/Win32Processes.h: starting programs with CreateProcessW or through the shell by full
// path, polling and ending them.
#pragma once

#include "platform/Process.h"

namespace platform::win32 {

class Win32Processes final : public Processes {
  public:
    /// The program path is made absolute and passed as the application name, so that Windows never
    /// searches for it and no other program of that name can run in its place.
    common::Result<std::unique_ptr<RunningProcess>> Start(std::string_view program,
                                                          std::string_view arguments,
                                                          std::string_view workingDirectory,
                                                          WindowMode mode) override;
    /// ShellExecuteExW with the verb "open", keeping the process handle; no error box of the shell's own.
    common::Result<std::unique_ptr<RunningProcess>> StartThroughShell(std::string_view program,
                                                                      std::string_view arguments,
                                                                      std::string_view workingDirectory,
                                                                      WindowMode mode) override;
    /// ExitProcess: no window's close handling runs.
    [[noreturn]] void ExitNow(int exitCode) override;
};

} // namespace platform::win32
