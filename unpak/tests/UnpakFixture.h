// unpak/tests/UnpakFixture.h: an installed program on the host platform: drive C: in a temporary folder,
// the maintenance data folder C:\pk_data\<name> as the current folder, and the uninstaller driven through
// the headless host.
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
#include "unpak/FrmUnpak.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace unpak::testing {

/// Thrown by the exit hook so that a test survives the uninstaller ending itself.
struct UnpakEnded {
    int exitCode;
};

/// A program that never ends by itself: each poll lets the test clock run on by the time it waits.
class HangingProcess final : public platform::RunningProcess {
  public:
    HangingProcess(platform::host::HostClock& clock, std::uint64_t& ticks, int& terminated)
        : clock_(clock), ticks_(ticks), terminated_(terminated) {}
    std::optional<int> Poll() override { return PollFor(0); }
    std::optional<int> PollFor(int milliseconds) override;
    int Wait() override;
    void WaitForInputIdle(int) override {}
    common::Status Terminate() override;

  private:
    platform::host::HostClock& clock_;
    std::uint64_t& ticks_;
    int& terminated_;
    bool isEnded_ = false;
};

/// Records, for every program started, whether the file named last in its arguments existed then.
class WatchingProcesses final : public platform::Processes {
  public:
    WatchingProcesses(platform::host::HostProcesses& inner, platform::FileSystem& fs,
                      platform::host::HostClock& clock)
        : inner_(inner), fs_(fs), clock_(clock) {}
    common::Result<std::unique_ptr<platform::RunningProcess>> Start(std::string_view program,
                                                                    std::string_view arguments,
                                                                    std::string_view workingDirectory,
                                                                    platform::WindowMode mode) override;
    common::Result<std::unique_ptr<platform::RunningProcess>>
    StartThroughShell(std::string_view program, std::string_view arguments, std::string_view workingDirectory,
                      platform::WindowMode mode) override {
        return inner_.StartThroughShell(program, arguments, workingDirectory, mode);
    }
    [[noreturn]] void ExitNow(int exitCode) override { inner_.ExitNow(exitCode); }

    struct Started {
        std::string program;
        std::string arguments;
        bool fileExisted = false;
    };
    std::vector<Started> started;
    /// Every program started from now on hangs until it is terminated.
    bool hangs = false;
    std::uint64_t ticks = 0;
    int terminated = 0;

  private:
    platform::host::HostProcesses& inner_;
    platform::FileSystem& fs_;
    platform::host::HostClock& clock_;
};

class UnpakFixture : public ::testing::Test {
  protected:
    static constexpr const char* kProgram = "My App";
    static constexpr const char* kDataFolder = "C:\\pk_data\\My App";
    static constexpr const char* kUninstallKey =
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App";

    UnpakFixture();
    ~UnpakFixture() override { std::filesystem::remove_all(root_); }
    void TearDown() override { host_.VerifyDone(); }

    /// Writes a file on drive C: in Windows-1251 from UTF-8 lines, making its folders.
    void WriteFile(const std::string& windowsPath, const std::vector<std::string>& lines);
    bool Exists(const std::string& windowsPath) const;
    std::vector<std::string> ReadLines(const std::string& windowsPath) const;
    std::filesystem::path HostPath(const std::string& windowsPath) const;

    /// The maintenance data folder as Setup leaves it, for an installation in `installFolder`.
    void WriteMaintenanceData(const std::vector<std::string>& fileList, const std::string& installFolder,
                              const std::string& codePage = "@@%$$CODEPAGE&&%RUS%@@");
    /// Loads the window; returns the exit code when the uninstaller ended itself, -1 when it kept running.
    int Load(FrmUnpak& form);
    /// Clicks a button; returns the exit code when the uninstaller ended itself, -1 otherwise.
    int Click(FrmUnpak& form, std::string_view button);
    /// Scripts the next frmQ box: checks its title, its text (when given) and that it shows the buttons of
    /// its mode (Yes and No for a question, Save the report and Close for a report), and clicks `button`.
    void ExpectBox(std::string title, std::string button, std::string text = {});

    ui::headless::HeadlessHost host_;
    std::filesystem::path root_;
    platform::host::HostFileSystem fs_;
    platform::host::HostEnvironment env_;
    platform::host::HostRegistry registry_;
    platform::host::HostProcesses hostProcesses_;
    platform::host::HostClock clock_;
    WatchingProcesses processes_;
    platform::host::HostShell shell_;
    platform::Platform platform_;

  private:
    static std::filesystem::path MakeRoot();
};

} // namespace unpak::testing
