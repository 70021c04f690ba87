// Tests of the registry tree's node keys: their kinds and the redrawing of taken keys.
#include "script/editor/RegistryNodeKeys.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

namespace script {
namespace {

// Each case pairs a node key with the kind it must be read as. In these literals "\\\\" is two
// backslashes in the key, so the one-backslash case shows the separator must be doubled. The last
// two cases show the prefix needs digits after it, and digits only.
TEST(RegistryNodeKeysTest, TheKeyTellsTheKindOfNode) {
    struct Case {
        std::string key;
        RegistryNodeKind kind;
    };
    const Case cases[] = {
        {"vba", RegistryNodeKind::Root},
        {"root2_1\\\\key0", RegistryNodeKind::Key},
        {"root3_2\\\\param65535", RegistryNodeKind::Parameter},
        {"root4_3\\\\value17", RegistryNodeKind::Value},
        {"root2_1\\key5", RegistryNodeKind::Other}, // one backslash
        {"root4_3\\\\value", RegistryNodeKind::Other},
        {"root4_3\\\\value1x", RegistryNodeKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegistryNodeKindOf(c.key), c.kind) << c.key;
}

// DrawRegistryNodeKeys takes one number per kind, in the order key, parameter, value. If a drawn
// key is taken, that key and every key after it are drawn again. For "a taken key": 1, 2, 3 give
// key1, which is taken, so 4, 5 and 6 replace all three. A taken value is redrawn alone, as many
// times as it stays taken: 3, then 9.
TEST(RegistryNodeKeysTest, ATakenCandidateIsDrawnAgainWithTheOnesAfterIt) {
    struct Case {
        const char* what;
        std::deque<int> draws;
        std::set<std::string> taken;
        RegistryNodeKeys expected;
        // How many queued numbers must stay undrawn. This checks the exact count of draws: in
        // "nothing taken" the 99 is left over, so only three numbers were drawn.
        std::size_t drawsLeft;
    };
    const Case cases[] = {
        {"nothing taken",
         {1, 2, 3, 99},
         {},
         {"root2_1\\\\key1", "root3_2\\\\param2", "root4_3\\\\value3"},
         1},
        {"a taken key draws all three",
         {1, 2, 3, 4, 5, 6},
         {"root2_1\\\\key1"},
         {"root2_1\\\\key4", "root3_2\\\\param5", "root4_3\\\\value6"},
         0},
        {"a taken parameter draws parameter and value",
         {1, 2, 3, 7, 8},
         {"root3_2\\\\param2"},
         {"root2_1\\\\key1", "root3_2\\\\param7", "root4_3\\\\value8"},
         0},
        {"a taken value draws the value until it is free",
         {1, 2, 3, 3, 9},
         {"root4_3\\\\value3"},
         {"root2_1\\\\key1", "root3_2\\\\param2", "root4_3\\\\value9"},
         0},
        {"numbers are shared across kinds",
         {5, 5, 5},
         {"root2_1\\\\key4", "root3_2\\\\param4"},
         {"root2_1\\\\key5", "root3_2\\\\param5", "root4_3\\\\value5"},
         0},
    };
    for (const Case& c : cases) {
        // A copy of the queue, because the cases are const and the generator pops from the front.
        std::deque<int> draws = c.draws;
        const RegistryNodeKeys keys = DrawRegistryNodeKeys(
            [&] {
                const int next = draws.front();
                draws.pop_front();
                return next;
            },
            [&](std::string_view key) { return c.taken.contains(std::string(key)); });
        EXPECT_EQ(keys.key, c.expected.key) << c.what;
        EXPECT_EQ(keys.parameter, c.expected.parameter) << c.what;
        EXPECT_EQ(keys.value, c.expected.value) << c.what;
        EXPECT_EQ(draws.size(), c.drawsLeft) << c.what;
    }
}

} // namespace
} // namespace script
