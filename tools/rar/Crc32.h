// tools/rar/Crc32.h: the CRC-32 of zlib and ZIP (reflected 0xEDB88320), the checksum RAR stores for
// headers and file data. A checksum, not cryptography, so it is ours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rar::crc32 {

/// Continues `crc` (0 for a fresh start) over the bytes; Update(Update(0, a), b) == Update(0, a + b).
std::uint32_t Update(std::uint32_t crc, const void* data, std::size_t size);

inline std::uint32_t Of(std::string_view bytes) {
    return Update(0, bytes.data(), bytes.size());
}

} // namespace rar::crc32
