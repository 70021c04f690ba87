// platform/win32/tests/Win32RegistryTest.cpp: Win32Registry on the real registry, below a test key of the
// current user that each test creates and removes: values of every type, listing, case, deletion and
// the failures a caller may see.
#include "platform/win32/Registry_win32.h"

#include "common/Cp1251.h"
#include "common/Utf16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform::win32 {
namespace {

// All tests work below this one key of the current user. SetUp and TearDown delete it, so
// leftovers from one test never reach the next.
constexpr const char* kTestKey = "HKEY_CURRENT_USER\\Software\\PakronaWin32RegistryTest";

// Builds string data as the registry stores it: UTF-16LE bytes plus a two-byte terminator. For
// example, Sz("a") is 4 bytes.
std::string Sz(std::string_view utf8) {
    return common::utf16::ToLittleEndianBytes(common::utf16::FromUtf8(utf8)) + std::string(2, '\0');
}

class Win32RegistryTest : public ::testing::Test {
  protected:
    // The delete's result is ignored because the key is normally missing at this point.
    void SetUp() override { (void)registry.DeleteKey(kTestKey); }
    void TearDown() override { (void)registry.DeleteKey(kTestKey); }

    std::string Key(std::string_view below) const {
        return std::string(kTestKey) + "\\" + std::string(below);
    }

    Win32Registry registry;
};

TEST_F(Win32RegistryTest, StoresValuesOfEveryTypeAsGiven) {
    // Types are given as plain numbers and data as raw bytes. The unknown type and the string
    // without a terminator must come back unchanged.
    const std::vector<std::pair<std::string, RegistryValue>> values = {
        {"", {1, Sz("default")}},
        {"Имя", {1, Sz("Значение ёЁ")}},
        {"expand", {2, Sz("%SystemRoot%")}},
        {"binary", {3, std::string("\x00\xff\x10", 3)}},
        {"dword", {4, std::string("\x78\x56\x34\x12", 4)}},
        {"multi", {7, Sz("a") + Sz("б") + std::string(2, '\0')}},
        {"qword", {11, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)}},
        {"none", {0, ""}},
        {"odd type", {0x5a, "x"}},
        {"unterminated", {1, std::string("a\0b", 3)}},
    };
    for (const auto& [name, value] : values)
        ASSERT_TRUE(registry.SetValue(Key("Values"), name, value).ok()) << name;
    for (const auto& [name, value] : values) {
        const std::optional<RegistryValue> back = registry.GetValue(Key("Values"), name);
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->type, value.type) << name;
        EXPECT_EQ(back->data, value.data) << name;
    }
    // The default value counts among the names, so all ten come back.
    EXPECT_EQ(registry.ValueNames(Key("Values")).size(), values.size());
    // Key path and value name both match ignoring case, for Cyrillic too. GetString turns the
    // stored UTF-16 back into UTF-8.
    EXPECT_EQ(registry.GetString(Key("VALUES"), "имя"), "Значение ёЁ");
}

TEST_F(Win32RegistryTest, CreatesParentsAndListsSubkeys) {
    // Creating A\B\C also creates A and A\B.
    ASSERT_TRUE(registry.CreateKey(Key("A\\B\\C")).ok());
    // HKCU is accepted as the short name of the root.
    ASSERT_TRUE(registry.CreateKey("HKCU\\Software\\PakronaWin32RegistryTest\\Ключ").ok());
    EXPECT_TRUE(registry.KeyExists(Key("a\\b")));
    // A lower-case root, a doubled backslash and a trailing backslash are all accepted.
    EXPECT_TRUE(registry.KeyExists("hkcu\\Software\\PakronaWin32RegistryTest\\A\\\\B\\C\\"));
    std::vector<std::string> subKeys = registry.SubKeys(kTestKey);
    std::sort(subKeys.begin(), subKeys.end());
    // SubKeys lists direct children only, so B is not among them.
    EXPECT_EQ(subKeys, (std::vector<std::string>{"A", "Ключ"}));
    // Creating a key that already exists succeeds.
    EXPECT_TRUE(registry.CreateKey(Key("A")).ok());
}

TEST_F(Win32RegistryTest, DeletesValuesAndWholeTrees) {
    ASSERT_TRUE(registry.SetValue(Key("A\\B"), "v", {1, Sz("1")}).ok());
    ASSERT_TRUE(registry.SetValue(Key("A"), "w", {1, Sz("1")}).ok());
    // Value names ignore case: "W" deletes "w", and deleting it again gives NotFound.
    EXPECT_TRUE(registry.DeleteValue(Key("A"), "W").ok());
    EXPECT_EQ(registry.DeleteValue(Key("A"), "w").code(), common::ErrorCode::NotFound);
    EXPECT_EQ(registry.DeleteValue(Key("Missing"), "w").code(), common::ErrorCode::NotFound);
    // Deleting A also removes its subkey B.
    EXPECT_TRUE(registry.DeleteKey(Key("A")).ok());
    EXPECT_FALSE(registry.KeyExists(Key("A\\B")));
    EXPECT_EQ(registry.DeleteKey(Key("A")).code(), common::ErrorCode::NotFound);
    // A root key itself cannot be deleted and gives AccessDenied.
    EXPECT_EQ(registry.DeleteKey("HKCU").code(), common::ErrorCode::AccessDenied);
}

TEST_F(Win32RegistryTest, RefusesPathsWithoutAKnownRoot) {
    // A path must start with a known root name. Anything else gives InvalidData.
    EXPECT_EQ(registry.CreateKey("Software\\Pakrona").code(), common::ErrorCode::InvalidData);
    EXPECT_EQ(registry.SetValue("HKEY_NOWHERE\\A", "v", {1, Sz("1")}).code(), common::ErrorCode::InvalidData);
    EXPECT_FALSE(registry.KeyExists("HKEY_NOWHERE"));
    EXPECT_FALSE(registry.GetValue("HKEY_NOWHERE\\A", "v"));
    EXPECT_TRUE(registry.ValueNames("HKEY_NOWHERE\\A").empty());
}

// Values in name order, which is both the order Windows lists them in (creation) and Wine's (sorted).
TEST_F(Win32RegistryTest, ImportsAndExportsAScript) {
    // The script is turned into the single-byte code page before import, and its hex(2) bytes are
    // in that code page.
    const std::string script = "REGEDIT4\r\n\r\n[" + std::string(kTestKey) +
                               "\\Script]\r\n@=\"d\"\r\n\"e\"=hex(2):c0,00\r\n\"n\"=dword:0000002a\r\n";
    ASSERT_TRUE(registry.Import(common::cp1251::FromUtf8(script)).ok());
    // The imported bytes come back converted to UTF-16, equal to Sz("А").
    EXPECT_EQ(registry.GetValue(Key("Script"), "e")->data, Sz("А"));
    const common::Result<std::string> exported = registry.Export(Key("Script"));
    ASSERT_TRUE(exported.ok());
    // The export is UTF-16LE text in the version 5 format. The same value appears there as its
    // UTF-16 bytes with the terminator.
    EXPECT_EQ(common::utf16::ToUtf8FromLittleEndianBytes(exported.value()),
              "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n[" + std::string(kTestKey) +
                  "\\Script]\r\n@=\"d\"\r\n\"e\"=hex(2):10,04,00,00\r\n\"n\"=dword:0000002a\r\n\r\n");
}

} // namespace
} // namespace platform::win32
