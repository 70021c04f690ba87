// builder/tests/SingleFileTest.cpp: the package in one file: the launcher's bytes, then a stored RAR 5
// archive of every file of the package folder that our reader takes back unchanged, then the trailer with
// the archive's size and SHA-256; a failure leaves nothing behind.
#include "builder/SingleFile.h"

#include "common/package/SingleFile.h"
#include "platform/Crypto.h"
#include "platform/host/HostFileSystem.h"
#include "tools/rar/ArchiveReader.h"
#include "tools/rar/tests/MemoryFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace builder {
namespace {

namespace sf = common::package::singlefile;

// Maps a fresh temporary folder to drive C, so the Windows-style paths in the tests land under
// root_. The folder is removed after each test.
class SingleFileTest : public ::testing::Test {
  protected:
    SingleFileTest() : root_(MakeRoot()), fs_({{'C', root_.string()}}, "C:\\") {}
    ~SingleFileTest() override { std::filesystem::remove_all(root_); }

    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the pattern string
    // becomes the folder's path.
    static std::filesystem::path MakeRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pakrona-one-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        return pattern;
    }
    void Write(const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& relative) {
        std::ifstream in(root_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path root_;
    platform::host::HostFileSystem fs_;
};

// Opens the archive from memory with an empty key and reads each entry to its end in 4 KiB pieces,
// mapping entry name to bytes. Every entry must be stored uncompressed. The loop ends on a read
// error or when Next gives no entry.
std::map<std::string, std::string> Entries(const std::string& archive) {
    rar::test::MemoryInput file(archive);
    rar::KeyCache keys{std::string()};
    auto reader = rar::ArchiveReader::Open(file, keys);
    EXPECT_TRUE(reader.ok()) << reader.status().message();
    std::map<std::string, std::string> entries;
    while (reader.ok()) {
        auto next = reader.value()->Next();
        EXPECT_TRUE(next.ok());
        if (!next.ok() || !next.value())
            break;
        EXPECT_EQ(rar::format::MethodOf(next.value()->header.compression), 0u) << "stored";
        auto stream = reader.value()->OpenEntry(*next.value());
        std::string bytes;
        char buffer[4096];
        for (auto got = stream.value()->Read(buffer, sizeof buffer); got.ok() && got.value() > 0;
             got = stream.value()->Read(buffer, sizeof buffer))
            bytes.append(buffer, got.value());
        entries[next.value()->header.name] = bytes;
    }
    return entries;
}

TEST_F(SingleFileTest, LauncherThenStoredArchiveThenTrailer) {
    // The launcher is 12 + 3000 = 3012 bytes, so the archive must start at offset 3012.
    const std::string launcher = "MZ launcher " + std::string(3000, 'l');
    Write("tools/Launcher.exe", launcher);
    // Includes an empty file, a 300000-byte file, and Cyrillic text in both a name and a content.
    const std::map<std::string, std::string> package = {{"Setup.exe", "MZ setup"},
                                                        {"setup.rar", std::string(300000, 'r')},
                                                        {"progn.des", "Приложение\r\n"},
                                                        {"empty.dat", ""}};
    for (const auto& [name, bytes] : package)
        Write("Приложение v. 1.0.install/" + name, bytes);

    auto written = WriteSingleFile(fs_, "C:\\tools\\Launcher.exe", "C:\\Приложение v. 1.0.install",
                                   "C:\\Сборки\\Приложение v. 1.0 Setup.exe");
    ASSERT_TRUE(written.ok()) << written.status().message();
    EXPECT_EQ(written.value(), "C:\\Сборки\\Приложение v. 1.0 Setup.exe") << "its folder is made";
    const std::string one = Read("Сборки/Приложение v. 1.0 Setup.exe");
    ASSERT_GT(one.size(), launcher.size() + sf::kTrailerSize);
    EXPECT_EQ(one.substr(0, launcher.size()), launcher);
    // The trailer is the digest, then 8 size bytes, then the magic.
    const std::string trailer = one.substr(one.size() - sf::kTrailerSize);
    EXPECT_EQ(trailer.substr(sf::kDigestSize + 8), std::string(sf::kMagic, sizeof sf::kMagic));
    std::uint64_t size = 0;
    // Builds the size from the 8 bytes after the digest, highest index first. The byte right after
    // the digest is therefore the lowest, which makes the size little-endian.
    for (int i = 7; i >= 0; --i)
        size = size << 8 | static_cast<std::uint8_t>(trailer[sf::kDigestSize + i]);
    // The size must cover exactly the bytes between the launcher and the trailer.
    ASSERT_EQ(size, one.size() - launcher.size() - sf::kTrailerSize);
    const std::string archive = one.substr(launcher.size(), size);
    auto digest = platform::crypto::Sha256(
        std::span(reinterpret_cast<const std::uint8_t*>(archive.data()), archive.size()));
    ASSERT_TRUE(digest.ok());
    EXPECT_EQ(trailer.substr(0, sf::kDigestSize),
              std::string(reinterpret_cast<const char*>(digest.value().data()), digest.value().size()));
    EXPECT_EQ(Entries(archive), package);
    // The temporary archive written beside the output is gone after success.
    EXPECT_FALSE(std::filesystem::exists(root_ / "Сборки" / "Приложение v. 1.0 Setup.exe.rar.tmp"));
}

// Two failing runs: a package folder that does not exist, and a real folder with the launcher path
// pointing nowhere. In both, an older file already at the output path is gone afterwards, and no
// temporary archive remains.
TEST_F(SingleFileTest, FailureLeavesNothing) {
    Write("tools/Launcher.exe", "MZ");
    Write("old Setup.exe", "an older build");
    for (const char* packageFolder : {"C:\\missing.install", "C:\\tools"}) {
        SCOPED_TRACE(packageFolder);
        // The second has a package but no launcher where it is looked for.
        const char* launcher =
            std::string_view(packageFolder) == "C:\\tools" ? "C:\\none.exe" : "C:\\tools\\Launcher.exe";
        EXPECT_FALSE(WriteSingleFile(fs_, launcher, packageFolder, "C:\\old Setup.exe").ok());
        EXPECT_FALSE(std::filesystem::exists(root_ / "old Setup.exe"));
        EXPECT_FALSE(std::filesystem::exists(root_ / "old Setup.exe.rar.tmp"));
    }
}

// The output is the package folder's parent plus the program name plus " Setup.exe". A trailing
// backslash on the folder is ignored.
TEST(SingleFileBesideTest, NamedAfterTheProgramBesideThePackageFolder) {
    EXPECT_EQ(SingleFileBeside("C:\\Приложение v. 1.0.install", "Приложение v. 1.0"),
              "C:\\Приложение v. 1.0 Setup.exe");
    EXPECT_EQ(SingleFileBeside("D:\\out\\pkg\\", "My App"), "D:\\out\\My App Setup.exe");
}

} // namespace
} // namespace builder
