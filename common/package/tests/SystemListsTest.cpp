// common/package/tests/SystemListsTest.cpp: sys.lst and fonts.lst, numbered from 0, empty lines included.
#include "common/package/SystemLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace common::package;

// Every name ends with CRLF, including the last one. Payload names come from a zero-based
// position: the entry at index 1 is fnt1.00.
TEST(SystemListsTest, ThreeFontsFromFnt0ToFnt2) {
    const std::string bytes = WriteSystemList({"a.ttf", "b.ttf", "c.fon"});
    EXPECT_EQ(bytes, "a.ttf\r\nb.ttf\r\nc.fon\r\n");
    const std::vector<SystemListEntry> fonts = ReadSystemList(bytes, SystemList::Fonts);
    ASSERT_EQ(fonts.size(), 3u);
    const char* payloads[] = {"fnt0.00", "fnt1.00", "fnt2.00"};
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        EXPECT_EQ(fonts[i].index, static_cast<int>(i));
        EXPECT_EQ(fonts[i].payloadName, payloads[i]);
        EXPECT_EQ(fonts[i].check, NameCheck::Valid);
    }
    EXPECT_EQ(fonts[0].name, "a.ttf");
}

// The payload name depends only on the line's position. An empty or refused name at index 1 still
// uses sys1.00, so the names after it keep their payloads. Names with a parent step, a drive or a
// subfolder are refused.
TEST(SystemListsTest, EmptyAndUnsafeLinesKeepTheirPayload) {
    const struct {
        std::string name;
        std::string payload;
        NameCheck check;
    } cases[] = {
        {"A.DLL", "sys0.00", NameCheck::Valid},
        {"", "sys1.00", NameCheck::Empty},
        {"..\\..\\boot.ini", "sys2.00", NameCheck::Invalid},
        {"C:\\x.dll", "sys3.00", NameCheck::Invalid},
        {"drivers\\x.sys", "sys4.00", NameCheck::Invalid},
        {"B.OCX", "sys5.00", NameCheck::Valid},
    };
    std::vector<std::string> names;
    for (const auto& c : cases)
        names.push_back(c.name);
    const std::vector<SystemListEntry> entries =
        ReadSystemList(WriteSystemList(names), SystemList::SystemFiles);
    ASSERT_EQ(entries.size(), std::size(cases));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, cases[i].name);
        EXPECT_EQ(entries[i].payloadName, cases[i].payload);
        EXPECT_EQ(entries[i].check, cases[i].check) << cases[i].name;
    }
}

// Empty input reads as no entries, and no names write no bytes. The number in a payload name is
// not padded: index 12 gives sys12.00.
TEST(SystemListsTest, MissingFileIsAnEmptyList) {
    EXPECT_TRUE(ReadSystemList("", SystemList::SystemFiles).empty());
    EXPECT_EQ(WriteSystemList({}), "");
    EXPECT_EQ(SystemPayloadFileName(SystemList::SystemFiles, 12), "sys12.00");
}

} // namespace
