// Tests of the folder import's walk on a real folder tree: the three modes, drive roots, a folder that
// cannot be listed, and a link that leads back up the tree.
#include "script/editor/FolderScan.h"

#include "platform/tests/ForwardingFileSystem.h"
#include "platform/tests/HostSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace script {
namespace {

namespace fs = std::filesystem;

// CollectFolderItems walks a folder through a platform::FileSystem and reports each folder path to
// a callback before reading it, and a false return ends the walk. The JustAddFiles mode returns
// the folder's own file paths. Recursive also adds the files of every subfolder, walking depth
// first. Groups puts a seven-line block before each subfolder's files, with a path relative to the
// starting folder. The fixture builds the tree on a host sandbox where C: maps to a temporary
// folder. A wrapper records the folders reported and can stop the walk at a chosen one.
class FolderScanTest : public ::testing::Test {
  protected:
    // Src holds a hidden and a read-only file and Cyrillic names; Sub\Deep has no files of its own;
    // Пусто is empty; Sub\Назад is a link back to Src.
    FolderScanTest() {
        // The hidden and read-only files are listed among Src's own files, so neither attribute
        // causes a file to be skipped.
        for (const char* file : {"Src/a.txt", "Src/.hidden.ini", "Src/Только чтение.txt", "Src/Документ.txt",
                                 "Src/Sub/b.txt", "Src/Sub/Deep/More/c.txt"})
            sandbox_.WriteHostFile(file, "x");
        // Leaving only read permission makes the file read-only.
        fs::permissions(sandbox_.OnC("Src/Только чтение.txt"), fs::perms::owner_read | fs::perms::group_read);
        fs::create_directories(sandbox_.OnC("Src/Пусто"));
        // The link inside Sub points back to Src. No expected list holds an item under Назад, and
        // it is never reported as a folder, so the walk does not enter it.
        fs::create_directory_symlink("..", sandbox_.OnC("Src/Sub/Назад"));
    }
    std::vector<std::string> Scan(platform::FileSystem& fs, std::string_view folder, ImportMode mode) {
        // Each folder is recorded before it is read. The callback returns false only when the
        // running count equals stopAtFolder_, and since the count starts at 1, the default of 0
        // never stops the walk.
        return CollectFolderItems(fs, folder, mode, [this](const std::string& f) {
            foldersRead_.push_back(f);
            return static_cast<int>(foldersRead_.size()) != stopAtFolder_;
        });
    }
    int stopAtFolder_ = 0; // the number of the folder whose report stops the scan; 0 never

    platform::host::HostSandbox sandbox_;
    // The record builds up across calls and is cleared only by the test itself.
    std::vector<std::string> foldersRead_;
};

// Src's own four files, as they are listed. Every mode starts with them.
const std::vector<std::string> kOwnFiles = {"C:\\Src\\.hidden.ini", "C:\\Src\\a.txt", "C:\\Src\\Документ.txt",
                                            "C:\\Src\\Только чтение.txt"};

// head is taken by value, so the caller's vector is left unchanged.
std::vector<std::string> Joined(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(FolderScanTest, EachModeCollectsItsItemsInListingOrder) {
    struct Case {
        ImportMode mode;
        std::vector<std::string> items;
    };
    // The Deep and Пусто blocks are followed by no paths. In Groups mode a folder gets its block
    // even when it holds no files of its own, while Recursive adds nothing for such folders.
    const Case cases[] = {
        {ImportMode::JustAddFiles, kOwnFiles},
        {ImportMode::Recursive,
         Joined(kOwnFiles, {"C:\\Src\\Sub\\b.txt", "C:\\Src\\Sub\\Deep\\More\\c.txt"})},
        {ImportMode::Groups, Joined(kOwnFiles, {"[Group]",
                                                "Name",
                                                "Sub",
                                                "Path",
                                                "\\Sub",
                                                "Desc",
                                                "Sub",
                                                "C:\\Src\\Sub\\b.txt",
                                                "[Group]",
                                                "Name",
                                                "Deep",
                                                "Path",
                                                "\\Sub\\Deep",
                                                "Desc",
                                                "Deep",
                                                "[Group]",
                                                "Name",
                                                "More",
                                                "Path",
                                                "\\Sub\\Deep\\More",
                                                "Desc",
                                                "More",
                                                "C:\\Src\\Sub\\Deep\\More\\c.txt",
                                                "[Group]",
                                                "Name",
                                                "Пусто",
                                                "Path",
                                                "\\Пусто",
                                                "Desc",
                                                "Пусто"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scan(sandbox_.fs(), "C:\\Src", c.mode), c.items) << static_cast<int>(c.mode);
        EXPECT_EQ(Scan(sandbox_.fs(), "C:\\Src\\", c.mode), c.items) << "trailing backslash";
    }
    // The record is cleared here because the loop above ran six scans into it.
    foldersRead_.clear();
    Scan(sandbox_.fs(), "C:\\Src", ImportMode::Recursive);
    // The folders are reported in preorder: Src, then Sub and its whole depth, then Пусто.
    EXPECT_EQ(foldersRead_, (std::vector<std::string>{"C:\\Src", "C:\\Src\\Sub", "C:\\Src\\Sub\\Deep",
                                                      "C:\\Src\\Sub\\Deep\\More", "C:\\Src\\Пусто"}));
}

// The window that imports closes: the scan ends at the folder it was about to read, and reads no other.
TEST_F(FolderScanTest, AStoppedScanReadsNoFurther) {
    // The second report, for C:\Src\Sub, returns false, so Sub's b.txt is never collected. Src was
    // reported first and read in full.
    stopAtFolder_ = 2;
    EXPECT_EQ(Scan(sandbox_.fs(), "C:\\Src", ImportMode::Recursive), kOwnFiles);
    EXPECT_EQ(foldersRead_, (std::vector<std::string>{"C:\\Src", "C:\\Src\\Sub"}));
}

TEST_F(FolderScanTest, DriveRootsGetOneBackslash) {
    sandbox_.WriteHostFile("Root/r.txt", "x");
    sandbox_.WriteHostFile("Root/Папка/s.txt", "x");
    // Drive D: maps to Root, so "D:" paths resolve inside the sandbox.
    platform::host::HostFileSystem withD({{'C', sandbox_.OnC("")}, {'D', sandbox_.OnC("Root")}});
    for (const char* root : {"D:\\", "D:"}) {
        // Both "D:\" and "D:" give "D:\r.txt", with a single backslash after the drive.
        EXPECT_EQ(Scan(withD, root, ImportMode::JustAddFiles), (std::vector<std::string>{"D:\\r.txt"}))
            << root;
        EXPECT_EQ(Scan(withD, root, ImportMode::Groups),
                  (std::vector<std::string>{"D:\\r.txt", "[Group]", "Name", "Папка", "Path", "\\Папка",
                                            "Desc", "Папка", "D:\\Папка\\s.txt"}))
            << root;
    }
}

/// Refuses to list one folder, as Windows does for a folder the user may not read.
class RefusingFileSystem : public platform::testing::ForwardingFileSystem {
  public:
    using ForwardingFileSystem::ForwardingFileSystem;
    common::Result<std::vector<platform::FileInfo>> List(std::string_view folder,
                                                         std::string_view pattern) override {
        // Any path containing "Deep" is refused, so C:\Src\Sub\Deep\More is refused as well.
        if (folder.find("Deep") != std::string_view::npos)
            return common::Status::Error(common::ErrorCode::AccessDenied, "access denied");
        return ForwardingFileSystem::List(folder, pattern);
    }
};

TEST_F(FolderScanTest, AFolderThatCannotBeListedIsSkippedAndTheScanGoesOn) {
    RefusingFileSystem refusing(sandbox_.fs());
    // Deep still gets its group block, but its refused listing hides More and c.txt. The walk then
    // goes on to Пусто.
    EXPECT_EQ(
        Scan(refusing, "C:\\Src", ImportMode::Groups),
        Joined(kOwnFiles,
               {"[Group]", "Name",  "Sub",  "Path",    "\\Sub",       "Desc", "Sub",  "C:\\Src\\Sub\\b.txt",
                "[Group]", "Name",  "Deep", "Path",    "\\Sub\\Deep", "Desc", "Deep", "[Group]",
                "Name",    "Пусто", "Path", "\\Пусто", "Desc",        "Пусто"}));
    // Refusing the starting folder itself gives no items and no error.
    EXPECT_TRUE(Scan(refusing, "C:\\Src\\Sub\\Deep", ImportMode::Recursive).empty());
}

TEST_F(FolderScanTest, AnEmptyFolderGivesNoItems) {
    for (ImportMode mode : {ImportMode::JustAddFiles, ImportMode::Recursive, ImportMode::Groups})
        EXPECT_TRUE(Scan(sandbox_.fs(), "C:\\Src\\Пусто", mode).empty());
    // A folder that does not exist also gives no items.
    EXPECT_TRUE(Scan(sandbox_.fs(), "C:\\Нет такой", ImportMode::Groups).empty());
}

} // namespace
} // namespace script
