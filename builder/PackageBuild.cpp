// builder/PackageBuild.cpp: the build's steps. Failures of most steps are only recorded and counted at
// the next check point; writing unpak.dat and reg.lst is fatal; cancel is tested between steps and items.
#include "builder/PackageBuild.h"

#include "builder/FrmArchiving.h"
#include "builder/SingleFile.h"
#include "common/WinPath.h"
#include "common/package/DialogList.h"
#include "common/package/FileList.h"
#include "common/package/Markers.h"
#include "common/package/NameCheck.h"
#include "common/package/PackageFolder.h"
#include "common/package/ProgramDescription.h"
#include "common/package/RegList.h"
#include "common/package/ShellIni.h"
#include "common/package/SingleFile.h"
#include "common/package/SystemLists.h"
#include "platform/FileTransfer.h"
#include "ui/Host.h"

#include <array>
#include <cstdio>
#include <utility>

namespace builder {

namespace pkg = common::package;

namespace {

constexpr int kToolMajorVersion = 4;
constexpr int kToolMinorVersion = 0;

struct SupportFile {
    std::string_view announcement;
    std::string_view name;
    std::string_view warning;
};

constexpr std::array<SupportFile, 3> kEngineFiles = {{
    {"Запись библиотеки MSVBVM60.DLL...", "msvbvm60.dll",
     "Предупреждение 'C300': файл MSVBVM60.DLL не может быть скопирован"},
    {"Запись программы установки Setup.exe...", "Setup.exe",
     "Предупреждение 'C301': файл Setup.exe не может быть скопирован"},
    {"Запись программы удаления Unpak.exe...", "Unpak.exe",
     "Предупреждение 'C302': файл Unpak.exe не может быть скопирован"},
}};
constexpr std::array<std::string_view, 3> kSignedPrograms = {"Setup.exe", "Unpak.exe", "UnRAR.exe"};
constexpr SupportFile kExtractorFile = {"Запись программы распаковки UnRar.exe...", "UnRAR.exe",
                                        "Предупреждение 'C304': файл UnRAR.exe не может быть скопирован"};

pkg::FontLook Look(const std::string& face, const std::string& size, bool bold, bool italic, bool underline) {
    return {face, size, bold, italic, underline};
}

pkg::ProgramDescription Description(const script::Script& script) {
    const script::Background& b = script.background;
    pkg::ProgramDescription d;
    d.programName = script.programName;
    d.dialogFont = script.defaultFont;
    d.isBackgroundShown = b.isShown;
    d.background.style = b.style;
    d.background.caption = b.caption;
    d.background.title = b.topText;
    d.background.titleFont = Look(b.topFont, b.topFontSize, b.topBold, b.topItalic, b.topUnderline);
    d.background.titleColour = b.topColour;
    d.background.shadowColour = b.shadowColour;
    d.background.picture = b.picture;
    d.background.backColour = b.backColour;
    d.background.bottomText = b.bottomText;
    d.background.bottomColour = b.bottomColour;
    d.background.isShadowShown = b.isShadowShown;
    d.background.bottomFont =
        Look(b.bottomFont, b.bottomFontSize, b.bottomBold, b.bottomItalic, b.bottomUnderline);
    d.defaultFolder = script.defaultFolder;
    d.isFolderFixed = script.lockDefaultFolder;
    return d;
}

int CountPayload(const script::PairList& list) {
    int count = 0;
    for (std::size_t i = 0; i < list.Size(); ++i)
        if (!list.PartnerAt(i).empty())
            ++count;
    return count;
}

/// The number N of a name prefix + N + ".00" written as the build writes it (no leading zeros), or -1.
int PayloadNumberOf(std::string_view name, std::string_view prefix) {
    constexpr std::string_view kSuffix = ".00";
    if (name.size() <= prefix.size() + kSuffix.size())
        return -1;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(name[i]) != prefix[i])
            return -1;
    if (name.substr(name.size() - kSuffix.size()) != kSuffix)
        return -1;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    if (digits.size() > 6 || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace

std::string FatalErrorLine(const common::Status& status) {
    int number = 75;
    std::string_view description = "Ошибка доступа к пути или файлу";
    switch (status.code()) {
    case common::ErrorCode::NotFound:
        number = 53;
        description = "Файл не найден";
        break;
    case common::ErrorCode::AccessDenied:
        number = 70;
        description = "Отказано в разрешении";
        break;
    case common::ErrorCode::AlreadyExists:
        number = 58;
        description = "Файл уже существует";
        break;
    default:
        break;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", number);
    return "Ошибка '" + std::string(hex) + "' : " + std::string(description);
}

PackageBuild::PackageBuild(script::FrmMain& window, FrmCompile& compile, platform::Platform& platform,
                           std::string toolFolder)
    : window_(window), compile_(compile), platform_(platform), toolFolder_(std::move(toolFolder)),
      codePage_(window.GetHost()) {
    window_.onBuild = [this] { Build(); };
    window_.onBuildSingleFile = [this] { (void)BuildSingleFile(); };
    window_.onCancelBuild = [this] { Cancel(); };
    window_.onViewResults = [this] { compile_.Show(); };
}

void PackageBuild::Cancel() {
    cancelRequest_ = true;
    copyCancel_ = true;
}

void PackageBuild::Build() {
    RunBuild();
    signingKey_.reset();
}

// Builds only when none of this object's builds is running. running_ stays true until EndOfRun, so
// a second Build arriving through DoEvents during a build returns at once.
void PackageBuild::RunBuild() {
    if (running_)
        return;
    // An empty file list gets a message box and returns before running_ is set, so the compile
    // messages are not cleared and no EndOfRun is needed.
    if (window_.Model().files.Size() == 0) {
        window_.GetHost().MessageBox("Необходимо указать хотя бы один файл для установки!",
                                     ui::mb::kExclamation, {});
        return;
    }
    running_ = true;
    // The window is handed Cancel as its cancel action. EndWork at the end of this method is its
    // partner call.
    window_.BeginWork([this] { Cancel(); });
    completed_ = false;
    folderFormed_ = false;
    window_.lblCompileState.SetText("Статус: Идет компиляция скрипта");
    window_.cmdCancel.SetEnabled(true);
    compile_.Show();
    // The messages window stays minimized while the build runs. It is restored to Normal only at
    // the success line of step 20 or after a fatal error.
    compile_.SetState(ui::WindowState::Minimized);
    compile_.Clear();
    // Every counter and flag of the last build is reset here. With completed_ false,
    // BuildSingleFile writes nothing unless step 20 is reached again.
    errors_ = 0;
    warnings_ = 0;
    signingFailures_ = 0;
    payload_ = 0;
    failed_ = false;
    cancelRequest_ = false;
    copyCancel_ = false;

    const Outcome outcome = RunSteps();
    // Only the fatal outcome prints the summary here. Success prints it at step 20, and a cancel
    // prints only the cancel line from CancelTest, with no counts.
    if (outcome == Outcome::Fatal) {
        // Loose payload is deleted only when archiving is still on. After KeepPayloadUnarchived
        // has turned archiving_ off, the setupN.00 files stay, because Setup needs them.
        if (archiving_ && folderFormed_)
            DeleteTemporaryPayload();
        window_.proPro.SetValue(window_.proPro.Max());
        Say("");
        Say("");
        Say("");
        Say(std::to_string(errors_) + " Ошибок, " + std::to_string(warnings_) + " Предупреждений");
        compile_.SetState(ui::WindowState::Normal);
    }
    EndOfRun();
    window_.EndWork(); // the window may close here: nothing of it is touched afterwards
}

std::string PackageBuild::BuildSingleFile(std::string_view target) {
    if (running_)
        return {};
    RunBuild();
    // Any counted error, for example a failed archive, blocks the single file. So does a build
    // that stopped before its success line.
    std::string written = completed_ && errors_ == 0 ? WriteSingleFileOfPackage(target) : std::string();
    if (!written.empty())
        SignSingleFile(written);
    signingKey_.reset();
    return written;
}

std::string PackageBuild::WriteSingleFileOfPackage(std::string_view target) {
    // Without a target, the path comes from SingleFileBeside over the package folder and program
    // name. The launcher is read from the tool folder.
    const std::string path =
        target.empty() ? SingleFileBeside(folder_, window_.Model().programName) : std::string(target);
    const auto written = WriteSingleFile(
        platform_.fs, common::winpath::Join(toolFolder_, common::package::singlefile::kLauncherName), folder_,
        path);
    // This failure is counted in errors_ and reported after the build's own summary line, so the
    // printed counts do not include it.
    if (!written.ok()) {
        ++errors_;
        Say("Ошибка записи установки в одном файле " + path + ": " + written.status().ToString());
        return {};
    }
    Say("Установка в одном файле: " + written.value());
    return written.value();
}

// Each numbered step starts with a cancel test. A failed Write or Copy only sets failed_, and the
// next CheckPoint turns it into one error, however many failures came before it.
PackageBuild::Outcome PackageBuild::RunSteps() {
    script::Script& script = window_.Model();
    // archiving_ starts from the script and can be cleared during the build by
    // KeepPayloadUnarchived. RemoveEarlierFiles reads script.archivePayload itself.
    archiving_ = script.archivePayload;

    // 1
    if (CancelTest())
        return Outcome::Cancelled;
    Say("Компиляция начата " + Now());
    Say("");
    Say("Использование компилятора v " + std::to_string(kToolMajorVersion) + "." +
        std::to_string(kToolMinorVersion));
    Say("");
    Say("Создание шаблонов установки...");

    // 2
    if (CancelTest())
        return Outcome::Cancelled;
    // The folder comes from the output path text and the program name. If it cannot be made, that
    // shows up as failed writes counted at the following check points.
    folder_ = pkg::PackageFolder(window_.txtNSOutput.Text(), script.programName);
    platform::MakePath(platform_.fs, folder_);
    // Tells a fatal outcome in RunBuild that folder_ belongs to this build, so its temporary
    // payload may be deleted.
    folderFormed_ = true;
    failed_ = false;

    // 3
    if (CancelTest())
        return Outcome::Cancelled;
    // The code page window is modal. The choice is kept in language_, which Language() reports
    // after the build. The signing key is asked for once per build, right here.
    codePage_.ShowModal();
    language_ = codePage_.Choice();
    codePage_.Unload();
    AskSigningKey();
    Say("Подготовка к установке кодовой страницы...");
    Write(pkg::kCodePageFile, pkg::WriteCodePage(language_));
    CheckPoint();

    // 4: the build goes on, so the files of an earlier build that this one will not write go now.
    if (CancelTest())
        return Outcome::Cancelled;
    // Runs only after a cancel test has passed, so a build cancelled before step 4 leaves an
    // earlier build's files as they were.
    RemoveEarlierFiles();
    Say("Вычисление размера пакета...");
    const std::size_t entries = script.files.Size();
    // The payload flags are read once, before copying, so the numbering matches CountPayload,
    // which RemoveEarlierFiles used for the same list.
    std::vector<bool> isPayload(entries);
    for (std::size_t i = 0; i < entries; ++i)
        isPayload[i] = !script.files.PartnerAt(i).empty();
    // The progress range counts every entry, including entries with no source that are not copied.
    window_.proPro.SetRange(0, static_cast<int>(entries));
    CheckPoint();

    // 5
    if (CancelTest())
        return Outcome::Cancelled;
    Say("Создание пакета...");
    Say("");
    // payload_ numbers the copies from 1, in list order, counting only entries with a source. With
    // partners "a", "", "b", the copies are numbers 1 and 2, and the bar goes 1, 2, 3.
    for (std::size_t i = 0; i < entries; ++i) {
        window_.proPro.SetValue(static_cast<int>(i) + 1);
        if (isPayload[i]) {
            ++payload_;
            Copy(script.files.PartnerAt(i), PathOf(pkg::PayloadFileName(payload_)));
            Say("Возможность: файл '" + script.files.DisplayAt(i) + "'");
        }
        // DoEvents lets a click on Cancel run. The cancel test right after it stops the build
        // between two items.
        window_.GetHost().DoEvents();
        if (CancelTest())
            return Outcome::Cancelled;
    }
    CheckPoint();

    // 6
    if (CancelTest())
        return Outcome::Cancelled;
    Say("");
    Say("Запись заголовков...");
    Say("");
    std::vector<std::string> displayTexts;
    for (std::size_t i = 0; i < entries; ++i) {
        // Selects the matching list row only while the index is within the list box's count,
        // because the box may hold fewer rows than the script's list.
        if (static_cast<int>(i) < window_.lstFiles.Count())
            window_.lstFiles.SetListIndex(static_cast<int>(i));
        displayTexts.push_back(script.files.DisplayAt(i));
        window_.GetHost().DoEvents();
        if (CancelTest())
            return Outcome::Cancelled;
    }
    // The names are checked as ReadFileList parses the bytes just written, so the warnings match
    // what was actually written.
    const std::string fileList = pkg::WriteFileList(displayTexts);
    Write(pkg::kFileListFile, fileList);
    WarnUnsafeNames(pkg::ReadFileList(fileList));
    CheckPoint();

    // 7 and 8
    struct ListStep {
        std::string_view heading;
        const script::PairList& list;
        pkg::SystemList kind;
        std::string_view itemPrefix;
        std::string_view listFile;
        std::string_view unsafeName;
        std::string_view skipped;
    };
    // One table drives step 7 (system files) and step 8 (fonts). The two steps differ only in
    // texts, the list file and the payload kind.
    const std::array<ListStep, 2> listSteps = {{
        {"Запись системных файлов...", script.systemFiles, pkg::SystemList::SystemFiles,
         "Возможность: системный файл '", pkg::kSystemListFile,
         "Предупреждение: недопустимое имя системного файла '", "этот файл"},
        {"Запись системных шрифтов...", script.fonts, pkg::SystemList::Fonts, "Возможность: шрифт '",
         pkg::kFontListFile, "Предупреждение: недопустимое имя шрифта '", "этот шрифт"},
    }};
    for (const ListStep& step : listSteps) {
        if (CancelTest())
            return Outcome::Cancelled;
        if (step.kind == pkg::SystemList::SystemFiles)
            Say("");
        Say(step.heading);
        Say("");
        // An empty list copies nothing and writes no list file. RemoveEarlierFiles has already
        // removed the old list file and every old payload of that kind.
        if (step.list.Size() == 0)
            continue;
        std::vector<std::string> names;
        for (std::size_t i = 0; i < step.list.Size(); ++i) {
            // Unlike step 5, every entry is copied, numbered from 0 by position. That is why
            // RemoveSurplusPayload removes numbers from the list size upward.
            Copy(step.list.PartnerAt(i), PathOf(pkg::SystemPayloadFileName(step.kind, static_cast<int>(i))));
            Say(std::string(step.itemPrefix) + step.list.DisplayAt(i) + "'");
            names.push_back(step.list.DisplayAt(i));
            window_.GetHost().DoEvents();
            if (CancelTest())
                return Outcome::Cancelled;
        }
        // This check point counts the copy failures. A failed list write afterwards stays in
        // failed_ until the check point at step 9.
        CheckPoint();
        Say("Запись заголовков...");
        Say("");
        const std::string listBytes = pkg::WriteSystemList(names);
        Write(step.listFile, listBytes);
        for (const pkg::SystemListEntry& entry : pkg::ReadSystemList(listBytes, step.kind))
            if (entry.check == pkg::NameCheck::Invalid)
                Warn(std::string(step.unsafeName) + entry.name + "', программа установки пропустит " +
                     std::string(step.skipped));
    }

    // 9
    if (CancelTest())
        return Outcome::Cancelled;
    // Picks up a failed font list write left over from step 8.
    CheckPoint();
    Say("Запись информации о программе...");
    const pkg::ProgramDescription description = Description(script);
    // The head is written now. Step 13 writes the head with the tail added under the same name.
    const std::string head = pkg::WriteProgramDescriptionHead(description);
    Write(pkg::kProgramDescriptionFile, head);

    // 10
    if (CancelTest())
        return Outcome::Cancelled;
    // The shortcut list is written whole. Each line is then parsed on its own, so that every
    // unsafe shortcut gets its own warning.
    if (!script.shortcuts.empty()) {
        Write(pkg::kShortcutListFile, pkg::WriteShortcutList(script.shortcuts));
        for (const std::string& line : script.shortcuts)
            if (!pkg::ParseShortcutLine(line).isSafe)
                Warn("Предупреждение: недопустимый ярлык '" + line +
                     "', программа установки пропустит этот ярлык");
    }
    // The custom warning is written only when one was set in this run of the tool. Otherwise an
    // earlier warnings.ini stays, because RemoveEarlierFiles leaves it.
    if (customWarning_) {
        Write(pkg::kWarningFile, pkg::WriteWarnings(*customWarning_));
        Say("IMessage: Добавлено заказное предупреждение!");
    }
    CheckPoint();

    // 11
    if (CancelTest())
        return Outcome::Cancelled;
    Say("Запись установочных файлов...");
    Say("Запись обязательных системных компонентов...");

    // 12
    if (CancelTest())
        return Outcome::Cancelled;
    // Support file failures are warnings, counted inside CopySupportFiles, and never errors.
    CopySupportFiles();

    // 13: no check point from here to step 18; failures are cleared without counting.
    if (CancelTest())
        return Outcome::Cancelled;
    Say("Запись информации о программе...");
    Write(pkg::kProgramDescriptionFile, head + pkg::WriteProgramDescriptionTail(description));
    // From here to step 16, failed_ is cleared after each step, so a failed write there is neither
    // counted nor reported.
    failed_ = false;

    // 14
    if (CancelTest())
        return Outcome::Cancelled;
    if (script.customDialogs.Size() > 0) {
        Say("Запись информации о пользовательских диалогах...");
        std::vector<std::string> names;
        for (std::size_t i = 0; i < script.customDialogs.Size(); ++i)
            names.push_back(script.customDialogs.DisplayAt(i));
        Write(pkg::kDialogListFile, pkg::WriteDialogList(names));
        // Only names that stay inside the package folder are copied.
        for (const pkg::DialogListEntry& entry : pkg::ReadDialogList(pkg::WriteDialogList(names))) {
            if (entry.check == pkg::NameCheck::Invalid)
                Warn("Предупреждение: недопустимое имя диалога '" + entry.name +
                     "', файл диалога не скопирован");
            if (entry.check != pkg::NameCheck::Valid)
                continue;
            for (std::size_t i = 0; i < script.customDialogs.Size(); ++i) {
                if (script.customDialogs.DisplayAt(i) == entry.name) {
                    Copy(script.customDialogs.PartnerAt(i), PathOf(entry.name));
                    break;
                }
            }
        }
    }
    failed_ = false;

    // 15
    if (CancelTest())
        return Outcome::Cancelled;
    Say("Запуск процесса архивации...");
    // By now the UnRAR.exe copy may have failed and turned archiving_ off. In that case Archive is
    // skipped and the payload stays loose.
    if (archiving_)
        Archive();
    failed_ = false;

    // 16
    if (CancelTest())
        return Outcome::Cancelled;
    if (script.noMaintenanceWindow) {
        Say("Запись данных о настройке программы...");
        Write(pkg::kMaintenanceMarkerFile, pkg::WriteMaintenanceMarker());
    }
    failed_ = false;

    // 17 and 18: fatal.
    if (CancelTest())
        return Outcome::Cancelled;
    // Steps 17 and 18 write directly instead of through Write. A failure ends the build as Fatal
    // after ReportFatal, without reaching any later step.
    if (!script.useUninstaller) {
        Say("Применение специальных опций...");
        if (const common::Status written =
                platform_.fs.WriteAll(PathOf(pkg::kNoUninstallerMarkerFile), pkg::WriteNoUninstallerMarker());
            !written.ok()) {
            ReportFatal(written);
            return Outcome::Fatal;
        }
    }
    if (CancelTest())
        return Outcome::Cancelled;
    Say("Создание файлов реестра...");
    if (const common::Status written = platform_.fs.WriteAll(
            PathOf(pkg::kRegistryListFile),
            pkg::WriteRegistryList(script.registryValues, script.programName, script.addToProgramList));
        !written.ok()) {
        ReportFatal(written);
        return Outcome::Fatal;
    }
    CheckPoint();

    // 19
    if (CancelTest())
        return Outcome::Cancelled;
    // After a successful archive the loose setupN.00 files are deleted. If archiving was given up,
    // archiving_ is false and they stay.
    if (archiving_)
        DeleteTemporaryPayload();
    if (CancelTest())
        return Outcome::Cancelled;
    // Signing is the last change made to the package folder. Each unsigned program is a warning,
    // not an error.
    SignPrograms();

    // 20
    Say("");
    Say("");
    Say("Компиляция успешно завершена " + Now());
    window_.proPro.SetValue(window_.proPro.Max());
    Say("");
    Say(std::to_string(errors_) + " Ошибок, " + std::to_string(warnings_) + " Предупреждений");
    window_.lblCompileState.SetText("Статус: Компиляция завершена");
    compile_.SetState(ui::WindowState::Normal);
    completed_ = true;
    return Outcome::Done;
}

// Reports the cancel and sets the status label. RunSteps returns on the first true result, so the
// cancel line appears once per build.
bool PackageBuild::CancelTest() {
    if (!cancelRequest_)
        return false;
    Say("");
    Say("Компиляция прервана пользователем " + Now());
    window_.lblCompileState.SetText("Статус: Компиляция прервана");
    return true;
}

// Adds at most one error per check point, whatever number of writes or copies failed before it.
void PackageBuild::CheckPoint() {
    if (failed_)
        ++errors_;
    failed_ = false;
}

void PackageBuild::Say(std::string_view line) {
    compile_.AddLine(line);
}

std::string PackageBuild::Now() {
    return platform_.clock.DateTimeText(platform_.clock.Now());
}

std::string PackageBuild::PathOf(std::string_view name) const {
    return pkg::PackageFilePath(folder_, name);
}

void PackageBuild::Write(std::string_view name, const std::string& bytes) {
    if (!platform_.fs.WriteAll(PathOf(name), bytes).ok())
        failed_ = true;
}

// The percent label is updated only when the total size is known, that is, non-zero. DoEvents
// inside the progress callback lets Cancel set copyCancel_, which the copy reads by reference and
// which stops a copy that is still running.
bool PackageBuild::Copy(std::string_view from, std::string_view to) {
    const auto progress = [this](const platform::CopyProgress& copied) {
        if (copied.total != 0)
            window_.lblFileCopyPCNT.SetText("Процент копирования файла: " + std::to_string(copied.Percent()) +
                                            "%");
        window_.GetHost().DoEvents();
    };
    if (platform::CopyWithProgress(platform_.fs, from, to, progress, copyCancel_).ok())
        return true;
    failed_ = true;
    return false;
}

// Removes the files this build will not write again, judged by the current script, so they cannot
// mix with the new package.
void PackageBuild::RemoveEarlierFiles() {
    const script::Script& script = window_.Model();
    const auto remove = [this](std::string_view name) {
        const std::string path = PathOf(name);
        if (platform_.fs.FileExists(path))
            (void)platform_.fs.RemoveFile(path);
    };
    // warnings.ini is left alone: the custom warning window writes it and it may be the only copy of the
    // warning. The archive is always made anew: the archiver would add to an earlier one.
    remove(pkg::kArchiveFile);
    if (!script.archivePayload)
        remove(pkg::kArchiveAnnouncementFile);
    if (!script.noMaintenanceWindow)
        remove(pkg::kMaintenanceMarkerFile);
    if (script.useUninstaller)
        remove(pkg::kNoUninstallerMarkerFile);
    if (script.shortcuts.empty())
        remove(pkg::kShortcutListFile);
    if (script.customDialogs.Size() == 0)
        remove(pkg::kDialogListFile);
    if (script.systemFiles.Size() == 0)
        remove(pkg::kSystemListFile);
    if (script.fonts.Size() == 0)
        remove(pkg::kFontListFile);
    // Payload numbers 1 up to the count are kept. With three files to install, setup4.00 and
    // higher go. sys and fnt are numbered from 0, so with two fonts, fnt2.00 and higher go.
    RemoveSurplusPayload("setup", CountPayload(script.files) + 1);
    RemoveSurplusPayload("sys", static_cast<int>(script.systemFiles.Size()));
    RemoveSurplusPayload("fnt", static_cast<int>(script.fonts.Size()));
}

void PackageBuild::RemoveSurplusPayload(std::string_view prefix, int firstSurplus) {
    // The wildcard only gathers candidates, and PayloadNumberOf decides. Its -1 is below every
    // firstSurplus passed here, so names it cannot parse stay.
    auto listed = platform_.fs.List(folder_, std::string(prefix) + "*.00");
    if (!listed.ok())
        return;
    for (const platform::FileInfo& file : listed.value()) {
        if (file.isDirectory)
            continue;
        if (PayloadNumberOf(file.name, prefix) >= firstSurplus)
            (void)platform_.fs.RemoveFile(PathOf(file.name));
    }
}

// The copy helper clears failed_ on failure, so a missing support file never becomes an error at a
// later check point. It becomes a warning, or nothing when the copy was cancelled.
void PackageBuild::CopySupportFiles() {
    enum class Copied { Yes, Failed, Cancelled };
    const auto copy = [this](const SupportFile& file) {
        Say(file.announcement);
        if (Copy(toolFolder_ + "\\" + std::string(file.name), PathOf(file.name)))
            return Copied::Yes;
        failed_ = false;
        // A copy stopped by Cancel is no failed copy: the next cancel test reports it.
        if (cancelRequest_)
            return Copied::Cancelled;
        ++warnings_;
        Say(file.warning);
        return Copied::Failed;
    };
    // A cancel, either before a copy or during one, stops the remaining copies, and the next
    // cancel test in RunSteps reports it.
    for (const SupportFile& file : kEngineFiles)
        if (cancelRequest_ || copy(file) == Copied::Cancelled)
            return;
    // UnRAR.exe is copied only while archiving is on.
    if (!archiving_ || cancelRequest_)
        return;
    const Copied extractor = copy(kExtractorFile);
    if (extractor == Copied::Cancelled)
        return;
    // Without UnRAR.exe the archive could not be unpacked, so the window's archive box is unticked
    // and the payload stays loose.
    if (extractor == Copied::Failed) {
        window_.chkArchiveEm.SetValue(0);
        KeepPayloadUnarchived();
        return;
    }
    Say("Запись информации об архиве...");
    // archi.ini is written only after UnRAR.exe was copied. A failure to write it is cleared and
    // not counted.
    Write(pkg::kArchiveAnnouncementFile, pkg::WriteArchiveAnnouncement());
    failed_ = false;
}

// With no payload copied, archiving is skipped with a warning instead of an error, and the package
// stays unarchived.
void PackageBuild::Archive() {
    if (payload_ == 0) {
        Warn("Предупреждение: архивация не выполнена, в списке файлов нет ни одного файла для установки");
        KeepPayloadUnarchived();
        return;
    }
    FrmArchiving archiving(window_.GetHost(), platform_, folder_, toolFolder_);
    archiving.ShowModal();
    // Every result except Done gets its own line, one error, and a fall back to loose payload.
    switch (archiving.Result()) {
    case ArchivingResult::Done:
        Say("Архивация данных завершена.");
        return;
    case ArchivingResult::Failed:
        Say("Ошибка архивации: программа Rar.exe завершилась с кодом " +
            std::to_string(archiving.ExitCode().value_or(-1)));
        break;
    case ArchivingResult::Cancelled:
        Say("Архивация данных прервана пользователем.");
        break;
    case ArchivingResult::NotStarted:
    case ArchivingResult::Pending:
        Say("Ошибка архивации: программа Rar.exe не запущена");
        break;
    }
    ++errors_;
    KeepPayloadUnarchived();
    Say("Файлы установки оставлены без архивации.");
}

void PackageBuild::KeepPayloadUnarchived() {
    // Setup works from the archive only when archi.ini announces it; without it Setup installs the
    // loose setupN.00 files, which therefore stay.
    archiving_ = false;
    // Each file is removed only if it exists. The removal's result is not checked.
    for (std::string_view name : {pkg::kArchiveAnnouncementFile, pkg::kArchiveFile}) {
        const std::string path = PathOf(name);
        if (platform_.fs.FileExists(path))
            (void)platform_.fs.RemoveFile(path);
    }
}

void PackageBuild::WarnUnsafeNames(const pkg::FileList& fileList) {
    for (const pkg::FileListLine& line : fileList.lines)
        if (line.kind == pkg::LineKind::File && line.name == pkg::NameCheck::Invalid)
            Warn("Предупреждение: недопустимое имя файла '" + line.text +
                 "', программа установки пропустит этот файл");
    for (const pkg::ProgramGroup& group : fileList.groups)
        if (group.pathCheck == pkg::NameCheck::Invalid)
            Warn("Предупреждение: недопустимый путь группы '" + group.name + "' ('" + group.path +
                 "'), программа установки пропустит файлы группы");
}

void PackageBuild::Warn(std::string_view line) {
    ++warnings_;
    Say(line);
}

// Removes every setup*.00 file in the folder, whatever its number.
void PackageBuild::DeleteTemporaryPayload() {
    Say("Удаление временных файлов...");
    auto listed = platform_.fs.List(folder_, "setup*.00");
    if (!listed.ok())
        return;
    for (const platform::FileInfo& file : listed.value())
        if (!file.isDirectory)
            (void)platform_.fs.RemoveFile(PathOf(file.name));
}

// Asks only when both a signer and a question were set through SetSigning. Otherwise signingKey_
// stays empty and nothing is signed.
void PackageBuild::AskSigningKey() {
    if (signer_ != nullptr && askKey_)
        signingKey_ = askKey_();
}

bool PackageBuild::SigningChosen() const {
    // No answer means no signing. An error answer counts as chosen, so that each program reports
    // that error. A value answer signs only when it holds a key.
    return signingKey_ && (!signingKey_->ok() || signingKey_->value());
}

void PackageBuild::SignPrograms() {
    if (!SigningChosen())
        return;
    Say("Подпись программ дистрибутива...");
    for (std::string_view name : kSignedPrograms) {
        window_.GetHost().DoEvents();
        const std::string path = PathOf(name);
        if (platform_.fs.FileExists(path))
            SignAndReport(path, name);
    }
}

// The single file carries the package as its payload, so it is signed last, over that payload.
void PackageBuild::SignSingleFile(const std::string& path) {
    if (SigningChosen())
        SignAndReport(path, common::winpath::FileName(path));
}

void PackageBuild::SignAndReport(const std::string& path, std::string_view shownName) {
    // An error answer is not retried: each program gets the answer's own status in its warning.
    const common::Status status = signingKey_->ok() ? SignProgram(path) : signingKey_->status();
    if (status.ok()) {
        Say("Подписан файл " + std::string(shownName));
        return;
    }
    ++signingFailures_;
    Warn("Предупреждение 'C310': файл " + std::string(shownName) + " не подписан (" + status.message() + ")");
}

// Signs into a copy beside the file, for example Setup.exe into Setup.exe.signing, then moves that
// copy over the original. On any failure the leftover copy is deleted if present.
common::Status PackageBuild::SignProgram(const std::string& path) {
    const std::string signedCopy = path + ".signing";
    const common::Status status = signer_->Sign(path, signedCopy, *signingKey_->value());
    const common::Status replaced = status.ok() ? platform_.fs.MoveFile(signedCopy, path) : status;
    if (!replaced.ok() && platform_.fs.FileExists(signedCopy))
        (void)platform_.fs.RemoveFile(signedCopy);
    return replaced;
}

// Prints the numbered error line, counts the failure as an error, and prints the not-finished
// line. The summary follows in RunBuild.
void PackageBuild::ReportFatal(const common::Status& status) {
    Say("");
    Say(FatalErrorLine(status));
    ++errors_;
    Say("");
    Say("Компиляция не завершена из-за ошибки " + Now());
    window_.lblCompileState.SetText("Статус: Ошибка компиляции");
}

// Clears the cancel flags so a late click does not stop the next build. running_ is cleared last,
// which allows the next build to start.
void PackageBuild::EndOfRun() {
    window_.cmdBuild.SetEnabled(true);
    window_.cmdExit.SetEnabled(true);
    cancelRequest_ = false;
    copyCancel_ = false;
    window_.cmdCancel.SetEnabled(false);
    running_ = false;
}

} // namespace builder
