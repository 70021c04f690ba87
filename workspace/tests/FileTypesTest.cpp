// workspace/tests/FileTypesTest.cpp: the association script and the one-time registration of .scp and .isp.
#include "workspace/FileTypes.h"
#include "common/RegistryFile.h"
#include "workspace/tests/WorkspaceFixture.h"

#include <gtest/gtest.h>

namespace workspace {
namespace {

using testing::kProgramPath;
using testing::kToolFolder;

TEST(AssociationScriptTest, LinesForTheToolFolder) {
    const std::string p = "C:\\\\Program Files\\\\Pakrona 4.0\\\\Pakstudio.exe";
    const std::string classes = "[HKEY_CURRENT_USER\\Software\\Classes\\";
    const std::vector<std::string> expected = {"Windows Registry Editor Version 5.00",
                                               "",
                                               classes + ".scp]",
                                               "@=\"PKScriptFile\"",
                                               "",
                                               classes + ".isp]",
                                               "@=\"PKScriptFile\"",
                                               "",
                                               classes + ".scp\\DefaultIcon]",
                                               "@=\"" + p + ",1\"",
                                               "",
                                               "",
                                               classes + ".isp\\DefaultIcon]",
                                               "@=\"" + p + ",1\"",
                                               "",
                                               classes + "PKScriptFile]",
                                               "@=\"Файл скрипта Pakrona\"",
                                               "",
                                               classes + "PKScriptFile\\DefaultIcon]",
                                               "@=\"" + p + ",1\"",
                                               "",
                                               classes + "PKScriptFile\\shell\\open\\command]",
                                               "@=\"\\\"" + p + "\\\" %1\"",
                                               ""};
    EXPECT_EQ(common::regfile::ReadLines(AssociationScript(kProgramPath)), expected);
}

class FileTypesTest : public testing::WorkspaceFixture {
  protected:
    void Register() {
        platform::AppSettings settings(registry_, "Pakronix");
        RegisterScriptFileTypes(platform_, settings, kProgramPath);
    }
    std::string Default(std::string_view key) { return registry_.GetString(key, ""); }
    static constexpr std::string_view kScp = "HKEY_CURRENT_USER\\Software\\Classes\\.scp";
};

// Registered for the user: a standard user may write there without any consent prompt, and no other
// program (the registry editor would ask an administrator's consent) is started.
TEST_F(FileTypesTest, FirstStartRegistersForTheUserLaterStartsDoNothing) {
    Register();
    EXPECT_TRUE(processes_.started.empty());
    EXPECT_EQ(Default(kScp), "PKScriptFile");
    EXPECT_EQ(Default("HKEY_CURRENT_USER\\Software\\Classes\\.isp"), "PKScriptFile");
    EXPECT_EQ(Default("HKEY_CURRENT_USER\\Software\\Classes\\PKScriptFile\\shell\\open\\command"),
              "\"C:\\Program Files\\Pakrona 4.0\\Pakstudio.exe\" %1");
    EXPECT_FALSE(registry_.KeyExists("HKEY_LOCAL_MACHINE\\Software\\Classes\\.scp"));
    EXPECT_EQ(Setting("&9993837", "$B$7$C"), "#&#&(@)");

    // Registered once: what the user changed later stays.
    ASSERT_TRUE(registry_.DeleteKey(kScp).ok());
    Register();
    EXPECT_FALSE(registry_.KeyExists(kScp));

    // Deleting the setting registers again.
    Set("&9993837", "$B$7$C", "#&#&(@)!");
    Register();
    EXPECT_EQ(Default(kScp), "PKScriptFile");
}

// PKAssociate.reg was written beside the program, where a standard user may not write: the types were
// never registered and every start tried again. Nothing is written into the tool folder now.
TEST_F(FileTypesTest, AToolFolderNobodyMayWriteStillRegisters) {
    std::filesystem::remove_all(HostPath(kToolFolder));
    Register();
    EXPECT_EQ(Default(kScp), "PKScriptFile");
    EXPECT_EQ(Setting("&9993837", "$B$7$C"), "#&#&(@)");
    EXPECT_FALSE(std::filesystem::exists(HostPath(kToolFolder)));
}

} // namespace
} // namespace workspace
