// tools/rar/tests/MatchFinderTest.cpp: every match the finder offers is real (the bytes repeat, the distance
// stays within the window, the length within the limit), also after the window slides; and the repeats
// it must see, up to exactly a dictionary back, are seen. Over a table of data kinds and two row lengths.
#include "SampleData.h"

#include "tools/rar/MatchFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace rar {
namespace {

constexpr std::uint32_t kDictionary = 1u << 17;
constexpr std::uint32_t kLimit = 300;
constexpr std::uint32_t kNice = 96;
constexpr std::uint32_t kCapacity = 2 * kDictionary + kLimit;

struct Case {
    const char* name;
    std::string data;
    std::uint64_t from;     // from this offset on, the finder must see the repeat (nearly everywhere)
    std::uint32_t distance; // this far back, or 0 if it need not find anything
};

std::string Repeated(const std::string& piece, std::size_t size) {
    std::string data;
    while (data.size() < size)
        data += piece;
    data.resize(size);
    return data;
}

// A random piece, then zeros up to `distance`, then the piece again: the zeros share one row, so the
// piece's positions stay in theirs.
std::string PieceAgainAfter(std::uint32_t distance) {
    const std::string piece = test::RandomBytes(1000, 3);
    return piece + std::string(distance - piece.size(), '\0') + piece;
}

std::vector<Case> Cases() {
    return {
        {"zeros", std::string(20000, '\0'), 1, 1},
        {"random", test::RandomBytes(100000, 1), 0, 0},
        {"text over three windows", test::Text(3 * kDictionary), 0, 0},
        {"long repeats over three windows", Repeated(test::RandomBytes(5000, 2), 3 * kDictionary), 5000,
         5000},
        {"a repeat exactly a window back", PieceAgainAfter(kDictionary), kDictionary, kDictionary},
        {"a repeat one byte beyond the window", PieceAgainAfter(kDictionary + 1), 0, 0},
    };
}

std::uint32_t CommonLength(const std::string& data, std::uint64_t at, std::uint64_t back,
                           std::uint32_t limit) {
    std::uint32_t length = 0;
    while (length < limit && data[at + length] == data[back + length])
        ++length;
    return length;
}

class MatchFinderTest : public testing::TestWithParam<unsigned> {};

TEST_P(MatchFinderTest, MatchesAreRealAndRepeatsAreFound) {
    const unsigned rowLength = GetParam();
    for (const Case& item : Cases()) {
        SCOPED_TRACE(item.name);
        const std::string& data = item.data;
        MatchFinder finder(kDictionary, kCapacity, data.size(), rowLength);
        std::uint64_t base = 0; // stream offset of the buffer's first byte
        std::uint32_t fill = 0;
        std::uint32_t position = 0;
        unsigned failures = 0;
        std::uint64_t repeats = 0; // positions where the repeat at the case's distance is 4 bytes or more
        std::uint64_t seen = 0;    // of them, those where the finder offered as much
        while (failures < 5) {
            const auto take = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(kCapacity - fill, data.size() - base - fill));
            std::memcpy(finder.data() + fill, data.data() + base + fill, take);
            fill += take;
            if (position + 4 > fill)
                break;
            const std::uint64_t at = base + position;
            const std::uint32_t limit = std::min(kLimit, fill - position);
            const MatchFinder::Match found = finder.Longest(position, limit, rowLength, kNice);
            if (found.length > 0) {
                const bool isReal = found.distance >= 1 && found.distance <= kDictionary &&
                                    found.distance <= at && found.length <= limit &&
                                    std::memcmp(&data[at], &data[at - found.distance], found.length) == 0;
                if (!isReal)
                    ADD_FAILURE() << "at " << at << ": " << found.length << " bytes from " << found.distance
                                  << " back";
                failures += isReal ? 0 : 1;
            }
            if (item.distance > 0 && at >= item.from) {
                const std::uint32_t expected =
                    std::min(CommonLength(data, at, at - item.distance, limit), kNice);
                if (expected >= 4) {
                    ++repeats;
                    seen += found.length >= expected ? 1 : 0;
                }
            }
            finder.Insert(position);
            if (++position == 2 * kDictionary) {
                finder.Slide(kDictionary, fill - kDictionary);
                base += kDictionary;
                fill -= kDictionary;
                position -= kDictionary;
            }
        }
        EXPECT_EQ(base + position + 3, data.size());
        // A row forgets its oldest positions when it fills: the few that share the zeros' row are lost.
        EXPECT_GE(seen * 100, repeats * 99);
        EXPECT_EQ(repeats > 0, item.distance > 0);
    }
}

INSTANTIATE_TEST_SUITE_P(RowLengths, MatchFinderTest, testing::Values(4u, 32u));

} // namespace
} // namespace rar
