// common/package/tests/SamplePackageTest.cpp: a whole package written by the writers must equal, byte for
// byte, the hand-made sample package in data/SamplePackage, and the readers must read that package back.
#include "common/package/CodePage.h"
#include "common/package/DialogList.h"
#include "common/package/FileList.h"
#include "common/package/Markers.h"
#include "common/package/PackageFolder.h"
#include "common/package/ProgramDescription.h"
#include "common/package/RegList.h"
#include "common/package/ShellIni.h"
#include "common/package/SystemLists.h"
#include "common/package/Warnings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace common::package;
using Lines = std::vector<std::string>;

// The file is opened in binary mode, so CRLF pairs and Windows-1251 bytes reach the comparisons
// unchanged. EXPECT_TRUE reports the path but lets the test go on. A missing file therefore reads
// as an empty string, and every comparison that uses it then fails.
std::string ReadSample(std::string_view name) {
    const std::string path = std::string(PAKRONA_PACKAGE_TEST_DATA) + "/SamplePackage/" + std::string(name);
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Plain names are files. A "[Group]" line begins a block of key/value line pairs, and every file
// after it belongs to that group. Traced at 133: readme.txt and app.exe come before any group and
// get group -1; manual.pdf gets group 0; help.chm and index.htm get group 1. The five files are
// numbered setup1.00 to setup5.00 in order. Only the first group has "ModifyFlag" "1", and it is
// the one read with alwaysInstall set (138–139).
const Lines kFileList = {"readme.txt",
                         "app.exe",
                         "[Group]",
                         "Name",
                         "Документация",
                         "Path",
                         "\\doc",
                         "Desc",
                         "Документация по приложению",
                         "ModifyFlag",
                         "1",
                         "manual.pdf",
                         "[Group]",
                         "Name",
                         "Справка",
                         "Path",
                         "\\hlp",
                         "Desc",
                         "Справка по приложению",
                         "help.chm",
                         "index.htm"};

ProgramDescription SampleDescription() {
    ProgramDescription d;
    d.programName = "Приложение v. 1.0";
    d.dialogFont = "Tahoma";
    d.isBackgroundShown = true;
    BackgroundLook& b = d.background;
    b.style = 0;
    b.caption = "Установка программы";
    b.title = "Установка программы";
    b.titleFont = {"Times New Roman", "30", true, false, false};
    b.titleColour = "&HFFFFFF&";
    b.shadowColour = "&H0&";
    b.backColour = "&H00808000&";
    b.bottomText = "Copyright (C) Производитель";
    b.bottomColour = "&HFFFFFF&";
    b.isShadowShown = true;
    b.bottomFont = {"Verdana", "8", false, false, false};
    d.defaultFolder = "$programfiles\\Приложение";
    d.isFolderFixed = true;
    return d;
}

TEST(SamplePackageTest, WritersMakeTheSamplePackage) {
    // Each writer's output is compared byte for byte with its file in the sample folder. A single
    // differing byte, such as a line end or a blank, fails the check.
    EXPECT_EQ(WriteCodePage(Language::Russian), ReadSample(kCodePageFile));
    EXPECT_EQ(WriteFileList(kFileList), ReadSample(kFileListFile));
    EXPECT_EQ(WriteSystemList({"MSCOMCTL.OCX", "COMDLG32.OCX"}), ReadSample(kSystemListFile));
    // The font list uses the same writer as the system list. The reader later gives the third
    // name, "Ёлка.fon", back unchanged, with the payload fnt2.00 (144–145).
    EXPECT_EQ(WriteSystemList({"Lucida.ttf", "Arial Bold.ttf", "Ёлка.fon"}), ReadSample(kFontListFile));
    EXPECT_EQ(WriteProgramDescription(SampleDescription()), ReadSample(kProgramDescriptionFile));

    Shortcut desktop;
    desktop.place = "D";
    desktop.name = "Моя программа";
    desktop.targetName = "app.exe";
    desktop.workingFolder = "$targetpath";
    desktop.windowType = "0";
    desktop.description = "Starts the program, quickly";
    Shortcut programs;
    programs.place = "P";
    programs.subFolder = "My Firm";
    programs.name = "Readme";
    programs.targetName = "readme.txt";
    programs.targetFolder = "doc";
    programs.icon = "app.exe";
    programs.windowType = "2";
    EXPECT_EQ(WriteShortcutList({FormatShortcutLine(desktop), FormatShortcutLine(programs)}),
              ReadSample(kShortcutListFile));

    EXPECT_EQ(WriteArchiveAnnouncement(), ReadSample(kArchiveAnnouncementFile));
    EXPECT_EQ(WriteMaintenanceMarker(), ReadSample(kMaintenanceMarkerFile));
    EXPECT_EQ(WriteNoUninstallerMarker(), ReadSample(kNoUninstallerMarkerFile));
    EXPECT_EQ(WriteDialogList({"intro.pkd", "licence.pkd"}), ReadSample(kDialogListFile));

    CustomWarning warning;
    warning.title = "Стандартное предупреждение";
    warning.icon = kWarningIconList[3];
    warning.buttons = kWarningButtonsList[1];
    warning.text = "Первая строка\r\nSecond line\r\nThird line";
    warning.version = "5.1.2600";
    warning.showBefore = true;
    EXPECT_EQ(WriteWarnings(warning), ReadSample(kWarningFile));

    // Only two registry lines are passed in. The reader still finds a header and seven entries in
    // the sample file (174–175), so the file holds more than these two lines.
    EXPECT_EQ(WriteRegistryList({"[HKEY_CURRENT_USER\\Software\\Firm]", "\"Key\"=\"Value\""},
                                "Приложение v. 1.0", true),
              ReadSample(kRegistryListFile));
}

TEST(SamplePackageTest, ReadersReadTheSamplePackage) {
    EXPECT_EQ(ReadCodePageForSetup(ReadSample(kCodePageFile)), Language::Russian);
    EXPECT_EQ(ReadCodePageForUninstaller(ReadSample(kCodePageFile)), Language::Russian);

    const FileList files = ReadFileList(ReadSample(kFileListFile));
    std::vector<std::pair<std::string, int>> payload;
    // Only lines of the File kind carry a payload number, and that number becomes a setupN.00
    // name. Group headers and their key/value lines are left out.
    for (const FileListLine& line : files.lines) {
        if (line.kind == LineKind::File)
            payload.emplace_back(PayloadFileName(line.payloadNumber), line.group);
    }
    EXPECT_EQ(
        payload,
        (std::vector<std::pair<std::string, int>>{
            {"setup1.00", -1}, {"setup2.00", -1}, {"setup3.00", 0}, {"setup4.00", 1}, {"setup5.00", 1}}));
    ASSERT_EQ(files.groups.size(), 2u);
    EXPECT_TRUE(files.groups[0].alwaysInstall);
    EXPECT_FALSE(files.groups[1].alwaysInstall);
    // The group path "\hlp" is appended to the install folder, which gives "C:\Program
    // Files\App\hlp".
    EXPECT_EQ(GroupFolder("C:\\Program Files\\App", files.groups[1].path), "C:\\Program Files\\App\\hlp");

    const std::vector<SystemListEntry> fonts = ReadSystemList(ReadSample(kFontListFile), SystemList::Fonts);
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(fonts[2].name, "Ёлка.fon");
    EXPECT_EQ(fonts[2].payloadName, "fnt2.00");

    const ProgramDescription d = ReadProgramDescription(ReadSample(kProgramDescriptionFile));
    EXPECT_EQ(d.programName, "Приложение v. 1.0");
    // The check accepts Cyrillic letters, blanks, dots and digits, as in "Приложение v. 1.0".
    EXPECT_TRUE(IsSafeProgramName(d.programName));
    EXPECT_EQ(d.background.style, 0);
    EXPECT_EQ(d.background.backColour, "&H00808000&");
    EXPECT_EQ(d.defaultFolder, "$programfiles\\Приложение");
    EXPECT_TRUE(d.isFolderFixed);

    const std::vector<ShortcutLine> shortcuts = ReadShortcutList(ReadSample(kShortcutListFile));
    ASSERT_EQ(shortcuts.size(), 2u);
    // A field written as a single blank is read back as an empty string.
    EXPECT_EQ(shortcuts[0].fields.subFolder, "");
    EXPECT_EQ(shortcuts[0].fields.name, "Моя программа");
    EXPECT_EQ(shortcuts[0].fields.description, "Starts the program, quickly");
    EXPECT_EQ(shortcuts[1].fields.windowType, "2");
    EXPECT_EQ(shortcuts[1].fields.description, "");

    EXPECT_TRUE(ReadNoUninstallerMarker(ReadSample(kNoUninstallerMarkerFile)));
    EXPECT_EQ(ReadDialogList(ReadSample(kDialogListFile)).size(), 2u);

    const std::optional<WarningFile> warning = ReadWarnings(ReadSample(kWarningFile));
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->style, 36);
    EXPECT_EQ(warning->text, "Первая строка\r\nSecond line\r\nThird line");
    EXPECT_EQ(warning->version, "5.1.2600");
    EXPECT_TRUE(warning->showBefore);

    const RegistryList reg = ReadRegistryList(ReadSample(kRegistryListFile));
    EXPECT_TRUE(reg.hasHeader);
    EXPECT_EQ(reg.entries.size(), 7u);
}

} // namespace
