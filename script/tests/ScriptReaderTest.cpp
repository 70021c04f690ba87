// Tests of the reader: how each section takes its lines, the leading-number rule on flag lines, the
// tolerance for odd files (unknown sections, missing "EndScript", other line ends, one huge line), and
// the script text it collects.
#include "script/format/ScriptReader.h"

#include "common/Cp1251.h"
#include "script/format/ScriptWriter.h"
#include "script/model/FileListGroups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace script::format {
namespace {

using namespace std::string_literals;

// These two header lines go before every test body; the reader skips the first two lines of a file
// whatever they hold, as a later test checks.
const std::vector<std::string> kHead = {"Pakrona 4 Script File", ""};

// The file bytes of a header and the given lines, joined by `lineEnd`, in Windows-1251.
std::string FileOf(const std::vector<std::string>& body, std::string_view lineEnd = "\r\n",
                   const std::vector<std::string>& head = kHead) {
    // Every line, the last one included, gets `lineEnd`, so the built file always ends with a line
    // end; the UTF-8 test text is then turned into the Windows-1251 bytes the reader expects.
    std::string text;
    for (const auto* part : {&head, &body}) {
        for (const std::string& line : *part) {
            text += line;
            text += lineEnd;
        }
    }
    return common::cp1251::FromUtf8(text);
}

// The script comes by value so a test can pass a prepared model and see which of its fields the
// read changed; the collected text is dropped.
Script Read(const std::vector<std::string>& body, Script script = Script()) {
    (void)ReadScript(FileOf(body), script);
    return script;
}

TEST(ScriptReaderTest, FlagLinesFollowTheLeadingNumberRule) {
    struct Case {
        std::string section;
        std::string line;
        bool before;
        bool after;
    };
    // Blanks and tabs around the line and anything after the leading number are ignored, and the
    // number is rounded with halves away from zero. A rounded 0 or 1 then sets the flag, any other
    // number leaves it as it was, and a line with no leading number clears it. UseUnpak is
    // stricter, so 0.6 and 1.4 clear it though they round to 1.
    const Case cases[] = {
        {"UseArchiver", "1", false, true},
        {"UseArchiver", " 1", false, true},
        {"UseArchiver", "1 ", false, true},
        {"UseArchiver", "\t 1\t", false, true},
        {"UseArchiver", "1st", false, true},
        {"UseArchiver", "0.6", false, true}, // rounded
        {"UseArchiver", "0.4", true, false},
        {"UseArchiver", "letters", true, false},
        {"UseArchiver", "", true, false},
        {"UseArchiver", "2", true, true}, // a flag cannot take 2: unchanged
        {"UseArchiver", "2", false, false},
        {"UseArchiver", "-1", false, false},
        {"NoMaintenance", " 1", false, true},
        {"NoMaintenance", " 0", true, false},
        {"AutoReg", "1", false, true},
        {"AutoReg", "x1", true, false},
        {"DisableFolderChange", "1", false, true},
        {"DisableFolderChange", "0.5", false, true}, // halves round away from zero
        {"DisableFolderChange", "0", true, false},
        {"DisableFolderChange", "7", true, true},
        // The uninstaller is used only for exactly the number 1.
        {"UseUnpak", " 1", false, true},
        {"UseUnpak", "1.0", false, true},
        {"UseUnpak", "2", true, false},
        {"UseUnpak", "1.4", true, false},
        {"UseUnpak", "0.6", true, false},
        {"UseUnpak", "-1", true, false},
        {"UseUnpak", "yes", true, false},
    };
    using Flag = std::function<bool&(Script&)>;
    // Maps each section key to the Script field it sets; returning a reference lets the same
    // lambda seed the field before the read and fetch it after.
    const std::map<std::string, Flag> flags = {
        {"UseArchiver", [](Script& s) -> bool& { return s.archivePayload; }},
        {"NoMaintenance", [](Script& s) -> bool& { return s.noMaintenanceWindow; }},
        {"AutoReg", [](Script& s) -> bool& { return s.addToProgramList; }},
        {"DisableFolderChange", [](Script& s) -> bool& { return s.lockDefaultFolder; }},
        {"UseUnpak", [](Script& s) -> bool& { return s.useUninstaller; }},
    };
    for (const Case& c : cases) {
        const Flag& flag = flags.at(c.section);
        Script start;
        // Seeding the field with `before` is what tells an unchanged flag from one the line set.
        flag(start) = c.before;
        // A section header followed by exactly one data line.
        Script read = Read({"Set Option " + c.section + "=", c.line}, start);
        EXPECT_EQ(flag(read), c.after) << c.section << " '" << c.line << "' from " << c.before;
    }
}

// Text sections copy their line whole, keeping leading and trailing blanks.
TEST(ScriptReaderTest, TextSectionsTakeTheirLinesAsTheyAre) {
    const Script read = Read({
        "Set Option MainWindowTitle=",
        "  Моя программа 2.0  ",
        "Set Option DefaultFolder=",
        "$programfiles\\Моя",
        "Set Option DefaultFont=",
        "Arial Cyr",
    });
    EXPECT_EQ(read.programName, "  Моя программа 2.0  ");
    EXPECT_EQ(read.defaultFolder, "$programfiles\\Моя");
    EXPECT_EQ(read.defaultFont, "Arial Cyr");
}

// Only an empty line is replaced by Tahoma; a single blank stays a blank, and a header with no
// line after it leaves the prepared Verdana.
TEST(ScriptReaderTest, EmptyFontLineGivesTahoma) {
    Script start;
    start.defaultFont = "Verdana";
    EXPECT_EQ(Read({"Set Option DefaultFont=", ""}, start).defaultFont, "Tahoma");
    EXPECT_EQ(Read({"Set Option DefaultFont=", " "}, start).defaultFont, " ");
    EXPECT_EQ(Read({"Set Option DefaultFont="}, start).defaultFont, "Verdana"); // no line: unchanged
}

// Each line of a one-value section overwrites the one before, so the second title and the 1 win,
// and the empty last line of DefaultFolder empties the folder.
TEST(ScriptReaderTest, LastLineOfASingleValueSectionWins) {
    const Script read = Read({"Set Option MainWindowTitle=", "Первое", "Второе",
                              "Set Option UseArchiver=", "0", "1", "Set Option DefaultFolder=", "C:\\A", ""});
    EXPECT_EQ(read.programName, "Второе");
    EXPECT_TRUE(read.archivePayload);
    EXPECT_EQ(read.defaultFolder, "");
}

TEST(ScriptReaderTest, PairSectionsSplitLinesByParity) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> display;
        std::vector<std::string> partner;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{"a.exe", "C:\\a.exe"}, {"a.exe"}, {"C:\\a.exe"}},
        {{"a.exe", "C:\\a.exe", "b.exe"}, {"a.exe", "b.exe"}, {"C:\\a.exe"}}, // odd: display one longer
        {{"", "", "[Group]", ""}, {"", "[Group]"}, {"", ""}},
        {{"Set Option Unknown="}, {}, {}},
    };
    for (const char* key : {"AllFiles", "SystemFiles", "FontFiles", "CustomDialogs"}) {
        for (const Case& c : cases) {
            std::vector<std::string> body = {"Set Option " + std::string(key) + "="};
            body.insert(body.end(), c.lines.begin(), c.lines.end());
            const Script read = Read(body);
            // Picks the list that the section key under test fills.
            const PairList& list = std::string(key) == "AllFiles"      ? read.files
                                   : std::string(key) == "SystemFiles" ? read.systemFiles
                                   : std::string(key) == "FontFiles"   ? read.fonts
                                                                       : read.customDialogs;
            EXPECT_EQ(list.display, c.display) << key << " " << c.lines.size();
            EXPECT_EQ(list.partner, c.partner) << key << " " << c.lines.size();
            // With an odd number of lines the last display entry has no partner, and PartnerAt
            // answers with an empty string for it.
            if (list.display.size() > list.partner.size()) {
                EXPECT_EQ(list.PartnerAt(list.display.size() - 1), ""); // the last entry's partner is empty
            }
        }
    }
}

// Tracing it: a, A and b give display a, b and partner A. The second AllFiles header restarts at
// display, so c goes to display and C to partner, though b never got its partner.
TEST(ScriptReaderTest, ParityCountsFromEachSectionHeader) {
    // A second section of the same key starts a new pair; the lists are emptied only once per read.
    const Script read = Read({"Set Option AllFiles=", "a", "A", "b", "Set Option MainWindowTitle=", "T",
                              "Set Option AllFiles=", "c", "C"});
    EXPECT_EQ(read.files.display, std::vector<std::string>({"a", "b", "c"}));
    EXPECT_EQ(read.files.partner, std::vector<std::string>({"A", "C"}));
}

// Registry lines are kept in order together with their empty line, while the shortcut section
// drops its empty lines and keeps the blanks inside the others.
TEST(ScriptReaderTest, LineListsKeepOrderAndShortcutsSkipEmptyLines) {
    const Script read =
        Read({"Set Option WinRegEntries=", "REGEDIT4", "", "[HKEY_CURRENT_USER\\Software\\П]",
              "Set Option ShortcutList=", "", "D,Папка,Ярлык, , , , , ,0, ", "", "P,a,b,c,d,e,f,g,1,h"});
    EXPECT_EQ(read.registryValues,
              std::vector<std::string>({"REGEDIT4", "", "[HKEY_CURRENT_USER\\Software\\П]"}));
    EXPECT_EQ(read.shortcuts,
              std::vector<std::string>({"D,Папка,Ярлык, , , , , ,0, ", "P,a,b,c,d,e,f,g,1,h"}));
}

TEST(ScriptReaderTest, BackgroundSectionSetsOnlyTheValuesItHas) {
    Script start;
    start.background.picture = "C:\\old.bmp";
    const Script fewer = Read({"Set Option WindowType*EXWINDTYPE=", "1", "2", "8421376"}, start);
    EXPECT_TRUE(fewer.background.isShown);
    EXPECT_EQ(fewer.background.style, 2);
    EXPECT_EQ(fewer.background.backColour, "8421376");
    EXPECT_EQ(fewer.background.caption, "Установка программы");
    EXPECT_EQ(fewer.background.picture, "C:\\old.bmp");

    std::vector<std::string> body = {"Set Option WindowType*EXWINDTYPE="};
    for (int k = 0; k < 21; ++k)
        body.push_back(k == 20 ? "C:\\фон.bmp" : "0");
    // Lines after the 21st set nothing: the 1 that follows leaves topBold false.
    body.push_back("ignored 22nd line");
    body.push_back("1");
    const Script more = Read(body, start);
    EXPECT_EQ(more.background.picture, "C:\\фон.bmp");
    EXPECT_FALSE(more.background.topBold);
    EXPECT_EQ(more.background.caption, "0");
}

// A read empties every list, even when its section is missing from the file, while each missing
// single-value field, the background's included, keeps what it held.
TEST(ScriptReaderTest, ListsAreEmptiedAndMissingSectionsKeepTheirFields) {
    Script start;
    start.programName = "Старое имя";
    start.defaultFolder = "C:\\Old";
    start.lockDefaultFolder = true;
    start.files.display = {"a"};
    start.files.partner = {"b"};
    start.fonts.display = {"f"};
    start.registryValues = {"r"};
    start.shortcuts = {"s"};
    start.customDialogs.display = {"d"};
    start.background.topText = "Заголовок";
    const Script read = Read({"Set Option MainWindowTitle=", "Новое"}, start);
    EXPECT_EQ(read.programName, "Новое");
    EXPECT_EQ(read.defaultFolder, "C:\\Old");
    EXPECT_TRUE(read.lockDefaultFolder);
    EXPECT_EQ(read.background.topText, "Заголовок");
    EXPECT_EQ(read.files.Size(), 0u);
    EXPECT_EQ(read.fonts.Size(), 0u);
    EXPECT_TRUE(read.registryValues.empty());
    EXPECT_TRUE(read.shortcuts.empty());
    EXPECT_EQ(read.customDialogs.Size(), 0u);
}

TEST(ScriptReaderTest, UnknownAndMalformedHeaders) {
    struct Case {
        const char* what;
        std::vector<std::string> body;
        std::vector<std::string> registry;
        std::string programName;
    };
    // A header is exactly Set Option, a non-empty key and = at the end of the line, in that letter
    // case; any other line is data of the current section. The expected title Приложение v. 1.0 is
    // what a fresh Script holds, so those cases show the title was never set.
    const Case cases[] = {
        {"unknown section skipped with its lines",
         {"Set Option WinRegEntries=", "a", "Set Option Future=", "b", "Set Option MainWindowTitle=", "T"},
         {"a"},
         "T"},
        {"unknown key with a star",
         {"Set Option WindowType*OTHER=", "1", "Set Option WinRegEntries=", "c"},
         {"c"},
         "Приложение v. 1.0"},
        {"header compared with letter case",
         {"Set Option WinRegEntries=", "set option MainWindowTitle=", "x"},
         {"set option MainWindowTitle=", "x"},
         "Приложение v. 1.0"},
        {"blank after the header is data",
         {"Set Option WinRegEntries=", "Set Option MainWindowTitle= ", "x"},
         {"Set Option MainWindowTitle= ", "x"},
         "Приложение v. 1.0"},
        {"empty key is data",
         {"Set Option WinRegEntries=", "Set Option =", "x"},
         {"Set Option =", "x"},
         "Приложение v. 1.0"},
        {"lines before the first header ignored",
         {"junk", "Set Option WinRegEntries=", "r"},
         {"r"},
         "Приложение v. 1.0"},
        {"EndScript ends the reading",
         {"Set Option WinRegEntries=", "r", "EndScript", "s", "Set Option MainWindowTitle=", "late"},
         {"r"},
         "Приложение v. 1.0"},
        {"EndScript with a blank is data",
         {"Set Option WinRegEntries=", "EndScript ", "r"},
         {"EndScript ", "r"},
         "Приложение v. 1.0"},
    };
    for (const Case& c : cases) {
        const Script read = Read(c.body);
        EXPECT_EQ(read.registryValues, c.registry) << c.what;
        EXPECT_EQ(read.programName, c.programName) << c.what;
    }
}

TEST(ScriptReaderTest, FirstTwoLinesAreSkippedWhateverTheyHold) {
    const std::vector<std::string> body = {"Set Option MainWindowTitle=", "T"};
    // Each head is skipped, even one that looks like a header or EndScript, so only the body's
    // title is read and no registry line appears.
    for (const std::vector<std::string>& head : std::vector<std::vector<std::string>>{
             {"Pakrona 4 Script File", ""},
             {"Something else", "entirely"},
             {"EndScript", "EndScript"},
             {"Set Option MainWindowTitle=", "Set Option WinRegEntries="},
             {"", ""},
         }) {
        Script script;
        (void)ReadScript(FileOf(body, "\r\n", head), script);
        EXPECT_EQ(script.programName, "T") << head[0];
        EXPECT_TRUE(script.registryValues.empty()) << head[0];
    }
    // The line after a header on line 2 is no data of it.
    Script script;
    (void)ReadScript(
        FileOf({"X", "Set Option WinRegEntries=", "r"}, "\r\n", {"", "Set Option MainWindowTitle="}), script);
    EXPECT_EQ(script.programName, "Приложение v. 1.0");
    EXPECT_EQ(script.registryValues, std::vector<std::string>({"r"}));
}

TEST(ScriptReaderTest, CollectsTheLinesReadUpToEndScript) {
    Script script;
    const std::string text = ReadScript(
        FileOf({"Set Option MainWindowTitle=", "Т", "EndScript", "after", "Set Option X="}, "\n"), script);
    // The collected text holds the lines read up to and including EndScript and none after it.
    // Each line ends with CRLF though the file used LF, and the text is in UTF-8 rather than the
    // file's bytes.
    EXPECT_EQ(text, "Pakrona 4 Script File\r\n\r\nSet Option MainWindowTitle=\r\nТ\r\nEndScript\r\n");

    // Without "EndScript" the file is read to its end; a missing final line end is no matter.
    const std::string noEnd =
        ReadScript(common::cp1251::FromUtf8("H\r\n\r\nSet Option MainWindowTitle=\r\nЯ"), script);
    EXPECT_EQ(script.programName, "Я");
    // The last line had no line end, yet it still becomes the title and gets CRLF in the text.
    EXPECT_EQ(noEnd, "H\r\n\r\nSet Option MainWindowTitle=\r\nЯ\r\n");
    // Empty bytes give no lines and an empty text.
    EXPECT_EQ(ReadScript("", script), "");
}

TEST(ScriptReaderTest, LineEndsOfOtherToolsReadTheSame) {
    const std::vector<std::string> body = {"Set Option MainWindowTitle=",
                                           "Программа",
                                           "Set Option AllFiles=",
                                           "a.exe",
                                           "C:\\a.exe",
                                           "Set Option UseArchiver=",
                                           "0",
                                           "EndScript"};
    Script expected;
    (void)ReadScript(FileOf(body, "\r\n"), expected);
    // LF-only and CR-only files must give the same whole model as the CRLF file.
    for (const char* lineEnd : {"\n", "\r"}) {
        Script script;
        (void)ReadScript(FileOf(body, lineEnd), script);
        EXPECT_EQ(script, expected) << (lineEnd[0] == '\n' ? "LF" : "CR");
    }
    // Checks that the CRLF read itself took the title and the 0 flag, so the comparison above is
    // not between two unchanged models.
    EXPECT_EQ(expected.programName, "Программа");
    EXPECT_FALSE(expected.archivePayload);
}

TEST(ScriptReaderTest, CyrillicIsReadFromWindows1251) {
    // "Программа" and a path in Windows-1251 bytes.
    const std::string bytes =
        "x\r\n\r\nSet Option MainWindowTitle=\r\n\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0\r\n"
        "Set Option AllFiles=\r\n\xF4\xE0\xE9\xEB.exe\r\nC:\\\xCF\xE0\xEF\xEA\xE0\\\xF4.exe\r\n";
    // These bytes go to the reader as they are, not through FileOf, so the test itself does no
    // conversion.
    Script script;
    (void)ReadScript(bytes, script);
    EXPECT_EQ(script.programName, "Программа");
    EXPECT_EQ(script.files.display, std::vector<std::string>({"файл.exe"}));
    EXPECT_EQ(script.files.partner, std::vector<std::string>({"C:\\Папка\\ф.exe"}));
}

TEST(ScriptReaderTest, OneHugeLineAndBinaryBytes) {
    const std::string huge(4 << 20, 'A');
    Script script;
    EXPECT_EQ(ReadScript(huge, script).size(), huge.size() + 2);
    EXPECT_EQ(script, Script()); // the only line is line 1

    const std::string titled = "h\r\n\r\nSet Option MainWindowTitle=\r\n" + huge;
    (void)ReadScript(titled, script);
    // As the data line of the title section, the same huge line lands whole in programName.
    EXPECT_EQ(script.programName.size(), huge.size());

    std::string binary;
    // These pseudo-random bytes take every byte value, CR and LF included, so their line count is
    // unknown and only the last registry line is checked.
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<char>((i * 131 + 7) % 256));
    // The s suffix keeps the NUL inside the literal. The NUL and 0x01 pass through unchanged, and
    // the high bytes are converted to UTF-8 like any other Windows-1251 byte.
    binary += "\r\n\r\nSet Option WinRegEntries=\r\n\0\x01\xFF\x98"s;
    Script garbage;
    (void)ReadScript(binary, garbage);
    ASSERT_FALSE(garbage.registryValues.empty());
    EXPECT_EQ(garbage.registryValues.back(), std::string("\0\x01", 2) + "я\xC2\x98");
}

std::string FixtureBytes(const std::string& name) {
    // Fixtures live in the Scripts folder under PAKRONA_SCRIPT_TEST_DATA. Binary mode keeps the
    // CRLF bytes, and a missing file fails the test by name and yields empty bytes.
    std::ifstream in(std::filesystem::path(PAKRONA_SCRIPT_TEST_DATA) / "Scripts" / name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ScriptReaderTest, SavedScriptReadsAndWritesBackByteForByte) {
    const std::string bytes = FixtureBytes("writer-form.scp");
    Script script;
    const std::string text = ReadScript(bytes, script);
    // Writing the read script again must give the same bytes, and so must the collected text
    // turned back into Windows-1251.
    EXPECT_EQ(ScriptFileBytes(WriteScriptText(script)), bytes);
    EXPECT_EQ(common::cp1251::FromUtf8(text), bytes);

    EXPECT_EQ(script.programName, "Учёт 2.0");
    EXPECT_EQ(script.defaultFont, "Arial Cyr");
    EXPECT_FALSE(script.archivePayload);
    EXPECT_EQ(script.background.picture, "C:\\Проекты\\Учёт\\фон.bmp");
    EXPECT_EQ(script.shortcuts.size(), 2u);
    // The file pairs sort into two groups, and GroupFiles then gives one, two and one files for
    // the indexes -1, 0 and 1.
    const common::package::FileList list = ClassifyFileList(script.files);
    ASSERT_EQ(list.groups.size(), 2u);
    EXPECT_EQ(list.groups[0].name, "Программа");
    EXPECT_TRUE(list.groups[0].alwaysInstall);
    EXPECT_EQ(list.groups[1].path, "\\Примеры");
    EXPECT_FALSE(list.groups[1].alwaysInstall);
    EXPECT_EQ(GroupFiles(list, -1).size(), 1u);
    EXPECT_EQ(GroupFiles(list, 0).size(), 2u);
    EXPECT_EQ(GroupFiles(list, 1).size(), 1u);
}

TEST(ScriptReaderTest, ScriptOfAnotherToolReadsTolerantly) {
    Script script;
    // This script has a different header, an unknown section with a header line inside it, and an
    // odd number of AllFiles lines, so odd.exe has no partner.
    const std::string text = ReadScript(FixtureBytes("other-tool.scp"), script);
    EXPECT_EQ(script.programName, "Учёт 2.0"); // the header inside the unknown section has no line
    EXPECT_TRUE(script.useUninstaller);
    EXPECT_FALSE(script.archivePayload);
    EXPECT_EQ(script.files.display, std::vector<std::string>({"a.exe", "odd.exe"}));
    EXPECT_EQ(script.files.partner, std::vector<std::string>({"C:\\a.exe"}));
    EXPECT_TRUE(script.background.isShown);
    EXPECT_EQ(script.background.style, 0);
    EXPECT_TRUE(text.starts_with("Pakrona 3 Script File\r\nsaved elsewhere\r\n"));
    EXPECT_TRUE(text.ends_with("\r\n1\r\nx\r\n"));
}

} // namespace
} // namespace script::format
