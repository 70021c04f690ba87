// common/package/tests/RegListTest.cpp: reg.lst: the header, the registry list as typed, and the five
// program-list lines.
#include "common/package/RegList.h"

#include "common/LineFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace common::package;
using Lines = std::vector<std::string>;

TEST(RegListTest, EmptyListWithoutProgramListIsExactlyTwoLines) {
    EXPECT_EQ(WriteRegistryList({}, "App", false), "REGEDIT4\r\n\r\n");
}

TEST(RegListTest, ProgramListLines) {
    const Lines registry = {"[HKEY_CURRENT_USER\\Software\\Firm]", "\"Path\"=\"C:\\Firm\""};
    EXPECT_EQ(
        common::linefile::ReadLines(WriteRegistryList(registry, "Приложение", true)),
        (Lines{"REGEDIT4", "", "[HKEY_CURRENT_USER\\Software\\Firm]", "\"Path\"=\"C:\\Firm\"",
               "[HKEY_LOCAL_MACHINE\\Software\\Приложение]", "\"Installed\"=\"OK\"", "",
               "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Приложение]",
               "\"DisplayName\"=\"Приложение\""}));
}

TEST(RegListTest, DisplayNameIsEscaped) {
    const Lines lines = common::linefile::ReadLines(WriteRegistryList({}, "A \"B\" C\\D", true));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[2], "[HKEY_LOCAL_MACHINE\\Software\\A \"B\" C\\D]");
    EXPECT_EQ(lines[6], "\"DisplayName\"=\"A \\\"B\\\" C\\\\D\"");
}

TEST(RegListTest, AValueWithALineBreakCannotAddLines) {
    EXPECT_EQ(common::linefile::ReadLines(
                  WriteRegistryList({"\"a\"=\"x\r\n[HKEY_LOCAL_MACHINE\\Evil]\""}, "", false))
                  .size(),
              3u);
}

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
        {"", false, {}},
    };
    for (const auto& c : cases) {
        const RegistryList list = ReadRegistryList(c.bytes);
        EXPECT_EQ(list.hasHeader, c.hasHeader) << testing::PrintToString(c.bytes);
        EXPECT_EQ(list.entries, c.entries) << testing::PrintToString(c.bytes);
    }
}

} // namespace
