// common/package/tests/WarningsTest.cpp: warnings.ini: the 264-character markers, the style number, the
// text lines between the markers, and Setup's reading of files that end early.
#include "common/package/Warnings.h"

#include "common/LineFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace common::package;
using Lines = std::vector<std::string>;

// Typed in again here from the format, so that a slip in either copy shows.
const std::string kBegin =
    "XRCWSFFVVPIWHNULUNPCWURBFLVILJPQXJJOTQFNWHQNIXDDCEWTWMSSFCEFMTPIYFKYBINXEXQEPPDTDVXKXDFJITEQ"
    "MKQYGRLPCYNOFORVQGKLKMXCFUBBIKLHUCXQHISHJQOGMYYMRXLVLWGSGLIRJUMRUSYHOSTXJHVWNQFEYOMMLOGKNV"
    "JJQLNJVKFYPJTPKRWNNHHUYFTDSFOTONKSRDUFDBHPPBBGRIWFVYIMHWUUTVOLOERKSTVRESHF/ /A\\ \\ ";
// Both markers are checked against the library's copies in MarkersAre264Characters.
const std::string kEnd =
    "MWSNUFRQKERCJPGPIKWRQNVUGQDGEKLSEEJOLFIRCLIDSXXWFRORHNNVWYUHOKDTUFTVDISYSMFKKXOXQSFSXVEDOYLHGL"
    "TBMGKWTIJFKMQLBGGFHTWFPVVEFHDPWSLCDNCELJBHTTIMSGQGRBNBGDMEPHMPNTCJNOSFCQRILUYTJHHGJBFIQEELHI"
    "EQFUTKEOKFMRJICCPUBOYOFJPJIFOMXPUXVCKLVWBNDSFQTDHCRPPORJGKYMFNOQMYNDUS/ /2\\ \\ ";

TEST(WarningsTest, MarkersAre264Characters) {
    EXPECT_EQ(kWarningBeginMarker, kBegin);
    EXPECT_EQ(kWarningEndMarker, kEnd);
    // Each marker has 256 capital letters followed by an eight-character tail that ends in a
    // blank. Reading depends on that trailing blank: a 263-character copy counts as text (see
    // ReadingOddFiles).
    for (const std::string_view marker : {kWarningBeginMarker, kWarningEndMarker}) {
        EXPECT_EQ(marker.size(), 264u);
        const std::string_view letters = marker.substr(0, 256);
        EXPECT_TRUE(std::all_of(letters.begin(), letters.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
        EXPECT_EQ(marker.back(), ' ');
    }
    EXPECT_EQ(kWarningBeginMarker.substr(256), "/ /A\\ \\ ");
    EXPECT_EQ(kWarningEndMarker.substr(256), "/ /2\\ \\ ");
}

TEST(WarningsTest, StyleIsIconPlusButtons) {
    // Each row differs from its last column by 1, 4, 2 and 0 in the button order. So the style is
    // the icon's value plus the buttons' value, for example 64 + 1 = 65.
    const int expected[4][4] = {{65, 68, 66, 64}, {49, 52, 50, 48}, {17, 20, 18, 16}, {33, 36, 34, 32}};
    for (std::size_t icon = 0; icon < 4; ++icon) {
        for (std::size_t buttons = 0; buttons < 4; ++buttons)
            EXPECT_EQ(WarningStyle(kWarningIconList[icon], kWarningButtonsList[buttons]),
                      expected[icon][buttons]);
    }
}

TEST(WarningsTest, ThreeLineTextGivesNineLines) {
    CustomWarning w;
    w.title = "Стандартное предупреждение";
    w.icon = WarningIcon::Question;
    w.buttons = WarningButtons::YesNo;
    w.text = "one\r\ntwo\r\nthree";
    w.version = "  5.1.2600 ";
    w.showBefore = true;
    // The style is written with a blank on each side. The version is written with its surrounding
    // blanks removed, and showBefore is written as "1".
    EXPECT_EQ(
        common::linefile::ReadLines(WriteWarnings(w)),
        (Lines{"Стандартное предупреждение", " 36 ", kBegin, "one", "two", "three", kEnd, "5.1.2600", "1"}));
}

// The text is split at CRLF, LF or CR. A line end at the end of the text adds an empty line, and
// an empty text still gives one empty line.
TEST(WarningsTest, TextLines) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"Текст диалогового окна\r\n", {"Текст диалогового окна", ""}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        CustomWarning w;
        w.text = c.text;
        // A default warning writes an empty title, a style of 64, an empty version and "0" for
        // showBefore.
        Lines expected = {"", " 64 ", kBegin};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        expected.insert(expected.end(), {kEnd, "", "0"});
        EXPECT_EQ(common::linefile::ReadLines(WriteWarnings(w)), expected) << testing::PrintToString(c.text);
    }
}

TEST(WarningsTest, RoundTrip) {
    CustomWarning w;
    w.title = "Title";
    w.icon = WarningIcon::Error;
    w.buttons = WarningButtons::AbortRetryIgnore;
    // After writing, the text splits into "Первая", "", "last" and "". Joining these with CRLF
    // gives back the original text, including its final CRLF.
    w.text = "Первая\r\n\r\nlast\r\n";
    w.version = "6.1.7601";
    const std::optional<WarningFile> read = ReadWarnings(WriteWarnings(w));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, "Title");
    // Error with AbortRetryIgnore gives 18, which is expected[2][2] in the style table.
    EXPECT_EQ(read->style, 18);
    EXPECT_EQ(read->text, w.text);
    EXPECT_TRUE(read->hasEndMarker);
    EXPECT_EQ(read->version, "6.1.7601");
    EXPECT_FALSE(read->showBefore);
}

// The third line is skipped without being checked, so text starts at line four. Text runs up to an
// exact end marker, or to the end of the file if there is none. The lines after the marker are
// optional, and only a trimmed "1" sets showBefore.
TEST(WarningsTest, ReadingOddFiles) {
    const struct {
        const char* what;
        Lines lines;
        std::string text;
        bool hasEndMarker;
        std::string version;
        bool showBefore;
    } cases[] = {
        {"line 3 is skipped unread", {"T", "64", kEnd, "a", kEnd, "", "1"}, "a", true, "", true},
        {"no end marker: the text runs to the end",
         {"T", "64", kBegin, "a", "b"},
         "a\r\nb",
         false,
         "",
         false},
        {"ends after the marker", {"T", "64", kBegin, "a", kEnd}, "a", true, "", false},
        {"ends after the version", {"T", "64", kBegin, "a", kEnd, "5.1.2600"}, "a", true, "5.1.2600", false},
        {"the before flag is the last line's value",
         {"T", "64", kBegin, kEnd, "", " 1 "},
         "",
         true,
         "",
         true},
        {"only the value 1 means before", {"T", "64", kBegin, kEnd, "", "-1"}, "", true, "", false},
        {"a marker with a blank missing is text",
         {"T", "64", kBegin, kEnd.substr(0, 263), kEnd, "", "1"},
         kEnd.substr(0, 263),
         true,
         "",
         true},
        {"title only", {"T"}, "", false, "", false},
    };
    for (const auto& c : cases) {
        const std::optional<WarningFile> read = ReadWarnings(common::linefile::WriteLines(c.lines));
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(read->title, "T") << c.what;
        EXPECT_EQ(read->text, c.text) << c.what;
        EXPECT_EQ(read->hasEndMarker, c.hasEndMarker) << c.what;
        EXPECT_EQ(read->version, c.version) << c.what;
        EXPECT_EQ(read->showBefore, c.showBefore) << c.what;
    }
    // A file with no lines at all gives no result. A file with only a title still gives one, with
    // every other field empty.
    EXPECT_FALSE(ReadWarnings(""));
}

} // namespace
