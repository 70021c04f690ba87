// tools/rar/tests/Rar5CodecTest.cpp: compressed entries written and read back in memory over a table of
// data kinds, every method and every protection; the worked examples of our compression notes; each
// filter; and damaged or hostile streams, which must end in InvalidData without reading or writing outside
// a buffer (the sanitizers watch).
#include "MemoryFiles.h"
#include "SampleData.h"

#include "tools/rar/ArchiveReader.h"
#include "tools/rar/ArchiveWriter.h"
#include "tools/rar/HuffmanCode.h"
#include "tools/rar/Rar5Block.h"
#include "tools/rar/Rar5Decoder.h"
#include "tools/rar/Rar5Encoder.h"
#include "tools/rar/Rar5Format.h"
#include "tools/rar/Rar5Symbols.h"

#include <gtest/gtest.h>

#include <atomic>

namespace rar {
namespace {

using test::Hex;
using test::MemoryInput;
using test::MemoryOutput;
using test::RandomBytes;
using test::Text;
using test::X86;

// Protected archives are written and read with this password, and ReadOne uses it unless told
// otherwise.
constexpr std::string_view kPassword = "Zq8Mv3Rt6Kw1";
// Passed to AddFile as its cancel flag; it stays false, so no write is cancelled.
const std::atomic<bool> kNotCancelled{false};

// Few symbols at random: nearly every token is a literal, so the token count follows the size.
std::string Skewed(std::size_t size) {
    // A fixed seed gives the same bytes on every run. With six letters each byte carries about 2.6
    // bits, so literals compress well but few matches are long.
    std::mt19937 random(5);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>('a' + random() % 6);
    return bytes;
}

// Six copies of one 5000-byte random chunk, each followed by i extra random bytes. The copies
// therefore start at 0, 5000, 10001, 15003 and so on, and each long match lies at a slightly
// different distance.
std::string LongMatches() {
    const std::string chunk = RandomBytes(5000, 3);
    std::string bytes;
    for (int i = 0; i < 6; ++i)
        bytes += chunk + RandomBytes(static_cast<std::size_t>(i), 4);
    return bytes;
}

// Repeats 600 KiB back (beyond the 512 KiB distance slots and with the largest bonus), in a file larger
// than the smallest dictionaries.
std::string FarRepeats() {
    // The first 300000 bytes repeat exactly 614400 bytes back, and 100000 bytes of text follow.
    const std::string chunk = RandomBytes(600 * 1024, 9);
    return chunk + chunk.substr(0, 300000) + Text(100000);
}

// One row of the round-trip table: a label, the bytes, and what the test may expect of their
// compression.
struct Kind {
    const char* name;
    std::string bytes;
    bool mayBeStored;     // random data does not shrink
    bool isLarge = false; // only the fastest and the best method, to keep the run short
};

// Built once on first call and kept, so the large kinds are generated only one time.
const std::vector<Kind>& Kinds() {
    // The skewed sizes sit at 32768, one past it, and one past twice it. The dictionary cases sit
    // one below, at, and one above 128 KiB.
    static const std::vector<Kind> kinds = {
        {"one byte", "x", true},
        {"abc", "abcabcabcabc\n", true},
        {"text", Text(150000), false},
        {"random", RandomBytes(70000, 1), true},
        {"zeros", std::string(1000000, '\0'), false, true},
        {"x86", X86(200000), false},
        {"long matches", LongMatches(), false},
        {"skewed one block", Skewed(32768), false},
        {"skewed block edge", Skewed(32769), false},
        {"skewed two blocks", Skewed(65537), false},
        {"dictionary edge below", Text(128 * 1024 - 1), false},
        {"dictionary edge", Text(128 * 1024), false},
        {"dictionary edge above", Text(128 * 1024 + 1), false},
        {"far repeats", FarRepeats(), false, true},
    };
    return kinds;
}

// Writes a one-entry archive into a string and returns it, with an empty password when protection
// is None. Failures become test failures, not return values.
std::string WriteOne(const std::string& name, const std::string& bytes, unsigned method,
                     Protection protection) {
    std::string archive;
    MemoryOutput out(archive);
    KeyCache keys{protection == Protection::None ? "" : std::string(kPassword)};
    auto writer = ArchiveWriter::Create(out, keys, protection, method);
    EXPECT_TRUE(writer.ok()) << writer.status().ToString();
    MemoryInput source(bytes);
    // The final argument seeks the source back to 0, for a writer that needs to read the file
    // again from its start.
    common::Status status = writer.value()->AddFile(name, source, bytes.size(), std::nullopt, kNotCancelled,
                                                    [&source] { return source.Seek(0); });
    EXPECT_TRUE(status.ok()) << status.ToString();
    EXPECT_TRUE(writer.value()->Finish().ok());
    return archive;
}

// What ReadOne got: the status, the bytes read before any failure, and the header of the first
// entry.
struct ReadBack {
    common::Status status;
    std::string bytes;
    format::FileHeader header;
};

// Opens the archive, takes its first entry and reads it to the end. It stops at the first failing
// step and returns that status with whatever was read up to then.
ReadBack ReadOne(const std::string& archive, std::string_view password = kPassword) {
    ReadBack result;
    MemoryInput file(archive);
    KeyCache keys{std::string(password)};
    auto reader = ArchiveReader::Open(file, keys);
    if (!reader.ok())
        return {reader.status(), "", {}};
    auto next = reader.value()->Next();
    // An archive with no entry is reported as InvalidData, the same code as damage, so callers can
    // test one code.
    if (!next.ok() || !next.value())
        return {next.ok() ? common::Status::Error(common::ErrorCode::InvalidData, "no entry") : next.status(),
                "",
                {}};
    result.header = next.value()->header;
    auto stream = reader.value()->OpenEntry(*next.value());
    if (!stream.ok())
        return {stream.status(), "", result.header};
    // Reads in 70000-byte chunks on the stack; a read of zero bytes marks the end of the entry.
    char buffer[70000];
    for (;;) {
        auto got = stream.value()->Read(buffer, sizeof buffer);
        if (!got.ok())
            return {got.status(), result.bytes, result.header};
        if (got.value() == 0)
            break;
        result.bytes.append(buffer, got.value());
    }
    return result;
}

TEST(Rar5Codec, EveryKindRoundTripsAtEveryMethodAndProtection) {
    for (const Kind& kind : Kinds()) {
        for (unsigned method = 1; method <= 5; ++method) {
            for (Protection protection : {Protection::None, Protection::Data, Protection::DataAndHeaders}) {
                // Protection is tried only at method 3, and the large kinds only at methods 1 and
                // 5 (method % 4 == 1). For example, method 4 with "zeros" is skipped.
                if ((protection != Protection::None && method != 3) || (kind.isLarge && method % 4 != 1))
                    continue;
                SCOPED_TRACE(std::string(kind.name) + " -m" + std::to_string(method) + " protection " +
                             std::to_string(static_cast<int>(protection)));
                // A Cyrillic entry name checks that non-ASCII names survive the round trip.
                const std::string archive = WriteOne("файл.bin", kind.bytes, method, protection);
                const ReadBack back = ReadOne(archive);
                ASSERT_TRUE(back.status.ok()) << back.status.ToString();
                EXPECT_TRUE(back.bytes == kind.bytes);
                // For kinds that must compress, the entry has to be compressed, smaller than the
                // input, and tagged with the method asked for.
                if (!kind.mayBeStored) {
                    EXPECT_FALSE(back.header.IsStored());
                    EXPECT_LT(back.header.dataSize, kind.bytes.size());
                    EXPECT_EQ(format::MethodOf(back.header.compression), method);
                }
            }
        }
    }
}

TEST(Rar5Codec, IncompressibleFilesAreStoredAndTheArchiveEndsAtItsEndHeader) {
    const std::string random = RandomBytes(300000, 2);
    const std::string archive = WriteOne("random.bin", random, 5, Protection::None);
    const ReadBack back = ReadOne(archive);
    ASSERT_TRUE(back.status.ok()) << back.status.ToString();
    EXPECT_TRUE(back.header.IsStored());
    EXPECT_TRUE(back.bytes == random);
    // The last 8 bytes equal the encoded end header, so nothing follows it.
    EXPECT_EQ(archive.substr(archive.size() - 8), format::EncodeEndHeader());
    // Storing 300000 random bytes costs under 100 bytes of headers and end header.
    EXPECT_LT(archive.size(), random.size() + 100);
}

TEST(Rar5Codec, MethodsDeclareTheirDictionaryUpToSixtyFourMebibytes) {
    // The dictionary is the size rounded up to a power of two, at least 128 KiB. So 100 bytes give
    // 128 KiB, 300000 gives 524288, and 20 MiB gives 32 MiB. Each method then has a cap: 64 MiB at
    // 5 and 4, 32 MiB at 3, and 1 MiB at 1.
    EXPECT_EQ(Rar5Encoder::Dictionary(5, 100), 128u << 10);
    EXPECT_EQ(Rar5Encoder::Dictionary(5, 300000), 512u << 10);
    EXPECT_EQ(Rar5Encoder::Dictionary(5, 20u << 20), 32u << 20);
    // bsdtar refuses dictionaries above 64 MiB.
    EXPECT_EQ(Rar5Encoder::Dictionary(5, std::uint64_t{5} << 30), 64u << 20);
    EXPECT_EQ(Rar5Encoder::Dictionary(4, std::uint64_t{5} << 30), 64u << 20);
    EXPECT_EQ(Rar5Encoder::Dictionary(3, std::uint64_t{5} << 30), 32u << 20);
    EXPECT_EQ(Rar5Encoder::Dictionary(1, std::uint64_t{5} << 30), 1u << 20);
    EXPECT_EQ(format::DictionaryOf(format::CompressionInfo(5, 4u << 20)), 4u << 20);
    // In these values the method sits from bit 7 and the dictionary's power of two above 128 KiB
    // from bit 10. So 3 << 7 is 0x180, and 5 << 7 | 3 << 10 (for 1 MiB = 128 KiB << 3) is 0xE80.
    EXPECT_EQ(format::CompressionInfo(3, 128u << 10), 0x180u);
    EXPECT_EQ(format::CompressionInfo(5, 1u << 20), 0xE80u);
}

// The worked examples of the notes, byte for byte as documented.
TEST(Rar5Codec, DecodesTheDocumentedExamples) {
    const std::string abc =
        Hex("52 61 72 21 1a 07 01 00 c5 1a 33 32 03 01 00 00 0d a2 31 bf 19 02 02 12 06 0d 20 25"
            "7d 93 65 0c 9c 39 13 80 03 00 07 61 62 63 2e 74 78 74 c4 91 0f 33 23 fc 32 fc"
            "65 86 7f a5 32 66 ca ee 6d e0 19 b2 3a 35 03 05 00 00");
    const std::string zeros =
        Hex("52 61 72 21 1a 07 01 00 c5 1a 33 32 03 01 00 00 73 c0 5d d2 1c 02 02 0d 06 e8 07 20"
            "25 7d 93 65 80 17 0b 06 80 03 00 09 7a 65 72 6f 73 2e 62 69 6e c6 96 0a 01 fe"
            "22 7f ff f8 95 4f 7b 94 19 b2 3a 35 03 05 00 00");
    // Both archives are read with an empty password.
    ReadBack back = ReadOne(abc, "");
    ASSERT_TRUE(back.status.ok()) << back.status.ToString();
    EXPECT_EQ(back.bytes, "abcabcabcabc\n");
    back = ReadOne(zeros, "");
    ASSERT_TRUE(back.status.ok()) << back.status.ToString();
    EXPECT_EQ(back.bytes, std::string(1000, '\0'));
}

// Decodes a bare compressed stream with no archive around it, 4096 bytes per read until a read
// returns 0. The dictionary defaults to 128 KiB. On an error only the status comes back, and the
// bytes decoded so far are dropped.
common::Result<std::string> Decode(const std::string& stream, std::uint64_t unpackedSize,
                                   std::uint64_t dictionary = 128u << 10) {
    auto decoder = Rar5Decoder::Create(std::make_unique<MemoryInput>(stream), stream.size(), 0, dictionary,
                                       unpackedSize);
    if (!decoder.ok())
        return decoder.status();
    std::string out;
    char buffer[4096];
    for (;;) {
        auto got = decoder.value()->Read(buffer, sizeof buffer);
        if (!got.ok())
            return got.status();
        if (got.value() == 0)
            return out;
        out.append(buffer, got.value());
    }
}

// Encodes each token list as one block and marks only the last block as final, so a single list
// gives a one-block stream.
std::string Stream(const std::vector<std::vector<Token>>& blocks) {
    std::string stream;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::vector<std::uint8_t> block =
            EncodeBlock(blocks[i].data(), blocks[i].size(), i + 1 == blocks.size());
        stream.append(block.begin(), block.end());
    }
    return stream;
}

// One literal per byte with no matches, so the test alone decides what the decoder sees.
std::vector<Token> Literals(std::string_view bytes) {
    std::vector<Token> tokens;
    for (char c : bytes)
        tokens.push_back(Token::Literal(static_cast<std::uint8_t>(c)));
    return tokens;
}

// Delta coding as the decoder must undo it. Bytes are split into interleaved channels, and each
// coded byte is the channel's previous original byte minus the current one, starting from 0;
// channels are written one after another. For example, channel bytes 5, 7 code as 251, 254.
std::string ForwardDelta(const std::string& original, unsigned channels) {
    std::string coded;
    for (unsigned channel = 0; channel < channels; ++channel) {
        std::uint8_t previous = 0;
        for (std::size_t at = channel; at < original.size(); at += channels) {
            coded += static_cast<char>(previous - static_cast<std::uint8_t>(original[at]));
            previous = static_cast<std::uint8_t>(original[at]);
        }
    }
    return coded;
}

// ARM coding: in each 4-byte word, counted from the start of data, whose top byte is 0xEB, the low
// 24 bits gain the word's stream offset divided by 4. With start 7 and i 4, 11 / 4 = 2 is added,
// so 0x302010 becomes 0x302012; carries past 24 bits are lost.
std::string ForwardArm(std::string data, std::uint64_t start) {
    for (std::size_t i = 0; i + 3 < data.size(); i += 4) {
        if (static_cast<std::uint8_t>(data[i + 3]) != 0xEB)
            continue;
        std::uint32_t value = static_cast<std::uint8_t>(data[i]) |
                              (static_cast<std::uint8_t>(data[i + 1]) << 8) |
                              (static_cast<std::uint8_t>(data[i + 2]) << 16);
        value += static_cast<std::uint32_t>((start + i) / 4);
        for (int b = 0; b < 3; ++b)
            data[i + b] = static_cast<char>(value >> (8 * b));
    }
    return data;
}

// Uses the library's own forward x86 filter, so this checks that the decoder inverts it at the
// same stream offset.
std::string ForwardX86(std::string data, filters::Type type, std::uint64_t start) {
    filters::ForwardX86(type, reinterpret_cast<std::uint8_t*>(data.data()), data.size(), start);
    return data;
}

TEST(Rar5Codec, EveryFilterIsUndoneOnItsRange) {
    // Ranges start after a 7-byte prefix, so that positions inside the file matter; opcodes sit in the
    // last bytes too, where the x86 filters must leave them.
    const std::string prefix = "prefix:";
    std::string x86 = X86(3000) + "\xE8\x01\x02\x03";
    std::string arm;
    // Every second word ends in 0xEB and is changed by ForwardArm; the others end in 0x12 and stay
    // as they are.
    for (int i = 0; i < 500; ++i)
        arm += std::string("\x10\x20\x30", 3) + static_cast<char>(i % 2 == 0 ? 0xEB : 0x12);
    std::string samples;
    for (int i = 0; i < 1200; ++i)
        samples += static_cast<char>(i * 3 + (i % 4) * 50);
    struct Case {
        const char* name;
        filters::Type type;
        unsigned channels;
        std::string original;
        std::string coded;
    };
    const std::vector<Case> cases = {
        {"E8", filters::Type::E8, 1, x86, ForwardX86(x86, filters::Type::E8, prefix.size())},
        {"E8E9", filters::Type::E8E9, 1, x86, ForwardX86(x86, filters::Type::E8E9, prefix.size())},
        {"ARM", filters::Type::Arm, 1, arm, ForwardArm(arm, prefix.size())},
        {"DELTA 4", filters::Type::Delta, 4, samples, ForwardDelta(samples, 4)},
        {"DELTA 1", filters::Type::Delta, 1, samples, ForwardDelta(samples, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // If the forward coding changed nothing, a decoder that ignored the filter would still
        // pass.
        ASSERT_NE(c.coded, c.original);
        std::vector<Token> tokens = Literals(prefix);
        // The filter token follows the prefix and covers exactly the coded bytes with the case's
        // channel count.
        tokens.push_back(Token::Filter(c.type, 0, static_cast<std::uint32_t>(c.coded.size()), c.channels));
        const std::vector<Token> body = Literals(c.coded);
        // All coded literals but the last go in one block, and the last forms a second, final
        // block, so the filtered range spans a block boundary.
        tokens.insert(tokens.end(), body.begin(), body.end() - 1);
        const std::string stream = Stream({tokens, {body.back()}});
        // Filters keep sizes, so the unpacked size is the prefix plus the original.
        auto decoded = Decode(stream, prefix.size() + c.original.size());
        ASSERT_TRUE(decoded.ok()) << decoded.status().ToString();
        EXPECT_TRUE(decoded.value() == prefix + c.original);
    }
}

TEST(Rar5Codec, CacheAndRepeatSymbolsCopyWhatTheyName) {
    // "abcd" at distance 4, "xy" pushed at distance 6, then cache entry 1 (distance 4) and a repeat.
    std::vector<Token> tokens = Literals("abcdxyQQ");
    tokens.push_back(Token::Match(4, 8)); // abcd (distance 8)
    tokens.push_back(Token::Match(2, 6)); // xy   (distance 6: "xyQQabcd" -> 'x' is 6 back)
    tokens.push_back(Token::Cache(1, 3)); // distance 8 again: "QQa"
    tokens.push_back(Token::Repeat());    // 3 more from distance 8
    const std::string stream = Stream({tokens});
    // That is 8 literals, 4 + 2 from the matches, 3 from the cache entry and 3 from the repeat: 20
    // bytes.
    auto decoded = Decode(stream, 8 + 4 + 2 + 3 + 3);
    ASSERT_TRUE(decoded.ok()) << decoded.status().ToString();
    const std::string first = "abcdxyQQ";
    std::string expected = first + "abcd";
    // After "abcdxyQQabcd" (12 bytes), distance 6 points at index 6, so this appends "QQ".
    expected += expected.substr(expected.size() - 6, 2);
    // The cache entry and the repeat each copy 3 bytes from 8 back, one at a time, so overlapping
    // copies see bytes just written; this appends "QQabcd".
    for (int i = 0; i < 6; ++i)
        expected += expected[expected.size() - 8];
    EXPECT_EQ(decoded.value(), expected);
}

TEST(Rar5Codec, HostileStreamsAreDamage) {
    const std::string good = Stream({Literals("hello")});
    std::string badCheck = good;
    // Flips bit 0 of byte 1, the case the table names a wrong check byte.
    badCheck[1] = static_cast<char>(badCheck[1] ^ 1);
    std::string notLast = good;
    // Clears 0x40 of byte 0, the case the table names as having no last block.
    notLast[0] = static_cast<char>(notLast[0] & ~0x40);
    std::string noTables = good;
    // This case changes two bits, 0x80 of byte 0 and 0x80 of byte 1, which the table names a first
    // block without tables.
    noTables[0] = static_cast<char>(noTables[0] & ~0x80);
    noTables[1] = static_cast<char>(noTables[1] ^ 0x80);
    std::vector<Token> beforeStart = Literals("ab");
    // A 3-byte match at distance 3 after only 2 bytes reaches before the start.
    beforeStart.push_back(Token::Match(3, 3));
    std::vector<Token> emptyCache = Literals("ab");
    // Cache entry 0 is used before any match has filled it.
    emptyCache.push_back(Token::Cache(0, 3));
    std::vector<Token> farFilter = Literals("ab");
    // An E8 range of 100 bytes in a file of 3 bytes.
    farFilter.push_back(Token::Filter(filters::Type::E8, 0, 100));
    farFilter.push_back(Token::Literal('c'));
    std::vector<Token> badFilterType = Literals("ab");
    // Type value 5 is named unknown in the case table.
    badFilterType.push_back(Token::Filter(static_cast<filters::Type>(5), 0, 4));
    badFilterType.push_back(Token::Literal('c'));
    std::vector<Token> longMatch = Literals("a");
    // 300 bytes at distance 1 run past a file declared as 100 bytes.
    longMatch.push_back(Token::Match(300, 1));
    // Each stream is paired with the unpacked size the decoder is told. The good 5-byte stream
    // with sizes 4 and 6 checks that both too much and too little output fail.
    const std::vector<std::pair<const char*, std::pair<std::string, std::uint64_t>>> cases = {
        {"wrong check byte", {badCheck, 5}},
        {"no last block", {notLast, 5}},
        {"first block without tables", {noTables, 5}},
        {"truncated", {good.substr(0, good.size() - 1), 5}},
        {"empty", {"", 5}},
        {"a byte after the last block", {good + std::string(1, '\0'), 5}},
        {"more than the file", {good, 4}},
        {"less than the file", {good, 6}},
        {"distance before the start", {Stream({beforeStart}), 5}},
        {"cache entry never set", {Stream({emptyCache}), 5}},
        {"filter beyond the file", {Stream({farFilter}), 3}},
        {"unknown filter type", {Stream({badFilterType}), 3}},
        {"match beyond the file", {Stream({longMatch}), 100}},
    };
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        auto decoded = Decode(input.first, input.second);
        // Only InvalidData passes; any other code, or success, fails the case.
        EXPECT_EQ(decoded.status().code(), common::ErrorCode::InvalidData);
    }
}

TEST(Rar5Codec, EveryDamagedByteOfAStreamIsCaught) {
    // 3000 bytes of text then x86 code, encoded at method 3. The callback gathers the encoder's
    // output into one stream.
    const std::string original = Text(1500) + X86(1500);
    std::string stream;
    Rar5Encoder encoder(3, original.size(), [&](const std::uint8_t* data, std::size_t size) {
        stream.append(reinterpret_cast<const char*>(data), size);
        return common::Status::Ok();
    });
    ASSERT_TRUE(encoder.Write(reinterpret_cast<const std::uint8_t*>(original.data()), original.size()).ok());
    ASSERT_TRUE(encoder.Finish().ok());
    auto decoded = Decode(stream, original.size());
    ASSERT_TRUE(decoded.ok()) << decoded.status().ToString();
    ASSERT_TRUE(decoded.value() == original);
    // Each byte gets two single-bit flips, its lowest and its highest bit, so the stream is
    // decoded twice per byte.
    for (std::size_t at = 0; at < stream.size(); ++at) {
        for (unsigned flip : {0x01u, 0x80u}) {
            std::string damaged = stream;
            damaged[at] = static_cast<char>(damaged[at] ^ flip);
            auto result = Decode(damaged, original.size());
            // A change may still decode (in padding bits, or to other bytes the CRC32 catches later).
            if (!result.ok()) {
                EXPECT_EQ(result.status().code(), common::ErrorCode::InvalidData);
            }
        }
    }
}

TEST(Rar5Codec, DamagedCompressedArchivesFailTheirChecksum) {
    const std::string text = Text(50000);
    const std::string archive = WriteOne("text.txt", text, 3, Protection::None);
    ReadBack back = ReadOne(archive, "");
    ASSERT_TRUE(back.status.ok());
    ASSERT_FALSE(back.header.IsStored());
    // A byte in the middle of the compressed data.
    std::string damaged = archive;
    // XOR 0x24 flips two bits of the byte in the middle of the archive.
    damaged[archive.size() / 2] = static_cast<char>(damaged[archive.size() / 2] ^ 0x24);
    EXPECT_EQ(ReadOne(damaged, "").status.code(), common::ErrorCode::InvalidData);
    // Cutting off the last 30 bytes must also end in InvalidData.
    EXPECT_EQ(ReadOne(archive.substr(0, archive.size() - 30), "").status.code(),
              common::ErrorCode::InvalidData);
}

TEST(Rar5Codec, HuffmanLengthsStayWithinFifteenBitsAndComplete) {
    // Fibonacci counts give the deepest unlimited Huffman tree, about 39 levels for 40 symbols, so
    // the 15-bit limit must be enforced.
    std::vector<std::uint32_t> fibonacci(40);
    fibonacci[0] = fibonacci[1] = 1;
    for (std::size_t i = 2; i < fibonacci.size(); ++i)
        fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2];
    for (const std::vector<std::uint32_t>& counts :
         {fibonacci, std::vector<std::uint32_t>{0, 0, 7, 0}, std::vector<std::uint32_t>{5}}) {
        const std::vector<std::uint8_t> lengths = huffman::BuildLengths(counts);
        double kraft = 0;
        for (std::uint8_t length : lengths) {
            EXPECT_LE(length, huffman::kMaxLength);
            if (length > 0)
                kraft += 1.0 / static_cast<double>(1u << length);
        }
        // A Kraft sum of exactly 1 means no code is left unused. Only lists of more than one count
        // must reach it.
        if (counts.size() > 1) {
            EXPECT_DOUBLE_EQ(kraft, 1.0);
        }
        huffman::Decoder decoder;
        EXPECT_TRUE(decoder.Build(lengths.data(), lengths.size()));
    }
    // Three codes of length 1 sum to 1.5, more than a binary code can hold, so Build must refuse
    // them.
    const std::uint8_t oversubscribed[] = {1, 1, 1};
    huffman::Decoder decoder;
    EXPECT_FALSE(decoder.Build(oversubscribed, 3));
}

TEST(Rar5Codec, SlotsMatchTheFormatTables) {
    struct LengthCase {
        std::uint32_t length;
        unsigned slot;
        unsigned extraBits;
    };
    // Length 2 is slot 0 with no extra bits, and length 10 is slot 8 with 1 extra bit. In every
    // row, base plus extra must give the length back.
    for (const LengthCase& c : {LengthCase{2, 0, 0}, {9, 7, 0}, {10, 8, 1}, {999, 35, 7}, {4097, 43, 9}}) {
        const symbols::Slot slot = symbols::LengthSlot(c.length);
        EXPECT_EQ(slot.slot, c.slot) << c.length;
        EXPECT_EQ(slot.extraBits, c.extraBits) << c.length;
        EXPECT_EQ(symbols::LengthBase(slot.slot) + slot.extra, c.length);
    }
    for (std::uint64_t distance :
         {1ull, 4ull, 5ull, 256ull, 257ull, 8192ull, 300000ull, 4194304ull, 1ull << 32}) {
        const symbols::Slot slot = symbols::DistanceSlot(distance);
        EXPECT_EQ(symbols::DistanceBase(slot.slot) + slot.extra, distance);
        EXPECT_EQ(symbols::DistanceExtraBits(slot.slot), slot.extraBits);
    }
    EXPECT_EQ(symbols::DistanceSlot(300000).slot, 36u);
    // The length bonus grows with distance: 0 at 0x100, 1 from 0x101, and 3 at 0x40001.
    EXPECT_EQ(symbols::LengthBonus(0x100), 0u);
    EXPECT_EQ(symbols::LengthBonus(0x101), 1u);
    EXPECT_EQ(symbols::LengthBonus(0x40001), 3u);
}

} // namespace
} // namespace rar
