// platform/tests/RegistryPathTest.cpp: registry key paths: root names, empty names and the limits.
#include "platform/RegistryPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::regpath {
namespace {

// Checks that Normalize maps each root to its full upper-case name, whether it is written in full
// or short form and in any letter case. It also checks that Normalize drops empty names left by
// doubled or trailing backslashes and returns nullopt for an empty key, a leading backslash, an
// unknown root, a name over the length limit, or an embedded NUL or newline. The second test
// builds a key exactly kMaxDepth names deep, expects Parse to keep every name, and expects one
// more level to fail.
TEST(RegistryPath, NormalizesRootsAndEmptyNames) {
    struct Case {
        std::string key;
        // nullopt means the key must be rejected; otherwise the exact canonical text Normalize
        // must return.
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"HKEY_LOCAL_MACHINE\\Software", "HKEY_LOCAL_MACHINE\\Software"},
        {"hklm\\Software", "HKEY_LOCAL_MACHINE\\Software"},
        {"HKCU", "HKEY_CURRENT_USER"},
        {"HKCU\\", "HKEY_CURRENT_USER"},
        {"HKCR\\.scp\\\\DefaultIcon\\", "HKEY_CLASSES_ROOT\\.scp\\DefaultIcon"},
        {"HKU\\.DEFAULT", "HKEY_USERS\\.DEFAULT"},
        {"Hkey_Current_Config\\A", "HKEY_CURRENT_CONFIG\\A"},
        {"HKCU\\Мой ключ\\ a b ", "HKEY_CURRENT_USER\\Мой ключ\\ a b "},
        {"HKCU\\" + std::string(255, 'n'), "HKEY_CURRENT_USER\\" + std::string(255, 'n')},
        {"HKCU\\" + std::string(256, 'n'), std::nullopt},
        // The limit counts UTF-16 characters, not bytes.
        {"HKCU\\" +
             [] {
                 // Each "я" is two UTF-8 bytes, so this name is 510 bytes long but only 255
                 // characters.
                 std::string s;
                 for (int i = 0; i < 255; ++i)
                     s += "я";
                 return s;
             }(),
         "HKEY_CURRENT_USER\\" +
             [] {
                 std::string s;
                 for (int i = 0; i < 255; ++i)
                     s += "я";
                 return s;
             }()},
        {"", std::nullopt},
        {"\\HKCU\\A", std::nullopt},
        {"HKEY_CURRENT_USERS\\A", std::nullopt},
        {"HKEY_DYN_DATA", std::nullopt},
        {"Software\\A", std::nullopt},
        {std::string("HKCU\\a\0b", 8), std::nullopt},
        {"HKCU\\a\nb", std::nullopt},
    };
    // Streaming c.key names the failing input in the report.
    for (const Case& c : cases)
        EXPECT_EQ(Normalize(c.key), c.expected) << c.key;
}

TEST(RegistryPath, AllowsFiveHundredTwelveLevels) {
    // The short root form is used so that only the depth is under test; Parse must still report it
    // as LocalMachine.
    std::string key = "HKLM";
    for (std::size_t i = 0; i < kMaxDepth; ++i)
        key += "\\k";
    const std::optional<RegistryKeyPath> deepest = Parse(key);
    ASSERT_TRUE(deepest);
    EXPECT_EQ(deepest->root, RegistryRoot::LocalMachine);
    EXPECT_EQ(deepest->names.size(), kMaxDepth);
    // One name past kMaxDepth makes Parse return nullopt rather than truncate.
    EXPECT_FALSE(Parse(key + "\\k"));
    // Empty names do not count.
    EXPECT_TRUE(Parse(key + "\\\\\\"));
}

} // namespace
} // namespace platform::regpath
