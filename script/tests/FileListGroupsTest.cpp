// Tests of the program groups of a script's file list: which entries are group lines, which group each
// file belongs to, and the blocks the group dialog and the folder import append.
#include "script/model/FileListGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace script {
namespace {

// Builds a PairList whose two sequences always have the same length, one pair per entry.
PairList FileListOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    PairList list;
    for (const auto& [display, partner] : entries) {
        list.display.push_back(display);
        list.partner.push_back(partner);
    }
    return list;
}

// Two blocks: the first has no "ModifyFlag" pair, and its files are interrupted by a stray "Name"
// keyword. The second block ends with the flag "1".
TEST(FileListGroupsTest, ClassifiesEntriesAndGroups) {
    const PairList files = FileListOf({
        {"readme.txt", "C:\\src\\readme.txt"}, // 0: before the first block, no group
        {"[Group]", ""},                       // 1
        {"Name", ""},
        {"Программа", ""},
        {"Path", ""},
        {"\\Программа", ""},
        {"Desc", ""},
        {"Основные файлы", ""},            // 7
        {"app.exe", "C:\\src\\app.exe"},   // 8
        {"Name", "C:\\src\\Name"},         // 9: a keyword is a group line, whatever its partner
        {"data.bin", "C:\\src\\data.bin"}, // 10: follows a keyword: a group line
        {"[Group]", ""},                   // 11
        {"Name", ""},
        {"Шрифты", ""},
        {"Path", ""},
        {"\\Fonts", ""},
        {"Desc", ""},
        {"", ""},
        {"ModifyFlag", ""},
        {"1", ""},                         // 19
        {"font.ttf", "C:\\src\\font.ttf"}, // 20
    });
    const common::package::FileList list = ClassifyFileList(files);
    // Classification must give exactly one line per entry, or the index checks below would compare
    // the wrong entries.
    ASSERT_EQ(list.lines.size(), files.display.size());
    // Entries 0, 8 and 20 are files. Entry 9 is a keyword among the first group's files and entry
    // 10 is its value, so both are group lines.
    const std::vector<std::size_t> groupLines = {1,  2,  3,  4,  5,  6,  7,  9,  10,
                                                 11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (std::size_t i = 0; i < files.display.size(); ++i) {
        const bool expected = std::find(groupLines.begin(), groupLines.end(), i) != groupLines.end();
        EXPECT_EQ(IsGroupLine(list, i), expected) << i;
    }
    EXPECT_FALSE(IsGroupLine(list, files.display.size()));

    ASSERT_EQ(list.groups.size(), 2u);
    EXPECT_EQ(list.groups[0].name, "data.bin"); // the later "Name" pair renames the group
    EXPECT_EQ(list.groups[0].path, "\\Программа");
    EXPECT_EQ(list.groups[0].description, "Основные файлы");
    EXPECT_FALSE(list.groups[0].alwaysInstall); // no "ModifyFlag" pair reads as 0
    EXPECT_EQ(list.groups[1].name, "Шрифты");
    EXPECT_TRUE(list.groups[1].alwaysInstall);

    // Entry 0 comes before any block, so it belongs to group -1. Entry 8 is the first group's only
    // file, since 9 and 10 are group lines. Group 2 does not exist and has no files.
    EXPECT_EQ(GroupFiles(list, -1), std::vector<std::size_t>({0}));
    EXPECT_EQ(GroupFiles(list, 0), std::vector<std::size_t>({8}));
    EXPECT_EQ(GroupFiles(list, 1), std::vector<std::size_t>({20}));
    EXPECT_TRUE(GroupFiles(list, 2).empty());
}

// "a\r\nb" is written with a blank in place of the break, so there are still four lines and entry
// 1 stays a file. A leading empty text is a file line, not a group line.
TEST(FileListGroupsTest, EntryIndicesSurviveLineBreaksAndEmptyTexts) {
    const PairList files = FileListOf({{"", ""}, {"a\r\nb", "x"}, {"[Group]", ""}, {"", ""}});
    const common::package::FileList list = ClassifyFileList(files);
    ASSERT_EQ(list.lines.size(), 4u);
    EXPECT_FALSE(IsGroupLine(list, 0));
    EXPECT_FALSE(IsGroupLine(list, 1));
    EXPECT_TRUE(IsGroupLine(list, 2));
    EXPECT_TRUE(IsGroupLine(list, 3)); // the empty entry after "[Group]" is its value
    // An empty list classifies to no lines at all.
    EXPECT_TRUE(ClassifyFileList(PairList()).lines.empty());
}

// Appends a block after one file entry for true, false and no flag. Nine lines end with
// "ModifyFlag" and "1" or "0"; seven lines have no flag pair. Every new partner is empty.
TEST(FileListGroupsTest, AppendsBlocksOfNineOrSevenLines) {
    struct Case {
        std::optional<bool> alwaysInstall;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, {"a.exe", "[Group]", "Name", "Г", "Path", "\\Г", "Desc", "Описание", "ModifyFlag", "1"}},
        {false, {"a.exe", "[Group]", "Name", "Г", "Path", "\\Г", "Desc", "Описание", "ModifyFlag", "0"}},
        {std::nullopt, {"a.exe", "[Group]", "Name", "Г", "Path", "\\Г", "Desc", "Описание"}},
    };
    for (const Case& c : cases) {
        PairList files = FileListOf({{"a.exe", "C:\\a.exe"}});
        AppendGroupBlock(files, "Г", "\\Г", "Описание", c.alwaysInstall);
        EXPECT_EQ(files.display, c.expected);
        std::vector<std::string> partners(c.expected.size());
        partners[0] = "C:\\a.exe";
        EXPECT_EQ(files.partner, partners);
        // With no flag pair, the flag reads as 0, hence value_or(false).
        EXPECT_EQ(ClassifyFileList(files).groups.at(0).alwaysInstall, c.alwaysInstall.value_or(false));
    }
}

// With two display texts and one partner, the append first gives "b.exe" an empty partner. The
// block then starts at index 2 in both sequences.
TEST(FileListGroupsTest, AppendAfterAnOddSectionKeepsTheBlockInStep) {
    PairList files;
    files.display = {"a.exe", "b.exe"};
    files.partner = {"C:\\a.exe"};
    AppendGroupBlock(files, "G", "\\G", "", std::nullopt);
    ASSERT_EQ(files.display.size(), files.partner.size());
    EXPECT_EQ(files.partner[1], "");
    EXPECT_EQ(files.display[2], "[Group]");
}

// ClearList(Fonts) leaves the file list alone. ClearAllLists then empties the pair lists and the
// line lists alike, while programName keeps "P".
TEST(FileListGroupsTest, ClearListEmptiesOnlyThatList) {
    Script script;
    script.files = FileListOf({{"a", "b"}});
    script.fonts = FileListOf({{"f.ttf", "C:\\f.ttf"}});
    script.registryValues = {"[HKEY_CURRENT_USER\\Software]"};
    script.shortcuts = {"D, , , , , , , ,0, "};
    script.programName = "P";
    ClearList(script, ListId::Fonts);
    EXPECT_EQ(script.fonts.Size(), 0u);
    EXPECT_EQ(script.files.Size(), 1u);
    ClearAllLists(script);
    EXPECT_EQ(script.files.Size(), 0u);
    EXPECT_TRUE(script.registryValues.empty());
    EXPECT_TRUE(script.shortcuts.empty());
    EXPECT_EQ(script.programName, "P");
}

} // namespace
} // namespace script
