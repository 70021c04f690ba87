// tools/rar/tests/IncompressibleTest.cpp: the look at a file's start tells random and compressed bytes from
// text, code and runs, and says nothing about samples too short to tell.
#include "SampleData.h"

#include "tools/rar/Incompressible.h"

#include <gtest/gtest.h>

namespace rar {
namespace {

// Every byte value equally often, as in random data, yet each piece repeats.
std::string RepeatedRandom(std::size_t piece) {
    const std::string bytes = test::RandomBytes(piece, 4);
    std::string repeated;
    while (repeated.size() < kIncompressibleSample)
        repeated += bytes;
    return repeated;
}

TEST(Incompressible, TellsRandomAndCompressedBytesFromTheRest) {
    struct Case {
        const char* name;
        std::string bytes;
        bool isIncompressible;
    };
    const Case cases[] = {
        {"random", test::RandomBytes(kIncompressibleSample, 1), true},
        {"random, shorter than a sample", test::RandomBytes(5000, 2), true},
        {"random, too short to tell", test::RandomBytes(4000, 3), false},
        {"text", test::Text(kIncompressibleSample), false},
        {"x86 code", test::X86(kIncompressibleSample), false},
        {"zeros", std::string(kIncompressibleSample, '\0'), false},
        {"random 16 KiB repeated", RepeatedRandom(16 << 10), false},
        {"random 1 KiB repeated", RepeatedRandom(1 << 10), false},
    };
    for (const Case& c : cases) {
        const std::string& bytes = c.bytes;
        EXPECT_EQ(LooksIncompressible(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                      std::min(bytes.size(), kIncompressibleSample)),
                  c.isIncompressible)
            << c.name;
    }
}

} // namespace
} // namespace rar
