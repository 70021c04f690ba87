// Tests of the date stamp comparison and of its local copy written and read back.
#include "updater/DateStamp.h"

#include <gtest/gtest.h>

namespace updater::datestamp {
namespace {

// Blanks at either end are ignored and LF, CR and CRLF count as the same line end, but blanks
// inside a line and any other difference count.
TEST(DateStampTest, EqualIgnoresBlanksAtTheEndsAndLineEnds) {
    const struct {
        std::string a, b;
        bool equal;
    } cases[] = {
        {"2026-12-14", "2026-12-14", true},
        {"  2026-12-14\t", "2026-12-14", true},
        {"2026-12-14\r\n", "2026-12-14", true},
        {"a\nb\n", "a\r\nb", true},
        {"a\rb", "a\r\nb", true},
        {"2026-12-14", "2026-12-15", false},
        {"a b", "ab", false},
        {"a\r\nb", "a\r\nc", false},
        {"", "x", false},
    };
    // The message names both sides so a failing case shows which pair it was.
    for (const auto& c : cases)
        EXPECT_EQ(Equal(c.a, c.b), c.equal) << "'" << c.a << "' vs '" << c.b << "'";
}

// Covers several lines, a trailing line end, LF-only lines and bytes outside ASCII.
TEST(DateStampTest, StampWrittenAndReadBackComparesEqual) {
    for (std::string stamp : {"2026-12-14", "line 1\r\nline 2\r\n\r\nline 4", "trailing\r\n", "unix\nlines\n",
                              "\xD1\xE1\xEE\xF0\xEA\xE0 512"}) {
        const std::string file = ForFile(stamp);
        // ForFile appends exactly one CRLF, even when the stamp already ends with a line end.
        EXPECT_EQ(file, stamp + "\r\n");
        EXPECT_TRUE(Equal(FromFile(file), stamp)) << stamp;
    }
    // FromFile drops the one CRLF that ForFile added; an empty file reads as an empty stamp.
    EXPECT_EQ(FromFile("a\r\nb\r\n"), "a\r\nb");
    EXPECT_EQ(FromFile(""), "");
}

} // namespace
} // namespace updater::datestamp
