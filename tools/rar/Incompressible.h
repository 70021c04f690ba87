// tools/rar/Incompressible.h: a cheap look at the start of a file that tells already compressed or random
// data (media, archives, other installers), which no compression shrinks, so that it is stored at once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rar {

/// How much of a file's start the look takes.
inline constexpr std::size_t kIncompressibleSample = std::size_t{32} << 10;

/// True when `size` bytes (a file's start) hold nearly 8 bits of information a byte, even counted byte by
/// byte: then no match or code of ours would make them smaller. Too short a sample tells nothing: false.
bool LooksIncompressible(const std::uint8_t* data, std::size_t size);

} // namespace rar
