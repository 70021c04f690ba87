// platform/tests/FileTransferTest.cpp: MakePath, CopyWithProgress and MoveOrCopy on the host file system,
// including cancel and failure part-way, which must leave an existing target untouched, no temporary file,
// and the source of a move that did not happen where it was.
#include "platform/FileTransfer.h"

#include "HostSandbox.h"
#include "platform/tests/ForwardingFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace platform {
namespace {

// One mebibyte, the chunk size these tests expect: a 2 MiB + 10 byte file gives reports at 1 MiB,
// 2 MiB and the full size.
constexpr std::uint64_t kMiB = 1024 * 1024;

/// Passes every call to a real file system, but fails the n-th write of any stream, every replacing move
/// or every move within the volume.
class FaultyFileSystem final : public testing::ForwardingFileSystem {
  public:
    // Wraps inner without owning it; with every switch at its default, each call behaves as
    // inner's, which the buffered-copy test relies on.
    explicit FaultyFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}
    // Compared after the shared counter is incremented, so 2 fails the second Write made through
    // any stream this object opened. 0 never matches, because the counter starts at 0 and only
    // grows.
    int failWriteNumber = 0; // 1 = the first write fails; 0 = none
    // Refuses MoveFile with AccessDenied before inner sees it, so neither the target nor the
    // source is touched by that call.
    bool failMove = false;
    bool failMoveWithinVolume = false; // as when the security cannot be set

    // Only writing streams are wrapped; OpenRead is forwarded unchanged, so reads of the source
    // never fail here. A failed open is returned as it came.
    common::Result<std::unique_ptr<FileStream>> OpenWrite(std::string_view p) override {
        auto opened = inner_.OpenWrite(p);
        if (!opened.ok())
            return opened;
        // The FaultyStream pointer is converted to a FileStream pointer so that it fits the Result
        // type.
        return std::unique_ptr<FileStream>(std::make_unique<FaultyStream>(std::move(opened).value(), *this));
    }
    common::Status MoveFile(std::string_view from, std::string_view to) override {
        if (failMove)
            return common::Status::Error(common::ErrorCode::AccessDenied, "move refused");
        return inner_.MoveFile(from, to);
    }
    // Independent of failMove: the MoveOrCopy tests refuse one kind of move and let the other
    // through.
    common::Status MoveWithinVolume(std::string_view from, std::string_view to) override {
        if (failMoveWithinVolume)
            return common::Status::Error(common::ErrorCode::AccessDenied, "security refused");
        return inner_.MoveWithinVolume(from, to);
    }

  private:
    // Holds a reference to its owner, so each stream must be dropped before the FaultyFileSystem
    // that opened it goes away.
    class FaultyStream final : public FileStream {
      public:
        FaultyStream(std::unique_ptr<FileStream> inner, FaultyFileSystem& owner)
            : inner_(std::move(inner)), owner_(owner) {}
        common::Result<std::size_t> Read(void* b, std::size_t n) override { return inner_->Read(b, n); }
        common::Status Write(const void* d, std::size_t n) override {
            // The pre-increment makes the first Write count as 1. The failing call is never passed
            // to the inner stream and writes nothing.
            if (++owner_.writes_ == owner_.failWriteNumber)
                return common::Status::Error(common::ErrorCode::Io, "disk full");
            return inner_->Write(d, n);
        }
        common::Status Close() override { return inner_->Close(); }

      private:
        std::unique_ptr<FileStream> inner_;
        FaultyFileSystem& owner_;
    };

    // Shared by all streams of this object and never reset, so the count runs across every file it
    // opens for writing.
    int writes_ = 0;
};

// Byte i is (7i + i/251) mod 256; for example, i = 1 gives 7 and i = 251 gives 1758 mod 256 = 222.
// Since 1 MiB is a multiple of 256, 7i alone would give every chunk the same bytes. The added term
// makes chunks differ, so a copy that repeats or drops a chunk compares unequal.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

class FileTransferTest : public ::testing::Test {
  protected:
    // Lists through the sandbox's own file system, so names come in its order and spelling. A
    // failed listing is reported as a test failure and yields an empty list.
    std::vector<std::string> NamesIn(std::string_view folder) {
        auto listed = sandbox.fs().List(folder, "*");
        EXPECT_TRUE(listed.ok()) << listed.status().ToString();
        std::vector<std::string> names;
        if (listed.ok())
            for (const FileInfo& entry : listed.value())
                names.push_back(entry.name);
        return names;
    }

    host::HostSandbox sandbox;
    // Every progress report the record callback received, in order.
    std::vector<CopyProgress> calls;
    // Passed to each copy; a callback that sets it mid-copy shows the copy reads the flag again
    // after reporting.
    bool cancel = false;
    // Captures this, so the fixture must outlive any copy that uses the callback.
    std::function<void(const CopyProgress&)> record = [this](const CopyProgress& p) { calls.push_back(p); };
};

// A zero total gives 0 even with 5 bytes copied, and 11 of 10 gives 100, not 110. Near the 64-bit
// maximum, copied × 100 would not fit, yet the result must still be right. Percent rounds down: 2
// of 3 gives 66, and kMax/2 is just under half, so it gives 49.
TEST(CopyProgress, PercentIsTheIntegerPartAndNeverOverflows) {
    struct Case {
        std::uint64_t total, copied;
        int percent;
    };
    constexpr std::uint64_t kGiB = 1024 * kMiB;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    const Case cases[] = {
        {0, 0, 0},
        {0, 5, 0},
        {3, 1, 33},
        {3, 2, 66},
        {200, 199, 99},
        {200, 200, 100},
        {5 * kGiB, 4 * kGiB + 1, 80},
        {6 * kGiB, 5 * kGiB, 83},
        {kMax, kMax / 2, 49},
        {kMax, kMax - 1, 99},
        {kMax, kMax, 100},
        {10, 11, 100},
    };
    // The temporary is built from total and copied, in that order.
    for (const Case& c : cases)
        EXPECT_EQ((CopyProgress{c.total, c.copied}.Percent()), c.percent) << c.total << " " << c.copied;
}

// 2 MiB + 10 bytes gives two full chunks and a 10-byte one, hence three reports with the same
// total.
TEST_F(FileTransferTest, CopiesInMebibyteChunksReportingEach) {
    const std::string bytes = Pattern(2 * kMiB + 10);
    sandbox.WriteHostFile("src/big.bin", bytes);
    MakePath(sandbox.fs(), "C:\\dst");

    ASSERT_TRUE(CopyWithProgress(sandbox.fs(), "C:\\src\\big.bin", "C:\\dst\\big.bin", record, cancel).ok());

    EXPECT_EQ(sandbox.ReadHostFile("dst/big.bin"), bytes);
    ASSERT_EQ(calls.size(), 3u);
    const std::uint64_t total = bytes.size();
    EXPECT_EQ(calls[0].copied, kMiB);
    EXPECT_EQ(calls[1].copied, 2 * kMiB);
    EXPECT_EQ(calls[2].copied, total);
    for (const CopyProgress& p : calls)
        EXPECT_EQ(p.total, total);
    EXPECT_EQ(calls[2].Percent(), 100);
    // Only the target is left in the folder; no temporary copy stays beside it.
    EXPECT_EQ(NamesIn("C:\\dst"), std::vector<std::string>{"big.bin"});
}

TEST_F(FileTransferTest, StreamsWithoutADirectTransferCopyThroughABuffer) {
    // With no fault switched on, passThrough changes only the writing stream, which becomes a
    // FaultyStream. The same bytes and three reports are still expected.
    FaultyFileSystem passThrough(sandbox.fs());
    const std::string bytes = Pattern(2 * kMiB + 10);
    sandbox.WriteHostFile("src/big.bin", bytes);
    MakePath(sandbox.fs(), "C:\\dst");

    ASSERT_TRUE(CopyWithProgress(passThrough, "C:\\src\\big.bin", "C:\\dst\\big.bin", record, cancel).ok());

    EXPECT_EQ(sandbox.ReadHostFile("dst/big.bin"), bytes);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].copied, bytes.size());
}

// A zero-byte source still gets one report (0 of 0, 0 percent), and an empty target file is
// created.
TEST_F(FileTransferTest, EmptyFileReportsOnceWithZeroTotal) {
    sandbox.WriteHostFile("empty.txt", "");
    ASSERT_TRUE(CopyWithProgress(sandbox.fs(), "C:\\empty.txt", "C:\\copy.txt", record, cancel).ok());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].total, 0u);
    EXPECT_EQ(calls[0].copied, 0u);
    EXPECT_EQ(calls[0].Percent(), 0);
    EXPECT_TRUE(sandbox.HostExists("copy.txt"));
    EXPECT_EQ(sandbox.ReadHostFile("copy.txt"), "");
}

TEST_F(FileTransferTest, OverwritesAnExistingTarget) {
    sandbox.WriteHostFile("new.txt", "new");
    // The target exists as Target.TXT but is named in lower case. The copy must replace that file
    // in its host spelling, and the longer old content must leave no tail after "new".
    sandbox.WriteHostFile("Target.TXT", "old and longer");
    ASSERT_TRUE(CopyWithProgress(sandbox.fs(), "C:\\new.txt", "C:\\target.txt", record, cancel).ok());
    EXPECT_EQ(sandbox.ReadHostFile("Target.TXT"), "new");
}

// The temporary copy beside a target of 249 to 255 characters used to get a name too long to create, so
// that such a file was never replaced.
TEST_F(FileTransferTest, ReplacesTargetsWhoseNamesAreAsLongAsAllowed) {
    // Each name is length - 4 n's plus ".txt", so the whole name is exactly length characters, up
    // to 255.
    for (const std::size_t length : {249u, 252u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".txt";
        sandbox.WriteHostFile("dst/" + name, "old");
        sandbox.WriteHostFile("new.txt", "new " + std::to_string(length));
        const common::Status copied =
            CopyWithProgress(sandbox.fs(), "C:\\new.txt", "C:\\dst\\" + name, record, cancel);
        ASSERT_TRUE(copied.ok()) << copied.ToString();
        EXPECT_EQ(sandbox.ReadHostFile("dst/" + name), "new " + std::to_string(length));
        EXPECT_EQ(NamesIn("C:\\dst"), std::vector<std::string>{name}) << "no temporary copy stays";
        // Removed on the host so the next length starts with an empty dst folder and the
        // single-name check holds.
        std::filesystem::remove(sandbox.OnC("dst/" + name));
    }
}

TEST_F(FileTransferTest, CancelInProgressKeepsTheOldTargetAndNoTemporary) {
    sandbox.WriteHostFile("src/big.bin", Pattern(3 * kMiB));
    sandbox.WriteHostFile("dst/big.bin", "previous version");
    // Setting cancel inside the first report stops the copy before a second chunk; a 3 MiB source
    // would otherwise report three times.
    auto cancelAtFirstChunk = [this](const CopyProgress& p) {
        calls.push_back(p);
        cancel = true; // as the exit question would, while progress lets input through
    };

    const common::Status status =
        CopyWithProgress(sandbox.fs(), "C:\\src\\big.bin", "C:\\dst\\big.bin", cancelAtFirstChunk, cancel);

    EXPECT_EQ(status.code(), common::ErrorCode::Cancelled);
    EXPECT_EQ(calls.size(), 1u);
    // The target keeps its old content, and the folder holds only it, so no temporary is left
    // beside it.
    EXPECT_EQ(sandbox.ReadHostFile("dst/big.bin"), "previous version");
    EXPECT_EQ(NamesIn("C:\\dst"), std::vector<std::string>{"big.bin"});
}

// With the flag already set, the copy gives Cancelled before any report and creates no b.txt.
TEST_F(FileTransferTest, CancelSetBeforehandCopiesNothing) {
    sandbox.WriteHostFile("a.txt", "a");
    cancel = true;
    EXPECT_EQ(CopyWithProgress(sandbox.fs(), "C:\\a.txt", "C:\\b.txt", record, cancel).code(),
              common::ErrorCode::Cancelled);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(NamesIn("C:\\"), std::vector<std::string>{"a.txt"});
}

// The error text names the missing path, and no target is created.
TEST_F(FileTransferTest, MissingSourceFailsAndCreatesNothing) {
    const common::Status status =
        CopyWithProgress(sandbox.fs(), "C:\\nothing.txt", "C:\\b.txt", record, cancel);
    EXPECT_EQ(status.code(), common::ErrorCode::NotFound);
    EXPECT_NE(status.message().find("C:\\nothing.txt"), std::string::npos) << status.message();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(NamesIn("C:\\").empty());
}

// The copy does not create a missing parent folder; the root still holds only the source.
TEST_F(FileTransferTest, MissingTargetFolderFails) {
    sandbox.WriteHostFile("a.txt", "a");
    EXPECT_FALSE(CopyWithProgress(sandbox.fs(), "C:\\a.txt", "C:\\no\\b.txt", record, cancel).ok());
    EXPECT_EQ(NamesIn("C:\\"), std::vector<std::string>{"a.txt"});
}

TEST_F(FileTransferTest, WriteFailureMidwayKeepsTheOldTargetAndNoTemporary) {
    sandbox.WriteHostFile("src.bin", Pattern(2 * kMiB + 1));
    sandbox.WriteHostFile("dst.bin", "kept");
    FaultyFileSystem faulty(sandbox.fs());
    // A 2 MiB + 1 byte source needs three chunks; the second Write through faulty fails with "disk
    // full", and the test expects one report only.
    faulty.failWriteNumber = 2;

    const common::Status status = CopyWithProgress(faulty, "C:\\src.bin", "C:\\dst.bin", record, cancel);

    EXPECT_EQ(status.code(), common::ErrorCode::Io);
    EXPECT_NE(status.message().find("disk full"), std::string::npos);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(sandbox.ReadHostFile("dst.bin"), "kept");
    // The listing comes sorted, so dst.bin precedes src.bin; nothing else, such as a temporary, is
    // present.
    EXPECT_EQ(NamesIn("C:\\"), (std::vector<std::string>{"dst.bin", "src.bin"}));
}

// Both a write failure and a cancel at the first report must leave no new.bin when no target
// existed before.
TEST_F(FileTransferTest, AFailedOrCancelledCopyToANewTargetLeavesNoFile) {
    sandbox.WriteHostFile("src/big.bin", Pattern(3 * kMiB));
    FaultyFileSystem faulty(sandbox.fs());
    faulty.failWriteNumber = 2;
    EXPECT_EQ(CopyWithProgress(faulty, "C:\\src\\big.bin", "C:\\src\\new.bin", record, cancel).code(),
              common::ErrorCode::Io);
    EXPECT_EQ(NamesIn("C:\\src"), std::vector<std::string>{"big.bin"});

    // This second copy uses the real file system, so only the cancel stops it.
    const auto cancelAtFirstChunk = [this](const CopyProgress&) { cancel = true; };
    EXPECT_EQ(
        CopyWithProgress(sandbox.fs(), "C:\\src\\big.bin", "C:\\src\\new.bin", cancelAtFirstChunk, cancel)
            .code(),
        common::ErrorCode::Cancelled);
    EXPECT_EQ(NamesIn("C:\\src"), std::vector<std::string>{"big.bin"});
}

TEST_F(FileTransferTest, FailedFinalMoveRemovesTheTemporary) {
    sandbox.WriteHostFile("src.bin", "fresh");
    sandbox.WriteHostFile("dst.bin", "kept");
    FaultyFileSystem faulty(sandbox.fs());
    // The small source is written fully, and only MoveFile onto the target is refused. Its
    // AccessDenied is returned, the temporary is removed, and dst.bin stays "kept".
    faulty.failMove = true;

    EXPECT_EQ(CopyWithProgress(faulty, "C:\\src.bin", "C:\\dst.bin", record, cancel).code(),
              common::ErrorCode::AccessDenied);
    EXPECT_EQ(sandbox.ReadHostFile("dst.bin"), "kept");
    EXPECT_EQ(NamesIn("C:\\"), (std::vector<std::string>{"dst.bin", "src.bin"}));
}

// Drive D: of the same sandbox: another volume, as every other drive letter is.
class MoveOrCopyTest : public FileTransferTest {
  protected:
    // Creates the host folder that drive D: is mapped to. sandbox is a base member, so it is built
    // before this body runs.
    MoveOrCopyTest() { std::filesystem::create_directories(sandbox.root() + "/d"); }
    host::HostFileSystem twoDrives{{{'C', sandbox.root() + "/c"}, {'D', sandbox.root() + "/d"}}, "C:\\"};
};

// A move within one volume reports once, at the full size and 100 percent, and leaves no source.
TEST_F(MoveOrCopyTest, WithinTheVolumeMovesAndReportsOnceAtFull) {
    const std::string bytes = Pattern(2 * kMiB + 10);
    sandbox.WriteHostFile("tmp/setup1.00", bytes);
    MakePath(twoDrives, "C:\\App");
    ASSERT_TRUE(MoveOrCopy(twoDrives, "C:\\tmp\\setup1.00", "C:\\App\\a.dll", record, cancel).ok());
    EXPECT_EQ(sandbox.ReadHostFile("App/a.dll"), bytes);
    EXPECT_FALSE(sandbox.HostExists("tmp/setup1.00"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].copied, bytes.size());
    EXPECT_EQ(calls[0].Percent(), 100);
}

// Another volume means a chunked copy: three reports for 2 MiB + 10 bytes, and the source stays.
TEST_F(MoveOrCopyTest, ToAnotherVolumeCopiesAndKeepsTheSource) {
    const std::string bytes = Pattern(2 * kMiB + 10);
    sandbox.WriteHostFile("tmp/setup1.00", bytes);
    MakePath(twoDrives, "D:\\App");
    ASSERT_TRUE(MoveOrCopy(twoDrives, "C:\\tmp\\setup1.00", "D:\\App\\a.dll", record, cancel).ok());
    // D: has no sandbox helper, so the copy is read straight from its host folder.
    std::ifstream copied(sandbox.root() + "/d/App/a.dll", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), bytes);
    EXPECT_EQ(sandbox.ReadHostFile("tmp/setup1.00"), bytes);
    EXPECT_EQ(calls.size(), 3u) << "the copy reports each chunk";
}

// The existing A.DLL is replaced in its own spelling, and no second file a.dll appears.
TEST_F(MoveOrCopyTest, ReplacesAnExistingTargetWholeAndLeavesNothingBeside) {
    sandbox.WriteHostFile("tmp/setup1.00", "new");
    sandbox.WriteHostFile("App/A.DLL", "old and longer");
    ASSERT_TRUE(MoveOrCopy(twoDrives, "C:\\tmp\\setup1.00", "C:\\App\\a.dll", record, cancel).ok());
    EXPECT_EQ(sandbox.ReadHostFile("App/A.DLL"), "new");
    EXPECT_EQ(NamesIn("C:\\App"), std::vector<std::string>{"A.DLL"});
    EXPECT_FALSE(sandbox.HostExists("tmp/setup1.00"));
}

// A target in use or read-only cannot be replaced: it keeps its content, the source stays for a later
// try, and nothing is left beside the target.
TEST_F(MoveOrCopyTest, ATargetThatCannotBeReplacedKeepsBothFiles) {
    sandbox.WriteHostFile("tmp/setup1.00", "new");
    sandbox.WriteHostFile("App/a.dll", "in use");
    FaultyFileSystem faulty(twoDrives);
    // Only MoveFile is refused. The expected AccessDenied with no report shows that MoveOrCopy
    // does not fall back to copying after this refusal.
    faulty.failMove = true;
    EXPECT_EQ(MoveOrCopy(faulty, "C:\\tmp\\setup1.00", "C:\\App\\a.dll", record, cancel).code(),
              common::ErrorCode::AccessDenied);
    EXPECT_EQ(sandbox.ReadHostFile("App/a.dll"), "in use");
    EXPECT_EQ(sandbox.ReadHostFile("tmp/setup1.00"), "new");
    EXPECT_EQ(NamesIn("C:\\App"), std::vector<std::string>{"a.dll"});
    EXPECT_TRUE(calls.empty());
}

// A move the system refuses (the security cannot be set) falls back to the copy, whatever the target.
TEST_F(MoveOrCopyTest, ARefusedMoveCopiesInstead) {
    // The false pass leaves App/a.dll behind, so the true pass overwrites it with "old" before the
    // call.
    for (const bool targetExists : {false, true}) {
        sandbox.WriteHostFile("tmp/setup1.00", "new");
        if (targetExists)
            sandbox.WriteHostFile("App/a.dll", "old");
        MakePath(twoDrives, "C:\\App");
        FaultyFileSystem faulty(twoDrives);
        // Only MoveWithinVolume is refused, so the fallback copy still succeeds and the source
        // stays.
        faulty.failMoveWithinVolume = true;
        calls.clear();
        ASSERT_TRUE(MoveOrCopy(faulty, "C:\\tmp\\setup1.00", "C:\\App\\a.dll", record, cancel).ok());
        EXPECT_EQ(sandbox.ReadHostFile("App/a.dll"), "new") << targetExists;
        EXPECT_EQ(sandbox.ReadHostFile("tmp/setup1.00"), "new") << "copied, not moved";
        EXPECT_EQ(NamesIn("C:\\App"), std::vector<std::string>{"a.dll"});
        // The 3-byte source fits in one chunk, so the copy reports once.
        EXPECT_EQ(calls.size(), 1u);
    }
}

TEST_F(MoveOrCopyTest, CancelledOrMissingSourceMovesNothing) {
    sandbox.WriteHostFile("tmp/setup1.00", "new");
    MakePath(twoDrives, "C:\\App");
    // A preset cancel stops the call before anything moves; a missing source then gives NotFound.
    // Neither call reports.
    cancel = true;
    EXPECT_EQ(MoveOrCopy(twoDrives, "C:\\tmp\\setup1.00", "C:\\App\\a.dll", record, cancel).code(),
              common::ErrorCode::Cancelled);
    cancel = false;
    EXPECT_EQ(MoveOrCopy(twoDrives, "C:\\tmp\\setup2.00", "C:\\App\\b.dll", record, cancel).code(),
              common::ErrorCode::NotFound);
    EXPECT_TRUE(NamesIn("C:\\App").empty());
    EXPECT_EQ(sandbox.ReadHostFile("tmp/setup1.00"), "new");
    EXPECT_TRUE(calls.empty());
}

TEST_F(FileTransferTest, MakePathCreatesEveryLevelAndIgnoresFailures) {
    sandbox.WriteHostFile("Existing/file.txt", "x");
    // The path differs in case from the existing Existing folder, has a Cyrillic level and ends in
    // a backslash. Each missing level is created below the existing spelling.
    MakePath(sandbox.fs(), "C:\\existing\\Новая папка\\deeper\\");
    EXPECT_TRUE(sandbox.fs().DirectoryExists("C:\\Existing\\Новая папка\\deeper"));
    EXPECT_TRUE(sandbox.HostExists("Existing/Новая папка/deeper"));

    // A file in the way stops the levels below it, silently.
    MakePath(sandbox.fs(), "C:\\Existing\\file.txt\\sub");
    // MakePath's result is not checked; the file in the way keeps its content.
    EXPECT_FALSE(sandbox.fs().DirectoryExists("C:\\Existing\\file.txt\\sub"));
    EXPECT_EQ(sandbox.ReadHostFile("Existing/file.txt"), "x");
}

} // namespace
} // namespace platform
