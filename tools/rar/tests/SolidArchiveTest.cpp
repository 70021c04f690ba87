// tools/rar/tests/SolidArchiveTest.cpp: solid archives written and read back in memory: the stream's marks,
// every protection, entries opened in any order or left unread, the parsers' edge cases, and damaged or
// hostile solid streams, which must end in an error for the files that depend on the damage and never read
// or write outside a buffer (the sanitizers watch).
#include "MemoryFiles.h"
#include "SampleData.h"

#include "tools/rar/ArchiveReader.h"
#include "tools/rar/ArchiveWriter.h"
#include "tools/rar/Rar5Format.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>

namespace rar {
namespace {

using test::MemoryInput;
using test::MemoryOutput;

// The password for protected archives; kNotCancelled is never set, so no AddFile call is
// cancelled.
constexpr std::string_view kPassword = "Sd7Lp2Vx9Qn4";
const std::atomic<bool> kNotCancelled{false};

struct File {
    std::string name;
    std::string bytes;
};

// Many small similar files, an empty one among them, x86 code (filtered at its own offsets) late in the
// stream, random bytes that stay compressed, and a file larger than the 1 MiB dictionary of -m1.
std::vector<File> Files() {
    std::vector<File> files;
    for (int i = 0; i < 24; ++i)
        files.push_back(
            {"настройка " + std::to_string(i) + ".ini",
             "[Приложение v. 1.0]\nномер=" + std::to_string(i) + "\n" + test::Text(300 + i * 37)});
    // The empty file goes in at position 5 among the texts. The large file is 600000 random bytes,
    // then 300000 bytes of text, then the first 300000 bytes again, 1,200,000 bytes in all.
    files.insert(files.begin() + 5, File{"пустой.txt", ""});
    files.push_back({"program.exe", test::X86(100000)});
    files.push_back({"random.bin", test::RandomBytes(5000, 8)});
    std::string big = test::RandomBytes(600000, 3) + test::Text(300000);
    big += big.substr(0, 300000);
    files.push_back({"большой.bin", big});
    return files;
}

// Entries are matched by name because the reader's order can differ from the input: the empty file
// comes back last. An unknown name gets the sentinel "(not written)", so comparing against it
// fails.
const std::string& BytesOf(const std::vector<File>& files, const std::string& name) {
    static const std::string kMissing = "(not written)";
    for (const File& file : files) {
        if (file.name == name)
            return file.bytes;
    }
    return kMissing;
}

// The default stream size for Write, the sum of all files' lengths.
std::uint64_t TotalSize(const std::vector<File>& files) {
    std::uint64_t total = 0;
    for (const File& file : files)
        total += file.bytes.size();
    return total;
}

// `streamSize` is what the writer is told to expect, as the archiver tells it the sizes of the files.
std::string Write(const std::vector<File>& files, unsigned method, Protection protection, bool isSolid,
                  std::optional<std::uint64_t> streamSize = std::nullopt) {
    // The key cache is empty only for Protection::None. Each file goes in through AddFile with a
    // callback that seeks its source back to 0, so the writer can rewind it. Failures are recorded
    // by EXPECT, and whatever archive was produced is still returned.
    std::string archive;
    MemoryOutput out(archive);
    KeyCache keys{protection == Protection::None ? "" : std::string(kPassword)};
    auto writer =
        ArchiveWriter::Create(out, keys, protection, method, isSolid, streamSize.value_or(TotalSize(files)));
    EXPECT_TRUE(writer.ok()) << writer.status().ToString();
    for (const File& file : files) {
        MemoryInput source(file.bytes);
        common::Status status = writer.value()->AddFile(file.name, source, file.bytes.size(), std::nullopt,
                                                        kNotCancelled, [&source] { return source.Seek(0); });
        EXPECT_TRUE(status.ok()) << status.ToString();
    }
    EXPECT_TRUE(writer.value()->Finish().ok());
    return archive;
}

// An archive open for reading, with its entries listed.
struct Opened {
    // Lists every entry by calling Next until it gives no entry or an error. `status` keeps the
    // last result, so it is ok only after a clean end. After a failed Open, `reader` stays null
    // and callers must check `status` first.
    explicit Opened(const std::string& archive, std::string_view password = kPassword)
        : file(archive), keys(std::string(password)) {
        auto opened = ArchiveReader::Open(file, keys);
        status = opened.status();
        if (!opened.ok())
            return;
        reader = std::move(opened.value());
        for (;;) {
            auto next = reader->Next();
            status = next.status();
            if (!next.ok() || !next.value())
                return;
            entries.push_back(std::move(*next.value()));
        }
    }

    /// The entry's bytes, or the error that ended them; `limit` stops reading early.
    common::Result<std::string> Read(std::size_t index, std::size_t limit = SIZE_MAX) {
        // A failure to open the entry comes back as the result, so tests can check its error code.
        auto stream = reader->OpenEntry(entries[index]);
        if (!stream.ok())
            return stream.status();
        return ReadFrom(*stream.value(), limit);
    }

    // Reads in chunks of at most 3000 bytes, never past `limit`. A read of 0 bytes ends the entry,
    // and the first error is returned in place of the bytes.
    static common::Result<std::string> ReadFrom(InputStream& stream, std::size_t limit = SIZE_MAX) {
        std::string bytes;
        char buffer[3000];
        while (bytes.size() < limit) {
            auto got = stream.Read(buffer, std::min(sizeof buffer, limit - bytes.size()));
            if (!got.ok())
                return got.status();
            if (got.value() == 0)
                break;
            bytes.append(buffer, got.value());
        }
        return bytes;
    }

    MemoryInput file;
    KeyCache keys;
    std::unique_ptr<ArchiveReader> reader;
    std::vector<Entry> entries;
    common::Status status;
};

// -m5 is tried only unprotected. For unprotected archives, the 8 bytes after the signature must be
// the main header with the solid flag. Every protection must list all entries and read each one
// back exactly.
TEST(SolidArchive, RoundTripsWithEveryProtectionAndMarksOneStream) {
    const std::vector<File> files = Files();
    for (unsigned method : {1u, 5u}) {
        for (Protection protection : {Protection::None, Protection::Data, Protection::DataAndHeaders}) {
            if (method == 5 && protection != Protection::None)
                continue;
            SCOPED_TRACE("-m" + std::to_string(method) + " protection " +
                         std::to_string(static_cast<int>(protection)));
            const std::string archive = Write(files, method, protection, true);
            if (protection == Protection::None) {
                EXPECT_EQ(archive.substr(format::kSignature.size(), 8),
                          format::EncodeMainHeader(format::kArchiveIsSolid));
            }
            Opened opened(archive);
            ASSERT_TRUE(opened.status.ok()) << opened.status.ToString();
            ASSERT_EQ(opened.entries.size(), files.size());
            bool isFirst = true;
            for (std::size_t i = 0; i < files.size(); ++i) {
                const format::FileHeader& header = opened.entries[i].header;
                SCOPED_TRACE(header.name);
                const std::string& expected = BytesOf(files, header.name);
                // The empty file goes last, stored; the first compressed file starts the stream. The
                // dictionary covers the files' 1.3 MB.
                EXPECT_EQ(header.IsStored(), expected.empty());
                EXPECT_EQ(expected.empty(), i + 1 == files.size());
                if (!header.IsStored()) {
                    // Only the first compressed file lacks kSolidFile, since it opens the stream.
                    // -m1 uses a 1 MiB dictionary and -m5 a 2 MiB one.
                    EXPECT_EQ((header.compression & format::kSolidFile) != 0, !isFirst);
                    EXPECT_EQ(format::DictionaryOf(header.compression), (method == 1 ? 1u : 2u) << 20);
                    isFirst = false;
                }
                auto bytes = opened.Read(i);
                ASSERT_TRUE(bytes.ok()) << bytes.status().ToString();
                EXPECT_TRUE(bytes.value() == expected);
            }
        }
    }
}

// The first 20 files, the empty one among them, are written at -m3 both ways. Solid must come in
// under 70% of separate: solid * 10 < apart * 7.
TEST(SolidArchive, SimilarSmallFilesTakeLessRoomThanApart) {
    std::vector<File> files = Files();
    files.resize(20);
    const std::size_t solid = Write(files, 3, Protection::None, true).size();
    const std::size_t apart = Write(files, 3, Protection::None, false).size();
    EXPECT_LT(solid * 10, apart * 7) << solid << " against " << apart;
}

// A random piece, text up to `distance` after its start, then the piece again.
std::string PieceAgainAfter(std::uint32_t distance) {
    const std::string piece = test::RandomBytes(3000, 21);
    return piece + test::Text(distance - piece.size()) + piece;
}

// Each case aims at one corner of the match search, and each is round-tripped at -m3, -m4 and -m5.
// The cases with a streamSize of 512 KiB tell the writer less than the files hold, so it works
// with a smaller dictionary, and copies at exactly its reach or past it must still decode.
TEST(SolidArchive, ParsersEdgeCasesRoundTripAtEveryMethod) {
    struct Case {
        const char* name;
        std::vector<File> files;
        std::optional<std::uint64_t> streamSize; // told less than the files hold, for a small dictionary
    };
    const std::string text = test::Text(6000);
    const std::string tail = text.substr(text.size() - 1000);
    const std::vector<Case> cases = {
        {"a match up to the stream's last byte", {{"a.txt", text + text}}, {}},
        {"runs longer than the longest match", {{"zeros.bin", std::string(20000, '\0') + "x"}}, {}},
        {"a match across the parser's spans", {{"a.txt", test::Text(3 * 4096 + 1) + test::Text(9000)}}, {}},
        {"matches exactly the dictionary back", {{"far.bin", PieceAgainAfter(512 << 10)}}, 512 << 10},
        {"the window slides under matches",
         {{"1.bin", PieceAgainAfter(500000)},
          {"2.bin", PieceAgainAfter(500000)},
          {"3.bin", PieceAgainAfter(500000)},
          {"4.bin", PieceAgainAfter(500000)}},
         512 << 10},
        // The next file starts with what the last match of the one before copied: its distance is in the
        // cache, which a file may use only once its own matches have set it.
        {"repeat distances across files", {{"a.txt", text + tail}, {"b.txt", tail + text}}, {}},
        {"files shorter than a hash between others",
         {{"a.txt", text}, {"b", "ab"}, {"c", "abc"}, {"d.txt", text}},
         {}},
        {"x86 code in a later file", {{"a.txt", text}, {"b.exe", test::X86(150000)}}, {}},
        {"random bytes amid the stream",
         {{"a.txt", text}, {"noise.bin", test::RandomBytes(70000, 2)}, {"b.txt", text + tail}},
         {}},
    };
    for (unsigned method : {3u, 4u, 5u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("-m" + std::to_string(method) + ": " + c.name);
            Opened opened(Write(c.files, method, Protection::None, true, c.streamSize));
            ASSERT_TRUE(opened.status.ok()) << opened.status.ToString();
            ASSERT_EQ(opened.entries.size(), c.files.size());
            for (std::size_t i = 0; i < c.files.size(); ++i) {
                auto bytes = opened.Read(i);
                ASSERT_TRUE(bytes.ok()) << bytes.status().ToString();
                EXPECT_TRUE(bytes.value() == BytesOf(c.files, opened.entries[i].header.name))
                    << opened.entries[i].header.name;
            }
        }
    }
}

// One -m1 archive with hidden headers is reopened for each case. Entries are read in the order and
// to the lengths each case lists, and every read must give that prefix of the file's bytes.
TEST(SolidArchive, EntriesOpenInAnyOrderAndSkippedOnesAreDecodedOnTheWay) {
    const std::vector<File> files = Files();
    const std::string archive = Write(files, 1, Protection::DataAndHeaders, true);
    const std::size_t last = files.size() - 1;
    struct Step {
        std::size_t index;
        std::size_t limit; // bytes read before the next step; SIZE_MAX reads to the end
    };
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"the last alone", {{last, SIZE_MAX}}},
        {"forward with gaps", {{3, SIZE_MAX}, {9, SIZE_MAX}, {last - 1, SIZE_MAX}}},
        {"backward", {{12, SIZE_MAX}, {2, SIZE_MAX}, {1, SIZE_MAX}}},
        {"the same twice", {{7, SIZE_MAX}, {7, SIZE_MAX}}},
        {"left half read", {{last, 500000}, {4, 100}, {6, SIZE_MAX}}},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        Opened opened(archive);
        ASSERT_TRUE(opened.status.ok()) << opened.status.ToString();
        for (const Step& step : steps) {
            auto bytes = opened.Read(step.index, step.limit);
            ASSERT_TRUE(bytes.ok()) << bytes.status().ToString();
            const std::string& expected = BytesOf(files, opened.entries[step.index].header.name);
            EXPECT_TRUE(bytes.value() == expected.substr(0, step.limit)) << step.index;
        }
    }
}

// Opening and reading entry 1 moves the solid decoder on, so the stream of entry 0, opened earlier
// but never read, must then fail with Failed.
TEST(SolidArchive, AStreamLeftOpenFailsOnceAnotherEntryIsOpened) {
    const std::vector<File> files = Files();
    Opened opened(Write(files, 3, Protection::None, true));
    auto first = opened.reader->OpenEntry(opened.entries[0]);
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(opened.Read(1).ok());
    EXPECT_EQ(Opened::ReadFrom(*first.value()).status().code(), common::ErrorCode::Failed);
}

// The archive with the header of entry `index` changed by `change`, checksum and all.
std::string WithHeader(const std::string& archive, std::size_t index,
                       const std::function<void(format::FileHeader&)>& change) {
    // Opening with an empty password works only on unprotected archives. Widths from 1 to 10 are
    // tried for the data size until the encoded header has the stored header's length. That header
    // is then overwritten in place, ending at the entry's dataOffset, so nothing after it moves.
    Opened opened(archive, "");
    const Entry& entry = opened.entries[index];
    format::FileHeader header = entry.header;
    change(header);
    // The writer leaves room in the data size field; take the same width.
    std::string encoded;
    for (header.dataSizeWidth = 1; header.dataSizeWidth <= 10; ++header.dataSizeWidth) {
        encoded = format::EncodeFileHeader(header);
        if (encoded.size() == entry.storedHeader.size())
            break;
    }
    EXPECT_EQ(encoded.size(), entry.storedHeader.size());
    std::string changed = archive;
    changed.replace(entry.dataOffset - entry.storedHeader.size(), encoded.size(), encoded);
    return changed;
}

// The changed headers carry fresh checksums, so listing succeeds and only reading the changed
// entry may fail. Marking the first file solid, lowering entry 2's dictionary field by 1 << 10, or
// dropping the solid mark of entry 3 must each give InvalidData.
TEST(SolidArchive, HostileSolidMarksAreDamage) {
    std::vector<File> files = Files();
    files.resize(4);
    const std::string archive = Write(files, 3, Protection::None, true);
    // The first file starts the stream; the second and later continue it.
    const std::vector<std::pair<const char*, std::pair<std::string, std::size_t>>> cases = {
        {"first file marked solid",
         {WithHeader(archive, 0, [](format::FileHeader& h) { h.compression |= format::kSolidFile; }), 0}},
        {"dictionary changed within the stream",
         {WithHeader(archive, 2, [](format::FileHeader& h) { h.compression -= 1 << 10; }), 2}},
        {"a later file marked non-solid",
         {WithHeader(archive, 3, [](format::FileHeader& h) { h.compression &= ~format::kSolidFile; }), 3}},
    };
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        Opened opened(input.first, "");
        ASSERT_TRUE(opened.status.ok()) << opened.status.ToString();
        EXPECT_EQ(opened.Read(input.second).status().code(), common::ErrorCode::InvalidData);
    }
}

// One byte in the middle of the third entry's data is flipped. Entries 0 and 1 come before the
// damage and must still read back. The stored empty file also reads back, since it is not part of
// the stream; every other entry must fail with InvalidData.
TEST(SolidArchive, DamageFailsTheFilesThatDependOnItAndNoOthers) {
    std::vector<File> files = Files();
    files.resize(8);
    const std::string archive = Write(files, 3, Protection::None, true);
    Opened intact(archive, "");
    const Entry& third = intact.entries[2];
    std::string damaged = archive;
    damaged[third.dataOffset + third.header.dataSize / 2] ^= 0x21;
    Opened opened(damaged, "");
    ASSERT_TRUE(opened.status.ok());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        auto bytes = opened.Read(i);
        if (i < 2 || opened.entries[i].header.IsStored()) {
            ASSERT_TRUE(bytes.ok()) << bytes.status().ToString();
            EXPECT_TRUE(bytes.value() == BytesOf(files, opened.entries[i].header.name));
        } else {
            EXPECT_EQ(bytes.status().code(), common::ErrorCode::InvalidData);
        }
    }
    // Opened straight away, a file after the damage fails as well.
    Opened skipping(damaged, "");
    // A fresh reader going straight to entry 6 decodes through the damaged data on the way, so it
    // fails too.
    EXPECT_EQ(skipping.Read(files.size() - 2).status().code(), common::ErrorCode::InvalidData);
}

// Each byte after the signature is flipped in turn. Damage may drop entries or change names, so
// bytes are compared only when a read succeeds and the name still matches the file at that index.
TEST(SolidArchive, EveryDamagedByteEndsInAnErrorOrTheRightBytes) {
    const std::vector<File> files = {
        {"a.txt", test::Text(700)}, {"b.txt", test::Text(900)}, {"c.exe", test::X86(600)}};
    const std::string archive = Write(files, 3, Protection::None, true);
    for (std::size_t at = format::kSignature.size(); at < archive.size(); ++at) {
        std::string damaged = archive;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
        Opened opened(damaged, "");
        for (std::size_t i = 0; i < opened.entries.size(); ++i) {
            auto bytes = opened.Read(i);
            if (bytes.ok() && opened.entries[i].header.name == files[i].name) {
                EXPECT_TRUE(bytes.value() == files[i].bytes) << "byte " << at << ", file " << i;
            }
        }
    }
}

} // namespace
} // namespace rar
