// Tests of the record merge across a program's versions: which earlier files, links and shared files stay
// recorded, and in which form, for the uninstaller to remove them.
#include "setup/MaintenanceRecord.h"

#include "common/LineFile.h"

#include <gtest/gtest.h>

#include <set>

namespace setup::testing {
namespace {

using Lines = std::vector<std::string>;

// Builds the nine lines of one group header in list order: the "[Group]" marker, then the keys
// Name, Path, Desc and ModifyFlag, each followed on the next line by its value; the file names
// written after it belong to that group until the next header.
Lines Group(const std::string& name, const std::string& path, const std::string& description,
            const std::string& flag) {
    return {"[Group]", "Name", name, "Path", path, "Desc", description, "ModifyFlag", flag};
}

Lines Concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The files on the disk, each as group folder + "|" + name.
FileStillThere OnDisk(std::set<std::string> files) {
    // The set is moved into the lambda, so the predicate owns it. The lookup is an exact string
    // match: a main-folder file has an empty group path and reads as "|name", and the letter-case
    // case lists the earlier record's spelling "\\Bin\\|App.EXE".
    return [files = std::move(files)](const RecordedFile& file) {
        return files.count(file.groupPath + "|" + file.name) > 0;
    };
}

// Each case merges an earlier record with a new package list, given the files on disk, and
// compares the lines. It then merges the result again with the same package to show that one pass
// settles it.
TEST(MaintenanceRecordTest, MergedFileLists) {
    struct Case {
        const char* what;
        Lines earlier;
        Lines package;
        std::set<std::string> onDisk;
        Lines expected;
    };
    const Lines program = Group("Программа", "\\bin", "Файлы программы", "1");
    const Lines docs = Group("Документация", "\\doc", "Руководство", "0");
    // First case traced: the package lines come first unchanged (main.txt, then the program group
    // with new.dll). The earlier-only app.exe follows under a second program header. The docs
    // group with manual.txt is appended whole, since the package has no docs group. main.txt
    // appears once because the package already lists it.
    const Case cases[] = {
        {"same folder: the files only the earlier version had stay recorded under their groups",
         Concat({{"main.txt"}, program, {"app.exe"}, docs, {"manual.txt"}}),
         Concat({{"main.txt"}, program, {"new.dll"}}),
         {"|main.txt", "\\bin|app.exe", "\\bin|new.dll", "\\doc|manual.txt"},
         Concat({{"main.txt"}, program, {"new.dll"}, program, {"app.exe"}, docs, {"manual.txt"}})},
        {"a group renamed: its folder's earlier files stay under the earlier name",
         Concat({docs, {"a.txt", "b.txt"}}),
         Concat({Group("Справка", "\\doc", "", "1"), {"a.txt"}}),
         {"\\doc|a.txt", "\\doc|b.txt"},
         Concat({Group("Справка", "\\doc", "", "1"), {"a.txt"}, docs, {"b.txt"}})},
        {"a file moved to another group: its earlier places stay, the main folder's in front",
         Concat({{"readme.txt"}, docs, {"manual.txt"}}),
         Concat({Group("Справка", "\\help", "", "1"), {"manual.txt", "readme.txt"}}),
         {"|readme.txt", "\\doc|manual.txt", "\\help|manual.txt", "\\help|readme.txt"},
         Concat({{"readme.txt"},
                 Group("Справка", "\\help", "", "1"),
                 {"manual.txt", "readme.txt"},
                 docs,
                 {"manual.txt"}})},
        {"a file the user added is recorded by no version",
         {"app.exe"},
         {"app.exe"},
         {"|app.exe", "|notes.txt"},
         {"app.exe"}},
        {"an empty earlier list",
         {},
         Concat({{"app.exe"}, docs, {"manual.txt"}}),
         {"|app.exe"},
         Concat({{"app.exe"}, docs, {"manual.txt"}})},
        {"an earlier file gone since", {"old.txt", "app.exe"}, {"app.exe"}, {"|app.exe"}, {"app.exe"}},
        {"letter case and separators of folders and names do not make a second entry",
         Concat({Group("Bin", "\\Bin\\", "", "1"), {"App.EXE"}}),
         Concat({Group("bin", "bin", "", "1"), {"app.exe"}}),
         {"\\Bin\\|App.EXE"},
         Concat({Group("bin", "bin", "", "1"), {"app.exe"}})},
        {"names and folders leading out, and groups without a folder, are never kept",
         Concat({{"..\\evil.txt"},
                 Group("Out", "..\\out", "", "1"),
                 {"x.txt"},
                 Group("None", "", "", "1"),
                 {"y.txt"}}),
         {"app.exe"},
         {"|..\\evil.txt", "..\\out|x.txt", "|y.txt"},
         {"app.exe"}},
        {"a kept group always has its flag pair: after an empty description a file would read as its value",
         {"[Group]", "Name", "Импорт", "Path", "\\imp", "Desc", "", "x.txt"},
         {"app.exe"},
         {"\\imp|x.txt"},
         Concat({{"app.exe"}, Group("Импорт", "\\imp", "", "0"), {"x.txt"}})},
    };
    // The last three cases set the pruning rules. Spellings that differ only in letter case or
    // surrounding backslashes are one entry. Names or group paths with "..", and groups with an
    // empty path, are dropped even when present. A kept header without ModifyFlag gets "0", so the
    // file after an empty description is not read as the flag.
    for (const Case& c : cases) {
        const std::string package = common::linefile::WriteLines(c.package);
        const std::string merged =
            MergeFileList(common::linefile::WriteLines(c.earlier), package, OnDisk(c.onDisk));
        EXPECT_EQ(common::linefile::ReadLines(merged), c.expected) << c.what;
        // A repair installs the same package again: the record stays as it is.
        EXPECT_EQ(MergeFileList(merged, package, OnDisk(c.onDisk)), merged) << c.what;
    }
}

// With an empty earlier record the merge returns the package text itself, down to a last line with
// no line end.
TEST(MaintenanceRecordTest, NothingKeptLeavesThePackageListByteForByte) {
    const std::string package = "app.exe\nlast line without its end";
    EXPECT_EQ(MergeFileList("", package, OnDisk({})), package);
}

// The empty line and "..\\evil" yield no file. up.txt is dropped because its group path
// "\\a\\..\\.." climbs two levels from one. A2 lists no files. Each kept group path stays as
// written.
TEST(MaintenanceRecordTest, RecordedFilesAndFoldersAreThoseSetupInstalls) {
    const std::string list = common::linefile::WriteLines(Concat({{"main.txt", "", "..\\evil"},
                                                                  Group("A", "\\a\\b\\c", "", "1"),
                                                                  {"c.txt"},
                                                                  Group("X", "x", "", "0"),
                                                                  {"x.txt"},
                                                                  Group("Up", "\\a\\..\\..", "", "1"),
                                                                  {"up.txt"},
                                                                  Group("A2", "\\A", "", "1")}));
    const std::vector<RecordedFile> files = RecordedFiles(list);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].groupPath + "|" + files[0].name, "|main.txt");
    EXPECT_EQ(files[1].groupPath + "|" + files[1].name, "\\a\\b\\c|c.txt");
    EXPECT_EQ(files[2].groupPath + "|" + files[2].name, "x|x.txt");
    // Each folder comes with all its parents, leading backslash removed, child before parent:
    // "\\a\\b\\c" yields three entries. "\\A" adds no fifth, and Up's path is absent.
    EXPECT_EQ(RecordedFolders(list), (Lines{"a\\b\\c", "a\\b", "a", "x"}));
}

// The uninstaller counted every file of a group left out as an error, since the record listed them all.
TEST(MaintenanceRecordTest, OnlyFilesThatAreThereStayInTheRecord) {
    // KeepPresentFiles edits lines in place: every header stays even when all its files go (Bad),
    // and the empty line after a.exe stays. e.txt and ..\\evil.exe, absent from the set, are
    // removed.
    const Lines record = Concat({{"a.exe", "", "..\\evil.exe"},
                                 Group("Docs", "\\docs", "", "1"),
                                 {"d.txt"},
                                 Group("Extras", "\\extras", "More", "0"),
                                 {"e.txt", "f.txt"},
                                 Group("Bad", "\\..\\x", "", "1"),
                                 {"x.txt"}});
    // x.txt is in the set yet its line goes, since its group path "\\..\\x" leads out.
    const FileStillThere stillThere = OnDisk({"|a.exe", "\\docs|d.txt", "\\extras|f.txt", "\\..\\x|x.txt"});
    EXPECT_EQ(common::linefile::ReadLines(KeepPresentFiles(common::linefile::WriteLines(record), stillThere)),
              Concat({{"a.exe", ""},
                      Group("Docs", "\\docs", "", "1"),
                      {"d.txt"},
                      Group("Extras", "\\extras", "More", "0"),
                      {"f.txt"},
                      Group("Bad", "\\..\\x", "", "1")}));
}

TEST(MaintenanceRecordTest, MergedShortcutLists) {
    const std::string app = "D, ,Приложение,app.exe, , , ,$targetpath,0,Запуск";
    const std::string appNewTarget = "D, ,приложение,bin\\app.exe, , , ,$targetpath,0,Запуск";
    const std::string manual = "P,Фирма,Manual,manual.txt,doc, , ,$targetpath,2,Руководство";
    const std::string manualOtherCode = "X,фирма,MANUAL,manual.txt,doc, , ,$targetpath,2,Руководство";
    const std::string old = "S, ,Old,old.exe, , , , ,1,gone";
    const std::string unsafe = "D,..\\..,Evil,x.exe, , , , ,0,x";
    const auto onDisk = [](const common::package::Shortcut& link) { return link.name != "Old"; };
    // The merge keeps the package's appNewTarget, then manual. app counts as that same link
    // despite its lower-case name and new target. old fails the disk check, and the unsafe and
    // empty lines are dropped.
    const std::string merged = MergeShortcutList(common::linefile::WriteLines({app, manual, old, unsafe, ""}),
                                                 common::linefile::WriteLines({appNewTarget}), onDisk);
    EXPECT_EQ(common::linefile::ReadLines(merged), (Lines{appNewTarget, manual}));
    EXPECT_EQ(MergeShortcutList(merged, common::linefile::WriteLines({appNewTarget}), onDisk), merged);
    // Any place code but D, S and A is the Programs folder for the uninstaller.
    const std::string same = common::linefile::WriteLines({manualOtherCode});
    // P and X both mean the Programs folder, and the folder and name differ only in case, so the
    // package line replaces the earlier one.
    EXPECT_EQ(MergeShortcutList(common::linefile::WriteLines({manual}), same, onDisk), same);
    EXPECT_EQ(MergeShortcutList("", "", onDisk), "");
}

TEST(MaintenanceRecordTest, MergedSystemListNamesEachFileOnce) {
    const std::string earlier =
        common::linefile::WriteLines({"a.dll", "OLD.DLL", "GONE.DLL", "", "..\\evil.dll", "old.dll"});
    const auto onDisk = [](std::string_view name) { return name != "GONE.DLL"; };
    // Trace: the package gives A.DLL and B.OCX, and b.ocx is a case duplicate. Earlier a.dll
    // matches A.DLL, OLD.DLL stays and old.dll matches it. GONE.DLL fails the disk check, and the
    // empty line and ..\\evil.dll go.
    EXPECT_EQ(MergeSystemList(earlier, {"A.DLL", "B.OCX", "b.ocx"}, onDisk),
              (Lines{"A.DLL", "B.OCX", "OLD.DLL"}));
    EXPECT_EQ(MergeSystemList("", {"A.DLL"}, onDisk), (Lines{"A.DLL"}));
}

} // namespace
} // namespace setup::testing
