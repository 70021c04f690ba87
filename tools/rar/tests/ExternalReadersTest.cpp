// tools/rar/tests/ExternalReadersTest.cpp: independent readers extract the compressed archives of our
// native rar byte for byte: libarchive (bsdtar) and The Unarchiver (unar); 7-Zip lists them with their
// sizes, checksums and methods (Debian's 7-Zip comes without the RAR codec, so it cannot unpack them); our
// unrar extracts them plainly and with -p and -hp, as unar does with the password, and reports a damaged
// compressed archive. The same for solid archives, also with a dictionary larger than 4 MiB and stored
// files amid the stream. Each reader that is missing is skipped.
#include "SampleData.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace rar {
namespace {

using test::RunProcess;
using test::TestFolder;

constexpr std::string_view kPassword = "Hv5Nc2Wp8Jd4";
const std::string kRar = PAKRONA_RAR_PROGRAM;
const std::string kUnrar = PAKRONA_UNRAR_PROGRAM;

struct Sample {
    std::string name;
    std::string content;
};

std::vector<Sample> Samples() {
    std::vector<Sample> samples = {
        {"empty.txt", ""},
        {"one.bin", "1"},
        {"Приложение v. 1.0.txt", test::Text(200000)},
        {"program.exe", test::X86(300000)},
        {"zeros.bin", std::string(500000, '\0')},
        {"random.bin", test::RandomBytes(100000, 17)},
        // Larger than the 1 MiB dictionary of -m1, with repeats at 1.1 MB and 700 KB.
        {"big.dat", test::RandomBytes(700000, 5) + test::Text(400000)},
    };
    samples.back().content += samples.back().content.substr(0, 300000);
    for (int i = 0; i < 12; ++i)
        samples.push_back({"file " + std::to_string(i) + ".txt", test::Text(1000 + i * 997)});
    return samples;
}

class ExternalReadersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const Sample& sample : Samples())
            folder_.Write("in/" + sample.name, sample.content);
    }

    test::ProcessResult Run(const std::string& program, const std::vector<std::string>& argv) {
        return RunProcess(program, argv, folder_.Path(""), folder_.Path("output.txt"));
    }
    void ExpectSamplesIn(const std::string& below, const std::vector<Sample>& samples = Samples()) {
        for (const Sample& sample : samples)
            EXPECT_TRUE(folder_.Read(below + "/" + sample.name) == sample.content)
                << below << "/" << sample.name;
    }
    std::string Add(const std::string& archive, std::vector<std::string> switches,
                    const std::string& from = "in") {
        std::vector<std::string> words = {"rar", "a", folder_.Path(archive), folder_.Path(from) + "/*"};
        words.insert(words.end(), switches.begin(), switches.end());
        test::ProcessResult added = Run(kRar, words);
        EXPECT_EQ(added.exitCode, 0) << added.output;
        return folder_.Path(archive);
    }
    /// bsdtar and unar extract the archive into `out`-bsdtar and `out`-unar.
    void ExpectReadersExtract(const std::string& archive, const std::string& out,
                              const std::vector<Sample>& samples = Samples()) {
        if (Exists("/usr/bin/bsdtar")) {
            std::filesystem::create_directories(folder_.Path(out + "-bsdtar"));
            test::ProcessResult extracted =
                Run("/usr/bin/bsdtar", {"bsdtar", "-xf", archive, "-C", folder_.Path(out + "-bsdtar")});
            EXPECT_EQ(extracted.exitCode, 0) << extracted.output;
            ExpectSamplesIn(out + "-bsdtar", samples);
        }
        if (Exists("/usr/bin/unar")) {
            test::ProcessResult extracted =
                Run("/usr/bin/unar", {"unar", "-q", "-f", "-D", "-o", folder_.Path(out + "-unar"), archive});
            EXPECT_EQ(extracted.exitCode, 0) << extracted.output;
            ExpectSamplesIn(out + "-unar", samples);
        }
    }
    static bool Exists(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

    TestFolder folder_;
};

TEST_F(ExternalReadersTest, ReadersExtractEveryMethodByteForByte) {
    const std::string sevenZip = test::SevenZipPath();
    struct Case {
        std::string method;
        bool isSolid;
    };
    for (const Case& c :
         {Case{"-m1", false}, Case{"-m3", false}, Case{"-m5", false}, Case{"-m1", true}, Case{"-m5", true}}) {
        const std::string name = "packed" + c.method.substr(2, 1) + (c.isSolid ? "s" : "x");
        SCOPED_TRACE(name);
        std::vector<std::string> switches = {c.method};
        if (c.isSolid)
            switches.push_back("-s");
        const std::string archive = Add(name + ".rar", switches);
        EXPECT_LT(std::filesystem::file_size(archive), 1500000u);
        if (c.isSolid) {
            // The many similar text files shrink further than apart.
            EXPECT_LT(std::filesystem::file_size(archive),
                      std::filesystem::file_size(folder_.Path("packed" + c.method.substr(2, 1) + "x.rar")));
        }
        ASSERT_EQ(Run(kUnrar, {"unrar", "t", archive}).exitCode, 0);
        ASSERT_EQ(Run(kUnrar, {"unrar", "e", archive, folder_.Path(name + "-ours")}).exitCode, 0);
        ExpectSamplesIn(name + "-ours");
        if (!sevenZip.empty()) {
            test::ProcessResult listed = Run(sevenZip, {"7z", "l", "-slt", archive});
            EXPECT_EQ(listed.exitCode, 0) << listed.output;
            EXPECT_NE(listed.output.find("Path = Приложение v. 1.0.txt"), std::string::npos);
            EXPECT_NE(listed.output.find("Size = 200000"), std::string::npos);
            EXPECT_NE(listed.output.find("Method = v6:m" + c.method.substr(2, 1)), std::string::npos)
                << listed.output;
            // Random bytes do not shrink: stored, in a solid stream too.
            EXPECT_NE(listed.output.find("Size = 100000\nPacked Size = 100000\n"), std::string::npos);
            EXPECT_EQ(listed.output.find("Characteristics = Solid") != std::string::npos, c.isSolid);
        }
        ExpectReadersExtract(archive, name);
    }
}

TEST_F(ExternalReadersTest, SolidStreamsCopyFromFurtherBackThanFourMebibytes) {
    // A program again after 5 MB of text, random bytes stored between: the second copy costs next to
    // nothing only when the dictionary reaches back to the first.
    const std::string program = test::X86(300000);
    std::vector<Sample> samples = {
        {"a.exe", program},
        {"noise.bin", test::RandomBytes(200000, 6)},
        {"text.txt", test::Text(5 << 20)},
    };
    for (const Sample& sample : samples)
        folder_.Write("far/" + sample.name, sample.content);
    const std::string without = Add("without.rar", {"-m3", "-s"}, "far");
    samples.push_back({"z.exe", program + "Приложение v. 1.0"});
    folder_.Write("far/z.exe", samples.back().content);
    const std::string archive = Add("far.rar", {"-m3", "-s"}, "far");
    EXPECT_LT(std::filesystem::file_size(archive), std::filesystem::file_size(without) + 1000);
    ASSERT_EQ(Run(kUnrar, {"unrar", "e", archive, folder_.Path("far-ours")}).exitCode, 0);
    ExpectSamplesIn("far-ours", samples);
    ExpectReadersExtract(archive, "far", samples);
}

TEST_F(ExternalReadersTest, EncryptedCompressedArchivesOpenWithThePassword) {
    const std::string sevenZip = test::SevenZipPath();
    struct Case {
        std::string protection;
        bool isSolid;
    };
    for (const Case& c : {Case{"-p", false}, Case{"-hp", false}, Case{"-p", true}, Case{"-hp", true}}) {
        const std::string name = "locked" + c.protection + (c.isSolid ? "-s" : "");
        SCOPED_TRACE(name);
        const std::string password = c.protection + std::string(kPassword);
        std::vector<std::string> switches = {"-m5", password};
        if (c.isSolid)
            switches.push_back("-s");
        const std::string archive = Add(name + ".rar", switches);
        const std::string out = "out" + name;
        ASSERT_EQ(Run(kUnrar, {"unrar", "e", password, archive, folder_.Path(out)}).exitCode, 0);
        ExpectSamplesIn(out);
        EXPECT_EQ(Run(kUnrar, {"unrar", "t", c.protection + "Wrong", archive}).exitCode, 11);
        if (Exists("/usr/bin/unar")) {
            // Hidden headers leave the password check to the archive's encryption header alone.
            auto unar = [&](const std::string& tried, const std::string& into) {
                return Run("/usr/bin/unar",
                           {"unar", "-q", "-f", "-D", "-p", tried, "-o", folder_.Path(into), archive});
            };
            const test::ProcessResult extracted = unar(std::string(kPassword), out + "-unar");
            EXPECT_EQ(extracted.exitCode, 0) << extracted.output;
            ExpectSamplesIn(out + "-unar");
            EXPECT_NE(unar("Wrong", out + "-wrong").exitCode, 0);
        }
        if (!sevenZip.empty()) {
            test::ProcessResult listed =
                Run(sevenZip, {"7z", "l", "-slt", "-p" + std::string(kPassword), archive});
            EXPECT_EQ(listed.exitCode, 0) << listed.output;
            EXPECT_NE(listed.output.find("Path = program.exe"), std::string::npos) << listed.output;
            EXPECT_NE(listed.output.find("Size = 300000"), std::string::npos);
            EXPECT_NE(listed.output.find("Encrypted = +"), std::string::npos);
        }
    }
}

TEST_F(ExternalReadersTest, DamagedCompressedDataGivesTheDamagedExitCode) {
    const std::string archive = Add("damaged.rar", {"-m3"});
    std::string bytes = folder_.Read("damaged.rar");
    const std::string cut = bytes.substr(0, bytes.size() / 2);
    bytes[bytes.size() / 3] = static_cast<char>(bytes[bytes.size() / 3] ^ 0x5A);
    folder_.Write("damaged.rar", bytes);
    folder_.Write("cut.rar", cut);
    EXPECT_EQ(Run(kUnrar, {"unrar", "t", archive}).exitCode, 3);
    EXPECT_EQ(Run(kUnrar, {"unrar", "t", folder_.Path("cut.rar")}).exitCode, 3);
}

} // namespace
} // namespace rar
