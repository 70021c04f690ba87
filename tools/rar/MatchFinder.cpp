// tools/rar/MatchFinder.cpp: hash chains as in the classic deflate encoders; bytes are compared eight at a
// time.
#include "tools/rar/MatchFinder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace rar {

static constexpr unsigned kMinHashBits = 10;
// Enough heads that a 4 MiB dictionary has few unrelated positions on one chain.
static constexpr unsigned kMaxHashBits = 20;

MatchFinder::MatchFinder(std::uint32_t dictionary, std::size_t capacity, std::uint64_t expectedSize)
    : buffer_(capacity), chain_(dictionary, kNone), dictionary_(dictionary), dictionaryMask_(dictionary - 1) {
    const auto bits =
        std::clamp<unsigned>(static_cast<unsigned>(std::bit_width(expectedSize)), kMinHashBits, kMaxHashBits);
    heads_.assign(std::size_t{1} << bits, kNone);
    hashShift_ = 32 - bits;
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

MatchFinder::Match MatchFinder::Longest(std::uint32_t position, std::uint32_t limit, unsigned depth,
                                        std::uint32_t nice) const {
    Match best;
    if (limit < 4)
        return best;
    const std::uint8_t* here = buffer_.data() + position;
    std::uint32_t candidate = heads_[Hash(position)];
    while (candidate != kNone && candidate < position && depth-- > 0) {
        const std::uint32_t distance = position - candidate;
        if (distance > dictionary_)
            break;
        const std::uint8_t* there = buffer_.data() + candidate;
        if (there[best.length] == here[best.length] || best.length == 0) {
            const std::uint32_t length = CommonLength(here, there, limit);
            if (length > best.length) {
                // A good match found: the rest of the chain is unlikely to pay for a full walk.
                if (best.length < nice / 4 && length >= nice / 4)
                    depth /= 4;
                best = {length, distance};
                if (length >= nice || length == limit)
                    break;
            }
        }
        const std::uint32_t next = chain_[candidate & dictionaryMask_];
        if (next >= candidate)
            break;
        candidate = next;
    }
    return best;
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
    std::for_each(heads_.begin(), heads_.end(), shift);
    std::for_each(chain_.begin(), chain_.end(), shift);
}

} // namespace rar
