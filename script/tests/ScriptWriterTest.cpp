// Tests of the writer: the exact script text of a new script, the order of list entries and the bytes
// of a saved file.
#include "script/format/ScriptWriter.h"

#include "common/LineFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace script::format {
namespace {

// Joins the expected lines with no line end after the last one, the form WriteScriptText returns.
std::string Joined(const std::vector<std::string>& lines) {
    return common::linefile::JoinLines(lines, /*finalLineEnd=*/false);
}

// Lines of the WindowType*EXWINDTYPE section that both exact-text tests expect. The list fields
// set in those tests do not change them.
const std::vector<std::string> kBackgroundLines = {
    "0",
    "0",
    "&H00808000&",
    "Установка программы",
    "Copyright (C) Производитель",
    "Verdana",
    "8",
    "0",
    "0",
    "0",
    "&HFFFFFF&",
    "Установка программы",
    "Times New Roman",
    "30",
    "1",
    "0",
    "0",
    "&HFFFFFF&",
    "1",
    "&H0&",
    "",
};

// For a default Script, each flag's value line starts with a space, empty list sections are just
// their header line, and DefaultFolder gets one empty line.
TEST(ScriptWriterTest, NewScriptIsWrittenExactly) {
    std::vector<std::string> lines = {
        "Pakrona 4 Script File",
        "",
        "Set Option MainWindowTitle=",
        "Приложение v. 1.0",
        "Set Option UseUnpak=",
        " 1",
        "Set Option UseArchiver=",
        " 1",
        "Set Option NoMaintenance=",
        " 0",
        "Set Option AutoReg=",
        " 1",
        "Set Option DefaultFont=",
        "Tahoma",
        "Set Option AllFiles=",
        "Set Option SystemFiles=",
        "Set Option FontFiles=",
        "Set Option WinRegEntries=",
        "Set Option WindowType*EXWINDTYPE=",
    };
    lines.insert(lines.end(), kBackgroundLines.begin(), kBackgroundLines.end());
    for (const char* line :
         {"Set Option CustomDialogs=", "Set Option ShortcutList=", "Set Option DefaultFolder=", "",
          "Set Option DisableFolderChange=", "0", "EndScript"})
        lines.emplace_back(line);
    // The whole text must match line for line, including the order of every section.
    const std::string text = WriteScriptText(Script());
    EXPECT_EQ(text, Joined(lines));
    // The final line end is added only by ScriptFileBytes.
    EXPECT_FALSE(text.ends_with("\r\n"));
}

// Each display entry is followed by its partner line. A missing partner is written as an empty
// line, as for odd.dll, so a later reader still sees names and paths in pairs. Registry values and
// shortcuts have no partners and are written one per line.
TEST(ScriptWriterTest, ListsAreWrittenInOrderWithPartnersAfterTheirEntries) {
    Script script;
    script.useUninstaller = false;
    script.archivePayload = false;
    script.noMaintenanceWindow = true;
    script.addToProgramList = false;
    script.defaultFont = "";
    script.defaultFolder = "$programfiles\\App";
    script.lockDefaultFolder = true;
    script.files.display = {"[Group]", "app.exe", "odd.dll"};
    script.files.partner = {"", "C:\\src\\app.exe"}; // one short: written as an empty line
    script.systemFiles.display = {"msvbvm60.dll"};
    script.systemFiles.partner = {"C:\\WINDOWS\\SYSTEM\\msvbvm60.dll"};
    script.fonts.display = {"a.ttf", "b.ttf"};
    script.fonts.partner = {"C:\\f\\a.ttf", "C:\\f\\b.ttf"};
    // A plain list keeps its empty middle line as an empty line of the section.
    script.registryValues = {"[HKEY_CURRENT_USER\\Software\\Pakrona]", "", "\"Key\"=\"Значение\""};
    script.customDialogs.display = {"d.pkd"};
    script.customDialogs.partner = {"C:\\d.pkd"};
    script.shortcuts = {"D,Папка,Ярлык, , , , , ,0, "};

    std::vector<std::string> lines = {
        "Pakrona 4 Script File",
        "",
        "Set Option MainWindowTitle=",
        "Приложение v. 1.0",
        "Set Option UseUnpak=",
        " 0",
        "Set Option UseArchiver=",
        " 0",
        "Set Option NoMaintenance=",
        " 1",
        "Set Option AutoReg=",
        " 0",
        "Set Option DefaultFont=",
        "",
        "Set Option AllFiles=",
        "[Group]",
        "",
        "app.exe",
        "C:\\src\\app.exe",
        "odd.dll",
        "",
        "Set Option SystemFiles=",
        "msvbvm60.dll",
        "C:\\WINDOWS\\SYSTEM\\msvbvm60.dll",
        "Set Option FontFiles=",
        "a.ttf",
        "C:\\f\\a.ttf",
        "b.ttf",
        "C:\\f\\b.ttf",
        "Set Option WinRegEntries=",
        "[HKEY_CURRENT_USER\\Software\\Pakrona]",
        "",
        "\"Key\"=\"Значение\"",
        "Set Option WindowType*EXWINDTYPE=",
    };
    lines.insert(lines.end(), kBackgroundLines.begin(), kBackgroundLines.end());
    for (const char* line : {"Set Option CustomDialogs=", "d.pkd", "C:\\d.pkd", "Set Option ShortcutList=",
                             "D,Папка,Ярлык, , , , , ,0, ", "Set Option DefaultFolder=", "$programfiles\\App",
                             "Set Option DisableFolderChange=", "1", "EndScript"})
        lines.emplace_back(line);
    EXPECT_EQ(WriteScriptText(script), Joined(lines));
}

// CR and LF inside a value each become one space, so "\r\n" becomes two spaces. This stops a value
// from forging a Set Option line.
TEST(ScriptWriterTest, LineBreakInsideATextCannotAddLines) {
    Script script;
    script.programName = "One\r\nSet Option DefaultFolder=\nX\rY";
    script.registryValues = {"a\nb"};
    const std::string text = WriteScriptText(script);
    EXPECT_NE(text.find("\r\nOne  Set Option DefaultFolder= X Y\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\na b\r\n"), std::string::npos);
    // The only extra line is the single registry value, which a default script does not have.
    EXPECT_EQ(common::linefile::SplitLines(text).size(),
              common::linefile::SplitLines(WriteScriptText(Script())).size() + 1);
}

TEST(ScriptWriterTest, FileBytesAreWindows1251WithAFinalLineEnd) {
    // The two Cyrillic letters become one byte each, and a CR LF is appended after the last line.
    EXPECT_EQ(ScriptFileBytes("Да\r\nEndScript"), "\xC4\xE0\r\nEndScript\r\n");
    // Even an empty text yields one line end.
    EXPECT_EQ(ScriptFileBytes(""), "\r\n");
}

} // namespace
} // namespace script::format
