// workspace/tests/WorkspaceFixture.cpp: the temporary drive and the frame's start.
#include "workspace/tests/WorkspaceFixture.h"

#include "ui/headless/GTestFailures.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace workspace::testing {

namespace {

// mkdtemp replaces the XXXXXX in pattern's own buffer, so pattern then names the folder it
// created. A failure is only a non-fatal expectation and the path is still returned. The "c"
// subfolder stands for drive C:.
std::filesystem::path MakeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pakrona-workspace-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    std::filesystem::path root(pattern);
    std::filesystem::create_directories(root / "c");
    return root;
}

} // namespace

// Members are built in their declaration order in the header, so registry_ already exists when
// processes_ takes it. fs_ maps drive C to root_/c with "C:\" as the current folder.
WorkspaceFixture::WorkspaceFixture()
    : root_(MakeRoot()), fs_({{'C', (root_ / "c").string()}}, "C:\\"),
      env_({{"PROGRAMFILES", "C:\\Program Files"}, {"WINDIR", "C:\\WINDOWS"}, {"TEMP", "C:\\TEMP"}}),
      processes_(fs_, registry_),
      shell_(fs_, env_), platform_{fs_, env_, processes_, registry_, shell_, clock_} {
    ui::headless::ReportFailuresToGTest(host_);
    host_.SetScreenFonts({"Arial", "Courier", "Tahoma", "Verdana"});
    std::filesystem::create_directories(HostPath(kToolFolder));
    // TEMP points at C:\TEMP, so that folder is created up front together with the tool folder.
    std::filesystem::create_directories(HostPath("C:\\TEMP"));
}

WorkspaceFixture::~WorkspaceFixture() {
    // The frame is destroyed before its files are removed, and the error_code overload keeps a
    // failed removal from throwing out of the destructor.
    frame_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void WorkspaceFixture::TearDown() {
    // Runs after each test body and checks what the host still expects.
    host_.VerifyDone();
}

std::filesystem::path WorkspaceFixture::HostPath(std::string_view windowsPath) const {
    // The first three characters are dropped without looking at them, so any "X:\" prefix maps
    // onto root_/c: "C:\src\a.txt" becomes root_/c/src/a.txt.
    std::string relative(windowsPath.substr(3));
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return root_ / "c" / relative;
}

void WorkspaceFixture::WriteFile(std::string_view windowsPath, std::string_view bytes) {
    const std::filesystem::path path = HostPath(windowsPath);
    std::filesystem::create_directories(path.parent_path());
    // Missing parent folders are created first, and binary mode writes the bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
}

bool WorkspaceFixture::Exists(std::string_view windowsPath) const {
    return std::filesystem::exists(HostPath(windowsPath));
}

void WorkspaceFixture::Set(std::string_view section, std::string_view key, std::string_view value) {
    platform::AppSettings(registry_, "Pakronix").SetText(section, key, value);
}

std::string WorkspaceFixture::Setting(std::string_view section, std::string_view key) {
    // "<missing>" as the default lets tests tell an absent value from an empty one.
    return platform::AppSettings(registry_, "Pakronix").GetText(section, key, "<missing>");
}

FrmAllCommands& WorkspaceFixture::Start(std::string_view commandLine) {
    // The command line is set before the frame is constructed and loaded, so its start sees it. A
    // later Start replaces frame_, and the returned reference is valid only until then or until
    // Stop.
    env_.SetCommandLine(std::string(commandLine));
    frame_ = std::make_unique<FrmAllCommands>(host_, platform_,
                                              ProgramInfo{std::string(kProgramPath), 4194304, 7});
    frame_->Load();
    return *frame_;
}

void WorkspaceFixture::Stop() {
    // Closes the frame through the host, as the close box would, before releasing it.
    host_.Close(*frame_);
    frame_.reset();
}

} // namespace workspace::testing
