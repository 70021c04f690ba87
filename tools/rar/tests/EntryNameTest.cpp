// tools/rar/tests/EntryNameTest.cpp: an entry name is reduced to its last component, and names that could
// leave the target folder or that Windows would turn into another file are refused.
#include "tools/rar/EntryName.h"

#include <gtest/gtest.h>

namespace rar::names {
namespace {

TEST(EntryName, KeepsTheLastComponentOfSafeNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"setup1.00", "setup1.00"},   {"docs/notes.txt", "notes.txt"}, {"a\\b\\c.txt", "c.txt"},
        {"/abs/path/x.bin", "x.bin"}, {"../../x.bin", "x.bin"},        {"Папка/Привет.txt", "Привет.txt"},
    };
    for (const auto& [stored, extracted] : cases) {
        const std::optional<std::string> name = ExtractedName(stored);
        ASSERT_TRUE(name.has_value()) << stored;
        EXPECT_EQ(*name, extracted) << stored;
    }
}

TEST(EntryName, RefusesNamesThatAreNotPlainFileNames) {
    for (const char* stored : {"", ".", "..", "a/..", "a/.", "dir/", "C:\\Windows\\evil.dll", "C:evil.dll",
                               "file.txt:stream", "CON", "sub/nul.txt", "bad?.txt", "trailing.", "trailing ",
                               "tab\there", "\xC3\x28.txt", "x\xEF\xBF\xBEy"})
        EXPECT_FALSE(ExtractedName(stored).has_value()) << stored;
}

TEST(EntryName, StoresPlainNamesOnly) {
    EXPECT_TRUE(IsStorable("setup1.00"));
    EXPECT_TRUE(IsStorable("Привет.txt"));
    EXPECT_FALSE(IsStorable("a/b"));
    EXPECT_FALSE(IsStorable("a\\b"));
    EXPECT_FALSE(IsStorable("aux"));
    EXPECT_FALSE(IsStorable("\xFF"));
}

} // namespace
} // namespace rar::names
