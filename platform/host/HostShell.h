// platform/host/HostShell.h: the shell on the Linux host. Special folders lie under the mapped C: drive
// in the Windows 10 layout, a shell link is a small text file that tests can read back, and opening a
// document or restarting the computer is only recorded.
#pragma once

#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/Shell.h"

#include <string>
#include <vector>

namespace platform::host {

class HostShell final : public Shell {
  public:
    /// Borrowed services that must outlive the shell; `userName` names the profile folder
    /// C:\Users\<userName>.
    HostShell(FileSystem& fs, Environment& env, std::string userName = "user");

    /// The folder is created when first asked for, since on Windows it always exists.
    std::string SpecialFolder(std::string_view name) override;
    /// Writes the link as "key=value" lines (see ReadLink); fails when the folder does not exist.
    common::Status CreateLink(std::string_view linkPath, const ShellLink& link) override;
    common::Status Open(std::string_view target) override;
    common::Status RestartComputer() override;

    /// Reads back a link written by CreateLink.
    static common::Result<ShellLink> ReadLink(FileSystem& fs, std::string_view linkPath);

    /// Every target given to Open, in order.
    std::vector<std::string> opened;
    /// How often RestartComputer was called.
    int restartRequests = 0;

  private:
    FileSystem& fs_;
    Environment& env_;
    std::string userName_;
};

} // namespace platform::host
