// tools/rar/tests/ArchiveWriterTest.cpp: the writer in all three protections, read back by our reader:
// sizes around the AES block and the chunk size, hidden or readable names, MACs, one salt per archive,
// entries copied unchanged, and a source that runs short or a cancel.
#include "tools/rar/ArchiveWriter.h"

#include "MemoryFiles.h"

#include <gtest/gtest.h>

#include <set>

namespace rar {
namespace {

using test::MemoryInput;
using test::MemoryOutput;
using test::PatternSource;

// Writes the kFiles list, generated by PatternSource from a size and a seed, into an in-memory
// archive under each Protection. It then reads the archive back with ArchiveReader and compares
// names, sizes, times and contents with a fresh regeneration of the same pattern. Other tests
// search the raw bytes for a name, inspect each entry's encryption fields, salts and IVs, copy
// entries through OpenStoredData and CopyEntry, and check the failures for a short source, a
// cancel and a missing password.
constexpr std::string_view kPassword = "Pk4Arc7Xq2Lm9";
// Never set, for calls that must run to completion.
const std::atomic<bool> kNotCancelled{false};

// A file is described, not stored: the size and seed regenerate the same bytes for writing and for
// checking.
struct Written {
    std::string name;
    std::uint64_t size;
    std::uint8_t seed;
};

// Sizes 0, 1, 15, 16, 17 and 32 straddle the 16-byte block: encrypted, they are stored as 0, 16,
// 16, 16, 32 and 32 bytes. One name is Cyrillic, to carry non-ASCII UTF-8.
const std::vector<Written> kFiles = {
    {"empty.00", 0, 1},      {"one.00", 1, 2},         {"fifteen.00", 15, 3}, {"block.00", 16, 4},
    {"seventeen.00", 17, 5}, {"two-blocks.00", 32, 6}, {"Файл.00", 1000, 7},  {"big.00", (1u << 20) + 5, 8},
};

// Reads until the buffer is full instead of assuming that a single Read fills it.
std::string Expected(const Written& file) {
    PatternSource source(file.size, file.seed);
    std::string bytes(file.size, '\0');
    std::size_t at = 0;
    while (at < bytes.size())
        at += source.Read(bytes.data() + at, bytes.size() - at).value();
    return bytes;
}

std::string WriteArchive(Protection protection, const std::vector<Written>& files) {
    std::string archive;
    MemoryOutput out(archive);
    // None gets an empty password and the encrypted modes get kPassword; without one, Create
    // refuses DataAndHeaders, as NeedsAPasswordToEncrypt shows.
    KeyCache keys{protection == Protection::None ? "" : std::string(kPassword)};
    auto writer = ArchiveWriter::Create(out, keys, protection);
    EXPECT_TRUE(writer.ok()) << writer.status().ToString();
    // Times start at a fixed FILETIME and rise by one per file, so entry i must read back as that
    // value plus i.
    std::uint64_t time = 133000000000000000ull;
    for (const Written& file : files) {
        PatternSource source(file.size, file.seed);
        common::Status status = writer.value()->AddFile(file.name, source, file.size, time++, kNotCancelled);
        EXPECT_TRUE(status.ok()) << status.ToString();
    }
    EXPECT_TRUE(writer.value()->Finish().ok());
    return archive;
}

std::vector<Entry> ReadBack(const std::string& archive, std::string_view password,
                            std::vector<std::string>* contents) {
    MemoryInput file(archive);
    KeyCache keys{std::string(password)};
    auto reader = ArchiveReader::Open(file, keys);
    EXPECT_TRUE(reader.ok()) << reader.status().ToString();
    std::vector<Entry> entries;
    if (!reader.ok())
        return entries;
    for (;;) {
        auto next = reader.value()->Next();
        EXPECT_TRUE(next.ok()) << next.status().ToString();
        if (!next.ok() || !next.value())
            break;
        if (contents != nullptr) {
            auto stream = reader.value()->OpenEntry(*next.value());
            EXPECT_TRUE(stream.ok()) << stream.status().ToString();
            std::string content;
            // A 100000-byte buffer, so the file of 1 MiB plus 5 bytes still takes several reads.
            std::vector<char> buffer(100000);
            for (;;) {
                auto got = stream.value()->Read(buffer.data(), buffer.size());
                EXPECT_TRUE(got.ok()) << got.status().ToString();
                if (!got.ok() || got.value() == 0)
                    break;
                content.append(buffer.data(), got.value());
            }
            contents->push_back(content);
        }
        // The Entry is copied out, so the list outlives the reader and its file.
        entries.push_back(*next.value());
    }
    return entries;
}

TEST(ArchiveWriter, RoundTripsInEveryProtection) {
    for (Protection protection : {Protection::None, Protection::Data, Protection::DataAndHeaders}) {
        const std::string archive = WriteArchive(protection, kFiles);
        std::vector<std::string> contents;
        const std::vector<Entry> entries =
            ReadBack(archive, protection == Protection::None ? "" : kPassword, &contents);
        ASSERT_EQ(entries.size(), kFiles.size());
        for (std::size_t i = 0; i < kFiles.size(); ++i) {
            EXPECT_EQ(entries[i].header.name, kFiles[i].name);
            EXPECT_EQ(entries[i].header.unpackedSize, kFiles[i].size);
            EXPECT_EQ(entries[i].header.ModificationTime(), 133000000000000000ull + i);
            EXPECT_TRUE(contents[i] == Expected(kFiles[i])) << kFiles[i].name;
            // Encrypted data is padded up to whole 16-byte blocks: 17 bytes are stored as 32 and 0
            // bytes as 0, while None stores the exact size.
            const std::uint64_t stored =
                protection == Protection::None ? kFiles[i].size : (kFiles[i].size + 15) / 16 * 16;
            EXPECT_EQ(entries[i].header.dataSize, stored) << kFiles[i].name;
        }
    }
}

TEST(ArchiveWriter, HidesNamesOnlyWithHiddenHeaders) {
    for (Protection protection : {Protection::None, Protection::Data, Protection::DataAndHeaders}) {
        const std::string archive = WriteArchive(protection, kFiles);
        // A plain byte search over the archive: with None and Data the names sit in readable
        // headers, and only DataAndHeaders encrypts them.
        const bool showsName = archive.find("seventeen.00") != std::string::npos;
        EXPECT_EQ(showsName, protection != Protection::DataAndHeaders);
    }
}

// Hidden headers open only with the right password, which the archive's encryption header checks: the files
// repeat no check value.
TEST(ArchiveWriter, UsesMacsAndFileCheckValuesOnlyWhenHeadersAreReadable) {
    const std::vector<Entry> data = ReadBack(WriteArchive(Protection::Data, kFiles), kPassword, nullptr);
    const std::vector<Entry> hidden =
        ReadBack(WriteArchive(Protection::DataAndHeaders, kFiles), kPassword, nullptr);
    ASSERT_EQ(data.size(), kFiles.size());
    ASSERT_EQ(hidden.size(), kFiles.size());
    for (const Entry& entry : data) {
        ASSERT_TRUE(entry.header.encryption.has_value());
        EXPECT_TRUE(entry.header.encryption->usesMac);
        EXPECT_TRUE(entry.header.encryption->checkValue.has_value());
    }
    for (const Entry& entry : hidden) {
        ASSERT_TRUE(entry.header.encryption.has_value());
        EXPECT_FALSE(entry.header.encryption->usesMac);
        EXPECT_FALSE(entry.header.encryption->checkValue.has_value());
    }
}

TEST(ArchiveWriter, SharesOneSaltButNotTheIvs) {
    const std::vector<Entry> entries =
        ReadBack(WriteArchive(Protection::DataAndHeaders, kFiles), kPassword, nullptr);
    // One salt across all entries but one distinct IV per entry, counted through std::set, which
    // needs Salt and Iv to be ordered.
    std::set<format::Salt> salts;
    std::set<format::Iv> ivs;
    for (const Entry& entry : entries) {
        salts.insert(entry.header.encryption->salt);
        ivs.insert(entry.header.encryption->iv);
    }
    EXPECT_EQ(salts.size(), 1u);
    EXPECT_EQ(ivs.size(), entries.size());
    // Two archives of the same files differ throughout: new salt and IVs each time.
    EXPECT_NE(WriteArchive(Protection::DataAndHeaders, kFiles),
              WriteArchive(Protection::DataAndHeaders, kFiles));
}

TEST(ArchiveWriter, CopiesEntriesUnchanged) {
    const std::string source = WriteArchive(Protection::DataAndHeaders, kFiles);
    MemoryInput file(source);
    KeyCache keys{std::string(kPassword)};
    auto reader = ArchiveReader::Open(file, keys);
    ASSERT_TRUE(reader.ok());
    std::string copy;
    MemoryOutput out(copy);
    // The KeyCache that opened the source also serves the writer, so both archives use the same
    // password.
    auto writer = ArchiveWriter::Create(out, keys, Protection::DataAndHeaders);
    ASSERT_TRUE(writer.ok());
    for (;;) {
        auto next = reader.value()->Next();
        ASSERT_TRUE(next.ok());
        if (!next.value())
            break;
        // The stored bytes are handed to CopyEntry as they are, without being decoded; reading the
        // copy back must still give every generated file.
        auto stored = reader.value()->OpenStoredData(*next.value());
        ASSERT_TRUE(stored.ok());
        ASSERT_TRUE(writer.value()->CopyEntry(*next.value(), *stored.value(), kNotCancelled).ok());
    }
    ASSERT_TRUE(writer.value()->Finish().ok());
    std::vector<std::string> contents;
    const std::vector<Entry> entries = ReadBack(copy, kPassword, &contents);
    ASSERT_EQ(entries.size(), kFiles.size());
    for (std::size_t i = 0; i < kFiles.size(); ++i)
        EXPECT_TRUE(contents[i] == Expected(kFiles[i])) << kFiles[i].name;
}

TEST(ArchiveWriter, FailsWhenTheSourceRunsShortOrTheUserCancels) {
    std::string archive;
    MemoryOutput out(archive);
    KeyCache keys{""};
    auto writer = ArchiveWriter::Create(out, keys, Protection::None);
    ASSERT_TRUE(writer.ok());
    // The source ends after 10 bytes while AddFile is told to expect 11, so the writer finds the
    // source running short.
    PatternSource shortSource(10);
    EXPECT_FALSE(writer.value()->AddFile("short.00", shortSource, 11, std::nullopt, kNotCancelled).ok());
    // The flag is already set, so AddFile must stop with Cancelled instead of writing all 10
    // bytes.
    const std::atomic<bool> cancelled{true};
    PatternSource source(10);
    EXPECT_EQ(writer.value()->AddFile("x.00", source, 10, std::nullopt, cancelled).code(),
              common::ErrorCode::Cancelled);
}

TEST(ArchiveWriter, NeedsAPasswordToEncrypt) {
    std::string archive;
    MemoryOutput out(archive);
    KeyCache keys{""};
    // Hidden headers need a key, so an empty password makes Create itself fail.
    EXPECT_FALSE(ArchiveWriter::Create(out, keys, Protection::DataAndHeaders).ok());
}

} // namespace
} // namespace rar
