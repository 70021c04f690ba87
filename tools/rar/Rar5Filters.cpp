// tools/rar/Rar5Filters.cpp: the transforms, byte for byte as the decoders of the format apply them.
#include "tools/rar/Rar5Filters.h"

#include <cstring>

namespace rar::filters {

static std::uint32_t LoadLe32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) |
           (std::uint32_t{at[3]} << 24);
}

static void StoreLe32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

static bool IsX86Opcode(Type type, std::uint8_t byte) {
    return byte == 0xE8 || (type == Type::E8E9 && byte == 0xE9);
}

static constexpr std::uint32_t kFileSpan = 1u << 24;

// Undoes ForwardX86 on an E8 or E8E9 range. Each opcode's four-byte operand is read, and position
// is the operand's file offset modulo 16 MiB. An operand with its top bit set becomes address + 16
// MiB when address + position clears that bit. An operand below 16 MiB becomes address - position.
// Any other operand stays as it is. An opcode in the last four bytes of the range is never
// rewritten.
static void ReverseX86(Type type, std::uint8_t* data, std::size_t length, std::uint64_t start) {
    for (std::size_t i = 0; i + 4 < length;) {
        const std::uint8_t opcode = data[i++];
        if (!IsX86Opcode(type, opcode))
            continue;
        const auto position = static_cast<std::uint32_t>((start + i) % kFileSpan);
        const std::uint32_t address = LoadLe32(data + i);
        if (address >= 0x80000000u) {
            if (((address + position) & 0x80000000u) == 0)
                StoreLe32(data + i, address + kFileSpan);
        } else if (address < kFileSpan) {
            StoreLe32(data + i, address - position);
        }
        // Skipping the operand, whether or not it changed, keeps this scan and the forward scan
        // stopping at the same opcodes.
        i += 4;
    }
}

// Example at position 100: relative -40 is stored as 60, and ReverseX86 gives 60 - 100 = -40.
// Relative 16 MiB - 50 is stored as -50, and since -50 + 100 clears the top bit, ReverseX86 adds
// 16 MiB back. Operands outside both ranges stay as they are.
void ForwardX86(Type type, std::uint8_t* data, std::size_t length, std::uint64_t start) {
    for (std::size_t i = 0; i + 4 < length;) {
        const std::uint8_t opcode = data[i++];
        if (!IsX86Opcode(type, opcode))
            continue;
        const auto position = static_cast<std::int64_t>((start + i) % kFileSpan);
        const auto relative = static_cast<std::int64_t>(static_cast<std::int32_t>(LoadLe32(data + i)));
        if (relative >= -position && relative < kFileSpan - position)
            StoreLe32(data + i, static_cast<std::uint32_t>(relative + position));
        else if (relative >= kFileSpan - position && relative < kFileSpan)
            StoreLe32(data + i, static_cast<std::uint32_t>(relative - kFileSpan));
        i += 4;
    }
}

// For DELTA, `source` is grouped by channel: every byte of channel 0 comes first, then channel 1,
// and so on. Each output byte is the previous output of its channel minus the next source byte.
// With 2 channels and 4 bytes, source[0] and source[1] go to target[0] and target[2].
void Reverse(Type type, unsigned channels, const std::uint8_t* source, std::uint8_t* target,
             std::size_t length, std::uint64_t start) {
    switch (type) {
    case Type::Delta: {
        std::size_t from = 0;
        for (unsigned channel = 0; channel < channels; ++channel) {
            std::uint8_t previous = 0;
            for (std::size_t at = channel; at < length; at += channels) {
                previous = static_cast<std::uint8_t>(previous - source[from++]);
                target[at] = previous;
            }
        }
        return;
    }
    case Type::E8:
    case Type::E8E9:
        std::memcpy(target, source, length);
        ReverseX86(type, target, length, start);
        return;
    case Type::Arm:
        std::memcpy(target, source, length);
        // Only four-byte words aligned to the range start whose fourth byte is 0xEB are changed.
        // Their 24-bit field loses (start + i) / 4, wrapping modulo 2^24 because only three bytes
        // are stored back.
        for (std::size_t i = 0; i + 3 < length; i += 4) {
            if (target[i + 3] != 0xEB)
                continue;
            std::uint32_t value =
                target[i] | (std::uint32_t{target[i + 1]} << 8) | (std::uint32_t{target[i + 2]} << 16);
            value -= static_cast<std::uint32_t>((start + i) / 4);
            target[i] = static_cast<std::uint8_t>(value);
            target[i + 1] = static_cast<std::uint8_t>(value >> 8);
            target[i + 2] = static_cast<std::uint8_t>(value >> 16);
        }
        return;
    }
}

bool LooksLikeX86(const std::uint8_t* data, std::size_t length) {
    std::size_t calls = 0;
    // Overlapping windows are counted, so every byte offset is tested. Example: 64 KiB needs at
    // least 128 hits.
    for (std::size_t i = 0; i + 5 <= length; ++i) {
        if ((data[i] == 0xE8 || data[i] == 0xE9) && (data[i + 4] == 0x00 || data[i + 4] == 0xFF))
            ++calls;
    }
    // Random bytes give about one in 16 384, x86 code one in a few hundred; ranges of code with more data
    // between (one in 2048) lost more on the rewritten data than they gained.
    return calls >= 16 && calls * 512 >= length;
}

} // namespace rar::filters
