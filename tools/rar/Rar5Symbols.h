// tools/rar/Rar5Symbols.h: the alphabets of compressed RAR 5.0 data and the slot arithmetic that maps match
// lengths and distances to symbols plus extra bits, shared by the encoder and the decoder.
#pragma once

#include <bit>
#include <cstdint>

namespace rar::symbols {

inline constexpr unsigned kMainCount = 306;
inline constexpr unsigned kDistanceCount = 64;
inline constexpr unsigned kLowDistanceCount = 16;
inline constexpr unsigned kLengthCount = 44;
inline constexpr unsigned kTablesCount = kMainCount + kDistanceCount + kLowDistanceCount + kLengthCount;
inline constexpr unsigned kBitLengthCount = 20;

inline constexpr unsigned kFilter = 256;
inline constexpr unsigned kRepeat = 257;
inline constexpr unsigned kCacheFirst = 258;
inline constexpr unsigned kMatchFirst = 262;

inline constexpr std::uint32_t kMinCodedLength = 2;
inline constexpr std::uint32_t kMaxCodedLength = 4097;
/// The longest run one symbol produces: a coded length plus the largest distance bonus.
inline constexpr std::uint32_t kMaxMatch = kMaxCodedLength + 3;

struct Slot {
    unsigned slot;
    unsigned extraBits;
    std::uint32_t extra;
};

/// Coded length 2 ... 4097.
inline Slot LengthSlot(std::uint32_t length) {
    const std::uint32_t x = length - 2;
    if (x < 8)
        return {x, 0, 0};
    const unsigned top = static_cast<unsigned>(std::bit_width(x)) - 1;
    return {4 * (top - 1) + ((x >> (top - 2)) & 3), top - 2, x & ((1u << (top - 2)) - 1)};
}

inline unsigned LengthExtraBits(unsigned slot) {
    return slot < 8 ? 0 : slot / 4 - 1;
}
inline std::uint32_t LengthBase(unsigned slot) {
    return slot < 8 ? slot + 2 : 2 + ((4 + (slot & 3)) << (slot / 4 - 1));
}

/// Distance 1 ... 2^32.
inline Slot DistanceSlot(std::uint64_t distance) {
    const std::uint64_t x = distance - 1;
    if (x < 4)
        return {static_cast<unsigned>(x), 0, 0};
    const unsigned top = static_cast<unsigned>(std::bit_width(x)) - 1;
    return {2 * top + static_cast<unsigned>((x >> (top - 1)) & 1), top - 1,
            static_cast<std::uint32_t>(x & ((std::uint64_t{1} << (top - 1)) - 1))};
}

inline unsigned DistanceExtraBits(unsigned slot) {
    return slot < 4 ? 0 : slot / 2 - 1;
}
inline std::uint64_t DistanceBase(unsigned slot) {
    return slot < 4 ? slot + 1 : 1 + (std::uint64_t{2 + (slot & 1)} << (slot / 2 - 1));
}

/// Added to the coded length of a new match at this distance.
inline std::uint32_t LengthBonus(std::uint64_t distance) {
    return distance > 0x40000 ? 3 : distance > 0x2000 ? 2 : distance > 0x100 ? 1 : 0;
}

} // namespace rar::symbols
