// platform/win32/tests/Win32FileSystemTest.cpp: the Win32 file system on a real (or Wine) disk: Unicode
// names, errors with their OS numbers, wildcard lists, read-only files, long paths, the current folder
// and links, the move within a volume and its security; and the shared copy with progress running on it.
#include "platform/win32/Win32FileSystem.h"

#include "TempFolder.h"
#include "platform/FileTransfer.h"
#include "platform/win32/LongPath.h"
#include "platform/win32/Win32Api.h"

#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace platform::win32 {
namespace {

// Listing order is not fixed, so names are sorted before comparing. A failed listing gives an
// empty vector.
std::vector<std::string> SortedNames(const common::Result<std::vector<FileInfo>>& listed) {
    std::vector<std::string> names;
    if (listed.ok())
        for (const FileInfo& entry : listed.value())
            names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
}

class Win32FileSystemTest : public ::testing::Test {
  protected:
    // Each test gets a fresh folder. It is removed, with its contents, when temp is destroyed
    // after the test.
    Win32FileSystem fs;
    TempFolder temp;
};

TEST_F(Win32FileSystemTest, WritesAndReadsUnicodeNamesIgnoringCase) {
    const std::string folder = temp / "Папка с файлами";
    ASSERT_TRUE(fs.CreateDirectory(folder).ok());
    const std::string file = folder + "\\Файл.txt";
    ASSERT_TRUE(fs.WriteAll(file, "содержимое").ok());

    // Folder and file are named in another case, yet reach the same file: lookups ignore case for
    // Cyrillic letters too.
    EXPECT_EQ(fs.ReadAll(temp / "ПАПКА С ФАЙЛАМИ\\файл.TXT").value(), "содержимое");
    EXPECT_TRUE(fs.FileExists(file));
    EXPECT_FALSE(fs.FileExists(folder));
    EXPECT_TRUE(fs.DirectoryExists(folder));
    EXPECT_FALSE(fs.DirectoryExists(file));
    // std::string size counts UTF-8 bytes. The ten Cyrillic letters take two bytes each, so the
    // file holds 20 bytes.
    EXPECT_EQ(fs.FileSize(file).value(), std::string("содержимое").size());
    EXPECT_EQ(SortedNames(fs.List(folder, "*")), std::vector<std::string>{"Файл.txt"});
}

// The folder's protection as text: its DACL only.
std::wstring ProtectionOf(const std::string& folder) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    PACL dacl = nullptr;
    std::wstring name = ApiPath(folder);
    // Only the DACL is asked for. dacl points into descriptor, so descriptor and text are the only
    // blocks to free.
    if (::GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                &dacl, nullptr, &descriptor) != ERROR_SUCCESS)
        return L"";
    wchar_t* text = nullptr;
    std::wstring result;
    // If the conversion fails, result stays empty and text stays nullptr, which LocalFree accepts.
    if (::ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                               DACL_SECURITY_INFORMATION, &text, nullptr))
        result = text;
    ::LocalFree(text);
    ::LocalFree(descriptor);
    return result;
}

// The maintenance folder was made with default security: a standard user could replace what an
// administrator later runs from it.
TEST_F(Win32FileSystemTest, ProtectedFolderLetsOnlyAdministratorsAndSystemWrite) {
    // One expected string serves for both a newly made folder and an existing folder given the
    // same protection.
    const std::wstring expected =
        L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)(A;OICI;0x1200a9;;;OW)";
    const std::string made = temp / "Новая";
    ASSERT_TRUE(fs.CreateProtectedDirectory(made).ok());
    EXPECT_TRUE(fs.DirectoryExists(made));
    const std::string existing = temp / "Была";
    ASSERT_TRUE(fs.CreateDirectory(existing).ok());
    // Calling it on a folder that already exists succeeds, and the later comparison shows that the
    // protection is applied to it too.
    ASSERT_TRUE(fs.CreateProtectedDirectory(existing).ok());
    // Missing parents are not created: a path below a missing folder gives NotFound.
    EXPECT_EQ(fs.CreateProtectedDirectory(temp / "a\\b").code(), common::ErrorCode::NotFound);
    // Wine keeps no security descriptors of files: it shows one made from the Unix mode bits.
    if (!ProtectionOf(made).starts_with(L"D:P"))
        GTEST_SKIP() << "this system keeps no folder DACLs";
    EXPECT_EQ(ProtectionOf(made), expected);
    EXPECT_EQ(ProtectionOf(existing), expected);
}

TEST_F(Win32FileSystemTest, ErrorsNameThePathAndTheOsError) {
    const std::string missing = temp / "missing.txt";
    const common::Status open = fs.OpenRead(missing).status();
    EXPECT_EQ(open.code(), common::ErrorCode::NotFound);
    // The message joins the operation, the quoted path, the kind of error and the OS number. That
    // number is 2 for a missing file.
    EXPECT_EQ(open.ToString(), "open '" + missing + "': not found (os error 2)");

    EXPECT_EQ(fs.CreateDirectory(temp.Path()).code(), common::ErrorCode::AlreadyExists);
    EXPECT_EQ(fs.CreateDirectory(temp / "a\\b").code(), common::ErrorCode::NotFound);
    ASSERT_TRUE(fs.WriteAll(temp / "x.txt", "x").ok());
    // The folder is not empty because x.txt was just written into it.
    EXPECT_EQ(fs.RemoveDirectory(temp.Path()).osError(), 145); // ERROR_DIR_NOT_EMPTY
    EXPECT_FALSE(fs.OpenRead(temp.Path()).ok());
    EXPECT_FALSE(fs.FileSize(temp.Path()).ok());
    EXPECT_FALSE(fs.RemoveFile(missing).ok());
}

// A path cut at its NUL would name the folder itself or its other file: every call refuses it whole.
TEST_F(Win32FileSystemTest, PathsHoldingNulAreRefusedNotCut) {
    const std::string folder = temp / "sub";
    const std::string victim = folder + "\\victim.txt";
    ASSERT_TRUE(fs.CreateDirectory(folder).ok());
    ASSERT_TRUE(fs.WriteAll(victim, "keep").ok());
    // Cut at the NUL, this path names victim.txt itself, so a call that cut it would act on the
    // victim.
    const std::string cutToVictim = victim + std::string(1, '\0') + "\\x";
    const std::string empty = temp / "empty";
    ASSERT_TRUE(fs.CreateDirectory(empty).ok());
    // Cut at the NUL, this path names the empty folder, which a remove would succeed on.
    const std::string cutToFolder = empty + std::string(1, '\0') + "\\x";

    EXPECT_EQ(fs.RemoveFile(cutToVictim).osError(), 123); // ERROR_INVALID_NAME
    EXPECT_FALSE(fs.OpenWrite(cutToVictim).ok());
    EXPECT_FALSE(fs.OpenRead(cutToVictim).ok());
    EXPECT_FALSE(fs.FileExists(cutToVictim));
    EXPECT_FALSE(fs.FileSize(cutToVictim).ok());
    EXPECT_FALSE(fs.MoveFile(cutToVictim, temp / "moved.txt").ok());
    EXPECT_FALSE(fs.MoveFile(temp / "none.txt", cutToVictim).ok());
    EXPECT_FALSE(fs.RemoveDirectory(cutToFolder).ok());
    EXPECT_FALSE(fs.CreateDirectory(cutToFolder).ok());
    EXPECT_FALSE(fs.DirectoryExists(cutToFolder));
    EXPECT_FALSE(fs.List(cutToFolder, "*").ok());
    EXPECT_FALSE(fs.SetCurrentDirectory(cutToFolder).ok());
    // The victim's content and the empty folder both survive, which shows no call acted on a cut
    // path.
    EXPECT_EQ(fs.ReadAll(victim).value(), "keep");
    EXPECT_TRUE(fs.DirectoryExists(empty));
}

TEST_F(Win32FileSystemTest, ListMatchesWildcards) {
    for (const char* name : {"setup1.00", "setup2.00", "setup10.00", "setup.rar", "sys0.00"})
        ASSERT_TRUE(fs.WriteAll(temp / name, "12345").ok());
    ASSERT_TRUE(fs.CreateDirectory(temp / "setup.dir").ok());

    // "setup*.00" leaves out setup.rar, sys0.00 and the folder setup.dir. Sorted as strings,
    // setup10.00 comes before setup2.00.
    EXPECT_EQ(SortedNames(fs.List(temp.Path(), "setup*.00")),
              (std::vector<std::string>{"setup1.00", "setup10.00", "setup2.00"}));
    // The count is the five files plus the folder.
    EXPECT_EQ(SortedNames(fs.List(temp.Path(), "*")).size(), 6u);
    // A pattern with no match is success with an empty list, unlike a missing folder, which gives
    // NotFound.
    EXPECT_TRUE(fs.List(temp.Path(), "*.zip").ok());
    EXPECT_TRUE(fs.List(temp.Path(), "*.zip").value().empty());
    EXPECT_EQ(fs.List(temp / "missing", "*").status().code(), common::ErrorCode::NotFound);

    // Only the folder setup.dir matches, and its entry is flagged as a directory.
    auto listed = fs.List(temp.Path(), "s*.d*");
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed.value().size(), 1u);
    EXPECT_TRUE(listed.value()[0].isDirectory);
    auto files = fs.List(temp.Path(), "sys?.00");
    ASSERT_EQ(files.value().size(), 1u);
    // "?" matches exactly one character, and the size is the 5 bytes written.
    EXPECT_EQ(files.value()[0].size, 5u);
}

TEST_F(Win32FileSystemTest, RemoveFileClearsReadOnlyFirst) {
    const std::string file = temp / "locked.txt";
    ASSERT_TRUE(fs.WriteAll(file, "x").ok());
    // The attribute is set directly through Win32, so RemoveFile must clear it itself.
    ASSERT_TRUE(::SetFileAttributesW(Wide(file).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(fs.RemoveFile(file).ok());
    EXPECT_FALSE(fs.FileExists(file));
}

TEST_F(Win32FileSystemTest, MoveFileReplacesTheTarget) {
    ASSERT_TRUE(fs.WriteAll(temp / "from.txt", "new").ok());
    ASSERT_TRUE(fs.WriteAll(temp / "to.txt", "old").ok());
    // MoveFile replaces an existing target.
    ASSERT_TRUE(fs.MoveFile(temp / "from.txt", temp / "to.txt").ok());
    EXPECT_EQ(fs.ReadAll(temp / "to.txt").value(), "new");
    EXPECT_FALSE(fs.FileExists(temp / "from.txt"));
}

// A payload file moved out of the temporary folder kept that folder's security (there: its user's alone),
// so that other users of an installed program could not read it: a moved file takes what its new folder
// passes on, the first of a folder and the ones after it alike.
TEST_F(Win32FileSystemTest, MoveWithinVolumeRenamesAndTakesTheSecurityOfTheNewFolder) {
    const std::string from = temp / "Временная";
    const std::string to = temp / "Программа с пробелами";
    // The source folder is protected and the target folder plain, so the moved files must end up
    // with the target's inherited security.
    ASSERT_TRUE(fs.CreateProtectedDirectory(from).ok());
    ASSERT_TRUE(fs.CreateDirectory(to).ok());
    for (const char* name : {"setup1.00", "setup2.00"})
        ASSERT_TRUE(fs.WriteAll(from + "\\" + name, name).ok());
    ASSERT_TRUE(fs.MoveWithinVolume(from + "\\setup1.00", to + "\\первый.dll").ok());
    ASSERT_TRUE(fs.MoveWithinVolume(from + "\\setup2.00", to + "\\второй.dll").ok());
    EXPECT_EQ(fs.ReadAll(to + "\\первый.dll").value(), "setup1.00");
    EXPECT_EQ(fs.ReadAll(to + "\\второй.dll").value(), "setup2.00");
    EXPECT_TRUE(SortedNames(fs.List(from, "*")).empty());

    // An existing target stays, and so does the source; so does a source whose target folder is missing.
    ASSERT_TRUE(fs.WriteAll(from + "\\setup3.00", "new").ok());
    // The target check ignores case: ПЕРВЫЙ.DLL names the existing первый.dll, so the move is
    // refused instead of replacing it.
    EXPECT_EQ(fs.MoveWithinVolume(from + "\\setup3.00", to + "\\ПЕРВЫЙ.DLL").code(),
              common::ErrorCode::AlreadyExists);
    EXPECT_FALSE(fs.MoveWithinVolume(from + "\\setup3.00", to + "\\нет\\третий.dll").ok());
    EXPECT_EQ(fs.ReadAll(to + "\\первый.dll").value(), "setup1.00");
    EXPECT_EQ(fs.ReadAll(from + "\\setup3.00").value(), "new");

    // A file made directly in the target folder gives the security that both moved files must
    // match.
    ASSERT_TRUE(fs.WriteAll(to + "\\made here.dll", "x").ok());
    // Wine keeps no security descriptors of files: it shows one made from the Unix mode bits.
    if (!ProtectionOf(from).starts_with(L"D:P"))
        GTEST_SKIP() << "this system keeps no DACLs";
    EXPECT_EQ(ProtectionOf(to + "\\первый.dll"), ProtectionOf(to + "\\made here.dll"));
    EXPECT_EQ(ProtectionOf(to + "\\второй.dll"), ProtectionOf(to + "\\made here.dll"));
}

TEST_F(Win32FileSystemTest, PathsLongerThanMaxPathWork) {
    std::string folder = temp.Path();
    // Each level adds a backslash, 60 letters and a digit, 62 characters. Six of them add 372
    // characters, well past MAX_PATH.
    const std::string level(60, 'd');
    for (int i = 0; i < 6; ++i)
        folder += "\\" + level + std::to_string(i);
    ASSERT_GT(folder.size(), 300u);
    // MakePath creates every missing level. The next assertion checks the result.
    MakePath(fs, folder);
    ASSERT_TRUE(fs.DirectoryExists(folder));
    const std::string file = folder + "\\long-path-file.txt";
    ASSERT_TRUE(fs.WriteAll(file, "deep").ok());
    EXPECT_EQ(fs.ReadAll(file).value(), "deep");
    EXPECT_EQ(SortedNames(fs.List(folder, "*.txt")), std::vector<std::string>{"long-path-file.txt"});
    ASSERT_TRUE(fs.MoveFile(file, folder + "\\renamed.txt").ok());
    EXPECT_TRUE(fs.RemoveFile(folder + "\\renamed.txt").ok());
}

// Wine accepts long paths even without the prefix, so the prefix itself is checked here for Windows.
TEST(LongPath, PrefixOnlyWhereTheLimitWouldBite) {
    const std::string shortPath = "C:\\a\\b.txt";
    EXPECT_EQ(ApiPath(shortPath), L"C:\\a\\b.txt");
    const std::string longPath = "C:\\" + std::string(300, 'x') + "\\..\\y.txt";
    // The path is resolved before its length is judged: 300 letters followed by ".." leave
    // C:\y.txt, which needs no prefix.
    EXPECT_EQ(ApiPath(longPath), L"C:\\y.txt") << "short once resolved";
    const std::string deep = "C:\\" + std::string(250, 'd') + "\\.\\f";
    EXPECT_EQ(ApiPath(deep), L"\\\\?\\C:\\" + std::wstring(250, L'd') + L"\\f");
    const std::string unc = "\\\\server\\share\\" + std::string(250, 'u');
    EXPECT_EQ(ApiPath(unc), L"\\\\?\\UNC\\server\\share\\" + std::wstring(250, L'u'));
    // A path that already has the prefix is passed through unchanged.
    EXPECT_EQ(ApiPath("\\\\?\\C:\\kept"), L"\\\\?\\C:\\kept");
}

TEST_F(Win32FileSystemTest, CurrentDirectoryRoundTrips) {
    // The current folder belongs to the whole process. It is saved so that later tests see it
    // restored.
    const std::string before = fs.CurrentDirectory().value();
    ASSERT_TRUE(fs.WriteAll(temp / "here.txt", "h").ok());

    ASSERT_TRUE(fs.SetCurrentDirectory(temp.Path()).ok());
    // The current folder may end in a backslash and differ in case from temp's path, so both are
    // evened out before comparing.
    EXPECT_TRUE(common::winpath::EqualsIgnoreCase(
        common::winpath::WithoutTrailingBackslash(fs.CurrentDirectory().value()), temp.Path()));
    // A relative name now resolves inside temp.
    EXPECT_TRUE(fs.FileExists("here.txt"));
    EXPECT_EQ(fs.SetCurrentDirectory(temp / "missing").code(), common::ErrorCode::NotFound);

    ASSERT_TRUE(fs.SetCurrentDirectory(before).ok());
    EXPECT_EQ(fs.CurrentDirectory().value(), before);
}

TEST_F(Win32FileSystemTest, IsLinkSeesSymbolicLinks) {
    ASSERT_TRUE(fs.CreateDirectory(temp / "real").ok());
    EXPECT_FALSE(fs.IsLink(temp / "real"));
    EXPECT_FALSE(fs.IsLink(temp / "missing"));
    const std::wstring link = Wide(temp / "link");
    // The link only counts as created if it also shows up as a folder.
    const bool created =
        ::CreateSymbolicLinkW(link.c_str(), Wide(temp / "real").c_str(),
                              SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
        fs.DirectoryExists(temp / "link");
    // Windows needs developer mode for this; Wine 8 reports success but creates nothing.
    if (!created)
        GTEST_SKIP() << "this system creates no symbolic links";
    EXPECT_TRUE(fs.IsLink(temp / "link"));
}

class Win32FileTransferTest : public Win32FileSystemTest {
  protected:
    // calls records every progress report. cancel is the flag that CopyWithProgress reads, and one
    // test sets it from inside the callback.
    std::vector<CopyProgress> calls;
    bool cancel = false;
};

TEST_F(Win32FileTransferTest, CopiesWithProgressPerMebibyte) {
    // 2 MiB plus 512 bytes gives reports at 1 MiB, at 2 MiB and at the end. The first is 1048576
    // of 2097664 bytes, 49.98 percent, which Percent truncates to 49.
    const std::string bytes(2 * 1024 * 1024 + 512, 'p');
    ASSERT_TRUE(fs.WriteAll(temp / "src.bin", bytes).ok());
    ASSERT_TRUE(fs.WriteAll(temp / "dst.bin", "old").ok());
    auto record = [this](const CopyProgress& p) { calls.push_back(p); };

    ASSERT_TRUE(CopyWithProgress(fs, temp / "src.bin", temp / "dst.bin", record, cancel).ok());

    EXPECT_EQ(fs.ReadAll(temp / "dst.bin").value(), bytes);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].Percent(), 49);
    EXPECT_EQ(calls[2].Percent(), 100);
    // Only the two files remain: the copy left no temporary file beside the target.
    EXPECT_EQ(SortedNames(fs.List(temp.Path(), "*")), (std::vector<std::string>{"dst.bin", "src.bin"}));
}

TEST_F(Win32FileTransferTest, CancelKeepsTheOldTargetAndLeavesNoTemporary) {
    ASSERT_TRUE(fs.WriteAll(temp / "src.bin", std::string(3 * 1024 * 1024, 'n')).ok());
    ASSERT_TRUE(fs.WriteAll(temp / "dst.bin", "old").ok());
    // Cancel is requested from the first report, so the copy stops after it.
    auto cancelNow = [this](const CopyProgress& p) {
        calls.push_back(p);
        cancel = true;
    };

    EXPECT_EQ(CopyWithProgress(fs, temp / "src.bin", temp / "dst.bin", cancelNow, cancel).code(),
              common::ErrorCode::Cancelled);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(fs.ReadAll(temp / "dst.bin").value(), "old");
    EXPECT_EQ(SortedNames(fs.List(temp.Path(), "*")), (std::vector<std::string>{"dst.bin", "src.bin"}));
}

TEST_F(Win32FileTransferTest, EmptyAndMissingSources) {
    ASSERT_TRUE(fs.WriteAll(temp / "empty", "").ok());
    auto record = [this](const CopyProgress& p) { calls.push_back(p); };
    // An empty source still yields one report, at 0 percent, and an empty target file.
    ASSERT_TRUE(CopyWithProgress(fs, temp / "empty", temp / "copy", record, cancel).ok());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Percent(), 0);
    EXPECT_TRUE(fs.FileExists(temp / "copy"));

    // A missing source gives NotFound and creates no target.
    EXPECT_EQ(CopyWithProgress(fs, temp / "missing", temp / "copy2", record, cancel).code(),
              common::ErrorCode::NotFound);
    EXPECT_FALSE(fs.FileExists(temp / "copy2"));
}

} // namespace
} // namespace platform::win32
