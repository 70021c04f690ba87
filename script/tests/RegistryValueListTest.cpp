// Tests of the registry value list: the lines of the three data types and the sections that adding and
// removing keep.
#include "script/model/RegistryValueList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace script {
namespace {

using Lines = std::vector<std::string>;

// Each case checks both the whole line and the node text of one value. Quotes inside a name or a
// value are written as they are and backslashes are not doubled, so the name Say "hi" with the
// value a"b gives "Say "hi""="a"b". A string's node text is the bare value, while dword and binary
// values keep their dword: or hex: prefix in the node text as well as in the line.
TEST(RegistryValueListTest, LinesOfTheThreeTypesKeepWhatWasTyped) {
    struct Case {
        RegistryDataType type;
        std::string name, value, line, nodeText;
    };
    const Case cases[] = {
        {RegistryDataType::String, "Path", "C:\\Program Files\\Учёт", "\"Path\"=\"C:\\Program Files\\Учёт\"",
         "C:\\Program Files\\Учёт"},
        {RegistryDataType::String, "Say \"hi\"", "a\"b", "\"Say \"hi\"\"=\"a\"b\"", "a\"b"},
        {RegistryDataType::String, "Empty", "", "\"Empty\"=\"\"", ""},
        {RegistryDataType::Dword, "Runs", "0000002a", "\"Runs\"=dword:0000002a", "dword:0000002a"},
        {RegistryDataType::Binary, "Flags", "01,02,ff", "\"Flags\"=hex:01,02,ff", "hex:01,02,ff"},
    };
    for (const Case& c : cases) {
        // Streaming the name labels which case failed.
        EXPECT_EQ(RegistryValueLine(c.name, c.value, c.type), c.line) << c.name;
        EXPECT_EQ(RegistryValueNodeText(c.value, c.type), c.nodeText) << c.name;
    }
    // A key line is the key path between square brackets, with nothing added or changed.
    EXPECT_EQ(RegistryKeyLine("HKEY_LOCAL_MACHINE\\MyCompany"), "[HKEY_LOCAL_MACHINE\\MyCompany]");
}

// A value whose key already has a section goes to the end of that section, not to the end of the
// list; only a key seen for the first time starts a new section at the end. Tracing the calls: A,
// then B, then A again puts "two" right after "one" and before [B].
TEST(RegistryValueListTest, EveryValueGoesToTheSectionOfItsKey) {
    Lines lines;
    AddRegistryValue(lines, "HKEY_CURRENT_USER\\A", "\"one\"=\"1\"");
    AddRegistryValue(lines, "HKEY_CURRENT_USER\\B", "\"other\"=dword:2");
    AddRegistryValue(lines, "HKEY_CURRENT_USER\\A", "\"two\"=hex:02");
    AddRegistryValue(lines, "HKEY_CURRENT_USER\\B", "\"more\"=\"3\"");
    EXPECT_EQ(lines, (Lines{"[HKEY_CURRENT_USER\\A]", "\"one\"=\"1\"", "\"two\"=hex:02",
                            "[HKEY_CURRENT_USER\\B]", "\"other\"=dword:2", "\"more\"=\"3\""}));
}

TEST(RegistryValueListTest, LinesReadFromAScriptKeepTheirPlaces) {
    // Only the first section of a key takes new values; a key in another letter case is another key.
    Lines lines{"; comment", "[K]", "\"a\"=\"1\"", "", "[k]", "\"b\"=\"2\"", "[K]", "\"c\"=\"3\""};
    // The section of the first [K] runs up to the next key line, so the new value lands after the
    // blank line and just before [k], while the later [K] section is left alone.
    AddRegistryValue(lines, "K", "\"d\"=\"4\"");
    EXPECT_EQ(lines, (Lines{"; comment", "[K]", "\"a\"=\"1\"", "", "\"d\"=\"4\"", "[k]", "\"b\"=\"2\"", "[K]",
                            "\"c\"=\"3\""}));
}

TEST(RegistryValueListTest, RemovingFindsTheValueInItsKeySection) {
    struct Case {
        const char* what;
        Lines before;
        std::string key, name, nodeValue;
        bool removed;
        Lines after;
    };
    const Lines twoKeys{"[A]", "\"p\"=\"v\"", "[B]", "\"p\"=\"v\""};
    // A value matches only by parameter and node text inside its own key's section, and only its
    // first matching line goes. When the section has no value left, its key line goes too, and a
    // blank line counts as no value.
    const Case cases[] = {
        {"the last value takes its key line along",
         {"[A]", "\"p\"=\"v\"", "[B]", "\"q\"=\"w\""},
         "A",
         "p",
         "v",
         true,
         {"[B]", "\"q\"=\"w\""}},
        {"one of two values keeps the other and the key",
         {"[A]", "\"p\"=\"v\"", "\"q\"=dword:1"},
         "A",
         "q",
         "dword:1",
         true,
         {"[A]", "\"p\"=\"v\""}},
        {"the same value under another key stays", twoKeys, "B", "p", "v", true, {"[A]", "\"p\"=\"v\""}},
        {"the first key's copy goes first", twoKeys, "A", "p", "v", true, {"[B]", "\"p\"=\"v\""}},
        {"a binary value by its node text", {"[A]", "\"p\"=hex:01,02"}, "A", "p", "hex:01,02", true, {}},
        {"only the first of two equal lines",
         {"[A]", "\"p\"=\"v\"", "\"p\"=\"v\""},
         "A",
         "p",
         "v",
         true,
         {"[A]", "\"p\"=\"v\""}},
        {"a section left with a blank line only loses its key line",
         {"[A]", "\"p\"=\"v\"", ""},
         "A",
         "p",
         "v",
         true,
         {""}},
        {"a value in another section is not this key's",
         {"[A]", "\"x\"=\"1\"", "[B]", "\"p\"=\"v\""},
         "A",
         "p",
         "v",
         false,
         {"[A]", "\"x\"=\"1\"", "[B]", "\"p\"=\"v\""}},
        {"no key line", {"\"p\"=\"v\""}, "A", "p", "v", false, {"\"p\"=\"v\""}},
        {"another value of the parameter",
         {"[A]", "\"p\"=\"w\""},
         "A",
         "p",
         "v",
         false,
         {"[A]", "\"p\"=\"w\""}},
    };
    // Each case works on a copy, since the table is const.
    for (const Case& c : cases) {
        Lines lines = c.before;
        // False means nothing matched, and then the lines must come back unchanged.
        EXPECT_EQ(RemoveRegistryValue(lines, c.key, c.name, c.nodeValue), c.removed) << c.what;
        EXPECT_EQ(lines, c.after) << c.what;
    }
}

} // namespace
} // namespace script
