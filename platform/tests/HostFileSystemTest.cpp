// platform/tests/HostFileSystemTest.cpp: Windows paths on the host: drive mapping, case-insensitive
// lookup (ASCII and Cyrillic), the object's own current directory, wildcard listing and links.
#include "platform/host/HostFileSystem.h"

#include "HostSandbox.h"
#include "common/WinPath.h"
#include "platform/host/Wildcard.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace platform::host {
namespace {

// Returns names in listing order, or an empty list when the listing failed, so a failure shows as
// a mismatch.
std::vector<std::string> Names(const common::Result<std::vector<FileInfo>>& listed) {
    std::vector<std::string> names;
    if (listed.ok())
        for (const FileInfo& entry : listed.value())
            names.push_back(entry.name);
    return names;
}

TEST(HostFileSystem, FullPathCompletesAndNormalises) {
    // The drive roots need not exist, as every case expects success. Only C: has a current
    // directory, C:\Work\Sub, so D:x resolves against D:\; the lower-case 'd' key still serves D:.
    HostFileSystem fs({{'C', "/nonexistent-c"}, {'d', "/nonexistent-d"}}, "C:\\Work\\Sub");
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\A\\b.txt", "C:\\A\\b.txt"},
        {"c:/A/b.txt", "c:\\A\\b.txt"},
        {"x.txt", "C:\\Work\\Sub\\x.txt"},
        {".\\x.txt", "C:\\Work\\Sub\\x.txt"},
        {"..\\x.txt", "C:\\Work\\x.txt"},
        {"..\\..\\..\\..\\x.txt", "C:\\x.txt"},
        {"\\Root\\x", "C:\\Root\\x"},
        {"C:x", "C:\\Work\\Sub\\x"},
        {"D:x", "D:\\x"},
        {"C:\\A\\\\b\\", "C:\\A\\b"},
        {"C:\\", "C:\\"},
        {"C:", "C:\\Work\\Sub"},
    };
    // Compared in upper case, since FullPath keeps the drive letter as written: c:/A/b.txt gives
    // c:\A\b.txt. Surplus .. stop at the root, doubled and trailing backslashes drop, and C: alone
    // gives the current directory.
    for (const auto& [in, out] : cases) {
        auto full = fs.FullPath(in);
        ASSERT_TRUE(full.ok()) << in << ": " << full.status().ToString();
        EXPECT_EQ(common::winpath::ToUpper(full.value()), common::winpath::ToUpper(out)) << in;
    }
}

// Wildcard and reserved characters, a colon after the drive part, the empty path and a tab give
// InvalidData; a UNC path gives Unsupported instead.
TEST(HostFileSystem, FullPathRefusesNamesWindowsRefuses) {
    HostFileSystem fs({{'C', "/nonexistent-c"}});
    for (const char* bad :
         {"C:\\a*b", "C:\\a?b", "C:\\a|b", "C:\\a\"b", "C:\\a<b", "C:\\dir\\a:b", "", "a\tb"})
        EXPECT_EQ(fs.FullPath(bad).status().code(), common::ErrorCode::InvalidData) << bad;
    EXPECT_EQ(fs.FullPath("\\\\server\\share\\x").status().code(), common::ErrorCode::Unsupported);
}

TEST(HostFileSystem, MapsDrivesToTheirFolders) {
    HostSandbox sandbox;
    std::filesystem::create_directories(sandbox.root() + "/d");
    // D:'s folder is given with a trailing slash; HostPath still joins without doubling it and
    // keeps the Windows path's trailing separator.
    HostFileSystem fs({{'C', sandbox.root() + "/c"}, {'D', sandbox.root() + "/d/"}});

    ASSERT_TRUE(fs.WriteAll("C:\\on-c.txt", "c").ok());
    ASSERT_TRUE(fs.WriteAll("d:\\on-d.txt", "d").ok());
    EXPECT_EQ(sandbox.ReadHostFile("on-c.txt"), "c");
    EXPECT_TRUE(std::filesystem::exists(sandbox.root() + "/d/on-d.txt"));
    EXPECT_EQ(fs.HostPath("D:\\x\\").value(), sandbox.root() + "/d/x/");

    // A drive with no mapping gives NotFound on write and false from FileExists.
    const common::Status unmapped = fs.WriteAll("E:\\x.txt", "e");
    EXPECT_EQ(unmapped.code(), common::ErrorCode::NotFound);
    EXPECT_FALSE(fs.FileExists("E:\\x.txt"));
}

// Filling a folder used to read the whole folder again for every new name; the names it keeps must
// follow this object's own changes and those made behind its back.
TEST(HostFileSystem, NamesIgnoringCaseFollowEveryChangeOfTheFolder) {
    HostSandbox sandbox;
    HostFileSystem& fs = sandbox.fs();
    ASSERT_TRUE(fs.CreateDirectory("C:\\Dir").ok());
    // Fifty files are written through a lower-case folder name into Dir; lookups in another case
    // must still find them.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(fs.WriteAll("C:\\dir\\File" + std::to_string(i) + ".txt", "x").ok());
    EXPECT_TRUE(fs.FileExists("C:\\DIR\\FILE49.TXT"));
    // HostPath returns the host's spelling, not the one asked for.
    EXPECT_EQ(fs.HostPath("c:\\dir\\file7.txt").value(), sandbox.OnC("Dir/File7.txt"));

    // Written straight to the host, outside fs.
    sandbox.WriteHostFile("Dir/Behind.txt", "b");
    EXPECT_TRUE(fs.FileExists("C:\\dir\\BEHIND.txt")) << "a name added behind our back is found";

    // fs's own moves and removals must update the names it looks up.
    ASSERT_TRUE(fs.MoveFile("C:\\dir\\file1.txt", "C:\\dir\\Moved.txt").ok());
    EXPECT_FALSE(fs.FileExists("C:\\DIR\\FILE1.TXT"));
    EXPECT_TRUE(fs.FileExists("C:\\DIR\\MOVED.TXT"));
    ASSERT_TRUE(fs.RemoveFile("C:\\DIR\\MOVED.TXT").ok());
    EXPECT_FALSE(fs.FileExists("C:\\dir\\moved.txt"));

    // Removed on the host, outside fs.
    std::filesystem::remove(sandbox.OnC("Dir/File2.txt"));
    EXPECT_FALSE(fs.FileExists("C:\\dir\\file2.txt")) << "a name removed behind our back is gone";
    // Writing FILE3.TXT must reuse File3.txt rather than create a second file.
    ASSERT_TRUE(fs.WriteAll("C:\\DIR\\FILE3.TXT", "new").ok());
    EXPECT_EQ(sandbox.ReadHostFile("Dir/File3.txt"), "new") << "an existing name is written, not a twin";
}

TEST(HostFileSystem, LooksUpExistingNamesIgnoringCase) {
    HostSandbox sandbox;
    sandbox.WriteHostFile("Program Files/Pakrona 4.0/Setup.exe", "MZ");
    // Cyrillic names are matched ignoring case too, including Ё against ё.
    sandbox.WriteHostFile("Документы/Отчёт.TXT", "текст");
    HostFileSystem& fs = sandbox.fs();

    EXPECT_TRUE(fs.FileExists("C:\\PROGRAM FILES\\pakrona 4.0\\SETUP.EXE"));
    EXPECT_EQ(fs.ReadAll("c:\\документы\\ОТЧЁТ.txt").value(), "текст");
    EXPECT_TRUE(fs.DirectoryExists("C:\\ДОКУМЕНТЫ"));
    // FileSize reads the 2-byte "MZ" file through a path in another case.
    EXPECT_EQ(fs.FileSize("C:\\program files\\PAKRONA 4.0\\setup.exe").value(), 2u);
    EXPECT_EQ(fs.ReadAll("C:\\Program Files\\Pakrona 4.0\\SETUP.exe").value(), "MZ");

    // Writing through another case replaces the existing file instead of adding a second one.
    ASSERT_TRUE(fs.WriteAll("C:\\program files\\pakrona 4.0\\setup.EXE", "new").ok());
    EXPECT_EQ(sandbox.ReadHostFile("Program Files/Pakrona 4.0/Setup.exe"), "new");
    // Still one entry, in its original spelling.
    EXPECT_EQ(Names(fs.List("C:\\Program Files\\Pakrona 4.0", "*")), std::vector<std::string>{"Setup.exe"});

    // New components below an existing one keep the existing spelling of the parent.
    ASSERT_TRUE(fs.CreateDirectory("C:\\документы\\Новая").ok());
    EXPECT_TRUE(sandbox.HostExists("Документы/Новая"));
}

// On the case-sensitive host both files exist; an exact match is taken before one that ignores
// case.
TEST(HostFileSystem, ExactNameWinsOverAnotherCase) {
    HostSandbox sandbox;
    sandbox.WriteHostFile("a.txt", "lower");
    sandbox.WriteHostFile("A.txt", "upper");
    EXPECT_EQ(sandbox.fs().ReadAll("C:\\A.txt").value(), "upper");
    EXPECT_EQ(sandbox.fs().ReadAll("C:\\a.txt").value(), "lower");
}

TEST(HostFileSystem, RelativePathsUseItsOwnCurrentDirectory) {
    HostSandbox sandbox;
    sandbox.WriteHostFile("Pkg/progn.des", "name");
    HostFileSystem& fs = sandbox.fs();
    // The process working directory is recorded so the test can show that SetCurrentDirectory
    // changes only fs.
    char before[4096];
    ASSERT_NE(::getcwd(before, sizeof before), nullptr);

    ASSERT_TRUE(fs.SetCurrentDirectory("c:\\pkg").ok());
    // The drive letter comes back upper-cased and the rest as passed, not in the host spelling
    // Pkg.
    EXPECT_EQ(fs.CurrentDirectory().value(), "C:\\pkg");
    EXPECT_EQ(fs.ReadAll("progn.des").value(), "name");
    ASSERT_TRUE(fs.WriteAll("out.txt", "o").ok());
    EXPECT_EQ(sandbox.ReadHostFile("Pkg/out.txt"), "o");
    // ".." from C:\pkg leads to C:\, and Pkg is found again ignoring case.
    EXPECT_TRUE(fs.FileExists("..\\Pkg\\out.txt"));

    char after[4096];
    ASSERT_NE(::getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after);

    // A failed change keeps the previous current directory, and a file path is refused as well.
    const common::Status missing = fs.SetCurrentDirectory("C:\\missing");
    EXPECT_EQ(missing.code(), common::ErrorCode::NotFound);
    EXPECT_EQ(fs.CurrentDirectory().value(), "C:\\pkg");
    EXPECT_FALSE(fs.SetCurrentDirectory("C:\\Pkg\\progn.des").ok());
}

TEST(HostFileSystem, ListMatchesWildcardsAndSortsLikeWindows) {
    HostSandbox sandbox;
    // Six 5-byte files plus the folder setup.dir make seven entries.
    for (const char* name : {"setup1.00", "SETUP2.00", "setup10.00", "setup.rar", "Setup.exe", "sys0.00"})
        sandbox.WriteHostFile(name, "12345");
    std::filesystem::create_directories(sandbox.OnC("setup.dir"));
    HostFileSystem& fs = sandbox.fs();

    // Sorting ignores case and compares character by character. "setup1." sorts before "setup10"
    // because '.' precedes '0', and SETUP2 follows both because '2' follows '1'.
    EXPECT_EQ(Names(fs.List("C:\\", "setup*.00")),
              (std::vector<std::string>{"setup1.00", "setup10.00", "SETUP2.00"}));
    EXPECT_EQ(Names(fs.List("C:\\", "SETUP.*")),
              (std::vector<std::string>{"setup.dir", "Setup.exe", "setup.rar"}));
    // Every entry here has a dot, so *.* lists all seven.
    EXPECT_EQ(Names(fs.List("C:\\", "*.*")).size(), 7u);
    EXPECT_TRUE(Names(fs.List("C:\\", "*.zip")).empty());

    // s*.d* matches only the folder, which comes back with isDirectory set.
    auto listed = fs.List("C:\\", "s*.d*");
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed.value().size(), 1u);
    EXPECT_TRUE(listed.value()[0].isDirectory);
    auto files = fs.List("C:\\", "sys?.00");
    ASSERT_EQ(files.value().size(), 1u);
    // size carries the file's 5 bytes.
    EXPECT_EQ(files.value()[0].size, 5u);
    EXPECT_FALSE(files.value()[0].isDirectory);

    // A missing folder gives NotFound, not an empty list.
    EXPECT_EQ(fs.List("C:\\missing", "*").status().code(), common::ErrorCode::NotFound);
}

TEST(HostFileSystem, WildcardTable) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // * may match nothing (setup.00, the empty name), and a pattern without a trailing * must
    // match to the end. *.* also matches a name with no dot, and readme.* matches readme. ? stands
    // for one character even where UTF-8 needs two bytes, as for Ё.
    const Case cases[] = {
        {"setup1.00", "setup*.00", true},
        {"setup1.000", "setup*.00", false},
        {"setup.00", "setup*.00", true},
        {"a", "*", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"Файл.TXT", "файл.txt", true},
        {"Ёлка", "?лка", true},
        {"README", "*.*", true},
        {"readme", "readme.*", true},
        {"a.b.c", "*.c", true},
        {"abc", "*b", false},
        {"aXbXc", "a*b*c", true},
        {"ab", "a*b*c", false},
        {"", "*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(HostFileSystem, IsLinkSeesSymbolicLinksOnly) {
    HostSandbox sandbox;
    sandbox.WriteHostFile("Real/file.txt", "x");
    // The directory link is named Junction. IsLink must be true for it with or without a trailing
    // backslash, and for the file link, but false for the real folder and file.
    std::filesystem::create_directory_symlink(sandbox.OnC("Real"), sandbox.OnC("Junction"));
    std::filesystem::create_symlink(sandbox.OnC("Real/file.txt"), sandbox.OnC("link.txt"));
    HostFileSystem& fs = sandbox.fs();

    EXPECT_TRUE(fs.IsLink("C:\\junction"));
    EXPECT_TRUE(fs.IsLink("C:\\junction\\"));
    EXPECT_TRUE(fs.IsLink("C:\\LINK.txt"));
    EXPECT_FALSE(fs.IsLink("C:\\Real"));
    EXPECT_FALSE(fs.IsLink("C:\\Real\\file.txt"));
    EXPECT_FALSE(fs.IsLink("C:\\missing"));
    // Other calls follow the link to the real file.
    EXPECT_TRUE(fs.FileExists("C:\\Junction\\file.txt"));
}

TEST(HostFileSystem, FileOperationsAndTheirErrors) {
    HostSandbox sandbox;
    HostFileSystem& fs = sandbox.fs();
    sandbox.WriteHostFile("Dir/a.txt", "a");

    // A folder is not a file and cannot be opened for reading.
    EXPECT_FALSE(fs.FileExists("C:\\Dir"));
    EXPECT_FALSE(fs.OpenRead("C:\\Dir").ok());
    EXPECT_EQ(fs.CreateDirectory("C:\\Dir").code(), common::ErrorCode::AlreadyExists);
    EXPECT_EQ(fs.CreateDirectory("C:\\No\\Deeper").code(), common::ErrorCode::NotFound);

    const common::Status failedOpen = fs.OpenRead("C:\\Dir\\missing.txt").status();
    EXPECT_EQ(failedOpen.code(), common::ErrorCode::NotFound);
    // The message names the operation and the path as given, then the cause.
    EXPECT_EQ(failedOpen.ToString(), "open 'C:\\Dir\\missing.txt': not found (os error 2)");

    // Moves the file out of Dir, found through another case.
    ASSERT_TRUE(fs.MoveFile("C:\\dir\\A.TXT", "C:\\b.txt").ok());
    EXPECT_FALSE(sandbox.HostExists("Dir/a.txt"));
    EXPECT_EQ(sandbox.ReadHostFile("b.txt"), "a");
    sandbox.WriteHostFile("c.txt", "c");
    // Moving onto an existing file named in another case replaces b.txt in its existing spelling.
    ASSERT_TRUE(fs.MoveFile("C:\\c.txt", "C:\\B.TXT").ok());
    EXPECT_EQ(sandbox.ReadHostFile("b.txt"), "c");

    EXPECT_FALSE(fs.RemoveDirectory("C:\\Nope").ok());
    ASSERT_TRUE(fs.RemoveFile("C:\\b.txt").ok());
    // Removing the same file twice fails, and RemoveFile refuses a folder.
    EXPECT_FALSE(fs.RemoveFile("C:\\b.txt").ok());
    EXPECT_FALSE(fs.RemoveFile("C:\\Dir").ok());
    // Dir is empty now that a.txt was moved out, so it can be removed.
    ASSERT_TRUE(fs.RemoveDirectory("C:\\dir").ok());
    EXPECT_FALSE(fs.DirectoryExists("C:\\Dir"));
}

TEST(HostFileSystem, StreamsReadInChunksToTheEnd) {
    HostSandbox sandbox;
    sandbox.WriteHostFile("data.bin", "0123456789");
    auto opened = sandbox.fs().OpenRead("C:\\data.bin");
    ASSERT_TRUE(opened.ok());
    // A 4-byte buffer reads 4, 4, 2 and then 0 bytes; 0 marks the end.
    char buffer[4];
    std::string got;
    for (;;) {
        auto read = opened.value()->Read(buffer, sizeof buffer);
        ASSERT_TRUE(read.ok());
        if (read.value() == 0)
            break;
        got.append(buffer, read.value());
    }
    EXPECT_EQ(got, "0123456789");
    EXPECT_TRUE(opened.value()->Close().ok());
}

} // namespace
} // namespace platform::host
