// common/package/tests/HostileNamesTest.cpp: one table of hostile names fed to every reader of a name or
// folder: a NUL, a tab or another control character inside would reach the system as a path cut short, so
// each reader must refuse it; a CR splits the line, so the reader sees two harmless lines.
#include "common/LineFile.h"
#include "common/package/DialogList.h"
#include "common/package/FileList.h"
#include "common/package/ProgramDescription.h"
#include "common/package/ShellIni.h"
#include "common/package/SystemLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common::package {
namespace {

using namespace std::string_literals;

struct Hostile {
    const char* what;
    std::string text;
};

// Names that pass every other check once the system has cut them at the control character.
const std::vector<Hostile>& HostileNames() {
    static const std::vector<Hostile> names = {
        {"NUL before a parent step", "sub\\..\0x"s},
        {"NUL after a name", "victim.txt\0.bak"s},
        {"NUL alone", "\0"s},
        {"tab inside", "a\tb.txt"},
        {"escape inside", "a\x1b.txt"},
        {"unit separator at the end", "a.txt\x1f"},
    };
    return names;
}

std::string Line(const std::string& text) {
    return linefile::WriteLines({text});
}

// Without its leading separator a group path may hold folders; the hostile text is one of them.
TEST(HostileNamesTest, FileListRefusesFileNamesAndGroupPaths) {
    for (const Hostile& hostile : HostileNames()) {
        const FileList list = ReadFileList(
            linefile::WriteLines({hostile.text, "[Group]", "Path", "\\" + hostile.text, "after.txt"}));
        ASSERT_EQ(list.lines.size(), 5u) << hostile.what;
        EXPECT_EQ(list.lines[0].name, NameCheck::Invalid) << hostile.what;
        EXPECT_EQ(list.lines[4].payloadNumber, 2) << hostile.what << ": later lines keep their numbers";
        ASSERT_EQ(list.groups.size(), 1u);
        EXPECT_EQ(list.groups[0].pathCheck, NameCheck::Invalid) << hostile.what;
    }
}

TEST(HostileNamesTest, ShortcutsWithAHostileSubFolderOrNameAreNotSafe) {
    for (const Hostile& hostile : HostileNames()) {
        const ShortcutLine inSubFolder =
            ParseShortcutLine("D," + hostile.text + ",App,app.exe, , , , ,0, Starts the program");
        EXPECT_FALSE(inSubFolder.isSafe) << hostile.what;
        const ShortcutLine inName = ParseShortcutLine("D,Firm," + hostile.text + ",app.exe, , , , ,0, ");
        EXPECT_FALSE(inName.isSafe) << hostile.what;
    }
    EXPECT_TRUE(ParseShortcutLine("D,Firm\\Tools,App,app.exe, , , , ,0, ").isSafe);
}

TEST(HostileNamesTest, SystemFontAndDialogListsRefuseTheName) {
    for (const Hostile& hostile : HostileNames()) {
        for (const SystemList list : {SystemList::SystemFiles, SystemList::Fonts}) {
            const auto entries = ReadSystemList(linefile::WriteLines({hostile.text, "b.dll"}), list);
            ASSERT_EQ(entries.size(), 2u) << hostile.what;
            EXPECT_EQ(entries[0].check, NameCheck::Invalid) << hostile.what;
            EXPECT_EQ(entries[1].payloadName, SystemPayloadFileName(list, 1));
        }
        const auto dialogs = ReadDialogList(Line(hostile.text));
        ASSERT_EQ(dialogs.size(), 1u) << hostile.what;
        EXPECT_EQ(dialogs[0].check, NameCheck::Invalid) << hostile.what;
    }
}

TEST(HostileNamesTest, ProgramDescriptionWithAHostileNameOrDefaultFolderIsDamaged) {
    for (const Hostile& hostile : HostileNames()) {
        ProgramDescription named;
        named.programName = "App" + hostile.text;
        EXPECT_TRUE(IsDamaged(ReadProgramDescription(WriteProgramDescription(named)))) << hostile.what;
        EXPECT_FALSE(IsSafeProgramName(named.programName)) << hostile.what;

        ProgramDescription folder;
        folder.programName = "App";
        folder.defaultFolder = "C:\\" + hostile.text;
        EXPECT_TRUE(IsDamaged(ReadProgramDescription(WriteProgramDescription(folder)))) << hostile.what;
    }
    ProgramDescription plain;
    plain.programName = "Приложение v. 1.0";
    plain.defaultFolder = "$programfiles\\Моя фирма\\Приложение";
    EXPECT_FALSE(IsDamaged(ReadProgramDescription(WriteProgramDescription(plain))));
}

// A CR inside a written name ends its line: what follows is read as a line of its own.
TEST(HostileNamesTest, CarriageReturnSplitsTheLine) {
    const FileList list = ReadFileList("a.txt\r..\\evil.txt\r\n");
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(list.lines[0].name, NameCheck::Valid);
    EXPECT_EQ(list.lines[1].name, NameCheck::Invalid);
}

// No folder can hold a longer name (C:\pk_data\<name>\ and its files): a longer one is a damaged package.
TEST(HostileNamesTest, ProgramNameIsBoundedInCharacters) {
    ProgramDescription description;
    for (const auto& [name, isDamaged] : std::vector<std::pair<std::string, bool>>{
             {std::string(200, 'a'), false},
             {std::string(201, 'a'), true},
             {[] {
                  std::string cyrillic;
                  for (int i = 0; i < 200; ++i)
                      cyrillic += "ж"; // 400 bytes, 200 characters
                  return cyrillic;
              }(),
              false},
         }) {
        description.programName = name;
        EXPECT_EQ(IsDamaged(ReadProgramDescription(WriteProgramDescription(description))), isDamaged)
            << name.size();
        EXPECT_EQ(IsSafeProgramName(name), !isDamaged) << name.size();
    }
}

} // namespace
} // namespace common::package
