// script/tests/DocumentWindowFixture.h: a document window on the host platform in a sandbox, run by the
// headless host, for the tests of its tabs.
#pragma once

#include "platform/AppSettings.h"
#include "platform/host/HostClock.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/HostProcesses.h"
#include "platform/host/HostShell.h"
#include "platform/host/Registry_host.h"
#include "platform/tests/HostSandbox.h"
#include "script/editor/FrmMain.h"
#include "ui/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace script {

/// Keeps every file dialog's options, for the checks of titles, filters and the default extension.
class FileDialogRecordingHost : public ui::headless::HeadlessHost {
  public:
    std::optional<std::string> OpenFileDialog(const ui::FileDialogOptions& options) override {
        fileDialogs.push_back(options);
        return HeadlessHost::OpenFileDialog(options);
    }
    std::optional<std::string> SaveFileDialog(const ui::FileDialogOptions& options) override {
        fileDialogs.push_back(options);
        return HeadlessHost::SaveFileDialog(options);
    }
    std::vector<ui::FileDialogOptions> fileDialogs;
};

class DocumentWindowFixture : public ::testing::Test {
  protected:
    DocumentWindowFixture();
    void TearDown() override { host_.VerifyDone(); }

    /// Shows the window and lets its first regeneration run.
    void Open() { Open(window_); }
    /// The same for another window on the same platform, for tests of several windows or a fresh one
    /// a case.
    void Open(FrmMain& window);
    /// Stores an application setting of the authoring tool.
    void SetSetting(std::string_view section, std::string_view key, std::string_view value);
    /// The data lines of one section of the script text: the lines after its option header, up to the
    /// next option header or "EndScript".
    std::vector<std::string> SectionLines(std::string_view optionKey) const;
    static std::vector<std::string> ItemTexts(const ui::ListControl& list);

    platform::host::HostSandbox sandbox_;
    platform::host::HostEnvironment env_;
    platform::host::HostRegistry registry_;
    platform::host::HostProcesses processes_;
    platform::host::HostShell shell_;
    platform::host::HostClock clock_;
    platform::Platform platform_;
    FileDialogRecordingHost host_;
    FrmMain window_;
};

} // namespace script
