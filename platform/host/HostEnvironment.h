// platform/host/HostEnvironment.h: environment variables and Windows facts for the Linux host, all set
// by the caller, so that a test sees exactly the machine it describes.
#pragma once

#include "platform/Environment.h"

#include <map>
#include <string>
#include <utility>

namespace platform::host {

class HostEnvironment final : public Environment {
  public:
    /// Variable names compare ignoring case, as on Windows.
    explicit HostEnvironment(const std::map<std::string, std::string>& variables = {});

    std::string Get(std::string_view name) override;
    /// An empty value removes the variable.
    void Set(std::string_view name, std::string_view value) override;
    std::string WindowsVersion() override { return windowsVersion_; }
    std::string WindowsFolder() override { return windowsFolder_; }
    /// The "system32" folder of the Windows folder.
    std::string SystemFolder() override;
    std::string CommandLine() override { return commandLine_; }
    /// "error " and the number: the host has no descriptions of Windows error numbers.
    std::string ErrorDescription(long osError) override { return "error " + std::to_string(osError); }
    /// The case folding Windows applies to file names: ASCII, Latin-1 and Cyrillic letters.
    std::string UpperCase(std::string_view text) override;

    void SetWindowsVersion(std::string version) { windowsVersion_ = std::move(version); }
    void SetWindowsFolder(std::string folder) { windowsFolder_ = std::move(folder); }
    void SetCommandLine(std::string arguments) { commandLine_ = std::move(arguments); }

  private:
    std::map<std::string, std::string> variables_; // upper-case name -> value
    std::string windowsVersion_ = "10.0.19045";
    std::string windowsFolder_ = "C:\\WINDOWS";
    std::string commandLine_;
};

} // namespace platform::host
