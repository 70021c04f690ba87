// tools/rar/Rar5Prices.h: what each symbol of compressed RAR 5.0 data costs in bits, taken from the code
// lengths recent tokens would get, so that the optimal parser weighs literals, matches and cache matches as
// the block's tables will code them.
#pragma once

#include "tools/rar/Rar5Block.h"
#include "tools/rar/Rar5Symbols.h"

#include <array>
#include <cstdint>

namespace rar {

class Rar5Prices {
  public:
    /// Estimates for a stream's start, before any token is known.
    Rar5Prices();

    /// Prices from the code lengths of these tokens; a symbol they lack is priced as if seen once.
    void Update(const Token* tokens, std::size_t count);

    int Literal(std::uint8_t byte) const { return main_[byte]; }
    int Repeat() const { return main_[symbols::kRepeat]; }
    int Cache(unsigned entry, std::uint32_t length) const {
        return main_[symbols::kCacheFirst + entry] + cacheLength_[length];
    }
    /// A new match is priced in two parts, so that the lengths of one distance share its price.
    int MatchLength(std::uint32_t codedLength) const { return matchLength_[codedLength]; }
    int Distance(std::uint64_t distance) const;

  private:
    void Tabulate();

    std::array<std::uint8_t, symbols::kMainCount> main_{};
    std::array<std::uint8_t, symbols::kDistanceCount> distance_{};
    std::array<std::uint8_t, symbols::kLowDistanceCount> lowDistance_{};
    std::array<std::uint8_t, symbols::kLengthCount> length_{};
    // By coded length: the main symbol and extra bits of a new match, the length symbol and extra bits of a
    // cache match.
    std::array<int, symbols::kMaxCodedLength + 1> matchLength_{};
    std::array<int, symbols::kMaxCodedLength + 1> cacheLength_{};
};

} // namespace rar
