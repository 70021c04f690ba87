// tools/rar/Incompressible.cpp: the order-0 entropy of the sample, then, as that cannot see repeats, how
// often its 4-byte strings recur. Code and text stay well below 7 bits a byte; compressed data sits within a
// few hundredths of 8 and hardly ever repeats 4 bytes.
#include "tools/rar/Incompressible.h"

#include <array>
#include <cmath>
#include <cstring>

namespace rar {

static constexpr std::size_t kLeastSample = std::size_t{4} << 10;
static constexpr double kIncompressibleBits = 7.9;

static double BitsPerByte(const std::uint8_t* data, std::size_t size) {
    // Four sets of counters, so that a run of one byte value does not wait on one counter.
    std::array<std::array<std::uint32_t, 256>, 4> counts{};
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        for (std::size_t lane = 0; lane < 4; ++lane)
            ++counts[lane][data[i + lane]];
    }
    for (; i < size; ++i)
        ++counts[0][data[i]];
    double bits = 0;
    const auto total = static_cast<double>(size);
    for (unsigned byte = 0; byte < 256; ++byte) {
        const std::uint32_t count = counts[0][byte] + counts[1][byte] + counts[2][byte] + counts[3][byte];
        if (count > 0)
            bits -= count * std::log2(count / total);
    }
    return bits / total;
}

// Whether more than one position in a hundred repeats the 4 bytes last seen under its hash. The table keeps
// the 4 bytes themselves, so that a look needs no second read of the sample.
static bool Repeats(const std::uint8_t* data, std::size_t size) {
    constexpr unsigned kHashBits = 14;
    std::array<std::uint32_t, std::size_t{1} << kHashBits> latest{};
    std::size_t repeats = 0;
    for (std::size_t i = 0; i + 4 <= size; ++i) {
        std::uint32_t word = 0;
        std::memcpy(&word, data + i, 4);
        std::uint32_t& earlier = latest[(word * 2654435761u) >> (32 - kHashBits)];
        repeats += earlier == word ? 1 : 0;
        earlier = word;
    }
    return repeats * 100 > size;
}

bool LooksIncompressible(const std::uint8_t* data, std::size_t size) {
    return size >= kLeastSample && BitsPerByte(data, size) >= kIncompressibleBits && !Repeats(data, size);
}

} // namespace rar
