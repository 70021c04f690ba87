// tools/rar/Crc32.cpp: two ways to the same CRC. Where the processor multiplies without carries
// (PCLMULQDQ), 64-byte blocks are folded four lanes at a time and reduced at the end, which keeps the
// checksum well below the cost of AES and the disk; elsewhere, and for the short tail, a slice-by-8 table.
#include "tools/rar/Crc32.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace rar::crc32 {

using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

static constexpr Tables MakeTables() {
    Tables tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        tables[0][i] = crc;
    }
    for (std::size_t t = 1; t < 8; ++t)
        for (std::uint32_t i = 0; i < 256; ++i)
            tables[t][i] = (tables[t - 1][i] >> 8) ^ tables[0][tables[t - 1][i] & 0xFF];
    return tables;
}

static constexpr Tables kTables = MakeTables();

// `state` is the CRC register (the CRC value inverted).
static std::uint32_t UpdateByTable(std::uint32_t state, const std::uint8_t* bytes, std::size_t size) {
    while (size >= 8) {
        const std::uint32_t low = state ^ (bytes[0] | std::uint32_t{bytes[1]} << 8 |
                                           std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
        state = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF] ^
                kTables[4][low >> 24] ^ kTables[3][bytes[4]] ^ kTables[2][bytes[5]] ^ kTables[1][bytes[6]] ^
                kTables[0][bytes[7]];
        bytes += 8;
        size -= 8;
    }
    while (size-- > 0)
        state = (state >> 8) ^ kTables[0][(state ^ *bytes++) & 0xFF];
    return state;
}

#if defined(__x86_64__)

#define PAKRONA_CLMUL __attribute__((target("pclmul,sse4.1")))

// Folding constants of the bit-reflected polynomial: x^(n) mod P for the distances of a 4-lane fold
// (512 bits), a 1-lane fold (128 bits) and the 64-bit step; then P itself and the Barrett quotient.
PAKRONA_CLMUL static __m128i FoldAcross(__m128i lane, __m128i constants, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

PAKRONA_CLMUL static __m128i Load(const std::uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// `size` is at least 64 and a multiple of 16.
PAKRONA_CLMUL static std::uint32_t UpdateByFolding(std::uint32_t state, const std::uint8_t* bytes,
                                                   std::size_t size) {
    const __m128i fourLanes = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
    const __m128i oneLane = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    const __m128i lastStep = _mm_set_epi64x(0, 0x163cd6124);
    const __m128i polynomial = _mm_set_epi64x(0x1f7011641, 0x1db710641);
    const __m128i low32Mask = _mm_setr_epi32(-1, 0, -1, 0);

    __m128i lane0 = _mm_xor_si128(Load(bytes), _mm_cvtsi32_si128(static_cast<int>(state)));
    __m128i lane1 = Load(bytes + 16);
    __m128i lane2 = Load(bytes + 32);
    __m128i lane3 = Load(bytes + 48);
    bytes += 64;
    size -= 64;
    for (; size >= 64; bytes += 64, size -= 64) {
        lane0 = FoldAcross(lane0, fourLanes, Load(bytes));
        lane1 = FoldAcross(lane1, fourLanes, Load(bytes + 16));
        lane2 = FoldAcross(lane2, fourLanes, Load(bytes + 32));
        lane3 = FoldAcross(lane3, fourLanes, Load(bytes + 48));
    }
    __m128i folded = FoldAcross(lane0, oneLane, lane1);
    folded = FoldAcross(folded, oneLane, lane2);
    folded = FoldAcross(folded, oneLane, lane3);
    for (; size >= 16; bytes += 16, size -= 16)
        folded = FoldAcross(folded, oneLane, Load(bytes));

    // 128 bits to 64, then to 32 by Barrett reduction.
    __m128i value = _mm_xor_si128(_mm_srli_si128(folded, 8), _mm_clmulepi64_si128(folded, oneLane, 0x10));
    value = _mm_xor_si128(_mm_srli_si128(value, 4),
                          _mm_clmulepi64_si128(_mm_and_si128(value, low32Mask), lastStep, 0x00));
    __m128i quotient = _mm_clmulepi64_si128(_mm_and_si128(value, low32Mask), polynomial, 0x10);
    quotient = _mm_clmulepi64_si128(_mm_and_si128(quotient, low32Mask), polynomial, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(value, quotient), 1));
}

static bool CanFold() {
    static const bool canFold = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return canFold;
}

#endif

std::uint32_t Update(std::uint32_t crc, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t state = ~crc;
#if defined(__x86_64__)
    if (size >= 64 && CanFold()) {
        const std::size_t folded = size & ~std::size_t{15};
        state = UpdateByFolding(state, bytes, folded);
        bytes += folded;
        size -= folded;
    }
#endif
    return ~UpdateByTable(state, bytes, size);
}

} // namespace rar::crc32
