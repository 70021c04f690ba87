// builder/tests/BuildFixture.cpp: the temporary drive, the tool folders and the build's windows.
#include "builder/tests/BuildFixture.h"

#include "builder/FrmCodePage.h"
#include "ui/headless/GTestFailures.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace builder::testing {

namespace {

// mkdtemp replaces the trailing XXXXXX in place, so pattern then names the new folder. A failure
// is recorded but the fixture carries on. The "c" subfolder serves as drive C:.
std::filesystem::path MakeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pakrona-build-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    std::filesystem::path root(pattern);
    std::filesystem::create_directories(root / "c");
    return root;
}

// The script just sleeps for 600 seconds. It is the Rar.exe of kHangingToolFolder and is made
// executable by owner_all.
std::string HangingArchiver(const std::filesystem::path& root) {
    const std::filesystem::path script = root / "hang.sh";
    std::ofstream(script) << "#!/bin/sh\nexec sleep 600\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
}

// The host file system refuses "*" in a path, so the process table leaves the archiver's mask in its
// Windows form; this wrapper maps drive C: in it before running the native rar.
std::string NativeArchiver(const std::filesystem::path& root) {
    // Every argument starting with "C:\" or "c:\" loses those three characters, has its
    // backslashes turned into slashes, and is placed under root/c. For example, "C:\My
    // Package\setup*.00" becomes "<root>/c/My Package/setup*.00". The rewritten arguments are then
    // passed to NATIVE_RAR.
    const std::filesystem::path script = root / "rar.sh";
    std::ofstream(script) << "#!/bin/bash\nargs=()\nfor a in \"$@\"; do\n  case \"$a\" in\n"
                          << "    [Cc]:\\\\*) p=\"${a:3}\"; a=\"" << (root / "c").string()
                          << "/${p//\\\\//}\";;\n  esac\n  args+=(\"$a\")\ndone\nexec " << NATIVE_RAR
                          << " \"${args[@]}\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
}

} // namespace

BuildFixture::BuildFixture()
    : root_(MakeRoot()), fs_({{'C', (root_ / "c").string()}}, "C:\\"),
      env_({{"PROGRAMFILES", "C:\\Program Files"}, {"WINDIR", "C:\\WINDOWS"}}),
      processes_(fs_, registry_,
                 {{std::string(kToolFolder) + "\\Rar.exe", NativeArchiver(root_)},
                  {std::string(kFailingToolFolder) + "\\Rar.exe", "/bin/false"},
                  {std::string(kHangingToolFolder) + "\\Rar.exe", HangingArchiver(root_)}}),
      shell_(fs_, env_), platform_{fs_, env_, processes_, registry_, shell_, clock_},
      window_(host_, platform_), compile_(host_, platform_),
      build_(window_, compile_, platform_, std::string(kToolFolder)) {
    // Failures the headless host detects are reported as test failures.
    ui::headless::ReportFailuresToGTest(host_);
    // Fixed so that messages carrying the time match kNowText.
    clock_.SetFixedTime({2026, 12, 14, 9, 5, 7});
    // Each of the three tool folders gets the same five files, each holding "tool <name>". What
    // runs for Rar.exe is still decided by the process table above.
    for (std::string_view folder : {kToolFolder, kFailingToolFolder, kHangingToolFolder}) {
        for (std::string_view name : {"msvbvm60.dll", "Setup.exe", "Unpak.exe", "UnRAR.exe", "Rar.exe"})
            WriteFile(std::string(folder) + "\\" + std::string(name), "tool " + std::string(name));
    }
}

BuildFixture::~BuildFixture() {
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void BuildFixture::TearDown() {
    // Runs the host's end-of-test check while the windows still exist.
    host_.VerifyDone();
}

std::filesystem::path BuildFixture::HostPath(std::string_view windowsPath) const {
    // Drops the first three characters and swaps backslashes, so "C:\src\a.txt" maps to
    // root/c/src/a.txt. Any drive letter lands under c, and a path shorter than three characters
    // makes substr throw.
    std::string relative(windowsPath.substr(3));
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return root_ / "c" / relative;
}

void BuildFixture::WriteFile(std::string_view windowsPath, std::string_view bytes) {
    const std::filesystem::path path = HostPath(windowsPath);
    // Parent folders are created first, and the file is opened in binary mode so the bytes are
    // written unchanged.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

bool BuildFixture::Exists(std::string_view windowsPath) const {
    return std::filesystem::exists(HostPath(windowsPath));
}

std::string BuildFixture::Read(std::string_view windowsPath) const {
    std::ifstream in(HostPath(windowsPath), std::ios::binary);
    // A missing file gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> BuildFixture::FilesIn(std::string_view windowsFolder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(HostPath(windowsFolder)))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted for stable comparisons.
    std::sort(names.begin(), names.end());
    return names;
}

std::string BuildFixture::AddFile(std::string_view name, std::string_view bytes) {
    const std::string source = "C:\\src\\" + std::string(name);
    WriteFile(source, bytes);
    // display and partner are appended together: the name goes to display and the source path to
    // partner.
    window_.Model().files.display.emplace_back(name);
    window_.Model().files.partner.push_back(source);
    return source;
}

void BuildFixture::AddGroup(std::string_view name, std::string_view path) {
    // A group is seven display lines, each paired with an empty partner entry, so the two vectors
    // stay the same length.
    for (const std::string_view line :
         {std::string_view("[Group]"), std::string_view("Name"), name, std::string_view("Path"), path,
          std::string_view("Desc"), std::string_view("описание")}) {
        window_.Model().files.display.emplace_back(line);
        window_.Model().files.partner.emplace_back();
    }
}

void BuildFixture::SetOption(std::string_view checkBox, bool on) {
    host_.Select(window_, "SSTab1", 6); // " Доп. настройки"
    host_.Check(window_, checkBox, on);
}

void BuildFixture::ExpectLanguage(common::package::Language language) {
    // The handler runs when frmCodePage is shown modally. Only English changes the combo, to index
    // 1; Russian keeps the window's first entry.
    host_.ExpectModal("frmCodePage", [this, language](ui::Form& form) {
        if (language == common::package::Language::English)
            host_.Select(form, "cboLangCode", 1);
        host_.Click(form, "cmdYes");
    });
}

void BuildFixture::ExpectArchiving() {
    host_.ExpectModal("frmArchiving");
}

// The expectations are registered before the click because the build shows these windows during
// the click, the language window first.
void BuildFixture::RunBuild(common::package::Language language, bool archives) {
    ExpectLanguage(language);
    if (archives)
        ExpectArchiving();
    host_.Click(window_, "cmdBuild");
}

} // namespace builder::testing
