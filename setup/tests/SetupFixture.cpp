// setup/tests/SetupFixture.cpp: the temporary drive of a Setup test.
#include "setup/tests/SetupFixture.h"

#include "common/LineFile.h"

#include <cstdlib>

namespace setup::testing {

std::filesystem::path SetupFixture::MakeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pakrona-setup-XXXXXX").string();
    // mkdtemp rewrites the X's inside pattern's buffer, so root is built from pattern after the
    // call. A failure is only recorded, and the test goes on.
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    std::filesystem::path root(pattern);
    // The pkg folder is C:\pkg, the current folder Setup starts in.
    std::filesystem::create_directories(root / "pkg");
    return root;
}

std::string SetupFixture::WriteExtractor(const std::filesystem::path& root) {
    const std::filesystem::path script = root / "extractor.sh";
    // The script reads its exit code from extractor-exit at each run. If that file is missing, cat
    // fails and echo supplies 0.
    std::ofstream(script) << "#!/bin/sh\nexit \"$(cat '" << (root / "extractor-exit").string()
                          << "' 2>/dev/null || echo 0)\"\n";
    // owner_all adds the execute bit the process launcher needs.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
}

std::string SetupFixture::WriteUninstaller(const std::filesystem::path& root) {
    const std::filesystem::path script = root / "uninstaller.sh";
    std::ofstream(script) << "#!/bin/sh\nsleep 0.2\ntouch '" << (root / "uninstaller-ended").string()
                          << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
}

void SetupFixture::SetExtractorExitCode(int code) const {
    // The file is read anew at every extractor run, so a test can change the code between runs.
    std::ofstream(root_ / "extractor-exit") << code;
}

void SetupFixture::WritePackageFile(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream out(PackagePath(name), std::ios::binary);
    out << common::linefile::WriteLines(lines);
}

} // namespace setup::testing
