// common/package/tests/RegListTest.cpp: reg.lst: the header, the registry list as typed, and the five
// program-list lines.
#include "common/package/RegList.h"

#include "common/RegistryFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace common::package;
using Lines = std::vector<std::string>;

// With no entries and no program list the file holds only the version 5.00 header and the blank
// line after it.
TEST(RegListTest, EmptyListWithoutProgramListIsExactlyTwoLines) {
    EXPECT_EQ(common::regfile::ReadLines(WriteRegistryList({}, "App", false)),
              (Lines{"Windows Registry Editor Version 5.00", ""}));
}

// An ANSI REGEDIT4 reg.lst was read by the registry editor in the system's code page: on a Western system
// a Cyrillic key or value reached the registry garbled. The file is UTF-16 now, whatever the code page.
TEST(RegListTest, CyrillicTextIsWrittenInUtf16) {
    // The bytes must start with the UTF-16 little-endian byte order mark and hold the key name as
    // two-byte code units, not as UTF-8 bytes.
    const std::string bytes = WriteRegistryList({"[HKEY_CURRENT_USER\\Software\\Демо]"}, "Демо", true);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_NE(bytes.find(std::string("\x14\x04\x35\x04\x3C\x04\x3E\x04", 8)), std::string::npos);
}

// With the program list on, the entries come first as given, then Installed=OK under the program's
// own key, a blank line, and the Uninstall key with its DisplayName.
TEST(RegListTest, ProgramListLines) {
    const Lines registry = {"[HKEY_CURRENT_USER\\Software\\Firm]", "\"Path\"=\"C:\\Firm\""};
    EXPECT_EQ(
        common::regfile::ReadLines(WriteRegistryList(registry, "Приложение", true)),
        (Lines{"Windows Registry Editor Version 5.00", "", "[HKEY_CURRENT_USER\\Software\\Firm]",
               "\"Path\"=\"C:\\Firm\"", "[HKEY_LOCAL_MACHINE\\Software\\Приложение]", "\"Installed\"=\"OK\"",
               "",
               "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Приложение]",
               "\"DisplayName\"=\"Приложение\""}));
}

// The program name goes into key paths as typed but into the DisplayName value with quotes and
// backslashes escaped by a backslash, so the value string stays closed.
TEST(RegListTest, DisplayNameIsEscaped) {
    const Lines lines = common::regfile::ReadLines(WriteRegistryList({}, "A \"B\" C\\D", true));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[2], "[HKEY_LOCAL_MACHINE\\Software\\A \"B\" C\\D]");
    EXPECT_EQ(lines[6], "\"DisplayName\"=\"A \\\"B\\\" C\\\\D\"");
}

// A line break inside an entry must not start a new line in the file: only the header, the blank
// line and the one entry line read back.
TEST(RegListTest, AValueWithALineBreakCannotAddLines) {
    EXPECT_EQ(common::regfile::ReadLines(
                  WriteRegistryList({"\"a\"=\"x\r\n[HKEY_LOCAL_MACHINE\\Evil]\""}, "", false))
                  .size(),
              3u);
}

// hasHeader needs the first line to be exactly REGEDIT4 or the version 5.00 header and the second
// to be empty or missing; entries are the lines from the third on either way, so a non-empty
// second line is dropped.
TEST(RegListTest, Reader) {
    const struct {
        std::string bytes;
        bool hasHeader;
        Lines entries;
    } cases[] = {
        {"REGEDIT4\r\n\r\n", true, {}},
        {"REGEDIT4\r\n", true, {}},
        {"REGEDIT4\r\n\r\n[K]\r\n\"a\"=\"b\"\r\n", true, {"[K]", "\"a\"=\"b\""}},
        {"REGEDIT4\r\nx\r\n[K]\r\n", false, {"[K]"}},
        {"regedit4\r\n\r\n", false, {}},
        {common::regfile::Write({"[K]"}), true, {"[K]"}},
        {"Windows Registry Editor Version 5.00\r\n\r\n[\xC4]\r\n", true, {"[Д]"}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        const RegistryList list = ReadRegistryList(c.bytes);
        EXPECT_EQ(list.hasHeader, c.hasHeader) << testing::PrintToString(c.bytes);
        EXPECT_EQ(list.entries, c.entries) << testing::PrintToString(c.bytes);
    }
}

} // namespace
