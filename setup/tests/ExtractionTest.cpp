// setup/tests/ExtractionTest.cpp: the temporary extraction folder, the extractor's command line, and the
// folder's preparation and removal, including a link planted under the folder's name.
#include "setup/Extraction.h"
#include "ArchivePassword.h"
#include "setup/tests/SetupFixture.h"

namespace setup::testing {
namespace {

// TEMP is used after trimming blanks and any trailing backslash. A blank-only TEMP falls through
// to TMP, and with both empty the fallback is C:\Temp. Every result ends in a backslash.
TEST(ExtractionRulesTest, TempFolderFromTempThenTmpThenFallback) {
    const struct {
        const char* temp;
        const char* tmp;
        const char* folder;
    } cases[] = {
        {"C:\\WINDOWS\\TEMP", "", "C:\\WINDOWS\\TEMP\\~PK400SET_tmp\\"},
        {"C:\\TEMP\\", "", "C:\\TEMP\\~PK400SET_tmp\\"},
        {"  C:\\T  ", "D:\\X", "C:\\T\\~PK400SET_tmp\\"},
        {"   ", "D:\\X", "D:\\X\\~PK400SET_tmp\\"},
        {"", "", "C:\\Temp\\~PK400SET_tmp\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TempFolderFor(c.temp, c.tmp), c.folder) << c.temp << "|" << c.tmp;
}

// Only the password's length is checked, along with its place after "-hp". A drive root "D:\"
// gives "D:\setup.rar" with no doubled separator. The destination loses its trailing backslash
// inside the quotes.
TEST(ExtractionRulesTest, CommandLineAndExtractorByFullPath) {
    const std::string password(common::kArchivePassword);
    EXPECT_EQ(password.size(), 13u);
    EXPECT_EQ(ExtractorArguments(password, "C:\\My Pkg", "C:\\T\\~PK400SET_tmp\\"),
              "-y -hp" + password + " -y e \"C:\\My Pkg\\setup.rar\" \"C:\\T\\~PK400SET_tmp\"");
    EXPECT_EQ(ExtractorArguments(password, "D:\\", "C:\\T\\~PK400SET_tmp\\"),
              "-y -hp" + password + " -y e \"D:\\setup.rar\" \"C:\\T\\~PK400SET_tmp\"");
    EXPECT_EQ(ExtractorPath("C:\\My Pkg"), "C:\\My Pkg\\UnRAR.exe");
    EXPECT_EQ(ExtractorPath("D:\\"), "D:\\UnRAR.exe");
}

class TempFolderTest : public SetupFixture {
  protected:
    // Maps a relative path under the fixture's root_. The assertions treat a path such as
    // "C:\T\..." given to fs_ as Host("T/...").
    std::filesystem::path Host(const std::string& relative) const { return root_ / relative; }
    // Creates any missing parent folders and a one-byte file.
    void Touch(const std::string& relative) {
        std::filesystem::create_directories(Host(relative).parent_path());
        std::ofstream(Host(relative)) << "x";
    }
};

// Only the leftover payload name setup5.00 is deleted, even though it is read-only. Other files in
// the folder survive, and preparation still reports success.
TEST_F(TempFolderTest, PrepareDeletesLeftoverPayloadOnly) {
    Touch("T/~PK400SET_tmp/setup5.00");
    Touch("T/~PK400SET_tmp/keep.txt");
    std::filesystem::permissions(Host("T/~PK400SET_tmp/setup5.00"), std::filesystem::perms::owner_read);
    EXPECT_TRUE(PrepareTempFolder(fs_, "C:\\T\\~PK400SET_tmp\\"));
    EXPECT_FALSE(std::filesystem::exists(Host("T/~PK400SET_tmp/setup5.00")));
    EXPECT_TRUE(std::filesystem::exists(Host("T/~PK400SET_tmp/keep.txt")));
}

TEST_F(TempFolderTest, PrepareMakesMissingFolders) {
    // Every missing folder on the path, not just the last, is created.
    EXPECT_TRUE(PrepareTempFolder(fs_, "C:\\a\\b\\~PK400SET_tmp\\"));
    EXPECT_TRUE(std::filesystem::is_directory(Host("a/b/~PK400SET_tmp")));
}

// A directory link standing where the temp folder belongs is replaced by a real folder, and the
// file in the link's target is left in place. The second half checks that removal deletes the link
// itself.
TEST_F(TempFolderTest, PlantedLinkIsRemovedNotFollowed) {
    Touch("victim/setup1.00");
    std::filesystem::create_directories(Host("T"));
    std::filesystem::create_directory_symlink(Host("victim"), Host("T/~PK400SET_tmp"));
    EXPECT_TRUE(PrepareTempFolder(fs_, "C:\\T\\~PK400SET_tmp\\"));
    EXPECT_FALSE(std::filesystem::is_symlink(Host("T/~PK400SET_tmp")));
    EXPECT_TRUE(std::filesystem::is_directory(Host("T/~PK400SET_tmp")));
    EXPECT_TRUE(std::filesystem::exists(Host("victim/setup1.00"))) << "the link's target is left alone";

    std::filesystem::remove(Host("T/~PK400SET_tmp"));
    std::filesystem::create_directory_symlink(Host("victim"), Host("T/~PK400SET_tmp"));
    RemoveTempFolder(fs_, "C:\\T\\~PK400SET_tmp\\");
    // symlink_status looks at the link itself, so a link left behind would still count as existing
    // here.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Host("T/~PK400SET_tmp"))));
    EXPECT_TRUE(std::filesystem::exists(Host("victim/setup1.00")));
}

// Numbered payload files and an extractor's partial temp file are removed, then the emptied
// folder. An empty path and a missing folder must just return.
TEST_F(TempFolderTest, RemoveDeletesPayloadAndTheEmptyFolder) {
    Touch("T/~PK400SET_tmp/setup1.00");
    Touch("T/~PK400SET_tmp/setup12.00");
    Touch("T/~PK400SET_tmp/~rar0a1b2c3d.tmp"); // what an extractor stopped mid-file leaves
    RemoveTempFolder(fs_, "C:\\T\\~PK400SET_tmp\\");
    EXPECT_FALSE(std::filesystem::exists(Host("T/~PK400SET_tmp")));
    RemoveTempFolder(fs_, "");
    RemoveTempFolder(fs_, "C:\\missing\\~PK400SET_tmp\\");
}

// A file not named like payload stays, and with it the folder.
TEST_F(TempFolderTest, RemoveKeepsFilesThatAreNotItsOwn) {
    Touch("T/~PK400SET_tmp/setup1.00");
    Touch("T/~PK400SET_tmp/notes.txt");
    RemoveTempFolder(fs_, "C:\\T\\~PK400SET_tmp\\");
    EXPECT_FALSE(std::filesystem::exists(Host("T/~PK400SET_tmp/setup1.00")));
    EXPECT_TRUE(std::filesystem::exists(Host("T/~PK400SET_tmp/notes.txt")));
}

} // namespace
} // namespace setup::testing
