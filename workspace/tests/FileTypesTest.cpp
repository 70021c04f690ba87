// workspace/tests/FileTypesTest.cpp: PKAssociate.reg and the one-time registration of .scp and .isp.
#include "workspace/FileTypes.h"
#include "common/LineFile.h"
#include "workspace/tests/WorkspaceFixture.h"

#include <gtest/gtest.h>

namespace workspace {
namespace {

using testing::kProgramPath;
using testing::kToolFolder;

TEST(AssociationScriptTest, LinesForTheToolFolder) {
    const std::string p = "C:\\\\Program Files\\\\Pakrona 4.0\\\\Pakstudio.exe";
    const std::vector<std::string> expected = {"REGEDIT4",
                                               "",
                                               "[HKEY_CLASSES_ROOT\\.scp]",
                                               "@=\"PKScriptFile\"",
                                               "",
                                               "[HKEY_CLASSES_ROOT\\.isp]",
                                               "@=\"PKScriptFile\"",
                                               "",
                                               "[HKEY_CLASSES_ROOT\\.scp\\DefaultIcon]",
                                               "@=\"" + p + ",1\"",
                                               "",
                                               "",
                                               "[HKEY_CLASSES_ROOT\\.isp\\DefaultIcon]",
                                               "@=\"" + p + ",1\"",
                                               "",
                                               "[HKEY_CLASSES_ROOT\\PKScriptFile]",
                                               "@=\"Файл скрипта Pakrona\"",
                                               "",
                                               "[HKEY_CLASSES_ROOT\\PKScriptFile\\DefaultIcon]",
                                               "@=\"" + p + ",1\"",
                                               "",
                                               "[HKEY_CLASSES_ROOT\\PKScriptFile\\shell\\open\\command]",
                                               "@=\"\\\"" + p + "\\\" %1\"",
                                               ""};
    const std::string bytes = AssociationScript(kProgramPath);
    EXPECT_EQ(common::linefile::ReadLines(bytes), expected);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");
    EXPECT_NE(bytes.find("\xD4\xE0\xE9\xEB"), std::string::npos) << "Windows-1251 text";
}

class FileTypesTest : public testing::WorkspaceFixture {
  protected:
    void Register() {
        platform::AppSettings settings(registry_, "Pakronix");
        RegisterScriptFileTypes(platform_, settings, kProgramPath, kToolFolder);
    }
    int RegeditRuns() const {
        int runs = 0;
        for (const auto& started : processes_.started)
            runs += started.program.ends_with("regedit.exe") ? 1 : 0;
        return runs;
    }
    std::string Default(std::string_view key) { return registry_.GetString(key, ""); }
};

TEST_F(FileTypesTest, FirstStartImportsAndDeletesTheFileLaterStartsDoNothing) {
    Register();
    ASSERT_EQ(RegeditRuns(), 1);
    EXPECT_EQ(processes_.started[0].arguments, "/s PKAssociate.reg");
    EXPECT_EQ(processes_.started[0].workingDirectory, kToolFolder);
    EXPECT_EQ(processes_.started[0].mode, platform::WindowMode::Minimized);
    EXPECT_EQ(Default("HKEY_CLASSES_ROOT\\.scp"), "PKScriptFile");
    EXPECT_EQ(Default("HKEY_CLASSES_ROOT\\.isp"), "PKScriptFile");
    EXPECT_EQ(Default("HKEY_CLASSES_ROOT\\PKScriptFile\\shell\\open\\command"),
              "\"C:\\Program Files\\Pakrona 4.0\\Pakstudio.exe\" %1");
    EXPECT_FALSE(Exists(std::string(kToolFolder) + "\\PKAssociate.reg"));
    EXPECT_EQ(Setting("&9993837", "$B$7$C"), "#&#&(@)");

    Register();
    EXPECT_EQ(RegeditRuns(), 1);

    // Deleting the setting registers again.
    Set("&9993837", "$B$7$C", "#&#&(@)!");
    Register();
    EXPECT_EQ(RegeditRuns(), 2);
}

TEST_F(FileTypesTest, AFileThatCannotBeWrittenIsTriedAgainAtTheNextStart) {
    std::filesystem::remove_all(HostPath(kToolFolder));
    Register();
    EXPECT_EQ(RegeditRuns(), 0);
    EXPECT_EQ(Setting("&9993837", "$B$7$C"), "<missing>");

    std::filesystem::create_directories(HostPath(kToolFolder));
    Register();
    EXPECT_EQ(RegeditRuns(), 1);
}

} // namespace
} // namespace workspace
