// common/package/tests/FileListTest.cpp: files.lst: the classification rule, the payload numbering walk,
// the groups, and the names and group paths that must not lead out of their folder.
#include "common/package/FileList.h"

#include "common/LineFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace common::package;
using Lines = std::vector<std::string>;

// Builds the files.lst bytes with the line writer first, so every case also exercises the reader's
// line splitting and not a hand-built list.
FileList Read(const Lines& lines) {
    return ReadFileList(common::linefile::WriteLines(lines));
}

// Appends b to a copy of a; used to place group blocks between plain file lines.
Lines Concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One letter per line: K keyword, V value, F file; and the payload number of each file line.
std::string Kinds(const FileList& list) {
    // One character per line lets a whole classification compare as a single string such as
    // "FKKVF"; any line that is neither keyword nor value counts as a file.
    std::string kinds;
    for (const FileListLine& line : list.lines)
        kinds += line.kind == LineKind::Keyword ? 'K' : line.kind == LineKind::Value ? 'V' : 'F';
    return kinds;
}

// Collects the payload number of every line, keywords and values included, which carry 0.
std::vector<int> Numbers(const FileList& list) {
    std::vector<int> numbers;
    for (const FileListLine& line : list.lines)
        numbers.push_back(line.payloadNumber);
    return numbers;
}

// Each case gives the expected kind string and number list: file lines are numbered 1, 2, 3 in
// order and keyword and value lines get 0, so the count carries on after a group block instead of
// restarting, as "a", block, "b", "c" giving 1, zeros, 2, 3 shows.
TEST(FileListTest, ClassificationAndNumbering) {
    const struct {
        const char* what;
        Lines lines;
        std::string kinds;
        std::vector<int> numbers;
    } cases[] = {
        {"files only", {"a.exe", "b.dll", "c.txt"}, "FFF", {1, 2, 3}},
        {"group dialog block and two files",
         Concat(GroupBlockLines("G", "\\G", "d", true), {"x", "y"}),
         "KKVKVKVKVFF",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
        {"folder import block (no ModifyFlag) keeps the numbers after it",
         Concat(Concat({"a"}, GroupBlockLines("Sub", "\\Sub", "Sub", std::nullopt)), {"b", "c"}),
         "FKKVKVKVFF",
         {1, 0, 0, 0, 0, 0, 0, 0, 2, 3}},
        // A file named like a keyword is read as one; the line after it becomes its value, and every
        // later file moves down (the build numbered "Path" 2, "b.txt" 3 and "c.txt" 4).
        {"keyword-named file shifts the numbering",
         {"a.txt", "Path", "b.txt", "c.txt"},
         "FKVF",
         {1, 0, 0, 2}},
        {"empty group name and description are values, not files",
         {"[Group]", "Name", "", "Path", "\\g", "Desc", "", "ModifyFlag", "0", "f"},
         "KKVKVKVKVF",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"an empty line between files takes a number", {"a", "", "b"}, "FFF", {1, 2, 3}},
        {"letter case counts", {"path", "name", "[group]", "MODIFYFLAG"}, "FFFF", {1, 2, 3, 4}},
        {"blanks around a keyword make a file", {" Name", "Name ", "x"}, "FFF", {1, 2, 3}},
        {"a value equal to a keyword is a keyword",
         {"[Group]", "Name", "Path", "\\p", "f"},
         "KKKVF",
         {0, 0, 0, 0, 1}},
        {"the line after [Group] is a value", {"[Group]", "x", "f"}, "KVF", {0, 0, 1}},
        {"a keyword as the last line", {"a", "Desc"}, "FK", {1, 0}},
        {"empty file", {}, "", {}},
    };
    for (const auto& c : cases) {
        const FileList list = Read(c.lines);
        EXPECT_EQ(Kinds(list), c.kinds) << c.what;
        EXPECT_EQ(Numbers(list), c.numbers) << c.what;
    }
}

// NumberPayload sees four non-empty sources and numbers them 1 to 4, while the reader takes "Path"
// as a keyword and "b.txt" as its value, so "c.txt" reads payload 2 where the build gave it 4, and
// only two payload files are counted.
TEST(FileListTest, KeywordNamedFileMakesBuildAndReadersDisagree) {
    // The build numbers by source path; a reader by the classification rule. Documented, not prevented.
    const Lines texts = {"a.txt", "Path", "b.txt", "c.txt"};
    const std::vector<int> built = NumberPayload({"C:\\a.txt", "C:\\Path", "C:\\b.txt", "C:\\c.txt"});
    EXPECT_EQ(built, (std::vector<int>{1, 2, 3, 4}));
    const FileList read = Read(texts);
    EXPECT_EQ(read.lines[3].payloadNumber, 2);
    EXPECT_EQ(read.payloadCount, 2);
}

// Every block line gets an empty source, which NumberPayload leaves at 0, and every file line a
// non-empty one, the empty-named file included, so both walks count the same lines and their
// numbers must match position by position.
TEST(FileListTest, BuildAndReadersAgreeWithoutKeywordNames) {
    Lines texts = {"readme.txt"};
    std::vector<std::string> sources = {"C:\\src\\readme.txt"};
    // The second block has empty name, path and description and no ModifyFlag, checking that empty
    // values still stay values and do not become files.
    for (const Lines& block :
         {GroupBlockLines("A", "\\a", "", true), GroupBlockLines("", "", "", std::nullopt)}) {
        for (const std::string& line : block) {
            texts.push_back(line);
            sources.emplace_back();
        }
        // An empty file line still takes a payload number, so its source must be non-empty too for
        // the build to count it.
        texts.insert(texts.end(), {"x.dll", ""});
        sources.insert(sources.end(), {"C:\\src\\x.dll", "C:\\src\\empty-name"});
    }
    const std::vector<int> built = NumberPayload(sources);
    const FileList read = Read(texts);
    ASSERT_EQ(read.lines.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i)
        EXPECT_EQ(read.lines[i].payloadNumber, built[i]) << i << ": " << texts[i];
}

// Each file line carries the index of the last group opened above it, or -1 before any group;
// BeginsWithGroup is false when a file comes first or the list is empty and true when the list
// starts with a group block.
TEST(FileListTest, Groups) {
    const FileList list =
        Read(Concat(Concat(Concat({"main.exe"}, GroupBlockLines("Документация", "\\doc", "Доки", true)),
                           {"a.pdf", "[Group]", "Name", "Справка", "Path", "\\hlp"}),
                    {"b.chm"}));
    ASSERT_EQ(list.groups.size(), 2u);
    EXPECT_FALSE(list.BeginsWithGroup());
    EXPECT_EQ(list.groups[0].name, "Документация");
    EXPECT_EQ(list.groups[0].path, "\\doc");
    EXPECT_EQ(list.groups[0].description, "Доки");
    EXPECT_TRUE(list.groups[0].hasModifyFlag);
    EXPECT_TRUE(list.groups[0].alwaysInstall);
    EXPECT_EQ(list.groups[0].pathCheck, NameCheck::Valid);
    // A block without ModifyFlag (and here without Desc) is a group that is not always installed.
    EXPECT_EQ(list.groups[1].name, "Справка");
    EXPECT_EQ(list.groups[1].description, "");
    EXPECT_FALSE(list.groups[1].hasModifyFlag);
    EXPECT_FALSE(list.groups[1].alwaysInstall);

    // Pairs each file line's text with its group index so the whole assignment is checked in one
    // comparison.
    std::vector<std::pair<std::string, int>> files;
    for (const FileListLine& line : list.lines) {
        if (line.kind == LineKind::File)
            files.emplace_back(line.text, line.group);
    }
    EXPECT_EQ(files,
              (std::vector<std::pair<std::string, int>>{{"main.exe", -1}, {"a.pdf", 0}, {"b.chm", 1}}));

    EXPECT_TRUE(Read(GroupBlockLines("G", "\\g", "", false)).BeginsWithGroup());
    EXPECT_FALSE(Read({}).BeginsWithGroup());
}

// Name and Path lines before any [Group] have no group to fill: no group is made, the parent step
// in the path is never checked, and since these lines take no payload number the file after them
// is still numbered 1.
TEST(FileListTest, ValuesBeforeTheFirstGroupAreIgnored) {
    const FileList list = Read({"Name", "X", "Path", "\\..\\y", "f"});
    EXPECT_TRUE(list.groups.empty());
    EXPECT_EQ(list.lines[4].group, -1);
    EXPECT_EQ(list.lines[4].payloadNumber, 1);
}

// A present ModifyFlag always sets hasModifyFlag; alwaysInstall is true when the whole number read
// from the start of the value, blanks allowed, is 1, so "1.0" and "1abc" count while "2", "-1",
// "0.9", empty or non-numeric text do not.
TEST(FileListTest, ModifyFlagValue) {
    const struct {
        std::string value;
        bool alwaysInstall;
    } cases[] = {
        {"1", true},  {" 1 ", true}, {"1.0", true}, {"1abc", true}, {"0", false},
        {"2", false}, {"-1", false}, {"", false},   {"yes", false}, {"0.9", false},
    };
    for (const auto& c : cases) {
        const FileList list = Read({"[Group]", "ModifyFlag", c.value});
        ASSERT_EQ(list.groups.size(), 1u);
        EXPECT_EQ(list.groups[0].alwaysInstall, c.alwaysInstall) << c.value;
        EXPECT_TRUE(list.groups[0].hasModifyFlag);
    }
}

TEST(FileListTest, UnsafeFileNamesKeepTheirNumber) {
    // A file line is a bare name. One that would leave the group folder when joined to it is Invalid, so
    // Setup and the uninstaller skip it; it still takes its payload number, so the files after it are
    // installed from their own payload files.
    const struct {
        std::string line;
        NameCheck check;
    } cases[] = {
        {"a.txt", NameCheck::Valid},
        {"..\\evil.dll", NameCheck::Invalid},
        {"..", NameCheck::Invalid},
        {"C:\\Windows\\x.dll", NameCheck::Invalid},
        {"C:x.dll", NameCheck::Invalid},
        {"sub\\b.txt", NameCheck::Invalid},
        {"sub/c.txt", NameCheck::Invalid},
        {"\\\\server\\share\\d.txt", NameCheck::Invalid},
        {"", NameCheck::Empty},
        {"CON", NameCheck::Invalid},
        {"nul.txt", NameCheck::Invalid},
        {"trailing.", NameCheck::Invalid},
        {"Файл с пробелами.txt", NameCheck::Valid},
        {"ok.txt", NameCheck::Valid},
    };
    // All names go into one list, so a refused name skipped mid-list would shift every later
    // number; the check expects payload number i + 1 for every line, Invalid and Empty ones
    // included.
    Lines lines;
    for (const auto& c : cases)
        lines.push_back(c.line);
    const FileList list = Read(lines);
    ASSERT_EQ(list.lines.size(), std::size(cases));
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        EXPECT_EQ(list.lines[i].kind, LineKind::File) << cases[i].line;
        EXPECT_EQ(list.lines[i].payloadNumber, static_cast<int>(i) + 1) << cases[i].line;
        EXPECT_EQ(list.lines[i].name, cases[i].check) << cases[i].line;
    }
}

// A group path may hold several folders and start with either separator or none; an empty value is
// Empty, while a parent step, a run of dots, a drive, a share or a doubled separator makes it
// Invalid. Each case is checked directly and through a parsed group, so both give the same
// verdict.
TEST(FileListTest, GroupPathCheck) {
    const struct {
        std::string path;
        NameCheck check;
    } cases[] = {
        {"", NameCheck::Empty},
        {"\\bin", NameCheck::Valid},
        {"\\Sub\\Deep\\More", NameCheck::Valid},
        {"\\", NameCheck::Valid}, // the destination folder itself
        {"\\bin\\", NameCheck::Valid},
        {"bin", NameCheck::Valid},
        {"/bin", NameCheck::Valid},
        {"\\Программа", NameCheck::Valid},
        {"\\..", NameCheck::Invalid},
        {"\\..\\..\\Windows", NameCheck::Invalid},
        {"\\a\\..\\..\\b", NameCheck::Invalid},
        {"\\a\\...", NameCheck::Invalid},
        {"..\\x", NameCheck::Invalid},
        {"C:\\Program Files\\X", NameCheck::Invalid},
        {"\\C:\\X", NameCheck::Invalid},
        {"\\\\server\\share", NameCheck::Invalid},
        {"\\/x", NameCheck::Invalid},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckGroupPath(c.path), c.check) << c.path;
        const FileList list = Read({"[Group]", "Path", c.path});
        EXPECT_EQ(list.groups.at(0).pathCheck, c.check) << c.path;
    }
}

// GroupFolder joins with exactly one backslash: a leading separator of either kind is dropped, a
// destination already ending in one gets none added, and the path "\" gives the destination
// itself.
TEST(FileListTest, GroupFolder) {
    const struct {
        std::string destination;
        std::string path;
        std::string folder;
    } cases[] = {
        {"D:\\App", "\\bin", "D:\\App\\bin"},   {"D:\\", "\\bin", "D:\\bin"},
        {"D:\\App", "bin", "D:\\App\\bin"}, // joined, not glued into "D:\Appbin"
        {"D:\\App", "/bin", "D:\\App\\bin"},    {"D:\\App", "\\", "D:\\App"},
        {"D:\\App", "\\a\\b", "D:\\App\\a\\b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupFolder(c.destination, c.path), c.folder) << c.destination << " + " << c.path;
}

// A group block is the Name, Path and Desc pairs after [Group]; ModifyFlag follows as 1 or 0 only
// when a flag is given, and std::nullopt leaves it out.
TEST(FileListTest, WriterAndGroupBlocks) {
    EXPECT_EQ(GroupBlockLines("G", "\\G", "D", true),
              (Lines{"[Group]", "Name", "G", "Path", "\\G", "Desc", "D", "ModifyFlag", "1"}));
    EXPECT_EQ(GroupBlockLines("G", "\\G", "D", false).back(), "0");
    EXPECT_EQ(GroupBlockLines("G", "\\G", "D", std::nullopt),
              (Lines{"[Group]", "Name", "G", "Path", "\\G", "Desc", "D"}));
    // Every line ends with CR LF and an empty list writes nothing; the Cyrillic name comes out as
    // four bytes, one per letter, not in its UTF-8 form.
    EXPECT_EQ(WriteFileList({}), "");
    EXPECT_EQ(WriteFileList({"a.txt", "", "Файл"}), "a.txt\r\n\r\n\xD4\xE0\xE9\xEB\r\n");
}

// Reading back what was written keeps every line's text in order, the empty file name and empty
// Desc included; payloadCount is 4 because "a", the empty name, "b" and "c" are the file lines.
TEST(FileListTest, RoundTrip) {
    const Lines texts = Concat(Concat({"a", ""}, GroupBlockLines("Имя", "\\путь", "", false)), {"b", "c"});
    const FileList list = ReadFileList(WriteFileList(texts));
    Lines read;
    for (const FileListLine& line : list.lines)
        read.push_back(line.text);
    EXPECT_EQ(read, texts);
    EXPECT_EQ(list.payloadCount, 4);
}

// Payload files are named setupN.00 with N in plain decimal; NumberPayload gives 0 to an empty
// source and numbers the rest from 1 in order, so {"", "s", "", "s", "s"} becomes {0, 1, 0, 2, 3}.
TEST(FileListTest, PayloadFileNames) {
    EXPECT_EQ(PayloadFileName(1), "setup1.00");
    EXPECT_EQ(PayloadFileName(10), "setup10.00");
    EXPECT_EQ(NumberPayload({"", "s", "", "s", "s"}), (std::vector<int>{0, 1, 0, 2, 3}));
}

} // namespace
