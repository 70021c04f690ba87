// tools/rar/tests/Crc32Test.cpp: the CRC-32 against the check value and a bit-by-bit reference, at every
// length and alignment around the table's 8-byte steps and the folding's 16- and 64-byte blocks, and
// continued in pieces.
#include "tools/rar/Crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace rar::crc32 {
namespace {

std::uint32_t Reference(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

std::string Bytes(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i)
        bytes += static_cast<char>(i * 131 + 7);
    return bytes;
}

TEST(Crc32, MatchesTheCheckValues) {
    EXPECT_EQ(Of("123456789"), 0xCBF43926u);
    EXPECT_EQ(Of(""), 0u);
    EXPECT_EQ(Of("Hello, RAR5!\n"), 0x209B3B07u);
}

TEST(Crc32, MatchesTheBitwiseReferenceAtEveryLengthAndAlignment) {
    const std::string data = Bytes(300);
    for (std::size_t start = 0; start < 16; ++start)
        for (std::size_t size = 0; start + size <= data.size(); ++size) {
            const std::string_view part = std::string_view(data).substr(start, size);
            ASSERT_EQ(Of(part), Reference(part)) << "start " << start << " size " << size;
        }
}

TEST(Crc32, ContinuesAcrossPieces) {
    const std::string data = Bytes(1000);
    const std::uint32_t whole = Of(data);
    for (std::size_t split : {0, 1, 7, 8, 9, 500, 999, 1000}) {
        const std::uint32_t first = Update(0, data.data(), split);
        EXPECT_EQ(Update(first, data.data() + split, data.size() - split), whole) << split;
    }
}

} // namespace
} // namespace rar::crc32
