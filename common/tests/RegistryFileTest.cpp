// common/tests/RegistryFileTest.cpp: registry scripts in the form the registry editor reads under every code
// page, and the reader of both forms.
#include "common/RegistryFile.h"

#include <gtest/gtest.h>

namespace common::regfile {
namespace {

using Lines = std::vector<std::string>;

TEST(RegistryFileTest, WritesUtf16WithMarkHeaderAndCrLf) {
    const std::string bytes = Write({"[HKEY_CURRENT_USER\\Демо]", "@=\"Д\""});
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFEW\0", 4)) << "byte-order mark, then UTF-16LE";
    // "Д" is U+0414 whatever the system's ANSI code page.
    EXPECT_NE(bytes.find(std::string("\x14\x04", 2)), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\r\0\n\0", 4));
    EXPECT_EQ(ReadLines(bytes),
              (Lines{"Windows Registry Editor Version 5.00", "", "[HKEY_CURRENT_USER\\Демо]", "@=\"Д\""}));
}

TEST(RegistryFileTest, ALineBreakInsideALineAddsNoLine) {
    EXPECT_EQ(ReadLines(Write({"\"a\"=\"x\r\n[HKEY_LOCAL_MACHINE\\Evil]\""})),
              (Lines{"Windows Registry Editor Version 5.00", "", "\"a\"=\"x  [HKEY_LOCAL_MACHINE\\Evil]\""}));
}

TEST(RegistryFileTest, ReadsTheWindows1251ScriptsOfOlderPackages) {
    EXPECT_EQ(ReadLines("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\\xC4\xE5\xEC\xEE]\r\n"),
              (Lines{"REGEDIT4", "", "[HKEY_CURRENT_USER\\Демо]"}));
}

} // namespace
} // namespace common::regfile
