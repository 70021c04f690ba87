// tools/rar/BitStream.h: the bit strings of compressed RAR 5.0 blocks, most significant bit first. The
// reader works on one block held in memory and never reads past it; the writer appends to a byte vector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rar {

class BitReader {
  public:
    /// `data` holds the block followed by kPadding readable bytes (zeros), so peeks need no bounds
    /// check; `endBit` is where the block's bits end.
    /// More than any one symbol or table entry can read past the end before the caller checks IsValid.
    static constexpr std::size_t kPadding = 32;

    BitReader(const std::uint8_t* data, std::size_t endBit) : data_(data), endBit_(endBit) {}

    /// The next 16 bits (zeros past the block), without consuming them.
    std::uint32_t Peek16() const {
        const std::uint8_t* at = data_ + position_ / 8;
        const std::uint32_t word = (std::uint32_t{at[0]} << 16) | (std::uint32_t{at[1]} << 8) | at[2];
        return (word >> (8 - position_ % 8)) & 0xFFFF;
    }
    /// Up to 16 bits.
    std::uint32_t Read(unsigned count) {
        const std::uint32_t value = count == 0 ? 0 : Peek16() >> (16 - count);
        position_ += count;
        return value;
    }
    /// Up to 32 bits.
    std::uint32_t ReadLong(unsigned count) {
        if (count <= 16)
            return Read(count);
        const std::uint32_t high = Read(count - 16);
        return (high << 16) | Read(16);
    }
    void Skip(unsigned count) { position_ += count; }
    /// False once a read went past the block's last bit.
    bool IsValid() const { return position_ <= endBit_; }
    bool IsAtEnd() const { return position_ >= endBit_; }

  private:
    const std::uint8_t* data_;
    std::size_t endBit_;
    std::size_t position_ = 0;
};

class BitWriter {
  public:
    /// Appends the low `count` bits of `value` (count up to 32).
    void Write(std::uint32_t value, unsigned count) {
        for (unsigned left = count; left > 0;) {
            const unsigned take = left > 24 ? 24 : left;
            left -= take;
            accumulator_ = (accumulator_ << take) | ((value >> left) & ((1u << take) - 1));
            pending_ += take;
            while (pending_ >= 8) {
                pending_ -= 8;
                bytes_.push_back(static_cast<std::uint8_t>(accumulator_ >> pending_));
            }
        }
    }
    std::size_t BitCount() const { return bytes_.size() * 8 + pending_; }
    /// Pads the last byte with zero bits and hands over the bytes.
    std::vector<std::uint8_t> Finish() {
        if (pending_ > 0)
            bytes_.push_back(static_cast<std::uint8_t>(accumulator_ << (8 - pending_)));
        pending_ = 0;
        return std::move(bytes_);
    }

  private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t accumulator_ = 0;
    unsigned pending_ = 0;
};

} // namespace rar
