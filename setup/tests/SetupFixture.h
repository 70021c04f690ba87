// setup/tests/SetupFixture.h: a Setup run on the host platform: drive C: in a temporary folder, the
// package folder C:\pkg as the current folder, and the wizard driven through the headless host.
#pragma once

#include "platform/Platform.h"
#include "platform/host/HostClock.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/HostFileSystem.h"
#include "platform/host/HostProcesses.h"
#include "platform/host/HostShell.h"
#include "platform/host/Registry_host.h"
#include "ui/headless/GTestFailures.h"
#include "ui/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace setup::testing {

/// Thrown by the exit hook so that a test survives Setup ending itself.
struct SetupEnded {
    int exitCode;
};

class SetupFixture : public ::testing::Test {
  protected:
    SetupFixture()
        : root_(MakeRoot()), fs_({{'C', root_.string()}}, "C:\\pkg"),
          env_({{"PROGRAMFILES", "C:\\Program Files"}, {"WINDIR", "C:\\WINDOWS"}}),
          processes_(fs_, registry_,
                     {{"UnRAR.exe", WriteExtractor(root_)}, {"unpak.exe", WriteUninstaller(root_)}}),
          shell_(fs_, env_), platform_{fs_, env_, processes_, registry_, shell_, clock_} {
        ui::headless::ReportFailuresToGTest(host_);
        processes_.SetExitHook([](int code) { throw SetupEnded{code}; });
    }
    ~SetupFixture() override { std::filesystem::remove_all(root_); }
    void TearDown() override { host_.VerifyDone(); }

    /// Writes a package file in Windows-1251 from UTF-8 lines.
    void WritePackageFile(const std::string& name, const std::vector<std::string>& lines);
    std::filesystem::path PackagePath(const std::string& name) const { return root_ / "pkg" / name; }
    /// The exit code of the stand-in for UnRAR.exe, which extracts nothing (0 until set).
    void SetExtractorExitCode(int code) const;

    ui::headless::HeadlessHost host_;
    std::filesystem::path root_;
    platform::host::HostFileSystem fs_;
    platform::host::HostEnvironment env_;
    platform::host::HostRegistry registry_;
    platform::host::HostProcesses processes_;
    platform::host::HostShell shell_;
    platform::host::HostClock clock_;
    platform::Platform platform_;

  private:
    static std::filesystem::path MakeRoot();
    /// A native script that stands in for UnRAR.exe and ends with the code SetExtractorExitCode set.
    static std::string WriteExtractor(const std::filesystem::path& root);
    /// A native script that stands in for unpak.exe: it takes a moment, then leaves the file
    /// "uninstaller-ended" in the root.
    static std::string WriteUninstaller(const std::filesystem::path& root);
};

} // namespace setup::testing
