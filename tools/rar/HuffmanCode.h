// tools/rar/HuffmanCode.h: the canonical prefix codes of RAR 5.0 (code lengths 1 to 15, shorter codes first,
// lower symbols first within a length): building length-limited lengths from symbol counts, the codes of
// given lengths, and decoding with a table checked against over-subscription.
#pragma once

#include "tools/rar/BitStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rar::huffman {

inline constexpr unsigned kMaxLength = 15;

/// Code lengths for the counts, none above kMaxLength; unused symbols get 0. A single used symbol is given
/// a partner of length 1, so that every code is complete.
std::vector<std::uint8_t> BuildLengths(const std::vector<std::uint32_t>& counts);

/// The canonical codes of the lengths (0 where the length is 0).
std::vector<std::uint16_t> Codes(const std::vector<std::uint8_t>& lengths);

class Decoder {
  public:
    /// False for lengths above kMaxLength or an over-subscribed code; incomplete codes are accepted.
    bool Build(const std::uint8_t* lengths, std::size_t count);
    /// The next symbol, or -1 when the bits match no code (also for an empty table).
    int Decode(BitReader& bits) const {
        const std::uint32_t peek = bits.Peek16() >> 1;
        const std::uint16_t quick = quick_[peek >> (kMaxLength - kQuickBits)];
        if (quick != 0) {
            bits.Skip(quick >> 12);
            return quick & 0x0FFF;
        }
        return DecodeSlow(bits, peek);
    }

  private:
    static constexpr unsigned kQuickBits = 10;

    int DecodeSlow(BitReader& bits, std::uint32_t peek) const;

    // limit_[n]: first 15-bit left-justified value beyond the codes of length n.
    std::uint32_t limit_[kMaxLength + 1] = {};
    std::uint32_t first_[kMaxLength + 1] = {}; // first code of length n, left-justified
    std::uint16_t offset_[kMaxLength + 1] = {};
    std::vector<std::uint16_t> symbols_;
    // Length << 12 | symbol for codes of up to kQuickBits bits; 0 sends the lookup to DecodeSlow.
    std::vector<std::uint16_t> quick_ = std::vector<std::uint16_t>(std::size_t{1} << kQuickBits);
};

} // namespace rar::huffman
