// updater/UpdaterTexts.h: the words of Pakrona Nuvator's window and boxes, and the server's documents.
#pragma once

#include <string_view>

namespace updater::texts {

/// The documents' paths on the update server and the local files, by the product word.
inline constexpr std::string_view kStampPath = "/updates/Pakronix/Pakronix-datestamp.txt";
// The update program's path on the server, joined to the configured server address.
inline constexpr std::string_view kProgramPath = "/updates/Pakronix/update.exe";
inline constexpr std::string_view kStampFile = "Pakronix-datestamp.txt";
// The local names of the stamp copy and the downloaded program; the tests find them in the current
// directory.
inline constexpr std::string_view kProgramFile = "update.exe";
/// The download is written here, beside update.exe, and moved over it when complete.
inline constexpr std::string_view kProgramPartFile = "update.exe.part";
/// The installed tool beside the local files, whose version an update must not go below.
inline constexpr std::string_view kInstalledProgramFile = "Pakstudio.exe";

// The window caption.
inline constexpr std::string_view kCaption = "Pakrona Nuvator Wizard";
// The title of every message box the run shows.
inline constexpr std::string_view kBoxTitle = "Pakrona Nuvator";
// The welcome page's heading, shown in the caption label.
inline constexpr std::string_view kWelcomeHeading = "Вас приветствует мастер Pakrona Nuvator";
// The welcome page's body text; line breaks are CRLF pairs.
inline constexpr std::string_view kWelcomeText =
    "Добро пожаловать в программу Pakrona Nuvator, которая предназначена для загрузки и установки "
    "необходимых обновлений программы.\r\n"
    "\r\n"
    "       Мастер произведет следующие действия:\r\n"
    "\r\n"
    "          - проверит наличие обновлений программы\r\n"
    "          - загрузит и установит их\r\n"
    "\r\n"
    "\r\n"
    "Чтобы начать загрузку обновлений, нажмите кнопку Далее. Чтобы отменить загрузку обновлений и в любое "
    "время вернуться к установке обновлений, нажмите кнопку Отмена. Чтобы получить справочные сведения по "
    "работе с системой Pakrona, нажмите кнопку Справка.";
// The ampersand marks the access key letter of each button text.
inline constexpr std::string_view kBack = "< &Назад";
inline constexpr std::string_view kNext = "&Далее >";
inline constexpr std::string_view kCancel = "Отм&ена";
// The text the cancel button takes on the finished page, where it closes the window.
inline constexpr std::string_view kDone = "&Готово";

// The caption label while the stamp and the program are fetched.
inline constexpr std::string_view kSearchHeading = "Идет поиск обновлений";
// The status line during the stamp's part of the run.
inline constexpr std::string_view kChecking = "Проверка наличия обновлений...";
// Action lines; during a download the progress in kilobytes is appended after a space.
inline constexpr std::string_view kLoadingStamp = "Загрузка /datestamp...";
inline constexpr std::string_view kVerifyingStamp = "Верификация /datestamp...";
inline constexpr std::string_view kSyncing = "Синхронизация...";
inline constexpr std::string_view kSyncingStamp = "Синхронизация /datestamp...";
// The status line during the program's download.
inline constexpr std::string_view kReceiving = "Получение обновлений...";
inline constexpr std::string_view kLoadingProgram = "Загрузка /channeldata...";
inline constexpr std::string_view kSyncingProgram = "Синхронизация /update...";
// The caption and the status and action lines of the finished page.
inline constexpr std::string_view kFinishedHeading = "Pakrona Nuvator - завершено";
inline constexpr std::string_view kFinished = "Загрузка завершена";

// The box for a missing local stamp or one with nothing but blanks and line ends.
inline constexpr std::string_view kNoLocalStamp =
    "Ошибка получения данных\r\n\r\nПереустановите программу или обратитесь к разработчику (0x0000027)";
// The box when the served stamp equals the local one; the tests expect critical style.
inline constexpr std::string_view kUpToDate =
    "На вашем компьютере уже установлена последняя версия Pakrona\r\n\r\n"
    "Обратитесь за обновлением позднее (0x0000038)";
// The box for every failed download, shown with information style.
inline constexpr std::string_view kDownloadFailed =
    "Установка обновлений Pakrona завершена с ошибками\r\n\r\n"
    "Программа загрузки вернула код выхода 0x0000086";
// The box when the downloaded program fails the signature check; the file is then gone.
inline constexpr std::string_view kNotAuthentic =
    "Загруженная программа обновления не прошла проверку подлинности: у нее нет действительной цифровой "
    "подписи ожидаемого издателя. Программа не запущена и удалена.\r\n\r\n"
    "Повторите попытку позднее или обратитесь к разработчику.";

// The box when the downloaded program's version is below the installed tool's.
inline constexpr std::string_view kOlderVersion =
    "Загруженная программа обновления старше установленной версии Pakrona. Программа не запущена и "
    "удалена.\r\n\r\nПовторите попытку позднее или обратитесь к разработчику.";

} // namespace updater::texts
