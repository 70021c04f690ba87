// common/package/tests/ShellIniTest.cpp: shell.ini lines: single blanks for empty fields, the description
// as the rest of the line, short lines, and links that must stay in their folder.
#include "common/package/ShellIni.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace common::package;

std::vector<std::string> Fields(const Shortcut& s) {
    return {s.place,  s.subFolder, s.name,          s.targetName, s.targetFolder,
            s.hotKey, s.icon,      s.workingFolder, s.windowType, s.description};
}

TEST(ShellIniTest, EmptyFieldsAreSingleBlanks) {
    Shortcut s;
    s.place = "D";
    s.windowType = "0";
    // The letter D, seven single blanks, the digit 0 and one more single blank, joined by commas.
    EXPECT_EQ(FormatShortcutLine(s), "D, , , , , , , ,0, ");
    s.subFolder = "My Firm";
    s.name = "My Program";
    s.targetName = "app.exe";
    s.workingFolder = "$targetpath";
    s.description = "Starts it, quickly";
    EXPECT_EQ(FormatShortcutLine(s), "D,My Firm,My Program,app.exe, , , ,$targetpath,0,Starts it, quickly");
}

TEST(ShellIniTest, ParseFields) {
    const struct {
        std::string line;
        std::vector<std::string> fields;
        bool isComplete;
    } cases[] = {
        {"D, , , , , , , ,0, ", {"D", "", "", "", "", "", "", "", "0", ""}, true},
        {"P,My Firm,Readme,readme.txt,doc,Ctrl+R,app.exe,C:\\W,2,Opens the readme",
         {"P", "My Firm", "Readme", "readme.txt", "doc", "Ctrl+R", "app.exe", "C:\\W", "2",
          "Opens the readme"},
         true},
        // The description is the rest of the line, commas included, with surrounding blanks removed.
        {"S,a,b,c,d,e,f,g,1,  one, two , three  ",
         {"S", "a", "b", "c", "d", "e", "f", "g", "1", "one, two , three"},
         true},
        {"A,,,,,,,,,", {"A", "", "", "", "", "", "", "", "", ""}, true},
        // Only a field that is exactly one blank is empty.
        {"D,  ,x, ,y,z,i,w,0,d", {"D", "  ", "x", "", "y", "z", "i", "w", "0", "d"}, true},
        // Short lines: the fields present, the rest empty.
        {"D,Sub,Name", {"D", "Sub", "Name", "", "", "", "", "", "", ""}, false},
        {"D, ,Name, ", {"D", "", "Name", "", "", "", "", "", "", ""}, false},
        {"", {"", "", "", "", "", "", "", "", "", ""}, false},
        {"D,a,b,c,d,e,f,g,0", {"D", "a", "b", "c", "d", "e", "f", "g", "0", ""}, false},
    };
    for (const auto& c : cases) {
        const ShortcutLine parsed = ParseShortcutLine(c.line);
        EXPECT_EQ(Fields(parsed.fields), c.fields) << c.line;
        EXPECT_EQ(parsed.isComplete, c.isComplete) << c.line;
    }
}

TEST(ShellIniTest, LinksMustStayInTheirFolder) {
    const struct {
        std::string subFolder;
        std::string name;
        bool isSafe;
    } cases[] = {
        {"", "My Program", true},
        {"My Firm", "Моя программа", true},
        {"My Firm\\Tools", "x", true},
        {"", "", true}, // ".lnk" in the place's folder itself
        {"..", "x", false},
        {"..\\..\\Windows", "x", false},
        {"C:\\Temp", "x", false},
        {"\\Temp", "x", false},
        {"a", "..\\x", false},
        {"a", "b\\c", false},
        {"a", "c:d", false},
        {"a", "CON", false},
    };
    for (const auto& c : cases) {
        Shortcut s;
        s.place = "P";
        s.subFolder = c.subFolder;
        s.name = c.name;
        s.windowType = "0";
        EXPECT_EQ(ParseShortcutLine(FormatShortcutLine(s)).isSafe, c.isSafe)
            << c.subFolder << " / " << c.name;
    }
}

TEST(ShellIniTest, RoundTripAndList) {
    Shortcut s;
    s.place = "A";
    s.subFolder = "Sub";
    s.name = "Name";
    s.targetName = "$windir\\notepad.exe";
    s.icon = "app.exe";
    s.windowType = "1";
    s.description = "";
    const std::string line = FormatShortcutLine(s);
    const std::string bytes = WriteShortcutList({line, "D, , , , , , , ,0, "});
    const std::vector<ShortcutLine> lines = ReadShortcutList(bytes);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Fields(lines[0].fields), Fields(s));
    EXPECT_TRUE(lines[0].isComplete);
    EXPECT_TRUE(lines[0].isSafe);
    EXPECT_TRUE(ReadShortcutList("").empty());
}

} // namespace
