// tools/rar/tests/SevenZipTest.cpp: 7-Zip, an independent reader, lists, tests and extracts the stored
// archives (-m0) of our native rar in all three protections and refuses a wrong password; our unrar then
// extracts the same archives. Debian's 7-Zip has no RAR codec, so compressed archives are proven with
// bsdtar and unar (ExternalReadersTest). Skipped where 7z (Debian's p7zip-full) is missing.
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace rar {
namespace {

using test::RunProcess;
using test::TestFolder;

// The password for every protected archive; the two program paths come from build definitions.
constexpr std::string_view kPassword = "Pk4Arc7Xq2Lm9";
const std::string kRar = PAKRONA_RAR_PROGRAM;
const std::string kUnrar = PAKRONA_UNRAR_PROGRAM;

struct Sample {
    const char* name;
    std::string content;
};

// Samples are rebuilt on each call and always equal. The 200000-byte file follows the pattern i*7
// + i/256, so its content does not repeat every 256 bytes. With it come an empty file, a Cyrillic
// name with CRLF text and a 32-byte file.
std::vector<Sample> Samples() {
    std::string big(200000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + i / 256);
    return {{"setup1.00", big},
            {"setup2.00", ""},
            {"Привет мир.txt", "кириллица\r\n"},
            {"block32.bin", std::string(32, 'q')}};
}

class SevenZipTest : public ::testing::Test {
  protected:
    // The test is skipped before any files are written when no 7z is found; GTEST_SKIP in SetUp
    // also skips the test body.
    void SetUp() override {
        sevenZip_ = test::SevenZipPath();
        if (sevenZip_.empty())
            GTEST_SKIP() << "7z (p7zip-full) is not installed";
        for (const Sample& sample : Samples())
            folder_.Write(std::string("in/") + sample.name, sample.content);
    }

    // Every process runs inside the test folder, with its output captured in output.txt there.
    test::ProcessResult Run(const std::string& program, const std::vector<std::string>& argv) {
        return RunProcess(program, argv, folder_.Path(""), folder_.Path("output.txt"));
    }
    // The program name goes first as argv[0].
    test::ProcessResult SevenZip(std::vector<std::string> words) {
        words.insert(words.begin(), "7z");
        return Run(sevenZip_, words);
    }

    // The comparison uses EXPECT_TRUE with ==, so a mismatch prints only the path, not the whole
    // 200000-byte content.
    void ExpectSamplesIn(std::string_view below) {
        for (const Sample& sample : Samples())
            EXPECT_TRUE(folder_.Read(std::string(below) + "/" + sample.name) == sample.content)
                << below << "/" << sample.name;
    }

    std::string sevenZip_;
    TestFolder folder_;
};

// Archives are stored (-m0) in three modes: no switch, -p (file data encrypted) and -hp (headers
// encrypted too). 7-Zip always receives the password, even for the plain archive, and must show
// "Encrypted = +" exactly when a password was used.
TEST_F(SevenZipTest, ReadsOurArchivesInEveryProtection) {
    const std::string password(kPassword);
    const std::vector<std::pair<std::string, std::string>> modes = {
        {"plain", ""}, {"data", "-p" + password}, {"hidden", "-hp" + password}};
    for (const auto& [mode, passwordSwitch] : modes) {
        SCOPED_TRACE(mode);
        const std::string archive = folder_.Path(mode + ".rar");
        std::vector<std::string> add = {"rar", "-m0", "a", archive, folder_.Path("in") + "/*"};
        if (!passwordSwitch.empty())
            add.push_back(passwordSwitch);
        // Archiving must succeed, or the listing below has nothing to read.
        ASSERT_EQ(Run(kRar, add).exitCode, 0);

        test::ProcessResult list = SevenZip({"l", "-slt", "-p" + password, archive});
        ASSERT_EQ(list.exitCode, 0) << list.output;
        EXPECT_NE(list.output.find("Path = Привет мир.txt"), std::string::npos) << list.output;
        EXPECT_NE(list.output.find("Size = 200000"), std::string::npos);
        EXPECT_EQ(list.output.find("Encrypted = +") != std::string::npos, mode != "plain");

        test::ProcessResult tested = SevenZip({"t", "-p" + password, archive});
        EXPECT_EQ(tested.exitCode, 0) << tested.output;
        EXPECT_NE(tested.output.find("Everything is Ok"), std::string::npos) << tested.output;

        const std::string out = mode + "-7z";
        test::ProcessResult extracted = SevenZip({"x", "-p" + password, "-o" + folder_.Path(out), archive});
        ASSERT_EQ(extracted.exitCode, 0) << extracted.output;
        ExpectSamplesIn(out);

        // Our extractor on the archive 7-Zip has just verified.
        std::vector<std::string> extract = {"unrar", "e", archive, folder_.Path(mode + "-ours")};
        // The same switch that protected the archive lets our extractor open it.
        if (!passwordSwitch.empty())
            extract.push_back(passwordSwitch);
        ASSERT_EQ(Run(kUnrar, extract).exitCode, 0);
        ExpectSamplesIn(mode + "-ours");
    }
}

// For each protection, the archive is deleted first so rar creates it afresh rather than adding to
// the last one. A wrong password must make 7-Zip exit with code 2 for both testing and extraction,
// and the file must not come out intact.
TEST_F(SevenZipTest, RefusesAWrongPassword) {
    const std::string password(kPassword);
    for (const std::string& passwordSwitch : {"-p" + password, "-hp" + password}) {
        SCOPED_TRACE(passwordSwitch.substr(0, 3));
        const std::string archive = folder_.Path("arc.rar");
        std::filesystem::remove(archive);
        ASSERT_EQ(
            Run(kRar, {"rar", "-m0", "a", passwordSwitch, archive, folder_.Path("in/setup1.00")}).exitCode,
            0);
        EXPECT_EQ(SevenZip({"t", "-pWrongPassword", archive}).exitCode, 2);
        const std::string out = folder_.Path("wrong");
        std::filesystem::remove_all(out);
        EXPECT_EQ(SevenZip({"x", "-pWrongPassword", "-o" + out, archive}).exitCode, 2);
        // Read of a file that was never written must not equal the sample; either way the true
        // content must not appear.
        EXPECT_NE(folder_.Read("wrong/setup1.00"), Samples()[0].content);
    }
    // With hidden headers 7-Zip cannot even list the archive without the password.
    EXPECT_NE(SevenZip({"l", "-p", folder_.Path("arc.rar")}).exitCode, 0);
}

// The archive lies inside in/, but the pattern setup*.00 leaves it out. The second add, with -y,
// replaces setup2.00 and adds setup3.00 in the header-encrypted archive. 7-Zip must then see
// exactly three files and the new content.
TEST_F(SevenZipTest, ReadsAnArchiveAfterEntriesWereReplaced) {
    const std::string archive = folder_.Path("in/setup.rar");
    const std::string hp = "-hp" + std::string(kPassword);
    ASSERT_EQ(Run(kRar, {"-y", "-m0", hp, "a", archive, folder_.Path("in") + "/setup*.00"}).exitCode, 0);
    folder_.Write("in/setup2.00", "replaced");
    folder_.Write("in/setup3.00", "added");
    ASSERT_EQ(Run(kRar, {"-y", "-m0", hp, "a", archive, folder_.Path("in") + "/setup*.00"}).exitCode, 0);
    test::ProcessResult tested = SevenZip({"t", "-p" + std::string(kPassword), archive});
    EXPECT_EQ(tested.exitCode, 0) << tested.output;
    ASSERT_EQ(SevenZip({"x", "-p" + std::string(kPassword), "-o" + folder_.Path("out"), archive}).exitCode,
              0);
    EXPECT_EQ(folder_.List("out"), (std::vector<std::string>{"setup1.00", "setup2.00", "setup3.00"}));
    EXPECT_EQ(folder_.Read("out/setup2.00"), "replaced");
    EXPECT_TRUE(folder_.Read("out/setup1.00") == Samples()[0].content);
}

} // namespace
} // namespace rar
