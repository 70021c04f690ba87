// tools/rar/MatchFinder.h: the encoder's window and its hash chains: the data to compress sits in one buffer
// that slides down by a dictionary's length when it fills, and each position is chained to the earlier
// positions whose next 4 bytes hash alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rar {

class MatchFinder {
  public:
    struct Match {
        std::uint32_t length = 0;
        std::uint32_t distance = 0;
    };

    /// `dictionary` is a power of two: no match reaches further back. The buffer holds `capacity` bytes;
    /// hash heads are sized for `expectedSize` bytes of input.
    MatchFinder(std::uint32_t dictionary, std::size_t capacity, std::uint64_t expectedSize);

    std::uint8_t* data() { return buffer_.data(); }
    std::size_t capacity() const { return buffer_.size(); }

    /// Chains `position`, whose 4 bytes must be in the buffer.
    void Insert(std::uint32_t position) {
        std::uint32_t& head = heads_[Hash(position)];
        chain_[position & dictionaryMask_] = head;
        head = position;
    }
    /// The longest match for `position` among at most `depth` chained candidates, up to `limit` bytes and
    /// no further back than the dictionary; a candidate as long as `nice` ends the search. Call before
    /// Insert(position).
    Match Longest(std::uint32_t position, std::uint32_t limit, unsigned depth, std::uint32_t nice) const;
    /// How many bytes at `position` repeat those `distance` back, up to `limit`.
    std::uint32_t LengthAt(std::uint32_t position, std::uint32_t distance, std::uint32_t limit) const;
    /// Drops the first `amount` bytes (a multiple of the dictionary): positions shift down by it.
    void Slide(std::uint32_t amount, std::size_t keep);

  private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    std::uint32_t Hash(std::uint32_t position) const {
        std::uint32_t word = 0;
        for (int i = 3; i >= 0; --i)
            word = (word << 8) | buffer_[position + i];
        return (word * 2654435761u) >> hashShift_;
    }

    std::vector<std::uint8_t> buffer_;
    std::vector<std::uint32_t> heads_;
    std::vector<std::uint32_t> chain_;
    std::uint32_t dictionary_;
    std::uint32_t dictionaryMask_;
    unsigned hashShift_;
};

} // namespace rar
