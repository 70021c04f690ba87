// tools/rar/tests/MemoryFiles.h: archive files held in memory, for reader and writer tests.
#pragma once

#include "tools/rar/Streams.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace rar::test {

// Serves reads from a string it owns, with one read position that Seek may set anywhere and that
// Read then clamps.
class MemoryInput final : public InputFile {
  public:
    explicit MemoryInput(std::string bytes) : bytes_(std::move(bytes)) {}

    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        // The inner min makes a position at or past the end give zero bytes instead of an
        // underflowing subtraction. For example, with 10 bytes, position 8 and a request for 5,
        // take is 2.
        const std::size_t take = std::min(size, bytes_.size() - std::min(position_, bytes_.size()));
        std::memcpy(buffer, bytes_.data() + position_, take);
        position_ += take;
        return take;
    }
    common::Status Seek(std::uint64_t offset) override {
        // No bounds check here: a position past the end only makes later reads return 0.
        position_ = static_cast<std::size_t>(offset);
        return common::Status::Ok();
    }
    common::Result<std::uint64_t> Size() override { return static_cast<std::uint64_t>(bytes_.size()); }

  private:
    std::string bytes_;
    std::size_t position_ = 0;
};

/// Writes into a string it does not own; seeking back overwrites.
class MemoryOutput final : public OutputFile {
  public:
    // Keeps a reference, so the string must outlive this object.
    explicit MemoryOutput(std::string& bytes) : bytes_(bytes) {}

    common::Status Write(const void* data, std::size_t size) override {
        // A write that reaches past the current end grows the string first. For example, writing 3
        // bytes at position 5 of a 6-byte string leaves it 8 bytes long.
        if (bytes_.size() < position_ + size)
            bytes_.resize(position_ + size);
        std::memcpy(bytes_.data() + position_, data, size);
        position_ += size;
        return common::Status::Ok();
    }
    common::Status Seek(std::uint64_t offset) override {
        // Seeking to exactly the end is allowed and only beyond it fails, so Write never leaves a
        // gap of unwritten bytes.
        if (offset > bytes_.size())
            return common::Status::Error(common::ErrorCode::InvalidData, "seek past the end");
        position_ = static_cast<std::size_t>(offset);
        return common::Status::Ok();
    }
    // Cuts the string at the current position, dropping whatever lay beyond it after a seek back.
    common::Status Truncate() override {
        bytes_.resize(position_);
        return common::Status::Ok();
    }
    // Neither a modification time nor closing has any effect on a string, so both just succeed.
    common::Status SetModificationTime(std::uint64_t) override { return common::Status::Ok(); }
    common::Status Close() override { return common::Status::Ok(); }

  private:
    std::string& bytes_;
    std::size_t position_ = 0;
};

/// A source that yields `size` bytes of a repeating pattern, or fewer if it is told to run short.
class PatternSource final : public InputStream {
  public:
    // left_ counts the bytes still to give, and at_ is the offset of the next one, so Byte can
    // recompute any earlier byte for comparison.
    explicit PatternSource(std::uint64_t size, std::uint8_t seed = 1) : left_(size), seed_(seed) {}

    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(size, left_));
        auto* bytes = static_cast<std::uint8_t*>(buffer);
        for (std::size_t i = 0; i < take; ++i)
            bytes[i] = Byte(at_ + i);
        at_ += take;
        left_ -= take;
        return take;
    }
    std::uint8_t Byte(std::uint64_t offset) const {
        // Depends only on offset and seed, so a test can check any byte without keeping the
        // stream. For example, offset 1 with seed 1 gives 31 + 1 + 0 = 32.
        return static_cast<std::uint8_t>(offset * 31 + seed_ + offset / 251);
    }

  private:
    std::uint64_t left_;
    std::uint64_t at_ = 0;
    std::uint8_t seed_;
};

// Turns hex text into bytes, skipping spaces and newlines between pairs. OR-ing with 0x20 lowers a
// letter, so 'A' and 'a' both give 10.
inline std::string Hex(std::string_view hex) {
    std::string bytes;
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::size_t i = 0;
    // Two characters must remain for a pair, so a single final character is not read.
    while (i + 1 < hex.size()) {
        if (hex[i] == ' ' || hex[i] == '\n') {
            ++i;
            continue;
        }
        bytes += static_cast<char>(nibble(hex[i]) << 4 | nibble(hex[i + 1]));
        i += 2;
    }
    return bytes;
}

} // namespace rar::test
