// Tests of the uninstaller's file-list walk: classification, folders, and lines that would lead outside
// the installation folder.
#include "unpak/RemovalPlan.h"

#include <gtest/gtest.h>

namespace unpak {
namespace {

// One row per input line: the action the plan must choose, the full path for a Delete line (empty
// for every other action), and the count of non-empty lines handled so far, which is 0 on a
// skipped empty line.
struct Expected {
    LineAction action;
    std::string path;
    int processed;
};

// The size is checked with ASSERT so that the loop never indexes past the plan. Each mismatch
// names the line index, and an action mismatch also shows that line's text.
void ExpectPlan(const RemovalPlan& plan, const std::vector<Expected>& expected) {
    ASSERT_EQ(plan.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(plan.lines[i].action, expected[i].action) << "line " << i << " " << plan.lines[i].text;
        EXPECT_EQ(plan.lines[i].path, expected[i].path) << "line " << i;
        EXPECT_EQ(plan.lines[i].processed, expected[i].processed) << "line " << i;
    }
}

// Keywords match only in their exact case: "path" is deleted as a file, while "Path" after "Name"
// is still a group line, and the line after it, "Path" again, is taken as its value. "\\Tools"
// sets the folder for tool.dll. The two empty lines are skipped without counting, so "text" is
// numbered 11, and x.txt still lands in Tools.
TEST(RemovalPlanTest, ClassifiesEveryLine) {
    const RemovalPlan plan = PlanFileRemoval({"app.exe", "UnPak.EXE", "path", "[Group]", "Name", "Path",
                                              "Path", "\\Tools", "tool.dll", "Desc", "", "", "text", "x.txt"},
                                             "C:\\Prog", "C:\\Prog");
    ExpectPlan(plan, {
                         {LineAction::Delete, "C:\\Prog\\app.exe", 1},
                         {LineAction::KeepUninstaller, "", 2},
                         {LineAction::Delete, "C:\\Prog\\path", 3}, // a keyword in other case is a file
                         {LineAction::Group, "", 4},
                         {LineAction::Group, "", 5},
                         {LineAction::Group, "", 6}, // "Path" after "Name" is still a keyword
                         {LineAction::Group, "", 7},
                         {LineAction::Group, "", 8}, // the value of the second "Path"
                         {LineAction::Delete, "C:\\Prog\\Tools\\tool.dll", 9},
                         {LineAction::Group, "", 10},
                         {LineAction::Skip, "", 0},
                         {LineAction::Skip, "", 0},
                         {LineAction::Group, "", 11}, // empty lines do not become the previous line
                         {LineAction::Delete, "C:\\Prog\\Tools\\x.txt", 12},
                     });
}

// The empty line after "Path" is skipped and is not taken as its value, so "\\G" becomes the
// value. The folder D:\App\G is recorded once.
TEST(RemovalPlanTest, EmptyPathValueLeavesTheNextLineToBeThePath) {
    const RemovalPlan plan = PlanFileRemoval({"[Group]", "Path", "", "\\G", "a.txt"}, "D:\\App", "D:\\App");
    ExpectPlan(plan, {
                         {LineAction::Group, "", 1},
                         {LineAction::Group, "", 2},
                         {LineAction::Skip, "", 0},
                         {LineAction::Group, "", 3},
                         {LineAction::Delete, "D:\\App\\G\\a.txt", 4},
                     });
    EXPECT_EQ(plan.folders, (std::vector<std::string>{"D:\\App\\G"}));
}

// The folder is given as "D:\\" and as "D:". The file before any Path gets a single separator,
// "D:\\a.txt", and "\\B" gives the group folder D:\B.
TEST(RemovalPlanTest, FilesBeforeTheFirstPathLieInTheFolderAsPDatNamesIt) {
    const RemovalPlan plan = PlanFileRemoval({"a.txt", "[Group]", "Path", "\\B", "b.txt"}, "D:\\", "D:");
    EXPECT_EQ(plan.lines[0].path, "D:\\a.txt");
    EXPECT_EQ(plan.lines[4].path, "D:\\B\\b.txt");
    EXPECT_EQ(plan.folders, (std::vector<std::string>{"D:\\B"}));
}

// The whole folder comes first. When it has more than one level, each prefix follows from the top
// down, ending with the full folder again: "A\\B" gives "A\\B", "A", "A\\B". A single level gives
// only itself.
TEST(RemovalPlanTest, GroupFolderEntries) {
    const struct {
        std::string folder;
        std::vector<std::string> entries;
    } cases[] = {
        {"\\A", {"\\A"}},
        // Without its leading backslash the parent level was never tried.
        {"A\\B", {"A\\B", "A", "A\\B"}},
        {"A", {"A"}},
        {"A\\B\\C", {"A\\B\\C", "A", "A\\B", "A\\B\\C"}},
        {"\\A\\B", {"\\A\\B", "\\A", "\\A\\B"}},
        {"\\A\\B\\C", {"\\A\\B\\C", "\\A", "\\A\\B", "\\A\\B\\C"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupFolderEntries(c.folder), c.entries) << c.folder;
}

// The groups give entries [\A] and [\A\B, \A, \A\B]. Joined in order and read from the last entry
// back, prefixed by C:\P, they give \A\B, \A, \A\B, \A.
TEST(RemovalPlanTest, FoldersAreTriedFromTheLastEntry) {
    const RemovalPlan plan =
        PlanFileRemoval({"[Group]", "Path", "\\A", "[Group]", "Path", "\\A\\B"}, "C:\\P", "C:\\P");
    EXPECT_EQ(plan.folders, (std::vector<std::string>{"C:\\P\\A\\B", "C:\\P\\A", "C:\\P\\A\\B", "C:\\P\\A"}));
}

// A file line that climbs with "..", holds a backslash, names a drive, or is the device name "CON"
// is FileOutside with no path. A Path that climbs out or names a drive is GroupOutside, and its
// files are FileOutside until a Path inside the folder follows. Each such line still counts toward
// processed.
TEST(RemovalPlanTest, NothingOutsideTheInstallationFolderIsPlanned) {
    const RemovalPlan plan = PlanFileRemoval(
        {"..\\boot.ini", "sub\\a.dll", "C:x.dll", "CON", "[Group]", "Path", "\\..\\..\\WINDOWS", "win.ini",
         "[Group]", "Path", "C:\\WINDOWS", "system.ini", "[Group]", "Path", "\\Safe", "ok.txt"},
        "C:\\P", "C:\\P");
    ExpectPlan(plan, {
                         {LineAction::FileOutside, "", 1},
                         {LineAction::FileOutside, "", 2},
                         {LineAction::FileOutside, "", 3},
                         {LineAction::FileOutside, "", 4},
                         {LineAction::Group, "", 5},
                         {LineAction::Group, "", 6},
                         {LineAction::GroupOutside, "", 7},
                         {LineAction::FileOutside, "", 8},
                         {LineAction::Group, "", 9},
                         {LineAction::Group, "", 10},
                         {LineAction::GroupOutside, "", 11},
                         {LineAction::FileOutside, "", 12},
                         {LineAction::Group, "", 13},
                         {LineAction::Group, "", 14},
                         {LineAction::Group, "", 15},
                         {LineAction::Delete, "C:\\P\\Safe\\ok.txt", 16},
                     });
    // Only the group inside the installation folder adds a folder.
    EXPECT_EQ(plan.folders, (std::vector<std::string>{"C:\\P\\Safe"}));
}

} // namespace
} // namespace unpak
