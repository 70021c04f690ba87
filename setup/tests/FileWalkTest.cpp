// setup/tests/FileWalkTest.cpp: the group table and the walk's decisions: payload numbers that do not
// depend on the choices, the group gate, the setup types, and names that must not leave their folder.
#include "setup/FileWalk.h"

#include "common/LineFile.h"
#include "setup/tests/FileListLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace setup {
namespace {

using testing::Concat;
using testing::Group;
using testing::Lines;

// Writes the lines out and parses them back, so each test goes through the same file-list reader a
// package does.
common::package::FileList Read(const Lines& lines) {
    return common::package::ReadFileList(common::linefile::WriteLines(lines));
}

// "N>folder\name" for each copied line, in order.
std::vector<std::string> Copies(const WalkPlan& plan) {
    // Only copying steps are kept; refused, skipped and special steps are left out.
    std::vector<std::string> copies;
    for (const WalkStep& step : plan.steps) {
        if (step.copies)
            copies.push_back(std::to_string(step.payloadNumber) + ">" + step.folder + "\\" + step.name);
    }
    return copies;
}

// Three main-group files, then Docs with flag 1 and Extras with flag 0. Payload numbers run 1 to 6
// by position in the list.
const Lines kMainAndTwoGroups = Concat({{"a.exe", "b.dll", "c.txt"},
                                        Group("Docs", "\\docs", "1"),
                                        {"d1.txt", "d2.txt"},
                                        Group("Extras", "\\extras", "0"),
                                        {"e.txt"}});

// Row 0 is the added main group, so group 0 (Docs) maps to row 1. A list that opens with a group
// has no main row, and its first group is row 0. A group without a ModifyFlag pair gets
// alwaysInstall 0.
TEST(GroupTableTest, MainGroupRowComesFirstUnlessTheListBeginsWithAGroup) {
    const GroupTable withMain = BuildGroupTable(Read(kMainAndTwoGroups));
    ASSERT_EQ(withMain.rows.size(), 3u);
    EXPECT_FALSE(withMain.beginsWithGroup);
    EXPECT_TRUE(withMain.rows[0].isMainGroup);
    EXPECT_EQ(withMain.rows[0].alwaysInstall, 1);
    EXPECT_EQ(withMain.rows[1].folder, "\\docs");
    EXPECT_EQ(withMain.rows[1].alwaysInstall, 1);
    EXPECT_EQ(withMain.rows[2].alwaysInstall, 0);
    EXPECT_EQ(withMain.RowOfGroup(0), 1);
    EXPECT_TRUE(withMain.hasGroupFolder);

    const GroupTable groupsOnly = BuildGroupTable(Read(Concat({Group("One", "\\one", nullptr), {"x"}})));
    ASSERT_EQ(groupsOnly.rows.size(), 1u);
    EXPECT_TRUE(groupsOnly.beginsWithGroup);
    EXPECT_EQ(groupsOnly.rows[0].alwaysInstall, 0) << "no ModifyFlag pair";
    EXPECT_EQ(groupsOnly.RowOfGroup(0), 0);
}

// A group lacking a Path pair, or a list without groups, leaves hasGroupFolder false.
TEST(GroupTableTest, NoPathValueMeansNoGroupFolder) {
    EXPECT_FALSE(BuildGroupTable(Read({"a", "[Group]", "Name", "G"})).hasGroupFolder);
    EXPECT_FALSE(BuildGroupTable(Read({"a", "b"})).hasGroupFolder);
}

// custom is a copy with the Extras row deselected. Each Case holds a reference, so both tables
// must outlive the loop.
TEST(FileWalkTest, SetupTypesAndDeselectedGroups) {
    const common::package::FileList list = Read(kMainAndTwoGroups);
    GroupTable custom = BuildGroupTable(list);
    custom.rows[2].selected = false;
    struct Case {
        const char* what;
        SetupType type;
        const GroupTable& table;
        std::vector<std::string> copies;
    };
    const GroupTable all = BuildGroupTable(list);
    const Case cases[] = {
        {"Full copies every group",
         SetupType::Full,
         all,
         {"1>D:\\App\\a.exe", "2>D:\\App\\b.dll", "3>D:\\App\\c.txt", "4>D:\\App\\docs\\d1.txt",
          "5>D:\\App\\docs\\d2.txt", "6>D:\\App\\extras\\e.txt"}},
        // The main group's files are installed under Typical too: the component dialog shows them as
        // always installed.
        {"Typical skips the optional group",
         SetupType::Typical,
         all,
         {"1>D:\\App\\a.exe", "2>D:\\App\\b.dll", "3>D:\\App\\c.txt", "4>D:\\App\\docs\\d1.txt",
          "5>D:\\App\\docs\\d2.txt"}},
        {"Custom skips the deselected group",
         SetupType::Custom,
         custom,
         {"1>D:\\App\\a.exe", "2>D:\\App\\b.dll", "3>D:\\App\\c.txt", "4>D:\\App\\docs\\d1.txt",
          "5>D:\\App\\docs\\d2.txt"}},
    };
    // Joining the install root "D:\App" with each group's path gives the folders in the expected
    // lines.
    for (const Case& c : cases)
        EXPECT_EQ(Copies(PlanWalk(list, c.table, c.type, "D:\\App")), c.copies) << c.what;
}

// The folders the walk makes, in order, without repeats in a row.
std::vector<std::string> Folders(const WalkPlan& plan) {
    // Consecutive repeats are collapsed, so a group's folder appears once for its run of steps.
    std::vector<std::string> folders;
    for (const WalkStep& step : plan.steps) {
        if (!step.folder.empty() && (folders.empty() || folders.back() != step.folder))
            folders.push_back(step.folder);
    }
    return folders;
}

// A group without files (an empty imported folder) got no folder: only copies made folders.
TEST(FileWalkTest, GroupPassingTheGateGetsItsFolderWithoutFiles) {
    // The rows are 0 main, 1 Empty, 2 Off and 3 G. Deselected Off gets no folder, while Empty gets
    // "C:\P\empty" with no files. x is number 2, as the header lines take no payload number.
    const common::package::FileList list = Read(Concat(
        {{"a"}, Group("Empty", "\\empty", "1"), Group("Off", "\\off", "1"), Group("G", "\\g", "1"), {"x"}}));
    GroupTable table = BuildGroupTable(list);
    table.rows[2].selected = false;
    const WalkPlan plan = PlanWalk(list, table, SetupType::Custom, "C:\\P");
    EXPECT_EQ(Folders(plan), (std::vector<std::string>{"C:\\P", "C:\\P\\empty", "C:\\P\\g"}));
    EXPECT_EQ(Copies(plan), (std::vector<std::string>{"1>C:\\P\\a", "2>C:\\P\\g\\x"}));
}

// Typical took each group's own flag; the walk keeps the last ModifyFlag read, so a group without one
// (an imported folder) follows the group before it.
TEST(FileWalkTest, TypicalCarriesTheLastModifyFlagToGroupsWithoutOne) {
    // " 0" with a leading blank still counts as off, so Optional's z is skipped. Imported2 has no
    // flag and follows Optional, so w is skipped too. Imported follows Always, so y is copied.
    const common::package::FileList list = Read(Concat({Group("Always", "\\a", "1"),
                                                        {"x"},
                                                        Group("Imported", "\\i", nullptr),
                                                        {"y"},
                                                        Group("Optional", "\\o", " 0"),
                                                        {"z"},
                                                        Group("Imported2", "\\j", nullptr),
                                                        {"w"}}));
    EXPECT_EQ(Copies(PlanWalk(list, BuildGroupTable(list), SetupType::Typical, "C:\\P")),
              (std::vector<std::string>{"1>C:\\P\\a\\x", "2>C:\\P\\i\\y"}));
}

// Deselecting G1 skips x and y without renumbering, so z keeps 6, its number in the full list.
TEST(FileWalkTest, DeselectedGroupKeepsTheNumbersOfTheFollowingGroup) {
    const common::package::FileList list = Read(
        Concat({{"a", "b", "c"}, Group("G1", "\\g1", "0"), {"x", "y"}, Group("G2", "\\g2", "0"), {"z"}}));
    GroupTable table = BuildGroupTable(list);
    table.rows[1].selected = false;
    EXPECT_EQ(Copies(PlanWalk(list, table, SetupType::Custom, "C:\\P")),
              (std::vector<std::string>{"1>C:\\P\\a", "2>C:\\P\\b", "3>C:\\P\\c", "6>C:\\P\\g2\\z"}));
}

// The empty line, the name climbing out and the absolute name keep numbers 2 to 4, so b stays 5.
// copyCount counts only real copies.
TEST(FileWalkTest, EmptyAndUnsafeNamesCopyNothingButKeepTheirNumbers) {
    const common::package::FileList list = Read({"a", "", "..\\evil.exe", "C:\\x.sys", "b"});
    const WalkPlan plan = PlanWalk(list, BuildGroupTable(list), SetupType::Full, "C:\\P");
    EXPECT_EQ(Copies(plan), (std::vector<std::string>{"1>C:\\P\\a", "5>C:\\P\\b"}));
    EXPECT_EQ(plan.copyCount, 2);
}

// An empty path, one climbing out of the root, another drive and a UNC share each leave the
// group's file uncopied. The main group's file is still copied.
TEST(FileWalkTest, GroupWithoutSafeFolderCopiesNothing) {
    const struct {
        const char* path;
    } cases[] = {{""}, {"\\..\\..\\Windows"}, {"D:\\elsewhere"}, {"\\\\server\\share"}};
    for (const auto& c : cases) {
        const common::package::FileList list = Read(Concat({{"a"}, Group("G", c.path, "1"), {"g"}}));
        EXPECT_EQ(Copies(PlanWalk(list, BuildGroupTable(list), SetupType::Full, "C:\\P")),
                  (std::vector<std::string>{"1>C:\\P\\a"}))
            << c.path;
    }
}

// "folder\\name: cause" for each refused line, in order.
std::vector<std::string> Refused(const WalkPlan& plan) {
    // Name refusals record the path joined under the root. Folder refusals record the group's raw
    // path, as the expected strings show.
    std::vector<std::string> refused;
    for (const WalkStep& step : plan.steps) {
        if (step.refusal != Refusal::None)
            refused.push_back(step.refused + (step.refusal == Refusal::UnsafeName ? ": name" : ": folder"));
    }
    return refused;
}

// Unsafe lines were skipped in silence and Setup reported success.
TEST(FileWalkTest, UnsafeLinesThatWouldBeInstalledAreRefused) {
    // The rows are 0 main, 1 Bad, 2 BadOptional, 3 Off and 4 Good. Empty names are never refused,
    // and CON is refused as a name. Under Custom, deselected Off goes unrefused, while BadOptional
    // is refused despite flag 0. Under Typical the flags decide: BadOptional is skipped and Off is
    // refused.
    const common::package::FileList list = Read(Concat({{"a", "..\\evil.exe", ""},
                                                        Group("Bad", "\\..\\..\\Windows", "1"),
                                                        {"win.ini", ""},
                                                        Group("BadOptional", "D:\\x", "0"),
                                                        {"o.txt"},
                                                        Group("Off", "\\..\\off", "1"),
                                                        {"off.txt"},
                                                        Group("Good", "\\g", "1"),
                                                        {"CON"}}));
    GroupTable table = BuildGroupTable(list);
    table.rows[3].selected = false;
    const struct {
        const char* what;
        SetupType type;
        std::vector<std::string> refused;
    } cases[] = {
        {"Custom: not the group left out",
         SetupType::Custom,
         {"C:\\P\\..\\evil.exe: name", "\\..\\..\\Windows\\win.ini: folder", "D:\\x\\o.txt: folder",
          "C:\\P\\g\\CON: name"}},
        {"Typical: not the optional group",
         SetupType::Typical,
         {"C:\\P\\..\\evil.exe: name", "\\..\\..\\Windows\\win.ini: folder", "\\..\\off\\off.txt: folder",
          "C:\\P\\g\\CON: name"}},
    };
    for (const auto& c : cases) {
        const WalkPlan plan =
            PlanWalk(list, c.type == SetupType::Custom ? table : BuildGroupTable(list), c.type, "C:\\P");
        EXPECT_EQ(Refused(plan), c.refused) << c.what;
        EXPECT_EQ(Copies(plan), (std::vector<std::string>{"1>C:\\P\\a"})) << c.what;
    }
}

// Without a main row, G2 is rows[1]. Under Custom it is installed despite flag 0 until that row is
// deselected.
TEST(FileWalkTest, ListBeginningWithAGroupInstallsItsLastGroupFromItsOwnRow) {
    const common::package::FileList list =
        Read(Concat({Group("G1", "\\g1", "1"), {"x"}, Group("G2", "\\g2", "0"), {"y"}}));
    GroupTable table = BuildGroupTable(list);
    EXPECT_EQ(Copies(PlanWalk(list, table, SetupType::Custom, "C:\\P")),
              (std::vector<std::string>{"1>C:\\P\\g1\\x", "2>C:\\P\\g2\\y"}));
    table.rows[1].selected = false;
    EXPECT_EQ(Copies(PlanWalk(list, table, SetupType::Custom, "C:\\P")),
              (std::vector<std::string>{"1>C:\\P\\g1\\x"}));
}

// The nine group-header lines are each a special step, and x is the tenth. Root "D:\" joins "\g"
// with one separator, and PayloadSource likewise gives "D:\setup12.00".
TEST(FileWalkTest, SpecialLinesAreMarkedAndDriveRootJoinsOnce) {
    const common::package::FileList list = Read(Concat({Group("G", "\\g", "1"), {"x"}}));
    const WalkPlan plan = PlanWalk(list, BuildGroupTable(list), SetupType::Full, "D:\\");
    ASSERT_EQ(plan.steps.size(), 10u);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_TRUE(plan.steps[i].special) << i;
    EXPECT_EQ(Copies(plan), (std::vector<std::string>{"1>D:\\g\\x"}));
    EXPECT_EQ(PayloadSource("D:\\", 12), "D:\\setup12.00");
    EXPECT_EQ(PayloadSource("C:\\pkg", 3), "C:\\pkg\\setup3.00");
}

} // namespace
} // namespace setup
