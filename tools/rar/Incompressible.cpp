// tools/rar/Incompressible.cpp: the order-0 entropy of the sample, then, as that cannot see repeats, how
// often its 4-byte strings recur. Code and text stay well below 7 bits a byte; compressed data sits within a
// few hundredths of 8 and hardly ever repeats 4 bytes.
#include "tools/rar/Incompressible.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace rar {

static constexpr std::size_t kLeastSample = std::size_t{4} << 10;
static constexpr double kIncompressibleBits = 7.9;

static double BitsPerByte(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint32_t, 256> counts{};
    for (std::size_t i = 0; i < size; ++i)
        ++counts[data[i]];
    double bits = 0;
    const auto total = static_cast<double>(size);
    for (const std::uint32_t count : counts) {
        if (count > 0)
            bits -= count * std::log2(count / total);
    }
    return bits / total;
}

// Whether more than one position in a hundred repeats the 4 bytes last seen under its hash.
static bool Repeats(const std::uint8_t* data, std::size_t size) {
    constexpr unsigned kHashBits = 12;
    std::vector<std::uint32_t> latest(std::size_t{1} << kHashBits, UINT32_MAX);
    std::size_t repeats = 0;
    for (std::size_t i = 0; i + 4 <= size; ++i) {
        std::uint32_t word = 0;
        std::memcpy(&word, data + i, 4);
        std::uint32_t& earlier = latest[(word * 2654435761u) >> (32 - kHashBits)];
        if (earlier != UINT32_MAX && std::memcmp(data + earlier, data + i, 4) == 0)
            ++repeats;
        earlier = static_cast<std::uint32_t>(i);
    }
    return repeats * 100 > size;
}

bool LooksIncompressible(const std::uint8_t* data, std::size_t size) {
    return size >= kLeastSample && BitsPerByte(data, size) >= kIncompressibleBits && !Repeats(data, size);
}

} // namespace rar
