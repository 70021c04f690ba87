// unpak/tests/UnpakFixture.cpp: the temporary drive and the maintenance data of an uninstaller test.
#include "unpak/tests/UnpakFixture.h"

#include "common/Cp1251.h"
#include "common/LineFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace unpak::testing {

// Once terminated, the process reports exit code 1. Otherwise each poll advances the shared tick
// count by the wait and pins the clock there, so a caller with a deadline sees time pass without
// real sleeping: two polls of 500 take the clock from 0 to 1000.
std::optional<int> HangingProcess::PollFor(int milliseconds) {
    if (isEnded_)
        return 1;
    ticks_ += static_cast<std::uint64_t>(milliseconds);
    clock_.SetFixedTicks(ticks_);
    return std::nullopt;
}

// With no limit this would block forever, so the test is failed and 1 is returned.
int HangingProcess::Wait() {
    ADD_FAILURE() << "waited without a limit for a program that never ends";
    return 1;
}

// The next poll then reports the end. The shared counter lets a test check how many hanging
// programs were stopped.
common::Status HangingProcess::Terminate() {
    isEnded_ = true;
    ++terminated_;
    return common::Status::Ok();
}

common::Result<std::unique_ptr<platform::RunningProcess>>
WatchingProcesses::Start(std::string_view program, std::string_view arguments,
                         std::string_view workingDirectory, platform::WindowMode mode) {
    // The file checked is the text between the first and last double quote, or the whole arguments
    // when there is no quote: `/x "C:\a b.exe"` gives `C:\a b.exe`. Its existence is recorded
    // before the program runs.
    std::string file(arguments);
    const std::size_t quote = file.find('"');
    if (quote != std::string::npos)
        file = file.substr(quote + 1, file.rfind('"') - quote - 1);
    started.push_back({std::string(program), std::string(arguments), fs_.FileExists(file)});
    // Nothing real starts here. The clock is pinned at the current ticks, and the new process
    // shares `ticks` and `terminated` with this object.
    if (hangs) {
        clock_.SetFixedTicks(ticks);
        return std::unique_ptr<platform::RunningProcess>(
            std::make_unique<HangingProcess>(clock_, ticks, terminated));
    }
    return inner_.Start(program, arguments, workingDirectory, mode);
}

// Members start in header order, so root_ exists before fs_ maps drive C: onto it, and platform_
// is built last from references to the rest.
UnpakFixture::UnpakFixture()
    : root_(MakeRoot()), fs_({{'C', root_.string()}}, kDataFolder),
      env_({{"WINDIR", "C:\\WINDOWS"}, {"TEMP", "C:\\TEMP"}}), hostProcesses_(fs_, registry_),
      processes_(hostProcesses_, fs_, clock_),
      shell_(fs_, env_), platform_{fs_, env_, processes_, registry_, shell_, clock_} {
    ui::headless::ReportFailuresToGTest(host_);
    // Throwing instead of exiting keeps the test process alive; Load and Click catch the exception
    // and return the code.
    hostProcesses_.SetExitHook([](int code) { throw UnpakEnded{code}; });
    env_.SetWindowsFolder("C:\\WINDOWS");
    // A fixed time makes every time stamp the uninstaller writes predictable.
    clock_.SetFixedTime({2004, 12, 13, 17, 5, 9});
    std::filesystem::create_directories(HostPath("C:\\WINDOWS\\SYSTEM32"));
    std::filesystem::create_directories(HostPath("C:\\TEMP"));
}

// mkdtemp replaces the XXXXXX in place. On failure the expectation fails and the unchanged pattern
// is returned.
std::filesystem::path UnpakFixture::MakeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pakrona-unpak-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    return std::filesystem::path(pattern);
}

std::filesystem::path UnpakFixture::HostPath(const std::string& windowsPath) const {
    // The first three characters, drive letter, colon and backslash, are dropped without looking
    // at the letter: "C:\\TEMP\\a.log" becomes root_/TEMP/a.log.
    std::string rest = windowsPath.substr(3);
    for (char& c : rest)
        c = c == '\\' ? '/' : c;
    return root_ / rest;
}

void UnpakFixture::WriteFile(const std::string& windowsPath, const std::vector<std::string>& lines) {
    const std::filesystem::path path = HostPath(windowsPath);
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the line ends WriteLines produces unchanged.
    std::ofstream out(path, std::ios::binary);
    out << common::linefile::WriteLines(lines);
}

bool UnpakFixture::Exists(const std::string& windowsPath) const {
    return std::filesystem::exists(HostPath(windowsPath));
}

std::vector<std::string> UnpakFixture::ReadLines(const std::string& windowsPath) const {
    // The whole file is read as bytes before splitting; a file that cannot be opened reads as no
    // bytes.
    std::ifstream in(HostPath(windowsPath), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return common::linefile::ReadLines(bytes.str());
}

// p.dat holds the installation folder and files.lst the file list. Setup.exe and unpak.exe only
// hold the line "MZ", and the uninstall key is created so that the program's entry exists.
void UnpakFixture::WriteMaintenanceData(const std::vector<std::string>& fileList,
                                        const std::string& installFolder, const std::string& codePage) {
    const std::string data = kDataFolder;
    WriteFile(data + "\\files.lst", fileList);
    WriteFile(data + "\\progn.des", {kProgram, ""});
    WriteFile(data + "\\codepage.dat", {codePage});
    WriteFile(data + "\\p.dat", {installFolder});
    WriteFile(data + "\\c.dat", {"C:\\pkg"});
    WriteFile(data + "\\Setup.exe", {"MZ"});
    WriteFile(data + "\\unpak.exe", {"MZ"});
    ASSERT_TRUE(registry_.CreateKey(kUninstallKey).ok());
}

// -1 means Show returned normally and the uninstaller kept running.
int UnpakFixture::Load(FrmUnpak& form) {
    try {
        form.Show();
    } catch (const UnpakEnded& ended) {
        return ended.exitCode;
    }
    return -1;
}

int UnpakFixture::Click(FrmUnpak& form, std::string_view button) {
    try {
        host_.Click(form, button);
    } catch (const UnpakEnded& ended) {
        return ended.exitCode;
    }
    return -1;
}

void UnpakFixture::ExpectBox(std::string title, std::string button, std::string text) {
    // Title, button and text are captured by value because the check runs later, when the box
    // opens. A report is expected only for "cmdOK"; any other button means a question box.
    host_.ExpectModal("frmQ", [title, button, text](ui::Form& box) {
        EXPECT_EQ(box.Caption(), title);
        if (!text.empty()) {
            EXPECT_EQ(box.Find("txtText")->Text(), text);
        }
        const bool question = button != "cmdOK";
        EXPECT_EQ(box.Find("cmdYes")->Visible(), question);
        EXPECT_EQ(box.Find("cmdNo")->Visible(), question);
        EXPECT_EQ(box.Find("cmdSave")->Visible(), !question) << "Save the report shares the place of Yes";
        EXPECT_EQ(box.Find("cmdOK")->Visible(), !question);
        // The click goes through the host that owns the box.
        auto& self = static_cast<ui::headless::HeadlessHost&>(box.GetHost());
        EXPECT_TRUE(self.Click(box, button)) << button;
    });
}

} // namespace unpak::testing
