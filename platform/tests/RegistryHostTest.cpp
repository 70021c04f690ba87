// platform/tests/RegistryHostTest.cpp: the host registry store, and registry scripts imported into it and
// exported from it, checked against what the system's registry editor (Wine's) made of the same data:
// fixture_v5.reg is its export of a key filled with `reg add`, fixture_regedit4.reg the same data in the
// REGEDIT4 form, fixture_query.txt what `reg query /s` prints for that key, and edge_cases_expected.reg
// its export after importing edge_cases.reg.
#include "platform/host/Registry_host.h"

#include "common/Cp1251.h"
#include "common/Utf16.h"
#include "platform/RegistryPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace platform::host {
namespace {

// The key every fixture fills. The export test names it by the short "HKCU" root.
constexpr std::string_view kFixtureKey = "HKEY_CURRENT_USER\\Software\\PakronaFixture";

// Reads the whole fixture as raw bytes from the PAKRONA_REGISTRY_FIXTURES folder. A missing file
// is reported and yields "", so the later checks fail instead of crashing.
std::string ReadFixture(std::string_view name) {
    const std::filesystem::path path = std::filesystem::path(PAKRONA_REGISTRY_FIXTURES) / std::string(name);
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "missing fixture " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// UTF-8 to UTF-16LE bytes plus a two-byte zero terminator; for example, Sz("ab") is 6 bytes:
// 'a',0,'b',0,0,0.
std::string Sz(std::string_view utf8) {
    return common::utf16::ToLittleEndianBytes(common::utf16::FromUtf8(utf8)) + std::string(2, '\0');
}

RegistryValue SzValue(std::string_view utf8) {
    return {static_cast<std::uint32_t>(RegistryValueType::String), Sz(utf8)};
}

// --- `reg query /s` output, rendered from our store -------------------------------------------------------

std::string QueryTypeName(std::uint32_t type) {
    // Maps each known value type to the name the query output prints.
    switch (static_cast<RegistryValueType>(type)) {
    case RegistryValueType::None:
        return "REG_NONE";
    case RegistryValueType::String:
        return "REG_SZ";
    case RegistryValueType::ExpandString:
        return "REG_EXPAND_SZ";
    case RegistryValueType::Binary:
        return "REG_BINARY";
    case RegistryValueType::Dword:
        return "REG_DWORD";
    case RegistryValueType::MultiString:
        return "REG_MULTI_SZ";
    case RegistryValueType::Qword:
        return "REG_QWORD";
    }
    return "0x" + std::to_string(type);
}

// Renders value data as the query output shows it. String types are cut at their first terminator.
// Multi-strings show inner separators as a literal "\0", so "a\0b\0\0" prints as a\0b. DWORDs
// print as unpadded lower-case hex, and None and Binary as upper-case hex pairs.
std::string QueryData(const RegistryValue& value) {
    std::string text;
    switch (static_cast<RegistryValueType>(value.type)) {
    case RegistryValueType::String:
    case RegistryValueType::ExpandString:
        text = common::utf16::ToUtf8FromLittleEndianBytes(value.data);
        return text.substr(0, text.find('\0'));
    case RegistryValueType::MultiString: {
        text = common::utf16::ToUtf8FromLittleEndianBytes(value.data);
        // Drops the trailing terminators first so that only the separators between strings become
        // "\0".
        while (!text.empty() && text.back() == '\0')
            text.pop_back();
        std::string shown;
        for (const char c : text)
            shown += c == '\0' ? std::string("\\0") : std::string(1, c);
        return shown;
    }
    case RegistryValueType::Dword: {
        std::uint32_t number = 0;
        // Builds the number little-endian from bytes 3 down to 0; for example, bytes 78 56 34 12
        // give 0x12345678. at() throws when fewer than four bytes are stored.
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(value.data.at(static_cast<std::size_t>(i)));
        char digits[16];
        std::snprintf(digits, sizeof digits, "0x%x", static_cast<unsigned>(number));
        return digits;
    }
    case RegistryValueType::Qword:
        // Wine 8's reg prints no number for a QWORD; its bytes are checked by the export comparison.
        return "(null)";
    case RegistryValueType::None:
    case RegistryValueType::Binary:
        break;
    }
    // Two upper-case hex digits per byte with no separator; the 3-char buffer holds both digits
    // plus the terminator.
    for (const char c : value.data) {
        char byte[3];
        std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned char>(c));
        text += byte;
    }
    return text;
}

// Writes the key line, then each value indented four spaces with fields separated by four spaces,
// then a blank line, then recurses into subkeys in the order SubKeys lists them. Lines end in
// CRLF, and an empty name shows as "(Default)".
void RenderQuery(Registry& registry, const std::string& key, std::string& out) {
    out += key + "\r\n";
    for (const std::string& name : registry.ValueNames(key)) {
        // value() relies on every name that ValueNames lists being readable.
        const RegistryValue value = registry.GetValue(key, name).value();
        out += "    " + (name.empty() ? std::string("(Default)") : name) + "    " +
               QueryTypeName(value.type) + "    " + QueryData(value) + "\r\n";
    }
    out += "\r\n";
    for (const std::string& subKey : registry.SubKeys(key))
        RenderQuery(registry, key + "\\" + subKey, out);
}

std::string Query(Registry& registry, const std::string& key) {
    // The output starts with a blank line before the first key, matching the captured query text.
    std::string out = "\r\n";
    RenderQuery(registry, key, out);
    return out;
}

// --- Fixtures from the registry editor --------------------------------------------------------------------

class RegistryEditorFixture : public ::testing::TestWithParam<const char*> {};

// Both script forms must build the same tree. The QWORD is compared as bytes because the query
// rendering prints no number for it.
TEST_P(RegistryEditorFixture, ImportsToExactlyWhatRegQueryShowed) {
    HostRegistry registry;
    ASSERT_TRUE(registry.Import(ReadFixture(GetParam())).ok());
    EXPECT_EQ(Query(registry, std::string(kFixtureKey)), ReadFixture("fixture_query.txt"));
    const std::optional<RegistryValue> big = registry.GetValue(kFixtureKey, "big");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->data, std::string("\xef\xcd\xab\x89\x67\x45\x23\x01", 8));
}

TEST_P(RegistryEditorFixture, ExportsByteForByteWhatTheRegistryEditorExported) {
    HostRegistry registry;
    ASSERT_TRUE(registry.Import(ReadFixture(GetParam())).ok());
    // The comparison is byte-for-byte against the v5 export, so importing the REGEDIT4 form must
    // also export in that form.
    const common::Result<std::string> exported = registry.Export("HKCU\\Software\\PakronaFixture");
    ASSERT_TRUE(exported.ok());
    EXPECT_EQ(exported.value(), ReadFixture("fixture_v5.reg"));
}

// Every TEST_P in this suite runs once for each fixture name.
INSTANTIATE_TEST_SUITE_P(BothForms, RegistryEditorFixture,
                         ::testing::Values("fixture_v5.reg", "fixture_regedit4.reg"));

TEST(HostRegistry, ImportsEdgeCasesAsTheRegistryEditorDid) {
    HostRegistry registry;
    ASSERT_TRUE(registry.Import(ReadFixture("edge_cases.reg")).ok());
    const common::Result<std::string> exported = registry.Export("HKEY_CURRENT_USER\\Software\\PakronaEdge");
    ASSERT_TRUE(exported.ok());
    // Both sides are decoded to UTF-8, so a mismatch is printed as readable text.
    EXPECT_EQ(common::utf16::ToUtf8FromLittleEndianBytes(exported.value()),
              common::utf16::ToUtf8FromLittleEndianBytes(ReadFixture("edge_cases_expected.reg")));
    // Nothing else was written: the skipped sections named no other key.
    EXPECT_EQ(registry.SubKeys("HKEY_CURRENT_USER\\Software"), std::vector<std::string>{"PakronaEdge"});
    // HKCU holds only Software, so nothing outside the edge-case key was created.
    EXPECT_EQ(registry.SubKeys("HKEY_CURRENT_USER"), std::vector<std::string>{"Software"});
}

// --- The scripts this system writes -----------------------------------------------------------------------

TEST(HostRegistry, ImportsThePackageRegistryList) {
    // The package list uses the short HKLM root and Cyrillic key names. Version holds 4 bytes of
    // data, and Key holds 3.
    HostRegistry registry;
    ASSERT_TRUE(registry.Import(ReadFixture("package_reg.lst")).ok());
    EXPECT_EQ(registry.GetString("HKLM\\MyCompany\\MyProgram\\Settings", "Path"),
              "C:\\Program Files\\Мой редактор");
    EXPECT_EQ(registry.GetValue("HKLM\\MyCompany\\MyProgram\\Settings", "Version")->data,
              std::string("\4\0\0\0", 4));
    EXPECT_EQ(registry.GetValue("HKLM\\MyCompany\\MyProgram\\Settings", "Key")->data, "\x01\x02\x0a");
    EXPECT_EQ(registry.GetString("HKLM\\Software\\Мой редактор", "Installed"), "OK");
    EXPECT_EQ(
        registry.GetString("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Мой редактор",
                           "DisplayName"),
        "Мой редактор");
}

TEST(HostRegistry, ImportsTheUninstallEntry) {
    HostRegistry registry;
    ASSERT_TRUE(registry.Import(ReadFixture("regdta.reg")).ok());
    const std::string key =
        "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Мой редактор";
    EXPECT_EQ(registry.GetString(key, "UninstallString"),
              "C:\\pk_data\\Мой редактор\\Setup.exe -maintain startset C:\\pk_data\\Мой редактор endset");
    EXPECT_EQ(registry.GetString(key, "InstallLocation"), "C:\\Program Files\\Мой редактор");
    EXPECT_EQ(registry.GetString(key, "InstallPath"), "C:\\Program Files\\Мой редактор");
    EXPECT_EQ(registry.GetString(key, "DisplayIcon"), "C:\\pk_data\\Мой редактор\\unpak.exe,0");
    // Exactly the four values read above, and nothing else.
    EXPECT_EQ(registry.ValueNames(key).size(), 4u);
}

TEST(HostRegistry, ImportsTheScriptFileTypes) {
    HostRegistry registry;
    // Default values are read with the empty name "".
    ASSERT_TRUE(registry.Import(ReadFixture("PKAssociate.reg")).ok());
    const std::string program = "C:\\Program Files\\Pakrona 4.0\\Pakstudio.exe";
    EXPECT_EQ(registry.GetString("HKCR\\.scp", ""), "PKScriptFile");
    EXPECT_EQ(registry.GetString("HKCR\\.isp", ""), "PKScriptFile");
    EXPECT_EQ(registry.GetString("HKCR\\.scp\\DefaultIcon", ""), program + ",1");
    EXPECT_EQ(registry.GetString("HKCR\\.isp\\DefaultIcon", ""), program + ",1");
    EXPECT_EQ(registry.GetString("HKCR\\PKScriptFile", ""), "Файл скрипта Pakrona");
    EXPECT_EQ(registry.GetString("HKCR\\PKScriptFile\\DefaultIcon", ""), program + ",1");
    EXPECT_EQ(registry.GetString("HKCR\\PKScriptFile\\shell\\open\\command", ""), program + " %1");
}

// --- Import as a whole ------------------------------------------------------------------------------------

TEST(HostRegistry, ImportRefusesAFileWithoutHeaderAndChangesNothing) {
    // The missing header is rejected before any section is applied, so the key in the first
    // section never appears.
    HostRegistry registry;
    const common::Status status = registry.Import("[HKEY_CURRENT_USER\\A]\r\n\"a\"=\"b\"\r\n");
    EXPECT_EQ(status.code(), common::ErrorCode::InvalidData);
    EXPECT_FALSE(registry.KeyExists("HKCU\\A"));
}

// "[-...]" deletes a whole tree and "\"name\"=-" deletes one value. Deleting a missing key or
// value is not an error.
TEST(HostRegistry, ImportDeletesKeysAndValuesAndIgnoresMissingOnes) {
    HostRegistry registry;
    ASSERT_TRUE(registry.SetValue("HKCU\\A\\B\\C", "x", SzValue("1")).ok());
    ASSERT_TRUE(registry.SetValue("HKCU\\Keep", "x", SzValue("1")).ok());
    ASSERT_TRUE(registry.SetValue("HKCU\\Keep", "y", SzValue("1")).ok());
    const common::Status status =
        registry.Import("REGEDIT4\r\n[-HKEY_CURRENT_USER\\A]\r\n[-HKCU\\Missing]\r\n"
                        "[HKCU\\Keep]\r\n\"x\"=-\r\n\"missing\"=-\r\n");
    EXPECT_TRUE(status.ok()) << status.ToString();
    EXPECT_FALSE(registry.KeyExists("HKCU\\A"));
    EXPECT_EQ(registry.ValueNames("HKCU\\Keep"), std::vector<std::string>{"y"});
}

// [HKCU\a] reaches the same key as [HKCU\A]. The later "V" replaces "v" and takes its type, while
// the first spelling of the name is kept.
TEST(HostRegistry, ImportLaterLinesWin) {
    HostRegistry registry;
    ASSERT_TRUE(
        registry.Import("REGEDIT4\r\n[HKCU\\A]\r\n\"v\"=\"1\"\r\n[HKCU\\a]\r\n\"V\"=dword:2\r\n").ok());
    EXPECT_EQ(registry.ValueNames("HKCU\\A"), std::vector<std::string>{"v"});
    EXPECT_EQ(registry.GetValue("HKCU\\A", "v")->type, static_cast<std::uint32_t>(RegistryValueType::Dword));
}

// --- The store itself -------------------------------------------------------------------------------------

TEST(HostRegistry, MatchesKeyAndValueNamesIgnoringCaseAndKeepsTheFirstSpelling) {
    // The second write reaches the same key and value despite different case. The first spelling
    // is kept in listings, while the data comes from the last write.
    HostRegistry registry;
    ASSERT_TRUE(registry.SetValue("HKEY_CURRENT_USER\\Software\\Моя Программа", "Имя", SzValue("1")).ok());
    ASSERT_TRUE(registry.SetValue("hkcu\\SOFTWARE\\моя программа", "ИМЯ", SzValue("2")).ok());
    EXPECT_EQ(registry.SubKeys("HKCU"), std::vector<std::string>{"Software"});
    EXPECT_EQ(registry.SubKeys("HKCU\\software"), std::vector<std::string>{"Моя Программа"});
    EXPECT_EQ(registry.ValueNames("HKCU\\Software\\МОЯ ПРОГРАММА"), std::vector<std::string>{"Имя"});
    EXPECT_EQ(registry.GetString("HKCU\\Software\\моя программа", "имя"), "2");
    // A doubled separator and a trailing backslash still name the same key.
    EXPECT_TRUE(registry.KeyExists("HKEY_CURRENT_USER\\\\Software\\Моя программа\\"));
}

// Sorting compares upper-cased names byte by byte: "" < "A" (0x41) < "b"→"B" (0x42) < "_" (0x5F),
// with the Cyrillic UTF-8 bytes above all of them. A lower-case "b" would sort after "_" without
// the upper-casing.
TEST(HostRegistry, ListsInTheOrderOfUpperCasedNames) {
    HostRegistry registry;
    for (const char* name : {"b", "_", "A", "я", "Б", ""})
        ASSERT_TRUE(registry.SetValue("HKCU\\K", name, SzValue("x")).ok());
    for (const char* name : {"b", "_", "A", "я", "Б"})
        ASSERT_TRUE(registry.CreateKey(std::string("HKCU\\K\\") + name).ok());
    EXPECT_EQ(registry.ValueNames("HKCU\\K"), (std::vector<std::string>{"", "A", "b", "_", "Б", "я"}));
    EXPECT_EQ(registry.SubKeys("HKCU\\K"), (std::vector<std::string>{"A", "b", "_", "Б", "я"}));
}

TEST(HostRegistry, KeepsTheRootsApart) {
    HostRegistry registry;
    ASSERT_TRUE(registry.SetValue("HKLM\\Software\\A", "v", SzValue("machine")).ok());
    ASSERT_TRUE(registry.SetValue("HKCU\\Software\\A", "v", SzValue("user")).ok());
    EXPECT_EQ(registry.GetString("HKEY_LOCAL_MACHINE\\Software\\A", "v"), "machine");
    EXPECT_EQ(registry.GetString("HKEY_CURRENT_USER\\Software\\A", "v"), "user");
    // No key written under one root appears under another, so HKU has no Software key.
    EXPECT_FALSE(registry.KeyExists("HKU\\Software"));
}

// DeleteKey removes the whole subtree and ignores case, but leaves the parent and its other
// children.
TEST(HostRegistry, DeletesWholeTreesButNoRoot) {
    HostRegistry registry;
    ASSERT_TRUE(registry.SetValue("HKCU\\A\\B\\C", "v", SzValue("1")).ok());
    ASSERT_TRUE(registry.CreateKey("HKCU\\A\\D").ok());
    EXPECT_TRUE(registry.DeleteKey("HKCU\\a\\b").ok());
    EXPECT_FALSE(registry.KeyExists("HKCU\\A\\B\\C"));
    EXPECT_TRUE(registry.KeyExists("HKCU\\A\\D"));
    // The second delete of the same key is NotFound. A root cannot be deleted, and an unknown root
    // is malformed.
    EXPECT_EQ(registry.DeleteKey("HKCU\\A\\B").code(), common::ErrorCode::NotFound);
    EXPECT_EQ(registry.DeleteKey("HKCU").code(), common::ErrorCode::AccessDenied);
    EXPECT_EQ(registry.DeleteKey("HKEY_NOWHERE\\A").code(), common::ErrorCode::InvalidData);
    EXPECT_TRUE(registry.KeyExists("HKCU\\A"));
}

// Reads of a missing key give empty results, while deletes and exports of missing things give
// NotFound. A path without a root, or a key name of 256 characters, is InvalidData.
TEST(HostRegistry, ReportsMissingAndMalformedThings) {
    HostRegistry registry;
    EXPECT_FALSE(registry.GetValue("HKCU\\Missing", "v"));
    EXPECT_TRUE(registry.ValueNames("HKCU\\Missing").empty());
    EXPECT_TRUE(registry.SubKeys("HKCU\\Missing").empty());
    EXPECT_EQ(registry.DeleteValue("HKCU\\Missing", "v").code(), common::ErrorCode::NotFound);
    ASSERT_TRUE(registry.CreateKey("HKCU\\A").ok());
    EXPECT_EQ(registry.DeleteValue("HKCU\\A", "v").code(), common::ErrorCode::NotFound);
    EXPECT_EQ(registry.CreateKey("Software\\A").code(), common::ErrorCode::InvalidData);
    EXPECT_EQ(registry.SetValue("HKCU\\" + std::string(256, 'k'), "v", SzValue("1")).code(),
              common::ErrorCode::InvalidData);
    EXPECT_FALSE(registry.KeyExists("HKEY_NOWHERE"));
    EXPECT_EQ(registry.Export("HKCU\\Missing").status().code(), common::ErrorCode::NotFound);
}

// Only type 1 is read by GetString, so the type 2 value gives "". Reading stops at the first
// terminator. The odd trailing byte of "a\0b" becomes U+FFFD (UTF-8 EF BF BD).
TEST(HostRegistry, GetStringReadsOnlyStringValuesUpToTheirTerminator) {
    HostRegistry registry;
    ASSERT_TRUE(registry.SetValue("HKCU\\A", "s", {1, Sz("text") + Sz("after")}).ok());
    ASSERT_TRUE(registry.SetValue("HKCU\\A", "e", {2, Sz("expand")}).ok());
    ASSERT_TRUE(registry.SetValue("HKCU\\A", "u", {1, std::string("a\0b", 3)}).ok());
    EXPECT_EQ(registry.GetString("HKCU\\A", "s"), "text");
    EXPECT_EQ(registry.GetString("HKCU\\A", "e"), "");
    EXPECT_EQ(registry.GetString("HKCU\\A", "missing"), "");
    EXPECT_EQ(registry.GetString("HKCU\\A", "u"), "a\xEF\xBF\xBD");
}

// --- Export, Save and Load --------------------------------------------------------------------------------

class TempFile {
  public:
    // mkstemp creates a uniquely named empty file. The descriptor is closed at once because the
    // tests reopen the file by path, and the destructor removes it.
    TempFile() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/pakrona-reg-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        EXPECT_GE(fd, 0);
        ::close(fd);
        path_ = pattern;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A Save and Load round trip must keep every type and byte, including embedded terminators, short
// DWORD data, an unknown type and a lone surrogate.
TEST(HostRegistry, SaveAndLoadKeepEveryValue) {
    const std::vector<std::pair<std::string, RegistryValue>> values = {
        {"", SzValue("default")},
        {"Quotes \" and \\ and\r\nbreaks", SzValue("line 1\r\nline 2 \"quoted\" \\")},
        {"Кириллица", SzValue("значение ёЁ")},
        {"embedded NUL", {1, Sz("a") + Sz("b")}},
        {"dword", {4, std::string("\x78\x56\x34\x12", 4)}},
        {"short dword", {4, std::string("\x01\x02", 2)}},
        {"qword", {11, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)}},
        {"binary", {3, std::string(100, '\xAB')}},
        {"empty binary", {3, ""}},
        {"none", {0, std::string("\0\x01", 2)}},
        {"odd type", {0x12345678, "x"}},
        {"expand", {2, Sz("%PATH%;ё")}},
        {"multi", {7, Sz("a") + Sz("б") + std::string(2, '\0')}},
        {"lone surrogate", {1, std::string("\x00\xD8\x00\x00", 4)}},
    };
    HostRegistry registry;
    for (const auto& [name, value] : values)
        ASSERT_TRUE(registry.SetValue("HKCU\\Software\\Ключ\\Sub", name, value).ok());
    // Values stored directly on a root key, and keys with no values, must survive the round trip
    // too.
    ASSERT_TRUE(registry.SetValue("HKLM", "on the root", SzValue("x")).ok());
    ASSERT_TRUE(registry.CreateKey("HKU\\.DEFAULT\\Empty key").ok());

    TempFile file;
    ASSERT_TRUE(registry.Save(file.path()).ok());
    HostRegistry loaded;
    // This value must be gone after Load, so Load replaces the whole store instead of merging into
    // it.
    ASSERT_TRUE(loaded.SetValue("HKCC\\Old", "v", SzValue("gone after load")).ok());
    const common::Status status = loaded.Load(file.path());
    ASSERT_TRUE(status.ok()) << status.ToString();

    for (const auto& [name, value] : values) {
        const std::optional<RegistryValue> back = loaded.GetValue("HKCU\\Software\\Ключ\\Sub", name);
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->type, value.type) << name;
        EXPECT_EQ(back->data, value.data) << name;
    }
    EXPECT_EQ(loaded.ValueNames("HKCU\\Software\\Ключ\\Sub").size(), values.size());
    EXPECT_EQ(loaded.GetString("HKLM", "on the root"), "x");
    EXPECT_TRUE(loaded.KeyExists("HKU\\.DEFAULT\\Empty key"));
    EXPECT_FALSE(loaded.KeyExists("HKCC\\Old"));
}

// Type 2 data without a terminator gains two zero bytes through Save and Load; for example, u"ab"
// goes from 4 bytes to 6.
TEST(HostRegistry, LoadAddsATerminatorToStringDataThatLacksOne) {
    HostRegistry registry;
    ASSERT_TRUE(registry.SetValue("HKCU\\A", "v", {2, common::utf16::ToLittleEndianBytes(u"ab")}).ok());
    TempFile file;
    ASSERT_TRUE(registry.Save(file.path()).ok());
    HostRegistry loaded;
    ASSERT_TRUE(loaded.Load(file.path()).ok());
    EXPECT_EQ(loaded.GetValue("HKCU\\A", "v")->data, Sz("ab"));
}

// A missing file gives NotFound and a non-script gives InvalidData, and in both cases the stored
// value is untouched.
TEST(HostRegistry, AFailedLoadLeavesTheStoreAsItWas) {
    HostRegistry registry;
    ASSERT_TRUE(registry.SetValue("HKCU\\A", "v", SzValue("kept")).ok());
    EXPECT_EQ(registry.Load("/nonexistent/pakrona/registry.reg").code(), common::ErrorCode::NotFound);
    TempFile file;
    std::ofstream(file.path(), std::ios::binary) << "not a registry script";
    EXPECT_EQ(registry.Load(file.path()).code(), common::ErrorCode::InvalidData);
    EXPECT_EQ(registry.GetString("HKCU\\A", "v"), "kept");
}

// The saved file is UTF-16; even an empty store gets the BOM, the header line and one blank line.
TEST(HostRegistry, SavesAnEmptyStoreAsAHeaderOnly) {
    HostRegistry registry;
    TempFile file;
    ASSERT_TRUE(registry.Save(file.path()).ok());
    std::ifstream in(file.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(common::utf16::ToUtf8FromLittleEndianBytes(bytes),
              "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n");
}

TEST(HostRegistry, WrapsLongHexDataAsTheRegistryEditorDoes) {
    HostRegistry registry;
    // The name counts in characters, not bytes: a Cyrillic name shifts the cut as it does for the editor.
    ASSERT_TRUE(registry.SetValue("HKCU\\A", "Данные", {3, std::string(30, '\x11')}).ok());
    const std::string text = common::utf16::ToUtf8FromLittleEndianBytes(registry.Export("HKCU\\A").value());
    // 13 characters before the data, so the cut comes after the 22nd byte (column 79 >= 77).
    std::string firstLine;
    // 22 bytes fit on the first line, which ends in a backslash. The continuation line is indented
    // two spaces and holds the remaining 8 bytes, so 22 + 8 = 30.
    for (int i = 0; i < 22; ++i)
        firstLine += "11,";
    EXPECT_EQ(text, "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n"
                    "\"Данные\"=hex:" +
                        firstLine + "\\\r\n  11,11,11,11,11,11,11,11\r\n\r\n");
}

} // namespace
} // namespace platform::host
