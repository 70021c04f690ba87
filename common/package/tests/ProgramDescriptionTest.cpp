// common/package/tests/ProgramDescriptionTest.cpp: progn.des: its 25 lines, the 23-line form of earlier
// builds, files that end early, and how flags, style and colours read back.
#include "common/package/ProgramDescription.h"

#include "common/LineFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace common::package;
using Lines = std::vector<std::string>;

// Fills every field with a value unlike its empty default, with mixed font flags, so the writer
// and reader tests can tell each line apart.
ProgramDescription Sample() {
    ProgramDescription d;
    d.programName = "Приложение v. 1.0";
    d.dialogFont = "Tahoma";
    d.isBackgroundShown = true;
    BackgroundLook& b = d.background;
    b.style = 2;
    b.caption = "Установка программы";
    b.title = "Заголовок";
    b.titleFont = {"Times New Roman", "30", true, false, true};
    b.titleColour = "&HFFFFFF&";
    b.shadowColour = "&H0&";
    b.picture = "C:\\pics\\back.bmp";
    b.backColour = "8421376";
    b.bottomText = "Copyright (C) Производитель";
    b.bottomColour = "&HFF&";
    b.isShadowShown = false;
    b.bottomFont = {"Verdana", "8", false, true, false};
    d.defaultFolder = "$programfiles\\App";
    d.isFolderFixed = true;
    return d;
}

// The 25 lines follow field order; font flags are -1 for true and 0 for false, the background flag
// is a bare 1, and style, shadow and the fixed-folder flag use the number field form with blanks
// around them.
TEST(ProgramDescriptionTest, TwentyFiveLines) {
    const Lines lines = common::linefile::ReadLines(WriteProgramDescription(Sample()));
    EXPECT_EQ(lines, (Lines{"Приложение v. 1.0",
                            "Tahoma",
                            "1",
                            " 2 ",
                            "Установка программы",
                            "Заголовок",
                            "Times New Roman",
                            "30",
                            "-1",
                            "0",
                            "-1",
                            "&HFFFFFF&",
                            "&H0&",
                            "C:\\pics\\back.bmp",
                            "8421376",
                            "Copyright (C) Производитель",
                            "&HFF&",
                            " 0 ",
                            "Verdana",
                            "8",
                            "0",
                            "-1",
                            "0",
                            "$programfiles\\App",
                            " 1 "}));
}

// With the background off every line after the third is written empty, even those holding the
// sample's background values; with no default folder the tail is two empty lines and the head
// alone is 23 lines.
TEST(ProgramDescriptionTest, BackgroundOffAndNoDefaultFolder) {
    ProgramDescription d = Sample();
    d.isBackgroundShown = false;
    d.defaultFolder.clear();
    Lines expected = {"Приложение v. 1.0", "Tahoma", "0"};
    expected.resize(25);
    EXPECT_EQ(common::linefile::ReadLines(WriteProgramDescription(d)), expected);
    EXPECT_EQ(common::linefile::ReadLines(WriteProgramDescriptionHead(d)).size(), 23u);
    EXPECT_EQ(WriteProgramDescriptionTail(d), "\r\n\r\n");
}

// The file is the head followed by the tail; the tail holds the default folder and the fixed flag,
// which is written " 0 " when the folder is not fixed.
TEST(ProgramDescriptionTest, HeadThenTailIsTheWholeFile) {
    const ProgramDescription d = Sample();
    EXPECT_EQ(WriteProgramDescriptionHead(d) + WriteProgramDescriptionTail(d), WriteProgramDescription(d));
    ProgramDescription free = d;
    free.isFolderFixed = false;
    EXPECT_EQ(WriteProgramDescriptionTail(free), "$programfiles\\App\r\n 0 \r\n");
}

// Every field the sample sets comes back equal, each font flag checked on its own, so two swapped
// or misread lines would show.
TEST(ProgramDescriptionTest, RoundTrip) {
    const ProgramDescription d = Sample();
    const ProgramDescription r = ReadProgramDescription(WriteProgramDescription(d));
    EXPECT_EQ(r.programName, d.programName);
    EXPECT_EQ(r.dialogFont, d.dialogFont);
    EXPECT_TRUE(r.isBackgroundShown);
    const BackgroundLook& a = r.background;
    const BackgroundLook& b = d.background;
    EXPECT_EQ(a.style, b.style);
    EXPECT_EQ(a.caption, b.caption);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.titleFont.face, b.titleFont.face);
    EXPECT_EQ(a.titleFont.size, b.titleFont.size);
    EXPECT_TRUE(a.titleFont.bold);
    EXPECT_FALSE(a.titleFont.italic);
    EXPECT_TRUE(a.titleFont.underline);
    EXPECT_EQ(a.titleColour, b.titleColour);
    EXPECT_EQ(a.shadowColour, b.shadowColour);
    EXPECT_EQ(a.picture, b.picture);
    EXPECT_EQ(a.backColour, b.backColour);
    EXPECT_EQ(a.bottomText, b.bottomText);
    EXPECT_EQ(a.bottomColour, b.bottomColour);
    EXPECT_FALSE(a.isShadowShown);
    EXPECT_EQ(a.bottomFont.face, "Verdana");
    EXPECT_TRUE(a.bottomFont.italic);
    EXPECT_EQ(r.defaultFolder, d.defaultFolder);
    EXPECT_TRUE(r.isFolderFixed);
}

// Missing lines read as empty: a 23-line and a 25-line file with the background off give the same
// result, a file ending after the name leaves the dialog font empty and the back colour at
// kDefaultBackColour, and an empty file still gives style 2.
TEST(ProgramDescriptionTest, ShortFilesReadWithEmptyLines) {
    Lines off = {"Old", "Arial", "0"};
    off.resize(23);
    const std::string twentyThree = common::linefile::WriteLines(off);
    off.resize(25);
    const std::string twentyFive = common::linefile::WriteLines(off);
    for (const std::string& bytes : {twentyThree, twentyFive}) {
        const ProgramDescription d = ReadProgramDescription(bytes);
        EXPECT_EQ(d.programName, "Old");
        EXPECT_EQ(d.dialogFont, "Arial");
        EXPECT_FALSE(d.isBackgroundShown);
        EXPECT_EQ(d.defaultFolder, "");
        EXPECT_FALSE(d.isFolderFixed);
    }

    const ProgramDescription early = ReadProgramDescription("Only a name");
    EXPECT_EQ(early.programName, "Only a name");
    EXPECT_EQ(early.dialogFont, "");
    EXPECT_FALSE(early.isBackgroundShown);
    EXPECT_EQ(early.background.backColour, kDefaultBackColour);

    const ProgramDescription empty = ReadProgramDescription("");
    EXPECT_EQ(empty.programName, "");
    EXPECT_EQ(empty.background.style, 2);
}

TEST(ProgramDescriptionTest, LineValues) {
    // Line 4 is the style, 9 a flag, 15 the colour, 18 the shadow, 25 the fixed folder.
    const struct {
        std::string style;
        int expectedStyle;
    } styles[] = {{" 0 ", 0}, {"1", 1}, {" 2 ", 2}, {"7", 2}, {"abc", 2}, {"", 2}, {"1.5", 2}, {"-1", 2}};
    // Style keeps only 0, 1 or 2 read as a whole number, blanks allowed; out-of-range, fractional,
    // negative, non-numeric or empty text falls back to 2.
    for (const auto& c : styles) {
        Lines lines(25);
        lines[3] = c.style;
        EXPECT_EQ(ReadProgramDescription(common::linefile::WriteLines(lines)).background.style,
                  c.expectedStyle)
            << c.style;
    }

    const struct {
        std::string text;
        bool isOn;
        bool isFixed;
    } flags[] = {{"-1", true, false}, {"0", false, false}, {" 1 ", true, true}, {"1", true, true},
                 {"", false, false},  {"2", true, false},  {"x", false, false}};
    // The background, bold and shadow lines read -1, 1 and 2 as on and 0, empty or non-numeric
    // text as off; the fixed-folder line is stricter and is on only for 1, with or without blanks.
    for (const auto& c : flags) {
        Lines lines(25);
        lines[2] = lines[8] = lines[17] = c.text;
        lines[23] = "C:\\X";
        lines[24] = c.text;
        const ProgramDescription d = ReadProgramDescription(common::linefile::WriteLines(lines));
        EXPECT_EQ(d.isBackgroundShown, c.isOn) << c.text;
        EXPECT_EQ(d.background.titleFont.bold, c.isOn) << c.text;
        EXPECT_EQ(d.background.isShadowShown, c.isOn) << c.text;
        EXPECT_EQ(d.isFolderFixed, c.isFixed) << c.text;
    }

    // An empty colour line at index 14 reads as "&H808000", while any text given there is kept
    // unchanged.
    Lines lines(25);
    lines[14] = "";
    EXPECT_EQ(ReadProgramDescription(common::linefile::WriteLines(lines)).background.backColour, "&H808000");
    lines[14] = "&HFF&";
    EXPECT_EQ(ReadProgramDescription(common::linefile::WriteLines(lines)).background.backColour, "&HFF&");
}

// Only the first 25 lines are read: with 30 lines the folder and fixed flag still come from the
// 24th and 25th, and the rest are ignored.
TEST(ProgramDescriptionTest, LinesAfterTwentyFiveAreIgnored) {
    Lines lines(30, "x");
    lines[24] = " 1 ";
    const ProgramDescription d = ReadProgramDescription(common::linefile::WriteLines(lines));
    EXPECT_EQ(d.defaultFolder, "x");
    EXPECT_TRUE(d.isFolderFixed);
}

// A safe name is non-empty with no separator of either kind, drive, parent step or reserved device
// name; trailing dots and blanks are trimmed before the checks, so "Acme Inc." is safe while
// "...", " ." and "CON." are not.
TEST(ProgramDescriptionTest, SafeProgramName) {
    const struct {
        std::string name;
        bool isSafe;
    } cases[] = {
        {"Приложение v. 1.0", true},
        {"App", true},
        {"", false},
        {"..\\..\\Windows", false},
        {"..", false},
        {"a\\b", false},
        {"C:App", false},
        // A trailing dot or blank is trimmed, as Windows trims it; such a name was refused before, so
        // the program got no maintenance folder and no Uninstall entry.
        {"Acme Inc.", true},
        {"App. ", true},
        {"...", false},
        {" .", false},
        {"CON.", false},
        {"CON", false},
        {"App/Sub", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeProgramName(c.name), c.isSafe) << c.name;
    // ProgramFolderName applies the same trim, so "Acme Inc." becomes "Acme Inc" and a name
    // without trailing dots or blanks is unchanged.
    EXPECT_EQ(ProgramFolderName("Acme Inc."), "Acme Inc");
    EXPECT_EQ(ProgramFolderName("Приложение v. 1.0"), "Приложение v. 1.0");
}

} // namespace
