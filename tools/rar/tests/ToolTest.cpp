// tools/rar/tests/ToolTest.cpp: whole runs of rar and unrar in a temporary folder through the native file
// system: round trips, add replacing entries, the exit codes of every failure, no partial file left under
// a final name, and names that must not leave the target folder.
#include "tools/rar/Tool.h"

#include "ArchivePassword.h"
#include "SampleData.h"
#include "TestFolder.h"
#include "tools/rar/ArchiveWriter.h"
#include "tools/rar/host/PosixStorage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sys/stat.h>

namespace rar {
namespace {

using test::TestFolder;

constexpr std::string_view kPassword = "Pk4Arc7Xq2Lm9";

// Keeps ordinary lines and error lines apart, each ending in a newline, so tests can search the
// errors for a message and Names can split the output into lines.
class CapturingConsole final : public Console {
  public:
    void Print(std::string_view line) override { output += std::string(line) + "\n"; }
    void PrintError(std::string_view line) override { errors += std::string(line) + "\n"; }
    // Grows across calls; Run replaces the whole console before each run, so after a run it holds
    // only that run's lines.
    std::string output;
    std::string errors;
};

// The content "ok".
class TwoBytes final : public InputStream {
  public:
    // Hands out "ok" once: take is capped by what is left (2 - at_), so a first call with size 2
    // or more returns 2 and every later call returns 0, the end of the stream; with size 1 it
    // takes two calls, "o" then "k".
    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        const std::size_t take = std::min<std::size_t>(size, 2 - at_);
        std::memcpy(buffer, std::string_view("ok").data() + at_, take);
        at_ += take;
        return take;
    }

  private:
    // Bytes already handed out, from 0 to 2; it never passes 2 because take is capped by 2 - at_.
    std::size_t at_ = 0;
};

// Each test gets a fresh temporary folder, the native storage, a capturing console and a cancel
// flag that a test may set before a run.
class ToolTest : public ::testing::Test {
  protected:
    // Resets console_ first so that output and errors hold only this run; the tests read console_
    // after each run, and cancelled_ stays as a test set it for every later run in that test.
    ExitCode Run(Program program, std::vector<std::string> words) {
        console_ = CapturingConsole();
        Environment environment{storage_, console_, cancelled_};
        return RunTool(program, words, environment);
    }
    ExitCode Rar(std::vector<std::string> words) { return Run(Program::Rar, std::move(words)); }
    ExitCode Unrar(std::vector<std::string> words) { return Run(Program::Unrar, std::move(words)); }
    // The -hp form with kPassword; tests that need the -p form build it inline from the same
    // password.
    std::string Pw() const { return "-hp" + std::string(kPassword); }
    // Every path handed to the tools is the full host path under the test folder, so no run
    // depends on the current folder.
    std::string P(std::string_view below) const { return folder_.Path(below); }

    /// The names in an archive, by `unrar l`.
    std::vector<std::string> Names(const std::string& archive, const std::string& passwordSwitch) {
        // The password switch is added only when one is given, since an empty word would be an
        // extra argument.
        std::vector<std::string> words = {"l", archive};
        if (!passwordSwitch.empty())
            words.push_back(passwordSwitch);
        // EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function
        // that returns a value; on failure the parse below runs on whatever output there is.
        EXPECT_EQ(Unrar(words), ExitCode::Success) << console_.errors;
        std::vector<std::string> names;
        std::string_view text = console_.output;
        // If there is no newline at all, find gives npos and npos + 1 wraps to 0, so nothing is
        // removed.
        text.remove_prefix(text.find('\n') + 1); // column titles
        while (!text.empty()) {
            const std::string_view line = text.substr(0, text.find('\n'));
            text.remove_prefix(line.size() + 1);
            // A name starts at column 36: 16 columns of right-aligned size, 2 spaces, 16 of date
            // and time, 2 spaces. The test for a following newline drops the last line, the
            // summary; every printed line ends in a newline, so the text is empty after it.
            if (line.size() > 36 && text.find('\n') != std::string_view::npos)
                names.emplace_back(line.substr(36));
        }
        return names;
    }

    TestFolder folder_;
    host::PosixStorage storage_;
    CapturingConsole console_;
    std::atomic<bool> cancelled_{false};
};

TEST_F(ToolTest, RoundTripsWithAndWithoutPassword) {
    // 3 MiB plus 7 bytes, so the last chunk is short and not a power of two.
    const std::string big(3 * (1 << 20) + 7, 'x'); // several chunks
    folder_.Write("in/setup1.00", "first");
    folder_.Write("in/setup2.00", "");
    folder_.Write("in/setup3.00", big);
    folder_.Write("in/Привет мир.txt", "кириллица");
    ::utimensat(AT_FDCWD, P("in/setup1.00").c_str(),
                std::array<timespec, 2>{{{0, UTIME_OMIT}, {1700000000, 500}}}.data(), 0);
    // Three passes over the same files: no password, the -hp form and the -p form, each through
    // add, extract and test.
    for (const std::vector<std::string>& passwordSwitches :
         std::vector<std::vector<std::string>>{{}, {Pw()}, {"-p" + std::string(kPassword)}}) {
        // Clears the previous pass's output and archive so each pass starts from nothing and
        // cannot pass on leftovers.
        std::filesystem::remove_all(P("out"));
        std::filesystem::remove(P("arc.rar"));
        // The mask expands to the three setup files, including the empty one; the Cyrillic name is
        // given as a literal path.
        std::vector<std::string> add = {"a", P("arc.rar"), P("in/setup*.00"), P("in/Привет мир.txt")};
        add.insert(add.end(), passwordSwitches.begin(), passwordSwitches.end());
        ASSERT_EQ(Rar(add), ExitCode::Success) << console_.errors;
        std::vector<std::string> extract = {"e", P("arc.rar"), P("out")};
        extract.insert(extract.end(), passwordSwitches.begin(), passwordSwitches.end());
        ASSERT_EQ(Unrar(extract), ExitCode::Success) << console_.errors;
        // List sorts bytewise, so the ASCII names come before the UTF-8 Cyrillic one, whose lead
        // byte is above every ASCII byte.
        EXPECT_EQ(folder_.List("out"),
                  (std::vector<std::string>{"setup1.00", "setup2.00", "setup3.00", "Привет мир.txt"}));
        EXPECT_EQ(folder_.Read("out/setup1.00"), "first");
        EXPECT_EQ(folder_.Read("out/setup2.00"), "");
        // EXPECT_TRUE keeps a failure report from printing both 3 MiB strings.
        EXPECT_TRUE(folder_.Read("out/setup3.00") == big);
        EXPECT_EQ(folder_.Read("out/Привет мир.txt"), "кириллица");
        // The time set above (1700000000 s and 500 ns) must come back to the nanosecond.
        struct stat info {};
        ASSERT_EQ(::stat(P("out/setup1.00").c_str(), &info), 0);
        EXPECT_EQ(info.st_mtim.tv_sec, 1700000000);
        EXPECT_EQ(info.st_mtim.tv_nsec, 500);
        std::vector<std::string> test = {"t", P("arc.rar")};
        test.insert(test.end(), passwordSwitches.begin(), passwordSwitches.end());
        // The test command takes the same password switches as extract.
        EXPECT_EQ(Unrar(test), ExitCode::Success) << console_.errors;
    }
}

// The password compiled into the build must work with the switches placed before the command word,
// and must never be printed.
TEST_F(ToolTest, TheBuildsPasswordWorksOnBothCommandLines) {
    const std::string password(common::kArchivePassword);
    ASSERT_FALSE(password.empty());
    folder_.Write("pkg/setup1.00", "payload");
    ASSERT_EQ(Rar({"-m5", "-hp" + password, "a", P("pkg/setup.rar"), P("pkg/setup*.00")}), ExitCode::Success)
        << console_.errors;
    ASSERT_EQ(Unrar({"-hp" + password, "-y", "e", P("pkg/setup.rar"), P("tmp")}), ExitCode::Success)
        << console_.errors;
    EXPECT_EQ(folder_.Read("tmp/setup1.00"), "payload");
    // Neither stream may show the password, on success or in an error.
    EXPECT_EQ(console_.output.find(password), std::string::npos);
    EXPECT_EQ(console_.errors.find(password), std::string::npos);
}

// The second add replaces setup1.00 by the file now named SETUP1.00, keeps setup2.00 although it
// is gone from disk, and appends setup3.00.
TEST_F(ToolTest, AddReplacesEntriesOfTheSameNameAndKeepsTheOthers) {
    folder_.Write("pkg/setup1.00", "old one");
    folder_.Write("pkg/setup2.00", "old two");
    ASSERT_EQ(Rar({"-y", "-m5", Pw(), "a", P("pkg/setup.rar"), P("pkg/setup*.00")}), ExitCode::Success);
    std::filesystem::remove(P("pkg/setup2.00"));
    // On a case-sensitive file system SETUP1.00 and setup1.00 exist side by side until the old one
    // is removed, so the mask then matches only the new name.
    folder_.Write("pkg/SETUP1.00", "new one");
    std::filesystem::remove(P("pkg/setup1.00"));
    folder_.Write("pkg/setup3.00", "new three");
    ASSERT_EQ(Rar({"-y", "-m5", Pw(), "a", P("pkg/setup.rar"), P("pkg/setup*.00")}), ExitCode::Success)
        << console_.errors;
    // The replacement stands where setup1.00 stood and the new file comes last.
    EXPECT_EQ(Names(P("pkg/setup.rar"), Pw()),
              (std::vector<std::string>{"SETUP1.00", "setup2.00", "setup3.00"}));
    ASSERT_EQ(Unrar({Pw(), "-y", "e", P("pkg/setup.rar"), P("out")}), ExitCode::Success);
    EXPECT_EQ(folder_.Read("out/SETUP1.00"), "new one");
    EXPECT_EQ(folder_.Read("out/setup2.00"), "old two");
    EXPECT_EQ(folder_.Read("out/setup3.00"), "new three");
    // Nothing but the archive and the files is left in the package folder.
    EXPECT_EQ(folder_.List("pkg"), (std::vector<std::string>{"SETUP1.00", "setup.rar", "setup3.00"}));
}

// The second name differs from the first only in case, so it is refused with a warning and only
// the first file is stored.
TEST_F(ToolTest, AddTakesOneFileOfANameWhateverItsCase) {
    folder_.Write("a/notes.txt", "first");
    folder_.Write("b/NOTES.TXT", "second");
    EXPECT_EQ(Rar({"a", P("arc.rar"), P("a/notes.txt"), P("b/NOTES.TXT")}), ExitCode::Warning);
    EXPECT_NE(console_.errors.find("already being added"), std::string::npos) << console_.errors;
    EXPECT_EQ(Names(P("arc.rar"), ""), std::vector<std::string>{"notes.txt"});
}

// A plain archive first, then an add with a password: the entry carried over must be encrypted
// too.
TEST_F(ToolTest, AddEncryptsEntriesTakenOverFromAPlainArchive) {
    folder_.Write("a.txt", "plain text here");
    ASSERT_EQ(Rar({"a", P("arc.rar"), P("a.txt")}), ExitCode::Success);
    folder_.Write("b.txt", "second");
    ASSERT_EQ(Rar({"a", Pw(), P("arc.rar"), P("b.txt")}), ExitCode::Success) << console_.errors;
    // The raw archive bytes no longer hold the plain text.
    EXPECT_EQ(folder_.Read("arc.rar").find("plain text here"), std::string::npos);
    ASSERT_EQ(Unrar({"e", Pw(), P("arc.rar"), P("out")}), ExitCode::Success) << console_.errors;
    EXPECT_EQ(folder_.Read("out/a.txt"), "plain text here");
}

TEST_F(ToolTest, AddingToASolidArchiveKeepsEveryFileReadable) {
    std::vector<std::string> expected;
    // Five texts of 2100 to 2500 characters from test::Text, each with a Cyrillic prefix, stored
    // as one solid stream.
    for (int i = 1; i <= 5; ++i) {
        expected.push_back("Приложение v. 1.0, часть " + std::to_string(i) + ": " +
                           test::Text(2000 + 100 * i));
        folder_.Write("in/part" + std::to_string(i) + ".txt", expected.back());
    }
    ASSERT_EQ(Rar({"-s", "a", P("arc.rar"), P("in/part*.txt")}), ExitCode::Success) << console_.errors;
    // A replaced file in the middle of the stream, then a new solid stream over the old files.
    expected[1] = "новое содержание " + test::Text(1500);
    folder_.Write("in/part2.txt", expected[1]);
    // Replaces the second file of the solid stream without -s; every other file must still extract
    // from what is left.
    ASSERT_EQ(Rar({"a", P("arc.rar"), P("in/part2.txt")}), ExitCode::Success) << console_.errors;
    ASSERT_EQ(Unrar({"e", P("arc.rar"), P("out1")}), ExitCode::Success) << console_.errors;
    // A sixth file added with -s starts a new solid stream after the old files.
    expected.push_back("шестой");
    folder_.Write("in/part6.txt", expected.back());
    ASSERT_EQ(Rar({"-s", "a", P("arc.rar"), P("in/part6.txt")}), ExitCode::Success) << console_.errors;
    ASSERT_EQ(Unrar({"e", P("arc.rar"), P("out2")}), ExitCode::Success) << console_.errors;
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "part" + std::to_string(i) + ".txt";
        // out1 was extracted before part6 existed, so only out2 holds all six.
        if (i < 6)
            EXPECT_EQ(folder_.Read("out1/" + name), expected[static_cast<std::size_t>(i - 1)]) << name;
        EXPECT_EQ(folder_.Read("out2/" + name), expected[static_cast<std::size_t>(i - 1)]) << name;
    }
}

// A wrong password, a mask with no matches and a preset break must each leave the archive byte for
// byte as it was.
TEST_F(ToolTest, AFailedAddLeavesTheArchiveAsItWas) {
    folder_.Write("setup1.00", "payload");
    ASSERT_EQ(Rar({Pw(), "a", P("setup.rar"), P("setup1.00")}), ExitCode::Success);
    const std::string before = folder_.Read("setup.rar");
    EXPECT_EQ(Rar({"-hpWrongPassword", "a", P("setup.rar"), P("setup1.00")}), ExitCode::WrongPassword);
    EXPECT_EQ(Rar({Pw(), "a", P("setup.rar"), P("nothing*.00")}), ExitCode::NoFiles);
    // Stays set for the rest of this test, so the add below stops before it changes anything.
    cancelled_ = true;
    EXPECT_EQ(Rar({Pw(), "a", P("setup.rar"), P("setup1.00")}), ExitCode::UserBreak);
    EXPECT_TRUE(folder_.Read("setup.rar") == before);
    // No temporary file is left beside the archive.
    EXPECT_EQ(folder_.List(""), (std::vector<std::string>{"setup.rar", "setup1.00"}));
}

TEST_F(ToolTest, NoFilesToAddCreatesNoArchive) {
    // Nothing matches, so the run stops before any archive file is created.
    EXPECT_EQ(Rar({"a", P("arc.rar"), P("missing*.00")}), ExitCode::NoFiles);
    EXPECT_FALSE(folder_.Exists("arc.rar"));
}

TEST_F(ToolTest, MasksMatchFilesOnlyAndSkipTheArchiveItself) {
    folder_.Write("d/setup1.00", "1");
    folder_.Write("d/setup1.000", "no");
    folder_.Write("d/other.00", "no");
    folder_.Write("d/setup9.00/inner", "a folder that matches");
    ASSERT_EQ(Rar({"a", P("d/all.rar"), P("d/setup*.00")}), ExitCode::Success) << console_.errors;
    EXPECT_EQ(Names(P("d/all.rar"), ""), (std::vector<std::string>{"setup1.00"}));
    ASSERT_EQ(Rar({"a", P("d/all.rar"), P("d/*")}), ExitCode::Success) << console_.errors;
    EXPECT_EQ(Names(P("d/all.rar"), ""), (std::vector<std::string>{"setup1.00", "other.00", "setup1.000"}));
}

TEST_F(ToolTest, WrongPasswordGives11AndWritesNothing) {
    folder_.Write("setup1.00", "payload");
    // One archive made with the -hp form and one with the -p form, from the same file.
    ASSERT_EQ(Rar({Pw(), "a", P("hp.rar"), P("setup1.00")}), ExitCode::Success);
    ASSERT_EQ(Rar({"-p" + std::string(kPassword), "a", P("p.rar"), P("setup1.00")}), ExitCode::Success);
    for (const char* archive : {"hp.rar", "p.rar"}) {
        EXPECT_EQ(Unrar({"-y", "-hpWrong", "e", P(archive), P("out")}), ExitCode::WrongPassword) << archive;
        EXPECT_NE(console_.errors.find("wrong password"), std::string::npos) << console_.errors;
        // List also returns an empty list for a missing folder, so this holds whether or not out
        // was created.
        EXPECT_EQ(folder_.List("out"), std::vector<std::string>{}) << archive;
    }
    // No password at all on the -hp archive also counts as a wrong password.
    EXPECT_EQ(Unrar({"e", P("hp.rar"), P("out")}), ExitCode::WrongPassword);
    // The test command reports a wrong -p password the same way.
    EXPECT_EQ(Unrar({"t", "-pWrong", P("p.rar")}), ExitCode::WrongPassword);
}

TEST_F(ToolTest, DamageGivesAnErrorAndNoPartialFile) {
    const std::string first(100000, 'a');
    const std::string second(200000, 'b');
    folder_.Write("in/first.bin", first);
    folder_.Write("in/second.bin", second);
    // Once without and once with a password, from a fresh archive and an empty out each time.
    for (const std::string& passwordSwitch : {std::string(), Pw()}) {
        std::filesystem::remove(P("arc.rar"));
        std::filesystem::remove_all(P("out"));
        // Stored, so that the damage lands in second.bin's data whatever the compression would do.
        std::vector<std::string> add = {"-m0", "a", P("arc.rar"), P("in/first.bin"), P("in/second.bin")};
        if (!passwordSwitch.empty())
            add.push_back(passwordSwitch);
        ASSERT_EQ(Rar(add), ExitCode::Success);
        std::string archive = folder_.Read("arc.rar");
        archive[archive.size() - 1000] ^= 0x55; // inside the data of second.bin
        folder_.Write("arc.rar", archive);
        std::vector<std::string> extract = {"-y", "e", P("arc.rar"), P("out")};
        if (!passwordSwitch.empty())
            extract.push_back(passwordSwitch);
        // The flipped byte must be caught by the checksum, with the message naming it.
        EXPECT_EQ(Unrar(extract), ExitCode::Checksum) << passwordSwitch;
        EXPECT_NE(console_.errors.find("checksum"), std::string::npos) << console_.errors;
        // first.bin comes out whole; second.bin leaves no file behind under its name.
        EXPECT_EQ(folder_.List("out"), std::vector<std::string>{"first.bin"}) << passwordSwitch;
        EXPECT_TRUE(folder_.Read("out/first.bin") == first);
        // An existing file of the damaged entry's name keeps its content.
        folder_.Write("out/second.bin", "before");
        // The same extraction again, now over an existing second.bin.
        EXPECT_EQ(Unrar(extract), ExitCode::Checksum);
        EXPECT_EQ(folder_.Read("out/second.bin"), "before");
        EXPECT_EQ(folder_.List("out"), (std::vector<std::string>{"first.bin", "second.bin"}));
    }
}

TEST_F(ToolTest, TruncatedOrForeignArchivesFail) {
    // 5000 bytes, so the archive is long enough to cut 20 bytes off its end.
    folder_.Write("setup1.00", std::string(5000, 'z'));
    ASSERT_EQ(Rar({Pw(), "a", P("arc.rar"), P("setup1.00")}), ExitCode::Success);
    const std::string archive = folder_.Read("arc.rar");
    folder_.Write("cut.rar", archive.substr(0, archive.size() - 20));
    EXPECT_EQ(Unrar({Pw(), "-y", "e", P("cut.rar"), P("out")}), ExitCode::Checksum);
    EXPECT_EQ(folder_.List("out"), std::vector<std::string>{"setup1.00"}); // verified before the cut
    folder_.Write("foreign.rar", "PK\x03\x04 something else");
    // Bytes that are not an archive give Fatal; a missing archive gives Open, a separate code.
    EXPECT_EQ(Unrar({"e", P("foreign.rar"), P("out2")}), ExitCode::Fatal);
    EXPECT_EQ(Unrar({"e", P("missing.rar"), P("out2")}), ExitCode::Open);
}

TEST_F(ToolTest, ExistingFilesFollowTheOverwriteSwitches) {
    folder_.Write("in/a.txt", "new");
    ASSERT_EQ(Rar({"a", P("arc.rar"), P("in/a.txt")}), ExitCode::Success);
    folder_.Write("out/a.txt", "old");
    // With no overwrite switch an existing file is kept and the run ends with a warning.
    EXPECT_EQ(Unrar({"e", P("arc.rar"), P("out")}), ExitCode::Warning);
    EXPECT_EQ(folder_.Read("out/a.txt"), "old");
    // -o- keeps the existing file without a warning.
    EXPECT_EQ(Unrar({"e", "-o-", P("arc.rar"), P("out")}), ExitCode::Success);
    EXPECT_EQ(folder_.Read("out/a.txt"), "old");
    ::chmod(P("out/a.txt").c_str(), 0444);
    // -y replaces the file although it was made read-only (0444) just above.
    EXPECT_EQ(Unrar({"e", "-y", P("arc.rar"), P("out")}), ExitCode::Success);
    EXPECT_EQ(folder_.Read("out/a.txt"), "new");
}

// -y looks for nothing before it extracts; a folder of the entry's name still refuses the file, whatever
// the switches, and keeps what it holds.
TEST_F(ToolTest, AFolderInTheWayKeepsItsPlaceUnderEverySwitch) {
    folder_.Write("in/a.txt", "new");
    ASSERT_EQ(Rar({"a", P("arc.rar"), P("in/a.txt")}), ExitCode::Success);
    // The entry's name is taken by a folder that holds a file.
    folder_.Write("out/a.txt/inside.txt", "kept");
    // Once with each switch and once with none; errors are cleared so each check sees only that
    // run's message.
    for (const std::string overwrite : {"-y", "-o-", ""}) {
        console_.errors.clear();
        std::vector<std::string> words = {"e", P("arc.rar"), P("out")};
        if (!overwrite.empty())
            words.insert(words.begin(), overwrite);
        EXPECT_EQ(Unrar(words), ExitCode::Write) << overwrite;
        EXPECT_NE(console_.errors.find("cannot extract 'a.txt': a folder has that name"), std::string::npos)
            << overwrite << ": " << console_.errors;
        EXPECT_EQ(folder_.Read("out/a.txt/inside.txt"), "kept");
        // Exactly one entry, the folder a.txt, is left in out.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(P("out")), {}), 1) << "no temporary file";
    }
}

TEST_F(ToolTest, UnsafeNamesAreRefusedAndNothingLeavesTheFolder) {
    // An archive made by someone else, with names our archiver would never store.
    {
        // Written through the storage and ArchiveWriter, so names the tool itself would never
        // store reach the archive.
        auto out = storage_.CreateNew(P("evil.rar"));
        ASSERT_TRUE(out.ok());
        KeyCache keys{""};
        auto writer = ArchiveWriter::Create(*out.value(), keys, Protection::None);
        ASSERT_TRUE(writer.ok());
        // Seven names: a parent step, a drive path with backslashes, a bare parent name, an empty
        // name, a nested path, a reserved device name and an absolute path.
        for (const char* name : {"../escape.txt", "C:\\Windows\\drive.txt", "..", "", "sub/dir/ok.txt", "CON",
                                 "/etc/absolute.txt"}) {
            TwoBytes bytes;
            // Each entry holds the two bytes of TwoBytes, a fresh stream per name, with no time.
            ASSERT_TRUE(writer.value()->AddFile(name, bytes, 2, std::nullopt, cancelled_).ok());
        }
        ASSERT_TRUE(writer.value()->Finish().ok());
        ASSERT_TRUE(out.value()->Close().ok());
    }
    // Refused names make the run end with a warning, not a failure.
    EXPECT_EQ(Unrar({"-y", "e", P("evil.rar"), P("box/out")}), ExitCode::Warning);
    // "../escape.txt" and "/etc/absolute.txt" are reduced to their names; the others are refused.
    EXPECT_EQ(folder_.List("box/out"), (std::vector<std::string>{"absolute.txt", "escape.txt", "ok.txt"}));
    // Nothing was written next to out, so no name left the target folder.
    EXPECT_EQ(folder_.List("box"), std::vector<std::string>{"out"});
    EXPECT_NE(console_.errors.find("'C:\\Windows\\drive.txt' refused"), std::string::npos) << console_.errors;
}

TEST_F(ToolTest, BadCommandLinesGiveTheUsage) {
    // No words, an unknown command, add without files, -hp without a value, and too many words
    // after e.
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {}, {"q", "arc.rar"}, {"a", "arc.rar"}, {"-hp", "e", "arc.rar"}, {"e", "arc.rar", "a", "b"}}) {
        EXPECT_EQ(Rar(words), ExitCode::Usage);
        EXPECT_NE(console_.errors.find("usage: rar"), std::string::npos);
        // The usage goes only to errors; standard output stays empty.
        EXPECT_TRUE(console_.output.empty());
    }
    // unrar does not accept the add command.
    EXPECT_EQ(Unrar({"a", P("arc.rar"), P("x")}), ExitCode::Usage);
    EXPECT_NE(console_.errors.find("usage: unrar"), std::string::npos);
}

TEST_F(ToolTest, ExtractCreatesTheTargetFolderAndReportsEmptyArchives) {
    folder_.Write("x.txt", "x");
    ASSERT_EQ(Rar({"a", P("arc.rar"), P("x.txt")}), ExitCode::Success);
    // Every missing folder on the way to the target is created.
    ASSERT_EQ(Unrar({"e", P("arc.rar"), P("deep/new/folder")}), ExitCode::Success);
    EXPECT_EQ(folder_.Read("deep/new/folder/x.txt"), "x");

    // An archive that is finished with no entries at all.
    auto out = storage_.CreateNew(P("empty.rar"));
    ASSERT_TRUE(out.ok());
    KeyCache keys{""};
    auto writer = ArchiveWriter::Create(*out.value(), keys, Protection::None);
    ASSERT_TRUE(writer.ok() && writer.value()->Finish().ok() && out.value()->Close().ok());
    // An archive with no entries gives NoFiles, not Success.
    EXPECT_EQ(Unrar({"e", P("empty.rar"), P("o")}), ExitCode::NoFiles);
}

TEST_F(ToolTest, APresetBreakStopsExtractionWithoutLeftovers) {
    folder_.Write("x.bin", std::string(10000, 'x'));
    ASSERT_EQ(Rar({"a", P("arc.rar"), P("x.bin")}), ExitCode::Success);
    // Set before the run, so extraction stops before the first file.
    cancelled_ = true;
    EXPECT_EQ(Unrar({"e", P("arc.rar"), P("out")}), ExitCode::UserBreak);
    EXPECT_EQ(folder_.List("out"), std::vector<std::string>{});
}

TEST_F(ToolTest, ListShowsSizesTimesAndNames) {
    // Five bytes and a Cyrillic name, with a fixed modification time set just below.
    folder_.Write("Файл.txt", "12345");
    ::utimensat(AT_FDCWD, P("Файл.txt").c_str(),
                std::array<timespec, 2>{{{0, UTIME_OMIT}, {1704164645, 0}}}.data(), 0);
    ASSERT_EQ(Rar({"a", Pw(), P("arc.rar"), P("Файл.txt")}), ExitCode::Success);
    ASSERT_EQ(Unrar({"l", Pw(), P("arc.rar")}), ExitCode::Success);
    // The size is right-aligned in a 16-column field and the time is shown to the minute, so the
    // name starts at column 36, the column Names relies on.
    EXPECT_NE(console_.output.find("               5  2024-01-02 03:04  Файл.txt\n"), std::string::npos)
        << console_.output;
    // The summary line counts the files and their bytes.
    EXPECT_NE(console_.output.find("1 files, 5 bytes"), std::string::npos);
}

} // namespace
} // namespace rar
