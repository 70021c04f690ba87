// platform/tests/RegistryScriptTest.cpp: the registry script reader, line by line. The expected results
// of the edge cases are what the registry editor under Wine does with the same lines (see the fixture
// edge_cases.reg); the few places where we choose otherwise say so.
#include "platform/RegistryScript.h"

#include "common/Cp1251.h"
#include "common/Utf16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::regscript {
namespace {

// Tests Parse on whole script texts built with the helpers below, checking hasHeader, skippedLines
// and the operations list. Ansi converts UTF-8 to Windows-1251 and Utf16File prefixes a byte order
// mark to UTF-16LE bytes. Single value lines go through the parameterized ValueLineTest, which
// places each line under one key. Describe flattens operations into strings so whole scripts
// compare as vectors. The constants are the numeric value types the parser reports, and U16, Sz
// and Bytes build the data expected for them.
constexpr std::uint32_t kNone = 0;
constexpr std::uint32_t kSz = 1;
constexpr std::uint32_t kExpandSz = 2;
constexpr std::uint32_t kBinary = 3;
constexpr std::uint32_t kDword = 4;
constexpr std::uint32_t kMultiSz = 7;
constexpr std::uint32_t kQword = 11;

/// UTF-16LE bytes of UTF-8 text, without a terminator; "\0" inside the text gives NUL code units.
std::string U16(std::string_view utf8) {
    // FromUtf8 yields UTF-16 code units and ToLittleEndianBytes lays each out low byte first. An
    // embedded NUL survives only if the text is passed with its length, as a std::string.
    return common::utf16::ToLittleEndianBytes(common::utf16::FromUtf8(utf8));
}

/// UTF-16LE bytes with the terminator, as string values are stored.
std::string Sz(std::string_view utf8) {
    // Two zero bytes form one UTF-16 NUL unit, so Sz("") is exactly those two bytes, which is what
    // an empty quoted value must store.
    return U16(utf8) + std::string(2, '\0');
}

// Each int is narrowed to char, so 0xff gives the byte 0xff; used for dword, qword and binary data
// that is not text.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

/// A REGEDIT4 file as our writers produce it: Windows-1251, CR LF.
std::string Ansi(std::string_view utf8Text) {
    // Cyrillic text becomes one byte per character, as in an 8-bit REGEDIT4 file; ASCII passes
    // unchanged.
    return common::cp1251::FromUtf8(utf8Text);
}

std::string Utf16File(std::string_view utf8Text) {
    // FF FE is the UTF-16LE byte order mark. The tests below show that Parse then reads string
    // data as UTF-16 whatever the header says.
    return "\xFF\xFE" + U16(utf8Text);
}

/// One readable line per operation, for whole-script comparisons.
std::vector<std::string> Describe(const Script& script) {
    std::vector<std::string> lines;
    for (const Operation& op : script.operations) {
        // Every kind dereferences op.key, so every operation the parser emits must carry a key.
        switch (op.kind) {
        case OperationKind::CreateKey:
            lines.push_back("create " + *op.key);
            break;
        case OperationKind::DeleteKey:
            lines.push_back("delete " + *op.key);
            break;
        case OperationKind::SetValue: {
            // Data bytes print as lowercase two-digit hex separated by spaces. The four-byte
            // buffer holds two digits, a space and the terminator.
            std::string hex;
            for (const char c : op.value.data) {
                char byte[4];
                std::snprintf(byte, sizeof byte, "%02x ", static_cast<unsigned char>(c));
                hex += byte;
            }
            // Drops the trailing space; empty data leaves nothing after the colon.
            if (!hex.empty())
                hex.pop_back();
            // The type prints in decimal, so an expanded string shows as 2 and binary data as 3 in
            // the expected strings.
            lines.push_back("set " + *op.key + " [" + op.valueName + "] " + std::to_string(op.value.type) +
                            ": " + hex);
            break;
        }
        case OperationKind::DeleteValue:
            lines.push_back("unset " + *op.key + " [" + op.valueName + "]");
            break;
        }
    }
    return lines;
}

// --- One value line under a key: what it sets, or that it is skipped ---------------------------------

struct ValueLineCase {
    std::string line; // UTF-8; written to the file in Windows-1251
    // When true, the name, type and data fields are ignored.
    bool isSkipped;
    std::string name;
    std::uint32_t type;
    std::string data;
};

// gtest uses this to show a failing parameter as its line text instead of raw bytes.
void PrintTo(const ValueLineCase& c, std::ostream* os) {
    *os << c.line;
}

ValueLineCase Sets(std::string line, std::string name, std::uint32_t type, std::string data) {
    return {std::move(line), false, std::move(name), type, std::move(data)};
}

ValueLineCase Skipped(std::string line) {
    return {std::move(line), true, "", 0, ""};
}

// Each parameter is one value line placed under [HKEY_CURRENT_USER\T] in an otherwise valid
// REGEDIT4 file.
class ValueLineTest : public ::testing::TestWithParam<ValueLineCase> {};

TEST_P(ValueLineTest, SetsOrSkips) {
    const ValueLineCase& c = GetParam();
    // The file is header, blank line, key line, then the case line, all converted to Windows-1251.
    const Script script = Parse(Ansi("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\T]\r\n" + c.line + "\r\n"));
    ASSERT_TRUE(script.hasHeader);
    ASSERT_FALSE(script.operations.empty());
    // The key line always yields a CreateKey first, so the value's own operation, if any, is the
    // second.
    EXPECT_EQ(script.operations[0].kind, OperationKind::CreateKey);
    if (c.isSkipped) {
        // A rejected value line adds no operation and counts exactly one skipped line.
        EXPECT_EQ(script.operations.size(), 1u);
        EXPECT_EQ(script.skippedLines, 1u);
        return;
    }
    EXPECT_EQ(script.skippedLines, 0u);
    ASSERT_EQ(script.operations.size(), 2u);
    // The value must be attached to the section key in its canonical long form, not as the short
    // HKCU written in the file.
    const Operation& op = script.operations[1];
    EXPECT_EQ(op.kind, OperationKind::SetValue);
    EXPECT_EQ(*op.key, "HKEY_CURRENT_USER\\T");
    EXPECT_EQ(op.valueName, c.name);
    EXPECT_EQ(op.value.type, c.type);
    EXPECT_EQ(op.value.data, c.data);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, ValueLineTest,
    ::testing::Values(Sets(R"("a"="text")", "a", kSz, Sz("text")),
                      Sets(R"(@="default")", "", kSz, Sz("default")), Sets(R"("a"="")", "a", kSz, Sz("")),
                      // regdta.reg puts a blank on each side of the equals sign.
                      Sets(R"("a" = "x")", "a", kSz, Sz("x")), Sets("\t\"a\"\t=\t\"x\"\t", "a", kSz, Sz("x")),
                      Sets(R"("a"="x" ; comment)", "a", kSz, Sz("x")),
                      Sets(R"("Имя"="Значение ёЁ")", "Имя", kSz, Sz("Значение ёЁ")),
                      Sets(R"("a\\b \"c\""="x")", "a\\b \"c\"", kSz, Sz("x")),
                      Sets(R"("a"="back\\slash \"quoted\"")", "a", kSz, Sz("back\\slash \"quoted\"")),
                      Sets(R"("a"="l1\nl2\r")", "a", kSz, Sz("l1\nl2\r")),
                      // Text written as typed, with single backslashes, loses them: the registry editor
                      // reads "\P" as "P".
                      Sets(R"("a"="C:\Program Files\x")", "a", kSz, Sz("C:Program Filesx")),
                      Sets(R"("a"="semi;colon")", "a", kSz, Sz("semi;colon")), Skipped(R"("a"="x" y)"),
                      Skipped(R"("a"="unterminated)"), Skipped(R"("a"="ends in \")"),
                      // The registry editor under Wine gives up on the whole file here; we skip the line.
                      Skipped(R"("a"="a\0b")"), Skipped(R"("unterminated name=x)"), Skipped(R"("a" "x")"),
                      Skipped(R"("a"=x)"), Skipped(R"("a"=)"), Skipped(R"(@x="x")"),
                      Skipped(R"("a"=str:"x")")));

// One to eight hex digits in either case are stored as four little-endian bytes, so 12345678
// becomes 78 56 34 12. A blank after the colon and a trailing comment are allowed. Nine digits,
// even with leading zeros, a sign, a 0x prefix or an upper-case keyword skip the line.
INSTANTIATE_TEST_SUITE_P(
    Dwords, ValueLineTest,
    ::testing::Values(Sets("\"a\"=dword:0000002a", "a", kDword, Bytes({0x2a, 0, 0, 0})),
                      Sets("\"a\"=dword:12345678", "a", kDword, Bytes({0x78, 0x56, 0x34, 0x12})),
                      Sets("\"a\"=dword:FFFFffff", "a", kDword, Bytes({0xff, 0xff, 0xff, 0xff})),
                      Sets("\"a\"=dword:1", "a", kDword, Bytes({1, 0, 0, 0})),
                      Sets("\"a\"=dword: 12 ; note", "a", kDword, Bytes({0x12, 0, 0, 0})),
                      Skipped("\"a\"=dword:123456789"), Skipped("\"a\"=dword:000000001"),
                      Skipped("\"a\"=dword:"), Skipped("\"a\"=dword:12x"), Skipped("\"a\"=dword:-1"),
                      Skipped("\"a\"=DWORD:1"), Skipped("\"a\"=dword:0x1")));

// Bytes are one or two hex digits separated by commas; one trailing comma and empty data are
// allowed. hex(t) takes the type in hex up to 32 bits, so FFFFFFFF is accepted and 100000000 is
// skipped. Leading zeros beyond eight digits are accepted here, unlike dword: 000000003 gives type
// 3. Blanks between bytes, doubled commas, or a bad or unclosed type skip the line.
INSTANTIATE_TEST_SUITE_P(
    HexData, ValueLineTest,
    ::testing::Values(Sets("\"a\"=hex:01,2,ff", "a", kBinary, Bytes({1, 2, 0xff})),
                      Sets("\"a\"=hex:", "a", kBinary, ""),
                      Sets("\"a\"=hex:01,02,", "a", kBinary, Bytes({1, 2})),
                      Sets("\"a\"=hex: 0a,\t0B ; note", "a", kBinary, Bytes({0x0a, 0x0b})),
                      Sets("\"a\"=hex(0):", "a", kNone, ""),
                      Sets("\"a\"=hex(b):ef,cd,ab,89,67,45,23,01", "a", kQword,
                           Bytes({0xef, 0xcd, 0xab, 0x89, 0x67, 0x45, 0x23, 0x01})),
                      Sets("\"a\"=hex(5a):01", "a", 0x5a, Bytes({1})),
                      Sets("\"a\"=hex(FFFFFFFF):41", "a", 0xffffffffu, Bytes({0x41})),
                      Sets("\"a\"=hex(000000003):41", "a", kBinary, Bytes({0x41})), Skipped("\"a\"=hex:abc"),
                      Skipped("\"a\"=hex:01 02"), Skipped("\"a\"=hex:01,,02"), Skipped("\"a\"=hex:0g"),
                      Skipped("\"a\"=hex:01,02\\"), Skipped("\"a\"=HEX:01"),
                      Skipped("\"a\"=hex(100000000):41"), Skipped("\"a\"=hex(0x2):41"),
                      Skipped("\"a\"=hex(2)41"), Skipped("\"a\"=hex():41"), Skipped("\"a\"=hex(2:41")));

// In an 8-bit file the data of string types is ANSI text; it is stored as UTF-16 with a terminator.
INSTANTIATE_TEST_SUITE_P(
    AnsiStringData, ValueLineTest,
    ::testing::Values(Sets("\"a\"=hex(2):25,41,25,c0,e1,00", "a", kExpandSz, Sz("%A%Аб")),
                      Sets("\"a\"=hex(2):41", "a", kExpandSz, Sz("A")),
                      Sets("\"a\"=hex(7):e0,00,62,00,00", "a", kMultiSz, U16(std::string("а\0b\0\0", 6))),
                      Sets("\"a\"=hex(1):e0,e1", "a", kSz, Sz("аб")),
                      Sets("\"a\"=hex(2):", "a", kExpandSz, ""),
                      Sets("\"a\"=hex(3):e0", "a", kBinary, Bytes({0xe0}))));

// A dash must stand alone or be followed only by a comment; anything else skips the line.
INSTANTIATE_TEST_SUITE_P(Deletions, ValueLineTest,
                         ::testing::Values(Skipped("\"a\"=- junk"), Skipped("\"a\"=--")));

TEST(RegistryScript, DeletesValues) {
    // @=- deletes the default value, reported with the empty name; blanks around the equals sign
    // and a trailing comment are allowed.
    const Script script =
        Parse(Ansi("REGEDIT4\r\n[HKCU\\T]\r\n\"a\"=-\r\n@=-\r\n\"b\" = - ; note\r\n\"c\"=- junk\r\n"));
    EXPECT_EQ(Describe(script),
              (std::vector<std::string>{"create HKEY_CURRENT_USER\\T", "unset HKEY_CURRENT_USER\\T [a]",
                                        "unset HKEY_CURRENT_USER\\T []", "unset HKEY_CURRENT_USER\\T [b]"}));
    // Only the line with junk after the dash is skipped; the other deletions still apply.
    EXPECT_EQ(script.skippedLines, 1u);
}

// --- Headers and encodings ------------------------------------------------------------------------------

TEST(RegistryScript, AcceptsOnlyAnExactHeaderOnTheFirstLine) {
    struct Case {
        std::string file;
        bool hasHeader;
    };
    // Blanks and tabs before the header are allowed, but nothing after it on the line. A header
    // alone with no line break still counts.
    const std::vector<Case> cases = {
        {"REGEDIT4\r\n[HKCU\\T]\r\n", true},
        {"Windows Registry Editor Version 5.00\r\n[HKCU\\T]\r\n", true},
        {" \tREGEDIT4\r\n[HKCU\\T]\r\n", true},
        {"REGEDIT4", true},
        // Like the registry editor: a header with anything after it, or a line before it, imports nothing.
        {"REGEDIT4 \r\n[HKCU\\T]\r\n", false},
        {"REGEDIT4x\r\n[HKCU\\T]\r\n", false},
        {"\r\nREGEDIT4\r\n[HKCU\\T]\r\n", false},
        {"regedit4\r\n[HKCU\\T]\r\n", false},
        {"REGEDIT\r\n[HKCU\\T]\r\n", false},
        {"Windows Registry Editor Version 5.0\r\n[HKCU\\T]\r\n", false},
        {"[HKCU\\T]\r\n\"a\"=\"b\"\r\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const Script script = Parse(c.file);
        EXPECT_EQ(script.hasHeader, c.hasHeader) << c.file;
        if (!c.hasHeader) {
            // Without a valid header no line is read, even key lines that would otherwise be
            // accepted.
            EXPECT_TRUE(script.operations.empty()) << c.file;
        }
    }
}

TEST(RegistryScript, ReadsWindows1251Text) {
    // Key and name come back as UTF-8, while the quoted data is stored as UTF-16 with a
    // terminator.
    const Script script = Parse(Ansi("REGEDIT4\r\n[HKCU\\Мой ключ]\r\n\"Имя\"=\"Значение\"\r\n"));
    ASSERT_EQ(script.operations.size(), 2u);
    EXPECT_EQ(*script.operations[1].key, "HKEY_CURRENT_USER\\Мой ключ");
    EXPECT_EQ(script.operations[1].valueName, "Имя");
    EXPECT_EQ(script.operations[1].value.data, Sz("Значение"));
}

TEST(RegistryScript, ReadsUtf16FilesWithTheirStringDataAsItStands) {
    // In a UTF-16 file the hex(2) bytes are taken as UTF-16LE code units directly, not converted
    // from ANSI.
    const Script script = Parse(Utf16File("Windows Registry Editor Version 5.00\r\n\r\n[HKCU\\Ключ]\r\n"
                                          "\"Имя\"=\"Значение\"\r\n"
                                          "\"e\"=hex(2):10,04,41,00,00,00\r\n"
                                          "\"u\"=hex(2):41,00,42,00\r\n"
                                          "\"o\"=hex(2):41,00,42\r\n"
                                          "\"b\"=hex:c0\r\n"));
    ASSERT_EQ(script.operations.size(), 6u);
    EXPECT_EQ(*script.operations[0].key, "HKEY_CURRENT_USER\\Ключ");
    EXPECT_EQ(script.operations[1].valueName, "Имя");
    EXPECT_EQ(script.operations[1].value.data, Sz("Значение"));
    // Data that already ends in a NUL unit gets no second terminator.
    EXPECT_EQ(script.operations[2].value.data, Sz("АA"));
    // A missing terminator is added.
    EXPECT_EQ(script.operations[3].value.data, Sz("AB"));
    // Wine writes a stray byte for odd data; we complete the last character with a zero byte instead.
    EXPECT_EQ(script.operations[4].value.data, Bytes({0x41, 0, 0x42, 0, 0, 0}));
    // Binary data is never converted, whatever the file encoding.
    EXPECT_EQ(script.operations[5].value.data, Bytes({0xc0}));
    EXPECT_EQ(script.skippedLines, 0u);
}

TEST(RegistryScript, TheEncodingNotTheHeaderDecidesHowStringDataIsRead) {
    // A version 5 header in an 8-bit file: the data is still ANSI.
    const Script ansi =
        Parse(Ansi("Windows Registry Editor Version 5.00\r\n[HKCU\\T]\r\n\"e\"=hex(2):c0,c1\r\n"));
    ASSERT_EQ(ansi.operations.size(), 2u);
    EXPECT_EQ(ansi.operations[1].value.data, Sz("АБ"));
    // A REGEDIT4 header in a UTF-16 file: the data is UTF-16.
    const Script wide = Parse(Utf16File("REGEDIT4\r\n[HKCU\\T]\r\n\"e\"=hex(2):41,00,00,00\r\n"));
    ASSERT_EQ(wide.operations.size(), 2u);
    EXPECT_EQ(wide.operations[1].value.data, Sz("A"));
}

TEST(RegistryScript, ToleratesAUtf8ByteOrderMark) {
    // The registry editor refuses such a file; hand-edited scripts saved by Notepad carry the mark.
    const Script script =
        Parse("\xEF\xBB\xBFREGEDIT4\r\n[HKCU\\Ключ]\r\n\"Имя\"=\"Значение\"\r\n\"h\"=hex(2):c0\r\n");
    EXPECT_EQ(Describe(script)[0], "create HKEY_CURRENT_USER\\Ключ");
    ASSERT_EQ(script.operations.size(), 3u);
    EXPECT_EQ(script.operations[1].valueName, "Имя");
    EXPECT_EQ(script.operations[1].value.data, Sz("Значение"));
    // After the UTF-8 mark, quoted text is read as UTF-8 but hex string data is still converted
    // from 8-bit ANSI bytes.
    EXPECT_EQ(script.operations[2].value.data, Sz("А"));
}

TEST(RegistryScript, SplitsLinesAtCrLfCrOrLf) {
    // LF, CR and CR LF are mixed on purpose; the last line has no break and is still read, giving
    // the key and three values.
    const Script script = Parse(Ansi("REGEDIT4\n[HKCU\\T]\r\"a\"=\"cr\"\n\"b\"=\"lf\"\r\n\"c\"=\"last\""));
    EXPECT_EQ(Describe(script).size(), 4u);
    EXPECT_EQ(script.skippedLines, 0u);
}

TEST(RegistryScript, SkipsLinesWithNulCharacters) {
    // A raw NUL byte spoils only its own line; the next value is still set, with z followed by the
    // terminator.
    const Script script =
        Parse("REGEDIT4\r\n[HKCU\\T]\r\n\"a\"=\"x" + std::string(1, '\0') + "y\"\r\n\"b\"=\"z\"\r\n");
    EXPECT_EQ(Describe(script), (std::vector<std::string>{"create HKEY_CURRENT_USER\\T",
                                                          "set HKEY_CURRENT_USER\\T [b] 1: 7a 00 00 00"}));
    EXPECT_EQ(script.skippedLines, 1u);
}

TEST(RegistryScript, PassesOverBlankAndCommentLines) {
    // Blank lines, whitespace-only lines and lines starting with ; or # after blanks are not
    // counted as skipped.
    const Script script = Parse(Ansi("REGEDIT4\r\n\r\n ; comment\r\n# comment\r\n\t\r\n[HKCU\\T]\r\n"));
    EXPECT_EQ(Describe(script), (std::vector<std::string>{"create HKEY_CURRENT_USER\\T"}));
    EXPECT_EQ(script.skippedLines, 0u);
}

// --- Key lines ----------------------------------------------------------------------------------------

TEST(RegistryScript, ReadsKeyLinesIntoCanonicalKeys) {
    struct Case {
        std::string line;
        // An empty expected string means the line must be skipped and counted.
        std::string expected; // empty: skipped
    };
    // The last ] closes the key, so text after it is dropped and an inner ] stays in the name. A
    // leading dash deletes the key. Names such as .. stay literal. A blank just inside the bracket
    // or after the dash, a missing ], an unknown root, deleting a bare root, or a name over 255
    // characters skips the line.
    const std::vector<Case> cases = {
        {"[HKEY_LOCAL_MACHINE\\Software\\App]", "create HKEY_LOCAL_MACHINE\\Software\\App"},
        {"[HKLM\\Software\\App]", "create HKEY_LOCAL_MACHINE\\Software\\App"},
        {"[hkey_current_user\\Software]", "create HKEY_CURRENT_USER\\Software"},
        {"[HKCU\\A]", "create HKEY_CURRENT_USER\\A"},
        {"[HKCR\\.scp]", "create HKEY_CLASSES_ROOT\\.scp"},
        {"[HKU\\.DEFAULT]", "create HKEY_USERS\\.DEFAULT"},
        {"[HKCC\\A]", "create HKEY_CURRENT_CONFIG\\A"},
        {"[HKEY_CURRENT_USER]", "create HKEY_CURRENT_USER"},
        {"  [HKCU\\A]", "create HKEY_CURRENT_USER\\A"},
        {"[HKCU\\A\\\\B\\]", "create HKEY_CURRENT_USER\\A\\B"},
        {"[HKCU\\A] trailing text", "create HKEY_CURRENT_USER\\A"},
        {"[HKCU\\A]B]", "create HKEY_CURRENT_USER\\A]B"},
        {"[HKCU\\..\\A]", "create HKEY_CURRENT_USER\\..\\A"},
        {"[HKCU\\Мой ключ]", "create HKEY_CURRENT_USER\\Мой ключ"},
        {"[-HKCU\\A]", "delete HKEY_CURRENT_USER\\A"},
        {"[-HKCU\\A]junk", "delete HKEY_CURRENT_USER\\A"},
        {"[HKCU\\A", ""},
        {"[ HKCU\\A]", ""},
        {"[]", ""},
        {"[-]", ""},
        {"[HKEY_NOWHERE\\A]", ""},
        {"[HKEY_CURRENT_USERX\\A]", ""},
        {"[HKEY_DYN_DATA\\A]", ""},
        {"[-HKCU]", ""},
        {"[- HKCU\\A]", ""},
        {"[\\HKCU\\A]", ""},
        {"[HKCU\\" + std::string(256, 'k') + "]", ""},
    };
    for (const Case& c : cases) {
        // Each key line is the only line after the header, so a rejected one leaves no operations
        // at all.
        const Script script = Parse(Ansi("REGEDIT4\r\n" + c.line + "\r\n"));
        const std::vector<std::string> expected =
            c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected};
        EXPECT_EQ(Describe(script), expected) << c.line;
        EXPECT_EQ(script.skippedLines, c.expected.empty() ? 1u : 0u) << c.line;
    }
}

TEST(RegistryScript, KeepsKeysWithinTheRegistryLimits) {
    std::string longest = "[HKCU";
    // 512 names is the deepest key accepted here; the next case appends one more.
    for (std::size_t i = 0; i < 512; ++i)
        longest += "\\k";
    // The 255-character name checks the name length limit in the same run as the depth limit.
    const Script deepest = Parse("REGEDIT4\r\n" + longest + "]\r\n[HKCU\\" + std::string(255, 'n') + "]\r\n");
    EXPECT_EQ(deepest.operations.size(), 2u);
    EXPECT_EQ(deepest.skippedLines, 0u);
    // A key one level too deep is skipped whole, not shortened to the limit.
    const Script tooDeep = Parse("REGEDIT4\r\n" + longest + "\\k]\r\n");
    EXPECT_EQ(tooDeep.operations.size(), 0u);
    EXPECT_EQ(tooDeep.skippedLines, 1u);
}

TEST(RegistryScript, SkipsValuesThatHaveNoUsableKey) {
    // A value is skipped when no key line precedes it, when it follows a key deletion, or when the
    // last key line was rejected. A rejected key line clears the earlier valid key instead of
    // leaving it current.
    const Script script = Parse(Ansi("REGEDIT4\r\n"
                                     "\"before\"=\"any key\"\r\n"
                                     "[HKCU\\A]\r\n"
                                     "\"a\"=\"1\"\r\n"
                                     "[-HKCU\\A]\r\n"
                                     "\"after\"=\"delete\"\r\n"
                                     "[HKEY_NOWHERE\\A]\r\n"
                                     "\"unknown\"=\"root\"\r\n"
                                     "[HKCU\\B]\r\n"
                                     "[HKCU\\without bracket\r\n"
                                     // The registry editor puts this value into HKCU\B; it belongs to no
                                     // key we could name, so we skip it.
                                     "\"b\"=\"1\"\r\n"
                                     "[]\r\n"
                                     "\"c\"=hex:01,\\\r\n"
                                     "  02\r\n"
                                     "[HKCU\\C]\r\n"
                                     "\"c\"=\"1\"\r\n"));
    EXPECT_EQ(Describe(script),
              (std::vector<std::string>{
                  "create HKEY_CURRENT_USER\\A", "set HKEY_CURRENT_USER\\A [a] 1: 31 00 00 00",
                  "delete HKEY_CURRENT_USER\\A", "create HKEY_CURRENT_USER\\B", "create HKEY_CURRENT_USER\\C",
                  "set HKEY_CURRENT_USER\\C [c] 1: 31 00 00 00"}));
    // before, after, [HKEY_NOWHERE], unknown, [without bracket, b, [], c with its continuation.
    EXPECT_EQ(script.skippedLines, 8u);
}

// --- Continuation lines ---------------------------------------------------------------------------------

TEST(RegistryScript, ContinuesHexDataOnFollowingLines) {
    struct Case {
        std::string lines;
        std::vector<std::string> expected;
        // Expected count of skipped lines for the case.
        std::size_t skipped;
    };
    const std::string key = "create HKEY_CURRENT_USER\\T";
    // A backslash after a comma continues hex data onto the next line. Leading blanks, a trailing
    // comment, and blank or comment lines in between are passed over.
    const std::vector<Case> cases = {
        {"\"a\"=hex:01,\\\r\n  02\r\n", {key, "set HKEY_CURRENT_USER\\T [a] 3: 01 02"}, 0},
        {"\"a\"=hex:01,\\\r\n02,\\\r\n\t03\r\n", {key, "set HKEY_CURRENT_USER\\T [a] 3: 01 02 03"}, 0},
        {"\"a\"=hex:\\\r\n 01\r\n", {key, "set HKEY_CURRENT_USER\\T [a] 3: 01"}, 0},
        {"\"a\"=hex:01,\\ ; note\r\n\r\n  ; comment\r\n  02\r\n",
         {key, "set HKEY_CURRENT_USER\\T [a] 3: 01 02"},
         0},
        {"\"a\"=hex:01, \\\r\n  02 ; note\r\n", {key, "set HKEY_CURRENT_USER\\T [a] 3: 01 02"}, 0},
        // The end of the file ends the value with what it has, as in the registry editor.
        {"\"a\"=hex:01,02,\\\r\n", {key, "set HKEY_CURRENT_USER\\T [a] 3: 01 02"}, 0},
        {"\"a\"=hex:01,02,\\", {key, "set HKEY_CURRENT_USER\\T [a] 3: 01 02"}, 0},
        // A backslash must follow a comma, and nothing but a comment may follow it.
        {"\"a\"=hex:01,02\\\r\n  03\r\n", {key}, 2},
        {"\"a\"=hex:01,\\ junk\r\n  02\r\n", {key}, 2},
        {"\"a\"=hex:01,\\\r\n  02 03\r\n", {key}, 1},
        // A line that cannot continue the value spoils it and is read as a line of its own. (The registry
        // editor under Wine loses that line as well.)
        {"\"a\"=hex:01,\\\r\n\"b\"=\"x\"\r\n", {key, "set HKEY_CURRENT_USER\\T [b] 1: 78 00 00 00"}, 1},
        {"\"a\"=hex:01,\\\r\n[HKCU\\U]\r\n", {key, "create HKEY_CURRENT_USER\\U"}, 1},
        {"\"a\"=hex(2):41,\\\r\n  42\r\n", {key, "set HKEY_CURRENT_USER\\T [a] 2: 41 00 42 00 00 00"}, 0},
    };
    for (const Case& c : cases) {
        const Script script = Parse(Ansi("REGEDIT4\r\n[HKCU\\T]\r\n" + c.lines));
        EXPECT_EQ(Describe(script), c.expected) << c.lines;
        EXPECT_EQ(script.skippedLines, c.skipped) << c.lines;
    }
}

// --- The scripts this system writes -----------------------------------------------------------------------

TEST(RegistryScript, ReadsTheUninstallEntryScript) {
    const std::string name = "Мой редактор";
    // Blanks on each side of the equals sign and doubled backslashes in the data are written this
    // way by the uninstall entry script.
    const Script script = Parse(Ansi(
        "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" +
        name + "]\r\n\"UninstallString\" = \"C:\\\\pk_data\\\\" + name +
        "\\\\Setup.exe -maintain startset C:\\\\pk_data\\\\" + name +
        " endset\"\r\n\"InstallLocation\" = \"C:\\\\Program Files\\\\" + name +
        "\"\r\n\"InstallPath\" = \"C:\\\\Program Files\\\\" + name +
        "\"\r\n\"DisplayIcon\" = \"C:\\\\pk_data\\\\" + name + "\\\\unpak.exe,0\"\r\n"));
    // One CreateKey and four SetValue operations.
    ASSERT_EQ(script.operations.size(), 5u);
    EXPECT_EQ(script.skippedLines, 0u);
    // The last value still belongs to the section key.
    EXPECT_EQ(*script.operations[4].key,
              "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + name);
    EXPECT_EQ(script.operations[1].valueName, "UninstallString");
    EXPECT_EQ(script.operations[1].value.data,
              Sz("C:\\pk_data\\" + name + "\\Setup.exe -maintain startset C:\\pk_data\\" + name + " endset"));
    EXPECT_EQ(script.operations[4].valueName, "DisplayIcon");
    EXPECT_EQ(script.operations[4].value.data, Sz("C:\\pk_data\\" + name + "\\unpak.exe,0"));
}

TEST(RegistryScript, AnEmptyPackageRegistryListImportsNothing) {
    // A header followed only by a blank line is valid and yields no operations and no skips.
    const Script script = Parse("REGEDIT4\r\n\r\n");
    EXPECT_TRUE(script.hasHeader);
    EXPECT_TRUE(script.operations.empty());
    EXPECT_EQ(script.skippedLines, 0u);
}

// --- Hostile input ----------------------------------------------------------------------------------------

TEST(RegistryScript, ALongKeyIsSharedByTheValuesOfItsSection) {
    // 2000 short value lines under a key of several kilobytes: the key is held once, not per value.
    std::string file = "REGEDIT4\r\n[HKCU";
    // 200 names of 20 characters give a key of about four kilobytes.
    for (int i = 0; i < 200; ++i)
        file += "\\" + std::string(20, 'k');
    file += "]\r\n";
    for (int i = 0; i < 2000; ++i)
        file += "@=-\r\n";
    const Script script = Parse(file);
    ASSERT_EQ(script.operations.size(), 2001u);
    // key.get() compares pointers, so every operation in the section must share one key object
    // instead of holding its own copy.
    EXPECT_EQ(script.operations[1].key.get(), script.operations[2000].key.get());
}

TEST(RegistryScript, SurvivesArbitraryBytes) {
    // Every byte value after each header, including truncated UTF-16 and stray surrogates.
    std::string bytes;
    // All 256 byte values follow each header, with a final FF to leave a truncated UTF-16 unit.
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    for (const std::string& header :
         {std::string("REGEDIT4\r\n[HKCU\\T]\r\n\"a\"="), Utf16File("REGEDIT4\r\n")}) {
        // Only the absence of a crash and the found header are checked; the operations produced
        // are not.
        const Script script = Parse(header + bytes + "\xFF");
        EXPECT_TRUE(script.hasHeader);
    }
    // Ends with a lone high surrogate, a quote, and one leftover byte that completes no UTF-16
    // unit.
    const Script odd = Parse(Utf16File("REGEDIT4\r\n[HKCU\\T]\r\n\"a\"=\"") + "\x00\xD8\x22\x00\x0D");
    EXPECT_TRUE(odd.hasHeader);
}

} // namespace
} // namespace platform::regscript
