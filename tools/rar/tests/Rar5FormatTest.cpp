// tools/rar/tests/Rar5FormatTest.cpp: vints, the fixed headers and the file headers byte for byte against
// the worked examples, 64-bit sizes, and parsing that refuses every overrun.
#include "tools/rar/Rar5Format.h"

#include "DocumentedArchives.h"

#include <gtest/gtest.h>

namespace rar::format {
namespace {

using test::Hex;

// Encodes one value through AppendVint into a fresh string, so a case can compare the whole
// encoding at once.
std::string Vint(std::uint64_t value) {
    std::string out;
    AppendVint(out, value);
    return out;
}

// Each case is checked three ways: the bytes written, the size VintSize predicts, and a read that
// takes exactly those bytes back. For 128, the low seven bits are 0 with the continuation bit set
// (0x80), then 128 >> 7 = 1 ends it (0x01). 5 GiB is 2^32 + 2^30, so its fifth group holds bits 30
// and 32 as 0x14. ~0ull needs ten groups, and the last holds only bit 63 (0x01).
TEST(Rar5Format, VintsAreLeb128) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "00"},
        {1, "01"},
        {127, "7f"},
        {128, "8001"},
        {16383, "ff7f"},
        {16384, "808001"},
        {5ull << 30, "8080808014"}, // 5 GiB: sizes past 4 GiB
        {~0ull, "ffffffffffffffffff01"},
    };
    for (const auto& [value, hex] : cases) {
        EXPECT_EQ(Vint(value), Hex(hex)) << value;
        EXPECT_EQ(VintSize(value), Hex(hex).size()) << value;
        const std::string bytes = Hex(hex);
        ByteReader reader(bytes);
        std::uint64_t read = 0;
        ASSERT_TRUE(reader.ReadVint(read)) << hex;
        EXPECT_EQ(read, value);
        // Nothing may be left over: the reader must stop at the first byte without the
        // continuation bit.
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

// 0x83 gives 3 and continues, 0x80 adds nothing and continues, and 0x00 ends, so redundant zero
// groups are accepted. The refused inputs are: no bytes, continuation bytes that run out, eleven
// bytes (one more than a 64-bit value can need), and a tenth byte of 0x02, whose bit would land at
// position 64.
TEST(Rar5Format, VintReaderAcceptsPaddingAndRefusesOverruns) {
    std::uint64_t value = 0;
    const std::string paddedBytes = Hex("838000");
    ByteReader padded(paddedBytes);
    ASSERT_TRUE(padded.ReadVint(value));
    EXPECT_EQ(value, 3u);
    for (const char* bad : {"", "80", "ffff", "8080808080808080808001", "ffffffffffffffffff02"}) {
        const std::string bytes = Hex(bad);
        ByteReader reader(bytes);
        EXPECT_FALSE(reader.ReadVint(value)) << bad;
    }
}

// The main and end headers take no input and must come out as fixed bytes. The encryption header
// built from the example's salt and check value must equal bytes 8 through 45 of the
// hidden-headers example.
TEST(Rar5Format, FixedHeadersMatchTheExamples) {
    EXPECT_EQ(EncodeMainHeader(), Hex("c51a333203010000"));
    EXPECT_EQ(EncodeEndHeader(), Hex("19b23a3503050000"));
    EncryptionHeader encryption;
    encryption.salt = test::HexArray<16>(test::kHeaderSalt);
    encryption.checkValue = test::HexArray<12>(test::kHeaderCheck);
    EXPECT_EQ(EncodeEncryptionHeader(encryption), test::HiddenHeadersExample().substr(8, 38));
}

// A stored 13-byte "hello.txt" carrying a Unix time; these values reproduce the file header of the
// documented plain archive.
FileHeader HelloHeader() {
    FileHeader header;
    header.flags = kHasData;
    header.dataSize = 13;
    header.unpackedSize = 13;
    header.unixTime = test::kDocumentedUnixTime;
    header.crc = 0x209B3B07;
    header.name = "hello.txt";
    return header;
}

TEST(Rar5Format, FileHeadersMatchTheExamples) {
    // The plain example holds this header from offset 0x10 up to 0x2F, 31 bytes.
    EXPECT_EQ(EncodeFileHeader(HelloHeader()), test::PlainExample().substr(0x10, 0x2F - 0x10));

    FileHeader hidden = HelloHeader();
    // The encrypted copy holds 16 bytes of data for 13 unpacked, so the data size and the
    // encryption record are all that differ from the plain header.
    hidden.dataSize = 16;
    EncryptionRecord record;
    record.salt = test::HexArray<16>(test::kHelloSalt);
    record.iv = test::HexArray<16>(test::kHelloIv);
    record.checkValue = test::HexArray<12>(test::kHelloCheck);
    hidden.encryption = record;
    EXPECT_EQ(EncodeFileHeader(hidden), test::HiddenHelloHeader());
}

// Runs a complete header through every parsing stage: the prefix (4 bytes, then the size vint),
// the CRC, the block after the prefix, and the file fields. Failures are reported through EXPECT,
// and an empty FileHeader comes back so that the caller's comparisons fail rather than read a
// missing value.
FileHeader ParseWhole(const std::string& header) {
    const std::optional<HeaderPrefix> prefix = ReadHeaderPrefix(header);
    EXPECT_TRUE(prefix.has_value());
    EXPECT_TRUE(HasValidCrc(header, *prefix));
    auto block = ParseBlock(std::string_view(header).substr(4 + prefix->vintSize));
    EXPECT_TRUE(block.ok()) << block.status().ToString();
    auto parsed = ParseFileHeader(block.value());
    EXPECT_TRUE(parsed.ok()) << parsed.status().ToString();
    return parsed.ok() ? parsed.value() : FileHeader{};
}

// Sizes past 4 GiB need vints wider than 32 bits. The Cyrillic name needs more bytes than
// characters. The time is given as a file time only, and the record has a MAC but no check value;
// each must come back exactly as it went in.
TEST(Rar5Format, FileHeadersRoundTripWithLargeSizesAndRecords) {
    FileHeader header;
    header.flags = kHasData;
    header.unpackedSize = (5ull << 30) + 3; // past 4 GiB
    header.dataSize = (5ull << 30) + 16;
    header.crc = 0xDEADBEEF;
    header.name = "Привет.bin";
    header.fileTime = 133500000000000000ull;
    EncryptionRecord record;
    record.salt.fill(7);
    record.iv.fill(9);
    record.usesMac = true;
    header.encryption = record;

    const FileHeader parsed = ParseWhole(EncodeFileHeader(header));
    EXPECT_EQ(parsed.unpackedSize, header.unpackedSize);
    EXPECT_EQ(parsed.dataSize, header.dataSize);
    EXPECT_EQ(parsed.crc, header.crc);
    EXPECT_EQ(parsed.name, header.name);
    EXPECT_EQ(parsed.ModificationTime(), header.fileTime);
    // Only fileTime was set, so no Unix time is written, and none may appear after parsing.
    EXPECT_FALSE(parsed.unixTime.has_value());
    ASSERT_TRUE(parsed.encryption.has_value());
    EXPECT_EQ(parsed.encryption->salt, record.salt);
    EXPECT_EQ(parsed.encryption->iv, record.iv);
    EXPECT_TRUE(parsed.encryption->usesMac);
    // The record was built without a check value, so the parsed record must have none either.
    EXPECT_FALSE(parsed.encryption->checkValue.has_value());
    EXPECT_TRUE(parsed.IsStored());
    EXPECT_FALSE(parsed.IsDirectory());
}

// A Unix time in seconds becomes a file time by multiplying by 10,000,000 (100-nanosecond ticks)
// and adding kUnixEpochAsFileTime. This must hold both for the header's own Unix time and for a
// time record carried in the extra area.
TEST(Rar5Format, UnixTimesBecomeFileTimes) {
    const FileHeader parsed = ParseWhole(EncodeFileHeader(HelloHeader()));
    EXPECT_EQ(parsed.ModificationTime(),
              std::uint64_t{test::kDocumentedUnixTime} * 10000000u + kUnixEpochAsFileTime);

    // A time record may carry Unix times too (flag 0x0001): type 2 with an extra area of 7 bytes, file flags,
    // size, attributes, store, Windows, name "hi", then the record: size 6, type 3, flags 3, the time.
    const std::string body = Hex("0201") + Vint(7) + Hex("00000000000268 69") + Hex("0603 03 257d9365");
    // WrapHeader supplies the CRC and size prefix that ParseWhole checks before it parses the
    // hand-built body.
    const FileHeader withRecord = ParseWhole(WrapHeader(body));
    EXPECT_EQ(withRecord.name, "hi");
    EXPECT_EQ(withRecord.ModificationTime(),
              std::uint64_t{test::kDocumentedUnixTime} * 10000000u + kUnixEpochAsFileTime);
}

// Every length from 0 to one less than the whole body is tried. ParseBlock may accept a cut whose
// own sizes still fit, but ParseFileHeader must then report an error instead of reading bytes that
// are not there.
TEST(Rar5Format, ParsingRefusesHeadersThatRunShort) {
    const std::string whole = EncodeFileHeader(HelloHeader());
    const std::optional<HeaderPrefix> prefix = ReadHeaderPrefix(whole);
    ASSERT_TRUE(prefix.has_value());
    const std::string body = whole.substr(4 + prefix->vintSize);
    // Every cut of the body either fails to parse or parses without reading past its end (ASan watches).
    for (std::size_t size = 0; size < body.size(); ++size) {
        const std::string cut = body.substr(0, size);
        auto block = ParseBlock(cut);
        if (!block.ok())
            continue;
        EXPECT_FALSE(ParseFileHeader(block.value()).ok()) << "cut at " << size;
    }
}

// Each body is a file header (type 2, flags 01) of one byte of name "a" with an extra area of the
// given size. A record of size 5 inside a 2-byte area is InvalidData. A type 9 record of size 2 is
// skipped. An encryption record (type 1) of an unknown version is Unsupported rather than
// InvalidData. A declared extra area of 50 bytes with one byte behind it fails in ParseBlock
// itself.
TEST(Rar5Format, ParsingRefusesBadRecordsAndSkipsUnknownOnes) {
    // name "a", then a record whose size runs past the extra area
    std::string body = Hex("0201") + Vint(2) + Hex("000000000001 61") + Hex("0501");
    auto block = ParseBlock(body);
    ASSERT_TRUE(block.ok());
    EXPECT_EQ(ParseFileHeader(block.value()).status().code(), common::ErrorCode::InvalidData);

    // an unknown record (type 9) is skipped
    body = Hex("0201") + Vint(3) + Hex("000000000001 61") + Hex("0209ff");
    block = ParseBlock(body);
    ASSERT_TRUE(block.ok());
    EXPECT_TRUE(ParseFileHeader(block.value()).ok());

    // an encryption record of an unknown version
    body = Hex("0201") + Vint(4) + Hex("000000000001 61") + Hex("030101ff");
    block = ParseBlock(body);
    ASSERT_TRUE(block.ok());
    EXPECT_EQ(ParseFileHeader(block.value()).status().code(), common::ErrorCode::Unsupported);

    // an extra area larger than the header
    EXPECT_FALSE(ParseBlock(Hex("0201") + Vint(50) + Hex("00")).ok());
}

// The header size vint may use at most three bytes, so four bytes (80 80 80 01) are refused. Three
// bytes of all ones give 21 bits, 2^21 - 1 = 2097151.
TEST(Rar5Format, HeaderPrefixTakesAtMostThreeSizeBytes) {
    EXPECT_FALSE(ReadHeaderPrefix(Hex("0000000080808001")).has_value());
    const std::optional<HeaderPrefix> prefix = ReadHeaderPrefix(Hex("00000000ffff7f"));
    ASSERT_TRUE(prefix.has_value());
    EXPECT_EQ(prefix->size, (1u << 21) - 1);
    EXPECT_EQ(prefix->vintSize, 3u);
}

// Block 01 00 01 is a main header whose archive flags are 1, which the parser refuses as
// Unsupported. The same block with flags 0 parses.
TEST(Rar5Format, MainHeaderRefusesVolumes) {
    const std::string volume = Hex("010001");
    auto block = ParseBlock(volume);
    ASSERT_TRUE(block.ok());
    EXPECT_EQ(ParseMainHeader(block.value()).code(), common::ErrorCode::Unsupported);
    const std::string single = Hex("010000");
    block = ParseBlock(single);
    ASSERT_TRUE(block.ok());
    EXPECT_TRUE(ParseMainHeader(block.value()).ok());
}

} // namespace
} // namespace rar::format
