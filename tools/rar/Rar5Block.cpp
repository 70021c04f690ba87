// tools/rar/Rar5Block.cpp: counts the symbols, builds the four tables with lengths of at most 15 bits,
// sends the 430 lengths run-length coded under a bit-length code, then the symbols, fields MSB first.
#include "tools/rar/Rar5Block.h"

#include "tools/rar/BitStream.h"
#include "tools/rar/HuffmanCode.h"
#include "tools/rar/Rar5Symbols.h"

#include <array>

namespace rar {

namespace {

using symbols::kDistanceCount;
using symbols::kLengthCount;
using symbols::kLowDistanceCount;
using symbols::kMainCount;

// Lengths come from the counts and codes from the lengths. Put writes a symbol's code in as many
// bits as its length, so a symbol that was never counted writes no bits.
struct Table {
    std::vector<std::uint8_t> lengths;
    std::vector<std::uint16_t> codes;

    void Build(const std::vector<std::uint32_t>& counts) {
        lengths = huffman::BuildLengths(counts);
        codes = huffman::Codes(lengths);
    }
    void Put(BitWriter& bits, unsigned symbol) const { bits.Write(codes[symbol], lengths[symbol]); }
};

// Their order here is the order in which WriteTables sends their lengths.
struct Tables {
    Table main, distance, lowDistance, length;
};

// One run-length symbol of the table lengths, with its extra bits.
struct LengthSymbol {
    std::uint8_t symbol;
    std::uint8_t extra;
};

// Symbols 0 to 15 are lengths. 16 and 17 repeat the previous length 3 to 10 or 11 to 137 times; 18
// and 19 give 3 to 10 or 11 to 138 zeros. Each carries its count less that minimum as extra bits.
// Shorter runs go one length at a time, so five 5s give {5} then {16, extra 1}.
std::vector<LengthSymbol> RunLengthCode(const std::vector<std::uint8_t>& lengths) {
    std::vector<LengthSymbol> out;
    for (std::size_t at = 0; at < lengths.size();) {
        const std::uint8_t value = lengths[at];
        std::size_t run = 1;
        while (at + run < lengths.size() && lengths[at + run] == value && run < 138)
            ++run;
        if (value == 0 && run >= 11) {
            out.push_back({19, static_cast<std::uint8_t>(run - 11)});
        } else if (value == 0 && run >= 3) {
            out.push_back({18, static_cast<std::uint8_t>(run - 3)});
        } else if (value != 0 && run >= 4) {
            out.push_back({value, 0});
            const std::size_t repeats = run - 1;
            out.push_back(repeats >= 11 ? LengthSymbol{17, static_cast<std::uint8_t>(repeats - 11)}
                                        : LengthSymbol{16, static_cast<std::uint8_t>(repeats - 3)});
        } else {
            run = 1;
            out.push_back({value, 0});
        }
        at += run;
    }
    return out;
}

// Each bit-length-code length takes 4 bits, with 15 as an escape: 15 then 0 means length 15, and
// 15 then n means n + 2 zero lengths. Five zero lengths give 15, 3.
void WriteBitLengths(BitWriter& bits, const std::vector<std::uint8_t>& lengths) {
    for (std::size_t at = 0; at < lengths.size();) {
        if (lengths[at] == 0) {
            std::size_t run = 1;
            while (at + run < lengths.size() && lengths[at + run] == 0 && run < 17)
                ++run;
            if (run >= 3) {
                bits.Write(15, 4);
                bits.Write(static_cast<std::uint32_t>(run - 2), 4);
                at += run;
                continue;
            }
        }
        if (lengths[at] == 15) {
            bits.Write(15, 4);
            bits.Write(0, 4);
        } else {
            bits.Write(lengths[at], 4);
        }
        ++at;
    }
}

void WriteTables(BitWriter& bits, const Tables& tables) {
    std::vector<std::uint8_t> all;
    for (const Table* table : {&tables.main, &tables.distance, &tables.lowDistance, &tables.length})
        all.insert(all.end(), table->lengths.begin(), table->lengths.end());
    // The four tables' lengths go as one sequence, so a run may cross from one table into the
    // next.
    const std::vector<LengthSymbol> coded = RunLengthCode(all);
    std::vector<std::uint32_t> counts(symbols::kBitLengthCount, 0);
    for (const LengthSymbol& entry : coded)
        ++counts[entry.symbol];
    Table bitLength;
    bitLength.Build(counts);
    WriteBitLengths(bits, bitLength.lengths);
    // Extra bits for symbols 16 to 19: 3 bits hold counts up to 7, and 7 bits hold counts up to
    // 127.
    static constexpr std::array<unsigned, 4> kExtraBits{3, 7, 3, 7};
    for (const LengthSymbol& entry : coded) {
        bitLength.Put(bits, entry.symbol);
        if (entry.symbol >= 16)
            bits.Write(entry.extra, kExtraBits[entry.symbol - 16]);
    }
}

// Must touch exactly the symbols WriteToken writes, since an uncounted symbol gets length 0 and
// would be written as no bits. A distance uses the low-distance table only when its slot has 4 or
// more extra bits.
void CountToken(const Token& token, SymbolCounts& counts) {
    switch (token.kind) {
    case Token::Kind::Literal:
        ++counts[0][token.value];
        return;
    case Token::Kind::Filter:
        ++counts[0][symbols::kFilter];
        return;
    case Token::Kind::Repeat:
        ++counts[0][symbols::kRepeat];
        return;
    case Token::Kind::CacheMatch:
        ++counts[0][symbols::kCacheFirst + token.index];
        ++counts[3][symbols::LengthSlot(token.value).slot];
        return;
    case Token::Kind::Match: {
        ++counts[0][symbols::kMatchFirst + symbols::LengthSlot(token.value).slot];
        const symbols::Slot slot = symbols::DistanceSlot(token.distance);
        ++counts[1][slot.slot];
        if (slot.extraBits >= 4)
            ++counts[2][slot.extra & 15];
        return;
    }
    }
}

// Two bits give the byte count less one, then 1 to 4 bytes follow, low byte first; only the low 4
// bytes are sent. 0x1234 gives 1, then 0x34, 0x12.
void WriteNumber(BitWriter& bits, std::uint64_t value) {
    unsigned bytes = 1;
    while (bytes < 4 && (value >> (8 * bytes)) != 0)
        ++bytes;
    bits.Write(bytes - 1, 2);
    for (unsigned i = 0; i < bytes; ++i)
        bits.Write(static_cast<std::uint8_t>(value >> (8 * i)), 8);
}

void WriteToken(BitWriter& bits, const Tables& tables, const Token& token) {
    switch (token.kind) {
    case Token::Kind::Literal:
        tables.main.Put(bits, token.value);
        return;
    case Token::Kind::Repeat:
        tables.main.Put(bits, symbols::kRepeat);
        return;
    case Token::Kind::Filter:
        tables.main.Put(bits, symbols::kFilter);
        WriteNumber(bits, token.distance);
        WriteNumber(bits, token.value);
        // A 3-bit filter type, then, for Delta only, the channel count less one in 5 bits.
        bits.Write(token.index, 3);
        if (static_cast<filters::Type>(token.index) == filters::Type::Delta)
            bits.Write(token.channels - 1u, 5);
        return;
    case Token::Kind::CacheMatch: {
        tables.main.Put(bits, symbols::kCacheFirst + token.index);
        const symbols::Slot length = symbols::LengthSlot(token.value);
        tables.length.Put(bits, length.slot);
        bits.Write(length.extra, length.extraBits);
        return;
    }
    case Token::Kind::Match: {
        const symbols::Slot length = symbols::LengthSlot(token.value);
        tables.main.Put(bits, symbols::kMatchFirst + length.slot);
        bits.Write(length.extra, length.extraBits);
        const symbols::Slot distance = symbols::DistanceSlot(token.distance);
        tables.distance.Put(bits, distance.slot);
        // With 4 or more extra bits, the high ones go raw and the low 4 go through lowDistance.
        // Extra 0b101101 over 6 bits gives 0b10 in 2 bits, then symbol 13.
        if (distance.extraBits < 4) {
            bits.Write(distance.extra, distance.extraBits);
        } else {
            bits.Write(distance.extra >> 4, distance.extraBits - 4);
            tables.lowDistance.Put(bits, distance.extra & 15);
        }
        return;
    }
    }
}

} // namespace

SymbolCounts CountSymbols(const Token* tokens, std::size_t count) {
    SymbolCounts counts = {std::vector<std::uint32_t>(kMainCount), std::vector<std::uint32_t>(kDistanceCount),
                           std::vector<std::uint32_t>(kLowDistanceCount),
                           std::vector<std::uint32_t>(kLengthCount)};
    for (std::size_t i = 0; i < count; ++i)
        CountToken(tokens[i], counts);
    return counts;
}

std::vector<std::uint8_t> EncodeBlock(const Token* tokens, std::size_t count, bool isLast) {
    const SymbolCounts counts = CountSymbols(tokens, count);
    Tables tables;
    tables.main.Build(counts[0]);
    tables.distance.Build(counts[1]);
    tables.lowDistance.Build(counts[2]);
    tables.length.Build(counts[3]);

    BitWriter bits;
    WriteTables(bits, tables);
    for (std::size_t i = 0; i < count; ++i)
        WriteToken(bits, tables, tokens[i]);
    // Read before Finish, so that the number of bits used in the last byte is known.
    const std::size_t bitCount = bits.BitCount();
    std::vector<std::uint8_t> payload = bits.Finish();

    const std::size_t size = payload.size();
    const unsigned sizeBytes = size < 0x100 ? 1 : size < 0x10000 ? 2 : 3;
    const unsigned bitsInLast = bitCount % 8 == 0 ? 8 : static_cast<unsigned>(bitCount % 8);
    // Bit 7 is always set and bit 6 marks the last block. Bits 3-4 hold the size bytes less one,
    // and bits 0-2 the bits used in the last byte less one, with a full byte counting 8. A
    // 300-byte payload of 2395 bits, not last, gives 0x8A.
    const auto flags =
        static_cast<std::uint8_t>(0x80 | (isLast ? 0x40 : 0) | ((sizeBytes - 1) << 3) | (bitsInLast - 1));
    std::vector<std::uint8_t> block{flags, 0};
    // The check byte is 0x5A XORed with the flags and each size byte. It fills the placeholder at
    // index 1 once the size is known; for the example above, 0xFD.
    std::uint8_t check = 0x5A ^ flags;
    for (unsigned i = 0; i < sizeBytes; ++i) {
        const auto byte = static_cast<std::uint8_t>(size >> (8 * i));
        block.push_back(byte);
        check ^= byte;
    }
    block[1] = check;
    block.insert(block.end(), payload.begin(), payload.end());
    return block;
}

} // namespace rar
