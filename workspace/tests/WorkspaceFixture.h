// workspace/tests/WorkspaceFixture.h: drive C: in a temporary folder with the tool folder, the host
// platform, and Pakstudio's frame started headless with a chosen command line.
#pragma once

#include "platform/AppSettings.h"
#include "platform/Platform.h"
#include "platform/host/HostClock.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/HostFileSystem.h"
#include "platform/host/HostProcesses.h"
#include "platform/host/HostShell.h"
#include "platform/host/Registry_host.h"
#include "ui/headless/HeadlessHost.h"
#include "workspace/FrmAllCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace workspace::testing {

inline constexpr std::string_view kToolFolder = "C:\\Program Files\\Pakrona 4.0";
inline constexpr std::string_view kProgramPath = "C:\\Program Files\\Pakrona 4.0\\Pakstudio.exe";

class WorkspaceFixture : public ::testing::Test {
  protected:
    WorkspaceFixture();
    ~WorkspaceFixture() override;
    void TearDown() override;

    /// Writes a file on drive C: ("C:\src\a.txt") with these bytes.
    void WriteFile(std::string_view windowsPath, std::string_view bytes);
    bool Exists(std::string_view windowsPath) const;
    std::filesystem::path HostPath(std::string_view windowsPath) const;
    /// Stores a setting of the tool, as an earlier run would have.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    std::string Setting(std::string_view section, std::string_view key);

    /// Loads the frame as Pakstudio's start does, with this command line.
    FrmAllCommands& Start(std::string_view commandLine = {});
    /// Unloads the frame (as the close box does) and forgets it.
    void Stop();

    std::filesystem::path root_;
    platform::host::HostFileSystem fs_;
    platform::host::HostEnvironment env_;
    platform::host::HostRegistry registry_;
    platform::host::HostProcesses processes_;
    platform::host::HostShell shell_;
    platform::host::HostClock clock_;
    platform::Platform platform_;
    ui::headless::HeadlessHost host_;
    std::unique_ptr<FrmAllCommands> frame_;
};

} // namespace workspace::testing
