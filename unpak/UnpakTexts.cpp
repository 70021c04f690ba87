// unpak/UnpakTexts.cpp: the uninstaller's texts; the wording of each is fixed, so tests compare them whole.
#include "unpak/UnpakTexts.h"

#include <string>

namespace unpak {

namespace {

// The line break placed between paragraphs, matching the CR LF pairs already inside the question
// fields.
constexpr std::string_view kCrLf = "\r\n";

// The parts are concatenated in order with no separator added, so each caller puts its own spaces
// and punctuation into the parts.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts)
        text += part;
    return text;
}

// Each text method chooses its wording by the language field, so any UnpakTexts value picks the
// branch that matches its own language.
bool IsRussian(const UnpakTexts& texts) {
    return texts.language == Language::Russian;
}

// The designated initializers must follow the declaration order of UnpakTexts, since C++ does not
// allow them out of order. The four rows name the steps in the order the removal performs them:
// registry, program files, shared system files, references.
const UnpakTexts kRussian{
    .language = Language::Russian,
    .welcomeTitle = "Добро пожаловать",
    .progressFrame = "Удаление продукта",
    .filesFrame = "Удаление файлов",
    .rows = {"Реестр", "Файлы программы", "Системные файлы", "Ссылки"},
    .removalTitle = "Удаление программы",
    .confirmTitle = "Подтверждение Удаления Файла",
    .registryProcess = "Удаление ключей реестра...",
    .filesProcess = "Удаление файлов...",
    .sharedFilesLog = "Удаление серверов регистрации и системных файлов",
    .uninstallFilesLog = "Удаление служебных файлов",
    .sharedFilesTitle = "Удаление общих системных библиотек",
    .sharedFilesQuestion = "Эта программа установила некоторые системные библиотеки на ваш компьютер.\r\n"
                           "Они могут использоваться другими программами.\r\n"
                           "Если удалить их, то многие приложения не смогут работать.\r\n\r\n"
                           "Удалить эти файлы все равно?\r\n\r\nСписок: \r\n",
    .listErrorTitle = "Ошибка",
    .listErrorText = "Файл списка файлов не найден.",
    .listErrorLog = "Крит. Ошибка: Список файлов не найден",
    .accessErrorLog = "Крит. Ошибка: Нет доступа к пути/файлу программы",
    .cancelTitle = "Удаление",
    .cancelQuestion = "Вы действительно хотите прервать процесс удаления?",
    .reportTitle = "Отчет об удалении",
    .savedTitle = "Программа удаления",
    .finishTitle = "Удаление завершено",
    .finishButton = "Готово&>",
    .yesButton = "&Да",
    .noButton = "&Нет",
    .closeButton = "З&акрыть",
    .saveButton = "&Сохранить отчет",
};

// These hold the same fields in the same order as kRussian. In the button captions, the letter
// after "&" is the access key of the Windows control.
const UnpakTexts kEnglish{
    .language = Language::English,
    .welcomeTitle = "Welcome",
    .progressFrame = "Removal Process",
    .filesFrame = "Current File",
    .rows = {"Registry", "Program Files", "Shared System Files", "References"},
    .removalTitle = "Program Removal",
    .confirmTitle = "Confirm File Deletion",
    .registryProcess = "Deleting Registry keys...",
    .filesProcess = "Removing files...",
    .sharedFilesLog = "Unregistering&deleting system files",
    .uninstallFilesLog = "Deleting uninstall files&logs",
    .sharedFilesTitle = "Shared System Files Removal",
    .sharedFilesQuestion = "This program had installed some system libraries onto your computer.\r\n"
                           "They may be used by other programs (shared files).\r\n"
                           "If you'll delete them, some applications won't work.\r\n\r\n"
                           "Delete Shared System Files anyway?\r\n\r\nSystem Shared Files: \r\n",
    .listErrorTitle = "Error",
    .listErrorText = "The file list was not found.",
    .listErrorLog = "Critical Error: File list not found",
    .accessErrorLog = "Critical Error: Couldn't access the path/file",
    .cancelTitle = "Removal",
    .cancelQuestion = "Do you want to cancel uninstall?",
    .reportTitle = "Uninstall Report",
    .savedTitle = "Uninstallation Launcher",
    .finishTitle = "Removal Complete",
    .finishButton = "Finish&>",
    .yesButton = "&Yes",
    .noButton = "&No",
    .closeButton = "&Close",
    .saveButton = "&Save the Report",
};

} // namespace

// Only Language::English selects the English table; every other value gets the Russian one.
const UnpakTexts& TextsFor(Language language) {
    return language == Language::English ? kEnglish : kRussian;
}

// This chooses the ending of the Russian word for "error" from the count alone. 1 gives "ку", 2 to
// 4 give "ки", and everything else gives "ок", including 0, negatives, 5 and 11.
std::string_view RussianErrorEnding(int count) {
    if (count == 1)
        return "ку";
    if (count >= 2 && count <= 4)
        return "ки";
    return "ок";
}

// The Russian caption puts the name after the phrase, while the English one puts it before:
// program "X" gives "X Uninstall".
std::string UnpakTexts::WindowCaption(std::string_view programName) const {
    return IsRussian(*this) ? Join({"Удаление программы ", programName}) : Join({programName, " Uninstall"});
}

// Two CR LF pairs separate the three paragraphs. The button names Next> and Cancel are written
// into the sentence itself, not taken from the button fields.
std::string UnpakTexts::WelcomeText(std::string_view programName) const {
    if (IsRussian(*this))
        return Join({"Вас приветствует программа удаления ", programName, ".", kCrLf, kCrLf,
                     "Она удалит с вашего компьютера файлы программы, ее записи в реестре и ссылки на нее. "
                     "Файлы, которые Вы добавили в папку программы сами, останутся на месте.",
                     kCrLf, kCrLf, "Для продолжения нажмите кнопку Далее>, для выхода - кнопку Отмена."});
    return Join({"Welcome to the uninstallation program of ", programName, ".", kCrLf, kCrLf,
                 "It will remove the program's files, its registry entries and its references from your "
                 "computer. Files that you added to the program's folder yourself will stay.",
                 kCrLf, kCrLf, "To continue, click Next>. To exit, click Cancel."});
}

// The program name is inserted as given, with no quotation marks, in both languages.
std::string UnpakTexts::ConfirmQuestion(std::string_view programName) const {
    if (IsRussian(*this))
        return Join({"Вы действительно хотите удалить программу ", programName, " с вашего компьютера?"});
    return Join({"Are you sure you want to delete program ", programName, " from your computer?"});
}

// Only the prefix depends on the language; the name follows it directly, with no closing
// punctuation.
std::string UnpakTexts::DeletingFileLog(std::string_view name) const {
    return Join({IsRussian(*this) ? "Удаление файла " : "Deleting the file ", name});
}

// In both languages the name sits between two fixed parts rather than at the end.
std::string UnpakTexts::FileNotFoundLog(std::string_view name) const {
    if (IsRussian(*this))
        return Join({"Файл ", name, " не найден"});
    return Join({"File ", name, " was not found"});
}

// The prefix begins like accessErrorLog, with the critical-error wording, and the file name
// follows it directly.
std::string UnpakTexts::NoPermissionLog(std::string_view name) const {
    return Join({IsRussian(*this) ? "Крит. Ошибка: Нет разрешения на удаление файла "
                                  : "Critical Error: No permission to delete the file ",
                 name});
}

// The number is formatted with std::to_string, so a negative value keeps its minus sign, for
// example "Unknown Error # -5".
std::string UnpakTexts::UnknownErrorLog(long number) const {
    return Join({IsRussian(*this) ? "Неизвестная ошибка " : "Unknown Error # ", std::to_string(number)});
}

// The name appears exactly as it stood in the file list; no folder is added to it.
std::string UnpakTexts::OutsideLog(std::string_view name) const {
    if (IsRussian(*this))
        return Join({"Ошибка: ", name, " ведет за пределы папки программы и не удаляется"});
    return Join({"Error: ", name, " leads outside the program's folder and is not removed"});
}

// The limit is formatted once for both languages. A call with 30 seconds gives "...did not end
// within 30 seconds and was stopped", and the Russian word for seconds does not change with the
// number.
std::string UnpakTexts::UnregisterTimeoutLog(std::string_view path, int seconds) const {
    const std::string limit = std::to_string(seconds);
    if (IsRussian(*this))
        return Join(
            {"Ошибка: отмена регистрации ", path, " не завершилась за ", limit, " секунд и была прервана"});
    return Join({"Error: unregistering ", path, " did not end within ", limit, " seconds and was stopped"});
}

// The log path is placed in the middle of the sentence, and the sentence tells the reader that the
// report, not the log file, shows what was done.
std::string UnpakTexts::LogLostNote(std::string_view logPath) const {
    if (IsRussian(*this))
        return Join(
            {"Журнал удаления ", logPath,
             " не удалось записать. Удаление продолжено без него; отчет показывает, что было сделано."});
    return Join({"The removal log ", logPath,
                 " could not be written. The removal went on without it; this report shows what was done."});
}

// The question field ends with the list heading and a CR LF, so the list text appended here starts
// on its own line.
std::string UnpakTexts::SharedFilesText(std::string_view listText) const {
    return Join({sharedFilesQuestion, listText});
}

// In Russian the count drives both the number and the ending: 1 gives "1 ошибку" and 3 gives "3
// ошибки". The install folder and the log path are inserted as given.
std::string UnpakTexts::ErrorReport(int errorCount, std::string_view installFolder,
                                    std::string_view logPath) const {
    const std::string count = std::to_string(errorCount);
    if (IsRussian(*this))
        return Join({"При удалении программа обнаружила ", count, " ошиб", RussianErrorEnding(errorCount),
                     ". Возможно, Вам придется удалить каталог ", installFolder, " самостоятельно.", kCrLf,
                     kCrLf,
                     "Рекомендуется проконсультироваться у опытного специалиста или системного "
                     "администратора.",
                     kCrLf, kCrLf, "Полный отчет: см. ", logPath});
    // The English wording uses the plural "errors" for every count and puts the log path directly
    // after the colon.
    return Join({"While removing program ", count, " errors occured. Maybe, you should delete the directory ",
                 installFolder, " yourself.", kCrLf, kCrLf,
                 "It's highly recommended to consult an advanced user or system administrator.", kCrLf, kCrLf,
                 "Here is the full report:", logPath});
}

// The count is formatted once for both languages, and both branches follow it with the plural word
// for errors whatever the number.
std::string UnpakTexts::CancelReport(int errorCount) const {
    const std::string count = std::to_string(errorCount);
    if (IsRussian(*this))
        return Join({"Программа установки нашла некоторые проблемы.", kCrLf, kCrLf,
                     "В процессе установки произошло ", count,
                     " ошибок. После этого процесс был прерван пользователем.", kCrLf, kCrLf,
                     "Некоторые файлы и записи реестра не были удалены в процессе удаления программы. Они "
                     "должны быть удалены Вами или системным администратором."});
    return Join({"The uninstallation program found some problems.", kCrLf, kCrLf,
                 "In the uninstallation process, ", count,
                 " errors occured. And then, the process was terminated by the user.", kCrLf, kCrLf,
                 "Some items couldn't be removed. They must be removed manually by you or the system "
                 "administrator."});
}

// The file name follows the fixed sentence directly, with no closing full stop.
std::string UnpakTexts::SavedText(std::string_view fileName) const {
    return Join({IsRussian(*this) ? "Файл журнала удаления был успешно записан в "
                                  : "The log-file for this uninstallation was successfully written to ",
                 fileName});
}

// The Russian sentence names the button Готово>, matching the finishButton caption apart from its
// access-key marker.
std::string UnpakTexts::FinishText(std::string_view programName) const {
    if (IsRussian(*this))
        return Join({"Удаление программы ", programName, " завершено.", kCrLf, kCrLf,
                     "Для завершения данной программы нажмите кнопку Готово>."});
    // In English the program name opens the first line, and the second paragraph names the Finish>
    // button.
    return Join({programName, " Uninstall completed.", kCrLf, kCrLf,
                 "To exit the uninstallation program, click Finish>."});
}

} // namespace unpak
