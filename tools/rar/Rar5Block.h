// tools/rar/Rar5Block.h: one block of compressed RAR 5.0 data as the encoder writes it: a token list turned
// into a block header, the block's own Huffman tables and the coded symbols.
#pragma once

#include "tools/rar/Rar5Filters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rar {

struct Token {
    enum class Kind : std::uint8_t { Literal, Match, CacheMatch, Repeat, Filter };

    Kind kind = Kind::Literal;
    std::uint8_t index = 0;     // CacheMatch: the cache entry; Filter: its Type
    std::uint8_t channels = 1;  // Filter DELTA
    std::uint32_t value = 0;    // Literal: the byte; Match and CacheMatch: the coded length;
                                // Filter: the length of the range
    std::uint64_t distance = 0; // Match: the distance; Filter: the start, from the current position

    static Token Literal(std::uint8_t byte) { return {Kind::Literal, 0, 1, byte, 0}; }
    static Token Match(std::uint32_t codedLength, std::uint64_t distance) {
        return {Kind::Match, 0, 1, codedLength, distance};
    }
    static Token Cache(unsigned entry, std::uint32_t length) {
        return {Kind::CacheMatch, static_cast<std::uint8_t>(entry), 1, length, 0};
    }
    static Token Repeat() { return {Kind::Repeat, 0, 1, 0, 0}; }
    static Token Filter(filters::Type type, std::uint64_t start, std::uint32_t length,
                        unsigned channels = 1) {
        return {Kind::Filter, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(channels), length,
                start};
    }
};

/// How often each symbol occurs in the tokens, by alphabet: main, distance, low distance, length.
using SymbolCounts = std::array<std::vector<std::uint32_t>, 4>;
SymbolCounts CountSymbols(const Token* tokens, std::size_t count);

/// The whole block, header first, with tables in every block. `isLast` sets the last-block flag.
std::vector<std::uint8_t> EncodeBlock(const Token* tokens, std::size_t count, bool isLast);

} // namespace rar
