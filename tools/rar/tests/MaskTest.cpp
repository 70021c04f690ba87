// tools/rar/tests/MaskTest.cpp: the masks the builder passes ("setup*.00") and the Windows rules around
// them: case, Cyrillic, "?", "*.*" and "x.*".
#include "tools/rar/Mask.h"

#include <gtest/gtest.h>

namespace rar::mask {
namespace {

// Each row gives a name, a mask and whether they should match. The rows show four rules: matching
// ignores case, also for Cyrillic letters. "?" stands for one character even when UTF-8 spends two
// bytes on it, as with "Ж". "*.*" accepts names with no dot at all. "readme.*" accepts "readme"
// itself but not "readme2".
TEST(Mask, MatchesAsWindowsDoes) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    const Case cases[] = {
        {"setup1.00", "setup*.00", true},
        {"setup25.00", "setup*.00", true},
        {"SETUP3.00", "setup*.00", true},
        {"setup.00", "setup*.00", true},
        {"setup1.000", "setup*.00", false},
        {"setup1.00.bak", "setup*.00", false},
        {"xsetup1.00", "setup*.00", false},
        {"setup.rar", "setup*.00", false},
        {"a.txt", "?.txt", true},
        {"ab.txt", "?.txt", false},
        {"Ж.txt", "?.txt", true},
        {"Привет.TXT", "привет.txt", true},
        {"noext", "*.*", true},
        {"a.b.c", "*.*", true},
        {"readme", "readme.*", true},
        {"readme.md", "readme.*", true},
        {"readme2", "readme.*", false},
        {"anything", "*", true},
        {"", "*", true},
        {"abcabd", "*abd", true},
        {"abcab", "*abd", false},
        {"aXbXc", "a*b*c", true},
        {"exact.dat", "exact.dat", true},
    };
    // The name and mask are streamed after the check so that a failing row can be identified in
    // the output.
    for (const Case& c : cases)
        EXPECT_EQ(Matches(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

// A text counts as a mask when it holds '*' or '?'. A plain file name has neither, so it is taken
// literally.
TEST(Mask, KnowsWhichTextsAreMasks) {
    EXPECT_TRUE(HasWildcards("setup*.00"));
    EXPECT_TRUE(HasWildcards("a?.txt"));
    EXPECT_FALSE(HasWildcards("setup1.00"));
}

} // namespace
} // namespace rar::mask
