// tools/rar/MatchFinder.cpp: hash rows, whose candidates sit side by side in memory, unlike a hash chain
// whose every link is a wait for memory; bytes are compared eight at a time.
#include "tools/rar/MatchFinder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace rar {

// Rows for at least this many positions (a power of two), and for no more than a quarter of a dictionary's:
// the rows keep the latest positions, which are most of the matches worth having, and a small table stays
// in the processor's caches (on the 4 MiB dictionary, a full table gave 0.3 % smaller output in more time).
static constexpr unsigned kMinEntryBits = 10;
static constexpr unsigned kWindowPerEntryBits = 2;

MatchFinder::MatchFinder(std::uint32_t dictionary, std::size_t capacity, std::uint64_t expectedSize,
                         unsigned rowLength)
    : buffer_(capacity), dictionary_(dictionary), rowLength_(rowLength), rowMask_(rowLength - 1) {
    const auto entryBits =
        std::clamp<unsigned>(static_cast<unsigned>(std::bit_width(expectedSize)), kMinEntryBits,
                             static_cast<unsigned>(std::countr_zero(dictionary)) - kWindowPerEntryBits);
    const std::size_t entries = std::size_t{1} << entryBits;
    positions_.assign(entries, kNone);
    tags_.assign(entries, 0);
    newest_.assign(entries / rowLength, 0);
    rowShift_ = 32 - static_cast<unsigned>(std::countr_zero(newest_.size()));
}

static std::uint32_t CommonLength(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t limit) {
    std::uint32_t length = 0;
    while (length + 8 <= limit) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + length, 8);
        std::memcpy(&y, b + length, 8);
        if (x != y)
            return length + static_cast<std::uint32_t>(std::countr_zero(x ^ y) / 8);
        length += 8;
    }
    while (length < limit && a[length] == b[length])
        ++length;
    return length;
}

unsigned MatchFinder::Candidates(std::uint32_t position, unsigned depth, std::uint32_t* out) const {
    // The row's candidates first, so that the bytes of all of them are fetched from memory at once.
    const std::uint32_t hash = Hash(position);
    const std::size_t rowIndex = hash >> rowShift_;
    const std::size_t row = rowIndex * rowLength_;
    const std::uint8_t tag = Tag(hash);
    unsigned count = 0;
    unsigned slot = newest_[rowIndex];
    for (unsigned i = std::min(depth, rowLength_); i > 0; --i, slot = (slot - 1) & rowMask_) {
        const std::uint32_t candidate = positions_[row + slot];
        if (tags_[row + slot] != tag || candidate >= position)
            continue;
        if (position - candidate > dictionary_)
            break;
        __builtin_prefetch(buffer_.data() + candidate);
        out[count++] = candidate;
    }
    return count;
}

MatchFinder::Match MatchFinder::Longest(std::uint32_t position, std::uint32_t limit, unsigned depth,
                                        std::uint32_t nice) const {
    Match best;
    if (limit < 4)
        return best;
    std::uint32_t candidates[kMaxRowLength];
    unsigned count = Candidates(position, depth, candidates);
    const std::uint8_t* here = buffer_.data() + position;
    for (unsigned i = 0; i < count; ++i) {
        const std::uint8_t* there = buffer_.data() + candidates[i];
        if (best.length > 0 && there[best.length] != here[best.length])
            continue;
        const std::uint32_t length = CommonLength(here, there, limit);
        if (length > best.length) {
            // A good match found: the older candidates are unlikely to pay for comparing them all.
            if (best.length < nice / 4 && length >= nice / 4)
                count = std::min(count, i + 1 + (count - i - 1) / 4);
            best = {length, position - candidates[i]};
            if (length >= nice || length == limit)
                break;
        }
    }
    return best;
}

unsigned MatchFinder::Matches(std::uint32_t position, std::uint32_t limit, unsigned depth, std::uint32_t nice,
                              Match* out) const {
    if (limit < 4)
        return 0;
    std::uint32_t candidates[kMaxRowLength];
    const unsigned count = Candidates(position, depth, candidates);
    const std::uint8_t* here = buffer_.data() + position;
    std::uint32_t longest = 0;
    unsigned found = 0;
    for (unsigned i = 0; i < count; ++i) {
        const std::uint8_t* there = buffer_.data() + candidates[i];
        if (longest > 0 && there[longest] != here[longest])
            continue;
        const std::uint32_t length = CommonLength(here, there, limit);
        if (length <= longest)
            continue;
        longest = length;
        out[found++] = {length, position - candidates[i]};
        if (length >= nice || length == limit)
            break;
    }
    return found;
}

std::uint32_t MatchFinder::LengthAt(std::uint32_t position, std::uint32_t distance,
                                    std::uint32_t limit) const {
    if (distance == 0 || distance > position)
        return 0;
    return CommonLength(buffer_.data() + position, buffer_.data() + position - distance, limit);
}

void MatchFinder::Slide(std::uint32_t amount, std::size_t keep) {
    std::memmove(buffer_.data(), buffer_.data() + amount, keep);
    auto shift = [amount](std::uint32_t& position) {
        position = position != kNone && position >= amount ? position - amount : kNone;
    };
    std::for_each(positions_.begin(), positions_.end(), shift);
}

} // namespace rar
