// common/tests/WinPathTest.cpp: Windows path strings: joining and splitting, the name checks that keep
// package lines inside their folder, case folding, and the folder list of MakePath.
#include "common/WinPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace common::winpath;

// Join puts exactly one backslash between folder and name, however many each side brings:
// "C:\\App\\\\" plus "\\\\a.dll" gives "C:\\App\\a.dll". An empty side leaves the other as it is,
// trailing backslash included, while a bare drive "C:" still gets a backslash.
TEST(WinPathTest, Join) {
    const struct {
        std::string folder;
        std::string name;
        std::string path;
    } cases[] = {
        {"C:\\App", "a.dll", "C:\\App\\a.dll"},
        {"C:\\App\\", "a.dll", "C:\\App\\a.dll"},
        {"C:\\App", "\\a.dll", "C:\\App\\a.dll"},
        {"C:\\App\\", "\\a.dll", "C:\\App\\a.dll"},
        {"C:\\App\\\\", "\\\\a.dll", "C:\\App\\a.dll"},
        {"C:\\", "a.dll", "C:\\a.dll"},
        {"C:", "a.dll", "C:\\a.dll"},
        {"C:\\App", "sub\\a.dll", "C:\\App\\sub\\a.dll"},
        {"", "a.dll", "a.dll"},
        {"C:\\App", "", "C:\\App"},
        {"C:\\App\\", "", "C:\\App\\"},
        {"", "", ""},
        {"\\\\server\\share", "x", "\\\\server\\share\\x"},
        {"C:\\Программы", "Файл.txt", "C:\\Программы\\Файл.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Join(c.folder, c.name), c.path) << c.folder << " + " << c.name;
}

// FileName is what follows the last backslash or slash, and ParentFolder is what precedes it,
// except that a drive root or a lone leading backslash keeps its separator: "C:\\a.dll" gives
// "C:\\" and "\\a.dll" gives "\\". With no separator the parent is empty, and "C:a.dll" splits at
// the colon into "C:" and "a.dll".
TEST(WinPathTest, FileNameAndParentFolder) {
    const struct {
        std::string path;
        std::string fileName;
        std::string parent;
    } cases[] = {
        {"C:\\App\\a.dll", "a.dll", "C:\\App"},
        {"C:\\App\\sub\\a.dll", "a.dll", "C:\\App\\sub"},
        {"C:\\a.dll", "a.dll", "C:\\"},
        {"C:\\App\\", "", "C:\\App"},
        {"C:\\", "", "C:\\"},
        {"C:a.dll", "a.dll", "C:"},
        {"a.dll", "a.dll", ""},
        {"", "", ""},
        {"sub\\a.dll", "a.dll", "sub"},
        {"\\a.dll", "a.dll", "\\"},
        {"C:/App/a.dll", "a.dll", "C:/App"},
        {"\\\\server\\share\\a.dll", "a.dll", "\\\\server\\share"},
        {"C:\\Папка\\Файл.txt", "Файл.txt", "C:\\Папка"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(ParentFolder(c.path), c.parent) << c.path;
    }
}

// Only one backslash goes and a forward slash is not taken, so "C:\\App\\\\" keeps one; a drive
// root loses its backslash too, "C:\\" becoming "C:".
TEST(WinPathTest, WithoutTrailingBackslash) {
    EXPECT_EQ(WithoutTrailingBackslash("C:\\App\\"), "C:\\App");
    EXPECT_EQ(WithoutTrailingBackslash("C:\\App"), "C:\\App");
    EXPECT_EQ(WithoutTrailingBackslash("C:\\App\\\\"), "C:\\App\\");
    EXPECT_EQ(WithoutTrailingBackslash("C:\\"), "C:");
    EXPECT_EQ(WithoutTrailingBackslash("\\"), "");
    EXPECT_EQ(WithoutTrailingBackslash(""), "");
    EXPECT_EQ(WithoutTrailingBackslash("C:\\App/"), "C:\\App/");
}

// A plain name is a single component with no separator, drive or stream colon, wildcard, quote,
// angle bracket, pipe or control character, not made only of dots and not ending in a dot or
// blank. Reserved device names are refused alone, with an extension, or with blanks before the dot
// ("CON .txt"), but "console.txt" and "COM10" are ordinary names.
TEST(WinPathTest, IsPlainFileName) {
    const struct {
        std::string name;
        bool isPlain;
    } cases[] = {
        {"a.dll", true},
        {"setup1.00", true},
        {"Read me.txt", true},
        {"Файл программы.exe", true},
        {".hidden", true},
        {"a..b", true},
        {"...a", true},
        {"console.txt", true},
        {"COM10", true},
        {"", false},
        {".", false},
        {"..", false},
        {"...", false},
        {"a.", false},
        {"a ", false},
        {"a\t", false},
        {"sub\\a.dll", false},
        {"\\a.dll", false},
        {"a/b", false},
        {"C:a.dll", false},
        {"C:", false},
        {"a.txt:stream", false},
        {"a*.dll", false},
        {"a?.dll", false},
        {"a<b", false},
        {"a>b", false},
        {"a|b", false},
        {"a\"b", false},
        {std::string("a\0b", 3), false},
        {"a\nb", false},
        {"CON", false},
        {"con", false},
        {"nul.txt", false},
        {"Aux.dll", false},
        {"PRN", false},
        {"COM1", false},
        {"lpt9.txt", false},
        {"CON .txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainFileName(c.name), c.isPlain) << testing::PrintToString(c.name);
}

// Only the end is trimmed, so a leading blank stays and a name made only of dots becomes empty.
TEST(WinPathTest, WithoutTrailingDotsAndBlanks) {
    EXPECT_EQ(WithoutTrailingDotsAndBlanks("Acme Inc."), "Acme Inc");
    EXPECT_EQ(WithoutTrailingDotsAndBlanks("Приложение v. 1.0 . "), "Приложение v. 1.0");
    EXPECT_EQ(WithoutTrailingDotsAndBlanks(" a"), " a");
    EXPECT_EQ(WithoutTrailingDotsAndBlanks("..."), "");
}

// The folder dialog keeps a drive root as "D:": the uninstaller refused it, so the program could never
// be removed.
TEST(WinPathTest, IsDriveRootAndIsAbsoluteFolder) {
    // A drive root is a Latin letter, a colon and at most one backslash, so "D:" counts and "D:/"
    // does not. An absolute folder is a drive with a backslash or a UNC path with a server name;
    // drive-relative, rooted-without-drive, relative and bare "\\\\" forms are not.
    const struct {
        std::string_view path;
        bool root;
        bool absolute;
    } cases[] = {
        {"D:", true, true},
        {"d:\\", true, true},
        {"D:\\Games\\App", false, true},
        {"\\\\server\\share", false, true},
        {"", false, false},
        {"D", false, false},
        {"D:App", false, false},
        {"D:/", false, false},
        {"\\App", false, false},
        {"App", false, false},
        {"..\\App", false, false},
        {"\\\\", false, false},
        {"\\\\\\x", false, false},
        {"1:\\x", false, false},
        {"Ж:\\x", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDriveRoot(c.path), c.root) << c.path;
        EXPECT_EQ(IsAbsoluteFolder(c.path), c.absolute) << c.path;
    }
}

// A package line is unsafe when any component could leave its folder: "..", any name of only dots
// even with blanks after them, a leading separator, a UNC or drive prefix, or a colon anywhere. A
// single "." and names that merely contain dots pass.
TEST(WinPathTest, HasUnsafeComponent) {
    const struct {
        std::string path;
        bool isUnsafe;
    } cases[] = {
        {"", false},
        {"a.dll", false},
        {"sub\\a.dll", false},
        {"sub/a.dll", false},
        {".\\a.dll", false},
        {"a..b\\c", false},
        {"..a\\b", false},
        {"Папка\\Файл.txt", false},
        {"..", true},
        {"..\\a.dll", true},
        {"sub\\..\\..\\a.dll", true},
        {"sub\\..", true},
        {"sub/../a.dll", true},
        {"...\\a.dll", true},
        {".. \\a.dll", true},
        {"\\a.dll", true},
        {"/a.dll", true},
        {"\\\\server\\share\\a.dll", true},
        {"C:\\a.dll", true},
        {"C:a.dll", true},
        {"a.txt:stream", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasUnsafeComponent(c.path), c.isUnsafe) << c.path;
}

// Folding covers ASCII, the Latin-1 letters and Cyrillic, Ё and the Ukrainian and Serbian letters
// included. Other scripts, emoji, the signs × and ÷ between the Latin-1 letters, and invalid or
// cut-off bytes pass through unchanged.
TEST(WinPathTest, CaseFolding) {
    const struct {
        std::string text;
        std::string upper;
        std::string lower;
    } cases[] = {
        {"", "", ""},
        {"Setup.EXE", "SETUP.EXE", "setup.exe"},
        {"Установка Программ", "УСТАНОВКА ПРОГРАММ", "установка программ"},
        {"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
         "абвгдежзийклмнопрстуфхцчшщъыьэюя"},
        {"ёЁ", "ЁЁ", "ёё"},
        {"ЇїІіЄєЎўҐґЂђЏџ", "ЇЇІІЄЄЎЎҐҐЂЂЏЏ", "їїіієєўўґґђђџџ"},
        {"Éé", "ÉÉ", "éé"},
        {"×÷", "×÷", "×÷"}, // signs between the Latin-1 letters
        {"C:\\Program Files\\1_2-3", "C:\\PROGRAM FILES\\1_2-3", "c:\\program files\\1_2-3"},
        {"中😀", "中😀", "中😀"},
        {"a\xFF"
         "b",
         "A\xFF"
         "B",
         "a\xFF"
         "b"}, // invalid bytes kept as they are
        {"\xD0", "\xD0", "\xD0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUpper(c.text), c.upper) << c.text;
        EXPECT_EQ(ToLower(c.text), c.lower) << c.text;
    }
}

// Comparison folds case only: ё and е stay distinct, a trailing blank counts, and a slash does not
// match a backslash.
TEST(WinPathTest, EqualsIgnoreCase) {
    EXPECT_TRUE(EqualsIgnoreCase("C:\\App\\SETUP.exe", "c:\\app\\setup.EXE"));
    EXPECT_TRUE(EqualsIgnoreCase("C:\\Программы\\Файл", "c:\\ПРОГРАММЫ\\файл"));
    EXPECT_TRUE(EqualsIgnoreCase("ёлка", "ЁЛКА"));
    EXPECT_TRUE(EqualsIgnoreCase("", ""));
    EXPECT_FALSE(EqualsIgnoreCase("ёлка", "елка"));
    EXPECT_FALSE(EqualsIgnoreCase("a", "b"));
    EXPECT_FALSE(EqualsIgnoreCase("a", "a "));
    EXPECT_FALSE(EqualsIgnoreCase("C:\\App", "C:/App"));
}

// Unlike EqualsIgnoreCase, this normalizes both sides first: slashes, doubled separators, "."
// components, trailing dots and blanks on a component, and the "\\\\?\\" prefix. A component of
// only dots climbs like "..", and climbing above the root stays at the root, so
// "C:\\..\\..\\Windows" is inside. Matching is by whole components, so "C:\\WindowsApps" is
// outside, and an empty folder contains nothing.
TEST(WinPathTest, IsSameOrInside) {
    const struct {
        std::string_view path;
        std::string_view folder;
        bool inside;
    } cases[] = {
        {"C:\\WINDOWS", "C:\\WINDOWS", true},
        {"c:\\windows\\", "C:\\WINDOWS", true},
        {"C:\\Windows\\System32\\drivers", "C:\\windows", true},
        {"C:/Windows/Fonts", "C:\\windows", true},
        {"C:\\Windows.\\Temp", "C:\\windows", true},
        {"C:\\Windows \\", "C:\\windows", true},
        {"C:\\\\Windows\\\\App", "C:\\windows", true},
        {"C:\\Program Files\\..\\Windows", "C:\\windows", true},
        {"C:\\Program Files\\...\\Windows\\x", "C:\\windows", true},
        {"C:\\.\\Windows", "C:\\windows", true},
        {"\\\\?\\C:\\Windows\\App", "C:\\windows", true},
        {"C:\\..\\..\\Windows", "C:\\windows", true},
        {"C:\\WindowsApps", "C:\\windows", false},
        {"C:\\Windows2\\x", "C:\\windows", false},
        {"C:\\Program Files\\Windows", "C:\\windows", false},
        {"D:\\Windows", "C:\\windows", false},
        {"C:\\", "C:\\windows", false},
        {"C:", "C:\\windows", false},
        {"C:\\Windows\\..", "C:\\windows", false},
        {"C:\\App", "", false},
        {"C:\\Программы\\Приложение", "c:\\ПРОГРАММЫ", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSameOrInside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

// The folders come outermost first, leaving out what cannot be made: a drive root, a UNC server
// and share, and a "\\\\?\\" or "\\\\.\\" prefix together with its drive or UNC share. A trailing
// backslash adds no entry, while a doubled one inside the path stays in the later folder as
// written.
TEST(WinPathTest, MakePathFolders) {
    using Folders = std::vector<std::string>;
    const struct {
        std::string path;
        Folders folders;
    } cases[] = {
        {"C:\\A\\B", {"C:\\A", "C:\\A\\B"}},
        {"C:\\A\\B\\", {"C:\\A", "C:\\A\\B"}},
        {"C:\\pk_data\\Моя программа", {"C:\\pk_data", "C:\\pk_data\\Моя программа"}},
        {"C:\\", {}},
        {"C:", {}},
        {"", {}},
        {"\\", {}},
        {"A", {"A"}},
        {"A\\B", {"A", "A\\B"}},
        {"\\A\\B", {"\\A", "\\A\\B"}},
        {"C:\\A\\\\B", {"C:\\A", "C:\\A\\\\B"}},
        {"C:A\\B", {"C:A", "C:A\\B"}},
        {"\\\\server\\share\\x\\y", {"\\\\server\\share\\x", "\\\\server\\share\\x\\y"}},
        {"\\\\server\\share", {}},
        {"\\\\server", {}},
        {"\\\\", {}},
        {"\\\\?\\C:\\A", {"\\\\?\\C:\\A"}},
        {"\\\\?\\UNC\\server\\share\\A", {"\\\\?\\UNC\\server\\share\\A"}},
        {"\\\\.\\C:\\A", {"\\\\.\\C:\\A"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakePathFolders(c.path), c.folders) << c.path;
}

} // namespace
