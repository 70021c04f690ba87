// builder/tests/FrmArchivingTest.cpp: the archiver's command line, and the window when Rar.exe is missing.
#include "builder/FrmArchiving.h"
#include "builder/ToolFolder.h"
#include "builder/tests/BuildFixture.h"

namespace builder::testing {
namespace {

// Gives the tests here the full build fixture under their own name.
class FrmArchivingTest : public BuildFixture {};

TEST_F(FrmArchivingTest, CommandLineQuotesFoldersWithBlanks) {
    // A folder containing a blank is quoted, and the password follows -hp with no space.
    EXPECT_EQ(ArchiverArguments("C:\\My Package", "Pw1"),
              "-y -m5 -s -hpPw1 a \"C:\\My Package\\setup.rar\" \"C:\\My Package\\setup*.00\"");
}

TEST_F(FrmArchivingTest, StartsOnlyAfterItsTimerAndUnloadsWhenDone) {
    WriteFile("C:\\My Package\\setup1.00", "payload");
    FrmArchiving window(host_, platform_, "C:\\My Package", std::string(kToolFolder));
    EXPECT_EQ(window.Caption(), "Процесс архивации");
    EXPECT_FALSE(window.controlBox);
    window.Show();
    // Just short of the timer's interval, no process has started yet.
    host_.AdvanceTime(1499);
    EXPECT_TRUE(processes_.started.empty());
    // RunUntilClosed returns true when the window closes within the given limit. The native rar
    // then leaves setup.rar in the folder.
    EXPECT_TRUE(host_.RunUntilClosed(window, 10));
    EXPECT_EQ(window.Result(), ArchivingResult::Done);
    EXPECT_TRUE(Exists("C:\\My Package\\setup.rar"));
}

TEST_F(FrmArchivingTest, MissingArchiverEndsAtOnce) {
    // C:\NoTools holds no Rar.exe, so the window closes without starting anything.
    FrmArchiving window(host_, platform_, "C:\\Pkg", "C:\\NoTools");
    window.Show();
    EXPECT_TRUE(host_.RunUntilClosed(window, 2000));
    EXPECT_EQ(window.Result(), ArchivingResult::NotStarted);
}

} // namespace
} // namespace builder::testing

namespace builder::testing {
namespace {

// A trailing backslash is not doubled, and an empty PROGRAMFILES falls back to "C:\Program Files".
TEST(ToolFolderTest, ProgramFilesWithOrWithoutBackslashOrEmpty) {
    struct Case {
        std::string programFiles;
        std::string expected;
    };
    for (const Case& c :
         {Case{"C:\\Program Files", "C:\\Program Files\\Pakrona 4.0"},
          Case{"D:\\Apps\\", "D:\\Apps\\Pakrona 4.0"}, Case{"", "C:\\Program Files\\Pakrona 4.0"}}) {
        platform::host::HostEnvironment env({{"PROGRAMFILES", c.programFiles}});
        EXPECT_EQ(ToolFolder(env), c.expected);
    }
}

} // namespace
} // namespace builder::testing
