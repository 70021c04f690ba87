// tools/rar/tests/ArchiveReaderTest.cpp: the reader on the documented archives (plain and with hidden
// headers) and on damaged, truncated, foreign and unsupported variants of them.
#include "tools/rar/ArchiveReader.h"

#include "DocumentedArchives.h"
#include "platform/Crypto.h"

#include <gtest/gtest.h>

namespace rar {
namespace {

using test::MemoryInput;

// Tests ArchiveReader on the documented example archives, one plain and one with encrypted
// headers, and on copies edited at fixed byte offsets. ReadAll calls Open, then Next and OpenEntry
// in turn, reading each entry through a seven-byte buffer and recording its name, content and
// time. It stops at the first failing status, so the entries vector shows how far reading got. The
// tests then check the ErrorCode: AccessDenied for bad passwords, InvalidData for damage, and
// Unsupported for foreign or older formats, volumes and unknown compression.
struct ReadEntry {
    std::string name;
    std::string content;
    std::optional<std::uint64_t> time;
};

// Reads every entry; the status of the first failure, if any.
common::Status ReadAll(const std::string& archive, KeyCache& keys, std::vector<ReadEntry>& entries) {
    MemoryInput file(archive);
    auto reader = ArchiveReader::Open(file, keys);
    // A failure in Open returns before any entry, which is how the password tests see AccessDenied
    // with entries still empty.
    if (!reader.ok())
        return reader.status();
    for (;;) {
        auto next = reader.value()->Next();
        if (!next.ok())
            return next.status();
        // A null entry from Next marks the end of the archive, the only path to Ok.
        if (!next.value())
            return common::Status::Ok();
        const Entry& entry = *next.value();
        auto stream = reader.value()->OpenEntry(entry);
        if (!stream.ok())
            return stream.status();
        ReadEntry read{entry.header.name, "", entry.header.ModificationTime()};
        char buffer[7]; // small, so that reads cross the reader's own chunks
        for (;;) {
            auto got = stream.value()->Read(buffer, sizeof buffer);
            if (!got.ok())
                return got.status();
            if (got.value() == 0)
                break;
            read.content.append(buffer, got.value());
        }
        // An entry is stored only after its stream has read to the end without error, so a
        // checksum failure on the last read leaves that entry out.
        entries.push_back(read);
    }
}

// Builds a fresh KeyCache on every call; tests that loop many times pass their own KeyCache to the
// other overload instead.
common::Status ReadAll(const std::string& archive, std::string_view password,
                       std::vector<ReadEntry>& entries) {
    KeyCache keys{std::string(password)};
    return ReadAll(archive, keys, entries);
}

// Only the first entry's time is compared: kDocumentedUnixTime in seconds, scaled to
// 100-nanosecond ticks and shifted by the Unix epoch expressed as FILETIME.
void ExpectDocumentedEntries(const std::vector<ReadEntry>& entries) {
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "hello.txt");
    EXPECT_EQ(entries[0].content, test::kHelloText);
    EXPECT_EQ(entries[1].name, "docs/notes.txt");
    EXPECT_EQ(entries[1].content, test::kNotesText);
    const std::uint64_t time =
        std::uint64_t{test::kDocumentedUnixTime} * 10000000u + format::kUnixEpochAsFileTime;
    EXPECT_EQ(entries[0].time, time);
}

TEST(ArchiveReader, ReadsThePlainExample) {
    std::vector<ReadEntry> entries;
    common::Status status = ReadAll(test::PlainExample(), "", entries);
    ASSERT_TRUE(status.ok()) << status.ToString();
    ExpectDocumentedEntries(entries);
}

TEST(ArchiveReader, ReadsTheHiddenHeadersExample) {
    std::vector<ReadEntry> entries;
    common::Status status = ReadAll(test::HiddenHeadersExample(), test::kDocumentedPassword, entries);
    ASSERT_TRUE(status.ok()) << status.ToString();
    ExpectDocumentedEntries(entries);
}

TEST(ArchiveReader, RefusesAWrongOrMissingPasswordBeforeAnyEntry) {
    // The empty password is included, since hidden headers cannot be read without a key; it must
    // fail exactly like the wrong ones, in Open.
    for (std::string_view password : {"", "Abc123def456g", "wrong"}) {
        std::vector<ReadEntry> entries;
        common::Status status = ReadAll(test::HiddenHeadersExample(), password, entries);
        EXPECT_EQ(status.code(), common::ErrorCode::AccessDenied) << password;
        EXPECT_TRUE(entries.empty());
    }
}

TEST(ArchiveReader, ADamagedCheckValueFallsBackOnTheCrcs) {
    std::string archive = test::HiddenHeadersExample();
    archive[8 + 4 + 1 + 5 + 16] ^= 1; // first byte of the check value: its own checksum no longer fits
    // The header CRC covers the check value: fix it, as a writer with a broken check value would have.
    const std::string body = archive.substr(12, 34);
    // WrapHeader recomputes the CRC over the edited body, so the check value is the only damaged
    // part.
    const std::string rewrapped = format::WrapHeader(body.substr(1));
    archive.replace(8, 38, rewrapped);
    std::vector<ReadEntry> entries;
    ASSERT_TRUE(ReadAll(archive, test::kDocumentedPassword, entries).ok());
    ExpectDocumentedEntries(entries);
    entries.clear();
    // Even with the check value unusable, a wrong password must still be refused as AccessDenied
    // rather than read as damage.
    EXPECT_EQ(ReadAll(archive, "wrong", entries).code(), common::ErrorCode::AccessDenied);
}

TEST(ArchiveReader, ADamagedDataByteFailsTheLastReadOfItsEntry) {
    for (bool isHidden : {false, true}) {
        std::string archive = isHidden ? test::HiddenHeadersExample() : test::PlainExample();
        const std::size_t helloData = isHidden ? 0xBE : 0x2F;
        // Flips bit 6 of one data byte. The checksum failure comes on the entry's final read, and
        // because ReadAll drops an entry that fails, not even the first one is recorded.
        archive[helloData + 3] ^= 0x40;
        std::vector<ReadEntry> entries;
        common::Status status = ReadAll(archive, isHidden ? test::kDocumentedPassword : "", entries);
        EXPECT_EQ(status.code(), common::ErrorCode::InvalidData) << isHidden;
        EXPECT_NE(status.message().find("checksum"), std::string::npos) << status.message();
        EXPECT_TRUE(entries.empty());
    }
}

TEST(ArchiveReader, ADamagedHeaderIsReported) {
    for (bool isHidden : {false, true}) {
        std::string archive = isHidden ? test::HiddenHeadersExample() : test::PlainExample();
        archive[isHidden ? 0xE0 : 0x45] ^= 0x01; // inside the second file header
        std::vector<ReadEntry> entries;
        EXPECT_EQ(ReadAll(archive, isHidden ? test::kDocumentedPassword : "", entries).code(),
                  common::ErrorCode::InvalidData)
            << isHidden;
        // The first entry is read completely before the damaged second header is parsed, so
        // exactly one entry is recorded.
        EXPECT_EQ(entries.size(), 1u);
    }
}

TEST(ArchiveReader, EveryTruncationFailsCleanly) {
    for (bool isHidden : {false, true}) {
        const std::string whole = isHidden ? test::HiddenHeadersExample() : test::PlainExample();
        KeyCache keys{std::string(isHidden ? test::kDocumentedPassword : "")}; // one derivation for all cuts
        // Every prefix, from empty to one byte short, must fail somewhere in Open, Next or a read;
        // success at any cut fails the test.
        for (std::size_t size = 0; size < whole.size(); ++size) {
            std::vector<ReadEntry> entries;
            common::Status status = ReadAll(whole.substr(0, size), keys, entries);
            EXPECT_FALSE(status.ok()) << "hidden " << isHidden << " cut at " << size;
        }
    }
}

TEST(ArchiveReader, FindsTheSignatureBehindAStub) {
    std::vector<ReadEntry> entries;
    // Five thousand bytes of 'M' come before the archive, so Open must search forward for the
    // signature instead of expecting it at offset 0.
    ASSERT_TRUE(ReadAll(std::string(5000, 'M') + test::PlainExample(), "", entries).ok());
    ExpectDocumentedEntries(entries);
}

TEST(ArchiveReader, NamesTheOlderFormatAndForeignFiles) {
    std::vector<ReadEntry> entries;
    // A seven-byte signature followed by zeros. The code alone cannot tell this case from a
    // foreign file, so the message must name the older format.
    common::Status old = ReadAll(std::string("Rar!\x1A\x07\x00", 7) + std::string(40, '\0'), "", entries);
    EXPECT_EQ(old.code(), common::ErrorCode::Unsupported);
    EXPECT_NE(old.message().find("older"), std::string::npos);
    common::Status foreign = ReadAll("PK\x03\x04 not a rar archive", "", entries);
    EXPECT_EQ(foreign.code(), common::ErrorCode::Unsupported);
    // An empty file also counts as Unsupported, not as a read error.
    EXPECT_EQ(ReadAll("", "", entries).code(), common::ErrorCode::Unsupported);
}

TEST(ArchiveReader, RefusesVolumesAndSkipsServiceHeaders) {
    const std::string signature(format::kSignature);
    std::vector<ReadEntry> entries;
    const std::string volume =
        signature + format::WrapHeader(test::Hex("010001")) + format::EncodeEndHeader();
    // An archive with nothing but a main header and an end header; the reader must refuse it as
    // Unsupported before reporting any entry.
    EXPECT_EQ(ReadAll(volume, "", entries).code(), common::ErrorCode::Unsupported);

    // A service header (type 3) with a data area, between the main header and the files.
    const std::string service = format::WrapHeader(test::Hex("0302 04 00 00 00 00 00 03 434d54")) + "abcd";
    const std::string plain = test::PlainExample();
    // Spliced in after the first 16 bytes; the reader must pass over the service header and its
    // trailing "abcd" and still find both documented files.
    const std::string withService = plain.substr(0, 16) + service + plain.substr(16);
    ASSERT_TRUE(ReadAll(withService, "", entries).ok());
    ExpectDocumentedEntries(entries);
}

TEST(ArchiveReader, ReportsCompressionItCannotReadAsUnsupportedAndGoesOn) {
    // A later algorithm version, method 7 and a 4 GiB dictionary.
    for (std::uint64_t compression : {0x0081u, 0x0380u, 0x3C80u}) {
        SCOPED_TRACE(compression);
        // Three stored bytes "xyz" follow this header; OpenEntry must refuse the entry before
        // touching them.
        format::FileHeader packed;
        packed.flags = format::kHasData;
        packed.dataSize = 3;
        packed.unpackedSize = 10;
        packed.compression = compression;
        packed.name = "packed.bin";
        const std::string plain = test::PlainExample();
        const std::string archive =
            plain.substr(0, 16) + format::EncodeFileHeader(packed) + "xyz" + plain.substr(16);
        MemoryInput file(archive);
        KeyCache keys{""};
        auto reader = ArchiveReader::Open(file, keys);
        ASSERT_TRUE(reader.ok());
        auto first = reader.value()->Next();
        ASSERT_TRUE(first.ok() && first.value());
        // The refusal leaves the reader usable: the next call to Next still reaches hello.txt, so
        // one unreadable entry does not end the walk.
        EXPECT_EQ(reader.value()->OpenEntry(*first.value()).status().code(), common::ErrorCode::Unsupported);
        auto second = reader.value()->Next();
        ASSERT_TRUE(second.ok() && second.value());
        EXPECT_EQ(second.value()->header.name, "hello.txt");
    }
}

TEST(ArchiveReader, RefusesNonZeroPaddingInHiddenHeaders) {
    // Re-encrypt the main header of the example with a non-zero padding byte and a fitting CRC.
    std::string archive = test::HiddenHeadersExample();
    platform::crypto::AesBlock iv{};
    std::copy_n(archive.begin() + 0x2E, 16, iv.begin());
    std::string plain = std::string(format::EncodeMainHeader()) + std::string(8, '\0');
    plain[15] = 1;
    // Using the archive's own IV and the example's key means the new bytes decrypt cleanly, so
    // only the padding byte set above differs.
    auto aes = platform::crypto::CreateAes256Cbc(test::HexArray<32>(test::kHeaderKey), iv,
                                                 platform::crypto::Direction::Encrypt);
    ASSERT_TRUE(aes.ok());
    ASSERT_TRUE(aes.value()->Process(reinterpret_cast<std::uint8_t*>(plain.data()), plain.size()).ok());
    archive.replace(0x3E, 16, plain);
    std::vector<ReadEntry> entries;
    // The password was verified by the check value, so this is damage.
    EXPECT_EQ(ReadAll(archive, test::kDocumentedPassword, entries).code(), common::ErrorCode::InvalidData);
}

} // namespace
} // namespace rar
