// tools/rar/Rar5Filters.h: the filters of compressed RAR 5.0 data, which the decoder applies to a range of
// its output once the range is complete: DELTA for tables of samples, E8 and E8E9 for x86 code, ARM for
// ARM code. The encoder applies the forward form of E8 before matching.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rar::filters {

enum class Type : std::uint8_t { Delta = 0, E8 = 1, E8E9 = 2, Arm = 3 };

inline constexpr std::uint32_t kMaxLength = 0x400000;

/// Undoes a filter: `source` holds the range as decoded (`length` bytes from file offset `start`),
/// `target` receives the original bytes. `channels` counts DELTA's channels (1 to 32).
void Reverse(Type type, unsigned channels, const std::uint8_t* source, std::uint8_t* target,
             std::size_t length, std::uint64_t start);

/// The forward x86 transform (E8 or E8E9) in place, for the range at file offset `start`.
void ForwardX86(Type type, std::uint8_t* data, std::size_t length, std::uint64_t start);

/// True when the range looks like x86 code, so that the filter pays: many CALL/JMP opcodes followed by
/// near addresses.
bool LooksLikeX86(const std::uint8_t* data, std::size_t length);

} // namespace rar::filters
