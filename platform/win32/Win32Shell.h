// platform/win32/Win32Shell.h: known folders, shell links, "open" and restart through the Windows shell.
#pragma once

#include "platform/Environment.h"
#include "platform/Process.h"
#include "platform/Shell.h"

namespace platform::win32 {

class Win32Shell final : public Shell {
  public:
    /// Borrowed services that must outlive the shell: the restart runs shutdown.exe through them.
    Win32Shell(Environment& env, Processes& processes) : env_(env), processes_(processes) {}

    /// From SHGetKnownFolderPath; names compare ignoring case.
    std::string SpecialFolder(std::string_view name) override;
    /// IShellLinkW saved with IPersistFile.
    common::Status CreateLink(std::string_view linkPath, const ShellLink& link) override;
    /// ShellExecuteW with the "open" verb.
    common::Status Open(std::string_view target) override;
    /// Starts <system32>\shutdown.exe -r -t 0 by its full path.
    common::Status RestartComputer() override;

  private:
    Environment& env_;
    Processes& processes_;
};

} // namespace platform::win32
