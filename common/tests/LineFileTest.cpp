// common/tests/LineFileTest.cpp: splitting and joining line files, and their Windows-1251 form.
#include "common/LineFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using common::linefile::JoinLines;
using common::linefile::ReadLines;
using common::linefile::SplitLines;
using common::linefile::WriteLines;
using Lines = std::vector<std::string>;

TEST(LineFileTest, SplitLines) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},                 // missing last line end
        {"a\nb\n", {"a", "b"}},                 // LF only
        {"a\rb\r", {"a", "b"}},                 // CR only
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}}, // mixed
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}}, // blank lines kept
        {"a\r\n\r\n", {"a", ""}},           // a trailing blank line is a line
        {"a\n\r", {"a", ""}},               // LF then CR are two line ends
        {"a\r\r\n", {"a", ""}},
        {"  x  \r\n\t\r\n", {"  x  ", "\t"}}, // blanks are content
        {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(LineFileTest, JoinLines) {
    const struct {
        Lines lines;
        bool finalLineEnd;
        std::string text;
    } cases[] = {
        {{}, true, ""},
        {{}, false, ""},
        {{""}, true, "\r\n"},
        {{""}, false, ""},
        {{"a"}, true, "a\r\n"},
        {{"a"}, false, "a"},
        {{"a", "", "b"}, true, "a\r\n\r\nb\r\n"},
        {{"a", "b", ""}, false, "a\r\nb\r\n"},
        // A line end inside a line must not create a new line in the file.
        {{"a\r\nb", "c\nd\re"}, true, "a  b\r\nc d e\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinLines(c.lines, c.finalLineEnd), c.text) << testing::PrintToString(c.lines);
}

TEST(LineFileTest, JoinThenSplitRoundTrips) {
    const Lines sets[] = {
        {"a"},
        {"[Group]", "Name", "Основные файлы", "Path", "$(AppPath)", "Desc", ""},
        {"", "", "x"},
        {"x", "", ""},
    };
    for (const Lines& lines : sets) {
        EXPECT_EQ(SplitLines(JoinLines(lines)), lines);
        // Without the final line end a last empty line would vanish; any other set survives.
        if (!lines.back().empty()) {
            EXPECT_EQ(SplitLines(JoinLines(lines, false)), lines);
        }
    }
}

TEST(LineFileTest, ReadLinesDecodesWindows1251) {
    const std::string bytes =
        "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0\r\n\r\nC:\\\xCF\xE0\xEF\xEA\xE0\r\n\x88 \xB9";
    EXPECT_EQ(ReadLines(bytes), (Lines{"Программа", "", "C:\\Папка", "€ №"}));
    EXPECT_EQ(ReadLines(""), Lines{});
}

TEST(LineFileTest, WriteLinesEncodesWindows1251) {
    EXPECT_EQ(WriteLines({"Программа", "C:\\Папка"}),
              "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0\r\nC:\\\xCF\xE0\xEF\xEA\xE0\r\n");
    EXPECT_EQ(WriteLines({"Ё"}, false), "\xA8");
    // Outside the code page: one "?" per character.
    EXPECT_EQ(WriteLines({"a中😀"}), "a??\r\n");
}

TEST(LineFileTest, WriteThenReadRoundTrips) {
    const Lines lines = {"Установка программ", "", "1", "-1", "&HFFFFFF&", "C:\\pk_data\\Имя\\"};
    EXPECT_EQ(ReadLines(WriteLines(lines)), lines);
}

} // namespace
