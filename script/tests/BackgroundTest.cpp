// Tests of the background settings: their file order, the values of a new script, and how a line of a
// script file sets each kind of value.
#include "script/model/Background.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace script {
namespace {

// For every index of the table, checks the control name, the text a new script writes, and the
// kind. Names starting with "chk" are flags, "cboBack" is the one index, and every other name is
// text.
TEST(BackgroundTest, NewScriptValuesInFileOrder) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"chkUse", "0"},
        {"cboBack", "0"},
        {"txtBackColor", "&H00808000&"},
        {"txtCaption", "Установка программы"},
        {"txtBottomText", "Copyright (C) Производитель"},
        {"cboBottomFont", "Verdana"},
        {"cboBottomFontSize", "8"},
        {"chkBottomBold", "0"},
        {"chkBottomItalic", "0"},
        {"chkBottomUnderline", "0"},
        {"txtBottomColor", "&HFFFFFF&"},
        {"txtText", "Установка программы"},
        {"cboTopFont", "Times New Roman"},
        {"cboTopSize", "30"},
        {"chkTopBold", "1"},
        {"chkTopItalic", "0"},
        {"chkTopUnderline", "0"},
        {"txtTopColor", "&HFFFFFF&"},
        {"chkUseShadow", "1"},
        {"txtTopShadowColor", "&H0&"},
        {"txtBackgroundPicture", ""},
    };
    // Stops before the loop when the counts differ, so expected is never read out of range.
    ASSERT_EQ(static_cast<int>(expected.size()), kBackgroundValueCount);
    const Background background;
    for (int k = 0; k < kBackgroundValueCount; ++k) {
        EXPECT_EQ(BackgroundControlName(k), expected[k].first) << k;
        EXPECT_EQ(BackgroundValueText(background, k), expected[k].second) << k;
        const bool isFlag = expected[k].first.starts_with("chk");
        const bool isIndex = expected[k].first == "cboBack";
        EXPECT_EQ(BackgroundValueKindOf(k), isFlag    ? BackgroundValueKind::Flag
                                            : isIndex ? BackgroundValueKind::Index
                                                      : BackgroundValueKind::Text)
            << k;
    }
}

// Each case sets one index of a fresh Background from a line. It checks the text written back for
// that index and that every other index kept its new-script text.
TEST(BackgroundTest, LineSetsValueByItsKind) {
    struct Case {
        int k;
        std::string line;
        std::string expected; // as the file writes it afterwards
    };
    const Background fresh;
    // A line the kind refuses leaves the new-script value. That is why index 14 (new value "1")
    // still reads "1" after "2" or "-1", and index 1 (new value "0") reads "0" after "3", "-2" or
    // "x".
    const Case cases[] = {
        // Flags: the leading-number rule, rounded; only 0 and 1 are taken.
        {0, "1", "1"},
        {0, " 1 ", "1"},
        {0, "\t1abc", "1"},
        {0, "0.5", "1"},
        {0, "0.49", "0"},
        {14, "0", "0"},
        {14, "letters", "0"},
        {14, "", "0"},
        {14, "2", "1"},  // a flag cannot take 2: unchanged
        {14, "-1", "1"}, // nor -1
        // The style index: -1 to 2.
        {1, "2", "2"},
        {1, "-1", "-1"},
        {1, " 1.6", "2"},
        {1, "3", "0"},
        {1, "-2", "0"},
        {1, "x", "0"},
        // Texts are taken as they are, blanks included.
        {2, "8421376", "8421376"},
        {6, " 12 ", " 12 "},
        {20, "C:\\Картинки\\фон.bmp", "C:\\Картинки\\фон.bmp"},
        {3, "", ""},
    };
    for (const Case& c : cases) {
        Background background;
        SetBackgroundValueFromLine(background, c.k, c.line);
        EXPECT_EQ(BackgroundValueText(background, c.k), c.expected) << c.k << " '" << c.line << "'";
        // Confirms the setter writes only the index it was given.
        for (int other = 0; other < kBackgroundValueCount; ++other) {
            if (other != c.k) {
                EXPECT_EQ(BackgroundValueText(background, other), BackgroundValueText(fresh, other));
            }
        }
    }
}

// Tries the indices just below and just above the table. The whole Background must still equal a
// default one.
TEST(BackgroundTest, IndexOutsideTheTableChangesNothing) {
    Background background;
    SetBackgroundValueFromLine(background, -1, "1");
    SetBackgroundValueFromLine(background, kBackgroundValueCount, "x");
    EXPECT_EQ(background, Background());
}

} // namespace
} // namespace script
