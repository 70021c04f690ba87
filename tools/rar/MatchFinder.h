// tools/rar/MatchFinder.h: the encoder's window and its hash rows: the data to compress sits in one buffer
// that slides down by a dictionary's length when it fills, and each hash of 4 bytes has a row that keeps
// the latest positions where they occurred, each with a tag of more hash bits.
#pragma once

#include "tools/rar/HugePageAllocator.h"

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

    /// The longest row: how many candidates one search can weigh.
    static constexpr unsigned kMaxRowLength = 32;

    /// `dictionary` is a power of two: no match reaches further back. The buffer holds `capacity` bytes.
    /// Each row keeps the latest `rowLength` positions (a power of two up to kMaxRowLength); the rows are
    /// sized for `expectedSize` bytes of input.
    MatchFinder(std::uint32_t dictionary, std::size_t capacity, std::uint64_t expectedSize,
                unsigned rowLength);

    std::uint8_t* data() { return buffer_.data(); }
    std::size_t capacity() const { return buffer_.size(); }

    /// Enters `position`, whose 4 bytes must be in the buffer, in its row.
    void Insert(std::uint32_t position) {
        const std::uint32_t hash = Hash(position);
        const std::size_t row = hash >> rowShift_;
        const unsigned slot = (newest_[row] + 1) & rowMask_;
        newest_[row] = static_cast<std::uint8_t>(slot);
        positions_[row * rowLength_ + slot] = position;
        tags_[row * rowLength_ + slot] = Tag(hash);
    }
    /// Starts fetching the row of `position`, whose 4 bytes must be in the buffer, for a search soon after.
    void Prefetch(std::uint32_t position) const {
        const std::size_t row = (Hash(position) >> rowShift_) * rowLength_;
        __builtin_prefetch(positions_.data() + row);
        __builtin_prefetch(tags_.data() + row);
    }
    /// The longest match for `position` among the `depth` latest positions of its row, up to `limit` bytes
    /// and no further back than the dictionary; a candidate as long as `nice` ends the search. Call before
    /// Insert(position).
    Match Longest(std::uint32_t position, std::uint32_t limit, unsigned depth, std::uint32_t nice) const;
    /// Like Longest, but every candidate longer than those before it goes into `out` (room for
    /// kMaxRowLength), nearest first for each length: the lengths rise. Returns how many.
    unsigned Matches(std::uint32_t position, std::uint32_t limit, unsigned depth, std::uint32_t nice,
                     Match* out) const;
    /// How many bytes at `position` repeat those `distance` back, up to `limit`.
    std::uint32_t LengthAt(std::uint32_t position, std::uint32_t distance, std::uint32_t limit) const;
    /// Drops the first `amount` bytes (a multiple of the dictionary): positions shift down by it.
    void Slide(std::uint32_t amount, std::size_t keep);

  private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    /// The row's candidates for `position` with the right tag, newest first, their bytes prefetched.
    unsigned Candidates(std::uint32_t position, unsigned depth, std::uint32_t* out) const;

    std::uint32_t Hash(std::uint32_t position) const {
        std::uint32_t word = 0;
        for (int i = 3; i >= 0; --i)
            word = (word << 8) | buffer_[position + i];
        return word * 2654435761u;
    }
    // The 8 hash bits below the row's.
    std::uint8_t Tag(std::uint32_t hash) const { return static_cast<std::uint8_t>(hash >> (rowShift_ - 8)); }

    std::vector<std::uint8_t, HugePageAllocator<std::uint8_t>> buffer_;
    std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>> positions_;
    std::vector<std::uint8_t, HugePageAllocator<std::uint8_t>> tags_;
    std::vector<std::uint8_t, HugePageAllocator<std::uint8_t>>
        newest_; // each row's slot of its latest position
    std::uint32_t dictionary_;
    unsigned rowLength_;
    unsigned rowMask_;
    unsigned rowShift_;
};

} // namespace rar
