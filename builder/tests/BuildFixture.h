// builder/tests/BuildFixture.h: a build on the host platform: drive C: in a temporary folder, a tool
// folder with stand-in engines, the native rar as Rar.exe, and the windows driven headless.
#pragma once

#include "builder/FrmCompile.h"
#include "builder/PackageBuild.h"
#include "common/package/CodePage.h"
#include "platform/Platform.h"
#include "platform/host/HostClock.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/HostFileSystem.h"
#include "platform/host/HostProcesses.h"
#include "platform/host/HostShell.h"
#include "platform/host/Registry_host.h"
#include "script/editor/FrmMain.h"
#include "ui/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace builder::testing {

inline constexpr std::string_view kToolFolder = "C:\\Program Files\\Pakrona 4.0";
/// A tool folder whose Rar.exe fails, and one whose Rar.exe never ends.
inline constexpr std::string_view kFailingToolFolder = "C:\\Failing";
inline constexpr std::string_view kHangingToolFolder = "C:\\Hanging";
/// The fixed clock's time, as the messages show it.
inline constexpr std::string_view kNowText = "14.12.2026 9:05:07";

class BuildFixture : public ::testing::Test {
  protected:
    BuildFixture();
    ~BuildFixture() override;
    void TearDown() override;

    /// Writes a file on drive C: ("C:\src\a.txt") with these bytes.
    void WriteFile(std::string_view windowsPath, std::string_view bytes);
    std::filesystem::path HostPath(std::string_view windowsPath) const;
    bool Exists(std::string_view windowsPath) const;
    std::string Read(std::string_view windowsPath) const;
    /// The names of the files in a folder of drive C:, sorted.
    std::vector<std::string> FilesIn(std::string_view windowsFolder) const;

    /// Adds a file entry whose source holds `bytes`; returns the source path.
    std::string AddFile(std::string_view name, std::string_view bytes);
    void AddGroup(std::string_view name, std::string_view path);
    /// Sets an option through its check box, as the user does.
    void SetOption(std::string_view checkBox, bool on);

    /// The language window answers with this language at the next build.
    void ExpectLanguage(common::package::Language language);
    void ExpectArchiving();
    /// Runs a build with the language window answered (and the archiving window, when `archives`).
    void RunBuild(common::package::Language language = common::package::Language::Russian,
                  bool archives = false);

    std::vector<std::string> Messages() const { return compile_.Lines(); }

    std::filesystem::path root_;
    platform::host::HostFileSystem fs_;
    platform::host::HostEnvironment env_;
    platform::host::HostRegistry registry_;
    platform::host::HostProcesses processes_;
    platform::host::HostShell shell_;
    platform::host::HostClock clock_;
    platform::Platform platform_;
    ui::headless::HeadlessHost host_;
    script::FrmMain window_;
    FrmCompile compile_;
    PackageBuild build_;
};

} // namespace builder::testing
