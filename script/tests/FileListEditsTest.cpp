// Tests of the file list tab's rules: chosen files and drive roots, the group name test, the rename rule,
// the entries of a folder import, its progress step, and inserting and removing runs of entries.
#include "script/model/FileListEdits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace script {
namespace {

// Drive roots already end in "\", so no second one is added. Plain folders and UNC shares like
// "\\server\share" get exactly one. Display texts stay the bare names, in the given order.
TEST(FileListEditsTest, ChosenFilesJoinTheirFolderWithOneBackslash) {
    struct Case {
        std::string folder;
        std::vector<std::string> names;
        std::vector<std::string> partners;
    };
    const Case cases[] = {
        {"C:\\", {"a.txt", "b.txt"}, {"C:\\a.txt", "C:\\b.txt"}},
        {"D:\\", {"setup.exe"}, {"D:\\setup.exe"}},
        {"C:\\Мои программы",
         {"Приложение.exe", "b c.dll"},
         {"C:\\Мои программы\\Приложение.exe", "C:\\Мои программы\\b c.dll"}},
        {"\\\\server\\share", {"x.txt"}, {"\\\\server\\share\\x.txt"}},
    };
    for (const Case& c : cases) {
        const PairList entries = ChosenFileEntries(c.folder, c.names);
        EXPECT_EQ(entries.display, c.names) << c.folder;
        EXPECT_EQ(entries.partner, c.partners) << c.folder;
    }
}

// The match is a case-blind prefix test that covers Cyrillic, including Ё against ё. "etup" fails
// because it is not at the start. "setup.exe2" fails because it runs past "setup.exe". An empty
// name is taken by the non-empty list but not by an empty one.
TEST(FileListEditsTest, GroupNameIsTakenByAnyDisplayTextItBegins) {
    const std::vector<std::string> list = {"setup.exe", "[Group]",     "Name",    "Документы",
                                           "Path",      "\\Документы", "ЁЛКА.txt"};
    struct Case {
        std::string name;
        bool taken;
    };
    const Case cases[] = {
        {"Setup", true},       {"SETUP.EXE", true}, {"setup.exe2", false}, {"документ", true},
        {"ДОКУМЕНТЫ", true},   {"ёлка", true},      {"[group]", true},     {"Группа1", false},
        {"\\документы", true}, {"", true},          {"etup", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupNameTaken(list, c.name), c.taken) << c.name;
    EXPECT_FALSE(GroupNameTaken({}, ""));
}

// Entries 1 to 9 form one group block: the keywords and the value after each. "b.dll" follows the
// value "1", not a keyword, so it can be renamed. The trailing empty text, -1 and the size itself
// cannot.
TEST(FileListEditsTest, OnlyFileEntriesOutsideGroupBlocksCanBeRenamed) {
    const std::vector<std::string> list = {"a.exe", "[Group]",  "Name",       "Программа", "Path",  "\\bin",
                                           "Desc",  "Описание", "ModifyFlag", "1",         "b.dll", ""};
    const bool expected[] = {true,  false, false, false, false, false,
                             false, false, false, false, true,  false};
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        EXPECT_EQ(CanRename(list, i), expected[i]) << i;
    EXPECT_FALSE(CanRename(list, -1));
    EXPECT_FALSE(CanRename(list, static_cast<int>(list.size())));
}

// "Sub" after "Name" and after "Desc" has no "\", so it shows whole with an empty partner.
// "\Sub\Deep" after "Path" stays whole. "C:\x" shows "x" and keeps itself as partner.
TEST(FileListEditsTest, ImportEntriesShowNamesAndKeepGroupPathsWhole) {
    const PairList entries = ImportEntries({"C:\\Src\\a.txt", "[Group]", "Name", "Sub", "Path", "\\Sub\\Deep",
                                            "Desc", "Sub", "C:\\Src\\Sub\\b.txt", "C:\\x"});
    const std::vector<std::string> display = {"a.txt",       "[Group]", "Name", "Sub",   "Path",
                                              "\\Sub\\Deep", "Desc",    "Sub",  "b.txt", "x"};
    const std::vector<std::string> partner = {"C:\\Src\\a.txt",      "",     "", "", "", "", "", "",
                                              "C:\\Src\\Sub\\b.txt", "C:\\x"};
    EXPECT_EQ(entries.display, display);
    EXPECT_EQ(entries.partner, partner);
}

// The boundaries are inclusive: 100 items still step by 10 and 101 by 25. 1000 items step by 25
// and 1001 by 50. A count of 0 gets 10.
TEST(FileListEditsTest, ProgressStepGrowsWithTheRun) {
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 10},    {1, 10},    {100, 10},   {101, 25},
                                                         {1000, 25}, {1001, 50}, {100000, 50}};
    for (const auto& [count, step] : cases)
        EXPECT_EQ(ProgressStep(count), step) << count;
}

// Inserting at 1 puts x and y before b. Inserting at 99 clamps to the end, giving a, x, y, b, z.
// Removing {4, 0, 2, 2, 17, -1} takes out z, a and y once each and ignores 17 and -1, leaving x
// and b.
TEST(FileListEditsTest, RunsGoInBeforeAnEntryAndSelectionsComeOutWhole) {
    PairList files{{"a", "b"}, {"A", "B"}};
    InsertEntries(files, 1, PairList{{"x", "y"}, {"X", "Y"}});
    EXPECT_EQ(files.display, (std::vector<std::string>{"a", "x", "y", "b"}));
    EXPECT_EQ(files.partner, (std::vector<std::string>{"A", "X", "Y", "B"}));
    InsertEntries(files, 99, PairList{{"z"}, {"Z"}});
    EXPECT_EQ(files.display.back(), "z");
    RemoveEntries(files, {4, 0, 2, 2, 17, -1});
    EXPECT_EQ(files.display, (std::vector<std::string>{"x", "b"}));
    EXPECT_EQ(files.partner, (std::vector<std::string>{"X", "B"}));

    // An odd pair section leaves display one longer: the run still lands among whole entries.
    PairList odd{{"a", "[Group]"}, {"A"}};
    // Here display has two entries and partner one. Inserting at the end first gives "[Group]" an
    // empty partner, so "C" stays paired with "c".
    InsertEntries(odd, 2, PairList{{"c"}, {"C"}});
    EXPECT_EQ(odd.partner, (std::vector<std::string>{"A", "", "C"}));
}

} // namespace
} // namespace script
