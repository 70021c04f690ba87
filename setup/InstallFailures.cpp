// setup/InstallFailures.cpp: the causes of what Setup could not install, and their texts.
#include "setup/InstallFailures.h"

namespace setup {

namespace {

constexpr std::string_view kCrLf = "\r\n";
// FailuresMessage names at most this many failures and then only counts the rest.
constexpr std::size_t kListedFailures = 15;
// ERROR_DISK_FULL and ERROR_HANDLE_DISK_FULL.
constexpr long kDiskFull = 112;
constexpr long kHandleDiskFull = 39;

// Only Russian picks the Russian texts; every other language gets English.
bool IsRussian(Language language) {
    return language == Language::Russian;
}

// The dialog's wording of a cause. WriteError, and any value outside the switch, shows the system
// error number: an osError of 1234 reads "write error (code 1234)".
std::string CauseText(Language language, const InstallFailure& failure) {
    const bool russian = IsRussian(language);
    switch (failure.cause) {
    case FailureCause::MissingFromPackage:
        return russian ? "файла нет в установочном пакете"
                       : "the file is missing from the installation package";
    case FailureCause::AccessDenied:
        return russian ? "нет доступа к файлу или папке" : "access to the file or folder was denied";
    case FailureCause::DiskFull:
        return russian ? "на диске нет места" : "the disk is full";
    case FailureCause::UnsafeName:
        return russian ? "недопустимое имя: файл попал бы за пределы своей папки"
                       : "the name is not allowed: the file would land outside its folder";
    case FailureCause::UnsafeFolder:
        return russian
                   ? "недопустимая папка группы: файл попал бы за пределы папки установки"
                   : "the group's folder is not allowed: the file would land outside the installation folder";
    case FailureCause::WriteError:
        break;
    }
    return (russian ? "ошибка записи (код " : "write error (code ") + std::to_string(failure.osError) + ")";
}

} // namespace

// Always English, unlike CauseText. A value outside the enum gives "unknown".
std::string_view ToString(FailureCause cause) {
    switch (cause) {
    case FailureCause::MissingFromPackage:
        return "missing from the package";
    case FailureCause::AccessDenied:
        return "access denied";
    case FailureCause::DiskFull:
        return "disk full";
    case FailureCause::WriteError:
        return "write error";
    case FailureCause::UnsafeName:
        return "refused: the name leads out of its folder or names a device";
    case FailureCause::UnsafeFolder:
        return "refused: the group's folder leads out of the destination folder";
    }
    return "unknown";
}

// The failure starts as WriteError carrying the copy's OS error. A missing source wins over access
// denied, and access denied wins over disk full. For example, a present source with osError 112
// and a code other than AccessDenied becomes DiskFull. osError is kept for every cause, though
// only WriteError's text shows it.
InstallFailure FailureOf(std::string_view target, bool sourceExists, const common::Status& copy) {
    InstallFailure failure{std::string(target), FailureCause::WriteError, copy.osError()};
    if (!sourceExists)
        failure.cause = FailureCause::MissingFromPackage;
    else if (copy.code() == common::ErrorCode::AccessDenied)
        failure.cause = FailureCause::AccessDenied;
    else if (copy.osError() == kDiskFull || copy.osError() == kHandleDiskFull)
        failure.cause = FailureCause::DiskFull;
    return failure;
}

// Two CRLF pairs make the empty line between the paragraphs.
std::string FailuresFinishText(Language language, std::size_t count) {
    const std::string number = std::to_string(count);
    const std::string blankLine = std::string(kCrLf) + std::string(kCrLf);
    if (IsRussian(language))
        return "Установка завершена с ошибками: не удалось установить файлов: " + number + "." + blankLine +
               "Программа может работать неправильно. Запустите установку еще раз или обратитесь к автору "
               "программы." +
               blankLine + "Нажмите Готово для завершения установки.";
    return "Setup finished with errors: " + number + " file(s) could not be installed." + blankLine +
           "The program may not work properly. Run Setup again or contact the program's author." + blankLine +
           "Press Finish to exit setup.";
}

std::string_view FailuresTitle(Language language) {
    return IsRussian(language) ? "Ошибки установки" : "Setup errors";
}

// The text is the count, an empty line, then one "file - cause" line per failure. With 20 failures
// it lists 15 and adds "and 5 more.". Trailing CRLFs are then cut, so the message never ends in
// empty lines; with no failures, even the empty line after the count goes.
std::string FailuresMessage(Language language, const std::vector<InstallFailure>& failures) {
    std::string text = IsRussian(language) ? "Не удалось установить файлов: " : "Files not installed: ";
    text += std::to_string(failures.size()) + std::string(kCrLf) + std::string(kCrLf);
    for (std::size_t i = 0; i < failures.size() && i < kListedFailures; ++i)
        text += failures[i].file + " - " + CauseText(language, failures[i]) + std::string(kCrLf);
    if (failures.size() > kListedFailures) {
        const std::string more = std::to_string(failures.size() - kListedFailures);
        text += IsRussian(language) ? "и еще " + more + "." : "and " + more + " more.";
    }
    while (text.ends_with(kCrLf))
        text.resize(text.size() - kCrLf.size());
    return text;
}

// NoTempFolder names tempFolder. None and ExitCode share the damaged-archive text, with exitCode
// shown. Both languages end with the statement that nothing was installed.
std::string ExtractionFailedMessage(Language language, ExtractionFailure failure, int exitCode,
                                    std::string_view tempFolder) {
    const bool russian = IsRussian(language);
    std::string cause;
    switch (failure) {
    case ExtractionFailure::NoTempFolder:
        cause =
            (russian ? "не удалось создать временную папку " : "the temporary folder could not be made: ") +
            std::string(tempFolder);
        break;
    case ExtractionFailure::NotStarted:
        cause = russian ? "программа UnRAR.exe не запускается" : "UnRAR.exe could not be started";
        break;
    case ExtractionFailure::ExitCode:
    case ExtractionFailure::None:
        cause =
            (russian ? "архив поврежден, неполон или не подходит к этой программе установки (код UnRAR.exe: "
                     : "the archive is damaged, incomplete or does not belong to this Setup (UnRAR.exe "
                       "exit code ") +
            std::to_string(exitCode) + ")";
        break;
    }
    const std::string blankLine = std::string(kCrLf) + std::string(kCrLf);
    if (russian)
        return "Программа установки не может извлечь файлы из архива setup.rar: " + cause + "." + blankLine +
               "Ничего не установлено. Получите установочный пакет заново.";
    return "Setup cannot extract the files from the archive setup.rar: " + cause + "." + blankLine +
           "Nothing has been installed. Please get the installation package again.";
}

} // namespace setup
