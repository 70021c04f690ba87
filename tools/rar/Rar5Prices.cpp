// tools/rar/Rar5Prices.cpp: prices as whole bits, the lengths of the Huffman codes themselves.
#include "tools/rar/Rar5Prices.h"

#include "tools/rar/HuffmanCode.h"

#include <algorithm>

namespace rar {

namespace {

// The counts are taken by value, so adding one to each leaves the caller's copy unchanged and
// gives every symbol a nonzero count.
template <std::size_t N> void Lengths(std::vector<std::uint32_t> counts, std::array<std::uint8_t, N>& out) {
    for (std::uint32_t& count : counts)
        ++count;
    const std::vector<std::uint8_t> lengths = huffman::BuildLengths(counts);
    std::copy(lengths.begin(), lengths.end(), out.begin());
}

} // namespace

Rar5Prices::Rar5Prices() {
    // Starting guesses: 9 bits for each literal and 7 bits for the filter, repeat, cache and match
    // symbols.
    std::fill(main_.begin(), main_.begin() + 256, 9);
    std::fill(main_.begin() + 256, main_.end(), 7);
    distance_.fill(6);
    lowDistance_.fill(4);
    length_.fill(4);
    Tabulate();
}

void Rar5Prices::Update(const Token* tokens, std::size_t count) {
    const SymbolCounts counts = CountSymbols(tokens, count);
    // CountSymbols gives the main, distance, low-distance and length counts in this order.
    Lengths(counts[0], main_);
    Lengths(counts[1], distance_);
    Lengths(counts[2], lowDistance_);
    Lengths(counts[3], length_);
    Tabulate();
}

// Must run after every change to main_ or length_, because matchLength_ and cacheLength_ hold sums
// built from them.
void Rar5Prices::Tabulate() {
    for (std::uint32_t length = symbols::kMinCodedLength; length <= symbols::kMaxCodedLength; ++length) {
        const symbols::Slot slot = symbols::LengthSlot(length);
        const auto extra = static_cast<int>(slot.extraBits);
        // For length 10: x is 8, top is 3, the slot is 8 and there is 1 extra bit, so the price is
        // main_[270] + 1.
        matchLength_[length] = main_[symbols::kMatchFirst + slot.slot] + extra;
        cacheLength_[length] = length_[slot.slot] + extra;
    }
}

int Rar5Prices::Distance(std::uint64_t distance) const {
    const symbols::Slot slot = symbols::DistanceSlot(distance);
    if (slot.extraBits < 4)
        return distance_[slot.slot] + static_cast<int>(slot.extraBits);
    // From 4 extra bits up, the lowest 4 bits are coded by a low-distance symbol and the rest are
    // raw. For distance 100: slot 13, 5 extra bits, extra 3, so the price is distance_[13] + 1 +
    // lowDistance_[3].
    return distance_[slot.slot] + static_cast<int>(slot.extraBits) - 4 + lowDistance_[slot.extra & 15];
}

} // namespace rar
