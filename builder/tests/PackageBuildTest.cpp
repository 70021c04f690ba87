// builder/tests/PackageBuildTest.cpp: whole builds on the host platform: the package folder byte for byte
// against the package writers, and the compile messages line by line.
#include "builder/tests/BuildFixture.h"

#include "ArchivePassword.h"
#include "builder/FrmArchiving.h"
#include "common/package/CodePage.h"
#include "common/package/FileList.h"
#include "common/package/Markers.h"
#include "common/package/ProgramDescription.h"
#include "common/package/RegList.h"
#include "common/package/ShellIni.h"
#include "common/package/SystemLists.h"
#include "common/package/Warnings.h"
#include "tools/rar/ArchiveReader.h"
#include "tools/rar/tests/MemoryFiles.h"
#include "tools/rar/tests/TestFolder.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace builder::testing {
namespace {

namespace pkg = common::package;
using Lines = std::vector<std::string>;

// Package folder the tests expect when the output folder field is empty. It is "C:\" plus the
// program name "Demo" set in the fixture constructor, plus ".install". The Cyrillic-name test
// builds its folder path the same way.
constexpr std::string_view kPackage = "C:\\Demo.install";

// Joins a file name to kPackage with one backslash. For example, "setup1.00" gives
// "C:\Demo.install\setup1.00".
std::string InPackage(std::string_view name) {
    return std::string(kPackage) + "\\" + std::string(name);
}

// The start, finish and cancel message lines end in this text, so the tests can compare those
// lines exactly instead of by prefix.
std::string Now() {
    return std::string(kNowText);
}

// Sets the program name to "Demo" before each test. kPackage, DefaultDescription and the registry
// list name all depend on that value.
class PackageBuildTest : public BuildFixture {
  protected:
    PackageBuildTest() { window_.txtProgName.SetText("Demo"); }

    // Counts whole-line matches in the compile messages; a line that only contains the text does
    // not count. It returns 0 when the text is absent, which several tests assert on purpose.
    int CountLines(std::string_view text) const {
        const std::vector<std::string> lines = Messages();
        return static_cast<int>(std::count(lines.begin(), lines.end(), std::string(text)));
    }
    bool HasLine(std::string_view text) const { return CountLines(text) > 0; }
    // Returns the last message line, normally the errors and warnings count. It returns an empty
    // string when the build wrote nothing, as when the file list is empty.
    std::string Summary() const { return Messages().empty() ? "" : Messages().back(); }

    // The program description a build writes when no folder, background or option changes it.
    // Tests copy it and set only the fields they change, then compare it byte for byte through the
    // writer.
    pkg::ProgramDescription DefaultDescription() const {
        pkg::ProgramDescription description;
        description.programName = "Demo";
        description.dialogFont = "Tahoma";
        return description;
    }
};

// Reference build: two files, no groups and no archiving. It checks the full message list, every
// package file and the window state afterwards.
TEST_F(PackageBuildTest, PlainBuildWritesEveryFileAndEveryMessageLine) {
    AddFile("a.txt", "alpha");
    AddFile("b.txt", "");
    // With archiving off, the payload stays as loose setupN.00 files that the test can read back.
    SetOption("chkArchiveEm", false);
    RunBuild();

    // Blank strings are real lines of the message window, so the count and place of each blank
    // matter here.
    EXPECT_EQ(Messages(), (Lines{"Компиляция начата " + Now(),
                                 "",
                                 "Использование компилятора v 4.0",
                                 "",
                                 "Создание шаблонов установки...",
                                 "Подготовка к установке кодовой страницы...",
                                 "Вычисление размера пакета...",
                                 "Создание пакета...",
                                 "",
                                 "Возможность: файл 'a.txt'",
                                 "Возможность: файл 'b.txt'",
                                 "",
                                 "Запись заголовков...",
                                 "",
                                 "",
                                 "Запись системных файлов...",
                                 "",
                                 "Запись системных шрифтов...",
                                 "",
                                 "Запись информации о программе...",
                                 "Запись установочных файлов...",
                                 "Запись обязательных системных компонентов...",
                                 "Запись библиотеки MSVBVM60.DLL...",
                                 "Запись программы установки Setup.exe...",
                                 "Запись программы удаления Unpak.exe...",
                                 "Запись информации о программе...",
                                 "Запуск процесса архивации...",
                                 "Создание файлов реестра...",
                                 "",
                                 "",
                                 "Компиляция успешно завершена " + Now(),
                                 "",
                                 "0 Ошибок, 0 Предупреждений"}));
    EXPECT_EQ(Read(InPackage("codepage.dat")), pkg::WriteCodePage(pkg::Language::Russian));
    EXPECT_EQ(Read(InPackage("files.lst")), pkg::WriteFileList({"a.txt", "b.txt"}));
    // Payload files are numbered from 1 in list order. An empty source still yields an empty
    // setup2.00 rather than no file.
    EXPECT_EQ(Read(InPackage("setup1.00")), "alpha");
    EXPECT_EQ(Read(InPackage("setup2.00")), "");
    EXPECT_EQ(Read(InPackage("progn.des")), pkg::WriteProgramDescription(DefaultDescription()));
    // The third argument is true here and false in the options test, where chkAutoReg is cleared.
    EXPECT_EQ(Read(InPackage("reg.lst")), pkg::WriteRegistryList({}, "Demo", true));
    // Support files are copied byte for byte from the tool folder, whose files hold "tool <name>".
    EXPECT_EQ(Read(InPackage("Setup.exe")), "tool Setup.exe");
    // The exact folder listing, in byte order with uppercase names first. Any extra or missing
    // file fails.
    EXPECT_EQ(FilesIn(kPackage), (Lines{"Setup.exe", "Unpak.exe", "codepage.dat", "files.lst", "msvbvm60.dll",
                                        "progn.des", "reg.lst", "setup1.00", "setup2.00"}));
    EXPECT_EQ(window_.lblCompileState.Text(), "Статус: Компиляция завершена");
    // The progress bar ends with Value equal to Max.
    EXPECT_EQ(window_.proPro.Max(), 2);
    EXPECT_EQ(window_.proPro.Value(), 2);
    EXPECT_FALSE(window_.cmdCancel.Enabled());
    EXPECT_TRUE(window_.cmdBuild.Enabled());
    EXPECT_EQ(compile_.State(), ui::WindowState::Normal);
    EXPECT_TRUE(build_.Completed());
}

// The language chosen at the start of the build selects the code page written to codepage.dat.
TEST_F(PackageBuildTest, LanguageChoiceGoesIntoCodePage) {
    AddFile("a.txt", "alpha");
    SetOption("chkArchiveEm", false);
    RunBuild(pkg::Language::English);
    EXPECT_EQ(Read(InPackage("codepage.dat")), pkg::WriteCodePage(pkg::Language::English));
    // Every build asks again and starts from Russian.
    RunBuild();
    EXPECT_EQ(Read(InPackage("codepage.dat")), pkg::WriteCodePage(pkg::Language::Russian));
}

// Groups without files still produce a file list, but no payload.
TEST_F(PackageBuildTest, OnlyGroupBlocksCopyNoPayload) {
    AddGroup("Main", "\\main");
    // A group with an empty name and path is still written as a full block.
    AddGroup("", "");
    SetOption("chkArchiveEm", false);
    RunBuild();
    // Each group becomes seven entries: the marker, then the name, path and description keys with
    // their values. The description value is the fixed text shown.
    EXPECT_EQ(Read(InPackage("files.lst")),
              pkg::WriteFileList({"[Group]", "Name", "Main", "Path", "\\main", "Desc", "описание", "[Group]",
                                  "Name", "", "Path", "", "Desc", "описание"}));
    // No payload file is written because the list holds no files.
    EXPECT_FALSE(Exists(InPackage("setup1.00")));
    EXPECT_EQ(CountLines("Возможность: файл ''"), 0);
    EXPECT_EQ(Summary(), "0 Ошибок, 0 Предупреждений");
}

// Payload numbering runs over the whole list and does not restart after a group. The files after
// "Docs" get 2 and 3, and payloadCount counts files only.
TEST_F(PackageBuildTest, GroupsNumberPayloadOverTheWholeList) {
    AddFile("top.txt", "1");
    AddGroup("Docs", "\\docs");
    AddFile("d1.txt", "2");
    AddFile("d2.txt", "3");
    SetOption("chkArchiveEm", false);
    RunBuild();
    EXPECT_EQ(Read(InPackage("setup1.00")), "1");
    EXPECT_EQ(Read(InPackage("setup2.00")), "2");
    EXPECT_EQ(Read(InPackage("setup3.00")), "3");
    EXPECT_EQ(pkg::ReadFileList(Read(InPackage("files.lst"))).payloadCount, 3);
}

// Every optional part at once. The system file, font and dialog lists pair display names with
// source paths, and the sources are written first so the copies succeed.
TEST_F(PackageBuildTest, SystemFilesFontsShortcutsDialogsAndOptions) {
    AddFile("a.txt", "alpha");
    window_.Model().systemFiles = {{"x.dll"}, {"C:\\src\\x.dll"}};
    WriteFile("C:\\src\\x.dll", "dll");
    window_.Model().fonts = {{"f1.ttf", "f2.ttf"}, {"C:\\src\\f1.ttf", "C:\\src\\f2.ttf"}};
    WriteFile("C:\\src\\f1.ttf", "font1");
    WriteFile("C:\\src\\f2.ttf", "font2");
    window_.Model().customDialogs = {{"d.pkd"}, {"C:\\src\\d.pkd"}};
    WriteFile("C:\\src\\d.pkd", "dialog");
    window_.Model().shortcuts = {"D, ,App,a.txt,$INSTDIR, , , ,0, "};
    window_.Model().registryValues = {"[HKEY_CURRENT_USER\\Software\\Demo]", "\"k\"=\"v\""};
    window_.txtFolder.SetText("$programfiles\\Demo");
    SetOption("chkNoFChange", true);
    SetOption("chkArchiveEm", false);
    SetOption("chkNoMt", true);
    SetOption("chkDontUseUninstall", true);
    // The registry list is written with false as its third argument below.
    SetOption("chkAutoReg", false);
    RunBuild();

    // System files and fonts are numbered from 0 (sys0.00, fnt0.00, fnt1.00), unlike payload
    // files, which start at 1.
    EXPECT_EQ(Read(InPackage("sys0.00")), "dll");
    EXPECT_EQ(Read(InPackage("fnt0.00")), "font1");
    EXPECT_EQ(Read(InPackage("fnt1.00")), "font2");
    EXPECT_EQ(Read(InPackage("sys.lst")), pkg::WriteSystemList({"x.dll"}));
    EXPECT_EQ(Read(InPackage("fonts.lst")), pkg::WriteSystemList({"f1.ttf", "f2.ttf"}));
    EXPECT_EQ(Read(InPackage("shell.ini")), pkg::WriteShortcutList(window_.Model().shortcuts));
    // dialog.des lists dialog display names, each ended by CRLF. The dialog itself is copied under
    // its display name.
    EXPECT_EQ(Read(InPackage("dialog.des")), "d.pkd\r\n");
    EXPECT_EQ(Read(InPackage("d.pkd")), "dialog");
    // chkNoMt produces maint.ini and chkDontUseUninstall produces unpak.dat, each from the shown
    // marker writers.
    EXPECT_EQ(Read(InPackage("maint.ini")), pkg::WriteMaintenanceMarker());
    EXPECT_EQ(Read(InPackage("unpak.dat")), pkg::WriteNoUninstallerMarker());
    EXPECT_EQ(Read(InPackage("reg.lst")),
              pkg::WriteRegistryList(window_.Model().registryValues, "Demo", false));
    pkg::ProgramDescription description = DefaultDescription();
    // txtFolder becomes defaultFolder and chkNoFChange becomes isFolderFixed.
    description.defaultFolder = "$programfiles\\Demo";
    description.isFolderFixed = true;
    EXPECT_EQ(Read(InPackage("progn.des")), pkg::WriteProgramDescription(description));

    const std::vector<std::string> lines = Messages();
    // Index of the first matching line. A missing text gives lines.size(), after every real line.
    const auto at = [&lines](std::string_view text) {
        return std::find(lines.begin(), lines.end(), std::string(text)) - lines.begin();
    };
    EXPECT_LT(at("Запись системных файлов..."), at("Возможность: системный файл 'x.dll'"));
    EXPECT_LT(at("Возможность: системный файл 'x.dll'"), at("Запись системных шрифтов..."));
    EXPECT_LT(at("Возможность: шрифт 'f1.ttf'"), at("Возможность: шрифт 'f2.ttf'"));
    // With system files and fonts present, the headers line appears three times; the plain build
    // has it once.
    EXPECT_EQ(CountLines("Запись заголовков..."), 3);
    // These comparisons fix the order of the late build steps: archiving, setup data, special
    // options, then registry files.
    EXPECT_LT(at("Запуск процесса архивации..."), at("Запись данных о настройке программы..."));
    EXPECT_LT(at("Запись данных о настройке программы..."), at("Применение специальных опций..."));
    EXPECT_LT(at("Применение специальных опций..."), at("Создание файлов реестра..."));
    EXPECT_TRUE(HasLine("Запись информации о пользовательских диалогах..."));
    EXPECT_EQ(Summary(), "0 Ошибок, 0 Предупреждений");
}

// Only isShown and style are set. The title text and the fonts are the values the build fills in
// itself.
TEST_F(PackageBuildTest, BackgroundWindowIsWrittenIntoProgramDescription) {
    AddFile("a.txt", "alpha");
    window_.Model().background.isShown = true;
    window_.Model().background.style = 2;
    SetOption("chkArchiveEm", false);
    RunBuild();
    const pkg::ProgramDescription read = pkg::ReadProgramDescription(Read(InPackage("progn.des")));
    EXPECT_TRUE(read.isBackgroundShown);
    EXPECT_EQ(read.background.style, 2);
    EXPECT_EQ(read.background.title, "Установка программы");
    EXPECT_EQ(read.background.titleFont.face, "Times New Roman");
    EXPECT_TRUE(read.background.titleFont.bold);
    EXPECT_EQ(read.background.bottomFont.face, "Verdana");
}

// Each case removes one support file from the tool folder. The build must warn once with that
// file's code and still finish.
TEST_F(PackageBuildTest, MissingSupportFilesGiveWarningsAndTheBuildGoesOn) {
    struct Case {
        std::string_view file;
        std::string_view warning;
    };
    for (const Case& c :
         {Case{"Setup.exe", "Предупреждение 'C301': файл Setup.exe не может быть скопирован"},
          Case{"msvbvm60.dll", "Предупреждение 'C300': файл MSVBVM60.DLL не может быть скопирован"},
          Case{"Unpak.exe", "Предупреждение 'C302': файл Unpak.exe не может быть скопирован"}}) {
        SCOPED_TRACE(std::string(c.file));
        // All three tool files are rewritten on every pass so that only this case's file is
        // missing. The package folder and file list are cleared so no earlier pass leaks into this
        // one.
        WriteFile(std::string(kToolFolder) + "\\msvbvm60.dll", "tool msvbvm60.dll");
        WriteFile(std::string(kToolFolder) + "\\Setup.exe", "tool Setup.exe");
        WriteFile(std::string(kToolFolder) + "\\Unpak.exe", "tool Unpak.exe");
        std::filesystem::remove(HostPath(std::string(kToolFolder) + "\\" + std::string(c.file)));
        std::filesystem::remove_all(HostPath(kPackage));
        window_.Model().files.Clear();
        AddFile("a.txt", "alpha");
        SetOption("chkArchiveEm", false);
        RunBuild();
        EXPECT_EQ(CountLines(c.warning), 1);
        EXPECT_EQ(Summary(), "0 Ошибок, 1 Предупреждений");
        EXPECT_TRUE(build_.Completed());
        EXPECT_TRUE(Exists(InPackage("reg.lst")));
    }
}

// Without UnRAR.exe the build cannot ship an archive. It warns with C304, clears the archiving
// checkbox and the model flag, and builds loose payload instead.
TEST_F(PackageBuildTest, MissingExtractorSwitchesArchivingOff) {
    std::filesystem::remove(HostPath(std::string(kToolFolder) + "\\UnRAR.exe"));
    AddFile("a.txt", "alpha");
    window_.Model().customDialogs = {{"d.pkd"}, {"C:\\src\\d.pkd"}};
    WriteFile("C:\\src\\d.pkd", "dialog");
    window_.txtFolder.SetText("C:\\App");
    RunBuild(pkg::Language::Russian, /*archives=*/false);

    EXPECT_EQ(CountLines("Предупреждение 'C304': файл UnRAR.exe не может быть скопирован"), 1);
    EXPECT_FALSE(HasLine("Запись информации об архиве..."));
    EXPECT_FALSE(HasLine("Удаление временных файлов..."));
    EXPECT_EQ(window_.chkArchiveEm.Value(), 0);
    EXPECT_FALSE(window_.Model().archivePayload);
    // Losing the extractor touches only archiving; the uninstaller setting stays on.
    EXPECT_TRUE(window_.Model().useUninstaller);
    EXPECT_FALSE(Exists(InPackage("archi.ini")));
    EXPECT_FALSE(Exists(InPackage("setup.rar")));
    EXPECT_EQ(Read(InPackage("setup1.00")), "alpha");
    EXPECT_EQ(pkg::ReadProgramDescription(Read(InPackage("progn.des"))).defaultFolder, "C:\\App");
    EXPECT_TRUE(Exists(InPackage("dialog.des")));
    EXPECT_EQ(Summary(), "0 Ошибок, 1 Предупреждений");
}

// Full archiving path. One archiver process packs the setup*.00 payload into setup.rar, and the
// loose files are then deleted.
TEST_F(PackageBuildTest, ArchivingPacksThePayloadWithTheExactCommandLine) {
    AddFile("a.txt", "alpha");
    AddFile("b.txt", "beta");
    window_.Model().systemFiles = {{"x.dll"}, {"C:\\src\\x.dll"}};
    WriteFile("C:\\src\\x.dll", "dll");
    RunBuild(pkg::Language::Russian, /*archives=*/true);

    // processes_ records each started process. Exactly one start means Rar.exe runs once for the
    // whole payload.
    ASSERT_EQ(processes_.started.size(), 1u);
    EXPECT_EQ(processes_.started[0].program, std::string(kToolFolder) + "\\Rar.exe");
    // Expected arguments are -y (no prompts), -m5 with -s (solid, best compression), -hp with the
    // password (headers encrypted too) and the add command. The wildcard picks up setupN.00 files
    // only, so sys0.00 stays loose.
    EXPECT_EQ(processes_.started[0].arguments,
              "-y -m5 -s -hp" + std::string(common::kArchivePassword) +
                  " a \"C:\\Demo.install\\setup.rar\" \"C:\\Demo.install\\setup*.00\"");
    EXPECT_EQ(processes_.started[0].mode, platform::WindowMode::Hidden);
    EXPECT_TRUE(HasLine("Запись программы распаковки UnRar.exe..."));
    EXPECT_TRUE(HasLine("Запись информации об архиве..."));
    EXPECT_TRUE(HasLine("Архивация данных завершена."));
    EXPECT_TRUE(HasLine("Удаление временных файлов..."));
    EXPECT_EQ(Read(InPackage("archi.ini")), pkg::WriteArchiveAnnouncement());
    EXPECT_GT(std::filesystem::file_size(HostPath(InPackage("setup.rar"))), 0u);
    EXPECT_FALSE(Exists(InPackage("setup1.00")));
    EXPECT_FALSE(Exists(InPackage("setup2.00")));
    // The system file is not matched by setup*.00, so it stays outside the archive.
    EXPECT_EQ(Read(InPackage("sys0.00")), "dll");
    EXPECT_EQ(Read(InPackage("UnRAR.exe")), "tool UnRAR.exe");
    EXPECT_EQ(Summary(), "0 Ошибок, 0 Предупреждений");
    // The password passes only on the archiver command line; no message line may contain it.
    for (const std::string& line : Messages())
        EXPECT_EQ(line.find(common::kArchivePassword), std::string::npos) << line;
}

// A build object over the failing tool folder, whose archiver exits with code 1. That exit code is
// reported as one error.
TEST_F(PackageBuildTest, FailingArchiverIsReportedAndCounted) {
    PackageBuild failing(window_, compile_, platform_, std::string(kFailingToolFolder));
    AddFile("a.txt", "alpha");
    RunBuild(pkg::Language::Russian, /*archives=*/true);
    EXPECT_TRUE(HasLine("Ошибка архивации: программа Rar.exe завершилась с кодом 1"));
    EXPECT_FALSE(HasLine("Архивация данных завершена."));
    EXPECT_EQ(Summary(), "1 Ошибок, 0 Предупреждений");
}

TEST_F(PackageBuildTest, CancelledArchivingIsReportedAndCounted) {
    PackageBuild hanging(window_, compile_, platform_, std::string(kHangingToolFolder));
    AddFile("a.txt", "alpha");
    // Runs at each event pump. Once frmArchiving is loaded with cmdSTART disabled, archiving is
    // under way, and cmdTERM is pressed to stop it.
    host_.SetDoEventsHook([this] {
        for (ui::Form* form : host_.LoadedForms())
            if (form->Name() == "frmArchiving" && !form->Find("cmdSTART")->Enabled())
                host_.Click(*form, "cmdTERM");
    });
    RunBuild(pkg::Language::Russian, /*archives=*/true);
    EXPECT_TRUE(HasLine("Архивация данных прервана пользователем."));
    EXPECT_FALSE(HasLine("Архивация данных завершена."));
    // A user's cancel of archiving counts as an error in the summary, not as a warning.
    EXPECT_EQ(Summary(), "1 Ошибок, 0 Предупреждений");
}

// Cancel in the middle of the third payload copy. The build must stop with no file list, and a
// later build must copy everything again.
TEST_F(PackageBuildTest, CancelDuringTheThirdCopyStopsItAndTheNextBuildCopiesNormally) {
    AddFile("a.txt", "1");
    AddFile("b.txt", "2");
    // 3 MiB makes this copy long enough to report intermediate percentages, so the hook can see
    // 33%.
    AddFile("c.bin", std::string(3 * 1024 * 1024, 'c'));
    AddFile("d.txt", "4");
    SetOption("chkArchiveEm", false);
    host_.Select(window_, "SSTab1", 3); // " Компиляция скрипта"
    // Presses Cancel the first time the copy label shows 33%. Only the large third file passes
    // through that value.
    host_.SetDoEventsHook([this] {
        if (window_.lblFileCopyPCNT.Text() == "Процент копирования файла: 33%")
            host_.Click(window_, "cmdCancel");
    });
    RunBuild();
    const std::vector<std::string> lines = Messages();
    ASSERT_GE(lines.size(), 2u);
    // A cancelled build ends with a blank line and then the cancel line carrying the time text.
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), "Компиляция прервана пользователем " + Now());
    EXPECT_EQ(window_.lblCompileState.Text(), "Статус: Компиляция прервана");
    // Files copied before the cancel stay. The interrupted setup3.00 and the later files.lst are
    // absent.
    EXPECT_TRUE(Exists(InPackage("setup2.00")));
    EXPECT_FALSE(Exists(InPackage("setup3.00")));
    EXPECT_FALSE(Exists(InPackage("files.lst")));
    EXPECT_FALSE(window_.cmdCancel.Enabled());

    // The hook is removed and the label cleared before the second run, so nothing cancels it.
    host_.SetDoEventsHook({});
    window_.lblFileCopyPCNT.SetText("");
    RunBuild();
    EXPECT_EQ(Read(InPackage("setup3.00")).size(), 3u * 1024 * 1024);
    EXPECT_EQ(Read(InPackage("setup4.00")), "4");
    EXPECT_TRUE(Exists(InPackage("files.lst")));
    EXPECT_EQ(Summary(), "0 Ошибок, 0 Предупреждений");
}

// A directory is put where unpak.dat must be written, so writing the marker fails and the build
// stops with a fatal error.
TEST_F(PackageBuildTest, UnwritableUninstallerMarkerIsFatal) {
    AddFile("a.txt", "alpha");
    SetOption("chkArchiveEm", false);
    SetOption("chkDontUseUninstall", true);
    std::filesystem::create_directories(HostPath(InPackage("unpak.dat")));
    RunBuild();
    const std::vector<std::string> lines = Messages();
    // The last nine lines are fixed: the step that failed, the error line and the failure line
    // with the time. Then come three blanks and the count.
    ASSERT_GE(lines.size(), 9u);
    const std::size_t n = lines.size();
    EXPECT_EQ(lines[n - 9], "Применение специальных опций...");
    EXPECT_EQ(lines[n - 8], "");
    // Only the prefix is checked, since the error number and text come from the platform's
    // failure.
    EXPECT_EQ(lines[n - 7].rfind("Ошибка '", 0), 0u) << lines[n - 7];
    EXPECT_EQ(lines[n - 6], "");
    EXPECT_EQ(lines[n - 5], "Компиляция не завершена из-за ошибки " + Now());
    EXPECT_EQ(lines[n - 4], "");
    EXPECT_EQ(lines[n - 3], "");
    EXPECT_EQ(lines[n - 2], "");
    EXPECT_EQ(lines[n - 1], "1 Ошибок, 0 Предупреждений");
    EXPECT_FALSE(HasLine("Компиляция успешно завершена " + Now()));
    EXPECT_EQ(window_.lblCompileState.Text(), "Статус: Ошибка компиляции");
    // Registry files come after the special options, so a failure there leaves no reg.lst.
    EXPECT_FALSE(Exists(InPackage("reg.lst")));
    EXPECT_EQ(window_.proPro.Value(), window_.proPro.Max());
    EXPECT_FALSE(build_.Completed());
}

// The number between the quotes is printed in uppercase hex, for example 4B. The text after it
// comes from the error code, not from the Status message "x".
TEST_F(PackageBuildTest, FatalErrorLinesNumberTheErrorInHex) {
    EXPECT_EQ(FatalErrorLine(common::Status::Error(common::ErrorCode::NotFound, "x")),
              "Ошибка '35' : Файл не найден");
    EXPECT_EQ(FatalErrorLine(common::Status::Error(common::ErrorCode::AccessDenied, "x")),
              "Ошибка '46' : Отказано в разрешении");
    EXPECT_EQ(FatalErrorLine(common::Status::Error(common::ErrorCode::Io, "x")),
              "Ошибка '4B' : Ошибка доступа к пути или файлу");
}

// The output folder field overrides kPackage. A trailing backslash is dropped, and a last folder
// named by one letter is kept as typed.
TEST_F(PackageBuildTest, OutputFolderFieldWithTrailingBackslashOrOneLetterFolder) {
    for (const std::string_view field : {"C:\\Out\\", "C:\\Out", "C:\\Out\\X"}) {
        SCOPED_TRACE(std::string(field));
        window_.Model().files.Clear();
        AddFile("a.txt", "alpha");
        SetOption("chkArchiveEm", false);
        window_.txtNSOutput.SetText(field);
        RunBuild();
        // Builds the expected folder the same way: at most one trailing backslash removed.
        std::string folder(field);
        if (folder.back() == '\\')
            folder.pop_back();
        EXPECT_EQ(build_.PackageFolder(), folder);
        EXPECT_EQ(Read(folder + "\\setup1.00"), "alpha");
        EXPECT_EQ(Summary(), "0 Ошибок, 0 Предупреждений");
    }
}

// Two missing sources give one error, counted at the check point rather than once per file. The
// build still completes.
TEST_F(PackageBuildTest, MissingPayloadSourceCountsOneErrorAtTheCheckPoint) {
    AddFile("a.txt", "alpha");
    window_.Model().files.display.push_back("gone.txt");
    window_.Model().files.partner.push_back("C:\\src\\gone.txt");
    window_.Model().files.display.push_back("gone2.txt");
    window_.Model().files.partner.push_back("C:\\src\\gone2.txt");
    SetOption("chkArchiveEm", false);
    RunBuild();
    // The feature line for a missing file is still written before the check fails.
    EXPECT_TRUE(HasLine("Возможность: файл 'gone.txt'"));
    EXPECT_EQ(Summary(), "1 Ошибок, 0 Предупреждений");
    EXPECT_TRUE(build_.Completed());
}

// A first build writes many optional files, then stale copies of more are planted. A smaller
// second build must remove what it manages and leave the rest.
TEST_F(PackageBuildTest, EarlierPackageFilesThatTheBuildDoesNotWriteAreRemoved) {
    AddFile("a.txt", "1");
    AddFile("b.txt", "2");
    AddFile("c.txt", "3");
    window_.Model().shortcuts = {"D, ,App,a.txt,$INSTDIR, , , ,0, "};
    window_.Model().fonts = {{"f.ttf"}, {"C:\\src\\f.ttf"}};
    WriteFile("C:\\src\\f.ttf", "font");
    SetOption("chkArchiveEm", false);
    SetOption("chkNoMt", true);
    SetOption("chkDontUseUninstall", true);
    RunBuild();
    // Names of files a build can produce, plus readme.txt, setup.bmp and setup01.00, which follow
    // no build naming.
    for (std::string_view name : {"archi.ini", "setup.rar", "warnings.ini", "dialog.des", "sys.lst",
                                  "sys0.00", "readme.txt", "setup.bmp", "setup01.00"})
        WriteFile(InPackage(name), "earlier");

    window_.Model().files.Clear();
    AddFile("a.txt", "1");
    window_.Model().shortcuts.clear();
    window_.Model().fonts.Clear();
    SetOption("chkNoMt", false);
    SetOption("chkDontUseUninstall", false);
    RunBuild();
    // warnings.ini is the custom warning window's file, not the build's: it stays.
    EXPECT_EQ(FilesIn(kPackage),
              (Lines{"Setup.exe", "Unpak.exe", "codepage.dat", "files.lst", "msvbvm60.dll", "progn.des",
                     "readme.txt", "reg.lst", "setup.bmp", "setup01.00", "setup1.00", "warnings.ini"}));
    EXPECT_EQ(Read(InPackage("warnings.ini")), "earlier");
}

// A cancel requested while the language window is open must stop the build before it cleans up.
// The earlier package stays exactly as it was.
TEST_F(PackageBuildTest, ABuildCancelledAtTheLanguageWindowRemovesNothing) {
    AddFile("a.txt", "1");
    AddFile("b.txt", "2");
    window_.Model().shortcuts = {"D, ,App,a.txt,$INSTDIR, , , ,0, "};
    SetOption("chkArchiveEm", false);
    SetOption("chkNoMt", true);
    RunBuild();
    const std::vector<std::string> earlier = FilesIn(kPackage);

    window_.Model().files.Clear();
    AddFile("a.txt", "1");
    window_.Model().shortcuts.clear();
    SetOption("chkNoMt", false);
    // Cancel is requested first, then Yes is pressed. The build must still notice the cancel after
    // the window closes.
    host_.ExpectModal("frmCodePage", [this](ui::Form& form) {
        build_.Cancel();
        host_.Click(form, "cmdYes");
    });
    host_.Click(window_, "cmdBuild");
    EXPECT_EQ(Messages().back(), "Компиляция прервана пользователем " + Now());
    EXPECT_EQ(FilesIn(kPackage), earlier);
    // Files from the larger earlier build survive, although the new list would not write them.
    EXPECT_TRUE(Exists(InPackage("setup2.00")));
    EXPECT_TRUE(Exists(InPackage("maint.ini")));
    EXPECT_TRUE(Exists(InPackage("shell.ini")));
}

// A Build click during a running build is ignored. Only one start line and one finish line may
// appear.
TEST_F(PackageBuildTest, ASecondBuildCannotStartWhileOneRuns) {
    AddFile("a.txt", "1");
    AddFile("b.txt", "2");
    SetOption("chkArchiveEm", false);
    int clicks = 0;
    // Clicks Build again at the first event pump only. clicks also proves the pump ran at least
    // once.
    host_.SetDoEventsHook([this, &clicks] {
        if (clicks++ == 0)
            host_.Click(window_, "cmdBuild");
    });
    RunBuild();
    EXPECT_EQ(clicks > 0, true);
    EXPECT_EQ(CountLines("Компиляция начата " + Now()), 1);
    EXPECT_EQ(CountLines("Компиляция успешно завершена " + Now()), 1);
    EXPECT_FALSE(build_.IsRunning());
}

// The File menu command runs the same build as the button, and carries F5 as its shortcut.
TEST_F(PackageBuildTest, TheMenuCommandStartsTheSameBuild) {
    AddFile("a.txt", "1");
    SetOption("chkArchiveEm", false);
    // Answers the language window in advance, since no RunBuild call does it here.
    ExpectLanguage(common::package::Language::Russian);
    host_.Click(window_, "mnuFileBuild");
    EXPECT_EQ(CountLines("Компиляция успешно завершена " + Now()), 1);
    EXPECT_EQ(window_.mnuFileBuild.Shortcut(), "F5");
}

// With no files, Build shows an exclamation box and stops before creating the folder or writing
// any message.
TEST_F(PackageBuildTest, EmptyFileListShowsTheWarningAndMakesNoFolder) {
    host_.ExpectMessageBox(ui::Answer::Ok, "Необходимо указать хотя бы один файл для установки!");
    host_.Click(window_, "cmdBuild");
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].style, ui::mb::kExclamation);
    EXPECT_FALSE(Exists(kPackage));
    EXPECT_TRUE(Messages().empty());
}

// A custom warning set on the build object is written to warnings.ini by each build, and is
// announced by one message line.
TEST_F(PackageBuildTest, SavedCustomWarningIsWrittenByEveryBuild) {
    pkg::CustomWarning warning;
    warning.title = "Внимание";
    warning.icon = pkg::WarningIcon::Question;
    warning.buttons = pkg::WarningButtons::YesNo;
    warning.text = "one\r\ntwo";
    build_.SetCustomWarning(warning);
    AddFile("a.txt", "alpha");
    SetOption("chkArchiveEm", false);
    RunBuild();
    EXPECT_EQ(Read(InPackage("warnings.ini")), pkg::WriteWarnings(warning));
    EXPECT_EQ(CountLines("IMessage: Добавлено заказное предупреждение!"), 1);
}

// The copy label is set only when a non-empty file is copied.
TEST_F(PackageBuildTest, CopyPercentageIsShownForNonEmptyFilesOnly) {
    AddFile("empty.txt", "");
    SetOption("chkArchiveEm", false);
    window_.lblFileCopyPCNT.SetText("unchanged");
    // Only the engines of the tool folder, all non-empty, set the label; make them empty too.
    for (std::string_view name : {"msvbvm60.dll", "Setup.exe", "Unpak.exe"})
        WriteFile(std::string(kToolFolder) + "\\" + std::string(name), "");
    RunBuild();
    EXPECT_EQ(window_.lblFileCopyPCNT.Text(), "unchanged");
    window_.Model().files.Clear();
    // A one-byte file is copied in a single step, so the label reads 100%.
    AddFile("full.txt", "x");
    RunBuild();
    EXPECT_EQ(window_.lblFileCopyPCNT.Text(), "Процент копирования файла: 100%");
}

// On the compile tab, the View button makes the compile messages window visible.
TEST_F(PackageBuildTest, ViewButtonShowsTheCompileMessages) {
    host_.Select(window_, "SSTab1", 3);
    host_.Click(window_, "cmdView");
    EXPECT_TRUE(compile_.IsVisible());
}

TEST_F(PackageBuildTest, FailedArchivingLeavesAPackageThatInstallsUnarchived) {
    constexpr std::string_view kNoArchiverFolder = "C:\\NoRar";
    // This folder holds the four support files but no Rar.exe, so the archiver cannot be started.
    for (std::string_view name : {"msvbvm60.dll", "Setup.exe", "Unpak.exe", "UnRAR.exe"})
        WriteFile(std::string(kNoArchiverFolder) + "\\" + std::string(name), "tool");
    struct Case {
        std::string_view toolFolder;
        std::string_view report;
        bool cancels; // "&Отменить" is pressed while the archiver runs
    };
    for (const Case& c :
         {Case{kFailingToolFolder, "Ошибка архивации: программа Rar.exe завершилась с кодом 1", false},
          Case{kHangingToolFolder, "Архивация данных прервана пользователем.", true},
          Case{kNoArchiverFolder, "Ошибка архивации: программа Rar.exe не запущена", false}}) {
        SCOPED_TRACE(std::string(c.toolFolder));
        std::filesystem::remove_all(HostPath(kPackage));
        window_.Model().files.Clear();
        AddFile("a.txt", "alpha");
        AddFile("b.txt", "beta");
        PackageBuild build(window_, compile_, platform_, std::string(c.toolFolder));
        // The hook holds a reference to c. It is cleared right after the build, before c refers to
        // the next case.
        host_.SetDoEventsHook([this, &c] {
            for (ui::Form* form : host_.LoadedForms())
                if (c.cancels && form->Name() == "frmArchiving" && !form->Find("cmdSTART")->Enabled())
                    host_.Click(*form, "cmdTERM");
        });
        RunBuild(pkg::Language::Russian, /*archives=*/true);
        host_.SetDoEventsHook({});

        // Each failure is reported once, followed by the line saying the files were left
        // unarchived, and it counts as one error.
        EXPECT_EQ(CountLines(c.report), 1);
        EXPECT_EQ(CountLines("Файлы установки оставлены без архивации."), 1);
        EXPECT_FALSE(HasLine("Удаление временных файлов..."));
        // Setup finds no archive announcement and installs the loose payload.
        EXPECT_FALSE(Exists(InPackage("archi.ini")));
        EXPECT_FALSE(Exists(InPackage("setup.rar")));
        EXPECT_EQ(Read(InPackage("setup1.00")), "alpha");
        EXPECT_EQ(Read(InPackage("setup2.00")), "beta");
        // Unlike a missing extractor, a failed archiving run leaves the archiving option on.
        EXPECT_TRUE(window_.Model().archivePayload);
        EXPECT_EQ(Summary(), "1 Ошибок, 0 Предупреждений");
        EXPECT_TRUE(build.Completed());
    }
}

// With only groups there is nothing to archive. The build warns instead of starting Rar.exe and
// removes a stale archi.ini.
TEST_F(PackageBuildTest, NothingToArchiveIsExplainedAndTheArchiverIsNotStarted) {
    AddGroup("Main", "\\main");
    WriteFile(InPackage("archi.ini"), "earlier");
    RunBuild(pkg::Language::Russian, /*archives=*/false);
    EXPECT_EQ(
        CountLines(
            "Предупреждение: архивация не выполнена, в списке файлов нет ни одного файла для установки"),
        1);
    EXPECT_TRUE(processes_.started.empty());
    EXPECT_FALSE(HasLine("Архивация данных завершена."));
    EXPECT_FALSE(Exists(InPackage("archi.ini")));
    EXPECT_EQ(Summary(), "0 Ошибок, 1 Предупреждений");
}

// Each support file in turn is made 3 MiB so that its copy reaches 33% and is cancelled there. The
// cancel must not be reported as a failed copy with a warning.
TEST_F(PackageBuildTest, CancelDuringASupportFileCopyIsACancelNotAFailedCopy) {
    for (std::string_view name : {"msvbvm60.dll", "Setup.exe", "Unpak.exe", "UnRAR.exe"}) {
        SCOPED_TRACE(std::string(name));
        for (std::string_view each : {"msvbvm60.dll", "Setup.exe", "Unpak.exe", "UnRAR.exe"})
            WriteFile(std::string(kToolFolder) + "\\" + std::string(each),
                      each == name ? std::string(3 * 1024 * 1024, 'x') : "tool");
        std::filesystem::remove_all(HostPath(kPackage));
        window_.Model().files.Clear();
        AddFile("a.txt", "alpha");
        window_.lblFileCopyPCNT.SetText("");
        host_.Select(window_, "SSTab1", 3); // " Компиляция скрипта"
        host_.SetDoEventsHook([this] {
            if (window_.lblFileCopyPCNT.Text() == "Процент копирования файла: 33%")
                host_.Click(window_, "cmdCancel");
        });
        RunBuild();
        host_.SetDoEventsHook({});

        EXPECT_EQ(Messages().back(), "Компиляция прервана пользователем " + Now());
        for (const std::string& line : Messages())
            EXPECT_EQ(line.find("Предупреждение"), std::string::npos) << line;
        EXPECT_EQ(build_.WarningCount(), 0);
        // Even cancelling the UnRAR.exe copy keeps archiving on, unlike a missing UnRAR.exe.
        EXPECT_EQ(window_.chkArchiveEm.Value(), 1);
        EXPECT_TRUE(window_.Model().archivePayload);
        EXPECT_FALSE(Exists(InPackage("archi.ini")));
        // The cancel comes before the archive and registry steps, so neither file exists.
        EXPECT_FALSE(Exists(InPackage("reg.lst")));
    }
}

// Names that Setup would skip: a parent-folder file name, an absolute group path, a font in a
// subfolder, a shortcut field with "..", and a dialog name with "..". Each yields exactly one
// warning line, and the build still completes.
TEST_F(PackageBuildTest, NamesSetupSkipsAsUnsafeAreWarnedOneLineEach) {
    struct Case {
        std::string_view what;
        std::function<void()> add;
        std::string_view warning;
    };
    const std::vector<Case> cases = {
        {"file", [this] { AddFile("..\\evil.txt", "x"); },
         "Предупреждение: недопустимое имя файла '..\\evil.txt', программа установки пропустит этот файл"},
        {"group path",
         [this] {
             AddGroup("Система", "C:\\Windows");
             // A file inside the group, so that the group's files are affected.
             AddFile("b.txt", "b");
         },
         "Предупреждение: недопустимый путь группы 'Система' ('C:\\Windows'), программа установки пропустит "
         "файлы группы"},
        {"system file",
         [this] {
             WriteFile("C:\\src\\x.dll", "dll");
             window_.Model().systemFiles = {{"..\\x.dll"}, {"C:\\src\\x.dll"}};
         },
         "Предупреждение: недопустимое имя системного файла '..\\x.dll', программа установки пропустит этот "
         "файл"},
        {"font",
         [this] {
             WriteFile("C:\\src\\f.ttf", "font");
             window_.Model().fonts = {{"fonts\\f.ttf"}, {"C:\\src\\f.ttf"}};
         },
         "Предупреждение: недопустимое имя шрифта 'fonts\\f.ttf', программа установки пропустит этот шрифт"},
        {"shortcut", [this] { window_.Model().shortcuts = {"D,..\\..,App,a.txt, , , , ,0, "}; },
         "Предупреждение: недопустимый ярлык 'D,..\\..,App,a.txt, , , , ,0, ', программа установки пропустит "
         "этот ярлык"},
        {"dialog",
         [this] {
             WriteFile("C:\\src\\d.pkd", "dialog");
             window_.Model().customDialogs = {{"..\\d.pkd"}, {"C:\\src\\d.pkd"}};
         },
         "Предупреждение: недопустимое имя диалога '..\\d.pkd', файл диалога не скопирован"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what));
        // Each case starts from a fresh model. The program name and the archiving flag are set on
        // it directly, because resetting the model also reset them.
        window_.Model() = script::Script();
        window_.Model().programName = "Demo";
        window_.Model().archivePayload = false;
        AddFile("a.txt", "alpha");
        c.add();
        RunBuild();
        EXPECT_EQ(CountLines(c.warning), 1);
        int warnings = 0;
        for (const std::string& line : Messages())
            warnings += line.rfind("Предупреждение", 0) == 0 ? 1 : 0;
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(Summary(), "0 Ошибок, 1 Предупреждений");
        EXPECT_TRUE(build_.Completed());
    }
}

// The archiver writes setup.rar for a package folder with blanks and Cyrillic letters; our reader and
// 7-Zip, independently, find exactly the 25 payload files in it, byte for byte.
TEST_F(PackageBuildTest, TwentyFiveFilesArchivedAreExactlyTheEntriesOfSetupRar) {
    // Program name with blanks, Cyrillic letters and dots. The package folder is derived from it
    // as "C:\" plus name plus ".install".
    window_.txtProgName.SetText("Приложение v. 1.0");
    const std::string package = "C:\\Приложение v. 1.0.install";
    std::map<std::string, std::string> payload;
    for (int n = 1; n <= 25; ++n) {
        // Each file holds its label plus n times 97 copies of one letter, 'a' + n % 26. For n = 1
        // that is 97 'b' characters, and for n = 25 it is 2425 'z' characters. All sizes differ,
        // so no two entries can be mistaken for each other.
        const std::string bytes =
            "файл " + std::to_string(n) + std::string(static_cast<std::size_t>(n) * 97, 'a' + n % 26);
        AddFile("файл " + std::to_string(n) + ".txt", bytes);
        // Expected entries are keyed by the payload file names the archive stores, not by the
        // display names.
        payload[pkg::PayloadFileName(n)] = bytes;
    }
    RunBuild(pkg::Language::Russian, /*archives=*/true);
    ASSERT_TRUE(HasLine("Архивация данных завершена."));
    EXPECT_EQ(Summary(), "0 Ошибок, 0 Предупреждений");
    // After archiving, no loose setup file remains except setup.rar itself.
    for (const std::string& name : FilesIn(package))
        EXPECT_EQ(name.rfind("setup", 0) == 0 && name != "setup.rar", false) << name;

    const std::string archive = Read(package + "\\setup.rar");
    rar::test::MemoryInput file(archive);
    // Opens the archive from memory with the build's password. The headers are encrypted (-hp), so
    // the names cannot be read without it.
    rar::KeyCache keys{std::string(common::kArchivePassword)};
    auto reader = rar::ArchiveReader::Open(file, keys);
    ASSERT_TRUE(reader.ok()) << reader.status().message();
    EXPECT_TRUE(reader.value()->HasEncryptedHeaders());
    std::map<std::string, std::string> entries;
    // Next returns an empty value after the last entry. Each entry is read in 4 KiB pieces until
    // Read returns 0.
    for (;;) {
        auto next = reader.value()->Next();
        ASSERT_TRUE(next.ok()) << next.status().message();
        if (!next.value())
            break;
        auto stream = reader.value()->OpenEntry(*next.value());
        ASSERT_TRUE(stream.ok());
        std::string bytes;
        char buffer[4096];
        for (;;) {
            auto got = stream.value()->Read(buffer, sizeof buffer);
            ASSERT_TRUE(got.ok()) << got.status().message();
            if (got.value() == 0)
                break;
            bytes.append(buffer, got.value());
        }
        // emplace rejects a second entry with the same name, so duplicates fail the test.
        EXPECT_TRUE(entries.emplace(next.value()->header.name, bytes).second) << next.value()->header.name;
    }
    EXPECT_EQ(entries, payload);

    const std::string sevenZip = rar::test::SevenZipPath();
    // The reader checks above have already run; only the listing by 7-Zip is skipped when 7z is
    // missing.
    if (sevenZip.empty())
        GTEST_SKIP() << "7z (p7zip-full) is not installed";
    const std::string password = "-p" + std::string(common::kArchivePassword);
    const std::string hostArchive = HostPath(package + "\\setup.rar").string();
    const std::string output = (root_ / "7z.txt").string();
    // The archive is compressed (-m5 -s) and Debian's 7-Zip has no RAR codec: it lists the entries, whose
    // bytes our reader has checked above.
    const rar::test::ProcessResult listed =
        rar::test::RunProcess(sevenZip, {"7z", "l", "-slt", password, hostArchive}, root_.string(), output);
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    int paths = 0;
    for (std::size_t at = listed.output.find("\nPath = "); at != std::string::npos;
         at = listed.output.find("\nPath = ", at + 1)) {
        // 8 is the length of "\nPath = ", so begin points at the first character of the path.
        const std::size_t begin = at + 8;
        const std::string name = listed.output.substr(begin, listed.output.find('\n', begin) - begin);
        if (name == hostArchive)
            continue; // the archive's own line
        EXPECT_EQ(payload.count(name), 1u) << name;
        ++paths;
    }
    // The listing must name exactly the 25 payload files, and each must be one of the expected
    // names.
    EXPECT_EQ(paths, 25);
}

} // namespace
} // namespace builder::testing
